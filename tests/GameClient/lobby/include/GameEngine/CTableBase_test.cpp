// The table base's core against the loopback server: seating and view mapping,
// the refusals of hostile chairs, leave with its throttle, re-login at the table,
// the framework's notifications.
#include <gtest/gtest.h>

#include <fstream>

#include "GameEngine/CNetManage.h"
#include "GameEngine/CTableBase.h"
#include "GameEngine/CTableScene.h"
#include "GameEngine/IAgent.h"
#include "component/rewardeffect/PrizeCoin.h"
#include "GameEngine/IUser.h"
#include "testkit/ProbeTable.h"
#include "testkit/SampleLogin.h"
#include "testkit/ScreenReader.h"
#include "testkit/GameTableEnv.h"
#include "engine/TestSupport.h"
#include "engine/engine.h"
#include "loopback_server/Messages.h"
#include "util/ClientEvents.h"

namespace {

using testkit::GameTableEnv;

// The expected event texts spell this id out as 7001, so changing the environment's local user id
// means changing those strings too.
const uint32_t kLocal = GameTableEnv::kLocalUserId;

// Builds a seat with the default state and no head picture. Nothing checks the chair here, so the
// cases below can pass -1 or 2147483647 straight through to the server's records.
TableSeat Seat(uint32_t userId, int32_t chair) {
  TableSeat seat;
  seat.userId = userId;
  seat.chair = chair;
  seat.nickName = "玩家" + std::to_string(userId);
  return seat;
}

// GoogleTest builds a new fixture for each test, so scripted answers, captured requests and shown
// dialogs do not carry over from one test to the next. Within a test they do add up, which is why
// the request counts below are running totals.
class TableTest : public ::testing::Test {
 protected:
  // Seats the local player and the opponents at a probe table of pid.
  ProbeTable* SeatProbe(trelon::PID pid, const TableSeating& seating) {
    // Registered before the player enters, and with the seating's own chair count, so that the
    // probe and the server's welcome agree on the size of the table.
    RegisterProbeModule(pid, seating.chairCount);
    // A failed seating gives null rather than a probe, so callers check the result with an ASSERT
    // before they touch the table.
    if (!env.SeatAt(pid, seating)) return nullptr;
    return ProbeTable::Running();
  }

  GameTableEnv env;
};

// ---- seating and view mapping ----

struct SeatingCase {
  // Goes into the failure trace, as all cases run inside one test.
  const char* name;
  trelon::PID pid;
  int32_t chairCount;
  // Views are counted from this chair: view = (chair - localChair + chairCount) % chairCount. The
  // local player therefore lands on view 0 whatever the chair.
  int32_t localChair;
  std::vector<std::pair<uint32_t, int32_t>> others;  // user id, chair
  std::vector<int32_t> seatsByView;                  // user id on each view (0 empty)
};

// With four chairs and the local player on 2, chair 3 becomes view 1, chair 0 becomes (0 - 2 + 4)
// % 4 = 2 and chair 1 becomes 3. A chair outside 0 to chairCount - 1 must be refused before this
// sum: chair 4 seen from chair 1 would otherwise wrap to view 3, and chair -1 seen from chair 0
// would land on view 3, which belongs to 8002.
TEST_F(TableTest, TheWelcomeSeatsTheLocalPlayerAtViewZeroAndTheOthersByTheirChairs) {
  const SeatingCase cases[] = {
      {"four chairs, local on 2", 5002, 4, 2, {{8001, 3}, {8002, 0}, {8003, 1}}, {kLocal, 8001, 8002, 8003}},
      {"three chairs, local on 0", 5003, 3, 0, {{8001, 1}, {8002, 2}}, {kLocal, 8001, 8002}},
      {"three chairs, local on 2", 5004, 3, 2, {{8001, 0}}, {kLocal, 8001, 0}},
      {"a chair beyond the count", 6007, 4, 1, {{8001, 4}, {8002, 2}}, {kLocal, 8002, 0, 0}},
      {"a negative chair", 6011, 4, 0, {{8001, -1}, {8002, 3}}, {kLocal, 0, 0, 8002}},
      {"a huge chair", 6012, 2, 1, {{8001, 2147483647}, {8002, 0}}, {kLocal, 8002}},
  };
  // One table after the other, as a table's enter-scene reply moves the player.
  for (const SeatingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Asks for no generated opponents, as each case brings its own, bad chairs included.
    TableSeating seating = GameTableEnv::Opponents(c.chairCount, c.localChair, 0);
    for (auto& other : c.others) seating.opponents.push_back(Seat(other.first, other.second));
    ProbeTable* probe = SeatProbe(c.pid, seating);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->SeatUserIds(), c.seatsByView);
    EXPECT_EQ(probe->staleEvents, 0);
    std::vector<std::string> events = probe->TakeEvents();
    // Guards the four indexed reads below. Only the fixed start of the sequence is compared; the
    // opponents are covered by the seat list above.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], "peizhuo ok 0");
    EXPECT_EQ(events[1], "base 10");
    EXPECT_EQ(events[2], "reset");
    EXPECT_EQ(events[3], "enter 7001 chair " + std::to_string(c.localChair) + " view 0 local");
  }
}

