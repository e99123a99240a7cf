// The seats of the core: layout, melds, the local hand's touches and requests.
#include "MJPlayer.h"

#include <gtest/gtest.h>

#include <functional>

#include "MJTableStandIn.h"
#include "UI/Button.h"
#include "engine/TestSupport.h"

using namespace engine;
using namespace mjtest;

// The views are 0 to 3, and both values just outside that range must give null.
TEST_F(MJSeats, ViewsOutsideTheTableMakeNoSeat) {
  EXPECT_EQ(MJPlayer::create(host.get(), 4), nullptr);
  EXPECT_EQ(MJPlayer::create(host.get(), -1), nullptr);
}

// The wild tile here is 0x05, which sorts ahead of even 0x01.
TEST_F(MJSeats, ADrawnTileStandsApartAndAWildTileSortsFirstAfterTheNextLayout) {
  auto hand = Bytes({0x13, 0x01, 0x22, 0x05, 0x11, 0x12, 0x31, 0x32, 0x33, 0x21, 0x21, 0x02, 0x03});
  local->SetHandCard(hand.data(), 13, false);
  EXPECT_EQ(local->GetHandCards()[0]->GetCard(), 0x05);
  EXPECT_TRUE(local->GetHandCards()[0]->IsLaiZi());
  local->AddHandCard(0x05, false);  // a drawn wild tile stays last until the next layout
  const auto& tiles = local->GetHandCards();
  ASSERT_EQ(tiles.size(), 14u);
  EXPECT_EQ(tiles[13]->GetCard(), 0x05);
  EXPECT_FLOAT_EQ(tiles[13]->getPositionX() - tiles[12]->getPositionX(), 80);
  EXPECT_FLOAT_EQ(tiles[12]->getPositionX() - tiles[11]->getPositionX(), 70);
  // The discard removes 0x33 and lays the hand out anew: the second wild tile moves up beside the
  // first, and 13 tiles are spaced evenly because none counts as just drawn.
  local->AddPushCard(0x33);
  EXPECT_EQ(local->GetHandCards()[1]->GetCard(), 0x05);
  EXPECT_FLOAT_EQ(local->GetHandCards()[12]->getPositionX() - local->GetHandCards()[11]->getPositionX(), 70);
}

TEST_F(MJSeats, OtherSeatsShowTheDrawnByteAndRemoveFaceDownTiles) {
  // Without tile bytes the seat gets 13 face-down tiles. With the draw that makes 14, then 12
  // after the peng and 11 after the discard.
  seats[2]->FirstSetHandCard(nullptr, 13);
  seats[2]->AddHandCard(0x27, false);
  EXPECT_EQ(seats[2]->GetHandCards().back()->GetCard(), 0x27);
  seats[2]->OnOperate(8, 0x27);  // two face-down tiles go, the shown one stays
  EXPECT_EQ(seats[2]->GetHandCards().size(), 12u);
  EXPECT_EQ(seats[2]->GetHandCards().back()->GetCard(), 0x27);
  ASSERT_EQ(seats[2]->GetOperCards().size(), 1u);
  seats[2]->AddPushCard(0x11);
  EXPECT_EQ(seats[2]->GetHandCards().size(), 11u);
  ASSERT_NE(seats[2]->GetPushCardPanel(), nullptr);
  // The panel showing the discard goes away by itself, in this case within 2.1 seconds.
  advance(2.1f);
  EXPECT_EQ(seats[2]->GetPushCardPanel(), nullptr);
}

TEST_F(MJSeats, WhatAnotherSeatsRemovalLooksFor) {
  // A hand of two face-down tiles and a shown 0x27; 0x27 asked three times.
  struct Case {
    const char* name;
    bool opened, shownHands;
    std::vector<bool> removed;  // each removal's answer
    size_t shownLeft;           // tiles of 0x27 left
  };
  const Case cases[] = {
      {"face down", false, false, {true, true, false}, 1},
      {"a hand laid open", true, false, {true, true, true}, 0},
      {"a rule set that shows hands", false, true, {true, true, true}, 0},
  };
  // In a closed hand only face-down tiles are taken, so the third removal fails and the shown 0x27
  // stays. In a shown hand the matching tile goes first, and the later removals fall back on the
  // face-down ones.
  for (const Case& c : cases) {
    host->traits.remoteHandsShown = c.shownHands;
    // The same seat serves each case, so the tiles of the one before have to go first.
    seats[1]->Reset();
    seats[1]->FirstSetHandCard(nullptr, 2);
    seats[1]->AddHandCard(0x27, false);
    seats[1]->SetHandOpened(c.opened);
    std::vector<bool> removed;
    for (int i = 0; i < 3; ++i) removed.push_back(seats[1]->RemoveOneHandCard(0x27));
    EXPECT_EQ(removed, c.removed) << c.name;
    size_t shown = 0;
    for (BaseMJCard* tile : seats[1]->GetHandCards()) shown += tile->GetCard() == 0x27;
    EXPECT_EQ(shown, c.shownLeft) << c.name;
  }
}

