// The Chinese chess table through the real client at the loopback server: the
// start menu, matching, the board for each chair, the colour choice, moves
// both ways with their mirror, requests, the game end, reconnects, and the
// faults mended on chair-indexed lists and null players.
#include <gtest/gtest.h>

#include <climits>

#include "ChessBoardGeometry.h"
#include "ChessEndgames.h"
#include "ChessGame.h"
#include "ChessPanels.h"
#include "ChessPlayer.h"
#include "ChessStone.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/ITablePlayer.h"
#include "GameEngine/IUser.h"
#include "component/tablechat/ChatBubble.h"
#include "engine/Armature.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/TestSupport.h"
#include "engine/Types.h"
#include "loopback_server/Messages.h"
#include "protocol/trelon_messages.h"
#include "testkit/GameTableEnv.h"

using namespace CCHESS;

namespace {

// Fixture that plays both sides of one table: Send speaks for the server, while taps on the board
// and presses on the table's panels stand for the local user. The expectations then read the table
// and its views directly.
class ChessTable : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so the tests may count on the game
  // module being found and the user being logged in.
  void SetUp() override {
    ASSERT_NE(IGameModule_get7002(), nullptr);
    ASSERT_TRUE(env.loggedIn());
  }

  // Enters the room, takes the start menu's choice and is seated on `chair`.
  void Seat(int chair, int startEvent = 2) {
    ASSERT_TRUE(env.EnterTable(trelon::PID_CHINESE_CHESS, testkit::GameTableEnv::Opponents(2, chair, 1)));
    table = dynamic_cast<CChessGame*>(env.table());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->GetGameStart(), nullptr);
    EXPECT_EQ(table->GetMode(), CChessGame::kMenu);
    // Regular game (2) and take-up (1) start a match at once. Choice 0 opens the endgame list
    // instead and needs a pick there, so tests using it do not come through here.
    table->GetGameStart()->Press(startEvent);
    // The press merely starts the match. The seat exists once the local user's table ID is no
    // longer 0, so the client is pumped until then and drained before the view is read.
    ASSERT_TRUE(env.PumpUntil([] { return IUser::shareLocalUser()->getTableId() != 0; }));
    ASSERT_TRUE(env.Drain());
    local = table->GetLocalView();
    ASSERT_NE(local, nullptr);
    ASSERT_EQ(table->LocalChair(), chair);
  }

  // The tests read the table right after a Send, so it has to wait for the client and not just
  // queue the bytes.
  template <class M>
  void Send(M& message) {
    ASSERT_TRUE(env.ServerSendsAndWait(message));
  }

  // Taps the stone standing on a local point, then the target point.
  void TapMove(int fromX, int fromY, int toX, int toY) {
    Stone* stone = local->GetStoneByXY(fromX, fromY);
    ASSERT_NE(stone, nullptr) << fromX << "," << fromY;
    engine::test::tap(engine::Point(stone->getRealX(), stone->getRealY()));
    TapPoint(toX, toY);
  }
  static void TapPoint(int x, int y) {
    // The window size is read at each tap, so the point is worked out for the same layout the
    // board is drawn in.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::test::tap(engine::Point(PointCentreX(win.width, x), PointCentreY(win.height, y)));
  }

  // Brings the table to red's first turn in the order a server would: INITSTONE lays the stones,
  // SELECT settles the colours, GAMESTART starts the turn. With changed false the colours stay as
  // laid, so chair 0 keeps red at the bottom and is to move.
  void StartRegularAsChair0() {
    Seat(0);
    MSG_CHESS_INITSTONE board;
    board.chair = 0;
    board.boardIndex = 0;
    Send(board);
    MSG_CHESS_SELECT select;
    select.chair = 0;
    select.changed = false;
    Send(select);
    MSG_CHESS_GAMESTART start;
    start.redChair = 0;
    Send(start);
  }

  testkit::GameTableEnv env;
  // Neither pointer is owned here. Both are null until Seat sets them; tests that enter the table
  // by themselves set just the table and must not touch the local view. Going back to the menu
  // drops the table's views, so the local one must not be used after that either.
  CChessGame* table = nullptr;
  CChessPlayer0* local = nullptr;
};

