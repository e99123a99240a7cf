/*
 * Advances time by hand and reads the clock label of a recording tip, which shows minutes and
 * seconds and drops fractions of a second.
 */
#include "component/tablechat/VoiceChatTip.h"

#include "ServicesWidgetTest.h"
#include "UI/Animate/AnimatePacker.h"

namespace {

using component_test::ServicesWidgetTest;

class VoiceChatTipTest : public ServicesWidgetTest {};

TEST_F(VoiceChatTipTest, ClockCountsWholeSeconds) {
  Singleton<AnimatePacker>::getInstance()->loadAnimations("game/common/TableChat/VoiceChat.xml");
  CVoiceChatTip* tip = CVoiceChatTip::create();
  scene->addChild(tip);
  EXPECT_EQ(tip->GetClock()->getString(), "00:00");
  EXPECT_EQ(tip->getContentSize(), engine::Size(130, 130));
  advance(0.9);
  EXPECT_EQ(tip->GetClock()->getString(), "00:00");
  // 0.9 + 0.2 = 1.1 s, so the first whole second has passed.
  advance(0.2);
  EXPECT_EQ(tip->GetClock()->getString(), "00:01");
  advance(57.9);
  EXPECT_EQ(tip->GetClock()->getString(), "00:59");
  // 59 s becomes 60 s and carries into the minutes; 61 s more makes 121 s, shown as 02:01.
  advance(1.0);
  EXPECT_EQ(tip->GetClock()->getString(), "01:00");
  advance(61.0);
  EXPECT_EQ(tip->GetClock()->getString(), "02:01");
}

// No animation is loaded here, so the clock must not depend on one.
TEST_F(VoiceChatTipTest, WithoutItsAnimationTheClockStillRuns) {
  CVoiceChatTip* tip = CVoiceChatTip::create();
  scene->addChild(tip);
  advance(2.1);
  EXPECT_EQ(tip->GetClock()->getString(), "00:02");
}

}  // namespace
