/*
 * Drives a hand of card sprites with made-up touches in a 1024 wide window and checks order,
 * spacing, selection, dragging and clearing. The fixture puts a fresh hand on a layer of a running
 * scene, with MakeCard as its card factory. A test adds bytes, reads sprite centres back as touch
 * points and sends them as TouchBegan, TouchMoved and TouchEnded, in that order. Indices follow
 * the sorted hand, so a fixed index names a fixed card until some are dragged out.
 */
#include "CardHand.h"

#include <gtest/gtest.h>

#include "ClimbCard.h"
#include "engine_testing/EngineTest.h"
#include "engine/TestSupport.h"

namespace {

// A card whose image cannot be set up is deleted here, as nothing owns it yet. A good one goes to
// the autorelease pool and lasts only if something retains it, as a parent node does.
CCardSprite* MakeCard(uint8_t byte) {
  CCardSprite* card = new CCardSprite();
  if (!card->initWithCard(byte, PokerCardImageName(byte, "game/Lord/background.png"))) {
    delete card;
    return nullptr;
  }
  card->autorelease();
  return card;
}

// Seventeen cards, one of each of 13 values plus four more: sorted highest first.
const CardHand::Cards kHand = {0x11, 0x21, 0x31, 0x41, 0x51, 0x61, 0x71, 0x81, 0x91,
                               0xA1, 0xB1, 0xC1, 0xD1, 0xE0, 0xE1, 0x12, 0x22};

class CardHandTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Scene* scene = engine::test::runScene();
    view = engine::Layer::create();
    scene->addChild(view);
    hand.reset(new CardHand(view, MakeCard, 1.0f, 1024));
  }

  engine::Point CentreOf(size_t i) const { return hand->Sprites()[i]->getPosition(); }
  std::vector<size_t> Selected() const {
    std::vector<size_t> out;
    for (size_t i = 0; i < hand->Sprites().size(); ++i) {
      if (hand->Sprites()[i]->IsSelect()) out.push_back(i);
    }
    return out;
  }

  engine::Layer* view = nullptr;
  std::unique_ptr<CardHand> hand;
};

TEST_F(CardHandTest, IsSortedHighestFirstAndFitsTheWindow) {
  hand->Add(kHand);
  ASSERT_EQ(hand->Sprites().size(), 17u);
  EXPECT_EQ(hand->Sprites().front()->GetCard(), 0xE1);
  EXPECT_EQ(hand->Sprites().back()->GetCard(), 0x11);
  for (CCardSprite* card : hand->Sprites()) EXPECT_FLOAT_EQ(card->getPositionY(), 75);
  // Each card lies over its left neighbour: drawn later.
  EXPECT_LT(hand->Sprites()[0]->getOrderOfArrival(), hand->Sprites()[1]->getOrderOfArrival());
}

// A card is 110 wide, which leaves 1024 - 110 = 914 for the gaps between centres. Twelve cards
// would get 914 / 11 = 83.1 and are held to 82.5; seventeen get 914 / 16 = 57.1. One card has no
// gap to divide by and reads 40.
TEST_F(CardHandTest, StepIsSqueezedToTheWindowButNeverWiderThanThreeQuartersOfACard) {
  struct Case {
    size_t n;
    float step;
  } cases[] = {{1, 40}, {2, 82.5f}, {12, 82.5f}, {17, 914.0f / 16}, {20, 914.0f / 19}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CardRows::HandStep(c.n, 1024, 1.0f), c.step) << c.n;
  }
  CardHand::Cards twenty = kHand;
  twenty.insert(twenty.end(), {0x32, 0x42, 0x52});
  hand->Add(twenty);
  EXPECT_FLOAT_EQ(CentreOf(0).x - 55, 0);
  EXPECT_FLOAT_EQ(CentreOf(19).x + 55, 1024);
}

TEST_F(CardHandTest, ATapTogglesExactlyTheTappedCard) {
  hand->Add(kHand);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(hand->TouchBegan(CentreOf(4)));
    EXPECT_TRUE(hand->Sprites()[4]->isShadowShown());
    EXPECT_EQ(hand->TouchEnded(CentreOf(4)), CardHand::kToggled);
    EXPECT_FALSE(hand->Sprites()[4]->isShadowShown());
    EXPECT_EQ(Selected(), round == 0 ? std::vector<size_t>{4} : std::vector<size_t>{});
  }
  EXPECT_FLOAT_EQ(hand->Sprites()[4]->getPositionY(), 75);
}

