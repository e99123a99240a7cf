// What the desktop host shows for the lobby scene until the lobby screens exist:
// on entering the stage it signs in to the game server the way the lobby does
// (anonymous sign-in when the build allows it, else the platform's), then starts
// the network manager; the host prints the rest.
#pragma once

#include "HostUi.h"
#include "engine/Scene.h"

class HostLobbyScene : public engine::Scene {
 public:
  static HostLobbyScene* create(HostUi* ui);
  void onEnter() override;

 private:
  HostUi* ui_ = nullptr;
};