TEST_F(TableTest, TheWelcomeSetsTableBaseAndWelcomeValueAndTheStateBits) {
  // Local on chair 1 of three: the generated opponents take the following chairs, 8001 on 2 (view
  // 1) and 8002 round the end on 0 (view 2).
  TableSeating seating = GameTableEnv::Opponents(3, 1, 2);
  seating.tableId = 42;
  seating.baseScore = 250;
  seating.welcomeValue = 9;
  // Two separate bits, 512 + 2048 = 2560. They must come back together as "ready playing" in the
  // local player's enter event, while the opponent's state 1 comes back as "bit0".
  seating.localState = (1 << 9) | (1 << 11);
  seating.opponents[0].state = 1;
  ProbeTable* probe = SeatProbe(5001, seating);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->GetTableId(), 42);
  EXPECT_EQ(probe->GetBaseScore(), 250);
  EXPECT_EQ(probe->GetWelcomeValue(), 9);
  EXPECT_EQ(probe->TakeEvents(),
            (std::vector<std::string>{"peizhuo ok 0", "base 250", "reset",
                                      "enter 7001 chair 1 view 0 ready playing local",
                                      "enter 8001 chair 2 view 1 bit0", "enter 8002 chair 0 view 2"}));
}

// A view is relative to the local chair, so until the local player is seated there is nothing to
// count from. The table has to drop the other player's record rather than guess a view.
TEST_F(TableTest, AnotherPlayerBeforeTheLocalOneHasNoViewAndIsNotSeated) {
  // The server answers the matching request without a welcome.
  env.Answer(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode,
             [](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>*) {});
  RegisterProbeModule(5001, 3);
  // Enters without going through SeatProbe, since no welcome will come and the player is never
  // seated.
  ASSERT_TRUE(env.EnterTable(5001, GameTableEnv::Opponents(3, 0, 0)));
  ProbeTable* probe = ProbeTable::Running();
  ASSERT_NE(probe, nullptr);
  trelon::MSG_TABLE_PLAYER_ENTER_NOTIFY enter;
  *enter.player = GameTableEnv::PlayerRecord(Seat(8001, 1));
  ASSERT_TRUE(env.ServerSendsAndWait(enter, env.SceneRoute()));
  // Chair 1 is valid at a table of three, so it is the absent local player alone that keeps 8001
  // out.
  EXPECT_EQ(probe->SeatUserIds(), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(probe->staleEvents, 0);
}

// ---- seats change ----

TEST_F(TableTest, ANewWelcomeLetsGoOfThePreviousTableBeforeSeatingTheNewPlayers) {
  ProbeTable* probe = SeatProbe(5002, GameTableEnv::Opponents(4, 0, 3));
  ASSERT_NE(probe, nullptr);
  // Taking the events also empties the list, so what is compared later starts after the first
  // seating.
  probe->TakeEvents();
  trelon::MSG_TABLE_WELCOME_NOTIFY welcome;
  welcome.tableId = 2;
  welcome.baseScore = 20;
  // The local player moves from chair 0 to chair 1, which shifts every view: 9001 on chair 3 is
  // now at view (3 - 1 + 4) % 4 = 2.
  welcome.playersByUid[kLocal] = GameTableEnv::PlayerRecord(Seat(kLocal, 1));
  welcome.playersByUid[9001] = GameTableEnv::PlayerRecord(Seat(9001, 3));
  ASSERT_TRUE(env.ServerSendsAndWait(welcome));
  EXPECT_EQ(probe->SeatUserIds(), (std::vector<int32_t>{static_cast<int32_t>(kLocal), 0, 9001, 0}));
  // The order is the point: all leaves come before the first enter, so the game never holds old
  // and new players together. View 0 gets no leave here because the local player is in the new
  // welcome as well.
  EXPECT_EQ(probe->TakeEvents(),
            (std::vector<std::string>{"base 20", "reset", "leave view 1", "leave view 2", "leave view 3",
                                      "enter 7001 chair 1 view 0 local", "enter 9001 chair 3 view 2"}));
  EXPECT_EQ(probe->staleEvents, 0);
}

// A welcome that seats no local player (none sent, one on a chair outside the
// table, another user's record under the local key) frees the old local player
// too: the game is told to let go of view 0.
TEST_F(TableTest, ANewWelcomeWithoutTheLocalPlayerLetsGoOfViewZeroToo) {
  const struct {
    const char* name;
    bool sendLocal;
    int32_t localChair;
    uint32_t localRecordsUser;  // the user id in the record under the local key
  } cases[] = {{"no local record", false, 0, kLocal},
               {"local on a chair beyond the table", true, 4, kLocal},
               {"local on a negative chair", true, -1, kLocal},
               {"another user under the local key", true, 1, 9002}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case enters afresh with the local player on view 0 and 8001 on view 1, so both leaves
    // are expected every time.
    ProbeTable* probe = SeatProbe(5002, GameTableEnv::Opponents(4, 0, 1));
    ASSERT_NE(probe, nullptr);
    probe->TakeEvents();
    trelon::MSG_TABLE_WELCOME_NOTIFY welcome;
    welcome.tableId = 3;
    welcome.baseScore = 30;
    if (c.sendLocal)
      welcome.playersByUid[kLocal] = GameTableEnv::PlayerRecord(Seat(c.localRecordsUser, c.localChair));
    // This record is valid in itself. It shows that a good opponent stays unseated too when the
    // welcome gives no usable local chair.
    welcome.playersByUid[9001] = GameTableEnv::PlayerRecord(Seat(9001, 3));
    ASSERT_TRUE(env.ServerSendsAndWait(welcome));
    EXPECT_EQ(probe->SeatUserIds(), (std::vector<int32_t>{0, 0, 0, 0}));
    // The two occupied views are let go and no enter follows, not even for 9001.
    EXPECT_EQ(probe->TakeEvents(),
              (std::vector<std::string>{"base 30", "reset", "leave view 0", "leave view 1"}));
    EXPECT_TRUE(probe->views.empty()) << "the game still holds a freed player";
    EXPECT_EQ(probe->staleEvents, 0);
  }
}

TEST_F(TableTest, SeatingOverAnOccupiedViewReplacesThePlayerAfterTheGameTookTheNewOne) {
  ProbeTable* probe = SeatProbe(5002, GameTableEnv::Opponents(4, 0, 3));
  ASSERT_NE(probe, nullptr);
  probe->TakeEvents();
  // With the local player on chair 0, views equal chairs, so view 2 is 8002 on chair 2. The check
  // makes sure that the view really is occupied before 9002 is sent to it.
  ITablePlayer* old = probe->GetTablePlayerByViewId(2);
  ASSERT_NE(old, nullptr);
  trelon::MSG_TABLE_PLAYER_ENTER_NOTIFY enter;
  *enter.player = GameTableEnv::PlayerRecord(Seat(9002, 2));
  ASSERT_TRUE(env.ServerSendsAndWait(enter));
  // The game gets a single enter and no leave for 8002, so a game must treat an enter on an
  // occupied view as a replacement.
  EXPECT_EQ(probe->TakeEvents(), (std::vector<std::string>{"enter 9002 chair 2 view 2"}));
  EXPECT_EQ(probe->GetTablePlayerByViewId(2)->GetUserId(), 9002);
  // The old player must be gone from the search by id as well, not just from the view.
  EXPECT_EQ(probe->GetTablePlayerById(8002), nullptr);
  EXPECT_EQ(probe->staleEvents, 0);
}

TEST_F(TableTest, AnotherPlayerLeavingFreesTheSeatAfterTheGameLetGo) {
  ProbeTable* probe = SeatProbe(5002, GameTableEnv::Opponents(4, 0, 3));
  ASSERT_NE(probe, nullptr);
  probe->TakeEvents();
  // The cases run one after the other at the same table, so their order matters: the second relies
  // on the first having emptied chair 3.
  struct Case {
    int32_t chair;
    std::vector<std::string> events;
  } cases[] = {
      {3, {"leave view 3"}},
      {3, {"leave view 3"}},  // already gone: told again, nothing to free
      {4, {}},                // no such chair
      {-1, {}},               // no such chair
      {0, {}},                // the local player: stays
  };
  for (const Case& c : cases) {
    trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY leave;
    leave.chair = c.chair;
    // The same user id goes out with every chair, so the different outcomes come from the chair
    // alone.
    leave.userId = 8003u;
    ASSERT_TRUE(env.ServerSendsAndWait(leave));
    EXPECT_EQ(probe->TakeEvents(), c.events) << "chair " << c.chair;
  }
  EXPECT_EQ(probe->SeatUserIds(), (std::vector<int32_t>{static_cast<int32_t>(kLocal), 8001, 8002, 0}));
  EXPECT_EQ(probe->staleEvents, 0);
}

TEST_F(TableTest, TheLocalPlayerLeavingForWantOfGoldIsAskedToRechargeAndStays) {
  ProbeTable* probe = SeatProbe(5002, GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY leave;
  leave.chair = 0;
  leave.userId = kLocal;
  // This reason leads to the recharge question. The player stays seated while it is open, so the
  // table must not free view 0 on this notification.
  leave.reason = 0x83031003u;
  ASSERT_TRUE(env.ServerSendsAndWait(leave));
  EXPECT_EQ(
      env.Shown(),
      (std::vector<std::string>{"dialog:您的金币已经不足以在当前房间进行游戏，\r\n是否需要快速充值？"}));
  EXPECT_EQ(probe->GetTablePlayerByViewId(0)->GetUserId(), static_cast<int32_t>(kLocal));
}

// At this game the seat list is packed and ignores the chair formula: 8001 on chair 7 would be
// view 3 of nine and 8002 on chair 2 view 7, yet they stand at positions 1 and 2.
TEST_F(TableTest, TexasHoldemKeepsItsPlayersInArrivalOrder) {
  TableSeating seating = GameTableEnv::Opponents(9, 4, 0);
  seating.opponents = {Seat(8001, 7), Seat(8002, 2)};
  ProbeTable* probe = SeatProbe(trelon::PID_TEXAS, seating);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->SeatUserIds(), (std::vector<int32_t>{static_cast<int32_t>(kLocal), 8001, 8002}));
  probe->TakeEvents();
  trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY leave;
  leave.chair = 7;
  leave.userId = 8001u;
  ASSERT_TRUE(env.ServerSendsAndWait(leave));
  // The list closes up: 8002 moves from position 2 to 1, so a position kept from before a leave
  // may mean another player afterwards.
  EXPECT_EQ(probe->SeatUserIds(), (std::vector<int32_t>{static_cast<int32_t>(kLocal), 8002}));
  // Unlike at the other tables, the game gets no leave event here.
  EXPECT_TRUE(probe->TakeEvents().empty());
  // The local player's record clears the list.
  trelon::MSG_TABLE_PLAYER_ENTER_NOTIFY enter;
  *enter.player = GameTableEnv::PlayerRecord(Seat(kLocal, 4));
  ASSERT_TRUE(env.ServerSendsAndWait(enter));
  // Even 8002, who never left, is dropped, so the others have to be entered again after a local
  // record.
  EXPECT_EQ(probe->SeatUserIds(), (std::vector<int32_t>{static_cast<int32_t>(kLocal)}));
  EXPECT_EQ(probe->staleEvents, 0);
}

// ---- notifications ----

TEST_F(TableTest, ReadyReplaceAndRoleDataReachTheSeatedPlayer) {
  ProbeTable* probe = SeatProbe(5002, GameTableEnv::Opponents(4, 0, 2));
  ASSERT_NE(probe, nullptr);
  probe->TakeEvents();

  trelon::MSG_TABLE_READY_NOTIFY ready;
  ready.userId = 8001u;
  ASSERT_TRUE(env.ServerSendsAndWait(ready));
  ready.userId = 123456u;  // nobody here: the game gets null
  ASSERT_TRUE(env.ServerSendsAndWait(ready));
  EXPECT_EQ(probe->TakeEvents(), (std::vector<std::string>{"ready 8001", "ready null"}));

  // A replacement counts only if the chair exists and the old user id is the one sitting there.
  // The first two messages each break this and must pass without an event.
  trelon::MSG_TABLE_PLAYER_REPLACE_NOTIFY replace;
  replace.chair = 1;
  replace.oldUserId = 8002u;  // not the player on chair 1
  replace.newUserId = 9000u;
  ASSERT_TRUE(env.ServerSendsAndWait(replace));
  replace.chair = 9;
  ASSERT_TRUE(env.ServerSendsAndWait(replace));
  EXPECT_TRUE(probe->TakeEvents().empty());
  replace.chair = 1;
  replace.oldUserId = 8001u;
  ASSERT_TRUE(env.ServerSendsAndWait(replace));
  EXPECT_EQ(probe->TakeEvents(), (std::vector<std::string>{"replace 9000"}));

  // Packs the amounts as a serialized coin record under the coins kind, the form in which the
  // notification carries them.
  auto roleData = [](uint32_t userId, std::map<int, int> amounts) {
    trelon::MSG_LOBBY_ROLE_DATA_NOTIFY notify;
    notify.userId = userId;
    trelon::TGD_COIN_COLLECTION coins;
    for (auto& amount : amounts) coins.amountByCurrency[amount.first] = amount.second;
    // The buffer is sized from GetSerializedSize and then cut to the bytes Serialize really wrote,
    // taken from the end pointer it returns. Without the cut, spare zero bytes could trail the
    // record.
    std::string record(static_cast<size_t>(coins.GetSerializedSize()), '\0');
    uint8_t* start = reinterpret_cast<uint8_t*>(&record[0]);
    record.resize(static_cast<size_t>(coins.Serialize(start) - start));
    notify.recordsByKind[trelon::ROLE_DATA_COINS] = record;
    return notify;
  };
  // User id 0 stands for the local player, as the expected event names 7001.
  trelon::MSG_LOBBY_ROLE_DATA_NOTIFY local = roleData(0, {{1, 5000}});
  ASSERT_TRUE(env.ServerSendsAndWait(local, loopback::Route{0, 0, 1003}));
  // Only currency 100 is sent, and the gold shown is the amount under currency 1. The event for
  // 8002 therefore still comes, but with gold 0.
  trelon::MSG_LOBBY_ROLE_DATA_NOTIFY other = roleData(8002, {{100, 7}});
  ASSERT_TRUE(env.ServerSendsAndWait(other, loopback::Route{0, 0, 1003}));
  EXPECT_EQ(probe->TakeEvents(), (std::vector<std::string>{"gold 7001 5000 score 0", "gold 8002 0 score 0"}));
  EXPECT_EQ(probe->staleEvents, 0);
}

TEST_F(TableTest, ATableMatchingFailureSaysWhy) {
  env.Answer(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode,
             [](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
               trelon::MSG_SCENE_PEIZHUO_JOIN_REPLY reply;
               reply.result = 0x83031807u;
               out->push_back({ScriptedTable::SceneRoute(), loopback::Encode(reply)});
             });
  RegisterProbeModule(5002, 4);
  ASSERT_TRUE(env.EnterTable(5002, GameTableEnv::Opponents(4, 0, 0)));
  // The matching tip goes; the refusal says why.
  const std::vector<std::string> refused = {"dialog:配桌失败，您已经在桌子上。"};
  // The reply arrives some time after entering, so the test pumps until the dialog is the only
  // thing shown.
  EXPECT_TRUE(env.PumpUntil([&] { return env.Shown() == refused; }));
}

// ---- leave ----

TEST_F(TableTest, LeaveRequestsAreThrottledWhileOneIsPendingForThreeSeconds) {
  // The server stays silent, so the first request remains pending and only the clock can allow
  // another.
  env.Answer(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode,
             [](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>*) {});
  ProbeTable* probe = SeatProbe(5002, GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  const uint32_t leave = trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode;
  engine::test::backKey();
  engine::test::backKey();
  // Traffic is drained before counting, as a count taken too early could miss a second request.
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(env.CountSent(leave), 1u);
  env.Advance(2.0);
  engine::test::backKey();
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(env.CountSent(leave), 1u);
  env.Advance(1.0);  // 3 s since the first: sent again
  engine::test::backKey();
  // Two waits for the two requests sent by now: the one from the first press and the one at 3 s.
  ASSERT_TRUE(env.WaitForClient(leave));
  ASSERT_TRUE(env.WaitForClient(leave));
  // The reply ends the pending state: the next press goes out at once.
  trelon::MSG_LOBBY_LEAVE_SCENE_REPLY refused;
  refused.result = 0x83031806u;
  ASSERT_TRUE(env.ServerSendsAndWait(refused, loopback::Route{0, 0, 1003}));
  EXPECT_EQ(env.Shown(), (std::vector<std::string>{"dialog:请在游戏结束后退出房间。"}));
  engine::test::backKey();
  ASSERT_TRUE(env.WaitForClient(leave));
  // A refused leave must not change the scene.
  EXPECT_EQ(env.ui.lobbyScenes, 0);
}

TEST_F(TableTest, ASuccessfulLeaveReplyGoesBackToTheLobby) {
  ProbeTable* probe = SeatProbe(5002, GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  probe->SendLeaveSceneRequest();
  ASSERT_TRUE(env.PumpUntil([&] { return env.ui.lobbyScenes == 1; }));
  // Network dispatch has to be on after the change of scene, or the lobby would get no messages.
  EXPECT_TRUE(env.net()->IsDispatchEnabled());
}

TEST_F(TableTest, InAMatchLeavingAsksFirst) {
  TableSeating seating = GameTableEnv::Opponents(4, 0, 1);
  seating.sceneCategory = trelon::SCENE_CATEGORY_MATCH;
  ProbeTable* probe = SeatProbe(5002, seating);
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->IsInMatch());
  probe->SendLeaveSceneRequest();
  ASSERT_TRUE(env.Drain());
  // Nothing may go to the server while the question is open, since leaving would give up the
  // match.
  EXPECT_EQ(env.CountSent(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode), 0u);
  EXPECT_EQ(env.Shown(), (std::vector<std::string>{"dialog:您确定要放弃本场比赛吗?"}));
}

// ---- re-login, game end, background ----

TEST_F(TableTest, LoggingInAgainAtTheTableAsksForATableOrGoesBackToTheLobby) {
  ProbeTable* probe = SeatProbe(5002, GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  const uint32_t matching = trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode;
  // The seating itself made one matching request, so the counts below start from 1.
  ASSERT_EQ(env.CountSent(matching), 1u);
  IUser* user = IUser::shareLocalUser();
  // Still in the room, without a table: a new matching request.
  user->setTableId(0);
  // Raises the event directly, without a real login, so the table reacts only to the user's state
  // set just before.
  env.net()->dispatcher().DispatchEvent(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED, 0, 0);
  ASSERT_TRUE(env.PumpUntil([&] { return env.CountSent(matching) == 2; }));
  // The request going out is not enough. The welcome must have set the table id again, because the
  // next step depends on the player being seated.
  ASSERT_TRUE(env.PumpUntil([&] { return user->getTableId() != 0; }));
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(probe->TakeEvents().back(), "enter 8001 chair 1 view 1");
  // Seated: nothing to ask.
  ASSERT_NE(user->getTableId(), 0);
  env.net()->dispatcher().DispatchEvent(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED, 0, 0);
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(env.CountSent(matching), 2u);
  // A login while seated still resets the game, but it brings no new players and no request.
  EXPECT_EQ(probe->TakeEvents(), (std::vector<std::string>{"reset"}));
  // Out of the room: the lobby.
  user->setDomainId(0);
  env.net()->dispatcher().DispatchEvent(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED, 0, 0);
  // Checked without pumping: the change to the lobby happens within the dispatch itself.
  EXPECT_EQ(env.ui.lobbyScenes, 1);
}

TEST_F(TableTest, InAMatchTheGameEndReadiesThreeSecondsLaterUnlessAGameBegins) {
  TableSeating seating = GameTableEnv::Opponents(4, 0, 1);
  seating.sceneCategory = trelon::SCENE_CATEGORY_MATCH;
  ASSERT_NE(SeatProbe(5002, seating), nullptr);
  const uint32_t ready = trelon::MSG_TABLE_READY_REQUEST::kOpcode;
  trelon::MSG_TABLE_GAME_END_NOTIFY end;
  trelon::MSG_TABLE_GAME_BEGIN_NOTIFY begin;
  ASSERT_TRUE(env.ServerSendsAndWait(end));
  // Just short of the 3 s. The game begins at 2.9 s, and the further second reaches 3.9 s, where a
  // ready still pending would have gone out.
  env.Advance(2.9);
  ASSERT_TRUE(env.ServerSendsAndWait(begin));
  env.Advance(1.0);
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(env.CountSent(ready), 0u);
  ASSERT_TRUE(env.ServerSendsAndWait(end));
  env.Advance(3.0);
  ASSERT_TRUE(env.WaitForClient(ready));
}

TEST_F(TableTest, OutsideAMatchTheGameEndReadiesNobody) {
  ASSERT_NE(SeatProbe(5002, GameTableEnv::Opponents(4, 0, 1)), nullptr);
  trelon::MSG_TABLE_GAME_END_NOTIFY end;
  ASSERT_TRUE(env.ServerSendsAndWait(end));
  // Longer than the 3 s after which a match sends its ready, so a wrongly started timer would
  // show.
  env.Advance(4.0);
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(env.CountSent(trelon::MSG_TABLE_READY_REQUEST::kOpcode), 0u);
}

TEST_F(TableTest, BackgroundStopsTheMusicAndForegroundBringsItBackASecondLater) {
  ProbeTable* probe = SeatProbe(5002, GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(probe, nullptr);
  // Lets the music of the first second start, so that its event is thrown away and not taken for
  // the one after the return.
  env.Advance(1.0);
  probe->TakeEvents();
  IAgent::sharedAgent()->OnAppEnterBackground();
  EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
  IAgent::sharedAgent()->OnAppEnterForeground();
  // At 0.9 s nothing may have started; the next step reaches 1.1 s, past the second's delay.
  env.Advance(0.9);
  EXPECT_TRUE(probe->TakeEvents().empty());
  env.Advance(0.2);
  EXPECT_EQ(probe->TakeEvents(), (std::vector<std::string>{"music"}));
}

TEST_F(TableTest, TheMatchingTipShowsUntilTheWelcomeAndAnAbortSaysWhy) {
  env.Answer(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode,
             [](const loopback::ReceivedMessage&, testkit::Replies* out) {
               trelon::MSG_SCENE_PEIZHUO_JOIN_REPLY reply;
               // Accepting the request does not end the matching. With no welcome behind it, the
               // tip has to stay.
               reply.result = 0u;
               out->push_back({ScriptedTable::SceneRoute(), loopback::Encode(reply)});
             });
  RegisterProbeModule(5002, 4);
  ASSERT_TRUE(env.EnterTable(5002, GameTableEnv::Opponents(4, 0, 1)));
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(env.Shown(), (std::vector<std::string>{"waiting:正在配桌请稍候..."}));
  trelon::MSG_SCENE_PEIZHUO_ABORT_NOTIFY abort;
  abort.reason = 0u;  // not a failure: nothing
  ASSERT_TRUE(env.ServerSendsAndWait(abort, ScriptedTable::SceneRoute()));
  EXPECT_EQ(env.Shown(), (std::vector<std::string>{"waiting:正在配桌请稍候..."}));
  abort.reason = 0x83030001u;
  ASSERT_TRUE(env.ServerSendsAndWait(abort, ScriptedTable::SceneRoute()));
  // The dialog stands alone in the list, so the abort has also taken the waiting tip away.
  EXPECT_EQ(env.Shown(), (std::vector<std::string>{"dialog:配桌失败"}));
}

TEST_F(TableTest, ANoticeShowsItsTextAndADropOfCoinsItsEffect) {
  ASSERT_NE(SeatProbe(5002, GameTableEnv::Opponents(4, 0, 1)), nullptr);
  trelon::MSG_LOBBY_NOTICE_NOTIFY notice;
  notice.text = "系统维护通知";
  ASSERT_TRUE(env.ServerSendsAndWait(notice, loopback::Route{0, 0, 1003}));
  EXPECT_EQ(env.Shown(), (std::vector<std::string>{"dialog:系统维护通知"}));
  trelon::MSG_LOBBY_DROP_COIN_NOTIFY drop;
  drop.type = 1;
  drop.amount = 500;
  ASSERT_TRUE(env.ServerSendsAndWait(drop, loopback::Route{0, 0, 1003}));
  // One effect for the whole drop, whatever the amount.
  EXPECT_EQ(testkit::FindAll<CPrizeCoin>(testkit::RunningScene()).size(), 1u);
}

TEST_F(TableTest, AnEnterSceneReplyAtTheTableMovesToTheNewGameOrSaysWhyNot) {
  ProbeTable* first = SeatProbe(5002, GameTableEnv::Opponents(4, 0, 1));
  ASSERT_NE(first, nullptr);
  trelon::MSG_LOBBY_ENTER_SCENE_REPLY refused;
  // The same code that asks for a recharge when the player leaves a table. Here it shows the
  // server's own text after a fixed prefix, and the running table stays.
  refused.result = 0x83031003u;
  refused.resultText = "金币不足";
  ASSERT_TRUE(env.ServerSendsAndWait(refused, loopback::Route{0, 0, 1003}));
  EXPECT_EQ(env.Shown(), (std::vector<std::string>{"dialog:进入房间失败!金币不足"}));
  EXPECT_EQ(ProbeTable::Running(), first);
  RegisterProbeModule(5004, 5);
  ASSERT_NE(SeatProbe(5004, GameTableEnv::Opponents(5, 3, 4)), nullptr);
  EXPECT_NE(ProbeTable::Running(), first);
  EXPECT_EQ(ProbeTable::Running()->GetChairCount(), 5);
}

TEST_F(TableTest, ASeatedPlayersHeadFollowsItsDownload) {
  TableSeating seating = GameTableEnv::Opponents(4, 0, 1);
  seating.opponents[0].headUrl = "head/8001.png";
  ProbeTable* probe = SeatProbe(5002, seating);
  ASSERT_NE(probe, nullptr);
  const std::string file = env.writableFolder() + "8001.png";
  // A PNG header of a 1 x 1 picture.
  const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0,    0,
                               13,   'I', 'H', 'D', 'R',  0,    0,    0,    1,    0,    0,
                               0,    1,   8,   6,   0,    0,    0,    0x1f, 0x15, 0xc4, 0x89};
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
  // A finished download is matched to a player by the address of the head, so another address must
  // leave 8001 untouched.
  IAgent::sharedAgent()->OnHeadSuccess("head/other.png", file.c_str());
  EXPECT_STREQ(probe->GetTablePlayerById(8001)->GetLocalHead(), "");
  // The address matches but no such file exists. The local head must stay empty rather than point
  // to a missing picture.
  IAgent::sharedAgent()->OnHeadSuccess("head/8001.png", (file + ".missing").c_str());
  EXPECT_STREQ(probe->GetTablePlayerById(8001)->GetLocalHead(), "");
  IAgent::sharedAgent()->OnHeadSuccess("head/8001.png", file.c_str());
  EXPECT_EQ(std::string(probe->GetTablePlayerById(8001)->GetLocalHead()), file);
}

// After a dropped connection the client logs in again by itself; still in the
// room, without a table, the table asks for one and is seated anew.
TEST_F(TableTest, ADroppedConnectionEndsWithTheTableSeatedAgain) {
  ProbeTable* probe = SeatProbe(5002, GameTableEnv::Opponents(4, 0, 2));
  ASSERT_NE(probe, nullptr);
  // Prepared before the connection is cut, as the client logs in again without being told. Domain
  // and scene keep the player in the room, and table id 0 makes the table ask for a seat.
  trelon::MSG_LOBBY_LOGIN_REPLY again = testkit::SampleLoginReply();
  again.gameState->domainId = static_cast<int>(GameTableEnv::kDomainId);
  again.gameState->sceneId = static_cast<int>(GameTableEnv::kSceneId);
  again.gameState->tableId = 0;
  again.gameState->gameId = 5002;
  env.AnswerWith(trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode, GameTableEnv::LobbyRoute(), again);
  const uint32_t matching = trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode;
  ASSERT_EQ(env.CountSent(matching), 1u);
  env.server().CloseConnection(0);
  ASSERT_TRUE(env.PumpUntil([&] { return env.CountSent(matching) == 2; }));
  ASSERT_TRUE(env.PumpUntil([] { return IUser::shareLocalUser()->getTableId() != 0; }));
  ASSERT_TRUE(env.Drain());
  // Connections count from 0, so index 1 shows that the second request went over the new
  // connection and not the closed one.
  EXPECT_EQ(env.Sent(matching)[1].connection, 1);
  EXPECT_EQ(probe->SeatUserIds(), (std::vector<int32_t>{static_cast<int32_t>(kLocal), 8001, 8002, 0}));
  EXPECT_EQ(probe->staleEvents, 0);
  EXPECT_EQ(env.ui.lobbyScenes, 0);
}

TEST_F(TableTest, InAKnockOutMatchTheWaitingTipComesWithTheTableAndAfterEachGame) {
  TableSeating seating = GameTableEnv::Opponents(4, 0, 1);
  seating.sceneCategory = trelon::SCENE_CATEGORY_MATCH;
  ProbeTable* probe = SeatProbe(5002, seating);
  ASSERT_NE(probe, nullptr);
  auto tips = [] { return testkit::FindAll<engine::Sprite>(testkit::RunningScene()); };
  // Finds the tip by its texture's path and returns it whether visible or not, so null means it is
  // not in the scene. It searches anew on each call, because a game's beginning removes the sprite
  // and an old pointer must not be kept.
  auto shownTip = [&]() -> engine::Sprite* {
    for (engine::Sprite* sprite : tips()) {
      if (sprite->getTexture() &&
          sprite->getTexture()->getPath().find("TableKMatch/matchTipBK.png") != std::string::npos) {
        return sprite;
      }
    }
    return nullptr;
  };
  ASSERT_NE(shownTip(), nullptr);
  EXPECT_TRUE(shownTip()->isVisible());
  trelon::MSG_TABLE_GAME_BEGIN_NOTIFY begin;
  ASSERT_TRUE(env.ServerSendsAndWait(begin));
  EXPECT_EQ(shownTip(), nullptr);
  trelon::MSG_TABLE_GAME_END_NOTIFY end;
  ASSERT_TRUE(env.ServerSendsAndWait(end));
  ASSERT_NE(shownTip(), nullptr);
  // After a game the tip is already in the scene but hidden, and it appears only once the 3 s are
  // over. Existence and visibility are therefore checked separately.
  EXPECT_FALSE(shownTip()->isVisible());
  env.Advance(3.1);
  ASSERT_NE(shownTip(), nullptr);
  EXPECT_TRUE(shownTip()->isVisible());
}

}  // namespace
