/*
 * Checks that a clipping node drives its stencil's lifecycle and uses the stencil's area for hit
 * tests. The stencil is never added as a child by the tests; it starts running when the clipping
 * node joins a running scene and stops when that node leaves or takes another stencil. Each test
 * therefore runs a scene first and then attaches the clipping node.
 */
#include "engine/ClippingNode.h"

#include <gtest/gtest.h>

#include "engine/ActionInterval.h"
#include "engine/DrawNode.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

namespace {

using engine::ClippingNode;
using engine::Node;
using engine::Point;
using engine::Size;

class ClippingNodeTest : public engine::test::EngineTest {};

TEST_F(ClippingNodeTest, StencilRunsItsActionsWhileTheClippingNodeIsOnTheStage) {
  engine::Scene* scene = engine::test::runScene();
  Node* stencil = Node::create();
  // This reference keeps the stencil readable after the clipping node is removed below.
  stencil->retain();
  stencil->setPosition(Point(-150, 0));
  // The sweep of a button's shine: move right over 1 s.
  stencil->runAction(engine::MoveBy::create(1, Point(300, 0)));
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->retain();
  advance(0.5);
  EXPECT_EQ(stencil->getPosition(), Point(-150, 0));  // off the stage: paused
  scene->addChild(clip);
  clip->release();
  // The half second spent off the stage moved nothing, so the full 1 s action runs here: -150 +
  // 300 = 150.
  advance(1.1);
  EXPECT_TRUE(stencil->getPosition().fuzzyEquals(Point(150, 0), 0.01f));
  EXPECT_TRUE(stencil->isRunning());
  clip->removeFromParent();
  EXPECT_FALSE(stencil->isRunning());
  stencil->release();
}

TEST_F(ClippingNodeTest, FlagsAreRecordedAndTheStencilAnswersHitTests) {
  engine::Scene* scene = engine::test::runScene();
  Node* stencil = Node::create();
  stencil->setContentSize(Size(100, 40));
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setPosition(Point(200, 100));
  scene->addChild(clip);
  EXPECT_EQ(clip->getAlphaThreshold(), 1);
  clip->setAlphaThreshold(0);
  clip->setInverted(false);
  EXPECT_EQ(clip->getAlphaThreshold(), 0);
  struct Case {
    Point world;
    // With the clip at (200, 100) and a 100 by 40 stencil, the area spans x 200 to 300 and y 100
    // to 140, edges included, so 199 and 141 fall just outside.
    bool inside;
  } cases[] = {{{200, 100}, true}, {{300, 140}, true}, {{199, 120}, false}, {{250, 141}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(clip->isPointInStencil(c.world), c.inside) << c.world.x << "," << c.world.y;
  clip->setInverted(true);
  for (const Case& c : cases) EXPECT_EQ(clip->isPointInStencil(c.world), !c.inside);
}

TEST_F(ClippingNodeTest, ReplacingTheStencilOnTheStageMovesTheLifecycle) {
  engine::Scene* scene = engine::test::runScene();
  Node* first = Node::create();
  ClippingNode* clip = ClippingNode::create(first);
  scene->addChild(clip);
  EXPECT_TRUE(first->isRunning());
  // Held so that its running state can still be read once the clip has swapped it out.
  first->retain();
  engine::DrawNode* second = engine::DrawNode::create();
  clip->setStencil(second);
  EXPECT_FALSE(first->isRunning());
  EXPECT_TRUE(second->isRunning());
  EXPECT_EQ(clip->getStencil(), second);
  first->release();
  clip->setStencil(nullptr);
  EXPECT_FALSE(clip->isPointInStencil(Point(0, 0)));
}

}  // namespace
