/*
 * Tests the image button by sending touches to the stage and recording what its handlers receive.
 * A press reports event 0, and the touch then ends in event 1 when released outside or cancelled,
 * or in event 2, the click, which also plays a sound. Around this path the tests check press
 * effects, disabling, touch priority, handlers that remove the button, and creation without an
 * image. The sound switch and the sound player are static and shared by all buttons, so the
 * fixture resets them around each test. The red-sign button and the touch-blocking base layer are
 * covered at the end.
 */
#include "UI/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/BaseLayer.h"
#include "UI/GraySprite.h"
#include "UiTestSupport.h"
#include "engine/TestSupport.h"

namespace {

using engine::Point;
using engine::test::touchBegin;
using engine::test::touchEnd;
using engine::test::touchMove;

const Point kAt(300, 300);  // the button's centre (100 x 40, anchor in the middle)
// The button spans x 250 to 350 and y 280 to 320. This point stays inside even when the press
// effect lowers the button by 4.
const Point kInside(330, 310);
const Point kOutside(700, 600);

class ButtonTest : public uikit_test::UiTest {
 protected:
  // The sound settings are static and outlast a single test, so they are put back to their
  // defaults here and again in TearDown.
  void SetUp() override {
    UiTest::SetUp();
    CButton::SetBtnClickSndEnabled(true);
    CButton::SetClickSoundPlayer(nullptr);
  }
  void TearDown() override {
    CButton::SetBtnClickSndEnabled(true);
    CButton::SetClickSoundPlayer(nullptr);
    UiTest::TearDown();
  }

  // Places a recorded button at kAt. A null parent stands for the scene, since a member such as
  // scene cannot be used as a default argument.
  CButton* addButton(const char* normal = "test/btn.png", const char* selected = nullptr,
                     engine::Node* parent = nullptr) {
    CButton* button = CButton::create(normal, selected);
    button->setPosition(kAt);
    (parent ? parent : scene)->addChild(button);
    record(button);
    return button;
  }

  // Installs one handler for each of the events 0, 1 and 2, which appends its number, so a click
  // reads "02". Setting a callable again for an event replaces this recorder, and that event then
  // no longer shows up in the string.
  void record(CButton* button) {
    for (int e = 0; e < 3; ++e)
      button->setButtonEvent(e, [this](int event) { events += std::to_string(event); });
  }

