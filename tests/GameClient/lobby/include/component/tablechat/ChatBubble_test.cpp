/*
 * Checks the chat bubbles: the plain one with its arrow, the text one sized by its label, the
 * voice one and the emoji one. The data given at creation sets the arrow, the lifetime and the
 * fade; a resize lays out background and arrow again, and advancing time makes a bubble close
 * itself. Tests that look at a bubble after it has closed retain it first, because leaving the
 * parent may drop the last reference.
 */
#include "component/tablechat/ChatBubble.h"

#include "ServicesWidgetTest.h"
#include "UI/Animate/AnimatePacker.h"
#include "UI/Sprite9.h"

namespace {

using component_test::ServicesWidgetTest;

class ChatBubbleTest : public ServicesWidgetTest {
 protected:
  static ChatBubbleData Data(int place, float offset = 0, float lifetime = 0) {
    ChatBubbleData data;
    data.arrowPlace = place;
    data.arrowOffset = offset;
    data.lifetime = lifetime;
    return data;
  }
  template <class Bubble>
  Bubble* add(Bubble* bubble) {
    // A voice bubble's create may return null, which is passed through for the caller to check.
    if (bubble) scene->addChild(bubble);
    return bubble;
  }
  static void loadAnimations() {
    Singleton<AnimatePacker>::getInstance()->loadAnimations("game/common/TableChat/VoiceChat.xml");
  }
};

// One row per place, on a bubble of 132 x 62 with the arrow offset 5.
TEST_F(ChatBubbleTest, ArrowByPlace) {
  // The arrow sits 16 inside its edge: x is 16 on the left (places 0 to 2) and 132 - 16 = 116 on
  // the right (3 to 5), y is 62 - 16 = 46 at the top (6 to 8) and 16 at the bottom (9 to 11). The
  // first place of each group is the middle, where the offset is added, as in 31 + 5 = 36; the
  // other two are the ends, where it is measured inward, as in 62 - 5 = 57.
  struct Case {
    int place;
    engine::Point anchor;
    bool flipX;
    float rotation;
    engine::Point at;
  } cases[] = {
      {0, {1, 0.5f}, false, 0, {16, 5 + 31}},  {1, {1, 1}, false, 0, {16, 62 - 5}},
      {2, {1, 0}, false, 0, {16, 5}},          {3, {0, 0.5f}, true, 0, {116, 5 + 31}},
      {4, {0, 1}, true, 0, {116, 62 - 5}},     {5, {0, 0}, true, 0, {116, 5}},
      {6, {1, 0.5f}, false, 90, {5 + 66, 46}}, {7, {1, 0}, false, 90, {5, 46}},
      {8, {1, 1}, false, 90, {132 - 5, 46}},   {9, {1, 0.5f}, false, -90, {5 + 66, 16}},
      {10, {1, 1}, false, -90, {5, 16}},       {11, {1, 0}, false, -90, {132 - 5, 16}},
  };
  for (const Case& c : cases) {
    CChatBubble* bubble = add(CChatBubble::create(Data(c.place, 5)));
    bubble->setContentSize(engine::Size(132, 62));
    engine::Sprite* arrow = bubble->GetArrow();
    EXPECT_EQ(arrow->getAnchorPoint(), c.anchor) << c.place;
    EXPECT_EQ(arrow->isFlipX(), c.flipX) << c.place;
    EXPECT_FLOAT_EQ(arrow->getRotation(), c.rotation) << c.place;
    EXPECT_EQ(arrow->getPosition(), c.at) << c.place;
    EXPECT_EQ(bubble->GetBackground()->getContentSize(), engine::Size(132, 62));
  }
}

// Known places run from 0 to 11. For 12 nothing is laid out, so the arrow keeps position (0, 0)
// and its centred anchor even after the resize.
TEST_F(ChatBubbleTest, ArrowOfAnUnknownPlaceStaysWhereItWas) {
  CChatBubble* bubble = add(CChatBubble::create(Data(12, 5)));
  bubble->setContentSize(engine::Size(132, 62));
  EXPECT_EQ(bubble->GetArrow()->getPosition(), engine::Point(0, 0));
  EXPECT_EQ(bubble->GetArrow()->getAnchorPoint(), engine::Point(0.5f, 0.5f));
}

TEST_F(ChatBubbleTest, ArrowIsPlacedForTheFirstFrameAndCanBeHidden) {
  ChatBubbleData data = Data(3, 7);
  data.showArrow = false;
  CChatBubble* bubble = add(CChatBubble::create(data));
  // Place 3 gives x = 100 - 16 = 84 and y = 50 + 7 = 57, without a resize by the caller.
  EXPECT_EQ(bubble->GetArrow()->getPosition(), engine::Point(84, 57));  // for 100 x 100
  EXPECT_FALSE(bubble->GetArrow()->isVisible());
}

// The margin is 16 on each side: 78 + 32 = 110 and 26 + 32 = 58. The arrow's y of 29 is half that
// height.
TEST_F(ChatBubbleTest, TextBubbleIs32LargerThanItsText) {
  CTextChatBubble* bubble = add(CTextChatBubble::create(Data(3, 0), "大家好"));
  const engine::Size text = bubble->GetLabel()->getContentSize();
  EXPECT_EQ(text, engine::Size(78, 26));
  EXPECT_EQ(bubble->getContentSize(), engine::Size(110, 58));
  EXPECT_EQ(bubble->GetLabel()->getPosition(), engine::Point(16, 16));
  EXPECT_EQ(bubble->GetLabel()->getColor(), engine::Color3B(111, 42, 9));
  EXPECT_EQ(bubble->GetArrow()->getPosition(), engine::Point(110 - 16, 29));
}

TEST_F(ChatBubbleTest, LifetimeThenFadeThenClose) {
  int closed = 0;
  CChatBubble* bubble = add(CTextChatBubble::create(Data(0, 0, 2.0f), "hi"));
  bubble->SetCloseCallback([&] { ++closed; });
  bubble->retain();
  // At 2.1 seconds the lifetime of 2 is over and the fade has begun; by 2.6 the bubble has removed
  // itself and called back once.
  advance(2.1);
  EXPECT_LT(bubble->getOpacity(), 255);  // fading
  EXPECT_NE(bubble->getParent(), nullptr);
  advance(0.5);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(bubble->getParent(), nullptr);
  bubble->release();
}

TEST_F(ChatBubbleTest, WithoutFadeItClosesRightAfterItsLifetime) {
  ChatBubbleData data = Data(0, 0, 1.0f);
  data.fade = false;
  CChatBubble* bubble = add(CTextChatBubble::create(data, "hi"));
  bubble->retain();
  advance(1.1);
  EXPECT_EQ(bubble->getParent(), nullptr);
  bubble->release();
}

// So small a lifetime counts as no limit: after 10 seconds the bubble is still there at full
// opacity.
TEST_F(ChatBubbleTest, ShortLifetimeKeepsTheBubble) {
  CChatBubble* bubble = add(CTextChatBubble::create(Data(0, 0, 0.1f), "hi"));
  advance(10);
  EXPECT_NE(bubble->getParent(), nullptr);
  EXPECT_EQ(bubble->getOpacity(), 255);
}

TEST_F(ChatBubbleTest, VoiceBubbleByPlace) {
  loadAnimations();
  // Voice places run from 0 to 3 and are numbered apart from the arrow places.
  struct Case {
    int place;
    const char* panel;
    bool flipped;
  } cases[] = {
      {0, "game/common/TableChat/voiceChatPanelLeft.png", false},
      {1, "game/common/TableChat/voiceChatRight.png", true},
      {2, "game/common/TableChat/voiceChatPanelTop.png", false},
      {3, "game/common/TableChat/voiceChatPanelBottom.png", false},
  };
  for (const Case& c : cases) {
    CVoiceChatBubble* bubble = add(CVoiceChatBubble::create({c.place, 2.0f}));
    ASSERT_NE(bubble, nullptr) << c.place;
    auto* panel = dynamic_cast<engine::Sprite*>(bubble->getChildren().at(0));
    EXPECT_EQ(panel->getTextureSource(), c.panel);
    EXPECT_EQ(bubble->GetAnimationSprite()->isFlipX(), c.flipped);
    EXPECT_EQ(bubble->GetAnimationSprite()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(bubble->getContentSize(), engine::Size(120, 90));
  }
}

TEST_F(ChatBubbleTest, VoiceBubbleStaysForTheClipsLength) {
  loadAnimations();
  CVoiceChatBubble* bubble = add(CVoiceChatBubble::create({0, 1.5f}));
  bubble->retain();
  bubble->setContentSize(engine::Size(300, 300));  // only stored
  EXPECT_EQ(bubble->getChildren().at(0)->getContentSize(), engine::Size(120, 90));
  advance(1.4);
  EXPECT_NE(bubble->getParent(), nullptr);
  EXPECT_EQ(bubble->getOpacity(), 255);
  // 1.4 + 0.2 = 1.6 passes the clip's 1.5 seconds, and the bubble goes at once, without a fade.
  advance(0.2);
  EXPECT_EQ(bubble->getParent(), nullptr);
  bubble->release();
}

// A clip of 0.9 seconds is too short and 1.0 is enough; the place must be from 0 to 3. Callers
// have to expect null.
TEST_F(ChatBubbleTest, NoVoiceBubbleForAShortClipOrAnUnknownPlace) {
  EXPECT_EQ(CVoiceChatBubble::create({0, 0.9f}), nullptr);
  EXPECT_EQ(CVoiceChatBubble::create({4, 2.0f}), nullptr);
  EXPECT_EQ(CVoiceChatBubble::create({-1, 2.0f}), nullptr);
  EXPECT_NE(CVoiceChatBubble::create({3, 1.0f}), nullptr);
}

// A missing animation costs the movement, not the bubble: it is still created and still closes on
// time.
TEST_F(ChatBubbleTest, VoiceBubbleWithoutItsAnimationRunsNothing) {
  CVoiceChatBubble* bubble = add(CVoiceChatBubble::create({1, 2.0f}));  // nothing loaded
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->GetAnimationSprite()->getNumberOfRunningActions(), 0u);
  bubble->retain();
  advance(2.1);
  EXPECT_EQ(bubble->getParent(), nullptr);
  bubble->release();
}

TEST_F(ChatBubbleTest, EmojiBubbleShowsNothing) {
  CEFaceChatBubble* bubble = add(CEFaceChatBubble::create(Data(0), 3));
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->getChildrenCount(), 0u);
  EXPECT_EQ(bubble->GetEmojiId(), 3);
}

}  // namespace
