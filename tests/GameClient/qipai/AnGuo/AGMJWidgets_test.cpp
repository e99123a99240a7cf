// Family B's widgets through Anguo's classes on the headless engine: the
// background's warning countdown, the bar's buttons and gang chooser, the
// meld of 71-wide steps and the settlement layer's signs and texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "AGMJGame.h"
#include "UI/Button.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

using namespace engine;
using namespace AGMJ;

namespace {

class AGMJWidgets : public engine::test::EngineTest {
 protected:
  Scene* scene = nullptr;
  // The base sets the engine up first, and the scene is started on it. The tests add their widgets
  // to this scene, where frames and taps reach them.
  void SetUp() override {
    EngineTest::SetUp();
    scene = engine::test::runScene();
  }
};

bool HasSign(const MJFamilyB::GameEndLayer* layer, const std::string& image) {
  const std::vector<std::string> signs = layer->GetSigns();
  return std::find(signs.begin(), signs.end(), image) != signs.end();
}

}  // namespace

TEST_F(AGMJWidgets, TheCountdownWarnsInTheLocalPlayersLastThreeSeconds) {
  CAGMJBK* bk = CAGMJBK::create();
  scene->addChild(bk);
  bk->SetCurPlayer(0);
  bk->StartTimer(10);
  stepFrame();
  EXPECT_EQ(bk->GetTimerLabel()->getString(), "09");  // the starting value is never shown
  // The first frame has already taken 10 down to 09. From there 5.2 seconds lead to 04 and 6.2 to
  // 03, where the warning label takes over from the timer label; 9.2 lead to 00, where the timer
  // label returns.
  advance(5.2f);
  EXPECT_EQ(bk->GetTimerLabel()->getString(), "04");
  EXPECT_FALSE(bk->GetWarningLabel()->isVisible());
  advance(1.0f);
  EXPECT_EQ(bk->GetWarningLabel()->getString(), "03");
  EXPECT_TRUE(bk->GetWarningLabel()->isVisible());
  EXPECT_FALSE(bk->GetTimerLabel()->isVisible());
  advance(3.0f);
  EXPECT_EQ(bk->GetTimerLabel()->getString(), "00");
  EXPECT_TRUE(bk->GetTimerLabel()->isVisible());
  // Another seat's turn: the plain digits all along.
  bk->SetCurPlayer(2);
  bk->StartTimer(3);
  // 3 becomes 02 with the first frame and 01 a second later, a value that would warn on the local
  // seat.
  advance(1.1f);
  EXPECT_FALSE(bk->GetWarningLabel()->isVisible());
  EXPECT_EQ(bk->GetTimerLabel()->getString(), "01");
}

TEST_F(AGMJWidgets, AWallPairMadeTwiceIsOnePairAndTheGameEndRemovesIt) {
  CAGMJBK* bk = CAGMJBK::create();
  scene->addChild(bk);
  bk->OnStartGame(83, 0);
  Node* wall = bk->GetWallCard();
  // A second start without an end in between has to keep the wall node; a new one would leave the
  // old pair lying under it.
  bk->OnStartGame(80, 0);
  EXPECT_EQ(bk->GetWallCard(), wall);
  // The counter in the rule set's own digits.
  ASSERT_NE(bk->GetRemainLabel(), nullptr);
  EXPECT_EQ(bk->GetRemainLabel()->getCharMapFile(), "game/agmj/remainCard/num.png");
  bk->OnGameEnd();
  // The background has let go of the node, so the pointer kept in wall must not be used from here
  // on.
  EXPECT_EQ(bk->GetWallCard(), nullptr);
  EXPECT_EQ(bk->GetRemainLabel(), nullptr);
}

TEST_F(AGMJWidgets, BarButtonsStandByTheOfferedBits) {
  struct Case {
    std::vector<MJ_OPERATE> offers;
    bool hu, gang, peng;
    float gangX;
  };
  // The gang button moves with its neighbours: 420 left of 1024 when hu is offered too, 250 when
  // only pass stands beside it, a difference of 170. Where no gang is offered gangX is 0 and is
  // not read.
  const Case cases[] = {
      {{{128, 0x22}, {64, 0x23}}, true, true, false, 1024 - 420},
      {{{8, 0x31}}, false, false, true, 0},
      {{{0x8000 | 128, 0x05}}, true, false, false, 0},  // bits, not exact values
      {{{16 | 64, 0x11}}, false, true, false, 1024 - 250},
  };
  for (const Case& c : cases) {
    CAGMJBtn* bar = CAGMJBtn::create(c.offers);
    scene->addChild(bar);
    EXPECT_FLOAT_EQ(bar->GetButton(MJCore::kBarPass)->getPositionX(), 1024 - 100);
    EXPECT_EQ(bar->GetButton(MJCore::kBarHu) != nullptr, c.hu);
    EXPECT_EQ(bar->GetButton(MJCore::kBarGang) != nullptr, c.gang);
    EXPECT_EQ(bar->GetButton(MJCore::kBarPeng) != nullptr, c.peng);
    EXPECT_EQ(bar->GetButton(MJCore::kBarChi), nullptr);
    if (c.gang) {
      EXPECT_FLOAT_EQ(bar->GetButton(MJCore::kBarGang)->getPositionX(), c.gangX);
    }
    // Taken out before the next case, so that only one bar is on the scene at a time.
    bar->removeFromParent();
  }
}