TEST_F(MJSeats, TheHeldTileNeverOutlivesItsHand) {
  // Whatever takes the hand away between a touch's start and its end (a game
  // end naming this seat, a flower replacement or a xiao rebuilding the hand,
  // a reset, a removal of that very tile), the touch's move and release touch
  // nothing gone, send nothing and leave no drag copy.
  struct Case {
    const char* name;
    std::function<void()> takeAway;
  };
  const Case cases[] = {
      {"hand cleared", [this] { local->ClearHandCard(); }},
      {"reset", [this] { local->Reset(); }},
      {"held tile removed", [this] { local->RemoveOneHandCard(0x12); }},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left behind, so each starts from the same four tiles.
    local->Reset();
    auto hand = Bytes({0x11, 0x12, 0x13, 0x14});
    local->SetHandCard(hand.data(), 4, false);
    local->OnNextPushCard({{0x8000, 0}});
    stepFrame();  // the tiles belong to the seat alone
    const Point from = engine::test::centerOf(local->GetHandCards()[1]);
    engine::test::touchBegin(from);
    // Without a drag in progress the rest of the case would pass while checking nothing.
    ASSERT_NE(local->GetDragCard(), nullptr) << c.name;
    c.takeAway();
    stepFrame();
    EXPECT_EQ(local->GetDragCard(), nullptr) << c.name;
    // A release 300 higher would be far enough up for a discard if the seat still held the tile,
    // so an empty list of requests shows that it let go.
    engine::test::touchMove(Point(from.x, from.y + 300));
    engine::test::touchEnd(Point(from.x, from.y + 300));
    EXPECT_TRUE(host->sent.empty()) << c.name;
  }
}

TEST_F(MJSeats, MeldsTheFactoryRefusesAreNeverAdded) {
  auto hand = Bytes({0x13, 0x13, 0x13, 0x22});
  local->SetHandCard(hand.data(), 4, false);
  // None of these three operations forms a meld: a peng combined with the discard bit, 256, and a
  // hu.
  local->AddOperCard({0x8000 | 8, 0x13});
  local->AddOperCard({256, 0});
  local->AddOperCard({128, 0x13});
  EXPECT_TRUE(local->GetOperCards().empty());
  local->OnOperate(32, 0x22);  // an added gang without a peng on show: one tile goes, no meld
  EXPECT_TRUE(local->GetOperCards().empty());
  EXPECT_EQ(local->GetHandCards().size(), 3u);
  // The combined value is not carried out as a peng either, so both 0x13 that a peng would take
  // stay in the hand.
  local->OnOperate(0x8000 | 8, 0x13);
  EXPECT_TRUE(local->GetOperCards().empty());
  EXPECT_EQ(local->GetHandCards().size(), 3u);
}

// The meld on show changes from 8 to 32 in place. The count stays at one, and only the fourth 0x21
// leaves the hand.
TEST_F(MJSeats, AnAddedGangReplacesItsPeng) {
  local->AddOperCard({8, 0x21});
  auto hand = Bytes({0x21, 0x11});
  local->SetHandCard(hand.data(), 2, false);
  local->OnOperate(32, 0x21);
  ASSERT_EQ(local->GetOperCards().size(), 1u);
  EXPECT_EQ(local->GetOperCards()[0].op, 32);
  EXPECT_EQ(local->GetHandCards().size(), 1u);
}

TEST_F(MJSeats, ChiNeighboursKeepTheSuit) {
  auto hand = Bytes({0x21, 0x22, 0x1A});
  local->SetHandCard(hand.data(), 3, false);
  local->OnOperate(1, 0x19);  // seeks 0x1A and 0x1B
  // Only 0x1A is found and removed. Counting up from 0x19 must not run on into 0x21 and 0x22,
  // which belong to the next suit.
  EXPECT_EQ(local->GetHandCards().size(), 2u);
}

