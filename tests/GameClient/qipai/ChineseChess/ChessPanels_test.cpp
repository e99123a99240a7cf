// The Chinese chess panels and side views on their own: the endgame list, the
// end panel, the help panel, the heads, the clocks with their countdown, and
// the board view's taps, slides and take-backs.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ChessBoardGeometry.h"
#include "ChessEndgames.h"
#include "ChessGame.h"
#include "ChessPanels.h"
#include "ChessPlayer.h"
#include "ChessStone.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/ITablePlayer.h"
#include "ServicesTestEnv.h"
#include "UI/Button.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"
#include "testkit/FakeTablePlayer.h"

using namespace CCHESS;

namespace {

typedef testkit::FakeTablePlayer FakePlayer;

// Fixture with a running scene, which the views under test are added to so that taps and time
// reach them. The fake players are owned here because a view gets only a raw pointer to its
// player; being held by unique_ptr, they also stay put when the vector grows.
class ChessPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    IGameEngine::shareGameEngine()->setDesignSizeAndSceenOrientation(720, 1280);
    IGameEngine::shareGameEngine()->SetSndEffectEnabled(true);
    scene = engine::test::runScene();
  }
  // Runs after every test body, so an unexpected missing resource fails a test whose own checks
  // all passed.
  void TearDown() override { EXPECT_TRUE(engine::test::NoUnexpectedMissingResources()); }
  static void Advance(double seconds) { engine::Director::getInstance()->advance(seconds); }
  // Counts the recorded playEffect calls with exactly this path since the last clearCalls; each
  // comparison adds 0 or 1.
  static size_t Effects(const std::string& path) {
    size_t n = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
      n += call.path == path;
    return n;
  }
  // The local view seated, with the opening on its board.
  CChessPlayer0* LocalBoard(bool red = true) {
    // The cast is unchecked, so it holds only as long as create returns a CChessPlayer0 for seat
    // 0.
    auto* view = static_cast<CChessPlayer0*>(CChessPlayer::create(0, nullptr));
    scene->addChild(view);
    players.emplace_back(new FakePlayer(7001, 0, 0, "玩家甲"));
    view->OnUserEnter(players.back().get());
    view->InitStone(OpeningBoardList(), red);
    return view;
  }
  static void TapStone(Stone* stone) {
    engine::test::tap(
        engine::Point(static_cast<float>(stone->getRealX()), static_cast<float>(stone->getRealY())));
  }
  // Board points run from 0 to 8 in x and 0 to 9 in y, with y 0 on the local player's own back
  // row.
  static void TapPoint(int x, int y) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::test::tap(engine::Point(PointCentreX(win.width, x), PointCentreY(win.height, y)));
  }

  // Declared first, so it is built before the players and destroyed after them.
  ServicesTestEnv env;
  engine::Scene* scene = nullptr;
  std::vector<std::unique_ptr<FakePlayer>> players;
};

TEST_F(ChessPanels, EndgameListHas76CellsAndTheLastHoldsOnlyEndgame151) {
  CChessCrack* list = CChessCrack::create(nullptr);
  scene->addChild(list);
  // Two endgames share a cell, so 151 endgames take 75 full cells and one more for the last.
  EXPECT_EQ(list->numberOfCellsInTableView(list->GetTableView()), 76u);
  engine::TableViewCell* first = list->tableCellAtIndex(list->GetTableView(), 0);
  ASSERT_EQ(first->getChildren().size(), 2u);
  EXPECT_EQ(first->getChildren()[0]->getTag(), 0);  // endgame 1, tagged 0
  engine::TableViewCell* last = list->tableCellAtIndex(list->GetTableView(), 75);
  ASSERT_EQ(last->getChildren().size(), 1u);
  engine::Node* button = last->getChildren()[0];
  // Tags count from 0 while the labels count from 1: cell 75 begins at 75 * 2 = 150, which is
  // shown as 151.
  EXPECT_EQ(button->getTag(), 150);
  bool labelled = false;
  for (engine::Node* child : button->getChildren())
    if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) labelled |= label->getString() == "151:卒七星";
  EXPECT_TRUE(labelled);
}

