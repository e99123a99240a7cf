// The two-player tile, meld view, background and win-or-double panel.
#include "GB2PMJWidgets.h"

#include <gtest/gtest.h>

#include "UI/Button.h"
#include "engine/Director.h"
#include "testkit/GameTableEnv.h"

using namespace GB2PMJ;

namespace {

// Creates a fresh environment for each test before any widget, since widgets load textures and
// some place themselves by the window size.
class GB2PMJWidgets : public ::testing::Test {
 protected:
  void SetUp() override { env = std::make_unique<testkit::GameTableEnv>(); }
  std::unique_ptr<testkit::GameTableEnv> env;
};

// Gives an empty string for a missing tile or background, so a comparison fails with a message
// instead of crashing.
std::string Background(BaseMJCard* tile) {
  return tile != nullptr && tile->GetBackground() != nullptr ? tile->GetBackground()->getTextureSource() : "";
}

}  // namespace

TEST_F(GB2PMJWidgets, TheOpponentsTilesAreTheTopSeatsYellowOnes) {
  // View 1 takes the p2 artwork, with its face turned by 180 degrees and at half size. Tile 0 is
  // face down and has no face, so the last row's rotation and scale are never read.
  const struct {
    uint8_t card;
    int seat, type;
    const char* background;
    float rotation, faceScale;
  } cases[] = {
      {0x11, 0, MJCore::kHand, "game/common/mahjong/MJCard/Back/Yellow/bg_p0_hand_f.png", 0, 1.0f},
      {0x11, 0, MJCore::kPush, "game/common/mahjong/MJCard/Back/Yellow/bg_p0_push_f.png", 0, 0.5f},
      {0x11, 1, MJCore::kHand, "game/common/mahjong/MJCard/Back/Yellow/bg_p2_hand_f.png", 180, 0.5f},
      {0x11, 1, MJCore::kOper, "game/common/mahjong/MJCard/Back/Yellow/bg_p2_oper_f.png", 180, 0.5f},
      {0x00, 1, MJCore::kHand, "game/common/mahjong/MJCard/Back/Yellow/bg_p2_hand_b.png", 0, 0},
  };
  for (const auto& c : cases) {
    BaseMJCard* tile = GB2PMJCard::create(c.card, c.seat, c.type);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(Background(tile), c.background);
    EXPECT_EQ(tile->GetSeat(), c.seat);  // the seat stays the view it was made for
    if (c.card == 0) {
      EXPECT_EQ(tile->GetFace(), nullptr);
      continue;
    }
    ASSERT_NE(tile->GetFace(), nullptr);
    EXPECT_FLOAT_EQ(tile->GetFace()->getRotation(), c.rotation) << c.background;
    EXPECT_FLOAT_EQ(tile->GetFace()->getScale(), c.faceScale) << c.background;
  }
}