TEST_F(CardHandTest, ASlideTogglesTheCardsItCrossedWhateverTheDirection) {
  hand->Add(kHand);
  // Left to right across cards 3..7, moving over each.
  const float y = 75;
  ASSERT_TRUE(hand->TouchBegan(engine::Point(CentreOf(3).x, y)));
  for (size_t i = 4; i <= 7; ++i) hand->TouchMoved(engine::Point(CentreOf(i).x, y));
  EXPECT_EQ(hand->GetSlideCard().size(), 5u);
  EXPECT_TRUE(hand->Sprites()[5]->isShadowShown());
  hand->TouchEnded(engine::Point(CentreOf(7).x, y));
  EXPECT_EQ(Selected(), (std::vector<size_t>{3, 4, 5, 6, 7}));
  // Right to left across 9..5: 5, 6, 7 toggle back off.
  ASSERT_TRUE(hand->TouchBegan(engine::Point(CentreOf(9).x, y)));
  // One move jumps from card 9 to card 5, so the cards between must be found from the start and
  // the current point, not from where each event lands.
  hand->TouchMoved(engine::Point(CentreOf(5).x, y));
  hand->TouchEnded(engine::Point(CentreOf(5).x, y));
  EXPECT_EQ(Selected(), (std::vector<size_t>{3, 4, 8, 9}));
}

TEST_F(CardHandTest, DraggingTakesTheSelectionAndTheTouchedCard) {
  hand->Add(kHand);
  hand->SelectCards({0xE1, 0xE0});
  // Kept by value: once the drag lifts cards 0, 1 and 5 out, index 5 is the former card 8.
  const engine::Point touched = CentreOf(5);
  ASSERT_TRUE(hand->TouchBegan(touched));
  hand->TouchMoved(engine::Point(touched.x, 400));
  ASSERT_TRUE(hand->IsDragging());
  // The two selected cards plus the touched one, 0xA1, which was not selected: 17 - 3 = 14 stay.
  EXPECT_EQ(hand->Dragged().size(), 3u);
  EXPECT_EQ(hand->Sprites().size(), 14u);
  EXPECT_FLOAT_EQ(hand->Dragged()[0]->getScale(), 0.7f);
  EXPECT_FLOAT_EQ(hand->Dragged()[1]->getPositionY(), 400);
  EXPECT_EQ(hand->SelectedBytes().size(), 3u);
  EXPECT_EQ(hand->TouchEnded(engine::Point(touched.x, 400)), CardHand::kDropToPlay);
  EXPECT_FALSE(hand->IsDragging());
  EXPECT_EQ(hand->Sprites().size(), 17u);
}

TEST_F(CardHandTest, DroppedAtOrBelow150TheCardsGoBackSorted) {
  hand->Add(kHand);
  const engine::Point touched = CentreOf(2);
  ASSERT_TRUE(hand->TouchBegan(touched));
  hand->TouchMoved(engine::Point(touched.x, 300));
  ASSERT_EQ(hand->Dragged().size(), 1u);
  EXPECT_EQ(hand->TouchEnded(engine::Point(touched.x, 150)), CardHand::kDropped);
  ASSERT_EQ(hand->Sprites().size(), 17u);
  // 0xD1 returns to its sorted index 2 and stays selected, so it rests 22.5 above the row.
  EXPECT_TRUE(hand->Sprites()[2]->IsSelect());
  EXPECT_FLOAT_EQ(hand->Sprites()[2]->getPositionY(), 75 + 22.5f);
  EXPECT_FLOAT_EQ(hand->Sprites()[2]->getScale(), 1.0f);
}

TEST_F(CardHandTest, SortByCountPutsLargerGroupsFirst) {
  CardRows::Sprites cards;
  for (uint8_t byte : {0x13, 0x21, 0x11, 0xD0, 0x22, 0x12}) cards.push_back(MakeCard(byte));
  CardRows::SortCard(cards, CARD_SORT_BY_COUNT);
  std::vector<int> order;
  for (CCardSprite* card : cards) order.push_back(card->GetCard());
  EXPECT_EQ(order, (std::vector<int>{0x13, 0x12, 0x11, 0x22, 0x21, 0xD0}));
  // The key is the group size in thousands plus the byte: 3000 + 19 = 3019. A byte stays below
  // 1000, so the size decides first.
  EXPECT_EQ(cards[0]->GetSortKey(), 0x13 + 3000);
}

TEST_F(CardHandTest, ClearRemovesHandAndDraggedCards) {
  hand->Add(kHand);
  ASSERT_TRUE(hand->TouchBegan(CentreOf(0)));
  hand->TouchMoved(engine::Point(CentreOf(0).x, 500));
  hand->Clear();
  // The card in mid-drag is a child of the view too, and its touch has not ended.
  EXPECT_EQ(view->getChildrenCount(), 0u);
  EXPECT_FALSE(hand->IsDragging());
}

}  // namespace
