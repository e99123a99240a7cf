// Where the loading scene gets the lobby scene it hands over to. The lobby screens
// register their scene builder here; a host without them (the desktop host, the
// tests) registers its own stand-in.
#pragma once

#include <functional>

#include "engine/Scene.h"

using LobbySceneBuilder = std::function<engine::Scene*()>;

// Replaces the builder (an empty one removes it).
void SetLobbySceneBuilder(LobbySceneBuilder builder);
// A new lobby scene, or null (logged) when no builder is registered or it fails.
engine::Scene* CreateLobbyScene();