TEST_F(AGMJWidgets, TheBarKeepsTheTileOfItsChoice) {
  CAGMJBtn* bar = CAGMJBtn::create({{8, 0x31}, {128 | 0x8000, 0x32}});
  scene->addChild(bar);
  std::vector<MJ_OPERATE> chosen;
  bar->SetResultCallback([&](const MJ_OPERATE& o) { chosen.push_back(o); });
  engine::test::tapNode(bar->GetButton(MJCore::kBarHu));
  EXPECT_EQ(bar->GetBarTile(), 0x32);
  engine::test::tapNode(bar->GetButton(MJCore::kBarPeng));
  EXPECT_EQ(bar->GetBarTile(), 0x31);
  engine::test::tapNode(bar->GetButton(MJCore::kBarPass));
  EXPECT_EQ(bar->GetBarTile(), 0);
  // A choice reports the button's own bit with its tile, so 128 | 0x8000 comes back as plain 128.
  // Pass belongs to no offer and reports 0 and 0, which also clears the kept tile.
  EXPECT_EQ(chosen, (std::vector<MJ_OPERATE>{{128, 0x32}, {8, 0x31}, {0, 0}}));
}

TEST_F(AGMJWidgets, AGangEntryWithMoreBitsShowsNoMeldButAsksWithItsBits) {
  CAGMJBtn* bar = CAGMJBtn::create({{64, 0x11}, {16 | 32, 0x21}});
  scene->addChild(bar);
  std::vector<MJ_OPERATE> chosen;
  bar->SetResultCallback([&](const MJ_OPERATE& o) { chosen.push_back(o); });
  engine::test::tapNode(bar->GetButton(MJCore::kBarGang));
  MJFamilyB::GangLayer* chooser = bar->GetGangLayer();
  ASSERT_NE(chooser, nullptr);
  // Three gang bits in all: the frame counts them; the refused meld is not drawn.
  EXPECT_EQ(chooser->getContentSize().width, 243 * 3 + 30);
  EXPECT_EQ(chooser->GetMeldCount(), 1u);
  ASSERT_EQ(chooser->GetEntryButtons().size(), 2u);
  engine::test::tapNode(chooser->GetEntryButtons()[1]);
  // The entry's whole value, 16 | 32 = 48, is reported, not one of its bits.
  EXPECT_EQ(chosen, (std::vector<MJ_OPERATE>{{16 | 32, 0x21}}));
  // The first press opened the chooser; this one, after the choice, has to leave none.
  engine::test::tapNode(bar->GetButton(MJCore::kBarGang));
  EXPECT_EQ(bar->GetGangLayer(), nullptr);
}

TEST_F(AGMJWidgets, MeldsStepSeventyOneAndAConcealedGangShowsItsFaceOnTop) {
  CAGMJOPCard* gang = CAGMJOPCard::create(0, 0x15, 64);
  ASSERT_NE(gang, nullptr);
  ASSERT_EQ(gang->GetCards().size(), 4u);
  EXPECT_EQ(gang->GetCards()[0]->GetCard(), 0);
  EXPECT_EQ(gang->GetCards()[3]->GetCard(), 0x15);
  // Tile 1 lies one step of 71 along. Tile 3 has the same x and lies 22 higher, so it rests on
  // tile 1; it carries the face, while tile 0 holds 0 and shows a back.
  EXPECT_EQ(gang->GetCards()[1]->getPosition(), Point(71, 0));
  EXPECT_EQ(gang->GetCards()[3]->getPosition(), Point(71, 22));
  EXPECT_EQ(gang->GetCards()[0]->GetBackground()->getTextureSource(),
            "game/common/mahjong/MJCard/Back/Green/bg_p0_oper_b.png");
  // No chi in this family, and no meld for anything but peng and the gangs.
  EXPECT_EQ(CAGMJOPCard::create(0, 0x15, 1), nullptr);
  EXPECT_EQ(CAGMJOPCard::create(0, 0x15, 16 | 64), nullptr);
  // A side seat's meld runs along y, 30 a tile, with no step in x.
  EXPECT_EQ(CAGMJOPCard::create(1, 0x15, 8)->GetCards()[1]->getPosition(), Point(0, 30));
}

TEST_F(AGMJWidgets, AnguosTileLiftsByItsOwnStepAndClosesGreen) {
  BaseMJCard* tile = CAGMJCard::create(0x13, 0, MJCore::kHand);
  scene->addChild(tile);
  EXPECT_EQ(tile->GetCardStyle(), 4);
  EXPECT_FLOAT_EQ(tile->GetSelectYPos(), 22.5f);
  tile->CloseCard();
  EXPECT_EQ(tile->GetCloseCardRes(), "game/common/mahjong/MJCard/Back/Green/bg_p0_oper_b.png");
  // The cast is needed because CloseotherCard is called on the family's card type, not the base.
  // The tile is closed already, and closing it again must leave it so.
  static_cast<MJFamilyB::Card*>(tile)->CloseotherCard();
  EXPECT_TRUE(tile->IsClosed());
}

