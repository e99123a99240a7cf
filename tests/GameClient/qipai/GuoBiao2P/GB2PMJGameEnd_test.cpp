// The two-player settlement: boards, fan list, summary, gold, the drawn hand.
#include "GB2PMJGameEnd.h"

#include <gtest/gtest.h>

#include "GB2PMJRules.h"
#include "UI/Button.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "testkit/GameTableEnv.h"

using namespace GB2PMJ;

namespace {

// These tests build the settlement layer straight from a message, without seating a player or
// playing a hand. The environment is there for the engine: its running scene and its clock.
class GB2PMJSettlement : public ::testing::Test {
 protected:
  void SetUp() override {
    env = std::make_unique<testkit::GameTableEnv>();
    // No table is seated in these tests, so the fixture registers the drawn hand's animation
    // itself, before a layer asks for it.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "game/gb2pmj/result/huangzhuang/huangzhuang.csb");  // the table loads it
  }

  // Makes a won hand with as many fans as asked for, counting 1, 2, 3 and so on, so that a line
  // can be told by its number. The gold is the same whoever wins: chair 0 loses 300 and chair 1
  // gains 300, which fits winner 1, the case the gold checks use.
  static trelon::MSG_GB2PMJ_GAMEEND Won(int winner, int fans) {
    trelon::MSG_GB2PMJ_GAMEEND m;
    m.kind = 2;
    m.winner = winner;
    // The tiles are out of order on purpose of the sorting check, with the winning tile's value in
    // front.
    m.hand = std::string("\x15\x01\x03\x02", 4);
    m.winTile = 0x15;
    for (int i = 0; i < fans; ++i) {
      trelon::GB2PMJ_FAN fan;
      fan.name = "自摸";
      fan.count = i + 1;
      m.fans.Get().push_back(fan);
    }
    for (int g : {-300, 300}) m.gold.Get().push_back(g);
    m.winFans = 5;
    m.totalFans = 20;
    return m;
  }

  // Build fills the layer before it joins the running scene, where its actions advance with the
  // environment's clock. Layers are not taken out again, so a test may have several in the scene
  // and must look at the one returned.
  GB2PMJGameEnd* Layer(const trelon::MSG_GB2PMJ_GAMEEND& m, int localChair) {
    GB2PMJGameEnd* layer = GB2PMJGameEnd::create();
    layer->Build(m, localChair);
    engine::Director::getInstance()->getRunningScene()->addChild(layer);
    return layer;
  }

  std::unique_ptr<testkit::GameTableEnv> env;
};

}  // namespace

TEST_F(GB2PMJSettlement, TheSummaryListsDoublesAndMissionOnlyWhenThere) {
  // The multiplier is two to the power of doubles: 2 gives 4. It stops growing at 2^30 =
  // 1073741824, so 45 doubles show that number while the brackets still say 45. A mission of 0
  // adds no line, but a negative one does. The total is the message's own totalFans and is not
  // worked out again, so it stays 20 in each case.
  const struct {
    int doubles, mission;
    std::vector<std::string> lines;
  } cases[] = {
      {0, 0, {"胡番：   5番", "合计：   20番"}},
      {2, 0, {"胡番：   5番", "加倍：   ×4倍（加倍2次）", "合计：   20番"}},
      {1, 3, {"胡番：   5番", "加倍：   ×2倍（加倍1次）", "任务：   ×3倍", "合计：   20番"}},
      {45, -2, {"胡番：   5番", "加倍：   ×1073741824倍（加倍45次）", "任务：   ×-2倍", "合计：   20番"}},
  };
  for (const auto& c : cases) {
    trelon::MSG_GB2PMJ_GAMEEND m = Won(0, 1);
    m.doubles = c.doubles;
    m.mission = c.mission;
    EXPECT_EQ(SummaryLines(m), c.lines) << c.doubles;
  }
  trelon::MSG_GB2PMJ_GAMEEND m = Won(0, 1);
  m.doubles = 2;
  GB2PMJGameEnd* layer = Layer(m, 0);
  ASSERT_EQ(layer->GetSummary().size(), 3u);
  EXPECT_EQ(layer->GetSummary()[1]->getString(), "加倍：   ×4倍（加倍2次）");
  // The first and third lines are 80 apart, which is 40 for each line downwards.
  EXPECT_EQ(layer->GetSummary()[0]->getPosition(), engine::Point(390, 243));
  EXPECT_EQ(layer->GetSummary()[2]->getPosition(), engine::Point(390, 163));
}

