/*
 * Checks the widget that shows a list of coloured runs as one row, with a label per run placed
 * from left to right. A row can be built from markup or from a serializer filled by hand, and its
 * size comes from the labels and the font size.
 */
#include "component/hypertext/HyperText.h"

#include "WidgetTest.h"

namespace {

using component_test::WidgetTest;

class HyperTextTest : public WidgetTest {};

TEST_F(HyperTextTest, RunsSitSideBySideInTheirColours) {
  const std::string markup = "<m><Red>ab</Red><text c=\"#00ff00\">大家</text></m>";
  CHyperText* row = CHyperText::create(markup.c_str(), static_cast<int>(markup.size()));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->getChildrenCount(), 2u);
  auto* a = dynamic_cast<engine::LabelTTF*>(row->getChildren()[0]);
  auto* b = dynamic_cast<engine::LabelTTF*>(row->getChildren()[1]);
  // Stops here if a child is not a label, before the casts' results are used.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->getString(), "ab");
  EXPECT_EQ(a->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_EQ(b->getColor(), engine::Color3B(0, 255, 0));
  EXPECT_FLOAT_EQ(a->getFontSize(), 24);
  EXPECT_EQ(a->getAnchorPoint(), engine::Point(0, 0));
  EXPECT_EQ(a->getPosition(), engine::Point(0, 0));
  EXPECT_EQ(b->getPosition(), engine::Point(a->getContentSize().width, 0));
  // The width is the sum of both labels and the height is the font size, 24 when the caller gives
  // none.
  EXPECT_EQ(row->getContentSize(), engine::Size(a->getContentSize().width + b->getContentSize().width, 24));
}

TEST_F(HyperTextTest, FontSizeIsTheCallers) {
  CHyperSerializer serializer;
  serializer.AddElement(std::make_unique<CHyperItemText>("x", engine::Color3B(1, 2, 3)));
  CHyperText* row = CHyperText::create(serializer, 36);
  auto* label = dynamic_cast<engine::LabelTTF*>(row->getChildren().at(0));
  EXPECT_FLOAT_EQ(label->getFontSize(), 36);
  EXPECT_EQ(row->getContentSize().height, 36);
}

TEST_F(HyperTextTest, MalformedMarkupIsAnEmptyRow) {
  // 13 is the full length of this markup, so the failure comes from the unclosed element and not
  // from a cut. The row still exists, but with height 0 instead of 24.
  CHyperText* row = CHyperText::create("<m><Red>a</m>", 13);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->getChildrenCount(), 0u);
  EXPECT_EQ(row->getContentSize(), engine::Size(0, 0));
}

}  // namespace
