/*
 * Checks a modal message box by driving it as a player would: with the back key, with taps outside
 * and inside its box, and with taps on its buttons. The fixture's callback appends each reported
 * event to a shared list, so a test clears the list, acts, then compares both the list and whether
 * the dialog is still in the scene. A bit field picks the buttons, the dimming, the reaction to
 * outside taps and the removal after an event. The other tests pin down layout, screen scale,
 * touch order and removal from inside the callback.
 */
#include "UI/TipDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Sprite9.h"
#include "UI/UiScale.h"
#include "UiTestSupport.h"
#include "engine/TestSupport.h"

namespace {

using engine::Point;
using engine::Size;

const char* const kText = "Network busy";

class TipDialogTest : public uikit_test::UiTest {
 protected:
  void TearDown() override {
    // The provider outlives a single test, so one left set would change the box scale and tap
    // positions of the tests that follow.
    uikit::SetScreenScaleProvider(nullptr);
    UiTest::TearDown();
  }

  // The callback captures the fixture, so events from successive dialogs land in the same list.
  // 1000 becomes the z-order and -1000 the touch priority.
  CTipDialog* show(unsigned short flags, const char* text = kText) {
    return CTipDialog::popup(
        scene, text, flags, [this](CTipDialog::EventType e) { events.push_back(e); }, 1000, -1000, 400);
  }
  bool shown(CTipDialog* dialog) const { return dialog->getParent() == scene; }

  std::vector<int> events;
};

struct FlagCase {
  unsigned short flags;
  std::vector<std::string> buttons;  // images, left to right
  int backKey;                       // event the back key sends, -1 none
  int outsideTap;                    // event a tap outside the box sends, -1 none
  // Applies only when an event is really sent. A back key or tap that reports nothing leaves the
  // dialog up even when this is true.
  bool removedAfterEvent;
  // Opacity of the dialog node itself, which is black in each row, so 127 dims the scene and 0
  // leaves it clear.
  uint8_t opacity;
};

TEST_F(TipDialogTest, FlagTable) {
  // Read bit by bit, 0x01 adds OK, 0x02 Cancel and 0x40 Retry, 0x08 reports outside taps, 0x10
  // dims and 0x20 removes the dialog after an event. With 0x04 the back key sends Close. Cancel
  // takes the back key before Close (0x06), and Close takes it before OK (0x05). For example, 0x39
  // is 0x20 + 0x10 + 0x08 + 0x01: a dimmed OK box that also goes away on an outside tap.
  const FlagCase cases[] = {
      {0x31, {"common/tip/ok.png"}, CTipDialog::OK, -1, true, 127},
      {0x33, {"common/tip/ok.png", "common/tip/cancel.png"}, CTipDialog::Cancel, -1, true, 127},
      {0x72, {"common/tip/cancel.png", "common/tip/retry.png"}, CTipDialog::Cancel, -1, true, 127},
      {0x39, {"common/tip/ok.png"}, CTipDialog::OK, CTipDialog::ClickOutside, true, 127},
      {0x05, {"common/tip/ok.png"}, CTipDialog::Close, -1, false, 0},
      {0x06, {"common/tip/cancel.png"}, CTipDialog::Cancel, -1, false, 0},
      {0x04, {}, CTipDialog::Close, -1, false, 0},
      {0x28, {}, -1, CTipDialog::ClickOutside, true, 0},
      {0x00, {}, -1, -1, false, 0},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
    // Back key.
    events.clear();
    CTipDialog* dialog = show(c.flags);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getOpacity(), c.opacity);
    EXPECT_EQ(dialog->getColor(), engine::Color3B(0, 0, 0));
    ASSERT_EQ(dialog->getButtons().size(), c.buttons.size());
    // Half the width is cut to a whole unit before the buttons are placed. A single button sits
    // there, a pair 115 to each side: a 528 wide box has its centre at 264 and the buttons at 149
    // and 379.
    const float halfW = static_cast<float>(static_cast<int>(dialog->getBoxSize().width / 2));
    for (size_t i = 0; i < c.buttons.size(); ++i) {
      CButton* button = dialog->getButtons()[i];
      EXPECT_EQ(button->getNormalSprite()->getTextureSource(), c.buttons[i]);
      EXPECT_EQ(button->getParent(), dialog->getBox());
      EXPECT_EQ(button->m_nPressStyle, 2);
      const float x = c.buttons.size() == 1 ? halfW : halfW + (i == 0 ? -115.0f : 115.0f);
      EXPECT_EQ(button->getPosition(), Point(x, 100));
    }
    // The test clock stands still by itself, so the registries' 50 ms window passes only through
    // this call.
    advanceClock(50);
    engine::test::backKey();
    EXPECT_EQ(events, c.backKey < 0 ? std::vector<int>{} : std::vector<int>{c.backKey});
    // Row 0x28 shows why both conditions are needed: it removes after an event, but the back key
    // sends none, so the dialog stays.
    EXPECT_EQ(shown(dialog), c.backKey < 0 || !c.removedAfterEvent);
    dialog->removeFromParent();

    // Taps outside the box and inside it off the buttons.
    events.clear();
    dialog = show(c.flags);
    advanceClock(50);
    // Five units below the top edge of the box, well above the buttons at height 100. A 128 high
    // box centred on 384 gives a tap at 443.
    engine::test::tap(Point(512, 384 + dialog->getBoxSize().height / 2 - 5));
    EXPECT_TRUE(events.empty());
    engine::test::tap(Point(5, 5));
    EXPECT_EQ(events, c.outsideTap < 0 ? std::vector<int>{} : std::vector<int>{c.outsideTap});
    EXPECT_EQ(shown(dialog), c.outsideTap < 0 || !c.removedAfterEvent);
    dialog->removeFromParent();

    // The buttons, each on its own dialog.
    for (size_t i = 0; i < c.buttons.size(); ++i) {
      events.clear();
      dialog = show(c.flags);
      advanceClock(50);
      engine::test::tapNode(dialog->getButtons()[i]);
      // The event follows from the image and not from the position, because the second button is
      // Cancel under 0x33 but Retry under 0x72.
      const int expected = c.buttons[i] == "common/tip/ok.png"       ? CTipDialog::OK
                           : c.buttons[i] == "common/tip/cancel.png" ? CTipDialog::Cancel
                                                                     : CTipDialog::Retry;
      EXPECT_EQ(events, std::vector<int>{expected});
      EXPECT_EQ(shown(dialog), !c.removedAfterEvent);
      dialog->removeFromParent();
    }
    // Dialogs are still read and removed again after they may have left the scene, so the frame
    // that lets go of them comes only at the end of a row.
    stepFrame();
  }
}

