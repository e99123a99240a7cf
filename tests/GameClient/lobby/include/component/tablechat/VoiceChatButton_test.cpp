/*
 * Drives a press-and-hold button with simulated touches and checks the numbers it hands to its
 * callback: 0 when a press begins, 2 when it is let go, 1 when the finger moves up too far. The
 * callback appends each number to a vector, so a test compares the whole sequence and a surplus
 * event fails just as a missing one does. The remaining cases cover how the two pictures are built
 * and how the touch priority reaches the dispatcher.
 */
#include "component/tablechat/VoiceChatButton.h"

#include <vector>

#include "ServicesWidgetTest.h"
#include "engine/TestSupport.h"

namespace {

using component_test::ServicesWidgetTest;

const char kNormal[] = "game/common/TableChat/voiceChatBtn.png";
const char kPressed[] = "game/common/TableChat/voiceChatBtn1.png";
const engine::Point kAt(900, 200);

class VoiceChatButtonTest : public ServicesWidgetTest {
 protected:
  void SetUp() override {
    ServicesWidgetTest::SetUp();
    holder = engine::Node::create();
    // The extra node between scene and button lets a test hide an ancestor while the button's own
    // visible flag stays true.
    scene->addChild(holder);
    button = CVoiceChatButton::create(kNormal, kPressed);
    button->setAnchorPoint(engine::Point(0.5f, 0.5f));
    button->setPosition(kAt);
    button->SetCallback([this](int event) { events.push_back(event); });
    holder->addChild(button);
  }

  engine::Node* holder = nullptr;
  CVoiceChatButton* button = nullptr;
  std::vector<int> events;
};

TEST_F(VoiceChatButtonTest, HoldStartsAndReleaseStops) {
  engine::test::touchBegin(kAt);
  EXPECT_EQ(events, std::vector<int>{0});
  EXPECT_TRUE(button->isPressed());
  EXPECT_FALSE(button->GetNormalSprite()->isVisible());
  EXPECT_TRUE(button->GetPressedSprite()->isVisible());
  engine::test::touchEnd(kAt);
  EXPECT_EQ(events, (std::vector<int>{0, 2}));
  EXPECT_TRUE(button->GetNormalSprite()->isVisible());
}

TEST_F(VoiceChatButtonTest, MovingUpMoreThanAHundredCancels) {
  engine::test::touchBegin(kAt);
  engine::test::touchMove(engine::Point(kAt.x, kAt.y + 100));
  EXPECT_EQ(events, std::vector<int>{0});  // exactly 100: still recording
  // 101 up is past the limit of 100, and the 30 sideways does not prevent the cancel.
  engine::test::touchMove(engine::Point(kAt.x + 30, kAt.y + 101));
  EXPECT_EQ(events, (std::vector<int>{0, 1}));
  engine::test::touchMove(engine::Point(kAt.x, kAt.y + 150));
  // Returning to the start does not revive the press: once 1 was sent, this release sends no 2.
  engine::test::touchEnd(engine::Point(kAt.x, kAt.y));
  EXPECT_EQ(events, (std::vector<int>{0, 1}));  // nothing more for that touch
}

TEST_F(VoiceChatButtonTest, MovingDownOrSidewaysDoesNotCancel) {
  engine::test::touchBegin(kAt);
  // This point is far outside the 80 x 80 button, yet the press survives, because only upward
  // travel cancels it.
  engine::test::touchMove(engine::Point(kAt.x + 300, kAt.y - 150));
  engine::test::touchEnd(engine::Point(kAt.x + 300, kAt.y - 150));
  EXPECT_EQ(events, (std::vector<int>{0, 2}));
}

TEST_F(VoiceChatButtonTest, TouchesElsewhereOrWhileDisabledOrHiddenStartNothing) {
  // The button is 80 wide and anchored at its middle, so its right edge is at 900 + 40 = 940 and a
  // tap at 941 just misses.
  engine::test::tap(engine::Point(kAt.x + 41, kAt.y));
  button->setEnabled(false);
  engine::test::tap(kAt);
  button->setEnabled(true);
  button->setVisible(false);
  engine::test::tap(kAt);
  button->setVisible(true);
  holder->setVisible(false);  // a hidden container
  engine::test::tap(kAt);
  EXPECT_TRUE(events.empty());
  holder->setVisible(true);
  // The same tap works once the flags are back, which shows that the flags caused the silence
  // before.
  engine::test::tap(kAt);
  EXPECT_EQ(events, (std::vector<int>{0, 2}));
}

TEST_F(VoiceChatButtonTest, StopWithoutNotifyOnlyLetsGo) {
  engine::test::touchBegin(kAt);
  // The argument false releases the press without calling back, so the later touch end has nothing
  // left to stop.
  button->StopRecord(false);  // the table's recorder gave up
  engine::test::touchEnd(kAt);
  EXPECT_EQ(events, std::vector<int>{0});
  EXPECT_FALSE(button->isPressed());
}

TEST_F(VoiceChatButtonTest, PicturesSitAtTheOriginAndOneImageShrinksWhenPressed) {
  EXPECT_EQ(button->getContentSize(), engine::Size(80, 80));
  EXPECT_EQ(button->GetNormalSprite()->getPosition(), engine::Point(40, 40));
  EXPECT_FLOAT_EQ(button->GetPressedSprite()->getScaleX(), 1);
  CVoiceChatButton* single = CVoiceChatButton::create(kNormal, kNormal);
  ASSERT_NE(single, nullptr);
  // With one path for both states the pressed sprite is scaled to 0.9, as the pictures could not
  // be told apart otherwise.
  EXPECT_FLOAT_EQ(single->GetPressedSprite()->getScaleX(), 0.9f);
}

TEST_F(VoiceChatButtonTest, FramesStandInForMissingFilesAndMissingPicturesMakeNoButton) {
  // The sheet has to be loaded first, because these two names are looked up as frames in the
  // cache.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game/common/TableChat/VoiceChat.plist");
  EXPECT_NE(CVoiceChatButton::create("voiceChat_01.png", "voiceChat_02.png"), nullptr);
  EXPECT_EQ(CVoiceChatButton::create(kNormal, nullptr), nullptr);
  EXPECT_EQ(CVoiceChatButton::create(nullptr, nullptr), nullptr);
  expectMissing("game/common/TableChat/none.png");
  EXPECT_EQ(CVoiceChatButton::create("game/common/TableChat/none.png", kPressed), nullptr);
}

TEST_F(VoiceChatButtonTest, PriorityIsKeptOnTheDispatcher) {
  button->setTouchPriority(-5);
  auto* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
  EXPECT_EQ(dispatcher->getPriority(button), -5);
  button->removeFromParentAndCleanup(true);
  EXPECT_FALSE(dispatcher->isRegistered(button));
}

}  // namespace
