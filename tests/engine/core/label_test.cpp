/*
 * Checks text measuring and the content sizes labels derive from it. The numbers follow a fixed
 * metric: half the font size for an ASCII character, the full size for a Chinese one or the
 * full-width colon, one font size per line, and the width rounded up.
 */
#include <gtest/gtest.h>

#include "engine_testing/EngineTest.h"

namespace engine {
namespace {

class LabelTest : public test::EngineTest {};

struct MetricCase {
  const char* text;
  float fontSize;
  float wrap;
  Size expected;
};

class MetricTable : public test::EngineTest, public ::testing::WithParamInterface<MetricCase> {};

TEST_P(MetricTable, Measure) {
  const MetricCase& c = GetParam();
  EXPECT_EQ(TextMetric::measure(c.text, c.fontSize, c.wrap), c.expected) << c.text;
}

// At size 10 each word of "aaaa bbbb" is 20 wide, so a wrap of 25 breaks at the space. The Chinese
// text has no spaces and breaks between characters, two to a line, which makes three lines.
INSTANTIATE_TEST_SUITE_P(Cases, MetricTable,
                         ::testing::Values(MetricCase{"", 26, 0, {0, 0}}, MetricCase{"abcd", 20, 0, {40, 20}},
                                           MetricCase{"金币", 26, 0, {52, 26}},
                                           MetricCase{"金币：100", 26, 0, {117, 26}},
                                           MetricCase{"ab\nabcdef", 10, 0, {30, 20}},
                                           MetricCase{"abc", 25, 0, {38, 25}},  // 37.5 rounded up
                                           MetricCase{"aaaa bbbb", 10, 25, {20, 20}},
                                           MetricCase{"一二三四五", 10, 20, {20, 30}}));

TEST_F(LabelTest, LabelSizeFollowsTheText) {
  LabelTTF* l = LabelTTF::create("0", "arial", 26);
  EXPECT_EQ(l->getContentSize(), Size(13, 26));
  l->setString("12345");
  EXPECT_EQ(l->getContentSize(), Size(65, 26));
  EXPECT_EQ(l->getString(), "12345");
  l->setFontSize(20);
  EXPECT_EQ(l->getContentSize(), Size(50, 20));
  EXPECT_EQ(l->getFontName(), "arial");
}

TEST_F(LabelTest, DimensionsFixTheSize) {
  // "aaaa bbbb" takes 45 of the 50 units and "cccc" goes to a second line. The width stays at the
  // given 50, while a height of 0 follows the lines.
  LabelTTF* l = LabelTTF::create("aaaa bbbb cccc", "arial", 10, Size(50, 0), TextHAlignment::LEFT);
  EXPECT_EQ(l->getContentSize(), Size(50, 20));
  EXPECT_EQ(l->getLines().size(), 2u);
  l->setDimensions(Size(200, 100));
  EXPECT_EQ(l->getContentSize(), Size(200, 100));
  EXPECT_EQ(l->getHorizontalAlignment(), TextHAlignment::LEFT);
}

TEST_F(LabelTest, ColorIsKept) {
  LabelTTF* l = LabelTTF::create("x", "arial", 26);
  l->setColor(Color3B(125, 75, 55));
  EXPECT_EQ(l->getColor(), Color3B(125, 75, 55));
}

TEST_F(LabelTest, CharacterMapLabel) {
  LabelAtlas* l = LabelAtlas::create("123", "engine/test/digits.png", 14, 20, '0');
  ASSERT_NE(l, nullptr);
  // The cell width counts here: 3 * 14 = 42.
  EXPECT_EQ(l->getContentSize(), Size(42, 20));
  l->setString("12345");
  EXPECT_EQ(l->getContentSize(), Size(70, 20));
  EXPECT_EQ(l->getStartChar(), static_cast<unsigned>('0'));
}

TEST_F(LabelTest, CharacterMapLabelWithoutItsImageIsNull) {
  expectMissing("engine/test/nodigits.png");
  EXPECT_EQ(LabelAtlas::create("1", "engine/test/nodigits.png", 14, 20, '0'), nullptr);
}

}  // namespace
}  // namespace engine
