/*
 * Drives the table's drop-down menu with simulated taps and checks its closed, sliding and open
 * states. The fixture puts one menu on the test scene and gathers the item numbers from its
 * callback in a list. A slide takes time, so a test taps, advances the scene by 0.5 seconds and
 * then looks at the result.
 */
#include "component/pumpmenu/TablePumpMenu.h"

#include <vector>

#include "UI/Button.h"
#include "WidgetTest.h"
#include "engine/TestSupport.h"

namespace {

using component_test::WidgetTest;

const engine::Point kAt(200, 600);

class TablePumpMenuTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    menu = CTablePumpMenu::create();
    menu->setPosition(kAt);
    menu->SetMenuCallback([this](int item) { items.push_back(item); });
    scene->addChild(menu);
  }
  void openMenu() {
    engine::test::tap(kAt);
    advance(0.5);
  }
  // The three item buttons must stay the first children of the menu sprite, in order; with another
  // kind of child there the cast gives null.
  CButton* item(int i) const { return dynamic_cast<CButton*>(menu->GetMenuSprite()->getChildren().at(i)); }

  CTablePumpMenu* menu = nullptr;
  std::vector<int> items;
};

TEST_F(TablePumpMenuTest, TapOnTheTriggerSlidesTheMenuOut) {
  engine::Sprite* sprite = menu->GetMenuSprite();
  EXPECT_FALSE(sprite->isVisible());
  // Both offsets are 45, about 64 from kAt in a straight line, yet the tap counts, while 47 along
  // one axis misses: the trigger is a box, not a circle.
  engine::test::tap(engine::Point(kAt.x + 45, kAt.y - 45));
  EXPECT_TRUE(menu->IsAnimating());
  EXPECT_TRUE(sprite->isVisible());
  EXPECT_EQ(sprite->getPosition(), engine::Point(0, sprite->getContentSize().height));
  engine::test::tap(kAt);  // taken and ignored while sliding
  advance(0.5);
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_FALSE(menu->IsAnimating());
  EXPECT_EQ(sprite->getPosition(), engine::Point(0, 0));
}

TEST_F(TablePumpMenuTest, TapAwayFromTheTriggerIsNotTaken) {
  engine::test::tap(engine::Point(kAt.x + 47, kAt.y));
  EXPECT_FALSE(menu->IsAnimating());
  EXPECT_FALSE(menu->IsOpen());
}

TEST_F(TablePumpMenuTest, AnyTapWhileOpenClosesIt) {
  openMenu();
  engine::test::tap(engine::Point(900, 100));
  EXPECT_TRUE(menu->IsAnimating());
  advance(0.5);
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_FALSE(menu->GetMenuSprite()->isVisible());
  EXPECT_TRUE(items.empty());
}

TEST_F(TablePumpMenuTest, ItemsCallBackWithTheirNumbers) {
  openMenu();
  const float top = menu->GetMenuSprite()->getContentSize().height;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(item(i)->getPosition().y, top - 150 - 100 * i);
    engine::test::tapNode(item(i));
  }
  EXPECT_EQ(items, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(menu->IsOpen());  // the items took the taps
}

TEST_F(TablePumpMenuTest, HiddenMenuTakesNoTouch) {
  engine::Node* holder = engine::Node::create();
  scene->addChild(holder);
  // Leaving the scene drops its reference, so this one keeps the menu alive until the holder has
  // it.
  menu->retain();
  menu->removeFromParentAndCleanup(false);
  holder->addChild(menu);
  menu->release();
  // Only the parent is hidden, so the menu's touch check has to look at its ancestors too.
  holder->setVisible(false);
  engine::test::tap(kAt);
  EXPECT_FALSE(menu->IsAnimating());
}

}  // namespace