  std::string events;
};

enum class Op { Begin, Move, End };
struct Step {
  Op op;
  Point at;
};

// One row of the touch table. The fields are filled by position, so a row that turns sound off
// must also spell out the three flags before it, and a new field belongs at the end.
struct TouchCase {
  const char* name;
  std::vector<Step> steps;
  std::string events;
  size_t sounds;
  bool enabled = true;
  bool visible = true;
  bool parentVisible = true;
  bool sound = true;
};

// Runs each row on a fresh button. Whether the touch is inside at its end decides between click
// and release, so leaving and coming back still clicks. A touch that begins outside is not
// claimed, and its end inside the button means nothing.
TEST_F(ButtonTest, TouchSequences) {
  const TouchCase cases[] = {
      {"tap inside", {{Op::Begin, kInside}, {Op::End, kInside}}, "02", 1},
      {"began inside, ended outside", {{Op::Begin, kInside}, {Op::End, kOutside}}, "01", 0},
      {"moved out and ended outside",
       {{Op::Begin, kInside}, {Op::Move, kOutside}, {Op::End, kOutside}},
       "01",
       0},
      {"moved out and back",
       {{Op::Begin, kInside}, {Op::Move, kOutside}, {Op::Move, kInside}, {Op::End, kInside}},
       "02",
       1},
      {"began outside", {{Op::Begin, kOutside}, {Op::End, kInside}}, "", 0},
      {"disabled", {{Op::Begin, kInside}, {Op::End, kInside}}, "", 0, false},
      {"invisible", {{Op::Begin, kInside}, {Op::End, kInside}}, "", 0, true, false},
      {"hidden ancestor", {{Op::Begin, kInside}, {Op::End, kInside}}, "", 0, true, true, false},
      {"click sound off", {{Op::Begin, kInside}, {Op::End, kInside}}, "02", 0, true, true, true, false},
  };
  for (const TouchCase& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // Recorded audio calls pile up over the rows, so they are cleared along with the events.
    engine::AudioEngine::getInstance()->clearCalls();
    // Each row gets its own parent, which lets the hidden-ancestor row hide the parent while the
    // button itself stays visible.
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    CButton* button = addButton("test/btn.png", nullptr, parent);
    button->setEnabled(c.enabled);
    button->setVisible(c.visible);
    parent->setVisible(c.parentVisible);
    CButton::SetBtnClickSndEnabled(c.sound);
    // The steps are replayed as real touches on the stage, so the dispatcher decides whether the
    // button receives them.
    for (const Step& s : c.steps) {
      if (s.op == Op::Begin)
        touchBegin(s.at);
      else if (s.op == Op::Move)
        touchMove(s.at);
      else
        touchEnd(s.at);
    }
    EXPECT_EQ(events, c.events);
    const auto sounds = clickSounds();
    // Asserted before the loop, which would otherwise pass without checking anything when no sound
    // was played.
    ASSERT_EQ(sounds.size(), c.sounds);
    for (const auto& call : sounds) {
      EXPECT_EQ(call.path, "GameSound/btnSound.mp3");
      EXPECT_FALSE(call.loop);
    }
    // Whatever the path, the button must not be left in its pressed state.
    EXPECT_FALSE(button->isPressed());
    // Removed with its parent, because a button left at the same place could take the touches of
    // the next row.
    parent->removeFromParent();
    CButton::SetBtnClickSndEnabled(true);
  }
}

TEST_F(ButtonTest, CancelledTouchReleasesWithoutClick) {
  CButton* button = addButton();
  // Style 2 changes the scale, so the check for 1.0 below shows that a cancel also undoes the
  // press effect.
  button->m_nPressStyle = 2;
  touchBegin(kInside);
  engine::test::touchCancel();
  EXPECT_EQ(events, "01");
  EXPECT_FALSE(button->isPressed());
  EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
  EXPECT_TRUE(clickSounds().empty());
}

TEST_F(ButtonTest, ClickSoundPlaysAfterTheClickHandlers) {
  CButton* button = addButton();
  // Starts at a value the sound list will not reach, so a handler that does not run fails the test
  // instead of passing as 0.
  size_t soundsSeenByHandler = 99;
  button->setButtonEvent(2, [&](int) { soundsSeenByHandler = clickSounds().size(); });
  engine::test::tap(kInside);
  EXPECT_EQ(soundsSeenByHandler, 0u);
  // The sound is there once the tap is over, which places it after the handler that counted none.
  EXPECT_EQ(clickSounds().size(), 1u);
}

TEST_F(ButtonTest, PressStylesAndRestore) {
  // Style 1 sinks by a tenth of the height and restores the y remembered at the press.
  CButton* sink = addButton();
  touchBegin(kInside);
  // The button is 40 high, so a tenth is 4 and y goes from 300 to 296. No style was set, so 1 is
  // the default.
  EXPECT_FLOAT_EQ(sink->getPositionY(), kAt.y - 4);
  // Moves the button during the press. The release restores y to the remembered 300 instead of
  // 250, and x keeps the new 310.
  sink->setPosition(Point(310, 250));
  touchEnd(kOutside);
  EXPECT_FLOAT_EQ(sink->getPositionY(), kAt.y);
  EXPECT_FLOAT_EQ(sink->getPositionX(), 310);
  sink->removeFromParent();

  CButton* shrink = addButton();
  shrink->m_nPressStyle = 2;
  shrink->setScale(2.0f);
  touchBegin(kInside);
  // The effect is relative to the button's own scale: 2.0 times 0.9 is 1.8.
  EXPECT_FLOAT_EQ(shrink->getScale(), 1.8f);
  touchMove(kOutside);
  EXPECT_FLOAT_EQ(shrink->getScale(), 2.0f);
  touchMove(kInside);
  // Leaving restores the full scale first, so coming back gives 1.8 again and not 1.62. Repeated
  // moves do not shrink the button further.
  EXPECT_FLOAT_EQ(shrink->getScale(), 1.8f);
  touchEnd(kInside);
  EXPECT_FLOAT_EQ(shrink->getScale(), 2.0f);
  shrink->removeFromParent();

  CButton* none = addButton();
  none->m_nPressStyle = 0;
  touchBegin(kInside);
  EXPECT_FLOAT_EQ(none->getPositionY(), kAt.y);
  EXPECT_FLOAT_EQ(none->getScale(), 1.0f);
  touchEnd(kInside);
  // The string holds all three parts: "01" for the release outside, then "02" for each of the two
  // clicks.
  EXPECT_EQ(events, "010202");
}

// With a selected image the press is shown by swapping sprites, so y must stay at 300 although the
// style is the default one. The swap follows the finger out and back in.
TEST_F(ButtonTest, SelectedImageSwapsInsteadOfAPressEffect) {
  CButton* button = addButton("test/btn.png", "test/btn_sel.png");
  touchBegin(kInside);
  EXPECT_TRUE(button->getSelectedSprite()->isVisible());
  EXPECT_FALSE(button->getNormalSprite()->isVisible());
  EXPECT_FLOAT_EQ(button->getPositionY(), kAt.y);
  touchMove(kOutside);
  EXPECT_FALSE(button->getSelectedSprite()->isVisible());
  EXPECT_TRUE(button->getNormalSprite()->isVisible());
  touchMove(kInside);
  touchEnd(kInside);
  EXPECT_FALSE(button->getSelectedSprite()->isVisible());
  EXPECT_TRUE(button->getNormalSprite()->isVisible());
}

// Describes one way to disable a button while a finger is on it. A null selected image leaves the
// sinking effect to be undone instead of an image swap.
struct DisableCase {
  const char* name;
  const char* selected;
  bool fromPressHandler;
};

// Once disabled in mid-press, the button must report event 1 and not 2, although the finger is
// lifted inside. Later moves must not bring back the normal or the selected image over the
// disabled one.
TEST_F(ButtonTest, DisabledWhileHeldNeitherClicksNorShowsTheNormalImage) {
  const DisableCase cases[] = {
      {"by its own press handler", nullptr, true},
      {"by a reply during the press", nullptr, false},
      {"with a selected image, by its own press handler", "test/btn_sel.png", true},
      {"with a selected image, by a reply", "test/btn_sel.png", false},
  };
  for (const DisableCase& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    engine::AudioEngine::getInstance()->clearCalls();
    CButton* button = addButton("test/btn.png", c.selected);
    // This handler takes the place of the recorder for event 0, so it writes the event number
    // itself before disabling the button.
    if (c.fromPressHandler)
      button->setButtonEvent(0, [&, button](int e) {
        events += std::to_string(e);
        button->setEnabled(false);
      });
    touchBegin(kInside);
    // Disables from outside the handlers, as a reply arriving between press and release would.
    if (!c.fromPressHandler) button->setEnabled(false);
    touchMove(kOutside);
    touchMove(kInside);
    touchEnd(kInside);
    EXPECT_EQ(events, "01");
    EXPECT_TRUE(clickSounds().empty());
    EXPECT_FALSE(button->getNormalSprite()->isVisible());
    EXPECT_TRUE(button->getDisabledSprite()->isVisible());
    // Two of the four cases have no selected sprite, and the getter then gives null.
    if (button->getSelectedSprite()) {
      EXPECT_FALSE(button->getSelectedSprite()->isVisible());
    }
    // The sunken button must be back at 300, so disabling undoes the press effect too.
    EXPECT_FLOAT_EQ(button->getPositionY(), kAt.y);
    button->removeFromParent();
  }
}

TEST_F(ButtonTest, TargetMemberRunsBeforeTheCallable) {
  struct Target : engine::Ref {
    std::string* log;
    void onClick(engine::Ref* sender) {
      *log += "member";
      EXPECT_NE(dynamic_cast<CButton*>(sender), nullptr);
    }
  };
  engine::RefPtr<Target> target(new Target);
  // A new Ref starts with one reference and the RefPtr adds its own. Giving up the first one
  // leaves the RefPtr as sole owner, so the target is freed at the end of the test.
  target->release();
  target->log = &events;
  CButton* button = addButton();
  // Null clears the recorders for events 0 and 1, so the string holds only what the click writes.
  button->setButtonEvent(0, nullptr);
  button->setButtonEvent(1, nullptr);
  button->setButtonEvent(2, target.get(), menu_selector(Target::onClick));
  // Replaces the recorder for event 2 but leaves the member target set just before. An event has a
  // place for each kind, and both run in one click.
  button->setButtonEvent(2, [&](int e) { events += "+callable" + std::to_string(e); });
  engine::test::tap(kInside);
  EXPECT_EQ(events, "member+callable2");
}

TEST_F(ButtonTest, HandlersTakeTheEventAsEnumOrInt) {
  CButton* button = addButton();
  // Starts with a value other than the expected one, so the check fails if the handler does not
  // run.
  CButton::BtEvent seen = CButton::BtEvent_Pressed;
  button->setButtonEvent(2, [&](CButton::BtEvent e) { seen = e; });
  button->setButtonEvent(0, [&](int e) { events += std::to_string(e); });
  engine::test::tap(kInside);
  EXPECT_EQ(seen, CButton::BtEvent_ReleasedInside);
  // The recorder for event 2 was replaced, so a tap leaves just the press in the string.
  EXPECT_EQ(events, "0");
}

// Valid events are 0 to 2. Numbers on either side are ignored both when a handler is set and when
// the event is raised directly, and the three recorders stay as they were.
TEST_F(ButtonTest, EventsAboveTwoAreIgnored) {
  CButton* button = addButton();
  bool called = false;
  button->setButtonEvent(3, [&](int) { called = true; });
  button->setButtonEvent(-1, [&](int) { called = true; });
  button->_callFunc(3);
  button->_callFunc(-1);
  engine::test::tap(kInside);
  EXPECT_FALSE(called);
  EXPECT_EQ(events, "02");
}

TEST_F(ButtonTest, DisablingShowsTheGrayNormalImageOnce) {
  CButton* button = addButton();
  auto* gray = dynamic_cast<CGraySprite*>(button->getDisabledSprite());
  ASSERT_NE(gray, nullptr);
  // Without a disabled image of its own, the button makes a gray sprite from the normal image and
  // keeps it hidden until needed.
  EXPECT_EQ(gray->getTextureSource(), "test/btn.png");
  EXPECT_FALSE(gray->isVisible());
  button->setEnabled(false);
  EXPECT_TRUE(gray->isVisible());
  EXPECT_FALSE(button->getNormalSprite()->isVisible());
  // Unchanged state: nothing is touched the second time.
  button->getNormalSprite()->setVisible(true);
  // The button is already disabled, so this call returns without effect and the normal image,
  // shown by hand, stays visible. Code that changes the sprites directly cannot rely on a repeated
  // call to put them right.
  button->setEnabled(false);
  EXPECT_TRUE(button->getNormalSprite()->isVisible());
  button->setEnabled(true);
  EXPECT_FALSE(gray->isVisible());

  // A disabled image given by the caller is used as it is, as a plain sprite and not a gray one.
  CButton* explicitDisabled = CButton::create("test/btn.png", nullptr, "test/btn_dis.png");
  EXPECT_EQ(dynamic_cast<CGraySprite*>(explicitDisabled->getDisabledSprite()), nullptr);
  EXPECT_EQ(explicitDisabled->getDisabledSprite()->getTextureSource(), "test/btn_dis.png");

  CButton* withSprites = CButton::createWithSprite(engine::Sprite::create("test/btn.png"));
  // Building from a ready sprite creates no gray copy. Disabling still hides the normal sprite, so
  // such a button shows nothing while disabled.
  EXPECT_EQ(withSprites->getDisabledSprite(), nullptr);
  withSprites->setEnabled(false);
  EXPECT_FALSE(withSprites->getNormalSprite()->isVisible());
}

TEST_F(ButtonTest, FromSpriteFrames) {
  // The sheet has to be in the frame cache before a button can be made from frame names.
  ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("test/frames.plist"));
  CButton* button = CButton::createWithSpriteFrameName("btn_frame.png", "btn_frame_sel.png");
  // The size comes from the frame, and the gray sprite is made from the same frame.
  EXPECT_EQ(button->getContentSize().width, 60);
  EXPECT_EQ(button->getSelectedSprite()->getTextureSource(), "frame:btn_frame_sel.png");
  auto* gray = dynamic_cast<CGraySprite*>(button->getDisabledSprite());
  ASSERT_NE(gray, nullptr);
  EXPECT_EQ(gray->getTextureSource(), "frame:btn_frame.png");
}