TEST_F(ChessPanels, EndgameStartsOnlyFromACellTouchedWithoutScrolling) {
  CChessCrack* list = CChessCrack::create(nullptr);
  scene->addChild(list);
  list->GoGame(0);  // no cell marked
  // A started game takes the list off the scene, so a list that still has its parent shows that
  // nothing was started.
  EXPECT_NE(list->getParent(), nullptr);
  list->tableCellTouched(list->GetTableView(), nullptr);
  list->scrollViewDidScroll(list->GetTableView());  // a drag clears the mark
  list->GoGame(0);
  EXPECT_NE(list->getParent(), nullptr);
  EXPECT_FALSE(list->IsCellMarked());
}

TEST_F(ChessPanels, EndgameTablesNameAndBoardEveryIndex) {
  EXPECT_STREQ(EndgameName(0), "常规棋局");
  EXPECT_STREQ(EndgameName(1), "七星聚会");
  // There are more names than boards: index 152 already has no board, while 159 still has a name.
  // Past the ends a name is null but a board is an empty list.
  EXPECT_STREQ(EndgameName(159), "<残局8>");
  EXPECT_EQ(EndgameName(160), nullptr);
  EXPECT_EQ(EndgameName(-1), nullptr);
  EXPECT_EQ(EndgameBoard(0), OpeningBoardList());
  EXPECT_TRUE(EndgameBoard(152).empty());
  EXPECT_TRUE(EndgameBoard(-1).empty());
  // Board 1 as given: the red king on column 4 of the last row.
  ASSERT_EQ(EndgameBoard(1).size(), 90u);
  // An index is row * 9 + column, so 85 is row 9, column 4, and 5 is row 0, column 5. A black
  // stone is its red value plus 10, which makes 11 the black king.
  EXPECT_EQ(EndgameBoard(1)[85], 1);
  EXPECT_EQ(EndgameBoard(1)[5], 11);
  // With red as the local side the last row of the list becomes y 0, so the red king has to be at
  // y 0 to 2 and the black one at 7 to 9.
  for (int index = 0; index < kEndgameBoardCount; ++index) {
    ChessRules rules;
    ASSERT_TRUE(rules.InitStone(EndgameBoard(index), true)) << index;
    ASSERT_NE(rules.FindTheRedBoss(), nullptr) << index;
    EXPECT_LE(rules.FindTheRedBoss()->y, 2) << index;
    ASSERT_NE(rules.FindTheBlackBoss(), nullptr) << index;
    EXPECT_GE(rules.FindTheBlackBoss()->y, 7) << index;
  }
}

TEST_F(ChessPanels, EndgameBoardLinesThatTheCoreRefusesFillNothing) {
  std::string opening;
  for (int v : OpeningBoardList()) opening += " " + std::to_string(v);
  const std::string text = "# boards\n2" + opening + "\n3" + opening + " 100\n4 1 2 3\n152" + opening +
                           "\n5" + opening.substr(0, opening.size() - 2) + "99\n6" + opening + " x\n";
  const std::vector<std::vector<int>> boards = ParseEndgameBoards(text);
  // The result has an entry for each index from 0 to 151 whatever the text contains, so a refused
  // line leaves its own entry empty and shifts no other.
  ASSERT_EQ(boards.size(), 152u);
  EXPECT_EQ(boards[2], OpeningBoardList());
  for (int index : {3, 4, 5, 6}) EXPECT_TRUE(boards[index].empty()) << index;
}

TEST_F(ChessPanels, EndPanelByResultAndBoard) {
  struct Case {
    int result;
    int board;
    const char* shown;
    const char* numbers;
    const char* number;
    const char* title;
  };
  // The sign of the result picks the picture, and the number is shown without its sign. The last
  // case is the smallest int: its absolute value, 2147483648, does not fit an int, so plain
  // negation would overflow.
  const Case cases[] = {
      {30, 0, "win", "winNums", "30", "常规棋局"},
      {0, 0, "pingju", "lostNums", "0", "常规棋局"},
      {-20, 1, "lose", "lostNums", "20", "七星聚会"},
      {-2147483647 - 1, 5, "lose", "lostNums", "2147483648", "蚯蚓降龙"},
  };
  for (const Case& c : cases) {
    CChessGameEnd* end = CChessGameEnd::create();
    scene->addChild(end);
    ChessEndData data;
    data.results[0] = c.result;
    data.boardIndex = c.board;
    int event = -1;
    end->SetGameEnd(data, [&event](int e) { event = e; });
    engine::ui::Widget* layout = end->GetLayout();
    EXPECT_TRUE(LayoutChildShown(layout, c.shown)) << c.result;
    EXPECT_EQ(LayoutText(layout, c.numbers), c.number) << c.result;
    const bool regular = c.board == 0;
    EXPECT_EQ(LayoutText(layout, regular ? "titleNormal" : "title"), c.title);
    EXPECT_EQ(LayoutChildShown(layout, "titleNormal"), regular);
    end->Press("againBtn");
    // Only the "again" button depends on the board: it reports 0 for the regular game and 4 for an
    // endgame.
    EXPECT_EQ(event, regular ? 0 : 4);
    end->Press("changeBtn");
    EXPECT_EQ(event, 2);
    end->Press("endBackBtn");
    EXPECT_EQ(event, 1);
    // The callback refers to this round's event variable, so the panel is taken off the scene
    // before that variable ends.
    end->removeFromParent();
  }
}

