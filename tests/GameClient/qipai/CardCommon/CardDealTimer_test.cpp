// The local cards of a deal, one per tick of the table's timer.
#include "CardDealTimer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

namespace {

class CardDealTimerTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = engine::Node::create();
    engine::test::runScene()->addChild(host);
  }
  void Advance(double seconds) { engine::Director::getInstance()->advance(seconds); }
  // Cards are gathered in hand and each announced end adds one to done, so a wrong order and a
  // repeated call both show.
  void Start(const CardDealTimer::Cards& cards) {
    timer->Start(
        cards, [this](uint8_t card) { hand.push_back(card); }, [this] { ++done; });
  }

  engine::Node* host = nullptr;
  std::unique_ptr<CardDealTimer> timer;
  CardDealTimer::Cards hand;
  int done = 0;
};

TEST_F(CardDealTimerTest, HandsOneCardPerTickAndCallsDoneWithTheLast) {
  timer.reset(new CardDealTimer(host, "deal", 0.5f));
  Start({1, 2, 3});
  // Ticks fall at 0.5 and 1.0 s, so two of the three cards are out; the third, at 1.5 s, brings
  // the done call with it.
  Advance(1.1f);
  EXPECT_EQ(hand, (CardDealTimer::Cards{1, 2}));
  EXPECT_EQ(done, 0);
  Advance(0.5f);
  EXPECT_EQ(hand, (CardDealTimer::Cards{1, 2, 3}));
  EXPECT_EQ(done, 1);
  Advance(2.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(CardDealTimerTest, ADealThatOvertakesAnotherHandsItsPendingCardsFirst) {
  timer.reset(new CardDealTimer(host, "deal", 0.5f));
  Start({1, 2, 3});
  Advance(0.6f);
  // Card 1 came at 0.5 s. Starting the new deal hands over 2 and 3 at once, without waiting for a
  // tick, so no card is lost.
  Start({4, 5});
  EXPECT_EQ(hand, (CardDealTimer::Cards{1, 2, 3}));
  EXPECT_EQ(done, 0);  // the earlier deal's end is not announced
  Advance(1.1f);
  EXPECT_EQ(hand, (CardDealTimer::Cards{1, 2, 3, 4, 5}));
  EXPECT_EQ(done, 1);
}

TEST_F(CardDealTimerTest, CancelForgetsThePendingCards) {
  timer.reset(new CardDealTimer(host, "deal", 0.5f));
  Start({1, 2, 3});
  Advance(0.6f);
  // Unlike an overtaking deal, a cancel drops 2 and 3 and makes no done call.
  timer->Cancel();
  EXPECT_EQ(timer->Pending(), 0u);
  Advance(2.0f);
  EXPECT_EQ(hand, (CardDealTimer::Cards{1}));
  EXPECT_EQ(done, 0);
}

}  // namespace
