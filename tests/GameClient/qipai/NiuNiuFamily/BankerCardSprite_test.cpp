/*
 * Checks the card sprites of the two games: which picture a card byte gives, how a picked card
 * moves, where touches hit, and how the deal and turn-over animations run. Both games read the
 * byte alike, with the value in the high four bits and the suit in the low four, but they have
 * different card backs and only the NiuNiu card rises when picked. The animation tests advance
 * time in small steps and look at the card between the stages.
 */
#include "BankerCardSprite.h"

#include <gtest/gtest.h>

#include "NiuNiuCard.h"
#include "TieRenCardSprite.h"
#include "android/log_capture.h"
#include "engine_testing/EngineTest.h"
#include "engine/TestSupport.h"

namespace {

using engine::Point;

class BankerCardTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = engine::test::runScene();
  }
  static std::string Picture(const engine::Sprite* sprite) { return sprite->getTexture()->getPath(); }
  engine::Scene* scene = nullptr;
};

TEST_F(BankerCardTest, PicturesByGameAndByteWithEveryNonCardFaceDown) {
  // File names put the suit before a two-digit value: 0x12 is value 1 of suit 2, hence 201, and
  // 0xD3 is value 13 of suit 3, hence 313.
  struct Case {
    uint8_t card;
    const char* niuniu;
    const char* tieren;
  } const cases[] = {
      {0x00, "poker/PokerCard_0.png", "game/tierensanxiang/Pokerbei.png"},
      {0x12, "poker/PokerCard_201.png", "poker/PokerCard_201.png"},
      {0xD3, "poker/PokerCard_313.png", "poker/PokerCard_313.png"},
      {0xA0, "poker/PokerCard_010.png", "poker/PokerCard_010.png"},
      {0xE0, "poker/PokerCard_0.png", "game/tierensanxiang/Pokerbei.png"},  // no value 14
      {0x14, "poker/PokerCard_0.png", "game/tierensanxiang/Pokerbei.png"},  // no suit 4
      {0x05, "poker/PokerCard_0.png", "game/tierensanxiang/Pokerbei.png"},  // no value 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.card));
    android_log::LogCapture log;
    CNiuNiuCard* niuniu = CNiuNiuCard::CreateCard(c.card, false);
    TRSX::CTieRenCard* tieren = TRSX::CTieRenCard::CreateCard(c.card, true);
    ASSERT_NE(niuniu, nullptr);
    ASSERT_NE(tieren, nullptr);
    EXPECT_EQ(Picture(niuniu->GetPicture()), c.niuniu);
    EXPECT_EQ(Picture(tieren->GetPicture()), c.tieren);
    // The sort key keeps the raw byte even when the picture is refused, so 0xE0 still sorts as
    // 0xE0, whereas GetCard on the NiuNiu card returns 0 for it.
    EXPECT_EQ(tieren->GetSortKey(), c.card);
    EXPECT_TRUE(tieren->GetFlag());
    // Byte 0 is the regular face-down card and is not logged. Only a nonzero byte that ends up
    // with the back counts as refused.
    const bool refused = c.card != 0 && std::string(c.niuniu) == "poker/PokerCard_0.png";
    EXPECT_EQ(log.Contains("NiuNiuFamily", "refused card byte"), refused);
    EXPECT_EQ(niuniu->GetCard(), refused ? 0 : c.card);
  }
}

