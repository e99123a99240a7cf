// The shared mahjong widgets on the headless engine, through a test rule set
// (purple backs, the base meld and reveal).
#include <gtest/gtest.h>

#include "BaseMJBK.h"
#include "BaseMJBtn.h"
#include "BaseMJCard.h"
#include "BaseMJEffect.h"
#include "BaseMJHuPanel.h"
#include "BaseMJOPCard.h"
#include "BaseMJRandLaiZi.h"
#include "GameEngine/ServiceClock.h"
#include "UI/Button.h"
#include "UI/Sprite9.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

using namespace engine;

namespace {

// Style 3 selects the purple backs that the image paths in the tests below expect.
class TestCard : public BaseMJCard {
 public:
  using BaseMJCard::BaseMJCard;
  int GetCardStyle() const override { return 3; }
  static BaseMJCard* create(uint8_t t, int seat, int type) {
    return MJConstructCreate<TestCard>(t, seat, type);
  }
};

// Supplies only the tiles; which operations make a meld and where its tiles lie is left to the
// base class.
class TestMeld : public BaseMJOPCard {
 public:
  BaseMJCard* CreateMJCard(uint8_t t, int seat, int type) override { return TestCard::create(t, seat, type); }
};

class TestReveal : public BaseMJRandLaiZi {
 public:
  BaseMJCard* CreateMJCard(uint8_t t, int seat, int type) override { return TestCard::create(t, seat, type); }
};

class TestBK : public BaseMJBK {
 public:
  ENGINE_CREATE_FUNC(TestBK)
  BaseMJCard* CreateMJCard(uint8_t t, int seat, int type) override { return TestCard::create(t, seat, type); }
  const char* ResTableBK() const override { return "game/bzmj/bk/tableBK.png"; }
  const char* ResTableLogo() const override { return "game/bzmj/bk/table_logo.png"; }
  const char* ResTableTimerBK() const override { return "game/bzmj/bk/timerBK.png"; }
  const char* ResTableTopLeft() const override { return "game/bzmj/bk/top_left.png"; }
  const char* ResTableTopRight() const override { return "game/bzmj/bk/top_right.png"; }
  const char* ResTableBaseGold() const override { return "game/bzmj/bk/baseGoldRes.png"; }
  const char* ResTableTimerRes() const override { return "game/bzmj/bk/timerRes.png"; }
  const char* ResLight0() const override { return "game/bzmj/bk/light_0.png"; }
  const char* ResLight1() const override { return "game/bzmj/bk/light_1.png"; }
  const char* ResLight2() const override { return "game/bzmj/bk/light_2.png"; }
  const char* ResLight3() const override { return "game/bzmj/bk/light_3.png"; }
  const char* ResChair0() const override { return "game/bzmj/bk/chair_0.png"; }
  const char* ResChair1() const override { return "game/bzmj/bk/chair_1.png"; }
  const char* ResChair2() const override { return "game/bzmj/bk/chair_2.png"; }
  const char* ResChair3() const override { return "game/bzmj/bk/chair_3.png"; }
  // With `laiZi` cleared this gives null in place of the plate's image.
  const char* ResLaiZiBG() const override { return laiZi ? "game/bzmj/LaiZiBG.png" : nullptr; }
  int BaseGoldItemWidth() const override { return 15; }
  int BaseGoldItemHeight() const override { return 19; }
  Point PosBaseGold() const override { return Point(521, 329); }
  bool laiZi = true;
};

// Style 1 takes the button images from the Dark folder, as the chi test checks. The melds it makes
// may be null, since TestMeld refuses some operations.
class TestBtn : public BaseMJBtn {
 public:
  int GetButtonStyle() const override { return 1; }
  Node* CreateMJOPCard(int seat, uint8_t t, int op) const override {
    return MJInitCreate<TestMeld>(seat, t, op);
  }
};

class TestPanel : public BaseMJHuPanel {
 public:
  BaseMJCard* CreateMJCard(uint8_t t, int seat, int type) override { return TestCard::create(t, seat, type); }
  // Read while the panel builds its labels, so `fanWord` must be changed before `init`.
  std::string GetFanName() const override { return fanWord; }
  std::string fanWord = "番";
};

class MJWidgets : public engine::test::EngineTest {
 protected:
  Scene* scene = nullptr;
  // The base set-up has to come first, since the scene is run on the engine it prepares.
  void SetUp() override {
    EngineTest::SetUp();
    scene = engine::test::runScene();
  }
};

}  // namespace

