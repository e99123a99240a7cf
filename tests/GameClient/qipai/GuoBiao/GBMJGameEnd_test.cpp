// The four-player settlement from the game's own game end: titles, the
// winner's strip, the fans as text, the board's values and marks, the avatar.
#include <gtest/gtest.h>

#include "GBMJTableTest.h"

using namespace GBMJ;
using namespace gbmjtest;

namespace {

using GBMJSettlement = GBMJTableTest;

// An entry matches only as a whole: image path or text, x and y together. A picture drawn at
// another place counts as absent.
bool Has(const std::vector<MJPlaced>& placed, const MJPlaced& p) {
  return std::find(placed.begin(), placed.end(), p) != placed.end();
}

// Gives the meld views of a strip in the order of its children. A null strip, as a drawn hand has,
// gives an empty list. The pointers still belong to the strip, so use them only while its layer
// lives.
std::vector<BaseMJOPCard*> Melds(engine::Node* strip) {
  std::vector<BaseMJOPCard*> out;
  if (strip == nullptr) return out;
  for (engine::Node* child : strip->getChildren())
    if (auto* meld = dynamic_cast<BaseMJOPCard*>(child)) out.push_back(meld);
  return out;
}

// Looks at direct children only, so tiles inside a meld view are not counted with the hand. As
// with the melds, the order is that of the children and a null strip gives an empty list.
std::vector<BaseMJCard*> Tiles(engine::Node* strip) {
  std::vector<BaseMJCard*> out;
  if (strip == nullptr) return out;
  for (engine::Node* child : strip->getChildren())
    if (auto* tile = dynamic_cast<BaseMJCard*>(child)) out.push_back(tile);
  return out;
}

}  // namespace

TEST_F(GBMJSettlement, AWinOnADiscardShowsTheWinnersStripFansBoardAndMarks) {
  // The message starts as a win on a discard by the local chair 0, with chair 2 as the discarder
  // and melds 1 and 64 already in it. The two melds pushed below come after those.
  trelon::MSG_GBMJ_GAMEEND end = WonEnd();
  end.melds.Get().push_back(Meld(3, 0x27));   // no meld view for op 3: left out
  end.melds.Get().push_back(Meld(32, 0x33));  // an added gang: four tiles
  end.gold.Get().pop_back();                  // chair 3's gold missing: 0
  MJGameEnd* result = Settle(end);
  ASSERT_NE(result, nullptr);
  // On the table too the winner's melds are those the meld view draws.
  EXPECT_EQ(game->GetLocalSeat()->GetOperCards().size(), 3u);
  const std::vector<MJPlaced> bg = MJPlacedOn(result->GetBackground());
  EXPECT_TRUE(Has(bg, {"game/common/mahjong/GameEnd/TitleWin.png", 6, -2}));
  EXPECT_TRUE(Has(bg, {"game/gbmj/result/CardBG.png", 23, 153}));
  EXPECT_TRUE(Has(bg, {"game/gbmj/result/ScoreBG.png", 28, 330}));
  EXPECT_TRUE(Has(bg, {"game/common/mahjong/GameEnd/Avatar.png", -9, 52}));

  // Three views are expected although more melds were sent: the one with op 3 is skipped, and the
  // meld after it moves up.
  std::vector<BaseMJOPCard*> melds = Melds(result->GetCardPanel());
  ASSERT_EQ(melds.size(), 3u);
  EXPECT_EQ(melds[0]->GetOperate(), 1);
  EXPECT_EQ(melds[1]->GetOperate(), 64);
  ASSERT_EQ(melds[1]->GetCards().size(), 4u);  // three face down, one face up
  // A card value of 0 is a tile lying face down; the one face up carries the real value.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(melds[1]->GetCards()[i]->GetCard(), 0);
  EXPECT_EQ(melds[1]->GetCards()[3]->GetCard(), 0x15);
  EXPECT_EQ(melds[2]->GetOperate(), 32);
  EXPECT_EQ(melds[2]->GetCards().size(), 4u);
  // Melds stand 120 apart, here at 334, 454 and 574.
  for (size_t i = 0; i < melds.size(); ++i) {
    EXPECT_FLOAT_EQ(melds[i]->getPositionX(), 334 + 120.f * i);
    EXPECT_FLOAT_EQ(melds[i]->getPositionY(), 102);
    EXPECT_FLOAT_EQ(melds[i]->getScale(), 0.5f);
  }
  // The hand sorted by byte after the melds, 35 apart, the winning tile 10 further.
  std::vector<BaseMJCard*> tiles = Tiles(result->GetCardPanel());
  ASSERT_EQ(tiles.size(), 8u);
  const uint8_t kSorted[8] = {0x01, 0x02, 0x03, 0x05, 0x11, 0x12, 0x13, 0x14};
  // This gives 694. A place kept free for the skipped meld would push the hand on to 814. The
  // eighth tile ends at 694 + 245 + 10 = 949.
  const float first = 334 + 120.f * 3;  // after the three melds shown
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(tiles[i]->GetCard(), kSorted[i]) << i;
    EXPECT_EQ(tiles[i]->GetType(), MJCore::kOper);
    EXPECT_FLOAT_EQ(tiles[i]->getPositionX(), first + 35.f * i + (i == 7 ? 10 : 0)) << i;
  }
  // A fan is written as its name, its count, 番 and three spaces. The spaces stay at the end of the
  // text, so the comparison includes them.
  EXPECT_EQ(result->GetFanLabel()->getString(), "平和2番   ");

  const std::vector<MJPlaced> board = MJPlacedOn(result->GetScorePanel());
  // The rows follow the chairs from chair 0 at the top. Chair 0 has its numbers at 62, chair 2 at
  // 143 and chair 3 at 184, with marks 4 less in y: 58, 139 and 180. Positive values carry a plus
  // sign, while 0 stands bare.
  const MJPlaced kBoard[] = {{"game/gbmj/result/NicknameText.png", 383, 2},
                             {"game/gbmj/result/ScoreText.png", 640, 3},
                             {"game/gbmj/result/GoldText.png", 821, 4},
                             {"+30", 880, 62},
                             {"+8", 700, 62},
                             {"-30", 880, 143},
                             {"-8", 700, 143},
                             {"0", 880, 184},
                             {"0", 700, 184},
                             {"game/gbmj/result/HuMark.png", 317, 58},
                             {"game/gbmj/result/FangHuMark.png", 298, 139},
                             {"game/gbmj/result/ZhuangMark.png", 487, 58}};
  for (const MJPlaced& p : kBoard) EXPECT_TRUE(Has(board, p)) << p;
  // The win came from a discard, so the winner has the Hu mark and not the ZiMo one.
  EXPECT_EQ(MJCountPlaced(board, "game/gbmj/result/ZiMoMark.png"), 0u);
}

