/*
 * Checks an orbit's angles and radius over time, once in a card flip run by the scene and once by
 * calling update() directly. create() takes the duration, then pairs of start and change for
 * radius, Z angle and X angle. RefPtr keeps the actions alive so that they can be read after their
 * sequences have finished.
 */
#include "engine/OrbitCamera.h"

#include <gtest/gtest.h>

#include "engine/ActionInstant.h"
#include "engine/Sprite.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

namespace {

using engine::OrbitCamera;

class OrbitCameraTest : public engine::test::EngineTest {};

// A card flip: the back turns edge-on in 0.3 s and hides; the face turns in.
TEST_F(OrbitCameraTest, CardFlipTurnsEdgeOnThenBack) {
  engine::Scene* scene = engine::test::runScene();
  engine::Node* back = engine::Node::create();
  engine::Node* face = engine::Node::create();
  face->setVisible(false);
  scene->addChild(back);
  scene->addChild(face);
  engine::RefPtr<OrbitCamera> away(OrbitCamera::create(0.3f, 1, 0, 0, -90, 0, 0));
  engine::RefPtr<OrbitCamera> in(OrbitCamera::create(0.3f, 1, 0, 90, -90, 0, 0));
  back->runAction(engine::Sequence::create(away.get(), engine::Hide::create()));
  // The delay equals the first turn, so the face appears as the back hides, and then turns from 90
  // to 0.
  face->runAction(
      engine::Sequence::create(engine::DelayTime::create(0.3f), engine::Show::create(), in.get()));
  advance(5.0 / 30);  // five frames of the 0.3 s turn
  // 5/30 s is 5/9 of the turn, and 5/9 of -90 is -50.
  EXPECT_NEAR(away->getAngleZ(), -50, 0.01);
  EXPECT_FALSE(away->isEdgeOn());
  advance(0.2);
  EXPECT_TRUE(away->isEdgeOn());
  EXPECT_FALSE(back->isVisible());
  EXPECT_TRUE(face->isVisible());
  advance(0.35);
  EXPECT_EQ(in->getAngleZ(), 0);
  EXPECT_EQ(in->getRadius(), 1);
}

TEST_F(OrbitCameraTest, ReverseRunsTheOrbitBack) {
  engine::RefPtr<OrbitCamera> o(OrbitCamera::create(1, 1, 2, 0, -90, 10, 20));
  engine::RefPtr<OrbitCamera> r(o->reverse());
  r->update(0);
  // The reverse starts where the orbit ends: Z 0 - 90 = -90, radius 1 + 2 = 3, X 10 + 20 = 30.
  EXPECT_EQ(r->getAngleZ(), -90);
  EXPECT_EQ(r->getRadius(), 3);
  EXPECT_EQ(r->getAngleX(), 30);
  r->update(1);
  EXPECT_EQ(r->getAngleZ(), 0);
  EXPECT_EQ(r->getAngleX(), 10);
}

}  // namespace