// Follows one full exchange: the client uploads its board, asks for a move, applies it when the
// server reports it, then takes in the opponent's reply.
TEST_F(ChessTable, RegularGameAsChair0SendsTheBoardAndPlaysRed) {
  Seat(0);
  EXPECT_EQ(table->GetMode(), CChessGame::kRegular);
  EXPECT_EQ(table->GetBK()->GetTitleWords(), "常规棋局");
  MSG_CHESS_INITSTONE board;
  board.chair = 0;
  board.boardIndex = 0;
  Send(board);
  EXPECT_EQ(table->GetTipsText(), "等待对手加入，请稍等!");
  MSG_CCHESS_BOARDDATA_REQUEST sent;
  ASSERT_TRUE(env.WaitForClient(&sent));
  std::string cells;
  // The board travels as a string with one byte per point, so the expected value is built by
  // narrowing each number of the opening list.
  for (int v : OpeningBoardList()) cells.push_back(static_cast<char>(v));
  EXPECT_EQ(sent.boardList.Get(), cells);
  EXPECT_EQ(int(sent.boardIndex), 0);
  EXPECT_FALSE(sent.taken);
  // Red at the bottom: the red king on (4, 0).
  ASSERT_NE(local->GetStoneByXY(4, 0), nullptr);
  EXPECT_TRUE(local->GetStoneByXY(4, 0)->getisRed());

  MSG_CHESS_ALLREADY ready;
  ready.chair = 0;
  Send(ready);
  EXPECT_EQ(table->GetTipsText(), "等待对手加入，请稍等!");  // a shown tip stays
  MSG_CHESS_GAMESTART start;
  start.redChair = 0;
  Send(start);
  ASSERT_NE(local->GetPushBtn(), nullptr);
  // Button 2 is the take-back. There is nothing to undo yet, so it stays disabled until the first
  // move has been reported.
  EXPECT_FALSE(local->GetPushBtn()->IsBtnEnabled(2));
  EXPECT_TRUE(local->IsTurnRunning());
  EXPECT_TRUE(local->Rules().IsMyTurn());

  // The horse on (1, 0): two targets; (2, 2) is tapped.
  Stone* horse = local->GetStoneByXY(1, 0);
  ASSERT_NE(horse, nullptr);
  engine::test::tap(engine::Point(horse->getRealX(), horse->getRealY()));
  // A horse on (1, 0) could reach (0, 2), (2, 2) and (3, 1), but the elephant on (2, 0) blocks the
  // step towards (3, 1), which leaves two.
  EXPECT_EQ(local->GetTargetMarkers().size(), 2u);
  EXPECT_TRUE(horse->IsSelectMarkShown());
  // The request names the stone by its ID and gives just the target, whereas the server's report
  // names both points and no ID.
  const int id = horse->getID();
  TapPoint(2, 2);
  MSG_CHESS_MOVESTONE_REQUEST move;
  ASSERT_TRUE(env.WaitForClient(&move));
  EXPECT_EQ(int(move.stoneId), id);
  EXPECT_EQ(int(move.toX), 2);
  EXPECT_EQ(int(move.toY), 2);
  // The turn stays live until the server reports the move.
  EXPECT_TRUE(local->Rules().IsMyTurn());

  MSG_CHESS_MOVESTONE moved;
  moved.chair = 0;
  moved.fromX = 1;
  moved.fromY = 0;
  moved.toX = 2;
  moved.toY = 2;
  // The next chair in the report is what passes the turn: the local side stops and the opponent's
  // view starts running.
  moved.nextChair = 1;
  Send(moved);
  // Time has to pass for the stone to come to rest, after which its drawn position equals its real
  // one.
  env.Advance(0.4);
  EXPECT_FALSE(local->Rules().IsMyTurn());
  EXPECT_EQ(local->GetStoneByXY(2, 2), horse);
  EXPECT_FLOAT_EQ(horse->getPositionX(), horse->getRealX());
  EXPECT_TRUE(horse->IsSelectMarkShown());
  EXPECT_TRUE(local->GetPushBtn()->IsBtnEnabled(2));
  EXPECT_TRUE(table->GetView(1)->IsTurnRunning());

  // The opponent's move arrives in its orientation: (1, 2) -> (1, 9) is our
  // (7, 7) -> (7, 0), a cannon taking the horse on (7, 0).
  MSG_CHESS_MOVESTONE reply;
  reply.chair = 1;
  reply.fromX = 1;
  reply.fromY = 2;
  reply.toX = 1;
  reply.toY = 9;
  reply.capture = true;
  reply.nextChair = 0;
  // Fetched before the move, since the point holds the cannon afterwards. The captured stone
  // object stays: it is hidden and its ID becomes -1. The cannon's one stone to jump over is red's
  // own cannon on (7, 2).
  Stone* taken = local->GetStoneByXY(7, 0);
  ASSERT_NE(taken, nullptr);
  Send(reply);
  env.Advance(0.4);
  EXPECT_FALSE(taken->isVisible());
  EXPECT_EQ(taken->getID(), -1);
  ASSERT_NE(local->GetStoneByXY(7, 0), nullptr);
  EXPECT_FALSE(local->GetStoneByXY(7, 0)->getisRed());
  EXPECT_TRUE(local->Rules().IsMyTurn());
}