// Tile 0 is the face-down tile. Marking it wild or closing it has no effect, and both flags stay
// false; the opacity still reaches its background.
TEST_F(MJWidgets, FaceDownTileHasItsBackOnly) {
  BaseMJCard* tile = TestCard::create(0, 0, MJCore::kHand);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->GetBackground()->getTextureSource(),
            "game/common/mahjong/MJCard/Back/Purple/bg_p0_hand_b.png");
  EXPECT_EQ(tile->GetFace(), nullptr);
  tile->SetIsLaiZi(true);
  EXPECT_FALSE(tile->IsLaiZi());
  tile->CloseCard();
  EXPECT_FALSE(tile->IsClosed());
  tile->setOpacity(100);
  EXPECT_EQ(tile->GetBackground()->getOpacity(), 100);
}

// Two ways to end up without a face: 0x1A is no real tile, while 0x13 is real but its image is
// gone. Creation succeeds in both, so a caller must check GetFace() for null even on a valid tile.
TEST_F(MJWidgets, ATileWithoutAFaceImageShowsItsBackground) {
  BaseMJCard* noTile = TestCard::create(0x1A, 1, MJCore::kPush);  // rank 0xA: no tile at all
  ASSERT_NE(noTile, nullptr);
  EXPECT_NE(noTile->GetBackground(), nullptr);
  EXPECT_EQ(noTile->GetFace(), nullptr);
  // The image has to be removed before the tile is made, because the face is loaded during
  // creation.
  removeResource("game/common/mahjong/MJCard/Front/card_13.png");
  expectMissing("game/common/mahjong/MJCard/Front/card_13.png");
  BaseMJCard* lost = TestCard::create(0x13, 0, MJCore::kHand);
  ASSERT_NE(lost, nullptr);
  EXPECT_NE(lost->GetBackground(), nullptr);
  EXPECT_EQ(lost->GetFace(), nullptr);
}

// The return value tells whether the state changed. The first call lifts the tile by 0.15 * 70 =
// 10.5, from 56 to 66.5; the second returns false and adds no further lift. Lowering it then lands
// on 56 again, with no drift.
TEST_F(MJWidgets, SelectRaisesOnceAndRestoresExactly) {
  BaseMJCard* tile = TestCard::create(0x13, 0, MJCore::kHand);
  tile->setPosition(Point(10, 56));
  EXPECT_TRUE(tile->SetIsSelect(true));
  EXPECT_FLOAT_EQ(tile->getPositionY(), 56 + 0.15f * 70);
  EXPECT_FALSE(tile->SetIsSelect(true));
  EXPECT_FLOAT_EQ(tile->getPositionY(), 56 + 0.15f * 70);
  EXPECT_TRUE(tile->SetIsSelect(false));
  EXPECT_FLOAT_EQ(tile->getPositionY(), 56);
}

// Both calls are repeated on purpose: a second arrow or highlight must not be stacked on the
// first. The sprites are counted by image, since the tile's children also include its background
// and face.
TEST_F(MJWidgets, OverlaysAreSingle) {
  BaseMJCard* tile = TestCard::create(0x13, 1, MJCore::kHand);
  scene->addChild(tile);
  tile->ShowTingArrow();
  tile->ShowTingArrow();
  tile->SetIsLaiZi(true);
  tile->SetIsLaiZi(true);
  int arrows = 0, overlays = 0;
  for (Node* child : tile->getChildren()) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite == nullptr) continue;
    if (sprite->getTextureSource() == "game/common/mahjong/MJCard/TingArrow.png") ++arrows;
    if (sprite->getTextureSource() == "game/common/mahjong/MJCard/LaiZiHighlight.png") ++overlays;
  }
  EXPECT_EQ(arrows, 1);
  EXPECT_EQ(overlays, 1);
  // At seat 1 the highlight is turned by -90 like the tile's face, so that it covers it.
  EXPECT_EQ(tile->GetLaiZiOverlay()->getRotation(), -90);
  tile->SetIsLaiZi(false);
  EXPECT_FALSE(tile->IsLaiZi());
  EXPECT_EQ(tile->GetLaiZiOverlay(), nullptr);
}

