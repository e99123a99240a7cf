// Zhangjiakou's widgets on the headless engine: the set-aside and shown-wind
// panel, the meld view's layout, the seats' rows and operations, and the
// settlement of a drawn game.
#include <gtest/gtest.h>

#include "../MahjongCommon/MJTableStandIn.h"
#include "ZJKMJGameEnd.h"
#include "ZJKMJPlayer.h"
#include "ZJKMJWidgets.h"

using namespace ZJKMJ;

namespace {

// Gives each test a fresh scene with one table layer, a host built on that layer, and four seats,
// one for each view from 0 to 3. The seats are kept as base MJPlayer pointers, and Z() casts one
// when a test needs what Zhangjiakou adds.
class ZJKMJWidgets : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = engine::test::runScene();
    table = engine::Layer::create();
    scene->addChild(table);
    host = std::make_unique<mjtest::Host>(table);
    // The traits go in before the seats are created, so a seat that reads them while it is being
    // built finds this game's values.
    host->traits = Traits();
    for (int v = 0; v < 4; ++v) {
      seats[v] = ZJKMJPlayer::create(host.get(), v);
      ASSERT_NE(seats[v], nullptr);
      table->addChild(seats[v]);
    }
  }
  // The cast gives null if a seat is not a ZJKMJPlayer, so a test using a wrong seat type stops at
  // its first use.
  ZJKMJPlayer* Z(int view) { return dynamic_cast<ZJKMJPlayer*>(seats[view]); }

  engine::Scene* scene = nullptr;
  engine::Layer* table = nullptr;
  std::unique_ptr<mjtest::Host> host;
  MJPlayer* seats[4] = {};
};

}  // namespace

// Each case taps tiles by index and compares what stays picked. With limit -1 the taps pick
// nothing, because the answer covers the whole set. With limit 2 the third tap is ignored, so taps
// 0, 1, 2 leave 01 02. In the wind case the tiles 31 31 32 15 give 31 32: the repeated wind and
// the 15 are not added.
TEST_F(ZJKMJWidgets, KouPanelPicksByTypeAndLimit) {
  struct Case {
    const char* name;
    int type, limit;
    std::string tiles;
    std::vector<int> taps;
    std::string picked;
    const char* prompt;
  };
  const Case cases[] = {
      {"all or nothing", ZJKMJKouPanel::Kou, -1, "\x01\x02\x03\x04", {0, 1}, "", "请选择是否需要扣牌"},
      {"at most two", ZJKMJKouPanel::Kou, 2, "\x01\x02\x03\x04", {0, 1, 2}, "\x01\x02", "请选择最多2张扣牌"},
      {"one of each wind, no other tile",
       ZJKMJKouPanel::Ming,
       0,
       "\x31\x31\x32\x15",
       {0, 1, 2, 3},
       "\x31\x32",
       "请选择明风的牌"},
      {"no wind to show", ZJKMJKouPanel::Ming, 0, "\x01\x02\x03\x04", {0}, "", "无风可明"},
  };
  for (const Case& c : cases) {
    ZJKMJKouPanel* panel = ZJKMJKouPanel::create(c.type, c.tiles, c.limit);
    ASSERT_NE(panel, nullptr) << c.name;
    scene->addChild(panel);
    // The index runs over the panel's own cards, which stand in the order of the tile string.
    for (int i : c.taps) panel->OnCardClicked(panel->GetCards()[i]);
    EXPECT_EQ(panel->SelectedTiles(), c.picked) << c.name;
    EXPECT_EQ(panel->GetPrompt()->getString(), c.prompt) << c.name;
    // The panel leaves the scene before the next case, so panels do not pile up in it.
    panel->removeFromParent();
  }
  // A type that is neither Kou nor Ming is refused with null, even with valid tiles.
  EXPECT_EQ(ZJKMJKouPanel::create(2, "\x01\x02\x03\x04", 0), nullptr);
}