TEST_F(BankerCardTest, APickedNiuNiuCardRisesOnceAndATieRenCardStays) {
  CNiuNiuCard* niuniu = CNiuNiuCard::CreateCard(0x11, false);
  TRSX::CTieRenCard* tieren = TRSX::CTieRenCard::CreateCard(0x11, false);
  niuniu->setScale(0.8f);
  niuniu->setPosition(Point(100, 50));
  tieren->setPosition(Point(100, 50));
  // The rise is 15 percent of the card's height of 150, times its scale: 150 * 0.15 * 0.8 = 18, so
  // the card goes from 50 to 68 and back.
  const float rise = 150 * 0.15f * 0.8f;
  EXPECT_FLOAT_EQ(niuniu->GetSelectYPos(), rise);

  EXPECT_TRUE(niuniu->SetIsSelect(true, false));
  EXPECT_FLOAT_EQ(niuniu->getPositionY(), 50 + rise);
  EXPECT_FALSE(niuniu->SetIsSelect(true, false));  // already picked: no second rise
  EXPECT_FLOAT_EQ(niuniu->getPositionY(), 50 + rise);
  EXPECT_TRUE(niuniu->SetIsSelect(false, false));
  EXPECT_FLOAT_EQ(niuniu->getPositionY(), 50);
  EXPECT_FALSE(niuniu->SetIsSelect(false, false));

  EXPECT_TRUE(tieren->SetIsSelect(true, false));
  EXPECT_TRUE(tieren->IsSelected());
  EXPECT_FLOAT_EQ(tieren->getPositionY(), 50);
}

TEST_F(BankerCardTest, TouchesAreTestedInWindowCoordinatesOnTheScaledCard) {
  CNiuNiuCard* card = CNiuNiuCard::CreateCard(0x11, false);
  card->setScale(0.5f);
  card->setPosition(Point(200, 100));  // 52.5 x 75 centred there
  scene->addChild(card);
  EXPECT_TRUE(card->IsTouchInside(Point(200, 100)));
  // At half scale the card spans 173.75 to 226.25 across and 62.5 to 137.5 up, so 174 and 63 fall
  // just inside, while 173 and 138 fall just outside.
  EXPECT_TRUE(card->IsTouchInside(Point(174, 63)));
  EXPECT_FALSE(card->IsTouchInside(Point(173, 100)));
  EXPECT_FALSE(card->IsTouchInside(Point(200, 138)));
  // The rectangle's size ignores the scale: 105 wide, though the card shows at 52.5.
  EXPECT_EQ(card->rect().size.width, 105);
}

TEST_F(BankerCardTest, MovedCardWaitsOnTheDealPileThenFliesToItsHomeLayer) {
  engine::Layer* deal = engine::Layer::create();
  engine::Layer* hand = engine::Layer::create();
  scene->addChild(deal);
  scene->addChild(hand);
  CNiuNiuCard* card = CNiuNiuCard::CreateCard(0, false);
  card->setScale(0.5f);
  card->setPosition(Point(512, 384));
  deal->addChild(card, 7);
  card->Move(Point(300, 84), 1.0f, 1.0f, hand);

  // One frame short of the full second the card must still lie untouched on the pile; two more
  // frames carry it past that point.
  advance(29 / 30.0);
  EXPECT_EQ(card->getParent(), deal);
  EXPECT_EQ(card->getPosition(), Point(512, 384));
  advance(2 / 30.0);
  EXPECT_EQ(card->getParent(), hand);
  // The card does not keep its order of 7 from the pile when it changes layers.
  EXPECT_EQ(card->getZOrder(), 0);
  advance(0.15);
  EXPECT_EQ(card->getPosition(), Point(300, 84));
  EXPECT_FLOAT_EQ(card->getScale(), 1.0f);
}

TEST_F(BankerCardTest, ShowCardTurnsThePictureAwayThenTheFaceIn) {
  CNiuNiuCard* card = CNiuNiuCard::CreateCard(0, false);
  scene->addChild(card);
  card->ShowCard(0xB2);
  ASSERT_NE(card->GetFace(), nullptr);
  EXPECT_EQ(Picture(card->GetFace()), "poker/PokerCard_211.png");
  // The new byte counts at once, before the animation has shown anything, so code reading the card
  // need not wait for the turn.
  EXPECT_EQ(card->GetCard(), 0xB2);
  EXPECT_FALSE(card->GetFace()->isVisible());
  advance(0.3);
  EXPECT_FALSE(card->GetPicture()->isVisible());
  // The face appears one frame after the old picture is gone, so the two are never checked as
  // visible together.
  advance(1 / 30.0);
  EXPECT_TRUE(card->GetFace()->isVisible());
  advance(0.3);
  EXPECT_EQ(card->GetFace()->getNumberOfRunningActions(), 0u);
}

}  // namespace
