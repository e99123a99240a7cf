// What the desktop host shows instead of a screen: every waiting text and message
// box is printed as a player would see it. Message boxes take the choice a player
// who cannot tap would: Cancel ends the run, OK goes on.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "GameEngine/ServiceUi.h"

class HostUi : public gameengine::IServiceUi {
 public:
  explicit HostUi(std::FILE* out) : out_(out) {}

  bool HasRunningScene() override;
  void ShowWaiting(const std::string& text) override;
  void HideWaiting() override;
  bool IsWaitingShown() override { return waiting_; }
  void PopupRetryCancel(const std::string& text, std::function<void(int)> onChoice) override;
  void PopupOK(const std::string& text, std::function<void()> onOk) override;
  void ShowLobbyScene() override;
  void ExitApplication() override;

  bool exitRequested() const { return exitRequested_; }
  // Called whenever the lobby would come back.
  std::function<void()> onLobby;
  void say(const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  std::FILE* out_;
  bool waiting_ = false;
  std::string lastWaiting_;
  bool exitRequested_ = false;
};
