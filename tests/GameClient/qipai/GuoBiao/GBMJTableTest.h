// The four-player table tests' fixture: the core's mahjong table fixture (the
// local player with three scripted opponents at the loopback server) with the
// game's own game start, draw, flowers, game end and reconnect.
#pragma once

#include <string>
#include <vector>

#include "../MahjongCommon/MJRuleTableTest.h"
#include "GBMJGame.h"

namespace gbmjtest {

struct Names {
  using GameStart = trelon::MSG_GBMJ_GAMESTART;
  using PushCard = trelon::MSG_GBMJ_PUSHCARD;
  using Operate = trelon::MSG_GBMJ_OPERATE;
  using OperateNotify = trelon::MSG_GBMJ_OPERATE_NOTIFY;
  using DiscardRequest = trelon::MSG_GBMJ_PUSHCARD_REQUEST;
};

const uint8_t kHand14[14] = {0x01, 0x02, 0x03, 0x05, 0x11, 0x12, 0x13,
                             0x15, 0x15, 0x15, 0x22, 0x23, 0x31, 0x32};

inline std::string Bytes(const uint8_t* bytes, size_t n) {
  return std::string(reinterpret_cast<const char*>(bytes), n);
}

inline trelon::GBMJ_OPERATE Meld(int op, int card) {
  trelon::GBMJ_OPERATE r;
  r.op = op;
  r.card = card;
  return r;
}

inline trelon::GBMJ_FAN Fan(const char* name, int count) {
  trelon::GBMJ_FAN fan;
  fan.name = name;
  fan.count = count;
  return fan;
}

class GBMJTableTest : public MJRuleTableTest<GBMJ::GBMJGame, Names> {
 protected:
  void SetUp() override { SeatLocalAt(0); }

  void SeatLocalAt(int chair) {
    ASSERT_NE(IGameModule_getModuleGuoBiao(), nullptr);  // links the module's registration in
    game = nullptr;
    env.reset();  // one loopback server and client at a time
    env = std::make_unique<testkit::GameTableEnv>();
    ASSERT_TRUE(env->loggedIn());
    ASSERT_TRUE(env->SeatAt(GBMJ::kGameId, testkit::GameTableEnv::Opponents(4, chair, 3)));
    game = dynamic_cast<GBMJ::GBMJGame*>(env->table());
    ASSERT_NE(game, nullptr);
  }

  // A game start, dealt to its end (the wall counter shown).
  void StartAndDeal(int banker = 0, int wind = 0) {
    trelon::MSG_GBMJ_GAMESTART start;
    start.banker = banker;
    start.remain = 83;
    start.hand = Bytes(kHand14, 14);
    start.wind = wind;
    ASSERT_TRUE(env->ServerSendsAndWait(start));
    env->Advance(2.5);
  }

  void Draw(int chair, int card, int flowers, std::vector<trelon::GBMJ_OPERATE> ops = {},
            std::vector<trelon::GBMJ_TING_PARAM> tings = {}) {
    trelon::MSG_GBMJ_PICKCARD m;
    m.chair = chair;
    m.card = card;
    m.remain = 60;
    m.flowers = flowers;
    m.operates.Get() = ops;
    m.tings.Get() = tings;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void BuHua(int chair, const std::string& hand, int flowers) {
    trelon::MSG_GBMJ_BUHUA m;
    m.chair = chair;
    m.hand = hand;
    m.flowers = flowers;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  // Chair 0 wins on chair 2's discard, chair 0 deals.
  static trelon::MSG_GBMJ_GAMEEND WonEnd() {
    trelon::MSG_GBMJ_GAMEEND end;
    end.kind = 1;
    end.banker = 0;
    end.winner = 0;
    end.discarder = 2;
    end.winTile = 0x14;
    end.hand = std::string("\x13\x01\x02\x03\x05\x11\x12", 7);
    end.melds.Get().push_back(Meld(1, 0x21));
    end.melds.Get().push_back(Meld(64, 0x15));
    for (int g : {30, 0, -30, 0}) end.gold.Get().push_back(g);
    for (int v : {8, 0, -8, 0}) end.score.Get().push_back(v);
    end.fans.Get().push_back(Fan("平和", 2));
    return end;
  }

  // Sends a game end and waits out the settlement's delay.
  MJGameEnd* Settle(trelon::MSG_GBMJ_GAMEEND end) {
    EXPECT_TRUE(env->ServerSendsAndWait(end));
    env->Advance(2.1);
    return game->GetResultLayer();
  }

  std::string FlowerText(int view) {
    MJPlayer* seat = game->GetSeat(view);
    return seat != nullptr && seat->GetHuaCounter() != nullptr ? seat->GetHuaCounter()->getString()
                                                               : "(none)";
  }
};

}  // namespace gbmjtest