TEST_F(GBMJSettlement, ADrawnHandHasTheHuangTitleNoStripAHigherBoardAndOnlyTheBankerMark) {
  trelon::MSG_GBMJ_GAMEEND end = WonEnd();
  // Kind 0 is a drawn hand. The melds and hand that WonEnd put in the message stay there, so the
  // checks below also show that they are ignored.
  end.kind = 0;
  end.banker = 3;
  end.winner = -1;
  MJGameEnd* result = Settle(end);
  ASSERT_NE(result, nullptr);
  // Without a winner's strip there is no panel at all, so code that reads it has to expect null.
  EXPECT_EQ(result->GetCardPanel(), nullptr);
  const std::vector<MJPlaced> bg = MJPlacedOn(result->GetBackground());
  EXPECT_TRUE(Has(bg, {"game/common/mahjong/GameEnd/TitleHuang.png", 6, -2}));
  // The board stands at 230 instead of 330, moving up by 100 into the room the strip would take.
  EXPECT_TRUE(Has(bg, {"game/gbmj/result/ScoreBG.png", 28, 230}));
  EXPECT_TRUE(Has(bg, {"game/common/mahjong/GameEnd/AvatarWeep.png", -9, 52}));
  const std::vector<MJPlaced> board = MJPlacedOn(result->GetScorePanel());
  // Banker 3 has the fourth row, whose marks stand at 180.
  EXPECT_TRUE(Has(board, {"game/gbmj/result/ZhuangMark.png", 487, 180}));
  for (const char* mark : {"HuMark.png", "FangHuMark.png", "ZiMoMark.png"})
    EXPECT_EQ(MJCountPlaced(board, std::string("game/gbmj/result/") + mark), 0u) << mark;
  // The local player's own table still shows no hand change.
  EXPECT_EQ(game->GetLocalSeat()->GetOperCards().size(), 0u);

  // A drawn hand whose winner field names the local chair smiles, as sent.
  end.winner = 0;
  // The avatar depends on the winner field alone, and the kind does not matter to it. With winner
  // -1 the same drawn hand showed the weeping one.
  result = Settle(end);
  EXPECT_TRUE(Has(MJPlacedOn(result->GetBackground()), {"game/common/mahjong/GameEnd/Avatar.png", -9, 52}));
}