TEST_F(AGMJWidgets, AnguoSettlementWithoutAWinner) {
  MJFamilyB::GameEndData d;
  d.outcome = 0;
  d.bankerView = 1;
  for (int v = 0; v < 4; ++v) d.second[v] = v * 10;
  // The layer is handed the two factories for its tiles and melds, so the family's shared
  // settlement can draw with Anguo's own classes.
  auto* layer = MJFamilyB::GameEndLayer::create(MJFamilyB::GameEndLayer::Anguo, d, &CAGMJCard::create,
                                                &CAGMJOPCard::createNode);
  layer->SetGameEnd(d, nullptr);
  scene->addChild(layer);
  EXPECT_TRUE(HasSign(layer, "game/common/mahjong/GameEnd/TitleHuang.png"));
  EXPECT_TRUE(HasSign(layer, "game/common/mahjong/GameEnd/AvatarWeep.png"));
  EXPECT_EQ(layer->GetFanLabel(), nullptr);
  EXPECT_EQ(layer->GetWinnerTileCount(), 0u);
  EXPECT_FLOAT_EQ(layer->GetPlayerPanel()->getPositionY(), 384 + 100);
  EXPECT_TRUE(HasSign(layer, "game/agmj/GameEnd/sign_zhuang.png"));
}

TEST_F(AGMJWidgets, AnguoSettlementBreaksTheFanLineAfterTheFourthAndSignsTheWinner) {
  MJFamilyB::GameEndData d;
  d.outcome = 2;
  d.winnerView = 2;
  d.providerView = 0;
  d.hand = "\x05\x01\x03";
  d.winTile = 0x05;
  d.fanKinds = {0, 1, 2, 14, 20};
  d.fanValues = {1, 2, 3, 4};  // the fifth value missing: 0
  auto* layer = MJFamilyB::GameEndLayer::create(MJFamilyB::GameEndLayer::Anguo, d, &CAGMJCard::create,
                                                &CAGMJOPCard::createNode);
  int event = -1;
  layer->SetGameEnd(d, [&](int e) { event = e; });
  scene->addChild(layer);
  // Four entries fill the first line and the fifth follows the break. Kind 20 has no text of its
  // own and takes the one for unknown kinds.
  EXPECT_EQ(layer->GetFanLabel()->getString(), "自摸1嘴  点炮2嘴  七对子3嘴  扣牌4嘴  \n未知类型0嘴  ");
  EXPECT_TRUE(HasSign(layer, "game/agmj/GameEnd/sign_hu.png"));
  EXPECT_TRUE(HasSign(layer, "game/agmj/GameEnd/sign_dianpao.png"));
  EXPECT_FALSE(HasSign(layer, "game/agmj/GameEnd/sign_zimo.png"));
  // The local seat, view 0, provided the tile that view 2 won on, so the title is the losing one.
  EXPECT_TRUE(HasSign(layer, "game/common/mahjong/GameEnd/TitleLose.png"));
  // Three hand tiles plus the winning tile: 0x05 is added even though the hand already holds one.
  EXPECT_EQ(layer->GetWinnerTileCount(), 4u);
  engine::test::tapNode(layer->GetButton(MJGameEnd::Share));
  EXPECT_EQ(event, MJGameEnd::Share);
}

TEST(AGMJFans, EveryKindHasItsText) {
  const char* const zui[] = {"自摸7嘴",   "点炮7嘴",         "七对子7嘴", "十三幺7嘴",     "杠上开花7嘴",
                             "海底捞7嘴", "豪华七对7嘴",     "清一色7嘴", "风一色7嘴",     "清一色七对7嘴",
                             "一条龙7嘴", "清一色一条龙7嘴", "龙杠开7嘴", "清一色杠开7嘴", "扣牌7嘴",
                             "平胡7嘴",   "未知类型7嘴"};
  // Kinds 0 to 15 have texts and 16 is the first unknown one. The two units number their kinds
  // differently, kind 2 for example, so a kind means nothing without its unit.
  for (int k = 0; k < 17; ++k) EXPECT_EQ(MJFamilyB::GetFanText(MJFamilyB::FanUnit::Zui, k, 7), zui[k]) << k;
  const char* const fan[] = {"自摸7番",     "点炮7番",         "庄7番",      "七对子7番", "杠上开花7番",
                             "豪华七对7番", "超级豪华七对7番", "清一色7番",  "一条龙7番", "清一色一条龙7番",
                             "平胡7番",     "抢杠胡7番",       "未知类型7番"};
  // This list is shorter: 12 is already unknown. A negative kind, checked below, gets the same
  // text and must not reach the table as an index.
  for (int k = 0; k < 13; ++k) EXPECT_EQ(MJFamilyB::GetFanText(MJFamilyB::FanUnit::Fan, k, 7), fan[k]) << k;
  EXPECT_EQ(MJFamilyB::GetFanText(MJFamilyB::FanUnit::Fan, -1, 2), "未知类型2番");
}
