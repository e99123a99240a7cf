// The TRSX seats at a seated table: the head and its marks, the order of card
// sprites, the revealed groups with their animations, the score placement and the
// deal's timing; and the table's game-end animation and phrase sounds.
#include "TieRenPlayer.h"

#include <gtest/gtest.h>

#include "TieRenTableFixture.h"

namespace {

using namespace trsx_test;

// A seat without a group animation yields an empty string, so cases that expect no animation can
// compare with "" instead of testing for null.
std::string Movement(const CTieRenPlayer* seat) {
  return seat->GetGroupAnimation() ? seat->GetGroupAnimation()->getAnimation()->getCurrentMovementID() : "";
}

TEST_F(TieRenTableTest, AVipShowsTheMarkAndARedNameOthersAWhiteName) {
  // Only the local player on chair 0 is made a VIP. Chair 1 gets a plain opponent, and chair 2
  // stays free for the empty-seat checks at the end.
  CTieRenGame* game = Seat(0, {1}, 0, true);
  ASSERT_NE(game, nullptr);
  CTieRenPlayer* me = game->GetSeat(0);
  CTieRenPlayer* other = game->GetSeat(1);
  ASSERT_NE(me->GetVipMark(), nullptr);
  EXPECT_TRUE(me->GetVipMark()->isVisible());
  EXPECT_EQ(me->GetNameLabel()->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_FALSE(other->GetVipMark()->isVisible());
  EXPECT_EQ(other->GetNameLabel()->getColor(), engine::Color3B(255, 255, 255));
  // A second ready mark is never made; a removed one comes back once.
  other->SetIsReady(true);
  engine::Sprite* mark = other->GetReadyMark();
  other->SetIsReady(true);
  EXPECT_EQ(other->GetReadyMark(), mark);
  other->SetIsReady(false);
  // The second call finds no mark left to remove and must leave the seat as it is.
  other->SetIsReady(false);
  EXPECT_EQ(other->GetReadyMark(), nullptr);
  // Without a player: no user, chair -1, no head tap.
  CTieRenPlayer* empty = game->GetSeat(2);
  EXPECT_EQ(empty->GetUserId(), 0);
  EXPECT_EQ(empty->GetChairId(), -1);
  EXPECT_FALSE(empty->HitTestHead(empty->GetHeadBKPos()));
}

struct SortCase {
  TRSX::CARD_SORT_TYPE type;
  std::vector<int> cards;  // bytes; 0 a null entry
  // Matched to `cards` by position. A case with fewer keys than cards leaves the remaining cards
  // without a stored key.
  std::vector<int> keys;   // the stored keys (type 2 reads them)
  std::vector<int> sorted;
};

TEST_F(TieRenTableTest, SortCardOrdersByItsKeyHighestFirstAndDropsNullsAndRepeatedKeys) {
  // By byte, the null and the second 0x21 go, leaving 0xD0 (208), 0x21 (33) and 0x13 (19). By same
  // value, the keys are 0x32 + 2000 = 2050, 0x31 + 2000 = 2049 and 0xD0 + 1000 = 1208, so a pair
  // of 3s beats a lone K. By stored key, 9 comes first, and of the two cards keyed 5 the earlier
  // one, 0x11, stays.
  const SortCase cases[] = {
      {TRSX::CARD_SORT_BY_BYTE, {0x21, 0xD0, 0, 0x13, 0x21}, {}, {0xD0, 0x21, 0x13}},
      // 3 3 K: each 3 keys 0x3? + 2000, the K 0xD? + 1000.
      {TRSX::CARD_SORT_BY_SAME_VALUE, {0xD0, 0x31, 0x32}, {}, {0x32, 0x31, 0xD0}},
      {TRSX::CARD_SORT_BY_KEY, {0x11, 0x21, 0x31}, {5, 9, 5}, {0x21, 0x11}},
  };
  ASSERT_NE(Seat(0, {1}), nullptr);
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<CTieRenCard*> cards;
    for (size_t i = 0; i < c.cards.size(); ++i) {
      CTieRenCard* card =
          c.cards[i] ? CTieRenCard::CreateCard(static_cast<uint8_t>(c.cards[i]), false) : nullptr;
      if (card && i < c.keys.size()) card->SetSortKey(c.keys[i]);
      cards.push_back(card);
    }
    std::vector<int> sorted;
    // The result is dereferenced without a null check, which relies on SortCard having dropped the
    // null entries.
    for (CTieRenCard* card : CTieRenPlayer::SortCard(cards, c.type)) sorted.push_back(card->GetCard());
    EXPECT_EQ(sorted, c.sorted);
    if (c.type == TRSX::CARD_SORT_BY_SAME_VALUE) {
      // Sorting by same value writes the computed key into the card itself, here 208 + 1000 =
      // 1208. The caller's vector keeps its order, so the K is still at index 0.
      EXPECT_EQ(cards[0]->GetSortKey(), 0xD0 + 1000);
    }
  }
}

struct RevealCase {
  const char* what;
  int stage;
  int type;
  std::string cards;
  size_t handCards;  // after the stages 1 .. stage
  const char* movement;
};

TEST_F(TieRenTableTest, RevealedGroupsShowTheirCardsAndTheAnimationOfTheirType) {
  // The stages take one, two and three cards from the hand: 5, then 10 and A, then three 7s. That
  // gives 3 cards after stage 2 and 6 after stage 3. The same cards serve every stage-3 type, so
  // the expected animation follows the type passed in and not the cards.
  const std::string tenAndAce = Cards({0x51, 0xA1, 0x12, 0x71, 0x72, 0x73});
  // Here the second group is K and 10. The K counts half a point, which makes the 10.5 that has
  // its own animation at stage 2, even with type 0.
  const std::string kingAndTen = Cards({0x51, 0xD1, 0xA2, 0x41, 0x31, 0x21});
  const RevealCase cases[] = {
      {"10 + A = 11", 2, 0, tenAndAce, 3, ""}, {"K + 10 = 10.5", 2, 0, kingAndTen, 3, "shidianban"},
      {"豹子", 3, 1, tenAndAce, 6, "baozi"},   {"同花顺", 3, 2, tenAndAce, 6, "tonghuashun"},
      {"金花", 3, 3, tenAndAce, 6, "jinhua"},  {"顺子", 3, 4, tenAndAce, 6, "shunzi"},
      {"对子", 3, 5, tenAndAce, 6, "duizi"},   {"单张", 3, 6, tenAndAce, 6, ""},
      {"5 3 2", 3, 7, tenAndAce, 6, ""},       {"not classified", 3, 0, tenAndAce, 6, ""},
  };
  CTieRenGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  CTieRenPlayer* seat = game->GetSeat(1);
  for (const RevealCase& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one seat, so it is cleared first; otherwise the card count and the movement
    // could come from the case before.
    seat->Reset();
    for (int stage = 1; stage <= c.stage; ++stage) seat->ShowNiu(c.type, c.cards, stage);
    EXPECT_EQ(seat->GetHandCards().size(), c.handCards);
    EXPECT_EQ(Movement(seat), c.movement);
    // The head frame is grey after a reveal in every case, whether or not the group has an
    // animation.
    EXPECT_EQ(seat->GetHeadFrame()->getColor(), engine::Color3B(166, 166, 166));
  }
}

TEST_F(TieRenTableTest, AStageThreeScoreOnViewOneSitsTwoHundredFiftyFiveToTheLeft) {
  CTieRenGame* game = Seat(0, {1, 3});
  ASSERT_NE(game, nullptr);
  const std::string hand = Cards({0x51, 0xA1, 0x12, 0x71, 0x72, 0x73});
  for (int view : {1, 3}) {
    CTieRenPlayer* seat = game->GetSeat(view);
    for (int stage = 1; stage <= 3; ++stage) seat->ShowNiu(1, hand, stage);
    // The number of children before the call is also the index of the next one added, which is how
    // the new score text is found.
    const size_t before = game->GetTopLayer()->getChildrenCount();
    seat->ShowScoreNum(-20, 3);
    engine::Node* text = game->GetTopLayer()->getChildren()[before];
    // Card 5 is the last card of the third group, and a stage-3 score is placed relative to it.
    const engine::Point card5 = seat->GetHandCards()[5]->getPosition();
    // On view 1 the text lands at card5.x + 75 - 255, which is 180 to the left of the card; on
    // view 3 it stays 75 to the right.
    const float shift = view == 1 ? -255 : 0;
    EXPECT_FLOAT_EQ(text->getPositionX(), card5.x + 75 + shift) << view;
    EXPECT_FLOAT_EQ(text->getPositionY(), card5.y + 10) << view;
    // The text moves up while it is shown: half a second takes it from 10 to 20 above the card.
    env.Advance(0.5);
    EXPECT_FLOAT_EQ(text->getPositionY(), card5.y + 20) << view;
  }
}

struct MissingCardCase {
  const char* what;
  int view;
  std::vector<int> shown;  // the stages revealed before
  int scoreStage;          // 0: the stage-3 animation instead of a score
  // Written as the usual 75 minus the shift to the left, where there is one. The animation case
  // has its own offset.
  engine::Point offset;    // from the revealed-card position
};

// A score or an animation whose group card is not there yet (its stage's SHOWCARD
// came later, or the one before it never came) stands at the seat's revealed-card
// position for the cards it holds.
TEST_F(TieRenTableTest, ScoresAndAnimationsWhoseCardIsMissingStandAtTheRevealedCardPosition) {
  // The shift to the left depends on the stage as well as the view: 75 - 140 = -65 for stage 1 on
  // view 1, and 75 - 255 = -180 for stage 3 on view 2. View 3 has no shift at either stage tested.
  const MissingCardCase cases[] = {
      {"a stage-1 score before any group, view 1", 1, {}, 1, engine::Point(75 - 140, 10)},
      {"a stage-2 score after group 1 only", 3, {1}, 2, engine::Point(75, 10)},
      {"a stage-3 score before group 3", 3, {1, 2}, 3, engine::Point(75, 10)},
      {"a stage-3 score before group 3, view 2", 2, {1, 2}, 3, engine::Point(75 - 255, 10)},
      {"group 3 without groups 1 and 2", 1, {3}, 0, engine::Point(52, -25)},
  };
  CTieRenGame* game = Seat(0, {1, 2, 3});
  ASSERT_NE(game, nullptr);
  const std::string hand = Cards({0x51, 0xA1, 0x12, 0x71, 0x72, 0x73});
  for (const MissingCardCase& c : cases) {
    SCOPED_TRACE(c.what);
    CTieRenPlayer* seat = game->GetSeat(c.view);
    seat->Reset();
    for (int stage : c.shown) seat->ShowNiu(TRSX::TRSX_JH_BAOZI, hand, stage);
    // Read after the reveals above, because this position depends on the cards the seat already
    // holds.
    const engine::Point revealed = seat->GetNextHandCardPos();
    engine::Node* placed = nullptr;
    if (c.scoreStage > 0) {
      const size_t before = game->GetTopLayer()->getChildrenCount();
      seat->ShowScoreNum(7, c.scoreStage);
      // Exactly one node must have been added, or the index below would pick the wrong one or run
      // past the end.
      ASSERT_EQ(game->GetTopLayer()->getChildrenCount(), before + 1);
      placed = game->GetTopLayer()->getChildren()[before];
    } else {
      // Nothing more is called in this case: the reveal of stage 3 has already created the
      // animation.
      placed = seat->GetGroupAnimation();
      ASSERT_NE(placed, nullptr);
    }
    EXPECT_FLOAT_EQ(placed->getPositionX(), revealed.x + c.offset.x);
    EXPECT_FLOAT_EQ(placed->getPositionY(), revealed.y + c.offset.y);
  }
}

TEST_F(TieRenTableTest, FivePlayersAreDealtThirtyCardsAndTheLocalCardsTurnUpAtFourPointOneFive) {
  CTieRenGame* game = Seat(0, {1, 2, 3, 4});
  ASSERT_NE(game, nullptr);
  Deal(kHand);
  int dealt = 0;
  // Five seats with six cards each make 30; the opponents hold card sprites too, though the server
  // sent only the local hand.
  for (int view = 0; view < 5; ++view) dealt += static_cast<int>(game->GetSeat(view)->GetHandCards().size());
  EXPECT_EQ(dealt, 30);
  // The first card lies at offset 25 with z 25, the last at -4.
  EXPECT_EQ(game->GetSeat(0)->GetHandCards()[0]->getLocalZOrder(), 25);
  // The z order falls by one per card, so the thirtieth has 25 - 29 = -4. Its x offset from the
  // middle of the window is the same number.
  EXPECT_EQ(game->GetSeat(4)->GetHandCards()[5]->getLocalZOrder(), -4);
  EXPECT_FLOAT_EQ(game->GetSeat(4)->GetHandCards()[5]->getPositionX(),
                  engine::Director::getInstance()->getWinSize().width / 2 - 4);
  env.Advance(4.1);
  // The value 0 stands for a card still face down. The two steps check just before and just after
  // 4.15 s, at 4.1 s and 4.2 s.
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards()[0]->GetCard(), 0);
  env.Advance(0.1);
  // The mask undoes sign extension: where char is signed, 0xD3 would read as -45 instead of 211.
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards()[0]->GetCard(), kHand[0] & 0xFF);
}

