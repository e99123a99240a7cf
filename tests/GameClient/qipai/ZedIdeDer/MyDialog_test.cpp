// The dialog family: which dialogs close which, the text dialog's buttons, and
// the registry walked from a copy while each closing dialog erases its entry.
#include <gtest/gtest.h>

#include "Chess.h"
#include "ChessMarker.h"
#include "LayoutShop.h"
#include "MyDialog.h"
#include "ResultPanel.h"
#include "ZHZFixture.h"

using namespace ZedIdeDer;

namespace {

// The tests recognise a closed dialog by its null parent, so they rely on the object outliving its
// removal from the scene until the check has read it.
class MyDialogTest : public zhz_test::ZHZFixture {
 protected:
  MyDialog* Open(int id = 0) {
    MyDialog* dialog = MyDialog::create();
    dialog->setText("?");
    dialog->addButton("ui/ok.png", BUTTON_ORANGE, id);
    Scene()->addChild(dialog);
    return dialog;
  }
  Chess* Piece() {
    // The suit matters: the marker test expects the navy bomb to be the enabled one for this
    // piece.
    Chess* chess = Chess::create(1, MakeChess(SUIT_NAVY, RANK_UNKNOWN), SMALL_POINT{5, 12});
    Scene()->addChild(chess);
    return chess;
  }
};

}  // namespace

TEST_F(MyDialogTest, WhichDialogClosesWhich) {
  MyDialog* first = Open();
  MyDialog* second = Open();
  EXPECT_EQ(first->getParent(), nullptr) << "a dialog of the same id closes the first";
  EXPECT_EQ(MyDialogBase::find(MyDialog::kId), second);

  ChessMarker* marker = ChessMarker::create(Piece());
  ASSERT_NE(marker, nullptr);
  EXPECT_NE(second->getParent(), nullptr) << "the marker leaves the text dialog open";
  LayoutShop* shop = LayoutShop::createForLoad();
  ASSERT_NE(shop, nullptr);
  EXPECT_NE(marker->getParent(), nullptr);

  // The marker and the shop are in the scene after create() alone, while the result panel has to
  // be added by hand. Once it is there, all three dialogs opened before it must be gone.
  ResultPanel* result = ResultPanel::create(1, 1, 3, 4, 50);
  Scene()->addChild(result);
  EXPECT_EQ(second->getParent(), nullptr);
  EXPECT_EQ(marker->getParent(), nullptr);
  EXPECT_EQ(shop->getParent(), nullptr);
  EXPECT_EQ(MyDialogBase::find(MyDialog::kId), nullptr);
  EXPECT_EQ(MyDialogBase::find(ResultPanel::kId), result);
}

// Each closing dialog erases its own entry; walking the registry itself while
// closing would step on freed entries (the sanitizers catch it).
TEST_F(MyDialogTest, RemoveByMaskClosesEveryMatchingDialog) {
  Open();
  ChessMarker::create(Piece());
  LayoutShop::createForLoad();
  // The ids are single bits, so one mask can name several dialogs: 1 | 8 | 16 is 25. Each id is
  // then looked up separately.
  MyDialogBase::removeByMask(1 | 8 | 16);
  EXPECT_EQ(MyDialogBase::find(1), nullptr);
  EXPECT_EQ(MyDialogBase::find(8), nullptr);
  EXPECT_EQ(MyDialogBase::find(16), nullptr);
}

TEST_F(MyDialogTest, AButtonRaisesItsIdUnlessItIsZero) {
  std::vector<int64_t> raised;
  // Each listener captures its id by value, since the loop variable is gone when the event
  // arrives. Listening to both 28 and 29 lets the last check show that 28 was raised alone and
  // once.
  for (int id : {28, 29}) {
    Events().AddListener(id, [&raised, id](int32_t, int32_t, int64_t, int64_t) { raised.push_back(id); });
  }
  MyDialog* dialog = Open(0);
  engine::test::tapNode(dialog->buttons()[0]);
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_TRUE(raised.empty());

  dialog = Open(28);
  engine::test::tapNode(dialog->buttons()[0]);
  EXPECT_EQ(dialog->getParent(), nullptr);
  EXPECT_EQ(raised, std::vector<int64_t>{28});
}

TEST_F(MyDialogTest, ButtonsSpreadAcrossThePanel) {
  MyDialog* dialog = MyDialog::create();
  dialog->addButton("ui/cancel.png", BUTTON_GREEN, 0);
  dialog->addButton("ui/ok.png", BUTTON_ORANGE, 28);
  Scene()->addChild(dialog);
  const float width = dialog->panel()->getContentSize().width;   // 560
  const float w = dialog->buttons()[0]->getContentSize().width;  // 180
  EXPECT_FLOAT_EQ(dialog->buttons()[0]->getPositionX(), 62 + w / 2);
  // With the widths noted above, the first centre is 62 + 90 = 152 and the second is 152 + (560 -
  // 124 - 180) = 408. The right edge of the second button is then 498, which leaves the same
  // margin of 62 as on the left.
  EXPECT_FLOAT_EQ(dialog->buttons()[1]->getPositionX(), 62 + w / 2 + (width - 124 - w));
  EXPECT_FLOAT_EQ(dialog->buttons()[1]->getPositionY(), 64);

  // This dialog has the same id as the first and closes it when added, so the check below uses the
  // panel width read earlier. A single button sits in the middle, at 560 / 2 = 280.
  MyDialog* single = MyDialog::create();
  single->addButton("ui/ok.png", BUTTON_ORANGE, 0);
  Scene()->addChild(single);
  EXPECT_FLOAT_EQ(single->buttons()[0]->getPositionX(), width / 2);
}

TEST_F(MyDialogTest, TheBackKeyClosesTheTopDialog) {
  MyDialog* dialog = Open();
  engine::test::backKey();
  EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(MyDialogTest, TheMarkerEnablesOnlyTheBombOfThePiecesArm) {
  Chess* piece = Piece();  // navy
  // markButton() takes the mark number itself, the same number that piece->mark() returns after
  // the tap. Choosing a mark also closes the marker.
  ChessMarker* marker = ChessMarker::create(piece);
  EXPECT_FALSE(marker->markButton(21)->isEnabled());  // air
  EXPECT_TRUE(marker->markButton(22)->isEnabled());   // navy
  EXPECT_FALSE(marker->markButton(23)->isEnabled());  // army
  engine::test::tapNode(marker->markButton(15));
  EXPECT_EQ(piece->mark(), 15);
  EXPECT_EQ(marker->getParent(), nullptr);
}

TEST_F(MyDialogTest, ATouchOutsideTheMarkersPanelClosesIt) {
  ChessMarker* marker = ChessMarker::create(Piece());
  // The test relies on the marker's panel not reaching this point near the corner of the screen.
  engine::test::tap(engine::Point(5, 5));
  EXPECT_EQ(marker->getParent(), nullptr);
}
