/*
 * Checks how a picture is cut into nine pieces and how these are laid out when the sprite is
 * resized. Corners keep their size while the edges and the centre take up the rest, and piece
 * rectangles are measured from the bottom left.
 */
#include "engine/Scale9Sprite.h"
#include "engine/TestSupport.h"

#include <gtest/gtest.h>

#include "engine_testing/EngineTest.h"

namespace {

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;

class Scale9SpriteTest : public engine::test::EngineTest {};

// The task panel's background: a 29 x 29 picture whose centre pixel stretches.
TEST_F(Scale9SpriteTest, CapInsetsCutThePictureIntoNinePieces) {
  // The insets leave 14 + 1 + 14 = 29 on both axes.
  Scale9Sprite* s =
      Scale9Sprite::create("engine_ext_test/nine/simple_bg2.png", Rect(0, 0, 29, 29), Rect(14, 14, 1, 1));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getOriginalSize(), Size(29, 29));
  EXPECT_EQ(s->getContentSize(), Size(29, 29));
  // The corners take 28 from each axis, so the centre is 286 - 28 = 258 by 238 - 28 = 210. The top
  // row starts at 14 + 210 = 224.
  s->setContentSize(Size(286, 238));
  EXPECT_EQ(s->getPreferredSize(), Size(286, 238));
  struct Case {
    int piece;
    Rect rect;
  } cases[] = {
      {Scale9Sprite::BOTTOM_LEFT, {0, 0, 14, 14}},    {Scale9Sprite::BOTTOM, {14, 0, 258, 14}},
      {Scale9Sprite::BOTTOM_RIGHT, {272, 0, 14, 14}}, {Scale9Sprite::CENTRE, {14, 14, 258, 210}},
      {Scale9Sprite::TOP_LEFT, {0, 224, 14, 14}},     {Scale9Sprite::TOP_RIGHT, {272, 224, 14, 14}},
  };
  for (const Case& c : cases) EXPECT_EQ(s->getPieceRect(c.piece), c.rect) << c.piece;
  EXPECT_EQ(s->getInsetLeft(), 14);
  EXPECT_EQ(s->getInsetRight(), 14);
}

TEST_F(Scale9SpriteTest, ZeroInsetsTakeTheMiddleThirdAndSmallSizesNeverGoNegative) {
  Scale9Sprite* s = Scale9Sprite::create("engine_ext_test/nine/simple_bg2.png");
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->getCapInsets().origin.x, 29.0f / 3);
  // Two borders of about 9.67 need more than 10, so the centre shrinks to zero instead of going
  // negative.
  s->setContentSize(Size(10, 10));
  EXPECT_EQ(s->getPieceRect(Scale9Sprite::CENTRE).size, Size(0, 0));
  s->setInsetLeft(2);
  EXPECT_EQ(s->getInsetLeft(), 2);
}

TEST_F(Scale9SpriteTest, FadeReachesThePieces) {
  Scale9Sprite* s = Scale9Sprite::create("engine_ext_test/nine/simple_bg2.png");
  // With these flags on, opacity and colour set on the sprite pass down to its children.
  EXPECT_TRUE(s->isCascadeOpacityEnabled());
  EXPECT_TRUE(s->isCascadeColorEnabled());
}

TEST_F(Scale9SpriteTest, MissingPictureGivesNothing) {
  expectMissing("engine_ext_test/nine/none.png");
  EXPECT_EQ(Scale9Sprite::create("engine_ext_test/nine/none.png", Rect(), Rect(1, 1, 1, 1)), nullptr);
}

}  // namespace
