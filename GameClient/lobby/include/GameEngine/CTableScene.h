// CTableScene: the scene layer that hosts the table of one game id; the table
// layer (from the game-module registry) is its only child.
#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "protocol/trelon_types.h"

class CTableBase;

class CTableScene : public engine::Layer {
 public:
  // A scene holding a new CTableScene for the game.
  static engine::Scene* scene(trelon::PID pid);
  // The table on the running scene, or null (no table scene runs).
  static CTableBase* RunningTable();

  // Asks the registry for the table and adds it when one comes back; true in
  // both cases.
  virtual bool init(trelon::PID pid);
  void onEnter() override;
  // Takes the table down, then frees the textures nobody uses any more.
  void onExit() override;

 private:
  using engine::Layer::init;
};