TEST_F(GB2PMJSettlement, AnOpponentsWinShowsTheLoseBoardAndTheLoss) {
  // The board follows the local chair, not the message alone: the same win by chair 1 is a loss
  // seen from chair 0 and a win seen from chair 1. The sign is an image of its own, so the digits
  // for -300 read just 300.
  GB2PMJGameEnd* lost = Layer(Won(1, 1), 0);
  ASSERT_NE(lost->GetBackground(), nullptr);
  EXPECT_EQ(lost->GetBackground()->getTextureSource(), "game/gb2pmj/result/BGLose.png");
  EXPECT_EQ(lost->GetGoldSign()->getTextureSource(), "game/gb2pmj/result/-.png");
  EXPECT_EQ(lost->GetGoldDigits()->getString(), "300");
  EXPECT_EQ(lost->GetGoldDigits()->getPosition(), engine::Point(505, 50));
  GB2PMJGameEnd* won = Layer(Won(1, 1), 1);
  EXPECT_EQ(won->GetBackground()->getTextureSource(), "game/gb2pmj/result/BGWin.png");
  EXPECT_EQ(won->GetGoldSign()->getTextureSource(), "game/gb2pmj/result/+.png");
  EXPECT_EQ(won->GetGoldDigits()->getPosition(), engine::Point(510, 50));
  // No entry for the local chair reads 0.
  EXPECT_EQ(Layer(Won(1, 1), 5)->GetGoldDigits()->getString(), "0");
  for (int event : {0, 1, 2, 3}) EXPECT_NE(won->GetButton(event), nullptr) << event;
}

TEST_F(GB2PMJSettlement, TheWinnersTilesSortedAfterItsMelds) {
  trelon::MSG_GB2PMJ_GAMEEND m = Won(0, 1);
  trelon::GB2PMJ_OPERATE peng, none;
  peng.op = 8;
  peng.card = 0x21;
  none.op = 0;  // no meld: left out
  m.melds.Get() = {peng, none};
  GB2PMJGameEnd* layer = Layer(m, 0);
  // The list holds plain nodes, melds first, then the hand, then the winning tile. Only entries
  // known to be single tiles are cast to BaseMJCard.
  const std::vector<engine::Node*>& tiles = layer->GetTiles();
  ASSERT_EQ(tiles.size(), 6u);  // one meld, four hand tiles, the winning tile
  EXPECT_EQ(tiles[0]->getPosition(), engine::Point(100, 335));
  EXPECT_EQ(static_cast<BaseMJCard*>(tiles[1])->GetCard(), 0x01);
  EXPECT_EQ(tiles[1]->getPosition(), engine::Point(218, 335));
  // The hand 15 01 03 02 is sorted to 01 02 03 15. Its own 0x15 stays as the fourth tile although
  // winTile has the same value.
  EXPECT_EQ(static_cast<BaseMJCard*>(tiles[4])->GetCard(), 0x15);
  // Hand tiles are 35 apart and the winning tile stands 8 further off: 218 + 140 + 8 = 366.
  EXPECT_EQ(tiles[5]->getPosition(), engine::Point(218 + 4 * 35 + 8, 335));
}

TEST_F(GB2PMJSettlement, SevenFanLinesScrollToTheirEnd) {
  trelon::MSG_GB2PMJ_GAMEEND m = Won(0, 6);
  // Ting adds a line of its own after the six fans, which makes the seventh.
  m.ting = true;
  const auto lines = FanLines(m);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5].second, "6番");
  EXPECT_EQ(lines[6], std::make_pair(std::string("听"), std::string("×2")));
  GB2PMJGameEnd* layer = Layer(m, 0);
  ASSERT_NE(layer->GetFanList(), nullptr);
  // Seven lines of 37 are 259 high in a view of 225, so the top is at offset -34 and the end at 0.
  // Six lines take 222 and fit, hence no arrow.
  EXPECT_FLOAT_EQ(layer->GetFanList()->getContentOffset().y, 225 - 7 * 37);  // at the top
  ASSERT_NE(layer->GetArrow(), nullptr);
  layer->OnArrowClick();
  env->Advance(0.5);
  EXPECT_FLOAT_EQ(layer->GetFanList()->getContentOffset().y, 0);
  EXPECT_EQ(Layer(Won(0, 6), 0)->GetArrow(), nullptr);  // six lines fit
}

TEST_F(GB2PMJSettlement, ADrawnHandShowsTheAnimationAndThreeButtons) {
  trelon::MSG_GB2PMJ_GAMEEND m;
  // Kind 0 alone selects the drawn layout: the animation takes the place of the board and the
  // gold, and the Share button is left out.
  m.kind = 0;
  GB2PMJGameEnd* layer = Layer(m, 0);
  ASSERT_NE(layer->GetDrawnAnimation(), nullptr);
  EXPECT_EQ(layer->GetDrawnAnimation()->getAnimation()->getCurrentMovementID(), "hzplay");
  EXPECT_EQ(layer->GetBackground(), nullptr);
  EXPECT_EQ(layer->GetGoldDigits(), nullptr);
  EXPECT_EQ(layer->GetButton(MJGameEnd::Share), nullptr);
  for (int event : {0, 1, 2}) EXPECT_NE(layer->GetButton(event), nullptr) << event;
}