TEST_F(ChessPanels, HelpPanelNeedsATitleAndAText) {
  EXPECT_EQ(CChessRulePanel::create(nullptr, "x"), nullptr);
  EXPECT_EQ(CChessRulePanel::create("x", nullptr), nullptr);
  CChessRulePanel* panel = CChessRulePanel::create("中国象棋", CChessGame::RulesText());
  ASSERT_NE(panel, nullptr);
  scene->addChild(panel);
  EXPECT_NE(std::string(CChessGame::RulesText()).find("一步不能超过步时1.5分钟。"), std::string::npos);
  // Lines 2 to 6 and 10 to 13 are indented by three tabs, lines 3 to 5 by three blanks more.
  std::vector<std::string> lines;
  std::stringstream text(CChessGame::RulesText());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 13u);
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t n = i + 1;
    const bool tabbed = (n >= 2 && n <= 6) || n >= 10;
    // With position 0, rfind can match only at the very start, which makes it a starts-with test.
    EXPECT_EQ(lines[i].rfind("\t\t\t", 0) == 0, tabbed) << "line " << n;
    EXPECT_EQ(lines[i].rfind("\t\t\t   ", 0) == 0, n >= 3 && n <= 5) << "line " << n;
  }
  EXPECT_EQ(lines[9], "\t\t\t胜负判定：");
  engine::test::tapNode(panel->GetCloseButton());
  EXPECT_EQ(panel->getParent(), nullptr);
}

