// The fish shooter's table (game 7003, four chairs) and its module.
//
// Entering the stage, in order: the base's onEnter; the design size 769 x 768
// (wider than tall: landscape); the frame sheets; the game's bus reset; the two
// stores' init (MyData, MyKmatch: their network listeners); the managers, each
// registering its bus listeners as it is built, in the order stage, players,
// cannons, fish, fire control (with its lock markers), match layer; the menus;
// the table-matching request; the table's own bus listeners. So on one bus
// event the cannon fires before the bullet is made, and a fish is erased before
// the lock markers hear that it went.
//
// Leaving, in order: the base's onExit; the managers deleted or removed; the
// track and profile caches emptied; MyKmatch::clear, MyData::clear, the bus
// reset; the sheets and the shared animations dropped. No listener of the game
// survives the table.
//
// The frame interval is 1/60 s from init on, and stays so after the table until
// another table's init sets 1/30 s.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "FishMenus.h"
#include "GameEngine/CTableBase.h"

namespace Fish {

class FireManager;
class FishManager;
class LeftMenu;
class MatchLayer;
class PaoManager;
class PlayerManager;
class StageManager;

class GameTable : public CTableBase {
 public:
  static GameTable* create();
  GameTable();
  ~GameTable() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void initUI();
  void startBKMusic(float dt) override;
  void onBackKeyClicked() override;

  void OnEventUserEnter(ITablePlayer*, bool, bool, bool, bool) override {}
  void OnEventUserLeave(int32_t, int32_t) override {}
  void OnEventUserDisconnect(ITablePlayer*) override {}
  void OnEventUserReconnect(ITablePlayer*) override {}
  void OnEventUserGoldUpdate(ITablePlayer* player) override;
  void OnEventUserReady(ITablePlayer*) override {}
  void OnEventUpdateTableBaseGold() override {}
  void OnEventPhraseChat(ITablePlayer*, int32_t, const char*) override {}
  void OnEventEFaceChat(ITablePlayer*, int32_t) override {}
  void OnEventAudioChat(ITablePlayer* player, int32_t durationMs) override;
  void OnEventResetGame() override {}
  engine::Point GetKMatchScorePos(int32_t) override { return engine::Point(-1000, -1000); }
  void PumpKMatchLose(int32_t) override {}
  void PumpKMatchAward(int32_t) override {}

  // A toast under the centre.
  void showTip(const std::string& text);

  using CTableBase::GetTablePlayerByChairId;
  PaoManager* paoManager() const { return m_paoManager.get(); }
  FishManager* fishManager() const { return m_fishManager; }
  FireManager* fireManager() const { return m_fireManager; }
  PlayerManager* playerManager() const { return m_playerManager.get(); }
  StageManager* stageManager() const { return m_stageManager.get(); }
  MatchLayer* matchLayer() const { return m_matchLayer; }
  LeftMenu* leftMenu() const { return m_leftMenu; }
  RightMenu& rightMenu() { return m_rightMenu; }

  // The bus handlers of the table.
  void onClickExit();
  void OnClickSetting();
  void OnClickPeizhuo();
  void OnClickStats();
  void OnClickKinds();
  void onAdjustPaoSizeRequest(int64_t size);
  void onFireRequest(int64_t angle);
  void onCaptureRequest(int64_t request);
  void onLockRequest(int64_t fishId);
  void onKindListReply(const MSG_FISH_KIND_LIST_REPLY& reply);

 private:
  RightMenu m_rightMenu;
  std::unique_ptr<StageManager> m_stageManager;
  std::unique_ptr<PlayerManager> m_playerManager;
  std::unique_ptr<PaoManager> m_paoManager;
  FishManager* m_fishManager = nullptr;
  FireManager* m_fireManager = nullptr;
  MatchLayer* m_matchLayer = nullptr;
  LeftMenu* m_leftMenu = nullptr;
};

}  // namespace Fish

class IGameModule;
// The module's factory (the registry finds it by game id 7003).
IGameModule* IGameModule_getFish();