TEST_F(ChessTable, RegularGameAsChair1ChoosesRed) {
  Seat(1);
  MSG_CHESS_INITSTONE board;
  board.chair = 1;
  board.boardIndex = 0;
  Send(board);
  // Black at the bottom; the colour bar with its 30 s countdown.
  ASSERT_NE(local->GetStoneByXY(4, 0), nullptr);
  EXPECT_FALSE(local->GetStoneByXY(4, 0)->getisRed());
  ASSERT_NE(local->GetCallBtn(), nullptr);
  EXPECT_FLOAT_EQ(local->GetCountdown(), 30);
  local->GetCallBtn()->Click(1);
  MSG_CHESS_SELECT_REQUEST colour;
  ASSERT_TRUE(env.WaitForClient(&colour));
  EXPECT_TRUE(colour.red);
  // The bar goes away once the choice is sent, without waiting for the server's answer.
  EXPECT_EQ(local->GetCallBtn(), nullptr);
  MSG_CHESS_SELECT select;
  select.chair = 1;
  // With changed true the colours swap sides: the king on (4, 0), black when the board was laid,
  // has to be red after this.
  select.changed = true;
  Send(select);
  ASSERT_NE(local->GetStoneByXY(4, 0), nullptr);
  EXPECT_TRUE(local->GetStoneByXY(4, 0)->getisRed());
}

// Results are indexed by chair. Chair 0 finds 30, and a value above zero selects the win picture
// with the amount in its own text; board 0 gives the regular title. The missing entry for chair 1
// must not be read.
TEST_F(ChessTable, GameEndResultsAreReadByAValidChairOnly) {
  StartRegularAsChair0();
  MSG_CHESS_GAMEEND end;
  end.boardIndex = 0;
  end.resultByChair.push_back(30);  // only chair 0's result: chair 1's view is skipped
  Send(end);
  // The panel is looked at after 1.6 s, when it has to be visible and not merely created.
  env.Advance(1.6);
  ASSERT_NE(table->GetGameEnd(), nullptr);
  EXPECT_TRUE(table->GetGameEnd()->isVisible());
  EXPECT_TRUE(LayoutChildShown(table->GetGameEnd()->GetLayout(), "win"));
  EXPECT_EQ(LayoutText(table->GetGameEnd()->GetLayout(), "winNums"), "30");
  EXPECT_EQ(LayoutText(table->GetGameEnd()->GetLayout(), "titleNormal"), "常规棋局");
  EXPECT_FALSE(local->IsTurnRunning());
}

// With no entry for chair 0 there is nothing to show, yet the turn still has to stop, so ending
// the turn must not depend on the panel.
TEST_F(ChessTable, GameEndWithoutTheLocalResultShowsNoPanel) {
  StartRegularAsChair0();
  MSG_CHESS_GAMEEND end;
  Send(end);  // an empty result list
  env.Advance(1.6);
  EXPECT_EQ(table->GetGameEnd(), nullptr);
  EXPECT_FALSE(local->IsTurnRunning());
}