// These operations have no meld tiles, so `init` fails and MJInitCreate returns null instead of an
// empty meld. Code that lays melds has to be ready for that.
TEST_F(MJWidgets, MeldsTheFactoryRefusesAreNotMade) {
  EXPECT_EQ(MJInitCreate<TestMeld>(0, 0x13, 128), nullptr);
  EXPECT_EQ(MJInitCreate<TestMeld>(0, 0x13, 256), nullptr);
  EXPECT_EQ(MJInitCreate<TestMeld>(0, 0x13, 512), nullptr);
  EXPECT_EQ(MJInitCreate<TestMeld>(0, 0x13, 0x8000 | 8), nullptr);
  // A concealed gang at seat 1: the first tile shows its back and the fourth shows 0x13. Its
  // height 44 and z order 11 are those MeldSlots(1, 4) gives for the fourth tile.
  TestMeld* concealed = MJInitCreate<TestMeld>(1, 0x13, 64);
  ASSERT_NE(concealed, nullptr);
  ASSERT_EQ(concealed->GetCards().size(), 4u);
  EXPECT_EQ(concealed->GetCards()[0]->GetBackground()->getTextureSource(),
            "game/common/mahjong/MJCard/Back/Purple/bg_p1_oper_b.png");
  EXPECT_EQ(concealed->GetCards()[3]->GetCard(), 0x13);
  EXPECT_EQ(concealed->GetCards()[3]->getPositionY(), 44);
  EXPECT_EQ(concealed->GetCards()[3]->getZOrder(), 11);
}

// The random source is replaced by a counter, which makes the decoys predictable and counts the
// draws. It refers to the local `draws`, so it must be taken out again before the test returns.
TEST_F(MJWidgets, RevealStopsOnItsTileAfterFiveSeconds) {
  long draws = 0;
  gameengine::SetRandomForTest([&] { return draws++; });
  TestReveal* reveal = MJInitCreate<TestReveal>(0x27);
  ASSERT_NE(reveal, nullptr);
  int finished = 0;
  reveal->SetFinishCallback([&](BaseMJRandLaiZi* r) {
    EXPECT_EQ(r, reveal);
    ++finished;
  });
  scene->addChild(reveal);
  // Thirteen decoys at two draws each, suit and rank, make the 26 draws. All are made in `init`,
  // before any time passes.
  EXPECT_EQ(reveal->GetDecoys().size(), 13u);
  EXPECT_EQ(draws, 26);
  // Steps to either side of the five seconds: nothing at 4.9, finished at 5.1. The callback comes
  // once, and by then the decoys are gone.
  advance(4.9f);
  EXPECT_EQ(finished, 0);
  advance(0.2f);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(reveal->GetDecoys().empty());
  EXPECT_NEAR(reveal->GetStrip()->getPositionX(), reveal->getContentSize().width / 2 - 1391, 0.01);
  gameengine::SetRandomForTest(nullptr);
}

