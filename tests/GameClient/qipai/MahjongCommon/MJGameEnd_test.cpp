// The settlement layer of the core: titles, the winner's tiles, rows and marks.
#include "MJGameEnd.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "MJTableStandIn.h"
#include "UI/Button.h"
#include "engine/TestSupport.h"

using namespace engine;
using namespace mjtest;

using MJSettlement = MJSeats;

namespace {

// Only chair 1 has a player. The other chairs answer null, which makes the settlement rows fall
// back to the placeholder name.
class SettleHost : public Host {
 public:
  using Host::Host;
  ITablePlayer* GetPlayerOfChair(int chair) override { return chair == 1 ? &named : nullptr; }
  Player named{1, false};
};

// Reads only direct children, in child order, so the expected lists below also fix the order in
// which labels were added. A null node gives an empty list.
std::vector<std::string> Texts(Node* node) {
  std::vector<std::string> out;
  if (node == nullptr) return out;
  for (Node* child : node->getChildren())
    if (auto* label = dynamic_cast<LabelTTF*>(child)) out.push_back(label->getString());
  return out;
}

// Tiles are left out so that only marks, titles and plates are listed. Callers rely on the child
// order too: element 0 of the background is the title.
std::vector<std::string> Pictures(Node* node) {
  std::vector<std::string> out;
  if (node == nullptr) return out;
  for (Node* child : node->getChildren())
    if (auto* sprite = dynamic_cast<Sprite*>(child))
      if (dynamic_cast<BaseMJCard*>(child) == nullptr) out.push_back(sprite->getTextureSource());
  return out;
}

}  // namespace

// A win on a discard with two wild tiles in the winner's hand, checked through what the layer
// shows: title, fan text, tiles, score rows, marks and the button callback.
TEST_F(MJSettlement, OfAWonGame) {
  SettleHost settle(table);
  settle.traits.scoreX = 700;
  settle.traits.scoreHeads = {{"game/bzmj/result/ScoreText.png", {640, 3}}};
  MJCore::GameEnd end;
  end.kind = MJCore::kWonOnDiscard;
  end.banker = 1;
  end.discarder = 7;  // no such chair: no mark
  end.winner = 0;
  // The hand is 0x05, 0x05, 0x13 and the winning tile 0x14 is given apart. The two 0x05 are the
  // wild tiles, and substitutes below holds the values they stand for.
  end.winners.push_back({0, {{8, 0x21}, {128, 0x11}}, std::string("\x05\x05\x13", 3), 0x14});
  end.substitutes = std::string("\x13\x27", 2);
  end.gold[0] = 5;
  end.gold[1] = -12;
  end.fanItems = {"假风2番   ", "自摸1番   "};
  MJGameEnd* layer = MJGameEnd::create();
  int fired = -1;
  layer->SetGameEnd(end, 0, &settle, [&](int e) { fired = e; });
  scene->addChild(layer);
  EXPECT_EQ(Pictures(layer->GetBackground())[0], "game/common/mahjong/GameEnd/TitleWin.png");
  EXPECT_EQ(layer->GetFanLabel()->getString(), "假风2番   自摸1番   ");
  // The hand: the wild tiles stand for 0x27 and 0x13, sorted among the others.
  std::vector<int> shown;
  // Tiles left of 334 + 120 are not part of this check. The added 0x100 marks a wild tile, so
  // 0x113 is a wild tile shown as 0x13 and can be told from a real 0x13.
  for (Node* child : layer->GetCardPanel()->getChildren())
    if (auto* tile = dynamic_cast<BaseMJCard*>(child))
      if (tile->getPositionX() >= 334 + 120) shown.push_back(tile->GetCard() | (tile->IsLaiZi() ? 0x100 : 0));
  // The two wild tiles take the values 0x13 and 0x27 and are placed by them, while the winning
  // tile 0x14 stays last instead of being sorted in before 0x127.
  EXPECT_EQ(shown, (std::vector<int>{0x113, 0x13, 0x127, 0x14}));
  std::vector<std::string> rows = Texts(layer->GetScorePanel());
  // Each chair has three texts: the name, the signed gold and one more number. A gain carries a
  // plus sign, and a chair with no gold set reads a plain 0.
  EXPECT_EQ(rows, (std::vector<std::string>{"(玩家名称)", "+5", "0", "对手", "-12", "0", "(玩家名称)", "0",
                                            "0", "(玩家名称)", "0", "0"}));
  std::vector<std::string> marks = Pictures(layer->GetScorePanel());
  // One winner and one banker give one mark each. The discarder's mark is absent because chair 7
  // does not exist.
  EXPECT_EQ(std::count(marks.begin(), marks.end(), "game/bzmj/result/HuMark.png"), 1);
  EXPECT_EQ(std::count(marks.begin(), marks.end(), "game/bzmj/result/FangHuMark.png"), 0);
  EXPECT_EQ(std::count(marks.begin(), marks.end(), "game/bzmj/result/ZhuangMark.png"), 1);
  // The callback receives the id of the pressed button, the same value GetButton takes.
  engine::test::tapNode(layer->GetButton(MJGameEnd::ChangeTable));
  EXPECT_EQ(fired, MJGameEnd::ChangeTable);
}

