// The layout dialog and the highlight tiles: saving the board's layout into a
// slot, loading a slot onto the board (only while laying out), empty slots,
// and the cells a piece of each arm may take.
#include <gtest/gtest.h>

#include "Chessboard.h"
#include "LayoutShop.h"
#include "ZHZFixture.h"
#include "engine/UserDefault.h"

using namespace ZedIdeDer;

namespace {

// The slots live in the process-wide UserDefault, so a layout saved earlier would still be there.
// SetUp therefore removes the three slot keys and puts a new board into the scene, and the tests
// can count on empty slots and on a board that isn't laying out until they call Layout_begin.
class LayoutShopTest : public zhz_test::ZHZFixture {
 protected:
  void SetUp() override {
    ZHZFixture::SetUp();
    for (int slot = 0; slot < 3; ++slot)
      engine::UserDefault::getInstance()->removeKey(LayoutStorage::SlotKey(slot));
    board = Chessboard::create();
    Scene()->addChild(board);
  }
  Chessboard* board = nullptr;
};

}  // namespace

TEST_F(LayoutShopTest, TheSaveButtonSavesTheBoardsLayoutIntoTheChosenSlot) {
  // The last layout is what Layout_begin puts on the board, so storing a known one first gives the
  // later checks a fixed value to compare with.
  TheLayoutStorage().putLast(FixedLayout(4));
  board->Layout_begin(false);
  engine::test::tapNode(board->menu().button(BottomMenu::SAVE));
  auto* shop = dynamic_cast<LayoutShop*>(MyDialogBase::find(LayoutShop::kId));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->mode(), LayoutShop::SAVE);
  EXPECT_TRUE(shop->slotLayout(2).empty());
  engine::test::tapNode(shop->slotPanel(2));
  EXPECT_EQ(MyDialogBase::find(LayoutShop::kId), nullptr);
  EXPECT_EQ(LayoutShop::loadItem(2).layout(), FixedLayout(4));
  // Slot 0 must stay empty: the tap on slot 2 may write no other slot.
  EXPECT_TRUE(LayoutShop::loadItem(0).empty());
}

TEST_F(LayoutShopTest, LoadingAnEmptySlotOrOutsideTheLayoutPhaseChangesNothing) {
  TheLayoutStorage().putLast(FixedLayout(4));
  board->Layout_begin(false);
  engine::test::tapNode(board->menu().button(BottomMenu::LOAD));
  auto* shop = dynamic_cast<LayoutShop*>(MyDialogBase::find(LayoutShop::kId));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->mode(), LayoutShop::LOAD);
  engine::test::tapNode(shop->slotPanel(0));  // empty
  EXPECT_EQ(board->Layout_getData(), FixedLayout(4));

  LayoutShop::saveItem(0, FixedLayout(8));
  board->Layout_onClickedReady();
  ASSERT_EQ(board->phase(), Chessboard::PHASE_LAYOUT_DONE);
  // The event carries the address of this string as an integer, so the string has to stay alive
  // while the event is handled.
  const std::string stored = FixedLayout(8);
  Events().DispatchEvent(EVENT_LAYOUT_SLOT_LOADED, reinterpret_cast<int64_t>(&stored));
  EXPECT_EQ(board->Layout_getData(), FixedLayout(4)) << "laid out already";
}

TEST_F(LayoutShopTest, TheBackButtonOnlyCloses) {
  LayoutShop* shop = LayoutShop::createForLoad();
  ASSERT_NE(shop, nullptr);
  engine::test::tapNode(shop->backButton());
  EXPECT_EQ(MyDialogBase::find(LayoutShop::kId), nullptr);
}

TEST_F(LayoutShopTest, TilesShowTheCellsAPieceOfTheArmMayTake) {
  const struct {
    int arm;
    size_t cells;
  } cases[] = {{SUIT_ARMY, 33}, {SUIT_NAVY, 17}, {SUIT_AIR, 16}};
  LayoutTiles tiles;
  for (const auto& c : cases) {
    // The tiles aren't cleared between the arms, so show() has to replace the earlier ones: if it
    // added to them, the second round would count 33 + 17 = 50 instead of 17.
    tiles.show(board, c.arm);
    EXPECT_EQ(tiles.size(), c.cells) << c.arm;
  }
  tiles.clear();
  EXPECT_EQ(tiles.size(), 0u);
}