TEST_F(ChessTable, ReadyOfAUserNotSeatedIsIgnored) {
  StartRegularAsChair0();
  // Two ways to have no seated player: a null user handed over directly, and a notice with an ID
  // that nobody at the table has. Neither may mark the opponent as ready.
  table->OnEventUserReady(nullptr);
  trelon::MSG_TABLE_READY_NOTIFY stray;
  stray.userId = 999999;
  Send(stray);
  EXPECT_FALSE(table->GetView(1)->GetStandby());
}

TEST_F(ChessTable, ReconnectPhase3RangeChecksTheGameTimes) {
  Seat(1);
  MSG_CHESS_RECONNECT state;
  state.phase = 3;
  state.redChair = 1;
  // The local chair is the one to move, so the turn must resume here, with the 45 seconds shown as
  // its step time.
  state.moveChair = 1;
  state.seconds = 45;
  state.boardIndex = 0;
  // Entry 0 belongs to the opponent: 600 s reads 10:00. The local chair would be entry 1, past the
  // end of the list, and falls back to 20:00.
  state.gameTimeByChair.push_back(600);  // chair 1's time is missing
  std::string records;
  // Six bytes per stone. The second and third are the point, the fourth is the ID and the fifth
  // marks a captured stone: the last record is stone 3, which is still created but not shown.
  const int stones[][6] = {{0, 4, 0, 0, 0, 1}, {0, 4, 9, 1, 0, 0}, {4, 0, 0, 2, 0, 1}, {4, 8, 9, 3, 1, 0}};
  for (const auto& s : stones)
    for (int v : s) records.push_back(static_cast<char>(v));
  state.stones = records;
  Send(state);
  EXPECT_EQ(table->GetMode(), CChessGame::kRegular);
  EXPECT_TRUE(local->Rules().IsMyTurn());
  EXPECT_EQ(local->GetStepTimeText(), "步时 00:45");
  EXPECT_EQ(local->GetGameTimeText(), "局时 20:00");
  EXPECT_EQ(table->GetView(1)->GetGameTimeText(), "局时 10:00");
  ASSERT_NE(local->GetStone(3), nullptr);
  EXPECT_FALSE(local->GetStone(3)->isVisible());
  ASSERT_NE(local->GetPushBtn(), nullptr);
  EXPECT_FALSE(local->GetPushBtn()->IsBtnEnabled(2));
}

TEST_F(ChessTable, NoEndgameHostLeadsBackToTheMenu) {
  // The answer has to be in place before the start menu is pressed, because the join request
  // leaves at that press.
  env.Answer(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode,
             [](const loopback::ReceivedMessage&, testkit::Replies* out) {
               trelon::MSG_SCENE_PEIZHUO_JOIN_REPLY reply;
               reply.result = kNoEndgameHost;
               out->push_back({ScriptedTable::SceneRoute(), loopback::Encode(reply)});
             });
  ASSERT_TRUE(env.EnterTable(trelon::PID_CHINESE_CHESS, testkit::GameTableEnv::Opponents(2, 1, 1)));
  table = dynamic_cast<CChessGame*>(env.table());
  ASSERT_NE(table, nullptr);
  table->GetGameStart()->Press(1);
  ASSERT_TRUE(env.WaitForSent(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode));
  // Seeing the request leave is not enough: the refusal still has to arrive and be handled before
  // the mode changes.
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(table->GetMode(), CChessGame::kNoHost);
  ASSERT_NE(table->GetRequire(), nullptr);
  EXPECT_EQ(table->GetRequire()->GetText(), "暂无等待残局，请返回！");
  // The dialog's back button clears the views as well as the mode, so the menu starts from an
  // empty table.
  table->GetRequire()->Press(CChessRequire::kBack);
  EXPECT_EQ(table->GetMode(), CChessGame::kMenu);
  EXPECT_NE(table->GetGameStart(), nullptr);
  EXPECT_EQ(table->GetView(0), nullptr);
}

TEST_F(ChessTable, AVoiceClipTheBubbleRefusesAddsNothing) {
  StartRegularAsChair0();
  ITablePlayer* opponent = table->GetView(1)->GetPlayer();
  ASSERT_NE(opponent, nullptr);
  // Counts the chat bubbles among the table's direct children. The cast gives null for other
  // nodes, so the comparison adds 0 or 1. A refused clip (500) must leave the count at 0; an
  // accepted one (2500) brings it to 1.
  auto bubbles = [this] {
    size_t n = 0;
    for (engine::Node* child : table->getChildren()) n += dynamic_cast<CChatBubble*>(child) != nullptr;
    return n;
  };
  table->OnEventAudioChat(opponent, 500);
  EXPECT_EQ(bubbles(), 0u);
  table->OnEventAudioChat(opponent, 2500);
  EXPECT_EQ(bubbles(), 1u);
}

