/*
 * Loads widget trees from layout files and builds widgets in code, then checks their properties,
 * their lookup by name and tag, and how touches travel through them. The touch tests put the
 * widgets into a running scene and send simulated taps at window coordinates, so the expected
 * points depend on the positions in the layout. Listeners record what arrives, and two of the
 * tests go on to remove widgets from the scene, one of them from inside a handler.
 */
#include "engine/TestSupport.h"
#include "engine/UILayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine_testing/EngineTest.h"

namespace {

using engine::Point;
using engine::Size;
using namespace engine::ui;

const char* kLayout = "engine_ext_test/ui/GameEnd_1.csb";

class UILayoutTest : public engine::test::EngineTest {};

TEST_F(UILayoutTest, TreeComesFromTheManifestAndIsFoundByNameAndTag) {
  Widget* root = LayoutReader::widgetFromFile(kLayout);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getName(), "root");
  EXPECT_EQ(root->getContentSize(), Size(1024, 768));
  Widget* panel = root->seekWidgetByName("Panel_3");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getWidgetKind(), "Layout");
  EXPECT_EQ(panel->getPosition(), Point(112, 134));
  Widget* row = dynamic_cast<Widget*>(panel->getChildByName("infor1"));
  ASSERT_NE(row, nullptr);
  // The tag search from the root must end at the very widget that the name search found, not at an
  // equal copy.
  EXPECT_EQ(root->seekWidgetByTag(11), row);
  Text* name = dynamic_cast<Text*>(row->getChildByName("name1"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->getString(), "player one");
  EXPECT_EQ(name->getFontSize(), 24);
  EXPECT_EQ(name->getColor(), engine::Color3B(255, 240, 190));
  // The static helper searches below the root too, and finds the widget although it is hidden.
  TextAtlas* number = dynamic_cast<TextAtlas*>(Helper::seekWidgetByName(root, "numberW1"));
  ASSERT_NE(number, nullptr);
  EXPECT_FALSE(number->isVisible());
  number->setString("150");
  // The size follows the new string: three digits of 23 each give the width of 69.
  EXPECT_EQ(number->getContentSize(), Size(69, 31));
  Button* back = dynamic_cast<Button*>(root->seekWidgetByTag(5));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getTitleText(), "返回");
  EXPECT_EQ(back->getNormalImage(), "engine_ext_test/ui/back.png");
  EXPECT_EQ(back->getContentSize(), Size(200, 80));
  Widget* other = root->seekWidgetByName("flag");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->getWidgetKind(), "CheckBox");
  // A widget naming an unknown parent hangs under the root.
  EXPECT_EQ(root->seekWidgetByName("orphan")->getParent(), root);
  // A failed search gives null, so callers have to check the result before using it.
  EXPECT_EQ(root->seekWidgetByName("nothing"), nullptr);
}

TEST_F(UILayoutTest, MissingLayoutIsNullAndRecorded) {
  expectMissing("engine_ext_test/ui/none.csb");
  EXPECT_EQ(LayoutReader::widgetFromFile("engine_ext_test/ui/none.csb"), nullptr);
  EXPECT_TRUE(engine::Resources::getInstance()->wasMissed("engine_ext_test/ui/none.csb"));
}

TEST_F(UILayoutTest, LenientRunsGetAnEmptyStandIn) {
  // The mode belongs to the shared resource manager, so it is set back to Strict further down;
  // otherwise later tests would load missing files leniently.
  engine::Resources::getInstance()->setMode(engine::ResourceMode::Lenient);
  Widget* root = LayoutReader::widgetFromFile("engine_ext_test/ui/none.csb");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getWidgetKind(), "Placeholder");
  EXPECT_EQ(root->getContentSize(), director()->getWinSize());
  EXPECT_EQ(root->seekWidgetByName("Panel_3"), nullptr);
  engine::Resources::getInstance()->setMode(engine::ResourceMode::Strict);
  expectMissing("engine_ext_test/ui/none.csb");
}

