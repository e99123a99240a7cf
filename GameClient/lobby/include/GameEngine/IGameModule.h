// The game-module registry: a game id (trelon::PID) leads to the game's module
// object, whose CreateTable builds the game's table layer (a CTableBase).
//
// The 21 game ids of the lobby and the factories their modules export:
//   5001 IGameModule_get5001            6014 IGameModule_getModuleRenQiu
//   5002 IGameModule_get5002            6015 IGameModule_getModuleTangShan
//   5003 IGameModule_get5003            6016 IGameModule_getModuleZhangJiaKou
//   5004 IGameModule_get5004            6017 IGameModule_getModuleHanDan
//   5007 IGameModule_getTangShanDaChu   6018 IGameModule_getModuleChengDe
//   5008 IGameModule_get5008            6020 IGameModule_getModuleXingTai
//   6001 IGameModule_getModuleGuoBiao2P 6030 IGameModule_getModuleGuoBiao
//   6007 IGameModule_getModuleLangFang  7001 IGameModule_get7001
//   6011 IGameModule_getModuleBaZhou    7002 IGameModule_get7002
//   6012 IGameModule_get6012            7003 IGameModule_getFish
//   6013 IGameModule_get6013
//
// A game module registers its factory from its own source file, so that adding a
// game edits no shared file:
//
//   IGameModule* IGameModule_get5001() {
//     static CTableModuleT<CLordGame> module(trelon::PID_LORD);
//     return &module;
//   }
//   KESTOV_REGISTER_GAME_MODULE(trelon::PID_LORD, IGameModule_get5001);
//
// and its CMakeLists.txt calls kestov_register_game_module(<its library>), which
// links it whole into every program that links the games (cmake/game_modules.cmake):
// a registration in a static library is otherwise dropped by the linker.
//
// A game id of the 21 whose module is not built gets a stand-in module: its table
// resumes dispatch, tells the player the game is not available here and leads back
// to the lobby. Any other id has no module (null).
#pragma once

#include "protocol/trelon_types.h"

class CTableBase;

class IGameModule {
 public:
  // The game's new table layer (autoreleased) when pid is the module's own id,
  // else null.
  virtual CTableBase* CreateTable(trelon::PID pid) = 0;

 protected:
  ~IGameModule() = default;
};

// The module of a game whose table is built by TTable::create (): a table for its
// own id only.
template <class TTable>
class CTableModuleT : public IGameModule {
 public:
  explicit CTableModuleT(trelon::PID pid) : m_pid(pid) {}
  CTableBase* CreateTable(trelon::PID pid) override { return pid == m_pid ? TTable::create() : nullptr; }

 private:
  trelon::PID m_pid;
};

using GameModuleFactory = IGameModule* (*)();

// The module object of a game id; the stand-in module for a lobby game not built;
// null for an id outside the 21.
IGameModule* game_get_module(trelon::PID pid);
// CreateTable (pid) of game_get_module (pid), or null without a module.
CTableBase* game_create_table(trelon::PID pid);

// The stand-in table for pid: what the table scene shows when no module gives a
// table (an unknown id, or a module whose table failed to build).
CTableBase* CreateUnavailableTable(trelon::PID pid);

// Whether pid is one of the 21 game ids of the lobby.
bool IsLobbyGameId(trelon::PID pid);
// Whether a module of its own is registered for pid (not the stand-in).
bool IsGameModuleBuilt(trelon::PID pid);
// Records the factory of a lobby game id; false (and logged) for another id or a
// second factory for the same id. Called during static initialisation.
bool RegisterGameModule(trelon::PID pid, GameModuleFactory factory);

#define KESTOV_GAME_MODULE_CONCAT2(a, b) a##b
#define KESTOV_GAME_MODULE_CONCAT(a, b) KESTOV_GAME_MODULE_CONCAT2(a, b)
#define KESTOV_REGISTER_GAME_MODULE(pid, factory)                                         \
  static const bool KESTOV_GAME_MODULE_CONCAT(kestov_game_module_registered_, __LINE__) = \
      RegisterGameModule((pid), (factory))