// The label shows whole seconds, rounded down and padded to two digits.
TEST_F(MJWidgets, BackgroundCountdownLightsAndPlate) {
  TestBK* bk = TestBK::create();
  scene->addChild(bk);
  bk->StartTimer(10.5f);
  stepFrame();
  EXPECT_EQ(bk->GetTimerLabel()->getString(), "10");
  // The frame stepped above has already used a little time, so half a second more leaves just
  // under 10 and the label reads 09.
  advance(0.5f);
  EXPECT_EQ(bk->GetTimerLabel()->getString(), "09");
  // Runs well past the end: the countdown stops at 00 and does not go negative.
  advance(12);
  EXPECT_EQ(bk->GetTimerLabel()->getString(), "00");
  bk->SetCurPlayer(2);
  EXPECT_TRUE(bk->GetLight(2)->isVisible());
  EXPECT_FALSE(bk->GetLight(0)->isVisible());
  // 4 is outside the views 0 to 3, and serves to put all the lights out.
  bk->SetCurPlayer(4);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(bk->GetLight(i)->isVisible());
  bk->UpdateRemainCard(50);  // before the game: nothing to update
  EXPECT_EQ(bk->GetRemainLabel(), nullptr);
  // A wild tile of 0 means the hand has none, so no plate is made, while the remaining count
  // appears all the same.
  bk->OnStartGame(83, 0);
  EXPECT_EQ(bk->GetLaiZiPlate(), nullptr);
  EXPECT_EQ(bk->GetRemainLabel()->getString(), "83");
  // Starting again without an end in between is allowed; this time 0x05 brings the plate and its
  // card.
  bk->OnStartGame(83, 0x05);
  ASSERT_NE(bk->GetLaiZiCard(), nullptr);
  EXPECT_EQ(bk->GetLaiZiCard()->GetCard(), 0x05);
  bk->OnGameEnd();
  EXPECT_EQ(bk->GetWallCard(), nullptr);
  EXPECT_EQ(bk->GetLaiZiPlate(), nullptr);
}

// The local chair's marker goes to the bottom, and the next chair, (3 + 1) % 4 = 0, to its right.
// Both lie 56 from the centre at (512, 434).
TEST_F(MJWidgets, ChairMarkersTurnToTheLocalChair) {
  TestBK* bk = TestBK::create();
  scene->addChild(bk);
  bk->SetDirect(3);
  Point bottom(512, 384 + 50 - 56), right(512 + 56, 434);
  EXPECT_EQ(bk->GetChair(3)->getPosition(), bottom);
  EXPECT_EQ(bk->GetChair(0)->getPosition(), right);
}

// Both offers are chi, so they share one button, and a tap on it can't answer by itself: it opens
// the chooser and reports nothing yet. By MeldTiles both make the run 0x13 to 0x15, so the result
// must come from the entry tapped and not from the tiles shown.
TEST_F(MJWidgets, BarWithTwoChiRunsOpensAndClosesItsChooser) {
  auto* bar = MJInitCreate<TestBtn>(std::vector<MJ_OPERATE>{{1, 0x13}, {4, 0x15}});
  scene->addChild(bar);
  std::vector<MJ_OPERATE> chosen;
  bar->SetResultCallback([&](const MJ_OPERATE& o) { chosen.push_back(o); });
  ASSERT_NE(bar->GetButton(MJCore::kBarChi), nullptr);
  EXPECT_EQ(bar->GetButton(MJCore::kBarPeng), nullptr);
  EXPECT_EQ(bar->GetButton(MJCore::kBarChi)->getNormalSprite()->getTextureSource(),
            "game/common/mahjong/MJBtn/Dark/btn_1.png");
  engine::test::tapNode(bar->GetButton(MJCore::kBarChi));
  ASSERT_NE(bar->GetChooser(), nullptr);
  EXPECT_EQ(bar->GetChooser()->getContentSize().width, 516);
  EXPECT_TRUE(chosen.empty());
  // Entries count from 0 in the order of the offers, so entry 1 is {4, 0x15}.
  engine::test::tapNode(bar->GetChooser()->GetEntryButton(1));
  EXPECT_EQ(chosen, (std::vector<MJ_OPERATE>{{4, 0x15}}));
  // Picking an entry leaves the chooser open, so this tap closes it. Had the pick closed it, the
  // same tap would open a new one.
  engine::test::tapNode(bar->GetButton(MJCore::kBarChi));
  EXPECT_EQ(bar->GetChooser(), nullptr);
}

