/*
 * Checks a banner that takes entries from the shared trumpet queue, builds a node for each and
 * moves it through a clipped strip. Time is advanced by hand, so positions can be compared with a
 * fixed schedule: 1 s to enter, 1 s still, a scroll at 100 units a second for the part that does
 * not fit, then a hold. A waiting entry follows directly from below, and without one the strip
 * slides out. The layout cases call createItem() themselves and need no running banner.
 */
#include "component/trumpet/TrumpetPanel.h"

#include <string>

#include "ServicesWidgetTest.h"
#include "component/hypertext/HyperText.h"
#include "component/trumpet/TrumpetQueue.h"
#include "util/DynamicObject.h"

namespace {

using component_test::ServicesWidgetTest;

// With the manifest's pieces (left 60 x 45, right 16 x 45) a 760 x 45 banner
// has the scale 1 and a text area 760 - 60 - 16 = 684 wide: 57 ASCII
// characters of the 24-unit font.
const engine::Size kSize(760, 45);
// Kept in step with kSize by hand: another banner width or other side pieces need a new value
// here.
constexpr float kTextWidth = 684;

class TrumpetPanelTest : public ServicesWidgetTest {
 protected:
  void TearDown() override {
    Kestov::DynamicObjectT<TrumpetQueue>::Destroy();  // the next case meets none
    ServicesWidgetTest::TearDown();
  }
  TrumpetPanel* show(const engine::Size& size = kSize) {
    TrumpetPanel* banner = TrumpetPanel::create(size);
    banner->setPosition(engine::Point(512, 700));
    scene->addChild(banner);
    return banner;
  }
  static void push(int type, const std::string& text, const std::string& name = "") {
    TRUMPET_DATA entry;
    entry.type = type;
    entry.text = text;
    entry.name = name;
    // CheckExists() creates the queue if there is none, so entries can be pushed whether or not a
    // banner has been made.
    TrumpetQueue::CheckExists()->pushNew(entry);
  }
  // An announcement that many units wider than the text area.
  static void pushOverflowing(int units) {
    // One character is 12 units wide, so 120 extra units give (684 + 120) / 12 = 67 characters.
    // The cast cuts off fractions, so units should be a multiple of 12 for an exact width.
    push(TRUMPET_DATA::Type_Announce, std::string(static_cast<size_t>((kTextWidth + units) / 12), 'x'));
  }
  static engine::LabelTTF* label(engine::Node* item, size_t i) {
    // Gives null when the child is no label, and at() throws when there is no such child.
    return dynamic_cast<engine::LabelTTF*>(item->getChildren().at(i));
  }
};

TEST_F(TrumpetPanelTest, LayoutOfTheStrip) {
  TrumpetPanel* banner = show();
  EXPECT_FLOAT_EQ(banner->GetScale(), 1);
  EXPECT_FLOAT_EQ(banner->GetTextWidth(), kTextWidth);
  EXPECT_EQ(banner->GetContent()->getPosition(), engine::Point(0, 47));  // hidden above
  EXPECT_EQ(banner->GetTextArea()->getPosition(), engine::Point(60, 0));
  ASSERT_NE(banner->getStencil(), nullptr);
  EXPECT_FLOAT_EQ(banner->getStencil()->getScaleX(), 760);
  EXPECT_FLOAT_EQ(banner->GetTextArea()->getStencil()->getScaleX(), kTextWidth);
  EXPECT_FALSE(banner->IsRunning());
}

TEST_F(TrumpetPanelTest, TallerBannerScalesItsTextsAndMarkupAlike) {
  TrumpetPanel* banner = show(engine::Size(760, 67.5f));  // 1.5 x the left piece
  EXPECT_FLOAT_EQ(banner->GetScale(), 1.5f);
  // The side pieces grow with the height: 60 x 1.5 = 90 and 16 x 1.5 = 24, which leaves 646 for
  // the text.
  EXPECT_FLOAT_EQ(banner->GetTextWidth(), 760 - 90 - 24);
  push(TRUMPET_DATA::Type_Announce, "公告");
  push(TRUMPET_DATA::Type_Markup, "<m><Red>a</Red><Blue>b</Blue></m>");
  // Each createItem() takes the oldest entry off the queue, so the items come in the order of the
  // pushes.
  engine::Node* plain = banner->createItem();
  engine::Node* markup = banner->createItem();
  EXPECT_FLOAT_EQ(label(plain, 0)->getFontSize(), 36);
  auto* row = dynamic_cast<CHyperText*>(markup->getChildren().at(0));
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(label(row, 0)->getFontSize(), 36);
  EXPECT_FLOAT_EQ(label(row, 1)->getFontSize(), 36);
  // Two ASCII characters at size 36 are 18 wide each, and the parts of a row follow one another
  // without a gap.
  EXPECT_FLOAT_EQ(markup->getContentSize().width, 36);
}

TEST_F(TrumpetPanelTest, ItemsByKind) {
  TrumpetPanel* banner = show();
  push(TRUMPET_DATA::Type_Player, "大家好", "张三");
  push(TRUMPET_DATA::Type_Announce, "系统公告");
  // The markup sets a colour in two ways, by a named tag and by a hex value in the attribute c.
  push(TRUMPET_DATA::Type_Markup, "<m><Red>a</Red><text c=\"#00ff00\">b</text></m>");

  engine::Node* player = banner->createItem();
  ASSERT_EQ(player->getChildrenCount(), 2u);
  EXPECT_EQ(label(player, 0)->getString(), "张三：");
  EXPECT_EQ(label(player, 0)->getColor(), engine::Color3B(255, 255, 0));
  EXPECT_EQ(label(player, 1)->getString(), "大家好");
  EXPECT_EQ(label(player, 1)->getColor(), engine::Color3B(255, 255, 255));
  const float nameWidth = label(player, 0)->getContentSize().width;
  // 22.5 is half the banner height of 45; with the anchor at the left middle, texts are centred
  // vertically.
  EXPECT_EQ(label(player, 0)->getPosition(), engine::Point(0, 22.5f));
  EXPECT_EQ(label(player, 1)->getPosition(), engine::Point(nameWidth, 22.5f));
  EXPECT_EQ(label(player, 1)->getAnchorPoint(), engine::Point(0, 0.5f));
  // Three Chinese characters at size 24 take 72 units, and the message starts where the name ends.
  EXPECT_FLOAT_EQ(player->getContentSize().width, nameWidth + 72);

  engine::Node* announce = banner->createItem();
  EXPECT_EQ(label(announce, 0)->getColor(), engine::Color3B(255, 240, 190));
  EXPECT_FLOAT_EQ(announce->getContentSize().width, 96);

  engine::Node* markup = banner->createItem();
  auto* row = dynamic_cast<CHyperText*>(markup->getChildren().at(0));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(label(row, 0)->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_EQ(label(row, 1)->getColor(), engine::Color3B(0, 255, 0));
  EXPECT_EQ(row->getPosition(), engine::Point(0, 22.5f));
  // Three pushes and three createItem() calls leave nothing behind.
  EXPECT_TRUE(TrumpetQueue::CheckExists()->empty());
}

TEST_F(TrumpetPanelTest, ItemAsWideAsTheTextAreaIsHeldTwoSecondsAfterItsEntry) {
  TrumpetPanel* banner = show();
  pushOverflowing(0);
  // One frame is enough for an idle banner to take the waiting entry and start.
  stepFrame();
  ASSERT_TRUE(banner->IsRunning());
  engine::Node* item = banner->GetCurrentItem();
  EXPECT_FLOAT_EQ(item->getContentSize().width, kTextWidth);
  advance(1);
  EXPECT_EQ(banner->GetContent()->getPosition(), engine::Point(0, 0));  // slid into view
  // This stops at 3.9 s, just short of the 4 s that the item is due.
  advance(2.9);
  EXPECT_EQ(item->getPosition(), engine::Point(0, 0));  // never scrolled
  EXPECT_TRUE(banner->IsRunning());
  advance(0.2);  // 2 + 0 + 2 s
  EXPECT_FALSE(banner->IsRunning());
  advance(1);
  EXPECT_EQ(banner->GetContent()->getPosition(), engine::Point(0, 46));  // slid out
  EXPECT_EQ(banner->GetCurrentItem(), item);                             // left in place until the next start
  EXPECT_EQ(item->getParent(), banner->GetTextArea());
}

TEST_F(TrumpetPanelTest, OverflowScrollsAtAHundredUnitsASecondAndIsHeldAtLeastOneSecond) {
  TrumpetPanel* banner = show();
  pushOverflowing(120);
  stepFrame();
  engine::Node* item = banner->GetCurrentItem();
  // The scroll begins at 2 s, so 0.6 s later it has covered 60 of the 120 units; the tolerance of
  // 4 allows for frame steps.
  advance(2 + 0.6);
  EXPECT_NEAR(item->getPositionX(), -60, 4);
  advance(0.6);
  EXPECT_FLOAT_EQ(item->getPositionX(), -120);
  // The scroll ended at 3.2 s and the hold lasts until 4.2 s, so the two checks fall at 4.1 s and
  // 4.3 s.
  advance(0.9);  // held max(1, 2 - 1.2) = 1 s
  EXPECT_TRUE(banner->IsRunning());
  advance(0.2);
  EXPECT_FALSE(banner->IsRunning());
}

TEST_F(TrumpetPanelTest, ShortOverflowIsHeldForTheRestOfTwoSeconds) {
  TrumpetPanel* banner = show();
  pushOverflowing(60);
  stepFrame();
  // 60 units take 0.6 s, and with the hold of 1.4 s the end is again at 4 s; the checks fall at
  // 3.9 s and 4.1 s.
  advance(2 + 0.6 + 1.3);  // held 2 - 0.6 = 1.4 s
  EXPECT_TRUE(banner->IsRunning());
  advance(0.2);
  EXPECT_FALSE(banner->IsRunning());
}

TEST_F(TrumpetPanelTest, NextEntryRisesInFromBelow) {
  TrumpetPanel* banner = show();
  pushOverflowing(0);
  pushOverflowing(0);
  stepFrame();
  engine::Node* first = banner->GetCurrentItem();
  // The banner removes the first item once it has left the strip, and the extra reference keeps it
  // readable for the parent check.
  first->retain();
  // The first item is done at 4 s, so the second has been rising for 0.1 s.
  advance(4.1);
  engine::Node* second = banner->GetCurrentItem();
  ASSERT_NE(second, first);
  EXPECT_NEAR(second->getPositionY(), -43 + 43 * 0.1 / 1, 3);  // rising over 1 s
  EXPECT_GT(first->getPositionY(), 0);                         // leaving upwards
  advance(1);
  EXPECT_EQ(second->getPosition(), engine::Point(0, 0));
  EXPECT_EQ(first->getParent(), nullptr);
  first->release();
  // 1 s rise, 1 s still, no scroll, 2 s hold.
  advance(2.8);
  // The second item started at 4 s and runs until 8 s; the clock is now at 7.9 s.
  EXPECT_TRUE(banner->IsRunning());
  advance(0.2);
  EXPECT_FALSE(banner->IsRunning());
}

TEST_F(TrumpetPanelTest, BannersShareTheQueue) {
  TrumpetPanel* lobby = show();
  TrumpetPanel* table = show();
  push(TRUMPET_DATA::Type_Announce, "一");
  push(TRUMPET_DATA::Type_Announce, "二");
  stepFrame();
  EXPECT_TRUE(lobby->IsRunning());
  EXPECT_TRUE(table->IsRunning());
  EXPECT_TRUE(TrumpetQueue::CheckExists()->empty());
  // Which banner gets which entry depends on the order of their updates, so the test only asks
  // that they differ.
  EXPECT_NE(label(lobby->GetCurrentItem(), 0)->getString(), label(table->GetCurrentItem(), 0)->getString());
}

TEST_F(TrumpetPanelTest, NewEntryAfterTheBannerWentIdleStartsItAgain) {
  TrumpetPanel* banner = show();
  pushOverflowing(0);
  stepFrame();
  engine::Node* first = banner->GetCurrentItem();
  first->retain();
  // 4 s for the item and 1 s for the strip to slide out.
  advance(5);
  ASSERT_FALSE(banner->IsRunning());
  push(TRUMPET_DATA::Type_Announce, "again");
  stepFrame();
  EXPECT_TRUE(banner->IsRunning());
  EXPECT_EQ(first->getParent(), nullptr);  // the last item goes at the next start
  first->release();
}

TEST_F(TrumpetPanelTest, MissingPiecesAreLeftOut) {
  // The pictures go before the banner is created, as its layout depends on which pieces are found.
  removeResource("common/trumpet/bg_left.png");
  removeResource("common/trumpet/mask.png");
  TrumpetPanel* banner = show();
  ASSERT_NE(banner, nullptr);
  EXPECT_FLOAT_EQ(banner->GetScale(), 1);  // no height to divide by
  // Without the mask picture the banner has no stencil, yet it still runs.
  EXPECT_EQ(banner->getStencil(), nullptr);
  push(TRUMPET_DATA::Type_Announce, "公告");
  stepFrame();
  EXPECT_TRUE(banner->IsRunning());
}

}  // namespace