TEST_F(MJSeats, AClaimedDiscardLeavesItsSourceSeat) {
  seats[1]->AddPushCard(0x21);
  seats[1]->OnOtherOper(0x21, true);
  EXPECT_TRUE(seats[1]->GetPushCards().empty());
  seats[1]->OnOtherOper(0x21, true);  // nothing left to take
  EXPECT_TRUE(seats[1]->GetPushCards().empty());
}

TEST_F(MJSeats, TapRaisesThenDiscardsAndTheTileStaysUntilTheNotice) {
  auto hand = Bytes({0x11, 0x12, 0x13, 0x14});
  local->SetHandCard(hand.data(), 4, false);
  local->OnNextPushCard({{0x8000, 0}});
  // An offer of nothing but a discard opens no operate bar.
  EXPECT_EQ(host->bars, 0);
  BaseMJCard* tile = local->GetHandCards()[1];
  engine::test::tapNode(tile);
  // The first tap only raises the tile and reports it to the host; the second tap on the same tile
  // sends the request.
  EXPECT_TRUE(tile->IsSelected());
  EXPECT_EQ(host->selected, std::vector<int>{0x12});
  EXPECT_TRUE(host->sent.empty());
  engine::test::tapNode(tile);
  ASSERT_EQ(host->sent.size(), 1u);
  EXPECT_EQ(OpcodeOf(host->sent[0]), 60110050);
  EXPECT_EQ(Sent<trelon::MJMSG_PUSHCARD_REQUEST>(host->sent[0]).card, 0x12);
  // Sending does not change the hand. The tile leaves once the server's notice is handled, so a
  // refused discard needs no undoing.
  EXPECT_EQ(local->GetHandCards().size(), 4u);
}

TEST_F(MJSeats, ADragDiscardsOnlyAboveTheLine) {
  auto hand = Bytes({0x11, 0x12, 0x13, 0x14});
  local->SetHandCard(hand.data(), 4, false);
  local->OnNextPushCard({{0x8000, 0}});
  BaseMJCard* tile = local->GetHandCards()[0];
  Point from = engine::test::centerOf(tile);
  // The distance between the touch point and the tile's position. Adding it to the target height
  // makes the dragged copy, not the finger, end at exactly 150 or 151.
  Point grab(from.x - tile->getPositionX(), from.y - tile->getPositionY());
  engine::test::pressMoveRelease(from, Point(from.x, 150 + grab.y), 3);  // the copy ends at 150
  EXPECT_TRUE(host->sent.empty());
  // The line itself does not count: 150 sends nothing, and 151 is the first whole height that
  // discards.
  engine::test::pressMoveRelease(from, Point(from.x, 151 + grab.y), 3);
  ASSERT_EQ(host->sent.size(), 1u);
  EXPECT_EQ(Sent<trelon::MJMSG_PUSHCARD_REQUEST>(host->sent[0]).card, 0x11);
  EXPECT_EQ(local->GetDragCard(), nullptr);
}

// The other tile's centre is at the same height, below the discard line. The release must neither
// send a request nor raise either tile.
TEST_F(MJSeats, ReleasingOverAnotherTileSendsNothing) {
  auto hand = Bytes({0x11, 0x12, 0x13, 0x14});
  local->SetHandCard(hand.data(), 4, false);
  local->OnNextPushCard({{0x8000, 0}});
  Point from = engine::test::centerOf(local->GetHandCards()[0]);
  Point to = engine::test::centerOf(local->GetHandCards()[2]);
  engine::test::pressMoveRelease(from, to, 3);
  EXPECT_TRUE(host->sent.empty());
  for (BaseMJCard* tile : local->GetHandCards()) EXPECT_FALSE(tile->IsSelected());
}

