// The four-player widgets at the table: the red tile, the seat-wind markers
// of the background (hidden until a hand places them from the banker's view,
// hidden again by a change of tables) and the seats' heads with their flower
// counters.
#include <gtest/gtest.h>

#include "GBMJTableTest.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/ITablePlayer.h"
#include "component/headgold/HeadGold.h"
#include "engine/Director.h"

using namespace GBMJ;
using namespace gbmjtest;

namespace {

using GBMJWidgets = GBMJTableTest;

engine::Point At(float x, float y) { return engine::Point(x, y); }

}  // namespace

// The tile is made by the game's own class but read through the shared BaseMJCard, so the test
// shows that the style behind the red folder reaches the base class getters. The hand background
// is looked up in that same folder.
TEST_F(GBMJWidgets, TheTileHasTheRedBacks) {
  BaseMJCard* tile = GBMJCard::create(0x11, 0, MJCore::kHand);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->GetCardStyle(), 0);
  EXPECT_EQ(tile->GetCardStyleResPath(), "game/common/mahjong/MJCard/Back/Red/");
  EXPECT_EQ(tile->GetBackground()->getTextureSource(),
            "game/common/mahjong/MJCard/Back/Red/bg_p0_hand_f.png");
}

// The ring is checked three ways: the markers exist but stay hidden, MenFengPoint gives the four
// fixed points, and SetDirect shows all the markers and turns them together.
TEST_F(GBMJWidgets, TheSeatWindsTurnWithTheBankersViewOnAnUnscaledRing) {
  GBMJBK* bk = game->GetGBMJBK();
  // Marker i does not carry the image with its own number: it shows chair_((i + 3) % 4), so marker
  // 0 has chair_3 and marker 1 has chair_0.
  const char* const kImages[4] = {"game/gbmj/bk/chair_3.png", "game/gbmj/bk/chair_0.png",
                                  "game/gbmj/bk/chair_1.png", "game/gbmj/bk/chair_2.png"};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(bk->GetChair(i), nullptr);
    EXPECT_EQ(bk->GetChair(i)->getTextureSource(), kImages[i]);
    EXPECT_FALSE(bk->GetChair(i)->isVisible()) << "hidden until a hand places them";
  }
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // The ring's centre lies 50 above the middle of the window. Its points run bottom, right, top,
  // left at a distance of 56, and neither number is multiplied by the screen scale.
  const float cx = win.width / 2, cy = win.height / 2 + 50;
  const engine::Point ring[4] = {At(cx, cy - 56), At(cx + 56, cy), At(cx, cy + 56), At(cx - 56, cy)};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(GBMJBK::MenFengPoint(i), ring[i]) << i;
  // The directions follow one another without hiding in between, so each SetDirect has to set
  // positions afresh and not add to the last turn. With d = 3, marker 2 lands on ring[(3 + 2) %
  // 4], which is ring[1], the right-hand point.
  for (int d = 0; d < 4; ++d) {
    bk->SetDirect(d);
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(bk->GetChair(i)->isVisible());
      EXPECT_EQ(bk->GetChair(i)->getPosition(), ring[(d + i) % 4]) << "d " << d << " marker " << i;
    }
  }
  bk->HideMenFeng();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(bk->GetChair(i)->isVisible());
}

TEST_F(GBMJWidgets, ChangingTablesHidesTheSeatWindsUntilTheNextGameStart) {
  // The local player sits at chair 0, so banker chair 1 is also view 1 and marker 0 starts at
  // point 1.
  StartAndDeal(1);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(game->GetBK()->GetChair(i)->isVisible());
  // Settle also runs the clock past the settlement's delay, so the layer is on show before its
  // button is tapped.
  MJGameEnd* result = Settle(WonEnd());
  ASSERT_NE(result, nullptr);
  engine::test::tapNode(result->GetButton(MJGameEnd::ChangeTable));
  env->Frame();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(game->GetBK()->GetChair(i)->isVisible());
  EXPECT_EQ(game->GetResultLayer(), nullptr);
  // The second start runs on the same table object, so hiding the markers must leave them usable.
  // Marker 3 wraps round to point (1 + 3) % 4 = 0.
  StartAndDeal(1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(game->GetBK()->GetChair(i)->isVisible());
    EXPECT_EQ(game->GetBK()->GetChair(i)->getPosition(), GBMJBK::MenFengPoint((1 + i) % 4));
  }
}

