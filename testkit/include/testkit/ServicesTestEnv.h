// The world every services test runs in: a fresh engine stand-in with its own
// resource root and writable folder, the desktop host bridge (recording every host
// call), a UI that records what the player would see, and a hand-driven clock.
//
// The services are built on the first use of any of them and torn down when the
// environment goes (gameengine::Services::Reset), so the cases of one program run
// in one process; a case writes the files it needs (Agent.xml, config.xml) before
// it first touches a service.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GameEngine/ServiceUi.h"
#include "host_bridge/DesktopHostBridge.h"
#include "util/Time.h"

class RecordingUi : public gameengine::IServiceUi {
 public:
  bool HasRunningScene() override;
  void ShowWaiting(const std::string& text) override {
    shown = true;
    waitingTexts.push_back(text);
  }
  void HideWaiting() override { shown = false; }
  bool IsWaitingShown() override { return shown; }
  void PopupRetryCancel(const std::string& text, std::function<void(int)> onChoice) override {
    dialogs.push_back("RetryCancel:" + text);
    pendingChoice = std::move(onChoice);
  }
  void PopupOK(const std::string& text, std::function<void()> onOk) override {
    dialogs.push_back("OK:" + text);
    pendingOk = std::move(onOk);
  }
  void ShowLobbyScene() override { ++lobbyScenes; }
  void ExitApplication() override { ++exits; }

  bool shown = false;
  std::vector<std::string> waitingTexts;
  std::vector<std::string> dialogs;
  std::function<void(int)> pendingChoice;
  std::function<void()> pendingOk;
  int lobbyScenes = 0;
  int exits = 0;
};

class ServicesTestEnv {
 public:
  ServicesTestEnv();
  ~ServicesTestEnv();

  std::string resourceRoot() const;
  std::string writableFolder() const;
  void writeResource(const std::string& name, const std::string& contents) const;
  void writeWritable(const std::string& name, const std::string& contents) const;
  std::string readWritable(const std::string& name) const;
  bool writableExists(const std::string& name) const;
  // A config.xml naming one server, in the writable folder.
  void writeConfigFor(const std::string& host, uint16_t port, int version = 1) const;
  // Runs an empty scene, so that waiting layers and dialogs have one to go on.
  void runScene() const;

  hostbridge::DesktopHostBridge host;
  RecordingUi ui;
  Kestov::ManualClock clock{1700000000000LL};
};