// No kind is set and winners stays empty, so naming chair 3 as winner is not enough to bring up
// the tile panel.
TEST_F(MJSettlement, OfADrawnGame) {
  SettleHost settle(table);
  MJCore::GameEnd end;
  end.banker = 2;
  end.winner = 3;
  MJGameEnd* layer = MJGameEnd::create();
  layer->SetGameEnd(end, 0, &settle, [](int) {});
  scene->addChild(layer);
  EXPECT_EQ(layer->GetCardPanel(), nullptr);
  EXPECT_EQ(Pictures(layer->GetBackground())[0], "game/common/mahjong/GameEnd/TitleHuang.png");
  // With no tile panel, the score panel lies 230 below the top edge of the background.
  EXPECT_FLOAT_EQ(layer->GetScorePanel()->getPositionY(),
                  layer->GetBackground()->getContentSize().height - 230);
  std::vector<std::string> pictures = Pictures(layer->GetBackground());
  EXPECT_NE(std::find(pictures.begin(), pictures.end(), "game/common/mahjong/GameEnd/AvatarWeep.png"),
            pictures.end());
}

TEST_F(MJSettlement, TheWildPlateOfAWonGameShowsAFaceDownTileWhenTheTableHasNoWild) {
  SettleHost settle(table);
  // Zero means that the table has no wild tile.
  settle.wild = 0;
  MJCore::GameEnd end;
  end.kind = MJCore::kSelfDrawn;
  end.winner = 0;
  end.winners.push_back({0, {}, std::string("\x11", 1), 0x11});
  MJGameEnd* layer = MJGameEnd::create();
  layer->SetGameEnd(end, 0, &settle, [](int) {});
  scene->addChild(layer);
  ASSERT_NE(layer->GetCardPanel(), nullptr);
  EXPECT_EQ(Texts(layer->GetCardPanel())[0], "混");
  EXPECT_EQ(Pictures(layer->GetCardPanel())[0], "game/bzmj/result/LaiZiBG.png");
  BaseMJCard* plate = nullptr;
  // The plate's tile is found by its x of 258, since the panel also holds the winner's own tiles.
  for (Node* child : layer->GetCardPanel()->getChildren())
    if (auto* tile = dynamic_cast<BaseMJCard*>(child))
      if (tile->getPositionX() == 258) plate = tile;
  ASSERT_NE(plate, nullptr);
  // Card 0 is a tile without a face, so the plate must show the purple back picture.
  EXPECT_EQ(plate->GetCard(), 0);
  EXPECT_EQ(plate->GetBackground()->getTextureSource(),
            "game/common/mahjong/MJCard/Back/Purple/bg_p0_oper_b.png");
}
