/*
 * Checks the gold counter of the lobby and its variant for the game table: how an amount becomes
 * text, and where icon, label and background go for each alignment. The make helper puts a widget
 * into the scene; a test then sets alignment, amount or look and reads the children back. Layout
 * follows the text, so expected positions are worked out from the label's measured width.
 */
#include "component/headgold/HeadGold.h"

#include "WidgetTest.h"

namespace {

using component_test::WidgetTest;

class HeadGoldTest : public WidgetTest {
 protected:
  // A template, so that either widget class comes back as its own type without a cast.
  template <class T>
  T* make() {
    T* gold = T::create();
    scene->addChild(gold);
    return gold;
  }
  static std::string text(CHeadGold* gold) { return gold->GetLabel()->getString(); }
};

// From 100000 up the amount is divided by 10000 and the rest dropped, so 123456 shows as 12 and
// 2147483647 as 214748. 99999 is still written out, and so is -200000, as it lies below the limit.
TEST_F(HeadGoldTest, AmountsFromOneHundredThousandShowInTenThousands) {
  struct Case {
    int amount;
    bool wan;
    const char* shown;
  } cases[] = {
      {0, true, "0"},
      {99999, true, "99999"},
      {100000, true, "10万"},
      {123456, true, "12万"},
      {1000000, true, "100万"},
      {-200000, true, "-200000"},
      {123456, false, "123456"},
      {2147483647, true, "214748万"},
  };
  // Each case goes through the static formatter and through a widget, so the two cannot drift
  // apart.
  for (const Case& c : cases) {
    EXPECT_EQ(CHeadGold::FormatNum(c.amount, c.wan), c.shown) << c.amount;
    CHeadGold* gold = make<CHeadGold>();
    gold->SetShowWan(c.wan);
    gold->SetNum(c.amount, false);
    EXPECT_EQ(text(gold), c.shown) << c.amount;
  }
}

// 123456 gives the same short text as 120000, so the second call is dropped whole and the stored
// amount stays 120000. Turning the short form off therefore shows 120000, not 123456.
TEST_F(HeadGoldTest, ShownAmountIsTheOneThatProducedTheText) {
  CHeadGold* gold = make<CHeadGold>();
  gold->SetNum(120000, false);
  gold->SetNum(123456, false);  // still "12万": nothing changes
  EXPECT_EQ(text(gold), "12万");
  EXPECT_EQ(gold->GetShownNum(), 120000);
  gold->SetShowWan(false);
  EXPECT_EQ(text(gold), "120000");
}

TEST_F(HeadGoldTest, SameAmountWithoutForceReturnsAtOnce) {
  CHeadGold* gold = make<CHeadGold>();
  gold->SetNum(123456, false);
  gold->SetShowWan(false);
  EXPECT_EQ(text(gold), "123456");
  // The repeated call must not disturb the text; SetShowWan, by contrast, rewrites it from the
  // stored amount without a new SetNum.
  gold->SetNum(123456, false);
  EXPECT_EQ(text(gold), "123456");
  gold->SetShowWan(true);
  EXPECT_EQ(text(gold), "12万");
}

TEST_F(HeadGoldTest, LeftAlignedLobbyWidgetStretchesItsStripUnderTheText) {
  CHeadGold* gold = make<CHeadGold>();
  gold->SetAlign(0);
  gold->SetNum(12345, false);
  const float L = gold->GetLabel()->getContentSize().width;
  EXPECT_EQ(gold->GetIcon()->getPosition(), engine::Point(0, 0));
  EXPECT_EQ(gold->GetLabel()->getPosition(), engine::Point(44, 0));
  EXPECT_EQ(gold->GetBkStrip()->getPosition(), engine::Point(16, 0));
  // The strip starts at 16 and is L + 43 wide, so it ends at L + 59, exactly where the end piece
  // is placed on the next line. A gap or overlap would show up as a difference between these two
  // checks.
  EXPECT_FLOAT_EQ(gold->GetBkStrip()->getTextureRect().size.width, 44 + L + 30 - 16 - 15);
  EXPECT_EQ(gold->GetBkEnd()->getPosition(), engine::Point(44 + L + 30 - 15, 0));
}

TEST_F(HeadGoldTest, CentredLobbyWidgetIsNotLaidOut) {
  CHeadGold* gold = make<CHeadGold>();  // centre is the default
  // An odd position set by hand makes any layout pass visible, as it would move the label away.
  gold->GetLabel()->setPosition(engine::Point(5, 5));
  gold->SetNum(777, false);
  EXPECT_EQ(gold->GetLabel()->getPosition(), engine::Point(5, 5));
}

TEST_F(HeadGoldTest, GameWidgetHasNoBackgroundAndItsOwnIcon) {
  CGameHeadGold* gold = make<CGameHeadGold>();
  EXPECT_FALSE(gold->GetBkStrip()->isVisible());
  EXPECT_FALSE(gold->GetBkEnd()->isVisible());
  EXPECT_EQ(gold->GetIcon()->getTextureSource(), "common/game_head_goldIcon.png");
  EXPECT_FLOAT_EQ(gold->GetLabel()->getFontSize(), 24);
}

// Icon and label count as one block of 28 + L, centred on 0. With L = 60 the icon goes to -44 and
// the label to -16, which ends at 44.
TEST_F(HeadGoldTest, GameWidgetCentresIconAndAmountTogether) {
  CGameHeadGold* gold = make<CGameHeadGold>();
  gold->SetAlign(1);
  gold->SetNum(5000, false);
  const float L = gold->GetLabel()->getContentSize().width;
  EXPECT_EQ(gold->GetIcon()->getPosition(), engine::Point(-(28 + L) / 2, 0));
  EXPECT_EQ(gold->GetLabel()->getPosition(), engine::Point(-(28 + L) / 2 + 28, 0));

  // This look drops the icon, so the label is centred alone, and with left alignment it starts at
  // 0 instead of 28.
  gold->SetShowCoinType(1);  // the match-score look
  EXPECT_EQ(gold->GetIcon(), nullptr);
  EXPECT_EQ(gold->GetLabel()->getPosition(), engine::Point(-L / 2, 0));

  gold->SetAlign(0);
  EXPECT_EQ(gold->GetLabel()->getPosition(), engine::Point(0, 0));
  gold->SetShowCoinType(0);
  ASSERT_NE(gold->GetIcon(), nullptr);
  EXPECT_EQ(gold->GetIcon()->getTextureSource(), "common/head_goldicon.png");
  EXPECT_EQ(gold->GetLabel()->getPosition(), engine::Point(28, 0));
}

TEST_F(HeadGoldTest, RightAlignmentLeavesChildrenWhereTheyAre) {
  CGameHeadGold* gold = make<CGameHeadGold>();
  gold->SetAlign(0);
  gold->SetNum(10, false);
  const engine::Point before = gold->GetLabel()->getPosition();
  gold->SetAlign(2);
  // The new amount has more digits, so any layout that followed the text width would have a reason
  // to move the label.
  gold->SetNum(123, false);
  EXPECT_EQ(gold->GetLabel()->getPosition(), before);
}

TEST_F(HeadGoldTest, MissingIconLaysOutAsNoIcon) {
  // The icon is loaded while the widget is being created, so the picture has to go first. With no
  // icon the label starts at 0, not at 28.
  removeResource("common/game_head_goldIcon.png");
  CGameHeadGold* gold = make<CGameHeadGold>();
  EXPECT_EQ(gold->GetIcon(), nullptr);
  gold->SetAlign(0);
  EXPECT_EQ(gold->GetLabel()->getPosition(), engine::Point(0, 0));
}

}  // namespace