TEST_F(GBMJSettlement, ASelfDrawnWinByAnotherChairMarksZiMoInItsRowAndNoDiscarder) {
  trelon::MSG_GBMJ_GAMEEND end = WonEnd();
  // Kind 2 is a self-drawn win. The discarder from WonEnd is still in the message, yet it must get
  // no mark, since nobody discarded the winning tile.
  end.kind = 2;
  end.winner = 1;
  MJGameEnd* result = Settle(end);
  ASSERT_NE(result, nullptr);
  const std::vector<MJPlaced> bg = MJPlacedOn(result->GetBackground());
  // The local player is on chair 0 and the winner on chair 1, so the title and the avatar are
  // those of a loss.
  EXPECT_TRUE(Has(bg, {"game/common/mahjong/GameEnd/TitleLose.png", 231, -2}));
  EXPECT_TRUE(Has(bg, {"game/common/mahjong/GameEnd/AvatarWeep.png", -9, 52}));
  const std::vector<MJPlaced> board = MJPlacedOn(result->GetScorePanel());
  // Chair 1 has the second row, with marks at 99. ZiMo takes the place of the Hu mark and is not
  // drawn beside it.
  EXPECT_TRUE(Has(board, {"game/gbmj/result/ZiMoMark.png", 298, 99}));
  EXPECT_EQ(MJCountPlaced(board, "game/gbmj/result/FangHuMark.png"), 0u);
  EXPECT_EQ(MJCountPlaced(board, "game/gbmj/result/HuMark.png"), 0u);
}

TEST_F(GBMJSettlement, AMarkForAChairOutsideTheTableIsNotDrawn) {
  trelon::MSG_GBMJ_GAMEEND end = WonEnd();
  // Chairs run from 0 to 3. The values cover both sides of that range: -2 below it, 4 just past
  // its end and 9 far beyond. A row position worked out from them would lie off the board.
  end.banker = 9;
  end.discarder = -2;
  end.winner = 4;
  MJGameEnd* result = Settle(end);
  ASSERT_NE(result, nullptr);
  const std::vector<MJPlaced> board = MJPlacedOn(result->GetScorePanel());
  for (const char* mark : {"HuMark.png", "FangHuMark.png", "ZiMoMark.png", "ZhuangMark.png"})
    EXPECT_EQ(MJCountPlaced(board, std::string("game/gbmj/result/") + mark), 0u) << mark;
  EXPECT_EQ(MJCountPlaced(board, "(玩家名称)"), 0u);  // every chair of the table is seated
}

TEST_F(GBMJSettlement, FilledFromTheMessageItselfAndItsButtons) {
  GBMJGameEnd* layer = GBMJGameEnd::create();
  ASSERT_NE(layer, nullptr);
  int fired = -1;
  const trelon::MSG_GBMJ_GAMEEND end = WonEnd();
  // The layer is filled by a direct call here, without Settle. The callback holds a reference to a
  // local variable, so the buttons may be tapped only while this test runs.
  layer->SetGameEnd(&end, 0, game, [&](int event) { fired = event; });
  game->addChild(layer);
  ASSERT_NE(layer->GetFanLabel(), nullptr);
  EXPECT_EQ(layer->GetFanLabel()->getString(), "平和2番   ");
  for (int event : {MJGameEnd::Share, MJGameEnd::Back, MJGameEnd::ChangeTable, MJGameEnd::Continue}) {
    ASSERT_NE(layer->GetButton(event), nullptr);
    engine::test::tapNode(layer->GetButton(event));
    // Checked after each tap, so a button wired to another button's event is noticed at once.
    EXPECT_EQ(fired, event);
  }
  // No message: the callback alone, nothing drawn.
  GBMJGameEnd* empty = GBMJGameEnd::create();
  // The cast gives the null pointer its message type, which a bare nullptr would not have.
  empty->SetGameEnd(static_cast<const trelon::MSG_GBMJ_GAMEEND*>(nullptr), 0, game, [](int) {});
  // A layer filled without a message has a null background, so callers must not take one for
  // granted.
  EXPECT_EQ(empty->GetBackground(), nullptr);
}
