/*
 * Opens the rule sheet in a running scene and checks when it refuses to be built, where its scroll
 * view and close button sit, and how it treats touches. Expected positions are written as offsets
 * from the point (512, 384), so a change to the sheet's layout has to be made here as well.
 */
#include "component/gamerule/GameRulePanel.h"

#include "UI/Button.h"
#include "WidgetTest.h"
#include "engine/TestSupport.h"

namespace {

using component_test::WidgetTest;

class GameRulePanelTest : public WidgetTest {
 protected:
  CGameRulePanel* open(const char* text) {
    CGameRulePanel* panel = CGameRulePanel::create("斗地主规则", text);
    scene->addChild(panel, 1000);
    return panel;
  }
  // Looks at direct children and returns the first button found, or null if there is none. A
  // second button added to the sheet before the close button would be picked instead.
  static CButton* closeOf(CGameRulePanel* panel) {
    for (engine::Node* child : panel->getChildren())
      if (auto* button = dynamic_cast<CButton*>(child)) return button;
    return nullptr;
  }
};

TEST_F(GameRulePanelTest, NullTitleOrTextMakesNoPanel) {
  EXPECT_EQ(CGameRulePanel::create(nullptr, "text"), nullptr);
  EXPECT_EQ(CGameRulePanel::create("title", nullptr), nullptr);
}

TEST_F(GameRulePanelTest, LongTextStartsAtItsTop) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "第" + std::to_string(i) + "条\n";
  // Without the last line feed the text has exactly 40 lines and no empty one after them.
  text.pop_back();
  CGameRulePanel* panel = open(text.c_str());
  engine::ScrollView* view = panel->GetScrollView();
  EXPECT_EQ(view->getViewSize(), engine::Size(720, 420));
  EXPECT_EQ(view->getPosition(), engine::Point(512 - 360, 384 - 210));
  const float height = view->getContainerSize().height;
  // 40 * 26 + 30 is 1070, taller than the 420 view, so showing the top means a content offset of
  // 420 - 1070 = -650.
  EXPECT_FLOAT_EQ(height, 40 * 26 + 30);
  // The container's top edge meets the view's top edge.
  EXPECT_FLOAT_EQ(view->getContentOffset().y + height, 420);
}

TEST_F(GameRulePanelTest, CloseButtonRemovesTheSheet) {
  CGameRulePanel* panel = open("规则");
  // The scene lets go of the sheet when it closes; this extra reference keeps it alive for the
  // parent check and is given back at the end.
  panel->retain();
  CButton* close = closeOf(panel);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->getPosition(), engine::Point(512 + 390, 384 + 240));
  engine::test::tapNode(close);
  EXPECT_EQ(panel->getParent(), nullptr);
  panel->release();
}

TEST_F(GameRulePanelTest, SheetIsModalAndATapOutsideDoesNothing) {
  // A table's button, there before the sheet opens.
  int below = 0;
  CButton* under = CButton::create("game/common/TableRule/close.png");
  under->setPosition(engine::Point(30, 30));
  under->setButtonEvent(CButton::BtEvent_ReleasedInside, [&](CButton::BtEvent) { ++below; });
  scene->addChild(under, 0);
  CGameRulePanel* panel = open("规则");
  // The button lies outside the sheet. Its counter staying at 0 shows that the sheet takes the
  // touch, and the parent check that the touch does not close it.
  engine::test::tapNode(under);
  EXPECT_EQ(below, 0);
  EXPECT_NE(panel->getParent(), nullptr);
}

}  // namespace