TEST_F(GBMJWidgets, EachSeatsHeadAndFlowerCounterStandByItsTable) {
  StartAndDeal();
  // Name, gold and banker mark keep offsets multiplied by this scale, while the flower icon, sign
  // and counter use plain offsets.
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  // Offsets are indexed by view and count from the head's top left corner. In views 0, 1 and 3 the
  // sign stands 33 right of the icon and 7 lower; in view 2 it stands 2 right and 28 lower.
  const MJCore::Point icon[4] = {{116, -123}, {-19, 66}, {-34, -26}, {71, 83}};
  const MJCore::Point sign[4] = {{149, -130}, {14, 59}, {-32, -54}, {104, 76}};
  for (int v = 0; v < 4; ++v) {
    MJPlayer* seat = game->GetSeat(v);
    engine::Sprite* head = seat->GetHeadBK();
    ASSERT_NE(head, nullptr) << v;
    EXPECT_EQ(head->getTextureSource(), "game/gbmj/head_bk.png");
    const engine::Point h = head->getPosition();
    EXPECT_EQ(h, seat->GetHeadBKPos());
    // Name, gold and banker mark as every seat has them, the local one too.
    EXPECT_FLOAT_EQ(seat->GetNameLabel()->getPositionY(), h.y - 28 * s);
    EXPECT_FLOAT_EQ(seat->GetGold()->getPositionY(), h.y - 54 * s);
    const engine::Size size = head->getContentSize();
    // The top left corner is half the head's size away from its position, with y growing upwards.
    // A negative y offset therefore goes down from the head's top edge.
    const engine::Point c(h.x - size.width / 2, h.y + size.height / 2);
    ASSERT_NE(seat->GetHuaIcon(), nullptr);
    EXPECT_EQ(seat->GetHuaIcon()->getTextureSource(), "game/gbmj/HuaIcon.png");
    EXPECT_EQ(seat->GetHuaIcon()->getPosition(), At(c.x + icon[v].x, c.y + icon[v].y)) << v;
    EXPECT_EQ(seat->GetHuaIcon()->getAnchorPoint(), At(0, 1));
    ASSERT_NE(seat->GetHuaSign(), nullptr);
    EXPECT_EQ(seat->GetHuaSign()->getTextureSource(), "game/gbmj/HuaX.png");
    EXPECT_EQ(seat->GetHuaSign()->getPosition(), At(c.x + sign[v].x, c.y + sign[v].y)) << v;
    ASSERT_NE(seat->GetHuaCounter(), nullptr);
    const float signWidth = seat->GetHuaSign()->getContentSize().width;
    // The counter begins where the sign ends, so its x depends on the width of the sign's image:
    // 149 + signWidth from the corner in view 0.
    EXPECT_EQ(seat->GetHuaCounter()->getPosition(), At(c.x + sign[v].x + signWidth, c.y + sign[v].y)) << v;
    EXPECT_EQ(seat->GetHuaCounter()->getString(), "0");
  }
  MJPlayer* banker = game->GetSeat(0);
  ASSERT_NE(banker->GetBankerMark(), nullptr);
  EXPECT_EQ(banker->GetBankerMark()->getPosition(),
            At(banker->GetHeadBKPos().x + 30 * s, banker->GetHeadBKPos().y + 10 * s));

  // A player who leaves takes the head and the flower counter along; the count stays the seat's.
  Draw(2, 0, 2);
  game->GetSeat(2)->OnUserLeave();
  EXPECT_EQ(game->GetSeat(2)->GetHuaCounter(), nullptr);
  EXPECT_EQ(game->GetSeat(2)->GetHuaIcon(), nullptr);
  EXPECT_EQ(game->GetSeat(2)->GetHeadBK(), nullptr);
  // There is no expectation to check here; the call only has to return with the seat's widgets
  // gone.
  game->GetSeat(2)->UpdateGold();  // no gold widget: nothing
}

TEST_F(GBMJWidgets, TheSeatWindsFollowTheBankersViewFromTheLocalChair) {
  // SetUp has already seated the player at chair 0. This call builds a new environment and renews
  // game, so pointers taken from the earlier table must not be used after it.
  SeatLocalAt(2);
  StartAndDeal(9);  // no such chair: no seat winds, no banker
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(game->GetBK()->GetChair(i)->isVisible()) << i;
  for (int v = 0; v < 4; ++v) EXPECT_EQ(game->GetSeat(v)->GetBankerMark(), nullptr) << v;
  StartAndDeal(3);  // chair 3 sits right of chair 2: view 1
  EXPECT_NE(game->GetSeat(1)->GetBankerMark(), nullptr);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(game->GetBK()->GetChair(i)->isVisible());
    EXPECT_EQ(game->GetBK()->GetChair(i)->getPosition(), GBMJBK::MenFengPoint((1 + i) % 4)) << i;
  }
}
