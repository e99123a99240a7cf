/*
 * Checks the countdown tip shown during the phases of a round. The remaining time lives in the
 * static m_leastTime, not in the tip, so a new tip either restarts the count or carries on from
 * the one it replaces. Frames then run it down and refresh the digits.
 */
#include "NiuNiuTip.h"

#include <gtest/gtest.h>

#include "engine_testing/EngineTest.h"
#include "engine/TestSupport.h"

namespace {

class NiuNiuTipTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The static outlives each tip and each test, so it is cleared to keep one test's count out of
    // the next.
    CNiuNiuTip::m_leastTime = 0;
    scene = engine::test::runScene();
  }
  CNiuNiuTip* Show(int type, bool flag) {
    if (tip) tip->removeFromParent();
    tip = CNiuNiuTip::create(type, flag);
    if (tip) scene->addChild(tip);
    return tip;
  }
  static std::string PictureOf(CNiuNiuTip* t) {
    for (engine::Node* child : t->getChildren()) {
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) return sprite->getTexture()->getPath();
    }
    return "";
  }
  engine::Scene* scene = nullptr;
  CNiuNiuTip* tip = nullptr;
};

TEST_F(NiuNiuTipTest, EachTypeSetsItsCountdownAndPicture) {
  struct Case {
    int type;
    bool flag;
    float before;
    float after;
    const char* picture;
  } const cases[] = {
      {0, false, 3, 8, "game/niuniu/tip/nn_tip_qiang.png"},
      {1, true, 3, 3, "game/niuniu/tip/nn_tip_qiang_wait.png"},
      {2, false, 3, 10, "game/niuniu/tip/nn_tip_downchip.png"},
      {3, true, 3, 10, "game/niuniu/tip/nn_tip_downchip_wait.png"},
      {3, false, 3, 3, "game/niuniu/tip/nn_tip_downchip_wait.png"},
      {4, false, 3, 10, "game/niuniu/tip/nn_tip_selniu.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Starting from 3 tells the two behaviours apart: a tip that restarts the count changes it to
    // 8 or 10, and one that continues it leaves 3.
    CNiuNiuTip::m_leastTime = c.before;
    ASSERT_NE(Show(c.type, c.flag), nullptr);
    EXPECT_FLOAT_EQ(CNiuNiuTip::m_leastTime, c.after);
    EXPECT_EQ(PictureOf(tip), c.picture);
    EXPECT_EQ(tip->GetDigits()->getString(), "00");
  }
  EXPECT_EQ(CNiuNiuTip::create(5, false), nullptr);
  EXPECT_EQ(CNiuNiuTip::create(-1, true), nullptr);
}

TEST_F(NiuNiuTipTest, ShowsSevenAfterTheFirstFrameAndCountsOnAcrossTheWaitTip) {
  Show(0, false);
  // The digits stay at 00 until a frame runs. One frame takes 8 to just under 8, and whole seconds
  // are cut, not rounded, giving 07.
  stepFrame();
  EXPECT_EQ(tip->GetDigits()->getString(), "07");
  advance(1.0);  // 6.9 s left
  EXPECT_EQ(tip->GetDigits()->getString(), "06");
  Show(1, false);  // the bid is in: the count goes on from 6.9
  EXPECT_EQ(tip->GetDigits()->getString(), "00");
  advance(1.0);
  EXPECT_EQ(tip->GetDigits()->getString(), "05");
  advance(10);
  EXPECT_EQ(tip->GetDigits()->getString(), "00");
  EXPECT_FLOAT_EQ(CNiuNiuTip::m_leastTime, 0);
}

}  // namespace