// A button without a normal image is still a valid object, but its size is 0 by 0, so even a tap
// exactly on its position hits nothing.
TEST_F(ButtonTest, WithoutANormalImageTheButtonHasNoSizeAndNeverClaims) {
  CButton* empty = CButton::createWithSprite(nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->hasNormalSprite());
  EXPECT_EQ(empty->getContentSize().width, 0);
  EXPECT_EQ(empty->getContentSize().height, 0);
  empty->setPosition(kAt);
  scene->addChild(empty);
  record(empty);
  engine::test::tap(kAt);
  EXPECT_EQ(events, "");

  expectMissing("test/none.png");
  CButton* missing = CButton::create("test/none.png");
  ASSERT_NE(missing, nullptr);  // create never fails...
  EXPECT_FALSE(missing->hasNormalSprite());
  const auto& misses = engine::Resources::getInstance()->missing();
  ASSERT_FALSE(misses.empty());
  // The resource record names the creating call, so a failed image can be traced to the button
  // that asked for it.
  EXPECT_NE(misses.front().caller.find("CButton::create"), std::string::npos) << misses.front().caller;
  EXPECT_EQ(CButton::createOrNull("test/none.png"),
            nullptr);  // ...callers that must refuse use this
  EXPECT_NE(CButton::createOrNull("test/btn.png"), nullptr);
}

