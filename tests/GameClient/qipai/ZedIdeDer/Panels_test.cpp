// The player panel (gold, countdown, leader crosses, head taps), the result
// panel and the bottom menu.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "BottomMenu.h"
#include "PlayerNode.h"
#include "ResultPanel.h"
#include "ZHZFixture.h"

using namespace ZedIdeDer;

namespace {

// Node() places a panel at a fixed spot in the scene, because the countdown and tap tests need one
// that is running and can be touched.
class PanelsTest : public zhz_test::ZHZFixture {
 protected:
  PlayerNode* Node() {
    PlayerNode* node = PlayerNode::create();
    node->setPosition(200, 300);
    Scene()->addChild(node);
    return node;
  }
};

}  // namespace

// GoldText() is called without a node, so this test needs no scene and no fixture.
TEST(PlayerNodeGold, ShowsTenThousandsAndMillions) {
  // The digits are grouped by four: 123456 is 12 * 10000 + 3456, shown as "12,3456", and the lower
  // group keeps its zeros, as in "1,0000". From 1000000 on, the amount is shown in units of ten
  // thousand: 1000000 / 10000 = 100.
  const struct {
    int64_t gold;
    const char* text;
  } cases[] = {{0, "0"},          {9999, "9999"}, {10000, "1,0000"}, {123456, "12,3456"}, {999999, "99,9999"},
               {1000000, "100万"}};
  for (const auto& c : cases) EXPECT_EQ(PlayerNode::GoldText(c.gold), c.text) << c.gold;
}

TEST_F(PanelsTest, ACountdownOfTwelveShowsTwoDigitsThenRedPulsingOnes) {
  PlayerNode* node = Node();
  node->showCountdown(12);
  ASSERT_NE(node->numberNode(), nullptr);
  EXPECT_EQ(node->numberNode()->getChildrenCount(), 2u);
  // The children are stored units first. The two digits stand 16 to either side of the centre, so
  // they are 32 apart.
  EXPECT_FLOAT_EQ(node->numberNode()->getChildren()[0]->getPositionX(), 16);   // units
  EXPECT_FLOAT_EQ(node->numberNode()->getChildren()[1]->getPositionX(), -16);  // tens
  EXPECT_EQ(Played("timer.mp3"), 0u);

  Advance(6.0);  // 6 s left
  EXPECT_EQ(node->shownNumber(), 6);
  ASSERT_EQ(node->numberNode()->getChildrenCount(), 1u);
  engine::Node* digit = node->numberNode()->getChildren()[0];
  EXPECT_EQ(digit->getColor().r, 255);
  EXPECT_EQ(digit->getColor().g, 0);
  EXPECT_EQ(Played("timer.mp3"), 1u);
  // The numbers 12 to 7 went by silently and 6 gave the first tick. Three more seconds show 5, 4
  // and 3, which makes four ticks.
  Advance(3.0);
  EXPECT_EQ(Played("timer.mp3"), 4u);  // once a second
  node->hideCountdown();
  EXPECT_EQ(node->numberNode(), nullptr);
  EXPECT_FALSE(node->isCountingDown());
}

