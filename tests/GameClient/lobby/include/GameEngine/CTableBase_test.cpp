// The table base's core against the loopback server: seating and view mapping,
// the refusals of hostile chairs, leave with its throttle, re-login at the table,
// the framework's notifications.
#include <gtest/gtest.h>

#include "GameEngine/CTableBase.h"
#include "GameEngine/IUser.h"
#include "ProbeTable.h"
#include "TableTestEnv.h"
#include "UI/TipDialog.h"
#include "engine/engine.h"
#include "loopback_server/Messages.h"
#include "util/ClientEvents.h"

namespace {

const uint32_t kLocal = TableTestEnv::kLocalUserId;

TableSeat Seat(uint32_t userId, int32_t chair) {
  TableSeat seat;
  seat.userId = userId;
  seat.chair = chair;
  seat.nickName = "玩家" + std::to_string(userId);
  return seat;
}

class TableTest : public ::testing::Test {
 protected:
  // Seats the local player and the opponents at a probe table of pid.
  ProbeTable* SeatProbe(trelon::PID pid, const TableSeating& seating) {
    RegisterProbeModule(pid, seating.chairCount);
    if (!env.SeatAt(pid, seating)) return nullptr;
    return ProbeTable::Running();
  }

  // The table's dialogs on the running scene, by their text.
  std::vector<std::string> Dialogs() {
    std::vector<std::string> texts;
    Collect(engine::Director::getInstance()->getRunningScene(), &texts);
    return texts;
  }
  void Collect(engine::Node* node, std::vector<std::string>* texts) {
    if (!node) return;
    if (auto* dialog = dynamic_cast<CTipDialog*>(node)) {
      if (dialog->getLabel()) texts->push_back(dialog->getLabel()->getString());
    }
    for (engine::Node* child : node->getChildren()) Collect(child, texts);
  }

  TableTestEnv env;
};

// ---- seating and view mapping ----

struct SeatingCase {
  const char* name;
  trelon::PID pid;
  int32_t chairCount;
  int32_t localChair;
  std::vector<std::pair<uint32_t, int32_t>> others;  // user id, chair
  std::vector<int32_t> seatsByView;                  // user id on each view (0 empty)
};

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
    TableSeating seating = TableTestEnv::Opponents(c.chairCount, c.localChair, 0);
    for (auto& other : c.others) seating.opponents.push_back(Seat(other.first, other.second));
    ProbeTable* probe = SeatProbe(c.pid, seating);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->SeatUserIds(), c.seatsByView);
    EXPECT_EQ(probe->staleEvents, 0);
    std::vector<std::string> events = probe->TakeEvents();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], "peizhuo ok 0");
    EXPECT_EQ(events[1], "base 10");
    EXPECT_EQ(events[2], "reset");
    EXPECT_EQ(events[3], "enter 7001 chair " + std::to_string(c.localChair) + " view 0 local");
  }
}

TEST_F(TableTest, TheWelcomeSetsTableBaseAndWelcomeValueAndTheStateBits) {
  TableSeating seating = TableTestEnv::Opponents(3, 1, 2);
  seating.tableId = 42;
  seating.baseScore = 250;
  seating.welcomeValue = 9;
  seating.localState = (1 << 9) | (1 << 11);
  seating.opponents[0].state = 1;
  ProbeTable* probe = SeatProbe(5001, seating);
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->GetTableId(), 42);
  EXPECT_EQ(probe->GetBaseScore(), 250);
  EXPECT_EQ(probe->GetWelcomeValue(), 9);
  EXPECT_EQ(probe->TakeEvents(), (std::vector<std::string>{"peizhuo ok 0", "base 250", "reset",
                                                           "enter 7001 chair 1 view 0 ready playing local",
                                                           "enter 8001 chair 2 view 1 bit0",
                                                           "enter 8002 chair 0 view 2"}));
}

TEST_F(TableTest, AnotherPlayerBeforeTheLocalOneHasNoViewAndIsNotSeated) {
  // The server answers the matching request without a welcome.
  env.OnClientSends(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode,
                    [](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>*) {});
  RegisterProbeModule(5001, 3);
  ASSERT_TRUE(env.EnterRoom(5001, TableTestEnv::Opponents(3, 0, 0)));
  ProbeTable* probe = ProbeTable::Running();
  ASSERT_NE(probe, nullptr);
  trelon::MSG_TABLE_PLAYER_ENTER_NOTIFY enter;
  *enter.player = TableTestEnv::PlayerRecord(Seat(8001, 1));
  ASSERT_TRUE(env.ServerSendsAndWait(enter, env.SceneRoute()));
  EXPECT_EQ(probe->SeatUserIds(), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(probe->staleEvents, 0);
}

}  // namespace
