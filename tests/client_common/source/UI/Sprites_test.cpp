/*
 * Checks four widgets: a gray sprite with its own shader, a panel made of nine pieces, a shake
 * action and a two-state switch. The sprite and panel tests read back what was set on the engine
 * objects, such as shader sources, anchors and texture rects, and not drawn pixels. The shake
 * tests run frames and compare the node's position with its start. The switch tests send taps and
 * count the notifications that reach a listener. An image file that is missing on purpose is
 * announced with expectMissing() before it is loaded.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "UI/GraySprite.h"
#include "UI/Shake.h"
#include "UI/Sprite9.h"
#include "UI/SwitchButton.h"
#include "UiTestSupport.h"
#include "util/Random.h"
#include "engine/TestSupport.h"

namespace {

using engine::Point;
using engine::Size;

class SpritesTest : public uikit_test::UiTest {};

TEST_F(SpritesTest, GraySpriteHasItsOwnLinkedProgram) {
  CGraySprite* gray = CGraySprite::create("test/btn.png");
  ASSERT_NE(gray, nullptr);
  engine::GLProgram* program = gray->getShaderProgram();
  ASSERT_NE(program, nullptr);
  EXPECT_TRUE(program->isLinked());
  EXPECT_TRUE(program->uniformsUpdated());
  EXPECT_EQ(program->getVertexSource(), engine::kPositionTextureColorVert);
  EXPECT_NE(program->getFragmentSource().find("0.299, 0.587, 0.114"), std::string::npos);
  // The vertex colour is not applied: opacity 0 still draws the image's alpha.
  EXPECT_EQ(program->getFragmentSource().find("v_fragmentColor"), std::string::npos);
  // The indices are part of the check: a name bound to another slot would read the wrong vertex
  // data.
  const std::map<std::string, int> attributes{{"a_position", 0}, {"a_color", 1}, {"a_texCoord", 2}};
  EXPECT_EQ(program->getAttributes(), attributes);
  // With a count of 2 the program would stay alive after its sprite is gone.
  EXPECT_EQ(program->getReferenceCount(), 1u);  // the sprite holds the only reference

  // A plain sprite from the same image must stay without a program, so the gray effect belongs to
  // the sprite and not to the shared image.
  EXPECT_EQ(engine::Sprite::create("test/btn.png")->getShaderProgram(), nullptr);

  expectMissing("test/none.png");
  EXPECT_EQ(CGraySprite::create("test/none.png"), nullptr);
  EXPECT_EQ(CGraySprite::create(nullptr), nullptr);
  ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("test/frames.plist"));
  // The frame must be in the cache before this call. This second way of creating a sprite has to
  // attach the program as well.
  CGraySprite* framed = CGraySprite::createWithSpriteFrameName("btn_frame.png");
  ASSERT_NE(framed, nullptr);
  EXPECT_NE(framed->getShaderProgram(), nullptr);
}

// Describes a panel whose corners, at indices 0, 2, 6 and 8, use one image and whose other five
// pieces use another. With keepLayout 0 the panel places and sizes its pieces; with 1 it leaves
// them as created.
SPRITE9_INFO info20(int keepLayout, Size size) {
  SPRITE9_INFO info;
  info.keepLayout = keepLayout;
  info.size = size;
  for (int i = 0; i < 9; ++i)
    info.images[i] = (i == 0 || i == 2 || i == 6 || i == 8) ? "test/corner20.png" : "test/edge.png";
  return info;
}

TEST_F(SpritesTest, Sprite9TilesItsEdgesAndCentre) {
  CSprite9* panel = CSprite9::create(info20(0, Size(100, 50)));
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isIgnoreAnchorPointForPosition());
  // Without cascading, an opacity or colour set on the panel would not reach its pieces, and the
  // fade at the end of this test would fail.
  EXPECT_TRUE(panel->isCascadeOpacityEnabled());
  EXPECT_TRUE(panel->isCascadeColorEnabled());
  EXPECT_EQ(panel->getChildrenCount(), 9u);
  // The panel was created 100 wide, so the table below checks the layout made on a resize and not
  // only the first one.
  panel->setContentSize(Size(300, 50));
  EXPECT_EQ(panel->getContentSize().width, 300);

  struct Expect {
    int piece;
    Point anchor, position;
    Size rect;
  };
  // Corners keep their 20 x 20 size and the rest fills the gap: 300 - 20 - 20 = 260 wide and 50 -
  // 20 - 20 = 10 high. Right pieces are anchored at their right edge and top pieces at their top
  // edge, so they stay flush with the border.
  const Expect expects[] = {
      {CSprite9::BottomLeft, {0, 0}, {0, 0}, {20, 20}},    {CSprite9::Bottom, {0, 0}, {20, 0}, {260, 20}},
      {CSprite9::BottomRight, {1, 0}, {300, 0}, {20, 20}}, {CSprite9::Left, {0, 0}, {0, 20}, {20, 10}},
      {CSprite9::Center, {0, 0}, {20, 20}, {260, 10}},     {CSprite9::Right, {1, 0}, {300, 20}, {20, 10}},
      {CSprite9::TopLeft, {0, 1}, {0, 50}, {20, 20}},      {CSprite9::Top, {0, 1}, {20, 50}, {260, 20}},
      {CSprite9::TopRight, {1, 1}, {300, 50}, {20, 20}},
  };
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.piece);
    engine::Sprite* piece = panel->getPiece(e.piece);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getAnchorPoint(), e.anchor);
    EXPECT_EQ(piece->getPosition(), e.position);
    EXPECT_EQ(piece->getTextureRect().size, e.rect);
    EXPECT_EQ(piece->getTextureRect().origin, Point(0, 0));
  }
  const engine::TexParams& bottom = panel->getPiece(CSprite9::Bottom)->getTexture()->getTexParameters();
  // The rect is wider than the 20 pixel image, so tiling relies on the repeat mode: 260 / 20 gives
  // 13 copies. The centre grows both ways and needs it on both axes.
  EXPECT_EQ(bottom.wrapS, GL_REPEAT);
  const engine::TexParams& centre = panel->getPiece(CSprite9::Center)->getTexture()->getTexParameters();
  EXPECT_EQ(centre.wrapS, GL_REPEAT);
  EXPECT_EQ(centre.wrapT, GL_REPEAT);

  // Fading the panel reaches every piece.
  panel->setOpacity(100);
  EXPECT_EQ(panel->getPiece(CSprite9::Center)->getDisplayedOpacity(), 100);
}

// The pieces keep the sprite defaults and their full 20 x 20 rect. Only the panel's own size
// follows setContentSize().
TEST_F(SpritesTest, Sprite9KeepLayoutLeavesThePiecesAlone) {
  CSprite9* panel = CSprite9::create(info20(1, Size(100, 50)));
  panel->setContentSize(Size(300, 80));
  for (int i = 0; i < CSprite9::PieceCount; ++i) {
    engine::Sprite* piece = panel->getPiece(i);
    EXPECT_EQ(piece->getPosition(), Point(0, 0));
    EXPECT_EQ(piece->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(piece->getTextureRect().size, Size(20, 20));
  }
  EXPECT_EQ(panel->getContentSize(), Size(300, 80));
}

// The gap would be 30 - 40 = -10 wide and 10 - 40 = -30 high, and both are clamped to 0. The top
// piece loses its width but keeps its image height of 20.
TEST_F(SpritesTest, Sprite9SmallerThanItsCornersClampsTheTiles) {
  CSprite9* panel = CSprite9::create(info20(0, Size(30, 10)));
  EXPECT_EQ(panel->getPiece(CSprite9::Center)->getTextureRect().size, Size(0, 0));
  EXPECT_EQ(panel->getPiece(CSprite9::Top)->getTextureRect().size, Size(0, 20));
}

// One missing image does not make create() fail, but it stops the layout: the top piece stays at
// (0, 0) and not at (20, 50). Users of getPiece() must therefore expect null.
TEST_F(SpritesTest, Sprite9WithAMissingPieceIsNotLaidOut) {
  expectMissing("test/none.png");
  SPRITE9_INFO info = info20(0, Size(100, 50));
  info.images[4] = "test/none.png";
  CSprite9* panel = CSprite9::create(info);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getPiece(CSprite9::Center), nullptr);
  EXPECT_EQ(panel->getPiece(CSprite9::Top)->getPosition(), Point(0, 0));
  EXPECT_EQ(panel->getContentSize(), Size(100, 50));
}

TEST_F(SpritesTest, ShakeOffsetsComeFromTheClientsRandomSource) {
  // Draw 0 is the most negative offset, draw 2^31 - 1 the most positive.
  bool low = true;
  // The flag flips before it is tested, so the first draw is 0 and the second is the maximum. The
  // horizontal offset is drawn first, which gives x = 100 - 4 and y = 200 + 4.
  Kestov::SetRandomSource([&low] { return (low = !low) ? 0x7FFFFFFFL : 0L; });
  engine::Node* node = engine::Node::create();
  node->setPosition(Point(100, 200));
  scene->addChild(node);
  node->runAction(CShake::create(0.5f, 4));
  stepFrame();
  // The source refers to a local variable, so it must be replaced before the test returns.
  Kestov::SetRandomSource(nullptr);
  EXPECT_FLOAT_EQ(node->getPositionX(), 96);
  // The offset range excludes its upper end, so the largest draw need not give exactly 204.
  EXPECT_NEAR(node->getPositionY(), 204, 1e-4);
}

TEST_F(SpritesTest, ShakeJittersWithinItsStrengthAndPutsTheTargetBack) {
  // A fixed seed makes the sequence of offsets repeatable.
  srand48(7);
  engine::Node* node = engine::Node::create();
  node->setPosition(Point(100, 200));
  scene->addChild(node);
  node->runAction(CShake::create(0.5f, 4));
  bool moved = false;
  for (int frame = 0; frame < 14; ++frame) {
    stepFrame();
    const Point p = node->getPosition();
    // The bounds hold on every frame only if each offset is applied to the starting position;
    // added to the previous one, the offsets could drift away.
    EXPECT_GE(p.x, 96);
    EXPECT_LT(p.x, 104);
    EXPECT_GE(p.y, 196);
    EXPECT_LT(p.y, 204);
    // Guards against an action that does nothing, which would pass all the bounds.
    moved = moved || p != Point(100, 200);
  }
  EXPECT_TRUE(moved);
  advance(0.5);
  EXPECT_EQ(node->getPosition(), Point(100, 200));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

  // A copy keeps duration and strengths; a zero vertical strength never moves y.
  CShake* copy = CShake::create(2.0f, 3, 0)->clone();
  EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
  node->runAction(copy);
  for (int frame = 0; frame < 5; ++frame) {
    stepFrame();
    EXPECT_EQ(node->getPositionY(), 200);
  }
  advance(2.0);
  EXPECT_EQ(node->getPosition(), Point(100, 200));
}

class SwitchTest : public uikit_test::UiTest {
 protected:
  // Counts the notifications. It derives from Ref because the switch calls it through a target
  // object and a member selector.
  struct Listener : engine::Ref {
    int changes = 0;
    void onChanged(engine::Ref*) { ++changes; }
  };

  CSwitchButton* addSwitch() {
    CSwitchButton* sw = CSwitchButton::create("test/bg.png", "test/on.png", "test/off.png");
    sw->setPosition(Point(100, 100));  // a plain node: (100, 100) to (180, 130)
    scene->addChild(sw);
    // The fixture takes no reference of its own, so the pointer may be read only while the pool or
    // another owner keeps the listener alive.
    listener = new Listener;
    listener->autorelease();
    sw->setOnChangedEvent(listener, menu_selector(Listener::onChanged));
    return sw;
  }
  Listener* listener = nullptr;
};

// The switch takes its size from the background, 80 x 30. The on sprite sits at the middle of the
// left edge and the off sprite at the middle of the right edge, and the state shows one and hides
// the other.
TEST_F(SwitchTest, LayoutFollowsTheBackground) {
  CSwitchButton* sw = addSwitch();
  EXPECT_EQ(sw->getContentSize(), Size(80, 30));
  EXPECT_EQ(sw->getOnSprite()->getAnchorPoint(), Point(0, 0.5f));
  EXPECT_EQ(sw->getOnSprite()->getPosition(), Point(0, 15));
  EXPECT_EQ(sw->getOffSprite()->getAnchorPoint(), Point(1, 0.5f));
  EXPECT_EQ(sw->getOffSprite()->getPosition(), Point(80, 15));
  EXPECT_TRUE(sw->isSwitchOn());
  EXPECT_TRUE(sw->getOnSprite()->isVisible());
  EXPECT_FALSE(sw->getOffSprite()->isVisible());
  // The anchor comes first, then the position in the switch's own space.
  sw->setOnPos(Point(0.5f, 0.5f), Point(10, 10));
  sw->setOffPos(Point(0.5f, 0.5f), Point(70, 10));
  EXPECT_EQ(sw->getOnSprite()->getPosition(), Point(10, 10));
  EXPECT_EQ(sw->getOffSprite()->getPosition(), Point(70, 10));
}

TEST_F(SwitchTest, TapsFlipAndNotify) {
  CSwitchButton* sw = addSwitch();
  engine::test::tap(Point(120, 110));
  EXPECT_FALSE(sw->isSwitchOn());
  EXPECT_TRUE(sw->getOffSprite()->isVisible());
  EXPECT_EQ(listener->changes, 1);
  // Ending outside changes nothing; moving does nothing (no dragging).
  engine::test::pressMoveRelease(Point(120, 110), Point(400, 400), 3);
  EXPECT_FALSE(sw->isSwitchOn());
  EXPECT_EQ(listener->changes, 1);
  engine::test::tap(Point(400, 400));
  EXPECT_EQ(listener->changes, 1);
}

// The second argument asks for a notification, which is sent only if the state really changes. The
// switch starts on, so setting it on reports nothing, setting it off silently reports nothing, and
// setting it on again counts 1.
TEST_F(SwitchTest, SetOnOffNotifiesOnlyOnChangeWhenAsked) {
  CSwitchButton* sw = addSwitch();
  sw->setOnOff(true, true);
  EXPECT_EQ(listener->changes, 0);
  sw->setOnOff(false, false);
  EXPECT_EQ(listener->changes, 0);
  EXPECT_FALSE(sw->getOnSprite()->isVisible());
  sw->setOnOff(true, true);
  EXPECT_EQ(listener->changes, 1);
}

TEST_F(SwitchTest, DisabledOrHiddenSwitchIgnoresTaps) {
  CSwitchButton* sw = addSwitch();
  sw->setEnabled(false);
  EXPECT_FALSE(sw->isEnabled());
  engine::test::tap(Point(120, 110));
  EXPECT_TRUE(sw->isSwitchOn());
  EXPECT_TRUE(sw->getOnSprite()->isVisible());  // looks the same
  sw->setEnabled(true);
  // The switch is enabled again and only its parent is hidden, so the tap must be refused because
  // of an ancestor's visibility.
  scene->setVisible(false);
  engine::test::tap(Point(120, 110));
  EXPECT_TRUE(sw->isSwitchOn());
  EXPECT_EQ(listener->changes, 0);
}

TEST_F(SwitchTest, PriorityTakesEffectOnTheNextEntry) {
  CSwitchButton* sw = addSwitch();
  auto* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
  // Only stores the value: the dispatcher keeps the priority it was given when the switch entered
  // the stage, until the switch leaves and enters again.
  sw->setPriority(-3);
  EXPECT_EQ(dispatcher->getPriority(sw), 0);
  sw->retain();
  sw->removeFromParent();
  EXPECT_FALSE(dispatcher->isRegistered(sw));
  scene->addChild(sw);
  // The scene holds the switch again, so the reference that carried it through the removal can go.
  sw->release();
  EXPECT_EQ(dispatcher->getPriority(sw), -3);
}

TEST_F(SwitchTest, MissingImagesGiveNull) {
  EXPECT_EQ(CSwitchButton::create(nullptr, "test/on.png", "test/off.png"), nullptr);
  // The overload that takes sprites refuses null parts even when the background is present.
  EXPECT_EQ(CSwitchButton::create(engine::Sprite::create("test/bg.png"), nullptr, nullptr), nullptr);
  expectMissing("test/none.png");
  EXPECT_EQ(CSwitchButton::create("test/bg.png", "test/none.png", "test/off.png"), nullptr);
}

}  // namespace