// Both seats centre the mark on half the tile's height; the opponent's is raised by a further 18.
TEST_F(GB2PMJWidgets, TheLastDiscardMarkStandsAboveTheOpponentsTileOnly) {
  for (int seat : {0, 1}) {
    BaseMJCard* tile = GB2PMJCard::create(0x11, seat, MJCore::kPush);
    tile->SetLastSign();
    // The mark is a plain child sprite and is told apart from the others by its texture.
    engine::Node* sign = nullptr;
    for (engine::Node* child : tile->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
        if (sprite->getTextureSource() == "game/common/mahjong/MJCard/lastSign.png") sign = sprite;
    ASSERT_NE(sign, nullptr);
    EXPECT_FLOAT_EQ(sign->getPositionY(), tile->getContentSize().height / 2 + (seat == 0 ? 0 : 18)) << seat;
  }
}

TEST_F(GB2PMJWidgets, MeldViews) {
  // These operations lay down no tiles, so no view is made and callers get null.
  for (int op : {0, 128, 256, 3}) EXPECT_EQ(GB2PMJOPCard::create(0, 0x12, op), nullptr) << op;
  GB2PMJOPCard* chi = GB2PMJOPCard::create(0, 0x12, 2);
  ASSERT_NE(chi, nullptr);
  ASSERT_EQ(chi->GetCards().size(), 3u);
  // The given tile need not be the first of the run: for 0x12 the view starts at 0x11.
  EXPECT_EQ(chi->GetCards()[0]->GetCard(), 0x11);
  // Tiles of the local seat are 70 apart, so the third stands at 140.
  EXPECT_EQ(chi->GetCards()[2]->getPosition(), engine::Point(140, 0));
  // The view reports the size of one tile, not of the whole row, so code placing several melds has
  // to allow for the row's width itself.
  EXPECT_EQ(chi->getContentSize(), chi->GetCards()[0]->getContentSize());
  // The opponent's concealed gang: three face down, the tile on the second.
  GB2PMJOPCard* gang = GB2PMJOPCard::create(1, 0x27, 64);
  ASSERT_NE(gang, nullptr);
  ASSERT_EQ(gang->GetCards().size(), 4u);
  EXPECT_EQ(gang->GetCards()[0]->GetCard(), 0);
  // The opponent's row runs to the left in steps of 37.
  EXPECT_EQ(gang->GetCards()[1]->getPosition(), engine::Point(-37, 0));
  EXPECT_EQ(gang->GetCards()[3]->GetCard(), 0x27);
  // The fourth tile lies on the second, sharing its x and raised by 13. For the local seat below,
  // the same place is x 70, raised by 22.
  EXPECT_EQ(gang->GetCards()[3]->getPosition(), engine::Point(-37, 13));
  EXPECT_EQ(GB2PMJOPCard::create(0, 0x27, 16)->GetCards()[3]->getPosition(), engine::Point(70, 22));
}

TEST_F(GB2PMJWidgets, TheBackgroundHasTwoLights) {
  GB2PMJBK* bk = GB2PMJBK::create();
  ASSERT_NE(bk, nullptr);
  ASSERT_NE(bk->GetLight(0), nullptr);
  ASSERT_NE(bk->GetLight(1), nullptr);
  // The lights stop at index 1, and an index past them reads null.
  EXPECT_EQ(bk->GetLight(2), nullptr);
  EXPECT_EQ(bk->GetChair(0), nullptr);
  bk->SetCurPlayer(1);
  EXPECT_TRUE(bk->GetLight(1)->isVisible());
  EXPECT_FALSE(bk->GetLight(0)->isVisible());
  // A chair of -1 means nobody's turn and puts the lit lamp out.
  bk->SetCurPlayer(-1);
  EXPECT_FALSE(bk->GetLight(1)->isVisible());
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  EXPECT_EQ(bk->GetBaseGoldLabel()->getPosition(), engine::Point(win.width / 2 + 11, win.height / 2 - 60));
  bk->OnStartGame(83, 0x05);  // the byte is ignored: no wild plate
  EXPECT_EQ(bk->GetRemainLabel()->getString(), "83");
  EXPECT_EQ(bk->GetLaiZiPlate(), nullptr);
  bk->OnGameEnd();
  EXPECT_EQ(bk->GetWallCard(), nullptr);
}

TEST_F(GB2PMJWidgets, TheWinOrDoublePanel) {
  // The arguments are whether the offer is the player's own, the gold, the fan count and whether
  // doubling is barred.
  GB2PMJGuoHuPanel* own = GB2PMJGuoHuPanel::create(true, 2000, 4, false);
  ASSERT_NE(own, nullptr);
  const float h = own->GetBackground()->getContentSize().height;
  EXPECT_EQ(own->GetGoldLabel()->getString(), "2000");
  // The height is measured down from the top of the background, hence the subtraction.
  EXPECT_EQ(own->GetGoldLabel()->getPosition(), engine::Point(214, h - 88));
  EXPECT_EQ(own->GetQuestion()->getString(), "合计 4 番，您要加倍吗？");
  EXPECT_TRUE(own->GetJiaBeiButton()->isEnabled());
  std::vector<bool> chosen;
  own->SetCallback([&](bool win) { chosen.push_back(win); });
  own->OnHuClicked();
  own->OnJiaBeiClicked();
  // The callback gets true for the win and false for the double. The panel passes on both clicks,
  // so it does not itself stop a second choice; whoever sets the callback has to.
  EXPECT_EQ(chosen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(GB2PMJGuoHuPanel::create(true, 10, 1, true)->GetJiaBeiButton()->isEnabled());
  GB2PMJGuoHuPanel* other = GB2PMJGuoHuPanel::create(false, 500, 1, false);
  ASSERT_NE(other, nullptr);
  // A watched offer has neither buttons nor question, so code that uses them must check for null.
  // Its gold also has another place.
  EXPECT_EQ(other->GetHuButton(), nullptr);
  EXPECT_EQ(other->GetJiaBeiButton(), nullptr);
  EXPECT_EQ(other->GetQuestion(), nullptr);
  EXPECT_EQ(other->GetGoldLabel()->getPosition(),
            engine::Point(202, other->GetBackground()->getContentSize().height - 209));
  other->OnHuClicked();  // no callback set: nothing
}
