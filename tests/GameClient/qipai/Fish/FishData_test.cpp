// The stores and the bus: what each server message changes and raises, the size
// steps, the views, and the refusal of chairs outside 0..3.
#include <gtest/gtest.h>

#include "FishData.h"
#include "FishTestKit.h"
#include "GameEngine/IUser.h"
#include "testkit/ServicesTestEnv.h"

using fishtest::BusRecorder;

namespace {

// SetUp makes this the local user's id, and the stores compare the ids in messages with it to tell
// the player's own seat from the others. Ids such as 8001 and 9000 stand for other users.
const uint32_t kMe = 7001;

class FishData : public ::testing::Test {
 protected:
  // The stores and the bus are process-wide singletons, so each test starts by resetting them.
  // init() does not reset localChair(), so a test that reads the local chair has to send its own
  // welcome first.
  void SetUp() override {
    IUser::shareLocalUser()->setId(kMe);
    Fish::Bus().reset();
    data().init();
  }
  // Clears the match store after each test, though only the knock-out test fills it, so that no
  // match state reaches the next one.
  void TearDown() override {
    Fish::MyKmatch::instance().clear();
    data().clear();
    Fish::Bus().reset();
  }
  static Fish::MyData& data() { return Fish::MyData::instance(); }

  static trelon::TGD_TABLE_PLAYER Player(uint32_t user, int chair, int gold = 500) {
    trelon::TGD_TABLE_PLAYER p;
    p.userId = user;
    p.chair = chair;
    p.gold = gold;
    p.nickName = "p" + std::to_string(user);
    return p;
  }
  // Feeds the handler directly, with no connection involved. Players are keyed by user id, so
  // their order in the list is lost and a repeated id keeps only its last entry.
  static void Welcome(int tableId, std::vector<trelon::TGD_TABLE_PLAYER> players) {
    trelon::MSG_TABLE_WELCOME_NOTIFY m;
    m.tableId = tableId;
    for (const auto& p : players) m.playersByUid[p.userId] = p;
    data().onTableWelcomeNotify(m);
  }
  // Leaves the message's seats empty, so only the size list and the stage are under test.
  static void Sizes(std::vector<int> sizes, int stage = 1) {
    Fish::MSG_FISH_NOTIFY_WELCOME m;
    m.stage = stage;
    for (int s : sizes) m.sizes.Get().emplace_back(s);
    data().onWelcomNotify(m);
  }

