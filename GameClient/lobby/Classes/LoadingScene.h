// CLoadingScene: the first scene. It shows the loading picture while the platform
// sign-in runs and hands over to the lobby scene on the first frame after the
// sign-in is done.
//
// 3.3 s after it is built it starts the platform sign-in, unless the agent has
// signed in already or offers none (then the sign-in counts as done at once). A
// failed sign-in is never reported, so the scene simply stays. It is the agent's
// callback while it is on the stage.
#pragma once

#include "GameEngine/IAgent.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class CLoadingScene : public engine::Layer, private IAgentCallBack {
 public:
  // The delay from init to the sign-in, in seconds.
  static constexpr float kLoginDelay = 3.3f;

  // A scene holding a new, initialised loading scene; null when init fails.
  static engine::Scene* scene();
  ENGINE_CREATE_FUNC(CLoadingScene)

  CLoadingScene();
  ~CLoadingScene() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void AgentLogin(float dt);

  bool isLoginDone() const { return m_bLoginDone; }

 private:
  engine::Sprite* addPicture(const char* file, const engine::Point& position, float scale);
  void OnAgentLoginSuccess() override;
  void OnAgentLoginFailed() override {}
  void OnAgentPaySuccess() override {}
  void OnAgentPayFailed() override {}

  bool m_bLoginDone = false;
  // Whether the agent holds this scene as its callback: it must not outlive the
  // scene, or a late sign-in from the host would reach a freed object.
  bool m_bRegistered = false;
};
