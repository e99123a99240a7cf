// What the network manager shows the player: the waiting layer with its text, the
// login-failure and logout message boxes, and the two ways out of them (a fresh
// lobby scene, or the end of the application).
//
// The services reach the screen only through this seam, so that the desktop host can
// print what a player would see and tests can read it. The default draws the UI
// kit's waiting layer and message boxes on the running scene.
#pragma once

#include <functional>
#include <string>

namespace gameengine {

class IServiceUi {
 public:
  virtual ~IServiceUi() = default;

  // Whether a scene is running (dialogs and waiting layers need one).
  virtual bool HasRunningScene() = 0;
  // Shows the waiting layer with the text, or changes the text of the one shown.
  virtual void ShowWaiting(const std::string& text) = 0;
  // Removes the waiting layer; nothing when none is shown.
  virtual void HideWaiting() = 0;
  virtual bool IsWaitingShown() = 0;
  // A dimmed message box with Cancel and Retry, removed after the choice; the
  // callback gets the box's event (2 is Retry).
  virtual void PopupRetryCancel(const std::string& text, std::function<void(int event)> onChoice) = 0;
  // A message box with an OK button.
  virtual void PopupOK(const std::string& text, std::function<void()> onOk) = 0;
  // Replaces the running scene with a new lobby scene.
  virtual void ShowLobbyScene() = 0;
  // Ends the application.
  virtual void ExitApplication() = 0;
};

// The UI in use (never null).
IServiceUi& ServiceUi();
// Installs a UI (not owned); null restores the default.
void SetServiceUi(IServiceUi* ui);

// What ShowLobbyScene builds: the lobby screens register their scene here.
void SetLobbySceneFactory(std::function<void()> showLobby);

}  // namespace gameengine