// The width is the wider of the text and a minimum set by the buttons, plus 128: at least 228 with
// none, 298 with OK alone and 528 with OK and Cancel. The height is the text plus 128, with 103
// more for the button row, which also lifts the label from 64 to 166.
TEST_F(TipDialogTest, BoxSizeFollowsTheMeasuredText) {
  const Size text = engine::TextMetric::measure(kText, 26);
  const struct {
    unsigned short flags;
    float minWidth;
    float extraHeight;
  } cases[] = {{0x00, 100, 0}, {0x01, 170, 103}, {0x03, 400, 103}, {0x43, 0, 103}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    CTipDialog* dialog = CTipDialog::create(kText, c.flags, 400);
    const Size box = dialog->getBoxSize();
    EXPECT_EQ(box.width, static_cast<int>(std::max(text.width, c.minWidth) + 128));
    EXPECT_EQ(box.height, static_cast<int>(text.height + 128) + c.extraHeight);
    EXPECT_EQ(dialog->getBox()->getContentSize(), box);
    EXPECT_EQ(dialog->getBox()->getPosition(), Point(512, 384));
    EXPECT_EQ(dialog->getBox()->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(dialog->getLabel()->getPosition().y, c.flags ? 166 : 64);
    EXPECT_EQ(dialog->getLabel()->getParent(), dialog->getBox());
    EXPECT_EQ(dialog->getLabel()->getFontName(), "arial");
    EXPECT_EQ(dialog->getLabel()->getFontSize(), 26);
    EXPECT_EQ(dialog->getLabel()->getColor(), engine::Color3B(125, 75, 55));
    EXPECT_EQ(dialog->getLabel()->getAnchorPoint(), Point(0.5f, 0));
  }
  // Without buttons and text: 228 x 128; a short text between two buttons: 528 wide.
  EXPECT_EQ(CTipDialog::create("", 0, 400)->getBoxSize(), Size(228, 128));
  EXPECT_EQ(CTipDialog::create("OK?", 0x03, 400)->getBoxSize().width, 528);
  // Three buttons: only the first two are placed.
  engine::RefPtr<CTipDialog> three = CTipDialog::create(kText, 0x43, 400);
  ASSERT_EQ(three->getButtons().size(), 3u);
  // The third button exists without a parent, so only the dialog's own list keeps it alive.
  EXPECT_EQ(three->getButtons()[2]->getParent(), nullptr);
  stepFrame();  // the unplaced button outlives the frame with its dialog
  three->setTouchOrder(-5);
  // Buttons take a priority one below their dialog's, and a later change must reach the unplaced
  // one too.
  EXPECT_EQ(three->getButtons()[2]->getPriority(), -6);
}

// The box shrinks around the screen centre, so at scale 0.5 its edge lies a quarter of its width
// from 512. A 298 wide box ends 74.5 units out. The second tap, at 76.5, would still be inside an
// unscaled box, which reaches 149.
TEST_F(TipDialogTest, ScreenScaleScalesTheBoxAndTheOutsideTest) {
  uikit::SetScreenScaleProvider([] { return 0.5f; });
  CTipDialog* dialog = show(0x39);
  EXPECT_FLOAT_EQ(dialog->getBox()->getScale(), 0.5f);
  const Size box = dialog->getBoxSize();
  // Inside the scaled box: nothing; just outside it: ClickOutside.
  engine::test::tap(Point(512 + box.width * 0.25f - 2, 384));
  EXPECT_TRUE(events.empty());
  engine::test::tap(Point(512 + box.width * 0.25f + 2, 384));
  EXPECT_EQ(events, std::vector<int>{CTipDialog::ClickOutside});
}

TEST_F(TipDialogTest, ModalAndOrderedAboveOtherPanels) {
  CButton* below = CButton::create("test/btn.png");
  below->setPosition(Point(100, 100));
  scene->addChild(below);
  int clicks = 0;
  below->setButtonEvent(2, [&](int) { ++clicks; });
  CTipDialog* dialog = show(0x01);
  auto* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
  EXPECT_EQ(dispatcher->getPriority(dialog), -1000);
  EXPECT_EQ(dispatcher->getPriority(dialog->getButtons()[0]), -1001);
  EXPECT_EQ(dialog->getZOrder(), 1000);
  // This point is over the lower button but outside the box. Flags 0x01 report no outside taps,
  // yet the dialog must still keep the touch from going further.
  engine::test::tap(Point(100, 100));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(OrderedTouchNodeT_getTopItem(), dialog);
  EXPECT_EQ(KeyBackLayerT_getTopItem(), dialog);
}

// Each scale setter, including the overloads without an argument, must leave the dialog at 1. The
// screen scale goes to the box inside it, so scaling the dialog as well would shrink or enlarge
// the contents twice.
TEST_F(TipDialogTest, NeverScaled) {
  CTipDialog* dialog = show(0x01);
  dialog->setScale(3);
  dialog->setScaleX();
  dialog->setScaleY();
  dialog->setScaleX(2);
  dialog->setScale(2, 3);
  EXPECT_FLOAT_EQ(dialog->getScaleX(), 1);
  EXPECT_FLOAT_EQ(dialog->getScaleY(), 1);
}

TEST_F(TipDialogTest, PopupShortcuts) {
  CTipDialog* ok = CTipDialog::popupWithOK(scene, kText, nullptr, 7, -3, 400);
  EXPECT_EQ(ok->getFlags(), 0x31);
  EXPECT_EQ(ok->getParent(), scene);
  EXPECT_EQ(ok->getZOrder(), 7);
  EXPECT_EQ(ok->getTouchPriority(), -3);
  CTipDialog* okCancel = CTipDialog::popupWithOKCancel(scene, kText, nullptr, 8, -4, 400);
  EXPECT_EQ(okCancel->getFlags(), 0x33);
  // Without a callback the buttons still remove the dialog.
  advanceClock(50);
  // The first dialog is still in the scene at -3 with its button at -4. This one sits at -4 with
  // its buttons at -5, so its Cancel button gets the tap first.
  engine::test::tapNode(okCancel->getButtons()[1]);
  EXPECT_EQ(okCancel->getParent(), nullptr);
}

TEST_F(TipDialogTest, CallbackMayRemoveOrReplaceItself) {
  // Declared before the call because the callback captures it by reference and needs the value
  // popup returns.
  CTipDialog* dialog = nullptr;
  dialog = CTipDialog::popup(
      scene, kText, 0x21,
      [&](CTipDialog::EventType e) {
        events.push_back(e);
        // This replaces the callback while it is running, and the next line drops the scene's hold
        // on the dialog. The dialog has to keep both alive until the tap is handled, and then cope
        // with its own removal under flag 0x20.
        dialog->setCallback(nullptr);
        dialog->removeFromParent();
      },
      0, 0, 400);
  stepFrame();  // only the scene holds the dialog now
  engine::test::tapNode(dialog->getButtons()[0]);
  stepFrame();
  EXPECT_EQ(events, std::vector<int>{CTipDialog::OK});
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