  // As a fixture member it is built before SetUp and destroyed after TearDown, so it outlives both
  // uses of the singletons.
  ServicesTestEnv env;
};

// A current size missing from the list still steps to its nearest neighbour: 5 going up gives 10,
// and 50 going down gives 10. Past either end it wraps, so 100 up gives 1 and 1 down gives 100.
TEST_F(FishData, GetNextPaoStepsThroughTheListAndWraps) {
  Sizes({1, 10, 100});
  struct Case {
    int current;
    bool up;
    int next;
  } cases[] = {{100, true, 1},  {1, false, 100}, {5, true, 10}, {50, false, 10},
               {10, true, 100}, {10, false, 1},  {1, true, 10}, {100, false, 10}};
  for (const Case& c : cases)
    EXPECT_EQ(data().getNextPao(c.current, c.up), c.next) << c.current << " " << c.up;
}

TEST_F(FishData, AnEmptySizeListGivesSizeOneAndKeepsTheCurrentSize) {
  Welcome(1, {Player(kMe, 0), Player(8001, 1)});
  Sizes({});
  for (int chair = 0; chair < 4; ++chair) EXPECT_EQ(data().seat(chair).size, 1);
  EXPECT_EQ(data().getNextPao(7, true), 7);
  EXPECT_EQ(data().getNextPao(7, false), 7);
}

TEST_F(FishData, ViewsPutTheLocalPlayerAtTheBottom) {
  // Rows are the local chair, columns the chair being asked for. Local chairs 0 and 1 leave the
  // numbering alone; for 2 and 3 the view is (chair + 2) % 4, so local chair 3 lands in view 1.
  // The local player is thus in view 0 or 1.
  const int expected[4][4] = {{0, 1, 2, 3}, {0, 1, 2, 3}, {2, 3, 0, 1}, {2, 3, 0, 1}};
  for (int local = 0; local < 4; ++local) {
    Welcome(1, {Player(kMe, local)});
    for (int chair = 0; chair < 4; ++chair)
      EXPECT_EQ(data().viewIdFromSeatId(chair), expected[local][chair]) << local << " " << chair;
  }
}

TEST_F(FishData, TheTableWelcomeSeatsAndComparesTheTableId) {
  BusRecorder bus({Fish::kEvtEnterTable, Fish::kEvtPlayerEnter});
  Welcome(5, {Player(kMe, 2, 900), Player(8001, 0)});
  EXPECT_TRUE(data().seatedHere());
  EXPECT_EQ(data().localChair(), 2);
  EXPECT_EQ(data().seat(2).gold, 900);
  ASSERT_EQ(bus.events.size(), 3u);
  // The first argument is 0 when the welcome's table id differs from the stored one and 1 when it
  // is the same, as the second welcome of table 5 shows below.
  EXPECT_EQ(bus.events[0], std::make_tuple(Fish::kEvtEnterTable, int64_t{0}, int64_t{0}));
  // players in map order: ascending user id
  EXPECT_EQ(bus.events[1], std::make_tuple(Fish::kEvtPlayerEnter, int64_t{2}, int64_t{0}));
  EXPECT_EQ(bus.events[2], std::make_tuple(Fish::kEvtPlayerEnter, int64_t{0}, int64_t{0}));
  // Emptied so that index 0 below is the second welcome's first event.
  bus.events.clear();
  Welcome(5, {Player(kMe, 2)});
  EXPECT_EQ(bus.events[0], std::make_tuple(Fish::kEvtEnterTable, int64_t{1}, int64_t{0}));
}

// localChair() outlives clear() and init(), so it can hold a chair from the previous table.
// seatedHere() is the one to ask before acting on it; even a welcome leaves it false if the local
// user is not among the players.
TEST_F(FishData, ANewTableIsNotSeatedUntilItsWelcomeNamesThePlayer) {
  Welcome(5, {Player(kMe, 1)});
  ASSERT_TRUE(data().seatedHere());
  data().clear();
  data().init();                      // the next table enters the stage
  EXPECT_EQ(data().localChair(), 1);  // kept, as the stores always did
  EXPECT_FALSE(data().seatedHere());
  Welcome(6, {Player(8001, 0)});
  EXPECT_FALSE(data().seatedHere());
  Welcome(6, {Player(kMe, 3)});
  EXPECT_TRUE(data().seatedHere());
}

TEST_F(FishData, TheFishWelcomeSetsSizesLocksAndStageInChairOrder) {
  Welcome(1, {Player(kMe, 0), Player(8001, 1)});
  BusRecorder bus({Fish::kEvtPaoSizeSet, Fish::kEvtLockNotify, Fish::kEvtStageSet});
  Fish::MSG_FISH_NOTIFY_WELCOME m;
  m.stage = 3;
  for (int s : {1, 10, 100}) m.sizes.Get().emplace_back(s);
  // Chair 1 is filled in before chair 0 on purpose: the events must still come out in chair order.
  m.seats[1].size = 10;
  m.seats[1].lockFishId = 77;
  m.seats[0].size = 100;
  m.seats[9].size = 5;   // refused
  m.seats[-1].size = 5;  // refused
  data().onWelcomNotify(m);
  using E = std::tuple<int32_t, int64_t, int64_t>;
  // Chair 0 has no locked fish and so raises no lock event. The stage event carries the new stage,
  // then the previous one.
  const std::vector<E> expected = {E{Fish::kEvtPaoSizeSet, 0, 0}, E{Fish::kEvtPaoSizeSet, 1, 0},
                                   E{Fish::kEvtLockNotify, 1, 77}, E{Fish::kEvtStageSet, 3, 1}};
  EXPECT_EQ(bus.events, expected);
  EXPECT_EQ(data().seat(0).size, 100);
  EXPECT_EQ(data().seat(1).size, 10);
  EXPECT_EQ(data().seat(2).size, 1);
  EXPECT_EQ(data().currentStage(), 3);
  EXPECT_EQ(data().previousStage(), 1);
}

// Another chair's capture still raises its event, but leaves the total and the per-kind counts
// alone.
TEST_F(FishData, CapturesCountOnlyForTheLocalChair) {
  Welcome(1, {Player(kMe, 1), Player(8001, 2)});
  BusRecorder bus({Fish::kEvtCaptureNotify});
  Fish::MSG_FISH_CAPTURE_NOTIFY m;
  m.chair = 2;
  m.gold = 300;
  m.fishes.Get().resize(2);
  m.fishes.Get()[0].kind = 5;
  m.fishes.Get()[1].kind = 5;
  data().onCaptureNotify(m);
  EXPECT_EQ(bus.count(Fish::kEvtCaptureNotify), 1u);
  EXPECT_EQ(data().totalWin(), 0);
  EXPECT_TRUE(data().stats().empty());
  m.chair = 1;
  data().onCaptureNotify(m);
  // The first local capture gave 300 and two of kind 5. This one adds 300, one of kind 5 and one
  // of kind 9: 600 in all, {5: 3, 9: 1}.
  m.fishes.Get()[1].kind = 9;
  data().onCaptureNotify(m);
  EXPECT_EQ(data().totalWin(), 600);
  EXPECT_EQ(data().stats(), (std::map<int, int>{{5, 3}, {9, 1}}));
  // Whatever the server pays, the total stays within 32 bits.
  struct Case {
    // The total carries over from case to case, so their order matters. It starts at 600 and is
    // capped at INT32_MAX twice; -5 then lowers it, INT32_MIN brings it to -6, and a second
    // INT32_MIN is held at the lower limit.
    int gold, total;
  } cases[] = {{INT32_MAX, INT32_MAX},
               {INT32_MAX, INT32_MAX},
               {-5, INT32_MAX - 5},
               {INT32_MIN, -6},
               {INT32_MIN, INT32_MIN}};
  for (const Case& c : cases) {
    m.gold = c.gold;
    data().onCaptureNotify(m);
    EXPECT_EQ(data().totalWin(), c.total) << c.gold;
  }
}

TEST_F(FishData, TheLocalPlayerLeavingClearsTheSeatedFlag) {
  Welcome(1, {Player(kMe, 0), Player(8001, 1)});
  trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY leave;
  leave.chair = 1;
  leave.userId = 8001;
  data().onPlayerLeaveNotify(leave);
  EXPECT_TRUE(data().seated());
  EXPECT_EQ(data().seat(1).userId, 0u);
  leave.chair = 0;
  leave.userId = kMe;
  data().onPlayerLeaveNotify(leave);
  EXPECT_FALSE(data().seated());
  EXPECT_FALSE(data().seatedHere());
}

TEST_F(FishData, AChairOutsideTheTableIsRefusedInEveryMessage) {
  Welcome(1, {Player(kMe, 0)});
  // Created after the welcome, so the local player's own enter event is not recorded and the list
  // must stay empty.
  BusRecorder bus({Fish::kEvtPlayerEnter, Fish::kEvtPlayerLeave, Fish::kEvtPaoSizeSet, Fish::kEvtFireNotify,
                   Fish::kEvtCaptureNotify, Fish::kEvtLockNotify, Fish::kEvtGoldChanged});
  // -1 and 4 are the nearest values outside 0..3; the other two lie far out on either side.
  for (int chair : {-1, 4, 1000, INT32_MIN}) {
    data().onPlayerEnterNotify(Player(9000, chair));
    trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY leave;
    leave.chair = chair;
    data().onPlayerLeaveNotify(leave);
    Fish::MSG_FISH_ADJUST_PAO_NOTIFY size;
    size.chair = chair;
    data().onAdjustPaoNotify(size);
    Fish::MSG_FISH_FIRE_NOTIFY fire;
    fire.chair = chair;
    data().onFireNotify(fire);
    Fish::MSG_FISH_CAPTURE_NOTIFY capture;
    capture.chair = chair;
    data().onCaptureNotify(capture);
    Fish::MSG_FISH_LOCK_NOTIFY lock;
    lock.chair = chair;
    data().onLockNotify(lock);
    data().onPlayerGoldChanged(chair, 5);
  }
  EXPECT_TRUE(bus.events.empty());
  // A table welcome that puts the local player on such a chair seats nobody.
  data().clear();
  data().init();
  // The chair is refused, so localChair() below still reads the 0 kept from the first welcome.
  Welcome(2, {Player(kMe, 7)});
  EXPECT_FALSE(data().seatedHere());
  EXPECT_EQ(data().localChair(), 0);
}

TEST_F(FishData, TheKindListKeepsTheReplysOrder) {
  Fish::MSG_FISH_KIND_LIST_REPLY reply;
  reply.kinds.Get().resize(3);
  // Each row is a kind and its number. The kinds are deliberately unsorted, so a store that
  // ordered them by key would fail.
  const int kinds[3][2] = {{100, 0}, {3, 30}, {1, 2}};
  for (int i = 0; i < 3; ++i) {
    reply.kinds.Get()[i].kind = kinds[i][0];
    reply.kinds.Get()[i].number = kinds[i][1];
  }
  data().setFishKinds(reply);
  EXPECT_EQ(data().kinds(), (std::vector<std::pair<int, int>>{{100, 0}, {3, 30}, {1, 2}}));
}

TEST_F(FishData, KnockOutNoticesFillTheMatchStore) {
  Fish::MyKmatch& match = Fish::MyKmatch::instance();
  match.init();
  BusRecorder bus({Fish::kEvtMatchState, Fish::kEvtMatchOut});
  trelon::MSG_KMATCH_NOTIFY_RULES rules;
  rules.matchName = "捕鱼赛";
  rules.matchMinutes = 5;
  match.onNotifyRules(rules);
  EXPECT_TRUE(match.inMatch());
  EXPECT_FALSE(match.stageRunning());
  EXPECT_EQ(match.secondsLeft(), 300);
  trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN begin;
  begin.playersLeft = 12;
  begin.rank = 3;
  begin.score = 1000;
  begin.secondsLeft = 250;
  match.onNotifyStageBegin(begin);
  EXPECT_TRUE(match.stageRunning());
  trelon::MSG_KMATCH_NOTIFY_SCORE score;
  score.userId = 8001;  // another user: nothing
  // Differs from the rank of 3 set at stage begin, so a score wrongly taken from another user
  // would show. The same message is sent again below under the local id, and then the rank does
  // become 1.
  score.rank = 1;
  match.onNotifyStageScore(score);
  EXPECT_EQ(match.rank(), 3);
  // One event from the rules and one from the stage begin; the other user's score raised none.
  EXPECT_EQ(bus.count(Fish::kEvtMatchState), 2u);
  score.userId = kMe;
  score.score = 1500;
  score.boardValue = 42;
  score.secondsLeft = 200;
  match.onNotifyStageScore(score);
  EXPECT_EQ(match.rank(), 1);
  EXPECT_EQ(match.boardValue(), 42);
  EXPECT_EQ(match.secondsLeft(), 200);
  trelon::MSG_KMATCH_NOTIFY_RULES huge;
  huge.matchMinutes = INT32_MAX;  // capped, no overflow
  match.onNotifyRules(huge);
  EXPECT_EQ(match.secondsLeft(), INT32_MAX);
  match.clear();
  EXPECT_FALSE(match.inMatch());
  EXPECT_FALSE(match.stageRunning());
}

}  // namespace
