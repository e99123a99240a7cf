// The game-module registry and the stand-in table of a game that is not built.
#include <gtest/gtest.h>

#include "GameEngine/CNetManage.h"
#include "GameEngine/CTableBase.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/IUser.h"
#include "testkit/ProbeTable.h"
#include "testkit/GameTableEnv.h"

namespace {

using testkit::GameTableEnv;

const trelon::PID kLobbyGames[] = {5001, 5002, 5003, 5004, 5007, 5008, 6001, 6007, 6011, 6012, 6013,
                                   6014, 6015, 6016, 6017, 6018, 6020, 6030, 7001, 7002, 7003};

TEST(GameModulesTest, EveryLobbyGameHasAModuleAndNoOtherIdHasOne) {
  for (trelon::PID pid : kLobbyGames) {
    EXPECT_TRUE(IsLobbyGameId(pid)) << pid;
    EXPECT_NE(game_get_module(pid), nullptr) << pid;
  }
  for (trelon::PID pid : {0, -1, 5005, 5006, 6000, 6031, 7004, 10030001}) {
    EXPECT_FALSE(IsLobbyGameId(pid)) << pid;
    EXPECT_EQ(game_get_module(pid), nullptr) << pid;
    EXPECT_EQ(game_create_table(pid), nullptr) << pid;
  }
}

TEST(GameModulesTest, RegistrationTakesOnlyLobbyIdsAndOnlyOnce) {
  EXPECT_FALSE(RegisterGameModule(5005, [] { return static_cast<IGameModule*>(nullptr); }));
  EXPECT_FALSE(IsGameModuleBuilt(5005));
  RegisterProbeModule(6011, 4);
  EXPECT_TRUE(IsGameModuleBuilt(6011));
  EXPECT_FALSE(RegisterGameModule(6011, [] { return static_cast<IGameModule*>(nullptr); }));
  EXPECT_FALSE(IsGameModuleBuilt(7003));
}

TEST(GameModulesTest, AModuleMakesTablesOnlyForItsOwnId) {
  GameTableEnv env;
  ASSERT_TRUE(env.loggedIn());
  RegisterProbeModule(5001, 3);
  IGameModule* module = game_get_module(5001);
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->CreateTable(7002), nullptr);
  IGameModule* standIn = game_get_module(7003);
  EXPECT_EQ(standIn->CreateTable(7002), nullptr);
}

// A game of the lobby whose module is not in this build: the player is told and
// taken back to the lobby, and dispatch (paused for the table) runs again.
TEST(GameModulesTest, AGameNotBuiltResumesDispatchAndLeadsBackToTheLobby) {
  GameTableEnv env;
  ASSERT_TRUE(env.loggedIn());
  ASSERT_TRUE(env.EnterTable(7003, GameTableEnv::Opponents(4, 0, 0)));
  EXPECT_TRUE(env.net()->IsDispatchEnabled());
  ASSERT_TRUE(env.WaitForClient(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode));
  EXPECT_TRUE(env.PumpUntil([&] { return env.ui.lobbyScenes == 1; }));
  EXPECT_EQ(env.CountSent(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode), 0u);
}

TEST(GameModulesTest, WithoutALeaveReplyTheStandInStillGoesBack) {
  GameTableEnv env;
  ASSERT_TRUE(env.loggedIn());
  env.Answer(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode,
             [](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>*) {});
  ASSERT_TRUE(env.EnterTable(6030, GameTableEnv::Opponents(4, 0, 0)));
  ASSERT_TRUE(env.WaitForClient(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode));
  EXPECT_EQ(env.ui.lobbyScenes, 0);
  env.Advance(5.0);
  EXPECT_EQ(env.ui.lobbyScenes, 1);
}

// An id outside the lobby's games has no module: the table scene still puts up
// the stand-in, so that dispatch runs again and the player goes back.
TEST(GameModulesTest, AnUnknownGameIdInTheTableSceneLeadsBackToTheLobby) {
  GameTableEnv env;
  ASSERT_TRUE(env.loggedIn());
  ASSERT_TRUE(env.EnterTable(5005, GameTableEnv::Opponents(4, 0, 0)));
  EXPECT_TRUE(env.net()->IsDispatchEnabled());
  ASSERT_TRUE(env.WaitForClient(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode));
  EXPECT_TRUE(env.PumpUntil([&] { return env.ui.lobbyScenes == 1; }));
}

}  // namespace
