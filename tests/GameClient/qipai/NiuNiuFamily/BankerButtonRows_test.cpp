/*
 * Checks the rows of buttons for bidding, betting and declaring a hand in the two games, which
 * share the CBankerRow base. A test creates a row, may give it a callback, adds it to the running
 * scene and taps its buttons from first to last. Each tap should reach the owner as an event
 * carrying an index, and the recorded strings are compared with the expected sequence. Pictures,
 * positions and mark labels are read straight from the row.
 */
#include "BankerButtonRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NiuNiuButtons.h"
#include "TieRenButtons.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

namespace {

using engine::Point;

// The owner of a row: records the indices of the events it is given, by class.
class Owner : public engine::Ref {
 public:
  void OnCall(CNiuNiuCallBtn::NiuNiuCallBtnEvent* e) {
    got.push_back("nn-call " + std::to_string(e->m_nIndex));
  }
  void OnChip(CNiuNiuChipinBtn::NiuNiuChipinBtnEvent* e) {
    got.push_back("nn-chip " + std::to_string(e->m_nIndex));
  }
  void OnType(CNiuNiuCardBtn::NiuNiuCardEvent* e) { got.push_back("nn-type " + std::to_string(e->m_nIndex)); }
  void OnTrCall(TRSX::CTieRenCallBtn::TieRenCallBtnEvent* e) {
    got.push_back("tr-call " + std::to_string(e->m_nIndex));
  }
  void OnTrChip(TRSX::CTieRenChipinBtn::TieRenChipinBtnEvent* e) {
    got.push_back("tr-chip " + std::to_string(e->m_nIndex));
  }
  void OnTrType(TRSX::CTieRenCardBtn::TieRenCardEvent* e) {
    got.push_back("tr-type " + std::to_string(e->m_nIndex));
  }
  // One list for all handlers keeps the order across rows, so a missing, doubled or misrouted
  // event shows up in a single comparison.
  std::vector<std::string> got;
};

class BankerRowsTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = engine::test::runScene();
  }
  // Taps every button of the row in order.
  void TapAll(const nnfamily::CBankerRow* row) {
    for (CButton* button : row->GetButtons()) engine::test::tapNode(button);
  }
  static std::string Picture(const CButton* button) {
    return button->getNormalSprite()->getTexture()->getPath();
  }
  engine::Scene* scene = nullptr;
  Owner owner;
};

TEST_F(BankerRowsTest, BidAndBetRowsReportTheirButtonsInOrderForBothGames) {
  CNiuNiuCallBtn* call = CNiuNiuCallBtn::create();
  call->SetCallBack(&owner, &Owner::OnCall);
  scene->addChild(call);
  TapAll(call);
  // The row leaves the scene before the next one joins. The bid and bet rows stand at almost the
  // same height, so their buttons would overlap and a tap could land on the wrong row.
  scene->removeChild(call);
  CNiuNiuChipinBtn* chip = CNiuNiuChipinBtn::create();
  chip->SetCallBack(&owner, &Owner::OnChip);
  scene->addChild(chip);
  TapAll(chip);
  scene->removeChild(chip);
  TRSX::CTieRenCallBtn* trCall = TRSX::CTieRenCallBtn::create();
  trCall->SetCallBack(&owner, &Owner::OnTrCall);
  scene->addChild(trCall);
  EXPECT_EQ(Picture(trCall->GetButtons()[4]), "game/tierensanxiang/btn/qiang4.png");
  TapAll(trCall);
  scene->removeChild(trCall);
  TRSX::CTieRenChipinBtn* trChip = TRSX::CTieRenChipinBtn::create();
  trChip->SetCallBack(&owner, &Owner::OnTrChip);
  scene->addChild(trChip);
  // The picture carries the chip amount but the event carries the position: the first button shows
  // 5 and reports 0.
  EXPECT_EQ(Picture(trChip->GetButtons()[0]), "game/tierensanxiang/btn/chip5.png");
  TapAll(trChip);
  const std::vector<std::string> expected = {"nn-call 0", "nn-call 1", "nn-call 2", "nn-call 3", "nn-call 4",
                                             "nn-chip 0", "nn-chip 1", "nn-chip 2", "nn-chip 3", "nn-chip 4",
                                             "tr-call 0", "tr-call 1", "tr-call 2", "tr-call 3", "tr-call 4",
                                             "tr-chip 0", "tr-chip 1", "tr-chip 2", "tr-chip 3", "tr-chip 4"};
  EXPECT_EQ(owner.got, expected);
}

TEST_F(BankerRowsTest, RowsStandCentredAtTheirHeightWithButtons165Apart) {
  director()->setFrameSize(2048, 1536);  // screen scale 2
  director()->setDesignResolutionSize(2048, 1536, engine::ResolutionPolicy::NO_BORDER);
  CNiuNiuCallBtn* call = CNiuNiuCallBtn::create();
  CNiuNiuChipinBtn* chip = CNiuNiuChipinBtn::create();
  scene->addChild(call);
  scene->addChild(chip);
  EXPECT_EQ(Picture(call->GetButtons()[1]), "game/niuniu/btn/qiang1.png");
  EXPECT_EQ(Picture(chip->GetButtons()[3]), "game/niuniu/btn/chip20.png");
  // Button positions are local to the row, so they are converted to world space, which brings in
  // the row's own place and scale.
  const Point callLeft = call->convertToWorldSpace(call->GetButtons()[0]->getPosition());
  const Point chipRight = chip->convertToWorldSpace(chip->GetButtons()[4]->getPosition());
  const float scale = call->getScale();
  EXPECT_FLOAT_EQ(scale, 2);
  // Five buttons 165 apart, with the middle one on the centre, put the outer ones 2 * 165 = 330
  // away. At scale 2 the left one is at 1024 - 660 = 364 and the right one at 1684.
  EXPECT_FLOAT_EQ(callLeft.x, 1024 - 330 * scale);
  EXPECT_FLOAT_EQ(callLeft.y, 225 * scale);
  EXPECT_FLOAT_EQ(chipRight.x, 1024 + 330 * scale);
  EXPECT_FLOAT_EQ(chipRight.y, 220 * scale);
}

