/*
 * Puts waiting texts and message boxes on the running scene, and lets another IServiceUi take
 * over. ServiceUi() hands out the installed object or the built-in UikitUi. Its drawing calls look
 * up the running scene when they need one and do nothing without it, so a popup's callback then
 * never runs. Going to the lobby passes through a factory that is registered separately.
 */
#include "GameEngine/ServiceUi.h"

#include "GameEngine/EnginePort.h"
#include "UI/TipDialog.h"
#include "UI/WaitingLayer.h"
#include "engine/engine.h"
#include "util/MyLog.h"
#include "util/Time.h"

namespace gameengine {
namespace {

std::function<void()>& lobbyFactory() {
  static std::function<void()> f;
  return f;
}

void ShowLobbyFromFactory() {
  if (lobbyFactory()) {
    lobbyFactory()();
  } else {
    MyLog("SERVICES", "no lobby scene registered");
  }
}

// The UI kit's waiting layer and message boxes on the running scene. The waiting
// layer is held by a reference of our own: when its scene is replaced the layer
// goes with the scene and is only forgotten here, never used again.
class UikitUi : public IServiceUi {
 public:
  bool HasRunningScene() override { return port::HasRunningScene(); }
  void ShowWaiting(const std::string& text) override {
    // A layer already on screen only gets new text, so repeated calls don't stack layers.
    if (IsWaitingShown()) {
      layer_->setText(text.c_str());
      return;
    }
    // Reached when no layer is held or the held one left the running scene; the reference is
    // dropped even if no new layer follows.
    layer_ = nullptr;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    CWaitingLayer* layer = CWaitingLayer::create(text.c_str());
    if (!layer) return;
    scene->addChild(layer);
    layer_ = layer;
  }
  void HideWaiting() override {
    if (layer_ && layer_->getParent()) layer_->removeFromParentAndCleanup(true);
    layer_ = nullptr;
  }
  // isRunning is needed besides the parent: a layer can still hang under a scene that is no longer
  // running.
  bool IsWaitingShown() override { return layer_ && layer_->getParent() && layer_->isRunning(); }
  void PopupRetryCancel(const std::string& text, std::function<void(int)> onChoice) override {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Cancel and Retry, dimmed, removed after the choice.
    const unsigned short flags = CTipDialog::FLAG_CANCEL | CTipDialog::FLAG_DIM |
                                 CTipDialog::FLAG_AUTO_REMOVE | CTipDialog::FLAG_RETRY;
    CTipDialog::popup(
        scene, text.c_str(), flags,
        [onChoice](CTipDialog::EventType event) {
          if (onChoice) onChoice(static_cast<int>(event));
        },
        kDialogZOrder, kDialogTouchOrder, 0);
  }
  void PopupOK(const std::string& text, std::function<void()> onOk) override {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    CTipDialog::popupWithOK(
        scene, text.c_str(),
        [onOk](CTipDialog::EventType event) {
          // Only OK reaches the callback; other events of the box are ignored, and an empty
          // callback is allowed.
          if (event == CTipDialog::OK && onOk) onOk();
        },
        kDialogZOrder, kDialogTouchOrder, 0);
  }
  void ShowLobbyScene() override { ShowLobbyFromFactory(); }
  void ExitApplication() override { Kestov::Exit(); }

 private:
  static constexpr int kDialogZOrder = 1000;
  static constexpr int kDialogTouchOrder = -1000;
  engine::RefPtr<CWaitingLayer> layer_;
};

IServiceUi* g_ui = nullptr;

}  // namespace

IServiceUi& ServiceUi() {
  static UikitUi fallback;
  return g_ui ? *g_ui : fallback;
}

// The pointer is kept as it is, so the caller must keep ui alive until it installs another or
// null.
void SetServiceUi(IServiceUi* ui) { g_ui = ui; }

void SetLobbySceneFactory(std::function<void()> showLobby) { lobbyFactory() = std::move(showLobby); }

}  // namespace gameengine
