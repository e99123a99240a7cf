#include "GameEngine/TableWidgets.h"

namespace {

// Until the shared components are built, each widget is a plain layer named after
// the component it stands for, so that the table's flow runs and shows where they go.
engine::Node* Named(const char* name) {
  engine::Layer* layer = engine::Layer::create();
  if (layer) layer->setName(name);
  return layer;
}

// The voice button's stand-in keeps its callback, so that stopping a recording
// still reports the release.
class StandInVoiceButton : public engine::Layer {
 public:
  static StandInVoiceButton* create(std::function<void(int)> onEvent) {
    auto* button = new StandInVoiceButton;
    button->init();
    button->setName("CVoiceChatButton");
    button->onEvent_ = std::move(onEvent);
    button->autorelease();
    return button;
  }
  void Stop(bool send) {
    if (send && onEvent_) onEvent_(VOICE_RELEASED);
  }

 private:
  std::function<void(int)> onEvent_;
};

class DefaultTableWidgets : public ITableWidgets {
 public:
  engine::Node* CreateSettingPanel(int) override { return Named("CTableSetting"); }
  engine::Node* CreatePhraseChatDlg(const std::vector<std::string>*, int) override {
    return Named("CPhraseChatDlg");
  }
  engine::Node* CreateVoiceChatButton(const char*, const char*, std::function<void(int)> onEvent) override {
    return StandInVoiceButton::create(std::move(onEvent));
  }
  void StopVoiceRecord(engine::Node* button, bool send) override {
    if (auto* standIn = dynamic_cast<StandInVoiceButton*>(button)) standIn->Stop(send);
  }
  engine::Node* CreateVoiceChatTip() override { return Named("CVoiceChatTip"); }
  engine::Node* CreateUserCard(const TableUserData&, const engine::Point&, int32_t, int) override {
    return Named("CTableUserCard");
  }
  engine::Node* CreatePrizeCoin(int32_t, int32_t) override { return Named("CPrizeCoin"); }
  engine::Node* CreateMatchStatusPanel(const MatchResData&, std::function<void(const MATCH_PROFILE&)>) override {
    return Named("CMatchStatusPanel");
  }
  engine::Node* CreateMatchRulePanel(const MATCH_PROFILE&) override { return Named("CMatchRulePanel"); }
  engine::Node* CreateMatchAward(int32_t, const std::string&, const MATCH_PERSONAL_STATE&,
                                 const std::vector<MATCH_COIN>&) override {
    return Named("CMatchAward");
  }
  engine::Node* CreateKMatchStatusPanel(const char*, std::function<void()>) override {
    return Named("CKMatchStatusPanel");
  }
  engine::Node* CreateKMatchRulePanel(const KMATCH_RULE&, const KMATCH_STATE&) override {
    return Named("CKMatchRulePanel");
  }
  engine::Node* CreateKMatchStart() override { return Named("CKMatchStart"); }
  engine::Node* CreateKMatchTipWin(const KMATCH_STATE&, int32_t, std::function<void(engine::Node*)>) override {
    return Named("CKMatchTipWin");
  }
  engine::Node* CreateKMatchFinalStart(const KMATCH_STATE&) override { return Named("CKMatchFinalStart"); }
  engine::Node* CreateKMatchTipNext(const KMATCH_STATE&) override { return Named("CKMatchTipNext"); }
  engine::Node* CreateKMatchTipLose(const KMATCH_STATE&, int32_t, int32_t,
                                    std::function<void(int, engine::Node*)>) override {
    return Named("CKMatchTipLose");
  }
  engine::Node* CreateKMatchAward(const KMATCH_RULE&, const std::vector<MATCH_COIN>&, int32_t,
                                  std::function<void(int, engine::Node*)>) override {
    return Named("CKMatchAward");
  }
  engine::Node* CreateKMatchTipMatch(std::function<void(int32_t, int32_t)>) override {
    return Named("CKMatchTipMatch");
  }
  void AddKMatchTipMatchItem(engine::Node*, const std::string&, int32_t, int32_t) override {}
};

ITableWidgets* g_widgets = nullptr;

}  // namespace

ITableWidgets& TableWidgets() {
  static DefaultTableWidgets fallback;
  return g_widgets ? *g_widgets : fallback;
}

void SetTableWidgets(ITableWidgets* widgets) { g_widgets = widgets; }
