// The lobby scene against the loopback server: sign-in, the screen states and
// the back key, entering a room with its gold checks, refusal and time-out,
// quick start, the knock-out match start and the way back into a running game.
#include "LobbyScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEngine/IAgent.h"
#include "GameEngine/IGlobalData.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/IUser.h"
#include "GameLayer.h"
#include "LobbySceneFactory.h"
#include "LobbyTestEnv.h"
#include "RoomLayer.h"
#include "ShouChongLayer.h"
#include "UI/Button.h"
#include "UI/TipDialog.h"
#include "UI/WaitingLayer.h"
#include "UserHead.h"
#include "engine/TestSupport.h"
#include "loopback_server/Messages.h"
#include "testkit/ScreenReader.h"
#include "util/Time.h"

namespace {

using testkit::TableTestEnv;

// Runs a real lobby scene against the loopback server and checks what it shows, sends and stores.
// A typical test prepares env_->loginReply and the scripted answers, calls ShowLoggedIn, acts
// through lobby_, a tap or a pushed message, and reads the outcome from dialogs, waiting layers,
// sent requests or IGlobalData. Changes to the login reply have to come before ShowLoggedIn, which
// hands it to the server. The screen state lives in IGlobalData rather than in the scene, so a
// test can plant a state there and build a new lobby from it.
constexpr uint32_t kEnter = trelon::MSG_LOBBY_ENTER_SCENE_REQUEST::kOpcode;

// Decodes the newest entry request. With none sent it returns a default request instead of
// failing, so callers first wait until one has arrived.
trelon::MSG_LOBBY_ENTER_SCENE_REQUEST LastEnterRequest(const TableTestEnv& env) {
  trelon::MSG_LOBBY_ENTER_SCENE_REQUEST request;
  const auto sent = env.Sent(kEnter);
  if (!sent.empty()) loopback::Decode(sent.back(), &request);
  return request;
}

class LobbySceneTest : public LobbyTest {};

TEST_F(LobbySceneTest, SignsInAnonymouslyAndShowsTheMainScreen) {
  ASSERT_TRUE(ShowLoggedIn());
  // The tests here meet three values of the game state: 2 while no login has happened, 3 after it
  // and 4 once a room entry has been sent.
  EXPECT_EQ(IGlobalData::sharedGlobalData()->GetGameState(), 3);
  EXPECT_EQ(env_->Sent(trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode).size(), 1u);
  EXPECT_EQ(lobby_->GetState(), CLobbyScene::State_Main);
  for (const char* file :
       {"lobby/room1.png", "lobby/room2.png", "lobby/room3.png", "lobby/btn_quickstart.png",
        "lobby/btn_vip.png", "lobby/btn_charge.png", "lobby/btn_setting.png"}) {
    // ButtonOf compares the path of the loaded normal texture, so this fails both for a missing
    // button and for one whose picture did not load.
    EXPECT_NE(ButtonOf(lobby_, file), nullptr) << file;
  }
  ASSERT_NE(lobby_->GetUserHead(), nullptr);
  EXPECT_EQ(lobby_->GetUserHead()->GetNameLabel()->getString(), "玩家甲");
  EXPECT_FALSE(lobby_->GetDecorations().empty());
  // The sample player may still take the first-charge offer.
  EXPECT_NE(lobby_->GetShouChongButton(), nullptr);
  EXPECT_EQ(host().callsOf("startLobby").size(), 1u);
}

TEST_F(LobbySceneTest, WithoutAnyWayToSignInTheNetworkIsNeverStarted) {
  // Replaces the anonymous agent that Reset wrote. It has to happen before Show, because the lobby
  // decides on signing in when it comes up.
  WriteAgent(false, false);
  Show();
  // Gives a wrongly started connection a second to appear, so that the checks for nothing sent
  // carry some weight.
  env_->Advance(1.0);
  EXPECT_FALSE(INetManage::shareNetMgr()->IsWorking());
  EXPECT_TRUE(env_->Sent(trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode).empty());
  EXPECT_EQ(IGlobalData::sharedGlobalData()->GetGameState(), 2);
}

TEST_F(LobbySceneTest, WithPlatformSignInItWaitsForTheHostAndThenLogsIn) {
  WriteAgent(false, true);
  // The answer is registered by hand because ShowLoggedIn would wait for the login at once, while
  // this test has to look at the moment before the host reports back.
  env_->AnswerWith(trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode, TableTestEnv::LobbyRoute(), env_->loginReply);
  Show();
  EXPECT_EQ(host().callsOf("doLogin").size(), 1u);
  EXPECT_FALSE(INetManage::shareNetMgr()->IsWorking());
  // Plays the host's part. Only after this call may the network start and the login request go
  // out.
  IAgent::sharedAgent()->OnPlatformLoginSuccess();
  EXPECT_TRUE(env_->PumpUntil([] { return INetManage::shareNetMgr()->IsLogined(); }));
}

TEST_F(LobbySceneTest, ScreenChangesRebuildTheCentreAndAreRemembered) {
  ASSERT_TRUE(ShowLoggedIn());
  lobby_->OnRoomClick(CLobbyScene::Btn_Mahjong);
  // State and decorations are read without a frame in between: the switch takes effect inside
  // OnRoomClick. The new layer is looked up only after a second of scene time.
  EXPECT_EQ(lobby_->GetState(), CLobbyScene::State_Mahjong);
  EXPECT_TRUE(lobby_->GetDecorations().empty());
  env_->Advance(1.0);
  auto games = testkit::FindAll<CGameLayer>(lobby_);
  ASSERT_EQ(games.size(), 1u);
  ASSERT_EQ(games[0]->GetButtons().size(), 1u);
  // The size is asserted above, since a wrong count would make this index and the tap below
  // invalid.
  EXPECT_EQ(games[0]->GetButtons()[0]->GetGameId(), 6007);
  EXPECT_NE(ButtonOf(lobby_, "lobby/back.png"), nullptr);

  // A tap on the game's button opens its rooms.
  env_->Tap(games[0]->GetButtons()[0]);
  EXPECT_EQ(lobby_->GetState(), CLobbyScene::State_Rooms);
  EXPECT_EQ(lobby_->GetCurrentGameId(), 6007);
  env_->Advance(1.0);
  EXPECT_EQ(testkit::FindAll<CRoomLayer>(lobby_).size(), 1u);
  EXPECT_EQ(ButtonOf(lobby_, "lobby/btn_quickstart.png"), nullptr);  // no bottom bar on the rooms screen
  EXPECT_EQ(IGlobalData::sharedGlobalData()->GetLobbyState(), CLobbyScene::State_Rooms);
  EXPECT_EQ(IGlobalData::sharedGlobalData()->GetLobbyGameId(), 6007);

  // An unknown value changes nothing.
  lobby_->OnRoomClick(7);
  EXPECT_EQ(lobby_->GetState(), CLobbyScene::State_Rooms);

  // A lobby built on the way back from a table shows the same screen.
  Show();
  // This is a new scene object, so the rooms screen can only come from the state and game id kept
  // in IGlobalData.
  EXPECT_EQ(lobby_->GetState(), CLobbyScene::State_Rooms);
  EXPECT_EQ(testkit::FindAll<CRoomLayer>(lobby_).size(), 1u);
}

TEST_F(LobbySceneTest, TheBackKeyGoesUpOneScreen) {
  // One press of the back key: the state and game stored before the lobby is built, and the state
  // expected afterwards. From a rooms screen the target depends on the game's kind, and a game
  // without a known kind falls back to Mahjong.
  struct Case {
    int32_t state;
    trelon::PID game;
    int32_t after;
  };
  const Case cases[] = {
      {CLobbyScene::State_Rooms, 5001, CLobbyScene::State_Poker},   // kind 2
      {CLobbyScene::State_Rooms, 5002, CLobbyScene::State_Casino},  // kind 9
      {CLobbyScene::State_Rooms, 6007, CLobbyScene::State_Mahjong},
      {CLobbyScene::State_Rooms, 9999, CLobbyScene::State_Mahjong},  // a game of no kind
      {CLobbyScene::State_Poker, 0, CLobbyScene::State_Main},
      {CLobbyScene::State_Casino, 0, CLobbyScene::State_Main},
  };
  ASSERT_TRUE(ShowLoggedIn());
  for (const Case& c : cases) {
    // Planting the state instead of clicking through the screens also allows a start in the rooms
    // of 9999, which has no button to click.
    IGlobalData::sharedGlobalData()->SetLobbyState(c.state);
    IGlobalData::sharedGlobalData()->SetLobbyGameId(c.game);
    Show();
    // Confirms that the stored state was taken over. Otherwise the back key would be tested from
    // the wrong screen.
    ASSERT_EQ(lobby_->GetState(), c.state);
    EXPECT_TRUE(engine::test::backKey());
    EXPECT_EQ(lobby_->GetState(), c.after) << c.state << " " << c.game;
    env_->Advance(1.0);
  }
}

TEST_F(LobbySceneTest, TheBackKeyOnTheMainScreenAsksBeforeLeaving) {
  ASSERT_TRUE(ShowLoggedIn());
  int exits = 0;
  // Counts the exits instead of ending the process. The handler refers to a local variable, so it
  // must not outlive this test.
  Kestov::SetExitHandler([&] { ++exits; });
  engine::test::backKey();
  ASSERT_EQ(testkit::DialogTexts(), std::vector<std::string>{"您确定要离开游戏吗？"});
  // While the question is up the back key is the dialog's.
  auto dialogs = testkit::FindAll<CTipDialog>(lobby_);
  dialogs[0]->OnCancelClick(nullptr);
  EXPECT_EQ(exits, 0);
  engine::test::backKey();
  dialogs = testkit::FindAll<CTipDialog>(lobby_);
  ASSERT_FALSE(dialogs.empty());
  dialogs.back()->OnOKClick(nullptr);
  EXPECT_EQ(exits, 1);
  Kestov::SetExitHandler(nullptr);
}

TEST_F(LobbySceneTest, EnteringARoomChecksTheGoldFirst) {
  // One attempt to enter a room of game 5001 with the given gold, and the dialog that must stop
  // it, if there is one.
  struct Case {
    int32_t grade, gold;
    const char* dialog;  // null: the request goes out
  };
  // Game 5001: grade 1 from 1000 gold without a maximum, grade 2 from 1000 to 5000.
  const Case cases[] = {
      {1, 999, "您的金币不足进入此房间，是否快速充值？"},
      {2, 5001, "您的金币超出房间的最高限制，请选择其他房间。"},
      {2, 5000, nullptr},
      {1, 900000, nullptr},
  };
  auto& rooms = env_->loginReply.roomList->rooms;
  rooms[0].minGold = 1000;
  rooms[0].baseScore = 25;
  // Copied after the minimum and the base score are set, so grade 2 shares both. That is why each
  // accepted request must carry 25.
  trelon::TGD_ROOM capped = rooms[0];
  capped.grade = 2;
  capped.maxGold = 5000;
  rooms.push_back(capped);
  ASSERT_TRUE(ShowLoggedIn());
  // Keeps the server silent, so the waiting layer stays and no reply moves the player to a table.
  env_->Answer(kEnter, nullptr);
  // Sent requests add up over the loop, so each accepted case waits for a total one higher than
  // the last: 1, then 2.
  size_t requests = 0;
  for (const Case& c : cases) {
    IUser::shareLocalUser()->setGold(c.gold);
    ClearDialogs();
    lobby_->EnterRoom(5001, c.grade);
    if (c.dialog) {
      EXPECT_EQ(testkit::DialogTexts(), std::vector<std::string>{c.dialog}) << c.gold;
      EXPECT_EQ(testkit::WaitingLayers(), 0u);
      continue;
    }
    ++requests;
    ASSERT_TRUE(env_->WaitForSent(kEnter, requests));
    const auto request = LastEnterRequest(*env_);
    EXPECT_EQ(request.gameId, 5001);
    EXPECT_EQ(request.grade, c.grade);
    EXPECT_EQ(request.baseScore, 25);
    // Still one after the second accepted case, although the first was never answered: waiting
    // layers must not pile up.
    EXPECT_EQ(testkit::WaitingLayers(), 1u);
    EXPECT_EQ(IGlobalData::sharedGlobalData()->GetGameState(), 4);
  }
  // OK of the "too little gold" box is a quick recharge.
  IUser::shareLocalUser()->setGold(10);
  ClearDialogs();
  lobby_->EnterRoom(5001, 1);
  testkit::FindAll<CTipDialog>(lobby_).at(0)->OnOKClick(nullptr);
  EXPECT_EQ(host().callsOf("doPay").size(), 1u);
}

TEST_F(LobbySceneTest, AnAcceptedEntryTakesThePlayerToTheTable) {
  ASSERT_TRUE(ShowLoggedIn());
  lobby_->EnterRoom(5001, 3);
  // started_ is filled by the scene builder that the fixture installs, so it shows that the lobby
  // asked for a game scene without building a real table.
  ASSERT_TRUE(env_->PumpUntil([&] { return !started_.empty(); }));
  EXPECT_EQ(started_, std::vector<trelon::PID>{5001});
  EXPECT_EQ(IGlobalData::sharedGlobalData()->GetQuickStartRoom(), 5001);
  EXPECT_EQ(LastEnterRequest(*env_).baseScore, 30);
  // A replaced scene becomes the running one with the next frame, so one has to pass before the
  // comparison.
  env_->Frame();
  EXPECT_EQ(testkit::RunningScene(), gameScene_);
}

TEST_F(LobbySceneTest, ARefusedEntryShowsTheServersText) {
  trelon::MSG_LOBBY_ENTER_SCENE_REPLY refused;
  refused.result = 0x83031807u;
  refused.resultText = "您已经在游戏中";
  env_->AnswerWith(kEnter, TableTestEnv::LobbyRoute(), refused);
  ASSERT_TRUE(ShowLoggedIn());
  lobby_->EnterRoom(5001, 1);
  ASSERT_TRUE(env_->PumpUntil([] { return !testkit::DialogTexts().empty(); }));
  EXPECT_EQ(testkit::DialogTexts(), std::vector<std::string>{"进入房间失败!您已经在游戏中"});
  EXPECT_EQ(testkit::WaitingLayers(), 0u);
  EXPECT_TRUE(started_.empty());
  // The time-out was cancelled with the reply.
  env_->Advance(6.0);
  // Six seconds are past the five-second limit, so a time-out still running would have added a
  // second box.
  EXPECT_EQ(testkit::DialogTexts().size(), 1u);
}

TEST_F(LobbySceneTest, AnEntryWithoutReplyTimesOutAfterFiveSecondsAndALateReplyStillCounts) {
  ASSERT_TRUE(ShowLoggedIn());
  env_->Answer(kEnter, nullptr);
  lobby_->EnterRoom(5001, 1);
  ASSERT_TRUE(env_->WaitForSent(kEnter));
  // 4.9 s and then 0.2 s more end at 5.1 s, which brackets the limit from both sides.
  env_->Advance(4.9);
  EXPECT_EQ(testkit::WaitingLayers(), 1u);
  EXPECT_TRUE(testkit::DialogTexts().empty());
  env_->Advance(0.2);
  EXPECT_EQ(testkit::WaitingLayers(), 0u);
  EXPECT_EQ(testkit::DialogTexts(),
            std::vector<std::string>{"进入房间超时，请检查您的网络，或者\n换一个房间试试!"});

  trelon::MSG_LOBBY_ENTER_SCENE_REPLY late;
  // A result of 0 accepts the entry. The lobby has already given up waiting, yet it must still
  // start the game named in the profile.
  late.result = 0u;
  late.domainId = 7;
  late.sceneId = 1;
  late.profile->gameId = 5001;
  ASSERT_TRUE(env_->PushAndHandle(late));
  EXPECT_EQ(started_, std::vector<trelon::PID>{5001});
}

TEST_F(LobbySceneTest, QuickStartWithoutAGradeZeroRoomSkipsTheGoldCheck) {
  // With every minimum at 100000 and the player's gold at 0, any gold check would open a dialog,
  // so the empty dialog list below proves that none ran.
  for (auto& room : env_->loginReply.roomList->rooms) room.minGold = 100000;
  ASSERT_TRUE(ShowLoggedIn());
  env_->Answer(kEnter, nullptr);
  IGlobalData::sharedGlobalData()->SetQuickStartRoom(5001);
  IUser::shareLocalUser()->setGold(0);  // below every room of the game
  env_->Tap(ButtonOf(lobby_, "lobby/btn_quickstart.png"));
  ASSERT_TRUE(env_->WaitForSent(kEnter));
  const auto request = LastEnterRequest(*env_);
  EXPECT_EQ(request.gameId, 5001);
  EXPECT_EQ(request.grade, 0);
  // No room has grade 0, so there is no base score to take over and the request carries 0.
  EXPECT_EQ(request.baseScore, 0);
  EXPECT_TRUE(testkit::DialogTexts().empty());
}

TEST_F(LobbySceneTest, QuickStartShowsTheGamesName) {
  IGlobalData::sharedGlobalData()->SetQuickStartRoom(5002);
  ASSERT_TRUE(ShowLoggedIn());
  EXPECT_TRUE(testkit::HasText("牛牛", ButtonOf(lobby_, "lobby/btn_quickstart.png")));
}

TEST_F(LobbySceneTest, AKnockOutStartEntersTheMatch) {
  ASSERT_TRUE(ShowLoggedIn());
  env_->Answer(kEnter, nullptr);
  trelon::MSG_KMATCH_NOTIFY_PROMPT prompt;
  prompt.roundId = 88;
  prompt.gameId = 5001;
  // The prompt alone must lead to the request; nothing is tapped. The round id in the request
  // marks it as a match entry.
  ASSERT_TRUE(env_->PushAndHandle(prompt));
  ASSERT_TRUE(env_->WaitForSent(kEnter));
  const auto request = LastEnterRequest(*env_);
  EXPECT_EQ(request.roundId, 88);
  EXPECT_EQ(request.gameId, 5001);
  EXPECT_EQ(testkit::WaitingLayers(), 1u);
  EXPECT_EQ(lobby_->GetCurrentGameId(), 5001);
}

TEST_F(LobbySceneTest, ALoginThatFindsThePlayerInAGameGoesBackToIt) {
  struct Case {
    int tableId, category;
    bool backToGame;
  };
  // Either a table id or scene category 9 is enough to count as being in a game. With both at 0
  // the lobby stays and sends a leave request for the old scene.
  const Case cases[] = {{3, 0, true}, {0, 9, true}, {0, 0, false}};
  for (const Case& c : cases) {
    // Each case needs its own login, so the whole environment is rebuilt. Its login reply is new
    // as well and must be filled in afterwards.
    Reset();
    env_->loginReply.gameState->domainId = 7;
    env_->loginReply.gameState->sceneId = 1;
    env_->loginReply.gameState->tableId = c.tableId;
    env_->loginReply.gameState->gameId = 5001;
    env_->loginReply.gameState->sceneCategory = c.category;
    ASSERT_TRUE(ShowLoggedIn());
    // The result is ignored on purpose: in the last case no game starts and the wait has to run
    // out.
    env_->PumpUntil([&] { return !started_.empty(); }, 300);
    EXPECT_EQ(started_.size(), c.backToGame ? 1u : 0u) << c.tableId << " " << c.category;
    EXPECT_TRUE(env_->Sent(kEnter).empty());
    if (!c.backToGame) {
      EXPECT_TRUE(env_->WaitForSent(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode));
    }
  }
}

TEST_F(LobbySceneTest, RedSignsFollowTheTipFlagsAndTheReliefLimit) {
  struct Case {
    bool assistantTip, reliefClaimable, taskReward;
    int32_t gold;
    bool assistantSign, missionSign;
  };
  // The relief limit of the test's config.xml is 2000.
  const Case cases[] = {
      {false, true, false, 1999, true, false},
      {false, true, false, 2000, false, false},
      {true, false, false, 900000, true, false},
      {false, false, true, 0, false, true},
  };
  ASSERT_TRUE(ShowLoggedIn());
  for (const Case& c : cases) {
    trelon::TGD_FLAGS flags;
    flags.assistantTip = c.assistantTip;
    flags.reliefClaimable = c.reliefClaimable;
    flags.taskRewardWaiting = c.taskReward;
    // Kept open in every case so that only the flags behind the two signs vary.
    flags.firstChargeOpen = true;
    IUser::shareLocalUser()->setTipFlags(flags);
    IUser::shareLocalUser()->setGold(c.gold);
    lobby_->UpdateButtonSignState();
    EXPECT_EQ(lobby_->GetZhushouButton()->getRedSign()->isVisible(), c.assistantSign) << c.gold;
    EXPECT_EQ(lobby_->GetMissionButton()->getRedSign()->isVisible(), c.missionSign) << c.gold;
  }
}

TEST_F(LobbySceneTest, TheFirstChargeButtonGoesWithItsFlag) {
  ASSERT_TRUE(ShowLoggedIn());
  ASSERT_NE(lobby_->GetShouChongButton(), nullptr);
  // Opens the offer first, so that the update has both a button and an open layer to take away.
  env_->Tap(lobby_->GetShouChongButton());
  ASSERT_NE(lobby_->GetShouChongLayer(), nullptr);
  trelon::TGD_FLAGS flags;
  flags.firstChargeOpen = false;
  IUser::shareLocalUser()->setTipFlags(flags);
  lobby_->UpdateShouChongState();
  // The getters must return null and the layer must also be out of the tree. A stale pointer would
  // pass only the tree check.
  EXPECT_EQ(lobby_->GetShouChongButton(), nullptr);
  EXPECT_EQ(lobby_->GetShouChongLayer(), nullptr);
  EXPECT_TRUE(testkit::FindAll<CShouChongLayer>(lobby_).empty());
}

TEST_F(LobbySceneTest, ANoticeFromTheServerIsShownInABox) {
  ASSERT_TRUE(ShowLoggedIn());
  trelon::MSG_LOBBY_NOTICE_NOTIFY notice;
  notice.text = "服务器将于今晚维护";
  ASSERT_TRUE(env_->PushAndHandle(notice));
  EXPECT_EQ(testkit::DialogTexts(), std::vector<std::string>{"服务器将于今晚维护"});
}

TEST_F(LobbySceneTest, TheLobbyIsWhatTheLoadingSceneAndALogoutShow) {
  CLobbyScene::RegisterLobbyScene();
  engine::Scene* scene = CreateLobbyScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(testkit::FindAll<CLobbyScene>(scene).size(), 1u);
  // Both hooks outlive the test, so they are cleared to keep later tests from getting a lobby
  // through them.
  SetLobbySceneBuilder(nullptr);
  gameengine::SetLobbySceneFactory(nullptr);
}

}  // namespace
