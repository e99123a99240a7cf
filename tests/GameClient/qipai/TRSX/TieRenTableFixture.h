// The TRSX table seated at the loopback test server, with the server's messages of
// the game at hand: the fixture of the table's and the seats' tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BankerTableFixture.h"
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

using banker_test::Cards;

// K♠ Q♠ A♠ 3♥ 2♥ A♥: the hint makes A♥ | 2♥ 3♥ | A♠ K♠ Q♠ (同花顺).
inline const std::string kHand = Cards({0xD3, 0xC3, 0x13, 0x32, 0x22, 0x12});
inline const std::string kHinted = Cards({0x12, 0x22, 0x32, 0x13, 0xD3, 0xC3});

class TieRenTableTest : public banker_test::BankerTableTest {
 protected:
  void TearDown() override {
    engine::Director::getInstance()->setAnimationInterval(interval);
    BankerTableTest::TearDown();
  }

  // Seats the local player on localChair and an opponent on each of `others`
  // (user ids 8001, 8002, ...).
  CTieRenGame* Seat(int localChair, const std::vector<int>& others, int localState = 0, bool vip = false) {
    return dynamic_cast<CTieRenGame*>(SeatAt(trelon::PID_TRSX, localChair, others, vip, localState));
  }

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
  void GameEnd(int banker, const std::vector<int>& scores) { SendGameEnd<MSG_TRSX_GAMEEND>(banker, scores); }

  // The paths of the sound effects played so far.
  static std::vector<std::string> Effects() {
    std::vector<std::string> out;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
      out.push_back(call.path);
    return out;
  }

  int Coins(CTieRenGame* game) {
    return BankerTableTest::Coins(game->GetEffectsLayer(), "game/tierensanxiang/game_head_goldIcon.png");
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

  double interval = engine::Director::getInstance()->getAnimationInterval();
};

}  // namespace trsx_test