TEST_F(MJSeats, APassKeepsDiscardAllowedAndAChoiceClearsIt) {
  auto hand = Bytes({0x11, 0x11, 0x11, 0x11, 0x12});
  local->SetHandCard(hand.data(), 5, false);
  // The arrow is put on by hand so that the check after the gang can see it being cleared.
  local->GetHandCards()[4]->ShowTingArrow();
  local->OnNextPushCard({{64, 0x11}, {0x8000, 0}});
  ASSERT_NE(local->GetOperBtn(), nullptr);
  EXPECT_TRUE(local->IsDiscardAllowed());
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarPass));
  // A frame is run before looking, so the bar is judged after the press has been fully handled.
  stepFrame();
  EXPECT_EQ(local->GetOperBtn(), nullptr);
  EXPECT_TRUE(local->IsDiscardAllowed());
  // A pass is sent as operation 0, and the seat may still discard because the offer included
  // 0x8000.
  EXPECT_EQ(Sent<trelon::MJMSG_OPERATE_REQUEST>(host->sent[0]).op, 0);
  local->OnNextPushCard({{64, 0x11}, {0x8000, 0}});
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarGang));
  stepFrame();
  // Choosing the gang takes back the permission to discard and the ting arrows, since the hand
  // they were meant for is about to change.
  EXPECT_FALSE(local->IsDiscardAllowed());
  EXPECT_FALSE(local->GetHandCards()[4]->HasTingArrow());
  auto gang = Sent<trelon::MJMSG_OPERATE_REQUEST>(host->sent[1]);
  EXPECT_EQ(gang.op, 64);
  EXPECT_EQ(gang.card, 0x11);
}

TEST_F(MJSeats, ANewOfferReplacesTheEarlierBar) {
  local->OnNextOperate({{8, 0x11}});
  BaseMJBtn* first = local->GetOperBtn();
  ASSERT_NE(first, nullptr);
  // The extra reference keeps the old bar alive after the seat drops it. Without it the pointer
  // could dangle, or its address be reused by the new bar, and the checks below would prove
  // nothing.
  first->retain();
  local->OnNextOperate({{16, 0x12}});
  EXPECT_NE(local->GetOperBtn(), first);
  EXPECT_EQ(first->getParent(), nullptr);  // no stale bar left to press
  first->release();
  int bars = 0;
  for (Node* child : table->getChildren())
    if (dynamic_cast<BaseMJBtn*>(child) != nullptr) ++bars;
  EXPECT_EQ(bars, 1);
}

TEST_F(MJSeats, AutoOverlayIsSingleAndItsButtonOnlyAsks) {
  // Switching on twice must leave one strip, not stack a second over the first.
  local->SetIsAuto(true);
  local->SetIsAuto(true);
  int strips = 0;
  for (Node* child : local->getChildren())
    if (auto* s = dynamic_cast<Sprite*>(child))
      if (s->getTextureSource() == "game/bzmj/operBtn/autoBg.png") ++strips;
  EXPECT_EQ(strips, 1);
  engine::test::tapNode(local->GetAutoButton());
  ASSERT_EQ(host->sent.size(), 1u);
  EXPECT_EQ(OpcodeOf(host->sent[0]), 60110052);
  // The button asks the server to end auto play. The overlay stays until SetIsAuto(false) is
  // called, so the screen follows the server's answer and not the tap.
  EXPECT_FALSE(Sent<trelon::MJMSG_AUTO_REQUEST>(host->sent[0]).autoPlay);
  EXPECT_NE(local->GetAutoButton(), nullptr);
  local->SetIsAuto(false);
  EXPECT_EQ(local->GetAutoButton(), nullptr);
}

TEST_F(MJSeats, PlayerWidgetsComeAndGoWithThePlayer) {
  Player vip(0, true), other(1, false);
  local->OnUserEnter(&vip);
  local->SetIsReady(true);
  EXPECT_TRUE(local->GetVipMark()->isVisible());
  EXPECT_EQ(local->GetNameLabel()->getColor(), Color3B(255, 32, 32));
  EXPECT_EQ(local->GetNameLabel()->getAnchorPoint(), Point(0, 0.5f));
  local->SetIsBanker(true);
  // The mark lies 20 left of and 26 below the head at (107, 181), the unscaled place of view 0.
  EXPECT_EQ(local->GetBankerMark()->getPosition(), Point(107 - 20, 181 - 26));
  seats[1]->OnUserEnter(&other);
  EXPECT_FALSE(seats[1]->GetVipMark()->isVisible());
  Point head = seats[1]->GetHeadBKPos();
  int clicked = -1;
  seats[1]->SetClickHeadCallback([&](int view) { clicked = view; });
  engine::test::tap(head);
  // The callback gets the view of the seat whose head was tapped.
  EXPECT_EQ(clicked, 1);
  local->OnUserLeave();
  EXPECT_EQ(local->GetReadyMark(), nullptr);
  EXPECT_EQ(local->GetHeadBK(), nullptr);
  // With the head gone, a touch at its old place must no longer count as a hit.
  EXPECT_FALSE(local->HitTestHead(Point(107, 181)));
}