// The offers come as gang, pass, hu, but the buttons have a fixed order from the right: pass, hu,
// gang. With a single gang there is nothing to choose, so its tap answers at once. Pass is offered
// as 0x8000 yet reported as {0, 0}.
TEST_F(MJWidgets, OneGangAnswersAtOnceAndPassAndHuCarryTheirValues) {
  auto* bar = MJInitCreate<TestBtn>(std::vector<MJ_OPERATE>{{64, 0x22}, {0x8000, 0}, {128, 0x22}});
  scene->addChild(bar);
  std::vector<MJ_OPERATE> chosen;
  bar->SetResultCallback([&](const MJ_OPERATE& o) { chosen.push_back(o); });
  EXPECT_FLOAT_EQ(bar->GetButton(MJCore::kBarPass)->getPositionX(), 924);
  EXPECT_FLOAT_EQ(bar->GetButton(MJCore::kBarHu)->getPositionX(), 774);
  EXPECT_FLOAT_EQ(bar->GetButton(MJCore::kBarGang)->getPositionX(), 604);
  engine::test::tapNode(bar->GetButton(MJCore::kBarGang));
  engine::test::tapNode(bar->GetButton(MJCore::kBarHu));
  engine::test::tapNode(bar->GetButton(MJCore::kBarPass));
  EXPECT_EQ(chosen, (std::vector<MJ_OPERATE>{{64, 0x22}, {128, 0x22}, {0, 0}}));
}

// The frame grows with the number of tiles, from 459 for three to 921 for eight. The second
// argument of `init` makes the panel modal.
TEST_F(MJWidgets, TingPanelSizesAndTouches) {
  MJTingParam eight;
  eight.tiles = std::string("\x11\x12\x13\x14\x15\x16\x17\x18", 8);
  auto* wide = MJInitCreate<TestPanel>(eight, true);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->GetFrame()->getContentSize().width, 921);
  EXPECT_EQ(wide->GetScrollView()->getViewSize().width, 760);
  MJTingParam three;
  three.tiles = "\x11\x12\x13";
  three.fans = {2, 1, 4};
  three.remains = {3};  // shorter than the tiles: reads 0
  auto* small = MJInitCreate<TestPanel>(three, false);
  EXPECT_EQ(small->GetFrame()->getContentSize().width, 459);
  scene->addChild(small);
  int outside = 0;
  // The modal panel is added after the small one and gets the taps. A tap on its frame is ignored,
  // one beside it runs the callback.
  auto* modal = MJInitCreate<TestPanel>(three, true);
  modal->SetCallback([&] { ++outside; });
  scene->addChild(modal);
  engine::test::tap(Point(512, 200));  // on the frame
  EXPECT_EQ(outside, 0);
  engine::test::tap(Point(100, 700));
  EXPECT_EQ(outside, 1);
  // The labels follow the order in which they were added, fan before count for each tile.
  // `remains` has one entry for three tiles, so the second and third count as 0.
  std::vector<std::string> labels;
  for (Node* child : small->GetScrollView()->getContainer()->getChildren())
    if (auto* label = dynamic_cast<LabelTTF*>(child)) labels.push_back(label->getString());
  EXPECT_EQ(labels, (std::vector<std::string>{"2番", "3张", "1番", "0张", "4番", "0张"}));
}

TEST_F(MJWidgets, TingPanelWithoutAFanWordShowsOnlyTheCounts) {
  MJTingParam one;
  one.tiles = "\x11";
  one.fans = {2};
  one.remains = {1};
  // Made by hand and not by MJInitCreate, because the fan word has to be emptied between
  // construction and `init`. The panel is handed to autorelease only once `init` has succeeded.
  auto* panel = new TestPanel();
  panel->fanWord = "";
  ASSERT_TRUE(panel->init(one, false));
  panel->autorelease();
  std::vector<std::string> labels;
  for (Node* child : panel->GetScrollView()->getContainer()->getChildren())
    if (auto* label = dynamic_cast<LabelTTF*>(child)) labels.push_back(label->getString());
  EXPECT_EQ(labels, (std::vector<std::string>{"1张"}));
}