TEST_F(ChessTable, BackKeyLeavesFromTheMenuAndReturnsFromTheList) {
  ASSERT_TRUE(env.EnterTable(trelon::PID_CHINESE_CHESS, testkit::GameTableEnv::Opponents(2, 0, 1)));
  table = dynamic_cast<CChessGame*>(env.table());
  ASSERT_NE(table, nullptr);
  table->GetGameStart()->Press(0);
  EXPECT_EQ(table->GetMode(), CChessGame::kCrackList);
  EXPECT_EQ(table->GetGameStart(), nullptr);
  // The back key goes up one level at a time: from the list to the menu, and from the menu out of
  // the scene, which the leave request shows.
  table->onBackKeyClicked();
  EXPECT_EQ(table->GetMode(), CChessGame::kMenu);
  EXPECT_EQ(table->GetCrack(), nullptr);
  table->onBackKeyClicked();
  ASSERT_TRUE(env.WaitForSent(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode));
}

TEST_F(ChessTable, ChoosingTheFirstListedEndgameHostsBoardOne) {
  ASSERT_TRUE(env.EnterTable(trelon::PID_CHINESE_CHESS, testkit::GameTableEnv::Opponents(2, 0, 1)));
  table = dynamic_cast<CChessGame*>(env.table());
  table->GetGameStart()->Press(0);
  CChessCrack* list = table->GetCrack();
  list->tableCellTouched(list->GetTableView(), nullptr);
  // List entries count from 0 but boards from 1, since board 0 is the regular game: entry 0 is
  // therefore board 1. The mode, title and board are set by the pick itself, so they are read
  // without waiting for the match.
  list->GoGame(0);
  EXPECT_EQ(table->GetMode(), CChessGame::kHosting);
  EXPECT_EQ(table->GetBoardIndex(), 1);
  EXPECT_EQ(table->GetBK()->GetTitleWords(), "七星聚会");
  EXPECT_EQ(table->GetBoardList(), EndgameBoard(1));
  EXPECT_EQ(table->GetCrack(), nullptr);
  // Back from a hosted endgame goes to the list again.
  table->onBackKeyClicked();
  EXPECT_EQ(table->GetMode(), CChessGame::kCrackList);
  EXPECT_EQ(table->GetView(0), nullptr);
}

TEST_F(ChessTable, MoveWithCaptureAndChecksPlaysTheirSoundsAndEffect) {
  StartRegularAsChair0();
  // Sounds played while the game was being set up must not be counted.
  engine::AudioEngine::getInstance()->clearCalls();
  MSG_CHESS_MOVESTONE move;
  move.chair = 0;
  move.fromX = 1;
  move.fromY = 2;
  move.toX = 1;
  move.toY = 9;
  move.capture = true;
  move.jiang = true;
  move.juesha = true;
  // 255 is no chair, so the turn passes to nobody.
  move.nextChair = 255;
  Send(move);
  size_t eat = 0, check = 0;
  for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect")) {
    eat += call.path == "GameSound/chinesechess/male/eat.mp3";
    check += call.path == "GameSound/chinesechess/male/jiangjun.mp3";
  }
  EXPECT_EQ(eat, 1u);
  // With both jiang and juesha set, the check sound is expected twice but the capture sound once.
  EXPECT_EQ(check, 2u);
  engine::Armature* effect = nullptr;
  for (engine::Node* child : table->getChildren())
    if (auto* a = dynamic_cast<engine::Armature*>(child)) effect = a;
  ASSERT_NE(effect, nullptr);
  // When both flags are set, the effect left on the table must be the juesha one.
  EXPECT_EQ(effect->getAnimation()->getCurrentMovementID(), "juesha");
  // No next mover: no turn starts.
  EXPECT_FALSE(local->Rules().IsMyTurn());
  EXPECT_FALSE(table->GetView(1)->IsTurnRunning());
}

