// The timed-match rules panel and award.
#include <gtest/gtest.h>

#include "../ComponentTestKit.h"
#include "ServicesTestEnv.h"
#include "component/Match/MatchAward.h"
#include "component/Match/MatchRulePanel.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

namespace {

// Each test gets its own scene before it runs. TearDown fails the test if a resource went missing
// without being announced, so a wrong picture path shows up here even where no check looks at the
// picture.
class MatchPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override { env.runScene(); }
  void TearDown() override { EXPECT_TRUE(engine::test::NoUnexpectedMissingResources()); }
  static void advance(double seconds) { engine::Director::getInstance()->advance(seconds); }
  ServicesTestEnv env;
};

TEST_F(MatchPanelsTest, RulesNameTheLengthAndThePeriods) {
  MATCH_PROFILE profile;
  profile.minutes = 30;
  // Periods are minutes since midnight: 600 / 60 gives 10:00, and 690 = 11 * 60 + 30 gives 11:30.
  // The second pair, 1200 and 1320, becomes 20:00 and 22:00.
  profile.periods = {{600, 690}, {1200, 1320}};
  const std::string text = match::RuleText(profile);
  // rfind with position 0 can match only at the very start, so this is a prefix check; the rules
  // between this head and the schedule at the end are not pinned.
  EXPECT_EQ(text.rfind("1、日常比赛赛制采用积分制度，每场比赛为30分钟；\n\n2、", 0), 0u);
  const std::string tail = "5、比赛时间:\n10：00 ~ 11：30\n20：00 ~ 22：00\n";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

  CMatchRulePanel* panel = CMatchRulePanel::create(profile);
  componenttest::Scene()->addChild(panel, 1000);
  EXPECT_EQ(panel->getRuleLabel()->getString(), text);
  engine::test::tap(engine::Point(512, 384));
  EXPECT_EQ(panel->getParent(), componenttest::Scene()) << "a tap on the sheet keeps it";
  engine::test::tap(engine::Point(10, 10));
  EXPECT_EQ(panel->getParent(), nullptr) << "a tap outside closes it";

  CMatchRulePanel* again = CMatchRulePanel::create(profile);
  componenttest::Scene()->addChild(again, 1000);
  engine::test::backKey();
  EXPECT_EQ(again->getParent(), nullptr);
}

TEST_F(MatchPanelsTest, AwardWritesPrizesAndSharesTheGame) {
  MATCH_PERSONAL_STATE state;
  state.name = "玩家甲";
  state.rank = 2;
  // The first two prizes are kept in hundredths, so 250 reads "2.50" and 300 reads "3" with no
  // decimals. The gold amount is shown as it stands.
  std::vector<MATCH_COIN> prizes = {
      {"岚禾券", "", 250, 0, 0}, {"岚禾券", "", 300, 0, 0}, {"金币", "", 800, 0, 0}};
  // The reference keeps the award alive after the last tap takes it out of the scene, so its
  // parent can still be read.
  engine::RefPtr<CMatchAward> award = CMatchAward::create(5001, "", state, prizes);
  componenttest::Scene()->addChild(award.get(), 1000);
  EXPECT_TRUE(componenttest::HasText(award.get(), "玩家甲："));
  EXPECT_EQ(award->ShareText(), "我在斗地主比赛中荣获第2名，还得到了系统奖品，小伙伴们都嫉妒死了！");

  // The steps depend on elapsed time: the award has 0.8 s before the opening tap, and the prize
  // labels are read 1.5 s after it.
  advance(0.8);
  engine::test::tap(engine::Point(512, 200));  // opens
  engine::test::tap(engine::Point(512, 200));  // ignored while opening
  advance(1.5);
  ASSERT_EQ(award->getPrizeLabels().size(), 3u);
  EXPECT_EQ(award->getPrizeLabels()[0]->getString(), "2.50岚禾券 ");
  EXPECT_EQ(award->getPrizeLabels()[1]->getString(), "3岚禾券 ");
  EXPECT_EQ(award->getPrizeLabels()[2]->getString(), "800  金币");
  advance(1.2);
  CButton* share = componenttest::ButtonShowing(award.get(), "game/common/TableMatch/fenxiang.png");
  ASSERT_NE(share, nullptr);
  engine::test::tapNode(share);
  EXPECT_EQ(award->getParent(), componenttest::Scene()) << "the share button keeps the award";
  engine::test::tap(engine::Point(512, 600));
  EXPECT_EQ(award->getParent(), nullptr) << "once opened, a tap removes it";
}

}  // namespace
