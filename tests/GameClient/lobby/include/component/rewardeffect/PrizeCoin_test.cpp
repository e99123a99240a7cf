/*
 * Checks the sheet that announces a prize: its text by prize type, the falling coins for gold, the
 * armature for coupons and its removal after a set time. Creation already picks the text and
 * starts the effect, so several tests inspect a sheet that is on no scene; the timed test adds it
 * to the scene and advances the director.
 */
#include "component/rewardeffect/PrizeCoin.h"

#include <gtest/gtest.h>

#include "../ComponentTestKit.h"
#include "GameEngine/ServiceClock.h"
#include "ServicesTestEnv.h"
#include "UI/Animate/AnimatePacker.h"
#include "engine/TestSupport.h"
#include "engine/extensions.h"
#include "engine_testing/EngineTest.h"

namespace {

// Type 100 counts in hundredths, so 250 reads 2.5 and 300 reads 3 with no decimals. Types 1, 101
// and 102 print the amount as it is, and an unknown type gets a fixed text.
TEST(PrizeCoinTexts, DefaultTextPerType) {
  EXPECT_EQ(CPrizeCoin::DefaultText(1, 5000), "恭喜您获得5000金币奖励");
  EXPECT_EQ(CPrizeCoin::DefaultText(100, 250), "恭喜您获得2.5个岚禾券奖励");
  EXPECT_EQ(CPrizeCoin::DefaultText(100, 300), "恭喜您获得3个岚禾券奖励");
  EXPECT_EQ(CPrizeCoin::DefaultText(101, 2), "恭喜您获得2个红包奖励");
  EXPECT_EQ(CPrizeCoin::DefaultText(102, 7), "恭喜您获得7天会员奖励");
  EXPECT_EQ(CPrizeCoin::DefaultText(7, 1), "未知的奖励");
}

class PrizeCoinTest : public ::testing::Test {
 protected:
  void SetUp() override { env.runScene(); }
  void TearDown() override { EXPECT_TRUE(engine::test::NoUnexpectedMissingResources()); }
  ServicesTestEnv env;
};

TEST_F(PrizeCoinTest, GivenTextWinsForEveryType) {
  for (int type : {1, 100, 101, 102, 7}) {
    CPrizeCoin* prize = CPrizeCoin::create(type, 100, "签到奖励已发放");
    EXPECT_EQ(prize->getText()->getString(), "签到奖励已发放") << type;
    EXPECT_EQ(CPrizeCoin::create(type, 100, "")->getText()->getString(), CPrizeCoin::DefaultText(type, 100));
  }
}

// Counts the coins still above the 768 high window with exactly the given number of actions: one
// for the fall, two for fall and spin. Call it before time advances, since a coin that has dropped
// into the window no longer counts.
size_t CoinsRunning(CPrizeCoin* prize, unsigned int actions) {
  size_t n = 0;
  for (engine::Node* child : prize->getChildren()) {
    if (std::string(child->typeName()) == "Sprite" && child->getPositionY() > 768 &&
        child->getNumberOfRunningActions() == actions) {
      ++n;
    }
  }
  return n;
}

TEST_F(PrizeCoinTest, CoinsFallWithoutASpinWhenTheAnimationIsMissing) {
  // No animation file loaded: the packer has no "coinAni%d" to give.
  CPrizeCoin* prize = CPrizeCoin::create(1, 5000, nullptr);
  EXPECT_EQ(CoinsRunning(prize, 1), 80u) << "the fall only, never a null animation";
}

TEST_F(PrizeCoinTest, GoldRainsCoinsAndTheSheetGoesAfterThreePointTwoSeconds) {
  // The coin animations as the launch loads them, on the engine's test sheet.
  std::string xml = "<animations><plist>sheet.plist</plist>";
  for (int i = 0; i < 7; ++i) {
    xml += "<animation><name>coinAni" + std::to_string(i) +
           "</name><delay>0.1</delay><spriteFrame>cell_01.png</spriteFrame></animation>";
  }
  env.writeResource("engine/test/coins.xml", xml + "</animations>");
  Singleton<AnimatePacker>::getInstance()->loadAnimations("engine/test/coins.xml");
  gameengine::SetRandomForTest([] { return 7L; });  // animation 0, x 7, no delay
  CPrizeCoin* prize = CPrizeCoin::create(1, 5000, nullptr);
  // The fixed number is needed only during creation, where the coins draw their values.
  gameengine::SetRandomForTest(nullptr);
  componenttest::Scene()->addChild(prize, 1000);
  EXPECT_EQ(CoinsRunning(prize, 2), 80u) << "each coin spins and falls";
  engine::test::tap(engine::Point(100, 100));  // claimed by the sheet
  engine::Director::getInstance()->advance(3.1);
  EXPECT_EQ(prize->getParent(), componenttest::Scene());
  // 3.1 + 0.2 = 3.3 seconds is past the limit. The sheet may be destroyed by then, so the scene is
  // searched instead of using the pointer.
  engine::Director::getInstance()->advance(0.2);
  EXPECT_TRUE(componenttest::FindAll<CPrizeCoin>(componenttest::Scene()).empty());
}

TEST_F(PrizeCoinTest, CouponsPlayTheirArmature) {
  CPrizeCoin* prize = CPrizeCoin::create(100, 250, nullptr);
  EXPECT_EQ(prize->getText()->getString(), "恭喜您获得2.5个岚禾券奖励");
  EXPECT_EQ(componenttest::FindAll<engine::Armature>(prize).size(), 1u);
}

}  // namespace