TEST_F(ChessTable, AcceptedTakeBackGivesTheRequesterTheTurnAndStopsTheAnswerer) {
  StartRegularAsChair0();
  MSG_CHESS_MOVESTONE move;
  move.chair = 0;
  move.fromX = 1;
  move.fromY = 0;
  move.toX = 2;
  move.toY = 2;
  move.nextChair = 1;
  Send(move);
  MSG_CHESS_SHOW_MESSAGE asked;
  asked.chair = 0;
  // Kind 5 asks for a take-back. The chair here is the requester's, while the chair in the answer
  // below is that of the side replying.
  asked.kind = 5;
  Send(asked);
  EXPECT_EQ(table->GetTipsText(), "等待对手回应!");
  MSG_CHESS_GOBACK answer;
  answer.chair = 1;
  answer.accepted = true;
  // The opponent has not replied to the move yet, so a single move is undone.
  answer.twoMoves = false;
  // Seven bytes for one move, with the start (1, 0) and the end (2, 2) in the third to sixth.
  // Undoing it puts the horse back on (1, 0). The leading -1 travels as the byte 0xFF.
  const int record[] = {-1, 0, 1, 0, 2, 2, 0};
  std::string history;
  for (int v : record) history.push_back(static_cast<char>(v));
  answer.history = history;
  Send(answer);
  env.Advance(0.4);
  EXPECT_EQ(table->GetTipsText(), "");
  EXPECT_TRUE(local->Rules().IsMyTurn());
  ASSERT_NE(local->GetStoneByXY(1, 0), nullptr);
  EXPECT_EQ(local->GetStoneByXY(1, 0)->getType(), STONE_MA);
  // A refusal shows the tip to the requester for 2 s.
  local->SetRequestAllowed(false);
  answer.accepted = false;
  Send(answer);
  EXPECT_EQ(table->GetTipsText(), "对手不同意悔棋!");
  env.Advance(2.1);
  EXPECT_EQ(table->GetTipsText(), "");
  EXPECT_TRUE(local->IsRequestAllowed());
}

TEST_F(ChessTable, ChairsOtherThanTheTwoAreRefused) {
  Seat(0);
  MSG_CHESS_INITSTONE board;
  board.chair = 0;
  board.boardIndex = 0;
  Send(board);
  MSG_CHESS_GAMESTART start;
  start.redChair = 7;  // no such chair: no side begins
  Send(start);
  EXPECT_FALSE(local->Rules().IsMyTurn());
  EXPECT_FALSE(table->GetView(1)->IsTurnRunning());
  start.redChair = 0;
  Send(start);
  ASSERT_TRUE(local->Rules().IsMyTurn());
  MSG_CHESS_MOVESTONE move;
  // An unknown mover voids the whole message: the horse stays and the turn does not pass, although
  // the points and the next chair are valid.
  move.chair = -1;
  move.fromX = 1;
  move.fromY = 0;
  move.toX = 2;
  move.toY = 2;
  move.nextChair = 1;
  Send(move);
  EXPECT_NE(local->GetStoneByXY(1, 0), nullptr);
  EXPECT_TRUE(local->Rules().IsMyTurn());
  // Here the mover is valid and just the next chair is wrong, so the move itself is carried out
  // and the local turn ends.
  move.chair = 0;
  move.nextChair = 2;  // a next mover that is no chair starts no turn
  Send(move);
  EXPECT_EQ(local->GetStoneByXY(1, 0), nullptr);
  EXPECT_FALSE(local->Rules().IsMyTurn());
  EXPECT_FALSE(table->GetView(1)->IsTurnRunning());
  MSG_CHESS_INITSTONE stray;
  // A board for an unknown chair must leave the 32 stones already laid in place.
  stray.chair = 3;
  Send(stray);
  EXPECT_EQ(local->Rules().GetSlotCount(), 32);
}

