/*
 * Signs the player in and starts the network manager when the scene enters the stage; ui is a
 * borrowed pointer that must outlive the scene.
 */
#include "HostLobbyScene.h"

#include "GameEngine/IAgent.h"
#include "GameEngine/INetManage.h"

HostLobbyScene* HostLobbyScene::create(HostUi* ui) {
  auto* scene = new HostLobbyScene();
  if (!scene->init()) {
    delete scene;
    return nullptr;
  }
  scene->ui_ = ui;
  scene->autorelease();
  return scene;
}

void HostLobbyScene::onEnter() {
  engine::Scene::onEnter();
  ui_->say("[大厅] the lobby");
  IAgent* agent = IAgent::sharedAgent();
  if (agent->IsSupportAnonymousLogin()) {
    agent->GoAnonymousLogin();
  } else if (agent->IsSupportPlatformLogin()) {
    // The scene can be entered again after a game, so an existing sign-in, like an existing server
    // login below, is kept.
    if (!agent->IsPlatformLoginSuccess()) agent->GoLogin();
  } else {
    // Without either, the network manager is never started.
    ui_->say("[登录] this build has no way to sign in");
    ui_->ExitApplication();
    return;
  }
  INetManage* net = INetManage::shareNetMgr();
  if (!net->IsLogined()) net->Start();
}
