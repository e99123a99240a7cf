/*
 * Turns the table's requests for widgets into concrete components and hands them back as plain
 * nodes. The table calls TableWidgets(), which gives the installed set or the built-in
 * DefaultTableWidgets; a Create call then builds the component, sets its touch priority or
 * callback where it has one, and returns it. Events travel the other way: where a component
 * reports its own types, a small lambda turns them into an int or an engine::Node*, so the caller
 * needs no component type. The default set keeps no state between calls.
 */
#include "GameEngine/TableWidgets.h"

#include "component/KMatch/KMatchAward.h"
#include "component/KMatch/KMatchRulePanel.h"
#include "component/KMatch/KMatchStatusPanel.h"
#include "component/KMatch/KMatchTipMatch.h"
#include "component/KMatch/KMatchTips.h"
#include "component/Match/MatchAward.h"
#include "component/Match/MatchRulePanel.h"
#include "component/Match/MatchStatusPanel.h"
#include "component/tablesetting/TableSetting.h"
#include "component/rewardeffect/PrizeCoin.h"
#include "component/tablechat/PhraseChatDlg.h"
#include "component/tablechat/VoiceChatButton.h"
#include "component/tablechat/VoiceChatTip.h"
#include "component/usercard/TableUserCard.h"

namespace {

class DefaultTableWidgets : public ITableWidgets {
 public:
  engine::Node* CreateSettingPanel(int touchPriority) override {
    CTableSetting* panel = CTableSetting::create();
    // create may give null; the setup is then skipped and the null goes on to the caller, as in
    // the methods below.
    if (panel) panel->setTouchPriority(touchPriority);
    return panel;
  }
  engine::Node* CreatePhraseChatDlg(const std::vector<Phrase>* phrases, int touchPriority) override {
    // The choice is by pointer, not by content: an empty list still goes to the overload that
    // takes phrases.
    CPhraseChatDlg* dialog = phrases ? CPhraseChatDlg::create(*phrases) : CPhraseChatDlg::create();
    if (dialog) dialog->setTouchPriority(touchPriority);
    return dialog;
  }
  engine::Node* CreateVoiceChatButton(const char* normalImage, const char* pressedImage,
                                      std::function<void(int)> onEvent) override {
    CVoiceChatButton* button = CVoiceChatButton::create(normalImage, pressedImage);
    if (button) button->SetCallback(onEvent);
    return button;
  }
  void StopVoiceRecord(engine::Node* button, bool send) override {
    // The button comes back as a plain node, so its type is checked at run time; null or another
    // kind of node is ignored.
    if (auto* voice = dynamic_cast<CVoiceChatButton*>(button)) voice->StopRecord(send);
  }
  engine::Node* CreateVoiceChatTip() override { return CVoiceChatTip::create(); }
  engine::Node* CreateUserCard(const TableUserData& data, const engine::Point& point, int32_t flag,
                               int touchPriority) override {
    CTableUserCard* card = CTableUserCard::create(data, point, flag != 0);
    if (card) card->setTouchPriority(touchPriority);
    return card;
  }
  engine::Node* CreatePrizeCoin(int32_t type, int32_t amount) override {
    return CPrizeCoin::create(type, amount, nullptr);
  }
  engine::Node* CreateMatchStatusPanel(const MatchResData& resources,
                                       std::function<void(const MATCH_PROFILE&)> onRules) override {
    CMatchStatusPanel* panel = CMatchStatusPanel::create(resources);
    if (panel) panel->setRuleCallback(onRules);
    return panel;
  }
  engine::Node* CreateMatchRulePanel(const MATCH_PROFILE& profile) override {
    return CMatchRulePanel::create(profile);
  }
  engine::Node* CreateMatchAward(int32_t gameId, const std::string& awardText,
                                 const MATCH_PERSONAL_STATE& state,
                                 const std::vector<MATCH_COIN>& prizes) override {
    return CMatchAward::create(gameId, awardText, state, prizes);
  }
  engine::Node* CreateKMatchStatusPanel(const char* image, std::function<void()> onRules) override {
    CKMatchStatusPanel* panel = CKMatchStatusPanel::create(image);
    if (panel) panel->setCallback(onRules);
    return panel;
  }
  engine::Node* CreateKMatchRulePanel(const KMATCH_RULE& rule, const KMATCH_STATE& state) override {
    return CKMatchRulePanel::create(rule, state);
  }
  engine::Node* CreateKMatchStart() override { return CKMatchStart::create(); }
  engine::Node* CreateKMatchTipWin(const KMATCH_STATE& state, int32_t previousRank,
                                   std::function<void(engine::Node*)> onDone) override {
    CKMatchTipWin* tip = CKMatchTipWin::create(state, previousRank);
    // The wrapper widens the pop-up's own pointer to engine::Node*. onDone is called without a
    // check and must hold a function, since calling an empty std::function throws.
    if (tip) tip->setCallback([onDone](CKMatchTipWin* shown) { onDone(shown); });
    return tip;
  }
  engine::Node* CreateKMatchFinalStart(const KMATCH_STATE& state) override {
    return CKMatchFinalStart::create(state);
  }
  engine::Node* CreateKMatchTipNext(const KMATCH_STATE& state) override {
    CKMatchTipNext* tip = CKMatchTipNext::create(state);
    // Needs nothing from the caller: the pop-up hands itself to the callback, which takes it off
    // its parent and cleans it up.
    if (tip) tip->setCallback([](CKMatchTipNext* shown) { shown->removeFromParentAndCleanup(true); });
    return tip;
  }
  engine::Node* CreateKMatchTipLose(const KMATCH_STATE& state, int32_t rank, int32_t previousRank,
                                    std::function<void(int, engine::Node*)> onEvent) override {
    CKMatchTipLose* tip = CKMatchTipLose::create(state, rank, previousRank);
    if (tip) {
      tip->setCallback([onEvent](CKMatchTipLose::Event event, CKMatchTipLose* shown) {
        // The enum's numeric value is what the caller sees, so the values of CKMatchTipLose::Event
        // must keep matching the event numbers listed in ITableWidgets.
        onEvent(static_cast<int>(event), shown);
      });
    }
    return tip;
  }
  engine::Node* CreateKMatchAward(const KMATCH_RULE& rule, const std::vector<MATCH_COIN>& prizes,
                                  int32_t rank, std::function<void(int, engine::Node*)> onEvent) override {
    CKMatchAward* sheet = CKMatchAward::create(rule, prizes, rank);
    if (sheet) {
      sheet->setCallback([onEvent](CKMatchAward::Event event, CKMatchAward* shown) {
        onEvent(static_cast<int>(event), shown);
      });
    }
    return sheet;
  }
  engine::Node* CreateKMatchTipMatch(std::function<void(int32_t, int32_t)> onEnter) override {
    CKMatchTipMatch* stack = CKMatchTipMatch::create();
    if (stack) stack->setCallback(onEnter);
    return stack;
  }
  void AddKMatchTipMatchItem(engine::Node* stack, const std::string& name, int32_t roundId,
                             int32_t gameId) override {
    // The ids go in as roundId, then gameId; both are int32_t, so a swap would compile unnoticed.
    if (auto* reminders = dynamic_cast<CKMatchTipMatch*>(stack)) reminders->TipItem(name, roundId, gameId);
  }
};

ITableWidgets* g_widgets = nullptr;

}  // namespace

ITableWidgets& TableWidgets() {
  static DefaultTableWidgets fallback;
  return g_widgets ? *g_widgets : fallback;
}

// Only the pointer is stored: the set must outlive its use, so install null or another set before
// destroying it.
void SetTableWidgets(ITableWidgets* widgets) { g_widgets = widgets; }
