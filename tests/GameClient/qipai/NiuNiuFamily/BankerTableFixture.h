// The NiuNiu and TRSX tables seated at the loopback test server: the part of the
// two games' table fixtures that is the same, the seating with its welcome, the
// server's messages on the table's route and what the client sent.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameEngine/CNetManage.h"
#include "GameEngine/ServiceClock.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"
#include "loopback_server/Messages.h"
#include "testkit/GameTableEnv.h"

namespace banker_test {

inline std::string Cards(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

class BankerTableTest : public ::testing::Test {
 protected:
  void TearDown() override {
    gameengine::SetRandomForTest(nullptr);
    EXPECT_TRUE(engine::test::NoUnexpectedMissingResources());
  }

  // Seats the local player on localChair of the game's table and an opponent on
  // each of `others` (user ids 8001, 8002, ...); the local player is a VIP when
  // asked. Null when the table does not come up.
  CTableBase* SeatAt(trelon::PID pid, int localChair, const std::vector<int>& others, bool vip,
                     int localState) {
    seating = testkit::GameTableEnv::Opponents(5, localChair, 0);
    seating.localState = localState;
    for (size_t i = 0; i < others.size(); ++i) {
      TableSeat seat;
      seat.userId = 8001 + static_cast<uint32_t>(i);
      seat.chair = others[i];
      seat.nickName = "对手" + std::to_string(i + 1);
      seat.sex = i % 2 ? 1 : 2;
      seating.opponents.push_back(seat);
    }
    const trelon::MSG_TABLE_WELCOME_NOTIFY welcome = Welcome(vip);
    const loopback::Route table = Route();
    env.Answer(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode,
               [table, welcome](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
                 trelon::MSG_SCENE_PEIZHUO_JOIN_REPLY reply;
                 reply.result = 0u;
                 out->push_back({loopback::Route{table.domain, table.scene, 0}, loopback::Encode(reply)});
                 trelon::MSG_TABLE_WELCOME_NOTIFY copy = welcome;
                 out->push_back({table, loopback::Encode(copy)});
               });
    if (!env.SeatAt(pid, seating)) return nullptr;
    return env.table();
  }

  // The welcome of the seating; the local player is a VIP when asked.
  trelon::MSG_TABLE_WELCOME_NOTIFY Welcome(bool vip) const {
    trelon::MSG_TABLE_WELCOME_NOTIFY welcome = ScriptedTable::Welcome(seating);
    welcome.playersByUid[testkit::GameTableEnv::kLocalUserId].vipLevel = vip ? 3 : 0;
    return welcome;
  }
  // The seated table's route, as the server sends on it.
  loopback::Route Route() const {
    return loopback::Route{testkit::TableTestEnv::kDomainId, testkit::TableTestEnv::kSceneId,
                           static_cast<uint32_t>(seating.tableId)};
  }

  // The client's dispatch (no engine frame: the tables' timelines stay where the
  // test put them) until the condition holds, 5 s of real time at the most.
  bool Pump(const std::function<bool()>& condition) { return env.PumpUntil(condition); }
  // The server's message on the table's route, dispatched.
  void SendBytes(const loopback::Bytes& payload) {
    env.ServerSendsBytes(payload, Route());
    ASSERT_TRUE(env.Drain());
  }
  void Send(tproto::MessageWithOpcode& m) { SendBytes(loopback::Encode(m)); }
  size_t CountSent(uint32_t opcode) const { return env.CountSent(opcode); }
  // The next message of its opcode the client sent, parsed.
  bool NextSent(tproto::MessageWithOpcode* m) { return env.WaitForClient(m); }

  // The game end: the banker and the scores by chair.
  template <class GameEndMessage>
  void SendGameEnd(int banker, const std::vector<int>& scores) {
    GameEndMessage m;
    m.banker = banker;
    for (int score : scores) m.scoresByChair.Get().emplace_back(score);
    Send(m);
  }

  // The coins among a layer's children: sprites of the coin picture.
  static int Coins(engine::Node* layer, const std::string& image) {
    int n = 0;
    for (engine::Node* child : layer->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && sprite->getTexture() && sprite->getTexture()->getPath() == image) ++n;
    }
    return n;
  }

  testkit::GameTableEnv env;
  TableSeating seating;
};

}  // namespace banker_test
