// Engine behaviour as the widgets combine it: a toast that fades and removes
// itself, a panel sliding the whole scene, a modal dialog closing on a tap.
#include <gtest/gtest.h>

#include "engine_testing/EngineTest.h"
#include "engine/TestSupport.h"

namespace engine {
namespace {

class ScenarioTest : public test::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, so that the scene is started on the engine it has prepared.
    test::EngineTest::SetUp();
    scene_ = test::runScene();
  }
  // Borrowed from the running stage and not retained here, so it should not be used once another
  // scene has replaced it.
  Scene* scene_ = nullptr;
};

TEST_F(ScenarioTest, ToastFadesItsLabelWhileRisingAndGoesAfterDelayPlusFade) {
  Sprite* toast = Sprite::create();
  // Without cascading, the fade would change the toast's own opacity and leave the label at 255.
  toast->setCascadeOpacityEnabled(true);
  LabelTTF* label = LabelTTF::create("报名成功", "arial", 26);
  toast->addChild(label);
  toast->setContentSize(label->getContentSize() + Size(12, 12));
  toast->setPosition(512, 384);
  scene_->addChild(toast);
  toast->runAction(Sequence::create(DelayTime::create(0.5f),
                                    Spawn::create(FadeOut::create(0.5f), MoveBy::create(0.5f, Point(0, 50))),
                                    CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); })));
  advance(0.5);
  EXPECT_EQ(label->getDisplayedOpacity(), 255);
  advance(0.3);
  // At 0.8 s the fade is 0.3 / 0.5 = 0.6 done: 255 * 0.4 = 102, and the rise is 50 * 0.6 = 30.
  EXPECT_EQ(label->getDisplayedOpacity(), 102);
  EXPECT_NEAR(toast->getPositionY(), 384 + 30, 1e-3);
  advance(0.2 - 1.0 / 30);
  EXPECT_EQ(scene_->getChildrenCount(), 1u);  // one frame before the end
  advance(1.0 / 30);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ScenarioTest, SlidingTheRunningSceneMovesTouchesWithIt) {
  const float w = director()->getWinSize().width;
  Layer* content = Layer::create();
  content->setPosition(-w, 0);
  scene_->addChild(content);
  int closed = 0;
  scene_->runAction(Sequence::create(MoveTo::create(0.5f, Point(w, 0)), Place::create(Point(0, 0)),
                                     CallFunc::create([&] { ++closed; })));
  // The delay equals the scene's move, so both Place actions run in the same frame. If one came a
  // frame later, the content would jump a full screen width for that frame.
  content->runAction(Sequence::create(DelayTime::create(0.5f), Place::create(Point(0, 0))));
  advance(0.3);
  // The content's origin is on the screen at -w + 0.6 w.
  EXPECT_NEAR(content->convertToWorldSpace(Point(0, 0)).x, -0.4f * w, 1e-2);
  advance(0.2);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(content->convertToWorldSpace(Point(0, 0)), Point(0, 0));
  // Running on for a second shows that the callback does not fire again after the sequence has
  // ended.
  advance(1);
  EXPECT_EQ(closed, 1);
}

// A modal colour layer that claims every touch and closes on the end of one.
class Dialog : public LayerColor {
 public:
  // Returns an autoreleased dialog, so the caller has to add it to a parent to keep it. The
  // counter must outlive the dialog.
  static Dialog* make(int* events) {
    auto* d = new Dialog();
    d->initWithColor(Color4B(0, 0, 0, 127));
    d->events_ = events;
    d->setTouchMode(TouchMode::OneByOne);
    // Lower numbers are served first, so -1000 puts the dialog ahead of the button, which keeps
    // the default priority.
    d->setTouchPriority(-1000);
    d->setTouchEnabled(true);
    d->setKeypadEnabled(true);
    d->autorelease();
    return d;
  }
  bool onTouchBegan(Touch*, Event*) override { return true; }
  void onTouchEnded(Touch*, Event*) override {
    // The counter is written before the removal, which may drop the last reference and free this
    // object.
    ++*events_;
    removeFromParentAndCleanup(true);
  }
  // Adds 100 instead of 1, so the total tells a close by key from a close by tap.
  void keyBackClicked() override {
    *events_ += 100;
    removeFromParentAndCleanup(true);
  }
  int* events_ = nullptr;
};

// Claims a touch at any position, with no hit test, so a click count of 0 means that the touch was
// held back before it got here.
class Button : public Layer {
 public:
  static Button* make(int* clicks) {
    auto* b = new Button();
    b->init();
    b->clicks_ = clicks;
    b->setTouchMode(TouchMode::OneByOne);
    b->setTouchEnabled(true);
    b->autorelease();
    return b;
  }
  bool onTouchBegan(Touch*, Event*) override { return true; }
  void onTouchEnded(Touch*, Event*) override { ++*clicks_; }
  int* clicks_ = nullptr;
};

TEST_F(ScenarioTest, ModalDialogBlocksTheButtonUntilItCloses) {
  int clicks = 0, events = 0;
  scene_->addChild(Button::make(&clicks));
  scene_->addChild(Dialog::make(&events), 1000);
  stepFrame();
  test::tap(Point(100, 100));
  EXPECT_EQ(events, 1);
  EXPECT_EQ(clicks, 0);
  test::tap(Point(100, 100));
  EXPECT_EQ(clicks, 1);
  scene_->addChild(Dialog::make(&events), 1000);
  test::backKey();
  // One tap on the first dialog and one back key on the second: 1 + 100.
  EXPECT_EQ(events, 101);
  EXPECT_EQ(scene_->getChildrenCount(), 1u);
}

TEST_F(ScenarioTest, ReplacingTheSceneFromATouchHandlerWaitsForTheFrame) {
  int clicks = 0;
  Button* b = Button::make(&clicks);
  scene_->addChild(b);
  Scene* next = Scene::create();
  struct Swap : Layer {
    Scene* next = nullptr;
    bool onTouchBegan(Touch*, Event*) override {
      Director::getInstance()->replaceScene(next);
      // Refusing the touch lets it pass on to the button, which has to count it for the check
      // below. The priority of -1 makes this layer run first.
      return false;
    }
  };
  auto* swap = new Swap();
  swap->init();
  swap->next = next;
  swap->setTouchMode(TouchMode::OneByOne);
  swap->setTouchPriority(-1);
  swap->setTouchEnabled(true);
  scene_->addChild(swap);
  // The scene holds its own reference after addChild, so the one from new is given up here.
  swap->release();
  test::tap(Point(1, 1));
  EXPECT_EQ(clicks, 1);  // the old scene still handles this touch
  EXPECT_EQ(director()->getRunningScene(), scene_);
  stepFrame();
  EXPECT_EQ(director()->getRunningScene(), next);
  test::tap(Point(1, 1));
  EXPECT_EQ(clicks, 1);  // the old scene's button left with it
}

}  // namespace
}  // namespace engine