// One vector collects the answers of two panels, so its length shows how often the callback ran. A
// limit of 1 makes yes depend on a pick, while a limit of -1 lets yes through without one.
TEST_F(ZJKMJWidgets, KouPanelAnswersOnceAndYesNeedsAPick) {
  std::vector<bool> answers;
  ZJKMJKouPanel* panel = ZJKMJKouPanel::create(ZJKMJKouPanel::Kou, "\x01\x02\x03\x04", 1);
  scene->addChild(panel);
  panel->answer = [&](bool yes) { answers.push_back(yes); };
  panel->OnYes();  // nothing picked: nothing happens
  EXPECT_TRUE(answers.empty());
  panel->OnNo();
  // The second no must not call back again, or the vector would hold two entries.
  panel->OnNo();
  EXPECT_EQ(answers, std::vector<bool>{false});

  ZJKMJKouPanel* first = ZJKMJKouPanel::create(ZJKMJKouPanel::Kou, "\x01\x02\x03\x04", -1);
  scene->addChild(first);
  first->answer = [&](bool yes) { answers.push_back(yes); };
  first->OnYes();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));

  // Without a wind among the tiles there is nothing to agree to, so the yes button is not created
  // and no is the one way out.
  ZJKMJKouPanel* calm = ZJKMJKouPanel::create(ZJKMJKouPanel::Ming, "\x01\x02\x03\x04", 0);
  EXPECT_EQ(calm->GetYesButton(), nullptr);
  ASSERT_NE(calm->GetNoButton(), nullptr);
}

TEST_F(ZJKMJWidgets, MeldViewLaysTheFourthTileOnTheSecond) {
  // Three listed tiles plus the separate last argument make the four cards counted below.
  const trelon::ZJKMJ_OPERATE gang = MakeOperate(16, {{0x07, 0}, {0x07, 0}, {0x07, 0}}, 0x07);
  // Expected x and y of the fourth tile, one row for each view. For view 0 it lies at x 70, raised
  // by 22; the side views 1 and 3 keep x at 0 and shift it along y.
  const float fourth[4][2] = {{70, 22}, {0, 44}, {-37, 13}, {0, -18}};
  for (int view = 0; view < 4; ++view) {
    ZJKMJOPCard* meld = ZJKMJOPCard::create(view, gang, false, false);
    ASSERT_EQ(meld->GetCards().size(), 4u);
    EXPECT_EQ(meld->GetCards()[3]->getPositionX(), fourth[view][0]) << view;
    EXPECT_EQ(meld->GetCards()[3]->getPositionY(), fourth[view][1]) << view;
  }
  // A set-aside tile shows its back and its mark unless revealed.
  ZJKMJOPCard* peng =
      ZJKMJOPCard::create(0, MakeOperate(8, {{0x05, kKouMark}, {0x05, 0}}, 0x05), true, false);
  // Two listed tiles and the taken 0x05 give three cards. The first one carries kKouMark, so its
  // face value reads 0 although the operation names 0x05.
  ASSERT_EQ(peng->GetCards().size(), 3u);
  EXPECT_EQ(peng->GetCards()[0]->GetCard(), 0);
  ASSERT_NE(peng->GetCards()[0]->GetCornerMark(), nullptr);
  peng->EnlargeCornerMark();
  EXPECT_EQ(peng->GetCards()[0]->GetCornerMark()->getScale(), 2.0f);
  // Nothing to draw: no size.
  ZJKMJOPCard* empty = ZJKMJOPCard::create(0, MakeOperate(8, {{0x05, 5}}, 0), true, true);
  // A tile whose mark is 5, with 0 as the taken tile, leaves no card to lay out. The view is still
  // created, so a caller can tell an empty meld by its card list and its zero width, not by null.
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->GetCards().empty());
  EXPECT_EQ(empty->getContentSize().width, 0);
}

