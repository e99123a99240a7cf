/*
 * Builds the scene around one table and takes it down again. The table is created and added while
 * the scene is being built, the game starts when the layer is entered, and leaving removes the
 * table before the texture cache is purged.
 */
#include "GameEngine/CTableScene.h"

#include "GameEngine/CTableBase.h"
#include "GameEngine/IAgent.h"
#include "GameEngine/IGameModule.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "util/MyLog.h"

engine::Scene* CTableScene::scene(trelon::PID pid) {
  engine::Scene* scene = engine::Scene::create();
  auto* layer = new CTableScene;
  layer->init(pid);
  layer->autorelease();
  scene->addChild(layer);
  return scene;
}

CTableBase* CTableScene::RunningTable() {
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  if (!running) return nullptr;
  // The table sits two levels down, scene then CTableScene then table, so both levels are searched
  // by type.
  for (engine::Node* child : running->getChildren()) {
    if (!dynamic_cast<CTableScene*>(child)) continue;
    for (engine::Node* table : child->getChildren()) {
      if (auto* found = dynamic_cast<CTableBase*>(table)) return found;
    }
  }
  return nullptr;
}

bool CTableScene::init(trelon::PID pid) {
  engine::Layer::init();
  CTableBase* table = game_create_table(pid);
  if (!table) {
    // Dispatch was paused for this table: an empty scene would never resume it.
    MyLogError("TABLE", "no table for game %d: the stand-in takes the player back", pid);
    table = CreateUnavailableTable(pid);
  }
  if (table) addChild(table);
  return true;
}

void CTableScene::onEnter() {
  engine::Layer::onEnter();
  IAgent::sharedAgent()->StartGame();
}

void CTableScene::onExit() {
  // The table must go first: textures its nodes still hold count as used, and the purge below
  // would keep them.
  removeAllChildrenWithCleanup(true);
  engine::Layer::onExit();
  engine::TextureCache* textures = engine::TextureCache::getInstance();
  textures->removeUnusedTextures();
  engine::log("%s", textures->dumpCachedTextureInfo().c_str());
}