// Ten tiles are 1100 wide in a view of 760, so the furthest offset is 760 - 1100 = -340. One press
// asks for a whole view, which is more than is left.
TEST_F(MJWidgets, TingPanelArrowsScrollAViewAtATimeWithinTheTiles) {
  MJTingParam ten;
  ten.tiles = std::string("\x11\x12\x13\x14\x15\x16\x17\x18\x19\x21", 10);  // 1100 in a 760 view
  auto* panel = MJInitCreate<TestPanel>(ten, false);
  ASSERT_NE(panel, nullptr);
  scene->addChild(panel);
  // The two arrows are told apart by their image among the children of the frame.
  auto arrow = [&](const char* image) -> CButton* {
    for (Node* child : panel->GetFrame()->getChildren())
      if (auto* b = dynamic_cast<CButton*>(child))
        if (b->getNormalSprite()->getTextureSource() == image) return b;
    return nullptr;
  };
  CButton* left = arrow("game/common/mahjong/MJHuPanel/ArrowLeft.png");
  CButton* right = arrow("game/common/mahjong/MJHuPanel/ArrowRight.png");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  auto offset = [&] { return panel->GetScrollView()->getContentOffset().x; };
  // Each direction is pressed twice: the first press is cut off at the end of the tiles, the
  // second must leave the offset where it is.
  const struct {
    CButton* pressed;
    float offset;
  } kPresses[] = {{right, -340}, {right, -340}, {left, 0}, {left, 0}};
  for (const auto& press : kPresses) {
    engine::test::tapNode(press.pressed);
    // Gives the scrolling time to finish before the offset is read.
    advance(0.5f);
    EXPECT_FLOAT_EQ(offset(), press.offset);
  }
  // Not modal: a touch beside the frame reaches what lies under the panel.
  int under = 0;
  // Placed at z order -1, behind the panel, so its event fires only if the panel lets the touch
  // through.
  CButton* below = CButton::create("game/common/mahjong/MJHuPanel/CloseButton.png");
  below->setPosition(Point(30, 700));
  below->setButtonEvent(CButton::BtEvent_ReleasedInside, [&](CButton::BtEvent) { ++under; });
  scene->addChild(below, -1);
  engine::test::tapNode(below);
  EXPECT_EQ(under, 1);
}

// The banner has left the scene after 1.5 seconds, so `banner` must not be used beyond that point.
TEST_F(MJWidgets, BannerRemovesItselfAfterItsTimeline) {
  BaseMJEffect* banner = MJConstructCreate<BaseMJEffect>(BaseMJEffect::Peng);
  int finished = 0;
  banner->SetFinishCallback([&] { ++finished; });
  scene->addChild(banner);
  EXPECT_EQ(banner->getChildrenCount(), 4u);
  advance(1.5f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  // Type 6 has no pictures and no timeline: it stays empty and is still in the scene after two
  // seconds, since nothing removes it.
  BaseMJEffect* other = MJConstructCreate<BaseMJEffect>(6);
  scene->addChild(other);
  EXPECT_EQ(other->getChildrenCount(), 0u);
  advance(2);
  EXPECT_EQ(other->getParent(), scene);
}

// The two flags say whether the rule set declares ting and xiao, and -1 means no banner. Gang and
// hu need neither flag, 256 needs the first, 512 the second: with ting alone 512 still gives -1.
// An operation outside the known ones, such as 1024, gives -1 even with both flags set.
TEST_F(MJWidgets, ADeclarationHasItsBannerOnlyWhereItIsDeclared) {
  struct Case {
    int op;
    bool ting, xiao;
    int type;
  };
  const Case cases[] = {
      {32, false, false, BaseMJEffect::Gang},
      {128, false, false, BaseMJEffect::Hu},
      {256, false, false, -1},
      {512, false, false, -1},
      {256, true, false, BaseMJEffect::Ting},
      {512, true, false, -1},
      {256, true, true, BaseMJEffect::Ting},
      {512, true, true, BaseMJEffect::Xiao},
      {1024, true, true, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BaseMJEffect::TypeForOperation(c.op, c.ting, c.xiao), c.type) << c.op << c.ting << c.xiao;
}