TEST_F(BankerRowsTest, ARowWithoutCallbackDoesNothing) {
  CNiuNiuCallBtn* call = CNiuNiuCallBtn::create();
  scene->addChild(call);
  // No SetCallBack was made, so the taps must pass without a crash and without an event.
  TapAll(call);
  EXPECT_TRUE(owner.got.empty());
}

// How a hand type maps to the middle button and to the index that the hint button reports.
struct TypeRowCase {
  int type;
  const char* declaration;  // the picture of the button above "meiniu"
  int tipCode;
};

TEST_F(BankerRowsTest, NiuNiuTypeRowChoosesItsDeclarationAndTheHintFollowsIt) {
  const TypeRowCase cases[] = {
      {13, "game/niuniu/btn/wuxiaoniu.png", 5}, {12, "game/niuniu/btn/wuhuaniu.png", 4},
      {11, "game/niuniu/btn/zhadan.png", 3},    {10, "game/niuniu/btn/youniu.png", 2},
      {0, "game/niuniu/btn/youniu.png", 2},
  };
  for (const TypeRowCase& c : cases) {
    SCOPED_TRACE(c.type);
    owner.got.clear();
    CNiuNiuCardBtn* row = CNiuNiuCardBtn::create(c.type);
    row->SetCallBack(&owner, &Owner::OnType);
    scene->addChild(row);
    ASSERT_EQ(row->GetButtons().size(), 3u);  // hint, declaration, no niu
    EXPECT_EQ(Picture(row->GetButtons()[0]), "game/niuniu/btn/tipniu.png");
    EXPECT_EQ(Picture(row->GetButtons()[1]), c.declaration);
    EXPECT_EQ(Picture(row->GetButtons()[2]), "game/niuniu/btn/meiniu.png");
    EXPECT_EQ(row->GetTipCode(), c.tipCode);
    TapAll(row);
    // Code 2 asks for a hint, while an ordinary niu is declared with 1, so the two buttons differ
    // there. For the special hands both report the same index: type 12 gives 4 from the hint and 4
    // from the declaration. These are the indices that CNiuNiuHand::Declare takes.
    const int declared = c.tipCode == 2 ? 1 : c.tipCode;
    const std::vector<std::string> expected = {"nn-type " + std::to_string(c.tipCode),
                                               "nn-type " + std::to_string(declared), "nn-type 0"};
    EXPECT_EQ(owner.got, expected);
    scene->removeChild(row);
  }
}

TEST_F(BankerRowsTest, TieRenTypeRowHasTwoCrossedButtonsAndNoMarks) {
  TRSX::CTieRenCardBtn* row = TRSX::CTieRenCardBtn::create(12);
  row->SetCallBack(&owner, &Owner::OnTrType);
  scene->addChild(row);
  ASSERT_EQ(row->GetButtons().size(), 2u);
  EXPECT_EQ(Picture(row->GetButtons()[0]), "game/tierensanxiang/btn/meiniu.png");
  EXPECT_EQ(Picture(row->GetButtons()[1]), "game/tierensanxiang/btn/youniu.png");
  TapAll(row);
  // The indices run against the positions: the first button, meiniu, reports 1 and the second,
  // youniu, reports 0. In the other game meiniu reports 0, so a handler cannot be shared between
  // the two without care.
  EXPECT_EQ(owner.got, (std::vector<std::string>{"tr-type 1", "tr-type 0"}));
  // This row has no mark labels, so a caller must be ready for null from GetMarkLabel.
  EXPECT_EQ(row->GetMarkLabel(0), nullptr);
  row->UpdateMark({10, 3, 7});  // no labels: nothing to show, nothing breaks
}

struct MarkCase {
  std::vector<int> marks;
  // The three marks, then their sum. A slot with nothing to show holds an empty string.
  const char* shown[4];
};

TEST_F(BankerRowsTest, UpdateMarkShowsThePickedMarksAndTheSumOfThree) {
  const MarkCase cases[] = {
      {{}, {"", "", "", ""}},
      {{10}, {"10", "", "", ""}},
      {{10, 3}, {"10", "3", "", ""}},
      {{10, 3, 7}, {"10", "3", "7", "20"}},
  };
  CNiuNiuCardBtn* row = CNiuNiuCardBtn::create(5);
  scene->addChild(row);
  // Filling the labels first makes the empty case meaningful, since it must wipe old text. The sum
  // appears only with three marks: 10 and 3 leave the last label empty, while 10, 3 and 7 show 20.
  row->UpdateMark({1, 2, 3});
  for (const MarkCase& c : cases) {
    row->UpdateMark(c.marks);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(row->GetMarkLabel(i)->getString(), c.shown[i]) << c.marks.size() << " " << i;
  }
}

}  // namespace