TEST_F(PanelsTest, ACountdownOfAnySecondsShowsItsLastTwoDigitsWithoutOverflow) {
  // The float 2147483647.0f is really 2147483648, one more than INT_MAX, and converting it to int
  // would be undefined. The value therefore has to be limited before the conversion, as it does
  // for 3e9 and infinity. A negative time shows 0.
  const struct {
    float seconds;
    int shown;
  } cases[] = {{2147483647.0f, INT_MAX}, {3e9f, INT_MAX}, {HUGE_VALF, INT_MAX}, {1e6f, 1000000}, {-5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    PlayerNode* node = Node();
    node->showCountdown(c.seconds);
    EXPECT_EQ(node->shownNumber(), c.shown);
    // Lets the countdown run on from the extreme value, since the update has to cope with it as
    // well as the first display.
    Advance(1.0);
    node->hideCountdown();
  }
}

TEST_F(PanelsTest, LeaderCrossesTakeOnlyTheThreeArms) {
  PlayerNode* node = Node();
  // Numbers outside 1 to 3 must be ignored, and the next line checks that none of them marked a
  // real arm by accident.
  for (int arm : {-1, 0, 4, 255}) node->markDeadOfLeader(arm);
  for (int arm = 1; arm <= 3; ++arm) EXPECT_FALSE(node->isLeaderMarkedDead(arm));
  node->markDeadOfLeader(2);
  node->markDeadOfLeader(2);
  EXPECT_TRUE(node->isLeaderMarkedDead(2));
  node->clear();
  EXPECT_FALSE(node->isLeaderMarkedDead(2));
}

TEST_F(PanelsTest, ATapOnTheHeadRaisesItsView) {
  PlayerNode* node = Node();
  node->setViewId(1);
  std::vector<int64_t> views;
  Events().AddListener(EVENT_HEAD_TAPPED,
                       [&views](int32_t, int32_t, int64_t a, int64_t) { views.push_back(a); });
  // The head position is passed on as it is, so it is already in world coordinates. The point on
  // the name below is relative to the node and has to be converted first.
  engine::test::tap(node->getHeadPosition());
  EXPECT_EQ(views, std::vector<int64_t>{1});
  engine::test::tap(node->convertToWorldSpace(engine::Point(87, 22)));  // the name, not the head
  EXPECT_EQ(views.size(), 1u);
}

TEST_F(PanelsTest, TwoBottomButtonsAreCentred) {
  engine::Node* board = engine::Node::create();
  Scene()->addChild(board);
  BottomMenu menu(board);
  menu.showForGame();
  ASSERT_EQ(menu.button(BottomMenu::SAVE), nullptr);
  CButton* draw = menu.button(BottomMenu::DRAW);
  CButton* giveup = menu.button(BottomMenu::GIVEUP);
  ASSERT_NE(draw, nullptr);
  ASSERT_NE(giveup, nullptr);
  const float W = ZHZ_screen().W;
  const float w = draw->getContentSize().width;
  // The free width W - 2w is split into eight parts: three at each edge and two between the
  // buttons. With W = 720 and w = 200, d is 40, so the edges are 120 and the gap is 80.
  const float d = (W - 2 * w) / 8;
  EXPECT_FLOAT_EQ(draw->getPositionX() - w / 2, 3 * d);
  EXPECT_FLOAT_EQ(W - (giveup->getPositionX() + w / 2), 3 * d);
  EXPECT_FLOAT_EQ(giveup->getPositionX() - draw->getPositionX() - w, 2 * d);

  std::vector<int32_t> raised;
  for (int32_t id : {23, 24}) {
    Events().AddListener(id, [&raised, id](int32_t, int32_t, int64_t, int64_t) { raised.push_back(id); });
  }
  engine::test::tapNode(giveup);
  EXPECT_EQ(raised, std::vector<int32_t>{24});
  // hideAll() removes the buttons from the board instead of making them invisible, so draw and
  // giveup must not be used after this call.
  menu.hideAll();
  EXPECT_EQ(menu.button(BottomMenu::DRAW), nullptr);
  EXPECT_EQ(board->getChildrenCount(), 0u);
}

TEST_F(PanelsTest, TheResultPanelShowsLateAndPostsItsButtons) {
  ResultPanel* panel = ResultPanel::create(1, 2, 5, 3, 120);
  // The panel has no parent until the delay is over and loses it again when it closes. This
  // reference keeps it alive for the checks at both ends.
  engine::RefPtr<ResultPanel> keep(panel);
  // A gain is written with a plus sign, while a loss, checked at the end, shows just its own
  // minus.
  EXPECT_EQ(panel->scoreText(), "+120");
  panel->delayShow(0.7f);
  EXPECT_EQ(panel->getParent(), nullptr);
  Advance(0.7);
  EXPECT_EQ(panel->getParent(), Scene());
  EXPECT_EQ(Played("end_win.mp3"), 1u);
  std::vector<int32_t> raised;
  for (int32_t id : {10, 26, 27}) {
    Events().AddListener(id, [&raised, id](int32_t, int32_t, int64_t, int64_t) { raised.push_back(id); });
  }
  Advance(1.0);
  engine::test::tapNode(panel->button(2));
  EXPECT_EQ(raised, std::vector<int32_t>{27});
  EXPECT_EQ(panel->getParent(), nullptr);

  ResultPanel* unknown = ResultPanel::create(2, 99, 0, 0, -5);
  EXPECT_EQ(unknown->stamp(), nullptr);  // a stamp number with no picture shows none
  EXPECT_EQ(unknown->scoreText(), "-5");
}
