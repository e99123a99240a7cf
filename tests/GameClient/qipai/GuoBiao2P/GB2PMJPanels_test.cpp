// The two-player game's fan badge and mission panel.
#include "GB2PMJPanels.h"

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "testkit/GameTableEnv.h"

using namespace GB2PMJ;

namespace {

// The panels are created on their own, with no table seated; the environment only supplies the
// running engine.
class GB2PMJPanels : public ::testing::Test {
 protected:
  void SetUp() override { env = std::make_unique<testkit::GameTableEnv>(); }
  std::unique_ptr<testkit::GameTableEnv> env;
};

}  // namespace

TEST_F(GB2PMJPanels, TheFanBadgeReplacesItsNumber) {
  GB2PMJFanPanel* badge = GB2PMJFanPanel::create();
  ASSERT_NE(badge, nullptr);
  badge->SetValue(8);
  // The second value must take the first number's label away, not lay a new one over it. GetNumber
  // shows just the latest, so the children are counted as well.
  badge->SetValue(16);
  ASSERT_NE(badge->GetNumber(), nullptr);
  EXPECT_EQ(badge->GetNumber()->getString(), "16");
  int numbers = 0;
  for (engine::Node* child : badge->getChildren())
    if (dynamic_cast<engine::LabelAtlas*>(child) != nullptr) ++numbers;
  EXPECT_EQ(numbers, 1);
  // Number and fan word together are centred on the badge.
  const float width = badge->getContentSize().width;
  // Two digits of 22 and a fan word of 26 make 70, and half of the remaining width goes to the
  // left. The word starts 2 * 22 = 44 after the number.
  EXPECT_FLOAT_EQ(badge->GetNumber()->getPosition().x, (width - (2 * 22 + 26)) / 2);
  EXPECT_FLOAT_EQ(badge->GetFanWord()->getPosition().x, badge->GetNumber()->getPosition().x + 44);
}

TEST_F(GB2PMJPanels, AMissionIsChiPengGangOrTing) {
  const struct {
    int op;
    bool made;
  } cases[] = {{1, true},  {8, true},  {16, true},   {256, true},
               {0, false}, {2, false}, {128, false}, {-1, false}};
  // For an operation that is no mission, create returns null instead of an empty panel, so a
  // caller has to check the pointer before using it.
  for (const auto& c : cases) {
    GB2PMJMissionPanel* panel = GB2PMJMissionPanel::create(c.op, 0x21, 3);
    EXPECT_EQ(panel != nullptr, c.made) << c.op;
    if (panel != nullptr) {
      EXPECT_EQ(panel->GetMultiple()->getString(), "3");
    }
  }
}

TEST_F(GB2PMJPanels, EachMetMissionAddsItsStampAndArrow) {
  GB2PMJMissionPanel* panel = GB2PMJMissionPanel::create(8, 0x21, 2);
  ASSERT_NE(panel, nullptr);
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  ASSERT_NE(scene, nullptr);
  scene->addChild(panel);  // actions run on a node of the running scene
  // The first argument picks the side, true for the local seat; the second skips the animation.
  // Without the skip, the stamp starts at three times its size and has shrunk to 1 by 0.6 seconds.
  panel->SetComplete(true, false);
  ASSERT_NE(panel->GetStamp(), nullptr);
  EXPECT_FLOAT_EQ(panel->GetStamp()->getScale(), 3.0f);
  env->Advance(0.6);
  EXPECT_FLOAT_EQ(panel->GetStamp()->getScale(), 1.0f);
  ASSERT_NE(panel->GetArrow(), nullptr);
  EXPECT_FLOAT_EQ(panel->GetArrow()->getAnchorPoint().y, 1.0f);  // pointing down at the local seat
  // Kept only to compare addresses: the second call makes a new stamp, and the getter then returns
  // that one.
  engine::Sprite* stamp = panel->GetStamp();
  panel->SetComplete(false, true);  // the opponent's, at once
  EXPECT_NE(panel->GetStamp(), stamp);
  EXPECT_FLOAT_EQ(panel->GetStamp()->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(panel->GetArrow()->getAnchorPoint().y, 0.0f);  // pointing up at the opponent
  // The getters give the latest stamp and arrow, so the children are counted to show that the
  // local seat's pair is still there beside the opponent's. The arrows are matched by the start of
  // their path, whichever way they point.
  int stamps = 0, arrows = 0;
  for (engine::Node* child : panel->getChildren())
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
      stamps += sprite->getTextureSource() == "game/gb2pmj/mission/Finish.png";
      arrows += sprite->getTextureSource().rfind("game/gb2pmj/mission/Arrow", 0) == 0;
    }
  EXPECT_EQ(stamps, 2);
  EXPECT_EQ(arrows, 2);
}
