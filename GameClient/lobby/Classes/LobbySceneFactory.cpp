/*
 * Keeps one builder in a function-local static, constructed on first use, so a registration made
 * during another source's static initialisation already finds it.
 */
#include "LobbySceneFactory.h"

#include "util/MyLog.h"

namespace {

LobbySceneBuilder& builder() {
  static LobbySceneBuilder registered;
  return registered;
}

}  // namespace

void SetLobbySceneBuilder(LobbySceneBuilder b) { builder() = std::move(b); }

engine::Scene* CreateLobbyScene() {
  if (!builder()) {
    MyLogError("SHELL", "no lobby scene registered");
    return nullptr;
  }
  engine::Scene* scene = builder()();
  if (scene == nullptr) MyLogError("SHELL", "the lobby scene could not be built");
  return scene;
}