// Follows one seat through a peng and its added gang, checking the hand count, the melds and the
// left-to-right order after the steps. The seat starts with five hand tiles, one set-aside tile
// and one shown wind, which count as 7.
TEST_F(ZJKMJWidgets, SeatOperationsAndRows) {
  ZJKMJPlayer* seat = Z(0);
  for (uint8_t t : {0x05, 0x07, 0x07, 0x07, 0x09}) seat->AddHandCard(t, false, false, false);
  seat->AddKouCard();
  seat->AddMingCard(0x31);
  EXPECT_EQ(seat->GetAllHandCardsCount(), 7);
  // A peng with a hand tile and the set-aside tile: two fewer in the hand count.
  seat->OnOperate(MakeOperate(8, {{0x07, 0}, {0, kKouMark}}, 0x07));
  // The peng takes one 0x07 from the hand and uses up the set-aside tile, so 7 becomes 5. The used
  // tile stays in the list with its used flag and no longer counts.
  EXPECT_EQ(seat->GetAllHandCardsCount(), 5);
  EXPECT_TRUE(seat->GetKouCards()[0]->IsUsed());
  ASSERT_EQ(seat->GetMelds().size(), 1u);
  // The set-aside entry has the value 0 and adds no card here, so the meld draws the hand tile and
  // the taken one.
  EXPECT_EQ(seat->GetMelds()[0]->GetCards().size(), 2u);
  // The added gang grows from the peng in its place.
  seat->OnOperate(MakeOperate(32, {{0x07, 0}}, 0));
  ASSERT_EQ(seat->GetMelds().size(), 1u);
  EXPECT_EQ(seat->GetMelds()[0]->GetOperate().op, 32);
  // The gang appends its single 0x07 to the two cards already there, and the meld keeps its slot
  // while its op changes from 8 to 32.
  EXPECT_EQ(seat->GetMelds()[0]->GetCards().size(), 3u);
  // An added gang without a peng, or without tiles, shows no new meld.
  seat->OnOperate(MakeOperate(32, {{0x09, 0}}, 0));
  seat->OnOperate(MakeOperate(32, {}, 0));
  EXPECT_EQ(seat->GetMelds().size(), 1u);
  // The added gang takes one 0x07, 5 to 4, and the gang without a peng still takes 0x09 from the
  // hand, 4 to 3, though it draws no meld. The one without tiles takes nothing.
  EXPECT_EQ(seat->GetAllHandCardsCount(), 3);  // 05 07 left and the shown wind
  // The set-aside and shown tiles, the melds, then the hand.
  const float kou = seat->GetKouCards()[0]->getPositionX();
  EXPECT_LT(kou, seat->GetMingCards()[0]->getPositionX());
  EXPECT_LT(seat->GetMingCards()[0]->getPositionX(), seat->GetMelds()[0]->getPositionX());
  EXPECT_LT(seat->GetMelds()[0]->getPositionX(), seats[0]->GetHandCards()[0]->getPositionX());
}

// Discards with index 24 and up share one spot, so 27 of them leave the last three stacked. Index
// 23 still has its own row position, which fixes the boundary between the layout and the pile.
TEST_F(ZJKMJWidgets, DiscardsPastTheTwentyFourthPile) {
  MJPlayer* seat = seats[1];
  for (int i = 0; i < 27; ++i) seat->AddPushCard(0x11);
  const std::vector<BaseMJCard*>& d = seat->GetPushCards();
  EXPECT_EQ(d[24]->getPosition().x, d[26]->getPosition().x);
  EXPECT_EQ(d[24]->getPosition().y, d[26]->getPosition().y);
  EXPECT_NE(d[23]->getPosition().y, d[24]->getPosition().y);
}

// Outcome 0 is the draw here. The winner field is 0 as well, so it must not be read as a win by
// chair 0 when title and panels are chosen.
TEST_F(ZJKMJWidgets, ADrawnSettlement) {
  trelon::MSG_ZJKMJ_GAMEEND m;
  m.outcome = 0;
  m.banker = 2;
  m.winner = 0;
  // Gold is given for chairs 0 and 1; chair 3, left without a value, must read "0". A gain carries
  // a plus sign, so 5 reads "+5".
  m.gold.Get() = {0, 5};
  ZJKMJGameEnd* layer = ZJKMJGameEnd::create(&m);
  ASSERT_NE(layer, nullptr);
  scene->addChild(layer);
  layer->SetGameEnd(MJCore::GameEnd(), 0, host.get(), [](int) {});
  EXPECT_EQ(layer->GetTitle()->getTextureSource(), "game/common/mahjong/GameEnd/TitleHuang.png");
  // A draw has no winning hand to lay out, so the card panel is absent and the score panel takes
  // its place relative to the top of the background.
  EXPECT_EQ(layer->GetCardPanel(), nullptr);
  const float bgH = layer->GetBackground()->getContentSize().height;
  EXPECT_EQ(layer->GetScorePanel()->getPositionY(), bgH - 230);
  // The banker's mark at chair 2 is the single mark of a draw; no winner's mark may be added.
  ASSERT_EQ(layer->GetMarks().size(), 1u);
  EXPECT_EQ(layer->GetMarks()[0].image, "game/zjkmj/result/ZhuangMark.png");
  EXPECT_EQ(layer->GetMarks()[0].chair, 2);
  // The host has been given no players, so the four names fall back to the placeholder text.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(layer->GetName(c)->getString(), "(玩家名称)");
  EXPECT_EQ(layer->GetGoldChange(1)->getString(), "+5");
  EXPECT_EQ(layer->GetGoldChange(3)->getString(), "0");
  // The avatar of a drawn hand still follows the winner field.
  EXPECT_EQ(layer->GetAvatar()->getTextureSource(), "game/common/mahjong/GameEnd/Avatar.png");
}
