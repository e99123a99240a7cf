// The TRSX table seated at the loopback test server, with the server's messages of
// the game at hand: the fixture of the table's and the seats' tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameEngine/CNetManage.h"
#include "GameEngine/ServiceClock.h"
#include "TieRenGame.h"
#include "engine/Audio.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"
#include "loopback_server/Messages.h"
#include "testkit/GameTableEnv.h"

namespace trsx_test {

using namespace trelon;
using TRSX::CTieRenCard;
using TRSX::CTieRenGame;
using TRSX::CTieRenPlayer;
using TRSX::CTieRenPlayer0;

inline std::string Cards(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// K♠ Q♠ A♠ 3♥ 2♥ A♥: the hint makes A♥ | 2♥ 3♥ | A♠ K♠ Q♠ (同花顺).
inline const std::string kHand = Cards({0xD3, 0xC3, 0x13, 0x32, 0x22, 0x12});
inline const std::string kHinted = Cards({0x12, 0x22, 0x32, 0x13, 0xD3, 0xC3});

class TieRenTableTest : public ::testing::Test {
 protected:
  void TearDown() override {
    gameengine::SetRandomForTest(nullptr);
    engine::Director::getInstance()->setAnimationInterval(interval);
    EXPECT_TRUE(engine::test::NoUnexpectedMissingResources());
  }

  // Seats the local player on localChair and an opponent on each of `others`
  // (user ids 8001, 8002, ...).
  CTieRenGame* Seat(int localChair, const std::vector<int>& others, int localState = 0, bool vip = false) {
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
    MSG_TABLE_WELCOME_NOTIFY welcome = ScriptedTable::Welcome(seating);
    welcome.playersByUid[testkit::GameTableEnv::kLocalUserId].vipLevel = vip ? 3 : 0;
    const loopback::Route table = Route();
    env.Answer(MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode,
               [table, welcome](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
                 MSG_SCENE_PEIZHUO_JOIN_REPLY reply;
                 reply.result = 0u;
                 out->push_back({loopback::Route{table.domain, table.scene, 0}, loopback::Encode(reply)});
                 MSG_TABLE_WELCOME_NOTIFY copy = welcome;
                 out->push_back({table, loopback::Encode(copy)});
               });
    if (!env.SeatAt(trelon::PID_TRSX, seating)) return nullptr;
    return dynamic_cast<CTieRenGame*>(env.table());
  }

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
  // Moves time as Advance, a few seconds at a time with the server speaking in
  // between: the client drops a connection that stays silent for 20 s.
  void AdvanceTalking(double seconds) {
    while (seconds > 0) {
      const double step = seconds < 5 ? seconds : 5;
      env.Advance(step);
      ASSERT_TRUE(env.Drain());
      seconds -= step;
    }
  }
  // The next message of its opcode the client sent, parsed.
  bool NextSent(tproto::MessageWithOpcode* m) { return env.WaitForClient(m); }

  void Banker(int chair) {
    MSG_TRSX_BANKER m;
    m.banker = chair;
    Send(m);
  }
  void Deal(const std::string& cards) {
    MSG_TRSX_SENDCARD m;
    m.cards = cards;
    Send(m);
  }
  void Matching() {
    MSG_TRSX_MATCHINGCARD m;
    Send(m);
  }
  // Banker, deal, the cards turned up and the board open.
  void DealAndMatch(int banker, const std::string& cards, double dealSeconds) {
    Banker(banker);
    Deal(cards);
    env.Advance(dealSeconds);
    Matching();
  }
  void Finished(int chair, bool finished = true) {
    MSG_TRSX_SHOWFINISH m;
    m.chair = chair;
    m.finished = finished;
    Send(m);
  }
  void Shown(int chair, int stage, int type, const std::string& cards) {
    MSG_TRSX_SHOWCARD m;
    m.chair = chair;
    m.stage = stage;
    m.jhType = type;
    m.cards = cards;
    Send(m);
  }
  void StageScore(int chair, int stage, int score) {
    MSG_TRSX_SHOWSTAGESCORE m;
    m.chair = chair;
    m.stage = stage;
    m.score = score;
    Send(m);
  }
  void GameEnd(int banker, const std::vector<int>& scores) {
    MSG_TRSX_GAMEEND m;
    m.banker = banker;
    for (int score : scores) m.scoresByChair.Get().emplace_back(score);
    Send(m);
  }

  // The paths of the sound effects played so far.
  static std::vector<std::string> Effects() {
    std::vector<std::string> out;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
      out.push_back(call.path);
    return out;
  }

  int Coins(CTieRenGame* game) {
    int n = 0;
    for (engine::Node* child : game->GetEffectsLayer()->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && sprite->getTexture() &&
          sprite->getTexture()->getPath() == "game/tierensanxiang/game_head_goldIcon.png")
        ++n;
    }
    return n;
  }
  // The score texts of a layer: sign picture and digits of each.
  std::vector<std::string> ScoreTexts(engine::Node* layer) {
    std::vector<std::string> out;
    for (engine::Node* child : layer->getChildren()) {
      if (child->getChildrenCount() != 2) continue;
      auto* sign = dynamic_cast<engine::Sprite*>(child->getChildren()[0]);
      auto* digits = dynamic_cast<engine::LabelAtlas*>(child->getChildren()[1]);
      if (!sign || !digits) continue;
      const bool plus = sign->getTexture()->getPath() == "game/tierensanxiang/gameend/jia.png";
      out.push_back((plus ? "+" : "-") + digits->getString());
    }
    return out;
  }
  static std::string Bytes(const std::vector<CTieRenCard*>& cards) {
    std::string out;
    for (CTieRenCard* card : cards) out.push_back(card ? static_cast<char>(card->GetCard()) : '\0');
    return out;
  }
  // Drags a card of the local seat onto a point, as a finger would.
  void Drag(const CTieRenCard* card, const engine::Point& to) {
    engine::test::pressMoveRelease(engine::test::centerOf(card), to, 3);
  }

  testkit::GameTableEnv env;
  TableSeating seating;
  double interval = engine::Director::getInstance()->getAnimationInterval();
};

}  // namespace trsx_test
