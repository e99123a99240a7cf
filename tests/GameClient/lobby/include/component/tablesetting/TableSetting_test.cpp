/*
 * Opens the table settings panel in a test scene and taps its three toggles, comparing their
 * pictures with the mute switches held by the shared game engine. A toggle shows the on picture
 * while its switch is not muted, so picture and flag are opposites. The other cases check how
 * touch priority passes from panel to toggles, and which taps and back keys close the panel.
 */
#include "component/tablesetting/TableSetting.h"

#include "GameEngine/IGameEngine.h"
#include "ServicesWidgetTest.h"
#include "UI/Button.h"
#include "component/gamerule/GameRulePanel.h"
#include "engine/TestSupport.h"

namespace {

using component_test::ServicesWidgetTest;

const char kOn[] = "game/common/TableSetting/btn_on.png";
const char kOff[] = "game/common/TableSetting/btn_off.png";

class TableSettingTest : public ServicesWidgetTest {
 protected:
  CTableSetting* open() {
    CTableSetting* panel = CTableSetting::create();
    panel->setTouchPriority(-1000);
    scene->addChild(panel, 1000);
    return panel;
  }
  static std::string image(CButton* button) { return button->getNormalSprite()->getTextureSource(); }
  IGameEngine* services() { return IGameEngine::shareGameEngine(); }
};

TEST_F(TableSettingTest, TogglesShowTheMuteSwitches) {
  // Muted before the panel opens, since the first pictures are chosen from the switches as they
  // stand at creation.
  services()->SetSndEffectMute(true);
  CTableSetting* panel = open();
  EXPECT_EQ(image(panel->GetToggle(CTableSetting::Toggle_BGMusic)), kOn);
  EXPECT_EQ(image(panel->GetToggle(CTableSetting::Toggle_SndEffect)), kOff);
  EXPECT_EQ(image(panel->GetToggle(CTableSetting::Toggle_VoiceChat)), kOn);
  EXPECT_EQ(panel->GetToggle(CTableSetting::Toggle_VoiceChat)->getPosition(), engine::Point(353, 77));
  // The toggles are numbered 0 to 2, and an index past them gives null.
  EXPECT_EQ(panel->GetToggle(3), nullptr);
}

TEST_F(TableSettingTest, ClickingMusicTwiceReturnsToTheFirstImageAndSwitch) {
  CTableSetting* panel = open();
  CButton* first = panel->GetToggle(CTableSetting::Toggle_BGMusic);
  engine::test::tapNode(first);
  // A click puts a new button in place of the old one, so the toggle must be fetched again and the
  // first pointer is only good for comparing.
  CButton* second = panel->GetToggle(CTableSetting::Toggle_BGMusic);
  EXPECT_NE(second, first);
  EXPECT_EQ(image(second), kOff);
  EXPECT_TRUE(services()->IsBGMusicMute());
  EXPECT_EQ(second->getPosition(), engine::Point(353, 275));
  // The replacement gets one less than the panel's -1000, while toggles made with the panel carry
  // -1000 itself.
  EXPECT_EQ(second->getPriority(), -1001);
  EXPECT_FALSE(services()->IsSndEffectMute());

  advance(0.1);
  engine::test::tapNode(second);
  EXPECT_EQ(image(panel->GetToggle(CTableSetting::Toggle_BGMusic)), kOn);
  EXPECT_FALSE(services()->IsBGMusicMute());
  EXPECT_NE(panel->getParent(), nullptr);  // the clicks did not close it
}

TEST_F(TableSettingTest, EachToggleFlipsItsOwnSwitch) {
  CTableSetting* panel = open();
  engine::test::tapNode(panel->GetToggle(CTableSetting::Toggle_SndEffect));
  engine::test::tapNode(panel->GetToggle(CTableSetting::Toggle_VoiceChat));
  EXPECT_FALSE(services()->IsBGMusicMute());
  EXPECT_TRUE(services()->IsSndEffectMute());
  EXPECT_TRUE(services()->IsVoiceChatMute());
}

TEST_F(TableSettingTest, PriorityReachesEveryToggle) {
  CTableSetting* panel = open();
  for (int t = 0; t < 3; ++t) EXPECT_EQ(panel->GetToggle(t)->getPriority(), -1000);
  // A priority set after creation is passed on to the toggles that already exist.
  panel->setTouchPriority(-5);
  EXPECT_EQ(panel->getTouchPriority(), -5);
  for (int t = 0; t < 3; ++t) EXPECT_EQ(panel->GetToggle(t)->getPriority(), -5);
}

TEST_F(TableSettingTest, TapInsideOffTheButtonsKeepsItOpenAndATapOutsideCloses) {
  CTableSetting* panel = open();
  // Closing takes the panel out of its parent, which may drop the last reference; the extra one
  // keeps getParent() valid until release().
  panel->retain();
  const engine::Point c = windowCentre();
  engine::test::tap(engine::Point(c.x - 240, c.y + 170));
  EXPECT_NE(panel->getParent(), nullptr);
  // 170 above the centre was still inside and 180 is outside, so the two taps enclose the panel's
  // top edge.
  engine::test::tap(engine::Point(c.x, c.y + 180));
  EXPECT_EQ(panel->getParent(), nullptr);
  panel->release();
}

TEST_F(TableSettingTest, BackKeyClosesOnlyThePanelOnTop) {
  CGameRulePanel* rules = CGameRulePanel::create("规则", "text");
  scene->addChild(rules, 1000);
  // Both panels are added with z-order 1000, so the one added later lies on top and takes the
  // first back key.
  CTableSetting* panel = open();
  rules->retain();
  panel->retain();
  advance(0.1);
  nextTopItem();
  engine::test::backKey();
  EXPECT_EQ(panel->getParent(), nullptr);
  EXPECT_NE(rules->getParent(), nullptr);
  panel->release();
  advance(0.1);
  nextTopItem();
  // With the upper panel gone, the same key now reaches the rules panel.
  engine::test::backKey();
  EXPECT_EQ(rules->getParent(), nullptr);
  rules->release();
}

}  // namespace