TEST_F(ButtonTest, AnchoredInTheMiddleWithTheNormalImageSize) {
  CButton* button = addButton();
  EXPECT_EQ(button->getContentSize().width, 100);
  EXPECT_EQ(button->getContentSize().height, 40);
  EXPECT_FLOAT_EQ(button->getAnchorPoint().x, 0.5f);
  // The normal sprite is anchored at its lower left corner, so it fills the button's box from the
  // button's own origin.
  EXPECT_FLOAT_EQ(button->getNormalSprite()->getAnchorPoint().x, 0);
  EXPECT_TRUE(button->getNormalSprite()->isCascadeOpacityEnabled());
  // Edges of the inside test in the button's own space.
  engine::test::tap(Point(251, 281));
  // One unit left of the edge at 250, so this tap misses. The tap before it, one unit inside the
  // lower left corner at 250 and 280, gives the single "02".
  engine::test::tap(Point(249, 300));
  EXPECT_EQ(events, "02");
}

// Both buttons lie on the same spot, so the priority alone decides which of them gets the tap.
// Lower numbers are asked first.
TEST_F(ButtonTest, PriorityTakesEffectAtOnceOnTheStage) {
  CButton* first = addButton();
  CButton* second = addButton();
  std::string who;
  first->setButtonEvent(2, [&](int) { who += "first"; });
  second->setButtonEvent(2, [&](int) { who += "second"; });
  engine::test::tap(kInside);  // equal priority: the later registered is asked first
  EXPECT_EQ(who, "second");
  who.clear();
  // The change has to reach the dispatcher at once, without taking the button off the stage and
  // adding it again.
  first->setPriority(-5);
  EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher()->getPriority(first), -5);
  engine::test::tap(kInside);
  EXPECT_EQ(who, "first");

  // A button off the stage is not registered and merely remembers its priority. It registers with
  // -7 when added and leaves the dispatcher when removed.
  CButton* offStage = CButton::create("test/btn.png");
  offStage->setPriority(-7);
  EXPECT_FALSE(engine::Director::getInstance()->getTouchDispatcher()->isRegistered(offStage));
  scene->addChild(offStage);
  EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher()->getPriority(offStage), -7);
  offStage->removeFromParent();
  EXPECT_FALSE(engine::Director::getInstance()->getTouchDispatcher()->isRegistered(offStage));
}