// The opponent's view mirrors a move (8 - x, 9 - y): a point off the board is
// refused before that, and the move changes nothing.
TEST_F(ChessTable, MovesOffTheBoardAreRefused) {
  // One coordinate is wrong in each case. Columns run 0 to 8 and rows 0 to 9, so 9 and 10 are the
  // first values past the edge. INT_MIN matters for the mirror: 8 - INT_MIN does not fit in an
  // int, so the range check has to come before the subtraction.
  const struct {
    int32_t fromX, fromY, toX, toY;
  } cases[] = {{INT_MIN, 0, 2, 2}, {1, INT_MIN, 2, 2}, {1, 0, INT_MIN, 2}, {1, 0, 2, INT_MIN},
               {9, 0, 2, 2},       {1, 10, 2, 2},      {1, 0, -1, 2},      {1, 0, 2, INT_MAX}};
  StartRegularAsChair0();
  ASSERT_TRUE(local->Rules().IsMyTurn());
  // Chair 0's points are used as they come and chair 1's are mirrored, so both paths are tried.
  for (int mover : {0, 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << mover << ": " << c.fromX << "," << c.fromY << " " << c.toX << "," << c.toY);
      MSG_CHESS_MOVESTONE move;
      move.chair = mover;
      move.fromX = c.fromX;
      move.fromY = c.fromY;
      move.toX = c.toX;
      move.toY = c.toY;
      // Had the move been accepted, the turn would have gone to chair 1; the local turn still
      // running shows that it was refused.
      move.nextChair = 1;
      Send(move);
      EXPECT_NE(local->GetStoneByXY(1, 0), nullptr);
      EXPECT_TRUE(local->Rules().IsMyTurn());
    }
  }
}

// Requests, answers and the all-ready notice name a chair the table compares
// with its own: one that is no chair changes nothing.
TEST_F(ChessTable, RequestsAndAnswersOfAChairOtherThanTheTwoAreRefused) {
  StartRegularAsChair0();
  // The ready mark is set by hand so that an all-ready notice wrongly accepted would have
  // something to clear.
  table->GetView(0)->SetIsReady(true);
  for (int32_t chair : {2, 7, -1}) {
    SCOPED_TRACE(chair);
    MSG_CHESS_ALLREADY ready;
    ready.chair = chair;
    Send(ready);
    MSG_CHESS_GOBACK goBack;
    goBack.chair = chair;
    Send(goBack);
    // The requests and the answers share these kinds, so both messages are tried with each one.
    for (int kind : {3, 4, 5}) {
      MSG_CHESS_SHOW_MESSAGE asked;
      asked.chair = chair;
      asked.kind = kind;
      Send(asked);
      MSG_CHESS_PEACE_OR_GIVEUP answer;
      answer.chair = chair;
      answer.kind = kind;
      Send(answer);
    }
    MSG_CHESS_RECONNECT state;
    state.phase = 3;
    // A valid mover does not save the message: the wrong red chair alone must void the whole
    // reconnect and leave the board and the turn alone.
    state.redChair = chair;
    state.moveChair = 0;
    Send(state);
    EXPECT_TRUE(table->GetView(0)->IsReadyShown());
    EXPECT_EQ(local->GetRequire(), nullptr);
    EXPECT_EQ(table->GetTipsText(), "");
    EXPECT_TRUE(local->Rules().IsMyTurn());
    EXPECT_EQ(local->Rules().GetSlotCount(), 32);
  }
}

TEST_F(ChessTable, TakingUpAHostedEndgameEndsOnThePanelOfThatEndgame) {
  Seat(1, 1);
  EXPECT_EQ(table->GetMode(), CChessGame::kTakeUp);
  // Someone taking up an endgame does not know which one it is, so the index stays at -1 until
  // INITSTONE names the board.
  EXPECT_EQ(table->GetBoardIndex(), -1);
  MSG_CHESS_INITSTONE board;
  board.chair = 1;
  board.boardIndex = 5;
  Send(board);
  EXPECT_EQ(table->GetBK()->GetTitleWords(), "蚯蚓降龙");
  MSG_CHESS_GAMESTART start;
  start.redChair = 0;
  Send(start);
  // The end names the board: the panel is that endgame's, whatever the table kept.
  MSG_CHESS_GAMEEND end;
  end.boardIndex = 5;
  end.resultByChair.push_back(-10);
  // The second entry is chair 1's, the local one, so +10 shows the win picture.
  end.resultByChair.push_back(10);
  Send(end);
  ASSERT_NE(table->GetGameEnd(), nullptr);
  engine::ui::Widget* layout = table->GetGameEnd()->GetLayout();
  EXPECT_EQ(LayoutText(layout, "title"), "蚯蚓降龙");
  EXPECT_FALSE(LayoutChildShown(layout, "titleNormal"));
  EXPECT_TRUE(LayoutChildShown(layout, "win"));
  // The again button's event follows the board: 4 continues an endgame, 0 goes with a regular
  // game.
  EXPECT_EQ(table->GetGameEnd()->GetAgainEvent(), 4);
  // A regular game's end, even at a table that hosted an endgame, offers the regular again.
  end.boardIndex = 0;
  Send(end);
  ASSERT_NE(table->GetGameEnd(), nullptr);
  EXPECT_EQ(LayoutText(table->GetGameEnd()->GetLayout(), "titleNormal"), "常规棋局");
  EXPECT_EQ(table->GetGameEnd()->GetAgainEvent(), 0);
}

