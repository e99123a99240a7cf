// The fish table through the real client at the loopback server: seating and
// views, a shot by touch from the request to the capture, and the faults that a
// table start, a lock and a hostile chair used to reach.
#include <gtest/gtest.h>

#include "FireManager.h"
#include "FishManager.h"
#include "FishTableEnv.h"
#include "FishViews.h"
#include "PaoManager.h"
#include "engine/TestSupport.h"
#include "util/Random.h"

using fishtest::FishTableTest;
using fishtest::Resting;

namespace {

class FishTable : public FishTableTest {};

TEST_F(FishTable, TheWelcomeSeatsCannonsPanelsAndWaitersByView) {
  Seat(2, 1);  // the local player on chair 2, an opponent on chair 3
  const Fish::MyData& data = Fish::MyData::instance();
  EXPECT_TRUE(data.seatedHere());
  EXPECT_EQ(data.localChair(), 2);
  // the local player at the bottom: chair 2 at view 0, chair 3 at view 1
  ASSERT_NE(table->paoManager()->getPao(2), nullptr);
  ASSERT_NE(table->paoManager()->getPao(3), nullptr);
  EXPECT_EQ(table->paoManager()->getPao(0), nullptr);
  EXPECT_FLOAT_EQ(table->paoManager()->getPao(2)->getPosition().x, 512 - 190);
  EXPECT_FLOAT_EQ(table->paoManager()->getPao(3)->getPosition().x, 512 + 190);
  EXPECT_FLOAT_EQ(table->paoManager()->getPao(3)->getPosition().y, 0);
  EXPECT_NE(table->paoManager()->getPao(2)->plusButton(), nullptr);
  EXPECT_EQ(table->paoManager()->getPao(3)->plusButton(), nullptr);
  EXPECT_NE(table->playerManager()->panel(0), nullptr);
  EXPECT_NE(table->playerManager()->panel(1), nullptr);
  EXPECT_EQ(table->playerManager()->waiter(0), nullptr);
  EXPECT_NE(table->playerManager()->waiter(2), nullptr);
  EXPECT_NE(table->playerManager()->waiter(3), nullptr);
  EXPECT_EQ(table->paoManager()->getPao(2)->size(), 1);
  EXPECT_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
}

TEST_F(FishTable, ATouchShotFliesToTheFishAndTheCaptureFollows) {
  Seat(0, 1);
  Push(dealer->AddFish({Resting(1)}));
  Play(0.1);
  Fish::Fish* fish = fishes()->findFish(1);
  ASSERT_NE(fish, nullptr);
  ASSERT_TRUE(fish->hasSprite());
  const engine::Point at = fish->getPosition();
  engine::test::touchBegin(at);
  EXPECT_TRUE(fire()->touching());
  engine::test::touchEnd(at);
  env->Frame();  // the pending shot leaves with the next frame
  Fish::MSG_FISH_FIRE_REQUEST shot;
  ASSERT_TRUE(env->WaitForClient(&shot));
  const Fish::PaoNode* pao = table->paoManager()->getPao(0);
  EXPECT_EQ(shot.angle.Get(), Fish::FireManager::calcAngle(pao->getOriginPosition(), at));
  ASSERT_TRUE(env->Drain());
  env->Frame();
  ASSERT_EQ(fishes()->bullets().size(), 1u);  // the bullet exists from the server's echo
  EXPECT_EQ(fishes()->getBulletNumberOfLocal(), 1);
  Fish::MSG_FISH_CAPTURE_REQUEST hit;
  for (int i = 0; i < 120 && env->CountSent(Fish::MSG_FISH_CAPTURE_REQUEST::kOpcode) == 0; ++i) env->Frame();
  ASSERT_TRUE(env->WaitForClient(&hit));
  EXPECT_EQ(hit.fishId, 1);
  EXPECT_EQ(hit.field3, 0);
  EXPECT_TRUE(fishes()->bullets().empty());  // removed at its hit: asked once
  Play(0.1);
  EXPECT_TRUE(fish->dying());
  EXPECT_EQ(Fish::MyData::instance().totalWin(), 12);
  EXPECT_EQ(Fish::MyData::instance().stats().at(5), 1);
  Play(2.1);
  EXPECT_EQ(fishes()->findFish(1), nullptr);  // dead and deleted
  EXPECT_EQ(Fish::MyData::instance().seat(0).gold, dealer->gold());
}

TEST_F(FishTable, ABulletOverFourFishAsksForOneOfTheFirstThreeFoundByTheRandomSeam) {
  for (long draw : {0L, 1L, 2L, 5L}) {
    Seat(0, 1);
    Push(dealer->AddFish({Resting(1), Resting(2), Resting(3), Resting(4)}));
    Play(0.1);
    std::vector<int> order;  // the fish table's own order: the order of the search
    for (const auto& entry : fishes()->fishes()) order.push_back(entry.first);
    Kestov::SetRandomSource([draw] { return draw; });
    engine::test::touchBegin(fishes()->findFish(1)->getPosition());
    engine::test::touchEnd(fishes()->findFish(1)->getPosition());
    env->Frame();
    for (int i = 0; i < 120 && env->CountSent(Fish::MSG_FISH_CAPTURE_REQUEST::kOpcode) == 0; ++i) {
      env->Frame();
      ASSERT_TRUE(env->Drain());
    }
    Kestov::SetRandomSource(nullptr);
    Fish::MSG_FISH_CAPTURE_REQUEST hit;
    ASSERT_TRUE(env->WaitForClient(&hit));
    EXPECT_EQ(hit.fishId, order[static_cast<size_t>(draw % 3)]) << draw;
    clock.reset();  // the next round at a table of its own
    env.reset();
    env = std::make_unique<testkit::GameTableEnv>();
    ASSERT_TRUE(env->loggedIn());
  }
}

}  // namespace