TEST_F(ButtonTest, ClickSoundGoesThroughTheInstalledPlayer) {
  std::vector<std::string> played;
  // An installed player takes the place of the audio engine, which is why clickSounds() stays
  // empty at the end.
  CButton::SetClickSoundPlayer([&](const char* file) { played.push_back(file); });
  addButton();
  engine::test::tap(kInside);
  // The switch also holds for an installed player: the second tap adds no entry.
  CButton::SetBtnClickSndEnabled(false);
  EXPECT_FALSE(CButton::IsBtnClickSndEnabled());
  engine::test::tap(kInside);
  EXPECT_EQ(played, std::vector<std::string>{"GameSound/btnSound.mp3"});
  EXPECT_TRUE(clickSounds().empty());
}

// Removes the button once from its press handler and once from its click handler. The button must
// stay usable until the running handler and the rest of the touch are done with it.
TEST_F(ButtonTest, RemovingItselfFromItsOwnHandlers) {
  // The scene holds the only reference: each handler below frees the button.
  for (int event : {0, 2}) {
    SCOPED_TRACE(event);
    CButton* button = CButton::create("test/btn.png");
    button->setPosition(kAt);
    scene->addChild(button);
    int calls = 0;
    // The lambda holds the plain pointer and takes no reference, so it does not keep the button
    // alive.
    button->setButtonEvent(event, [&calls, button](int) {
      ++calls;
      button->setButtonEvent(0, nullptr);  // replacing the running callable is safe too
      button->removeFromParent();
    });
    engine::test::tap(kInside);
    // One more frame lets the engine let go of the button before the next round puts another at
    // the same place.
    advance(1.0 / 30);  // the pool drains
    EXPECT_EQ(calls, 1);
  }
  // The single sound comes from the round that removes the button on the click. A button removed
  // on the press does not get as far as a click.
  EXPECT_EQ(clickSounds().size(), 1u);
}