TEST_F(TieRenTableTest, ALocalScoreOfZeroShowsTheDrawAnimationAfterTwoSeconds) {
  CTieRenGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  Deal(kHand);
  env.Advance(2.5);
  GameEnd(1, {0, 0, 0, 0, 0});
  // Gives the name of the first armature on the effects layer, or "" while there is none.
  auto animation = [game]() -> std::string {
    for (engine::Node* child : game->GetEffectsLayer()->getChildren()) {
      if (auto* armature = dynamic_cast<engine::Armature*>(child)) return armature->getArmatureData().name;
    }
    return "";
  };
  // Five scores are sent but only two seats are taken, so two texts appear. A zero carries the
  // minus picture.
  EXPECT_EQ(ScoreTexts(game->GetEffectsLayer()), (std::vector<std::string>{"-0", "-0"}));
  env.Advance(1.9);
  EXPECT_EQ(animation(), "");
  env.Advance(0.2);
  EXPECT_EQ(animation(), "pingjuAnimation");
}

TEST_F(TieRenTableTest, PhrasesUpToSixPlayTheCommonClipAndAboveThePokerClip) {
  CTieRenGame* game = Seat(0, {1});
  ASSERT_NE(game, nullptr);
  ITablePlayer* right = game->GetTablePlayerById(8001);  // seat.sex 2
  ASSERT_NE(right, nullptr);
  // The folder is taken from the player object, so the test checks the choice of clip and not how
  // the seat's sex number is read.
  const std::string sex = right->IsMale() ? "male" : "female";
  game->OnEventPhraseChat(right, 6, CTieRenGame::kPhrases[6]);
  game->OnEventPhraseChat(right, 7, CTieRenGame::kPhrases[7]);
  const std::vector<std::string> played = Effects();
  // Other effects may have played before, so only the last two are compared; this check keeps the
  // index below in range.
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(played[played.size() - 2], "GameSound/HeBeiPhrase/common/" + sex + "/6.mp3");
  EXPECT_EQ(played.back(), "GameSound/HeBeiPhrase/poker/" + sex + "/7.mp3");
}

}  // namespace