TEST_F(UILayoutTest, ButtonReportsTouchEventsAndClicksOnlyWhenReleasedOverIt) {
  engine::Scene* scene = engine::test::runScene();
  TouchGroup* group = TouchGroup::create();
  Widget* root = LayoutReader::widgetFromFile(kLayout);
  group->addWidget(root);
  scene->addChild(group);
  Button* back = dynamic_cast<Button*>(group->getWidgetByName("btnBack"));
  ASSERT_NE(back, nullptr);
  std::vector<TouchEventType> events;
  int clicks = 0;
  // The listener captures the local variables by reference, so they have to outlive every tap sent
  // below.
  back->addTouchEventListener([&](engine::Ref* sender, TouchEventType t) {
    EXPECT_EQ(sender, back);
    events.push_back(t);
  });
  back->addClickEventListener([&](engine::Ref*) { ++clicks; });
  // The button is centred at (112 + 400, 134 + 60) in the window.
  engine::test::tap(Point(512, 194));
  // A press and release on the same spot gives no MOVED event between the two.
  EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::ENDED}));
  EXPECT_EQ(clicks, 1);
  events.clear();
  // The release at x 900 lies 388 to the right of the button's centre, outside it, so the touch
  // ends in CANCELED instead of ENDED and the click count stays at 1.
  engine::test::pressMoveRelease(Point(512, 194), Point(900, 194), 1);
  EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::MOVED,
                                                 TouchEventType::CANCELED}));
  EXPECT_EQ(clicks, 1);
  events.clear();
  back->setEnabled(false);
  engine::test::tap(Point(512, 194));
  EXPECT_TRUE(events.empty());
  // Enabled again first, so that the hidden parent is the one reason left for the next tap to be
  // ignored.
  back->setEnabled(true);
  back->getParent()->setVisible(false);
  engine::test::tap(Point(512, 194));
  EXPECT_TRUE(events.empty());
}

// A handler that closes the panel it belongs to.
class Panel : public engine::Layer {
 public:
  int closed = 0;
  void onButton(engine::Ref*, TouchEventType t) {
    // A tap also delivers BEGAN; acting on that would close the panel on the press, before the
    // button is released.
    if (t != TouchEventType::ENDED) return;
    ++closed;
    removeFromParent();
  }
};

TEST_F(UILayoutTest, HandlerMayRemoveTheWholeLayout) {
  engine::Scene* scene = engine::test::runScene();
  Panel* panel = new Panel();
  panel->init();
  panel->autorelease();
  Widget* root = LayoutReader::widgetFromFile(kLayout);
  panel->addChild(root);
  scene->addChild(panel);
  // The handler takes the panel out of the scene during the tap; this reference keeps it alive so
  // that its counter can be read afterwards.
  panel->retain();
  root->seekWidgetByName("btnBack")->addTouchEventListener(panel, toucheventselector(Panel::onButton));
  engine::test::tap(Point(512, 194));
  EXPECT_EQ(panel->closed, 1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  panel->release();
  // Lets the engine run on after the test has given up its reference, so that a late use of the
  // removed widgets would show up here.
  advance(0.1);
}

// A list of rows with buttons: the button acts and the table still hears the tap.
TEST_F(UILayoutTest, ButtonThatDoesNotSwallowLetsTheTouchThrough) {
  engine::Scene* scene = engine::test::runScene();
  // Counts the touches that get past the button; returning true claims the touch for this layer.
  struct Under : engine::Layer {
    int began = 0;
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
      ++began;
      return true;
    }
  };
  Under* under = new Under();
  under->init();
  under->autorelease();
  under->setTouchMode(engine::TouchMode::OneByOne);
  under->setTouchEnabled(true);
  scene->addChild(under);
  Button* b = Button::create("engine_ext_test/ui/button.png");
  b->setPosition(Point(100, 100));
  int ended = 0;
  // The comparison adds 1 for ENDED and 0 for the other events.
  b->addTouchEventListener([&](engine::Ref*, TouchEventType t) { ended += t == TouchEventType::ENDED; });
  b->setSwallowTouches(false);
  under->addChild(b);
  engine::test::tap(Point(100, 100));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(under->began, 1);
  // Taken away before the second button goes to the same point, so that the next tap meets just
  // the one that swallows.
  b->removeFromParent();
  Button* swallowing = Button::create("engine_ext_test/ui/button.png");
  swallowing->setPosition(Point(100, 100));
  under->addChild(swallowing);
  engine::test::tap(Point(100, 100));
  // Still 1 from the first tap: a button left at its default setting keeps the touch from the
  // layer below.
  EXPECT_EQ(under->began, 1);
}

TEST_F(UILayoutTest, WidgetsMadeInCodeTakeTheirPictureSizes) {
  Button* b = Button::create("engine_ext_test/ui/button.png");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getContentSize(), Size(120, 40));
  EXPECT_TRUE(b->isTouchEnabled());
  Text* t = Text::create("ab", "arial", 20);
  // Compared with the engine's own measurement and not with fixed numbers, so the check holds
  // whatever the font metrics are.
  EXPECT_EQ(t->getContentSize(), engine::TextMetric::measure("ab", 20));
  ImageView* v = ImageView::create("engine_ext_test/ui/button.png");
  EXPECT_EQ(v->getContentSize(), Size(120, 40));
  // An image starts out deaf to touches, unlike a button made from the same picture.
  EXPECT_FALSE(v->isTouchEnabled());
}

}  // namespace