// The sign is a child of the button, so its position is given in the button's own space and it
// moves along with the button. It starts hidden, whichever way the button was created.
TEST_F(ButtonTest, RedSignIsHiddenUntilEnabled) {
  CButtonWithRedSign* button = CButtonWithRedSign::create("test/btn.png");
  ASSERT_NE(button->getRedSign(), nullptr);
  EXPECT_EQ(button->getRedSign()->getTextureSource(), "common/redsign.png");
  EXPECT_FALSE(button->getRedSign()->isVisible());
  EXPECT_EQ(button->getRedSign()->getParent(), button);
  button->EnableRedSign(true);
  EXPECT_TRUE(button->getRedSign()->isVisible());
  button->SetSignPos(Point(90, 35));
  button->SetSignScale(0.5f);
  EXPECT_FLOAT_EQ(button->getRedSign()->getPositionX(), 90);
  EXPECT_FLOAT_EQ(button->getRedSign()->getScale(), 0.5f);
  button->EnableRedSign(false);
  EXPECT_FALSE(button->getRedSign()->isVisible());
  // The button with a sign still gets the gray disabled image of the plain button.
  EXPECT_NE(dynamic_cast<CGraySprite*>(button->getDisabledSprite()), nullptr);

  ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("test/frames.plist"));
  CButtonWithRedSign* framed = CButtonWithRedSign::createWithSpriteFrameName("btn_frame.png");
  EXPECT_FALSE(framed->getRedSign()->isVisible());
}

// The layer covers the stage without being seen, its opacity being 0, and swallows touches meant
// for what lies below. It does so while it and its ancestors are visible, so hiding either one
// lets the tap through.
TEST_F(ButtonTest, BaseLayerBlocksTouchesOnlyWhileShown) {
  CButton* below = addButton();
  // Puts the button behind the layer in the asking order, since lower numbers are asked first.
  below->setPriority(1);
  engine::Node* holder = engine::Node::create();
  scene->addChild(holder);
  CBaseLayer* layer = CBaseLayer::create();
  holder->addChild(layer);
  EXPECT_EQ(layer->getContentSize().width, 1024);
  EXPECT_FLOAT_EQ(layer->getAnchorPoint().x, 0);
  EXPECT_EQ(layer->getOpacity(), 0);
  engine::test::tap(kInside);
  EXPECT_EQ(events, "");
  holder->setVisible(false);  // a visible layer under an invisible parent lets touches pass
  engine::test::tap(kInside);
  EXPECT_EQ(events, "02");
  holder->setVisible(true);
  layer->setVisible(false);
  engine::test::tap(kInside);
  // The tap with the layer itself hidden adds a second "02" to the one from the hidden parent.
  EXPECT_EQ(events, "0202");
}

}  // namespace
