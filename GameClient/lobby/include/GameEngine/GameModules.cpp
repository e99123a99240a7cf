// The game-module registry and the stand-in module of the lobby games that are
// not built (see IGameModule.h).
#include <map>

#include "GameEngine/CTableBase.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/ServiceUi.h"
#include "UI/Toast.h"
#include "engine/Director.h"
#include "engine/Types.h"
#include "util/MyLog.h"

namespace {

const char kLog[] = "TABLE";

// Built on the first call, so registrations from other source files' static initialisers find a
// live map whatever order the files initialise in.
std::map<trelon::PID, GameModuleFactory>& Factories() {
  static std::map<trelon::PID, GameModuleFactory> factories;
  return factories;
}

// The table of a game this build does not hold: it takes the player straight
// back, so that dispatch (paused by the lobby for the table) runs again and the
// player is not left on an empty screen.
class CUnavailableTable : public CTableBase {
 public:
  // After init, autorelease hands the creating reference to the engine's pool, so the caller must
  // add the table to a parent or retain it if it is to last.
  static CUnavailableTable* create(trelon::PID pid) {
    auto* table = new CUnavailableTable;
    table->init(pid, 0);
    table->autorelease();
    return table;
  }

  void onEnter() override {
    CTableBase::onEnter();  // resumes dispatch
    MyLogError(kLog, "game %d is not available in this build: back to the lobby", GetGameId());
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    CToast::makeText(this, "该游戏暂未开放，正在返回大厅...", engine::Size(0, 0),
                     engine::Point(win.width / 2, win.height / 2), engine::Color3B(255, 240, 190), 26, 0,
                     CToast::Stay, 0);
    // When logged in, the leave request goes first and the lobby follows from its reply, from a
    // refusal through OnEventLeaveFailed, or from the 5 second timer. When logged out there is no
    // reply to wait for, so the lobby is shown at once.
    if (INetManage::shareNetMgr()->IsLogined()) {
      SendLeaveSceneRequestUnasked();
      // The leave reply brings the lobby; without one the table still goes.
      scheduleOnce([](float) { gameengine::ServiceUi().ShowLobbyScene(); }, kLeaveReplyWaitSeconds, "lobby");
    } else {
      gameengine::ServiceUi().ShowLobbyScene();
    }
  }
  void OnEventLeaveFailed(int32_t) override { gameengine::ServiceUi().ShowLobbyScene(); }

  // This table shows no players or game state, so these events have nothing to update.
  void OnEventUserEnter(ITablePlayer*, bool, bool, bool, bool) override {}
  void OnEventUserLeave(int32_t, int32_t) override {}
  void OnEventUserDisconnect(ITablePlayer*) override {}
  void OnEventUserReconnect(ITablePlayer*) override {}
  void OnEventUserGoldUpdate(ITablePlayer*) override {}
  void OnEventUserReady(ITablePlayer*) override {}
  void OnEventUpdateTableBaseGold() override {}
  void OnEventPhraseChat(ITablePlayer*, int32_t, const char*) override {}
  void OnEventEFaceChat(ITablePlayer*, int32_t) override {}
  void OnEventAudioChat(ITablePlayer*, int32_t) override {}
  void OnEventResetGame() override {}
  // Nothing to wait for here.
  void OnPumpPeizhuoTip() override {}

 private:
  static constexpr float kLeaveReplyWaitSeconds = 5.0f;
};

class CUnavailableGameModule : public IGameModule {
 public:
  explicit CUnavailableGameModule(trelon::PID pid) : pid_(pid) {}
  CTableBase* CreateTable(trelon::PID pid) override {
    return pid == pid_ ? CUnavailableTable::create(pid) : nullptr;
  }

 private:
  trelon::PID pid_;
};

IGameModule* StandIn(trelon::PID pid) {
  static std::map<trelon::PID, CUnavailableGameModule> modules;
  // emplace leaves an existing entry alone, so repeated calls for a pid return the same object.
  // std::map nodes do not move, which keeps earlier pointers valid as more ids are added; a vector
  // would break them.
  return &modules.emplace(pid, CUnavailableGameModule(pid)).first->second;
}

IGameModule* Registered(trelon::PID pid) {
  auto it = Factories().find(pid);
  IGameModule* module = it == Factories().end() ? nullptr : it->second();
  return module ? module : StandIn(pid);
}

}  // namespace

// Decides which ids may register or get a module: an id left out here gets null from
// game_get_module even when its module is linked in.
bool IsLobbyGameId(trelon::PID pid) {
  switch (pid) {
    case trelon::PID_LORD:
    case trelon::PID_NIUNIU:
    case trelon::PID_TYG:
    case trelon::PID_TRSX:
    case trelon::PID_TSDC:
    case trelon::PID_TEXAS:
    case trelon::PID_GUOBIAO_2P:
    case trelon::PID_LANGFANG:
    case trelon::PID_BAZHOU:
    case trelon::PID_SHIJIAZHUANG:
    case trelon::PID_ANGUO:
    case trelon::PID_RENQIU:
    case trelon::PID_TANGSHAN_MJ:
    case trelon::PID_ZHANGJIAKOU:
    case trelon::PID_HANDAN:
    case trelon::PID_CHENGDE:
    case trelon::PID_XINGTAI:
    case trelon::PID_GUOBIAO:
    case trelon::PID_ZEDIDEDER:
    case trelon::PID_CHINESE_CHESS:
    case trelon::PID_FISH:
      return true;
    default:
      return false;
  }
}

bool IsGameModuleBuilt(trelon::PID pid) { return Factories().count(pid) != 0; }

bool RegisterGameModule(trelon::PID pid, GameModuleFactory factory) {
  // Tested before the insertion, so the map holds only lobby ids with a non-null factory;
  // Registered relies on this when it calls the factory without a check.
  if (!IsLobbyGameId(pid) || !factory) {
    MyLogError(kLog, "game module %d: not a lobby game id", pid);
    return false;
  }
  if (!Factories().emplace(pid, factory).second) {
    MyLogError(kLog, "game module %d registered twice: the first stays", pid);
    return false;
  }
  return true;
}

IGameModule* game_get_module(trelon::PID pid) { return IsLobbyGameId(pid) ? Registered(pid) : nullptr; }

CTableBase* game_create_table(trelon::PID pid) {
  IGameModule* module = game_get_module(pid);
  return module ? module->CreateTable(pid) : nullptr;
}

// Takes pid without the lobby check, so it also serves ids for which game_get_module returns null.
CTableBase* CreateUnavailableTable(trelon::PID pid) { return CUnavailableTable::create(pid); }