TEST_F(ChessPanels, VipNameIsRedWithItsBadge) {
  CChessPlayer* view = CChessPlayer::create(1, nullptr);
  scene->addChild(view);
  FakePlayer vip(8001, 1, 1, "对手");
  vip.vip = 3;
  view->OnUserEnter(&vip);
  EXPECT_EQ(view->GetNameLabel()->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_TRUE(view->GetVipBadge()->isVisible());
  FakePlayer plain(8002, 1, 1, "对手二");
  // The same view takes a second player with no leave in between, so the first player's badge has
  // to be hidden actively.
  view->OnUserEnter(&plain);
  EXPECT_FALSE(view->GetVipBadge()->isVisible());
  EXPECT_EQ(view->GetGameTimeText(), "局时 20:00");
  EXPECT_EQ(view->GetStepTimeText(), "步时 01:00");
  view->OnUserLeave();
  EXPECT_EQ(view->GetNameLabel(), nullptr);
}

TEST_F(ChessPanels, StepClockByGameTimeLeftAndNeverNegative) {
  CChessPlayer0* view = LocalBoard();
  view->SetRoundAndStepTimer(40, 10);
  view->OnMoveStone();
  // Game time is still left, 40 seconds, so the turn gets a full step of 60 and the 10 set above
  // is dropped.
  EXPECT_FLOAT_EQ(view->GetStepTime(), 60);
  Advance(41);
  EXPECT_EQ(view->GetGameTimeText(), "局时 00:00");
  EXPECT_TRUE(view->GetClock()->isVisible());
  // 60 - 41 leaves 19 seconds of the step, while the game time of 40 stops at zero instead of
  // going to -1.
  EXPECT_EQ(view->GetClockDigits(), "19");
  view->MoveStone(1, 0, 2, 2, false, true);
  view->OnMoveStone();
  // Once the game time is used up a step lasts only 30 seconds, so 31 seconds later both times
  // stand at zero.
  EXPECT_FLOAT_EQ(view->GetStepTime(), 30);
  Advance(31);
  EXPECT_EQ(view->GetStepTimeText(), "步时 00:00");
  EXPECT_EQ(view->GetGameTimeText(), "局时 00:00");
  EXPECT_FALSE(view->GetClock()->isVisible());
}

TEST_F(ChessPanels, CountdownShakesAndTicksOverItsLastThreeSeconds) {
  CChessPlayer0* view = LocalBoard();
  engine::AudioEngine::getInstance()->clearCalls();
  view->StartTimer(6);
  Advance(1.5);
  EXPECT_TRUE(view->GetClock()->isVisible());
  // 6 - 1.5 leaves 4.5 seconds, shown as 04: the digits round down, and the clock does not shake
  // yet.
  EXPECT_EQ(view->GetClockDigits(), "04");
  EXPECT_EQ(view->GetClock()->getNumberOfRunningActions(), 0u);
  Advance(1.0);
  EXPECT_EQ(view->GetClockDigits(), "03");
  // With 3.5 seconds left the shaking is already running while the digits read 03.
  EXPECT_GT(view->GetClock()->getNumberOfRunningActions(), 0u);
  Advance(4.0);
  EXPECT_EQ(Effects("GameSound/chinesechess/effect/last3s.mp3"), 3u);
  EXPECT_FLOAT_EQ(view->GetCountdown(), 0);
  EXPECT_EQ(view->GetClock()->getNumberOfRunningActions(), 0u);
  // The shake turns the clock, so it must end upright or the clock would be tilted the next time
  // it is shown.
  EXPECT_FLOAT_EQ(view->GetClock()->getRotation(), 0);
}

TEST_F(ChessPanels, AnswerDialogCountsDownOnItsRefuseButtonAndCloses) {
  CChessPlayer0* view = LocalBoard();
  view->OnShowGoBackMsg(true);
  ASSERT_NE(view->GetRequire(), nullptr);
  EXPECT_EQ(view->GetRequire()->GetText(), "对手请求悔棋，您同意吗？");
  EXPECT_FALSE(view->IsRequestAllowed());
  Advance(1.5);
  // The dialog has its own countdown: after 1.5 seconds it reads 7, and by 9.5 seconds it has
  // closed without an answer.
  EXPECT_EQ(view->GetRequire()->GetTimerRefuse(), "7");
  Advance(8.0);
  EXPECT_EQ(view->GetRequire(), nullptr);
}

TEST_F(ChessPanels, ACountdownRunningOutInOneLongFrameEndsAsFrameByFrame) {
  CChessPlayer0* view = LocalBoard();
  engine::Director* director = engine::Director::getInstance();
  // Kept to be put back at the end, because the director is one shared instance.
  const double interval = director->getAnimationInterval();
  // With this interval Advance(10) is a single frame, so the countdown goes from its start to past
  // zero in one update.
  director->setAnimationInterval(10);
  // An answer dialog times out: it goes, and the clock it never showed stays hidden.
  view->OnShowGoBackMsg(true);
  ASSERT_NE(view->GetRequire(), nullptr);
  Advance(10);
  EXPECT_EQ(view->GetRequire(), nullptr);
  EXPECT_FALSE(view->GetClock()->isVisible());
  // Without a dialog, from inside the last seconds: the clock ends still, not shaking.
  view->StartTimer(4.5f);
  Advance(10);
  EXPECT_FLOAT_EQ(view->GetCountdown(), 0);
  EXPECT_EQ(view->GetClockDigits(), "00");
  EXPECT_EQ(view->GetClock()->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(view->GetClock()->getRotation(), 0);
  director->setAnimationInterval(interval);
}

TEST_F(ChessPanels, BoardTapsRefuseWithASoundOrIgnoreAwayFromPoints) {
  CChessPlayer0* view = LocalBoard();
  view->OnMoveStone();
  engine::AudioEngine::getInstance()->clearCalls();
  Stone* horse = view->GetStoneByXY(1, 0);
  ASSERT_TRUE(view->isRunning());
  ASSERT_TRUE(view->Rules().IsMyTurn());
  TapStone(horse);
  EXPECT_EQ(Effects("GameSound/chinesechess/select.mp3"), 1u);
  // Only (0, 2) and (2, 2) are open to this horse; its way to (3, 1) is blocked by the elephant on
  // (2, 0).
  EXPECT_EQ(view->GetTargetMarkers().size(), 2u);
  EXPECT_FLOAT_EQ(horse->getScale(), 1.2f);
  TapPoint(1, 1);  // no target of the horse
  EXPECT_EQ(Effects("GameSound/chinesechess/goerror.mp3"), 1u);
  engine::test::tap(engine::Point(5, 5));  // far from every point
  EXPECT_EQ(Effects("GameSound/chinesechess/goerror.mp3"), 1u);
  EXPECT_TRUE(view->Rules().IsSelectionActive());
  TapStone(horse);  // deselected: a former target does nothing
  EXPECT_FLOAT_EQ(horse->getScale(), 1.0f);
  EXPECT_TRUE(view->GetTargetMarkers().empty());
  // This was a target of the horse a moment ago. With nothing selected the tap is ignored, so the
  // error count stays at one and the horse stays put.
  TapPoint(2, 2);
  EXPECT_EQ(Effects("GameSound/chinesechess/goerror.mp3"), 1u);
  EXPECT_EQ(view->GetStoneByXY(1, 0), horse);
}

TEST_F(ChessPanels, BlackBoardIsTheListReversed) {
  CChessPlayer0* view = LocalBoard(false);
  Stone* king = view->GetStoneByXY(4, 0);
  ASSERT_NE(king, nullptr);
  EXPECT_FALSE(king->getisRed());
  EXPECT_EQ(king->getType(), STONE_JIANG);
  // Slots follow the order of the list, where the black king is stone 4; reversing 32 stones makes
  // it 31 - 4 = 27.
  EXPECT_EQ(king->getID(), 31 - 4);
  EXPECT_EQ(king->getPositionX(), king->getRealX());
}

TEST_F(ChessPanels, TakeBackOfTwoMovesSlidesBothAndMarksTheLastMovedBack) {
  CChessPlayer0* view = LocalBoard();
  view->OnNextPushCard(false);
  // Red's cannon takes a black horse, black's chariot takes that cannon.
  view->MoveStone(1, 2, 1, 9, true, true);
  // Lets the slide finish before the next move is reported.
  Advance(0.4);
  EXPECT_TRUE(view->GetPushBtn()->IsBtnEnabled(2));
  view->MoveStone(0, 9, 1, 9, true, false);
  Advance(0.4);
  Stone* chariot = view->GetStoneByXY(1, 9);
  ASSERT_NE(chariot, nullptr);
  // Seven values per move: a marker, the captured index, from x and y, to x and y, and the mover's
  // chair. Black's 10 is slot 31 - 10 = 21 on this board, red's cannon.
  const int values[] = {1, 1,  1, 2, 1, 9, 0,   // red (chair 0): cannon takes horse index 1
                        1, 10, 8, 0, 7, 0, 1};  // black (chair 1), its orientation: takes cannon 10
  std::string history;
  // Appended one by one, because the zero values would end a C string early.
  for (int v : values) history.push_back(static_cast<char>(v));
  view->OnGoBackMove(0, true, history);
  EXPECT_FALSE(view->GetPushBtn()->IsBtnEnabled(2));
  Advance(0.7);
  EXPECT_EQ(view->GetStoneByXY(0, 9), chariot);
  Stone* cannon = view->GetStoneByXY(1, 2);
  ASSERT_NE(cannon, nullptr);
  EXPECT_EQ(cannon->getType(), STONE_PAO);
  ASSERT_NE(view->GetStoneByXY(1, 9), nullptr);
  EXPECT_TRUE(view->GetStoneByXY(1, 9)->isVisible());
  EXPECT_EQ(view->GetStoneByXY(1, 9)->getType(), STONE_MA);
  // Moves are undone newest first, so the cannon, brought back by the first step, is also the
  // stone that moves last and gets the mark.
  EXPECT_TRUE(cannon->IsSelectMarkShown());
  EXPECT_FALSE(chariot->IsSelectMarkShown());
  EXPECT_FLOAT_EQ(cannon->getPositionY(), cannon->getRealY());
  EXPECT_TRUE(view->IsRequestAllowed());
}

TEST_F(ChessPanels, EndgameListStartsOnATapAndNotOnADrag) {
  // Holds the list alive after the tap takes it off the scene, since its parent is asked for once
  // more.
  engine::RefPtr<CChessCrack> list(CChessCrack::create(nullptr));
  scene->addChild(list.get());
  engine::TableViewCell* cell = list->GetTableView()->cellAtIndex(0);
  ASSERT_NE(cell, nullptr);
  // Both gestures begin at this point, so only the movement tells the drag from the tap.
  const engine::Point button = engine::test::centerOf(cell->getChildren()[0]);
  engine::test::pressMoveRelease(button, engine::Point(button.x, button.y + 120), 6);
  EXPECT_NE(list->getParent(), nullptr);
  engine::test::tap(button);
  EXPECT_EQ(list->getParent(), nullptr);
}

}  // namespace
