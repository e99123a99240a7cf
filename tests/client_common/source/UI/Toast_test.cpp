/*
 * Checks short-lived messages, made from text or a picture, and the layer that blocks input while
 * the program waits. Toasts are built at a given place and then run through simulated time, so
 * their delay, fade, movement and removal can be observed between steps. A toast that removes
 * itself may be freed by the next frame, so tests either hold a reference or look only at the
 * scene. The waiting layer is checked for layout, endless rotation and its hold on touches.
 */
#include "UI/Toast.h"

#include <gtest/gtest.h>

#include "UI/Button.h"
#include "UI/Sprite9.h"
#include "UI/UiScale.h"
#include "UI/WaitingLayer.h"
#include "UiTestSupport.h"
#include "engine/TestSupport.h"

namespace {

using engine::Point;
using engine::Size;

class ToastTest : public uikit_test::UiTest {
 protected:
  void TearDown() override {
    // The release and waiting tests install their own scale, which must not carry over to the next
    // test.
    uikit::SetScreenScaleProvider(nullptr);
    UiTest::TearDown();
  }
};

// A size of zero asks the toast to measure its text and add 12 in each direction. The background
// comes first among the children so that the label is drawn over it.
TEST_F(ToastTest, TextToastIsTwelveUnitsLargerThanItsText) {
  CToast* toast = CToast::makeText(scene, "Saved", Size(0, 0), Point(512, 300), engine::Color3B(255, 255, 0),
                                   24, 50, CToast::Stay, 0);
  ASSERT_NE(toast, nullptr);
  const Size text = engine::TextMetric::measure("Saved", 24);
  EXPECT_EQ(toast->getContentSize(), Size(text.width + 12, text.height + 12));
  EXPECT_EQ(toast->getAnchorPoint(), Point(0.5f, 0.5f));
  EXPECT_EQ(toast->getPosition(), Point(512, 300));
  EXPECT_EQ(toast->getZOrder(), 50);
  EXPECT_TRUE(toast->isCascadeOpacityEnabled());
  ASSERT_EQ(toast->getChildrenCount(), 2u);
  auto* bg = dynamic_cast<CSprite9*>(toast->getChildren()[0]);
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getContentSize(), toast->getContentSize());
  EXPECT_EQ(bg->getPiece(CSprite9::TopLeft)->getTextureSource(), "common/Toast/bg1.png");
  EXPECT_EQ(bg->getPiece(CSprite9::BottomRight)->getTextureSource(), "common/Toast/bg9.png");
  auto* label = dynamic_cast<engine::LabelTTF*>(toast->getChildren()[1]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Saved");
  EXPECT_EQ(label->getFontName(), "arial");
  EXPECT_EQ(label->getColor(), engine::Color3B(255, 255, 0));
  EXPECT_EQ(label->getPosition(),
            Point(toast->getContentSize().width / 2, toast->getContentSize().height / 2));
  advance(10);
  EXPECT_EQ(toast->getParent(), scene);  // mode 0 stays

  CToast* sized = CToast::create("Saved", Size(300, 60), engine::Color3B(), 24);
  // A size given by the caller is used as it is, without the 12 units of margin.
  EXPECT_EQ(sized->getContentSize(), Size(300, 60));
}

TEST_F(ToastTest, PictureToastBuildsItsBackgroundOnlyWhenAsked) {
  CToast* plain = CToast::makeSprite(scene, engine::Sprite::create("test/pic.png"), Size(0, 0), Point(10, 10),
                                     false, 1, CToast::Stay, 0);
  // The picture is 50 x 20, and the same 12 units are added even when no background is drawn.
  EXPECT_EQ(plain->getContentSize(), Size(62, 32));
  EXPECT_EQ(plain->getChildrenCount(), 1u);
  CToast* framed = CToast::makeSprite(scene, engine::Sprite::create("test/pic.png"), Size(0, 0),
                                      Point(10, 10), true, 1, CToast::Stay, 0);
  EXPECT_EQ(framed->getChildrenCount(), 2u);
  // Without a picture there is no toast at all, so callers must expect null.
  EXPECT_EQ(CToast::makeSprite(scene, nullptr, Size(0, 0), Point(), true, 1, CToast::Stay, 0), nullptr);
}

// Each mode is watched just before its delay ends, halfway through the half-second fade, and after
// it. Modes without a fade are given two frames past the delay instead. The unknown mode 7 behaves
// like Stay.
TEST_F(ToastTest, ReleaseModes) {
  uikit::SetScreenScaleProvider([] { return 2.0f; });
  const struct {
    int mode;
    bool removed;
    // Distance at a screen scale of 2, positive upwards.
    float dy;  // at the end of the fade
    bool fades;
  } cases[] = {
      {CToast::Vanish, true, 0, false},     {CToast::FadeRise, true, 100, true},
      {CToast::FadeSink, true, -100, true}, {CToast::FadeInPlace, true, 0, true},
      {CToast::Stay, false, 0, false},      {7, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    CToast* toast =
        CToast::makeText(scene, "x", Size(0, 0), Point(100, 100), engine::Color3B(), 20, 1, c.mode, 1.0f);
    // Removal drops the scene's reference while frames are still being stepped, and the toast's
    // parent and position are read afterwards.
    engine::RefPtr<CToast> keep(toast);
    advance(1.0 - 1.0 / 30);  // within the delay nothing happens
    EXPECT_EQ(toast->getParent(), scene);
    EXPECT_EQ(toast->getOpacity(), 255);
    if (c.fades) {
      // The extra thirtieth makes up for stopping one frame short of the delay, so this lands 0.25
      // s into the fade.
      advance(0.25 + 1.0 / 30);
      EXPECT_LT(toast->getOpacity(), 255);
      EXPECT_GT(toast->getOpacity(), 0);
      EXPECT_EQ(toast->getChildren()[1]->getDisplayedOpacity(),
                toast->getOpacity());  // the label fades too
      // At 100 units in half a second the toast moves about 6.7 units in a thirtieth of a second,
      // so a tolerance of 8 allows for one frame of drift.
      EXPECT_NEAR(toast->getPositionY(), 100 + c.dy / 2, 8);
      advance(0.25);
    } else {
      advance(1.0 / 30 + 1.0 / 30);
    }
    EXPECT_EQ(toast->getParent() == nullptr, c.removed);
    if (c.removed) {
      EXPECT_FLOAT_EQ(toast->getPositionY(), 100 + c.dy);
    }
    toast->removeFromParent();
  }
}

TEST_F(ToastTest, SettingTheModeAgainReplacesThePendingEnding) {
  CToast* toast = CToast::makeText(scene, "x", Size(0, 0), Point(100, 100), engine::Color3B(), 20, 1,
                                   CToast::Vanish, 0.5f);
  advance(0.2);
  // Set 0.2 s into a 0.5 s wait. If the earlier ending were still pending, the toast would be gone
  // well before the next check.
  toast->SetReleaseMode(CToast::Stay, 0);
  advance(2);
  EXPECT_EQ(toast->getParent(), scene);
  toast->SetReleaseMode(CToast::FadeInPlace, 0.1f);
  // The 0.1 s delay and the 0.5 s fade end at 0.6 s.
  advance(0.7);
  // Nothing here holds the toast any longer, so its pointer may be dead and only the scene is
  // asked.
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ToastTest, WaitingLayer) {
  uikit::SetScreenScaleProvider([] { return 0.5f; });
  CWaitingLayer* layer = CWaitingLayer::create("Connecting");
  ASSERT_NE(layer, nullptr);
  scene->addChild(layer);
  EXPECT_EQ(layer->getColor(), engine::Color3B(0, 0, 0));
  EXPECT_EQ(layer->getOpacity(), 60);
  ASSERT_EQ(layer->getChildrenCount(), 3u);
  engine::Node* bk = layer->getChildren()[0];
  // Children are in drawing order: the backing picture, the spinner, then the label.
  auto* spinner = dynamic_cast<engine::Sprite*>(layer->getChildren()[1]);
  EXPECT_EQ(static_cast<engine::Sprite*>(bk)->getTextureSource(), "common/waitingBK.png");
  EXPECT_EQ(spinner->getTextureSource(), "common/waitingAni.png");
  EXPECT_EQ(bk->getPosition(), Point(512, 384));
  EXPECT_FLOAT_EQ(spinner->getScale(), 0.5f);
  engine::LabelTTF* label = layer->getLabel();
  EXPECT_EQ(label->getString(), "Connecting");
  EXPECT_FLOAT_EQ(label->getFontSize(), 11);
  EXPECT_EQ(label->getPosition(), Point(512, 384 - 35));
  EXPECT_EQ(label->getColor(), engine::Color3B(1, 173, 255));
  advance(1.0);
  // Half a turn in one second, so the next three seconds bring it to two full turns, where a
  // rotation that did not repeat could have ended.
  EXPECT_NEAR(spinner->getRotation(), 180, 1);
  advance(3.0);
  EXPECT_EQ(spinner->getNumberOfRunningActions(), 1u);  // forever
  layer->setText("Logging in");
  EXPECT_EQ(label->getString(), "Logging in");

  // It swallows every touch while shown.
  CButton* below = CButton::create("test/btn.png");
  below->setPosition(Point(100, 100));
  below->setPriority(5);
  scene->addChild(below);
  int clicks = 0;
  below->setButtonEvent(2, [&](int) { ++clicks; });
  engine::test::tap(Point(100, 100));
  EXPECT_EQ(clicks, 0);
  // Hiding the layer is enough to let touches through, though it stays in the scene. The click
  // that now arrives also shows that the button was reachable and that the layer had stopped the
  // first tap.
  layer->setVisible(false);
  engine::test::tap(Point(100, 100));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
