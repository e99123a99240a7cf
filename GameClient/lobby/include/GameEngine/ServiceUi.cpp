#include "GameEngine/ServiceUi.h"

#include "GameEngine/EnginePort.h"

#include "util/MyLog.h"
#include "util/Time.h"

namespace gameengine {
namespace {

std::function<void()>& lobbyFactory() {
  static std::function<void()> f;
  return f;
}

// Until a screen installs its UI: the texts go to the log, message boxes take their
// first choice at once (Cancel ends the application, OK goes on), so that a
// headless client never waits for a tap that cannot come.
class LoggingUi : public IServiceUi {
 public:
  bool HasRunningScene() override { return port::HasRunningScene(); }
  void ShowWaiting(const std::string& text) override {
    shown_ = true;
    MyLog("SERVICES", "waiting: %s", text.c_str());
  }
  void HideWaiting() override {
    if (shown_) MyLog("SERVICES", "waiting: (removed)");
    shown_ = false;
  }
  bool IsWaitingShown() override { return shown_; }
  void PopupRetryCancel(const std::string& text, std::function<void(int)> onChoice) override {
    MyLog("SERVICES", "message box [Cancel|Retry]: %s", text.c_str());
    if (onChoice) onChoice(1);
  }
  void PopupOK(const std::string& text, std::function<void()> onOk) override {
    MyLog("SERVICES", "message box [OK]: %s", text.c_str());
    if (onOk) onOk();
  }
  void ShowLobbyScene() override {
    if (lobbyFactory()) {
      lobbyFactory()();
    } else {
      MyLog("SERVICES", "no lobby scene registered");
    }
  }
  void ExitApplication() override { Kestov::Exit(); }

 private:
  bool shown_ = false;
};

IServiceUi* g_ui = nullptr;

}  // namespace

IServiceUi& ServiceUi() {
  static LoggingUi fallback;
  return g_ui ? *g_ui : fallback;
}

void SetServiceUi(IServiceUi* ui) { g_ui = ui; }

void SetLobbySceneFactory(std::function<void()> showLobby) { lobbyFactory() = std::move(showLobby); }

}  // namespace gameengine