// A reconnect into a table set up for one board that names another: the mode, the
// index, the board list, the title and where the back button leads all follow it.
struct ReconnectBoardCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int startEvent;  // of the start menu: 2 a regular game, 0 the endgame list (its first endgame)
  // The board the server names on reconnecting; 0 is the regular game.
  int reconnectIndex;
  CChessGame::Mode mode;
  const char* title;
  // Where the back button must lead once the reconnect has been applied.
  CChessGame::Mode afterBack;
};

class ChessReconnectBoard : public ChessTable, public ::testing::WithParamInterface<ReconnectBoardCase> {};

TEST_P(ChessReconnectBoard, MovesTheModeAndTheIndexTogether) {
  const ReconnectBoardCase& c = GetParam();
  ASSERT_TRUE(env.EnterTable(trelon::PID_CHINESE_CHESS, testkit::GameTableEnv::Opponents(2, 0, 1)));
  table = dynamic_cast<CChessGame*>(env.table());
  ASSERT_NE(table, nullptr);
  table->GetGameStart()->Press(c.startEvent);
  // The endgame list starts no match until an entry is picked, so the wait for a table ID has to
  // come after this.
  if (c.startEvent == 0) {
    CChessCrack* list = table->GetCrack();
    list->tableCellTouched(list->GetTableView(), nullptr);
    list->GoGame(0);
  }
  ASSERT_TRUE(env.PumpUntil([] { return IUser::shareLocalUser()->getTableId() != 0; }));
  ASSERT_TRUE(env.Drain());
  MSG_CHESS_RECONNECT state;
  state.phase = 2;
  // The opponent is choosing the colour, so the local side has nothing to answer and the test can
  // go straight to the checks.
  state.selectChair = 1;
  state.seconds = 20;
  state.boardIndex = c.reconnectIndex;
  Send(state);
  EXPECT_EQ(table->GetMode(), c.mode);
  EXPECT_EQ(table->GetBoardIndex(), c.reconnectIndex);
  // The same lookup gives the expected list for index 0, so a regular game must not keep the
  // endgame's stones.
  EXPECT_EQ(table->GetBoardList(), EndgameBoard(c.reconnectIndex));
  EXPECT_EQ(table->GetBK()->GetTitleWords(), c.title);
  // The way back shows whether the old mode lingers: a table set up from the list but reconnected
  // to a regular game must return to the menu.
  table->GetBK()->Press(0);
  EXPECT_EQ(table->GetMode(), c.afterBack);
}

// The cases cover a regular table turned into an endgame, an endgame turned regular, and one
// endgame replaced by another, where the mode stays and just the board and title change.
INSTANTIATE_TEST_SUITE_P(
    Boards, ChessReconnectBoard,
    ::testing::Values(ReconnectBoardCase{"RegularToEndgame1", 2, 1, CChessGame::kHosting, "七星聚会",
                                         CChessGame::kCrackList},
                      ReconnectBoardCase{"Endgame1ToRegular", 0, 0, CChessGame::kRegular, "常规棋局",
                                         CChessGame::kMenu},
                      ReconnectBoardCase{"Endgame1ToEndgame5", 0, 5, CChessGame::kHosting, "蚯蚓降龙",
                                         CChessGame::kCrackList}),
    [](const ::testing::TestParamInfo<ReconnectBoardCase>& info) { return std::string(info.param.name); });

}  // namespace
