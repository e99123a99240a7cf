// Whole games of Chinese chess through the real client against the loopback
// test server: the scripted server (ChessReferee) hands out the board, runs
// the colour choice and plays the opponent; the test plays the local player
// through the table's own widgets and taps on the board, as a player would.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "ChessEndgames.h"
#include "ChessGame.h"
#include "ChessPanels.h"
#include "ChessPlayer.h"
#include "ChessReferee.h"
#include "ChessSeatDriver.h"
#include "ChessStone.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/IUser.h"
#include "engine/TestSupport.h"
#include "loopback_server/Messages.h"
#include "protocol/trelon_messages.h"
#include "testkit/GameTableEnv.h"

using namespace CCHESS;

namespace {

const uint32_t kClientOpcodes[] = {
    MSG_CHESS_SELECT_REQUEST::kOpcode,         MSG_CHESS_MOVESTONE_REQUEST::kOpcode,
    MSG_CCHESS_BOARDDATA_REQUEST::kOpcode,     MSG_CCHESS_GOBACK_REQUEST::kOpcode,
    MSG_CCHESS_PEACE_REQUEST::kOpcode,         MSG_CCHESS_SELECT_GOBACK_REQUEST::kOpcode,
    MSG_CCHESS_SELECT_GIVEUP_REQUEST::kOpcode, MSG_CCHESS_SELECT_PEACE_REQUEST::kOpcode,
};

class ChessEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(IGameModule_get7002(), nullptr);
    ASSERT_TRUE(env.loggedIn());
    for (uint32_t opcode : kClientOpcodes) {
      env.Answer(opcode, [this](const loopback::ReceivedMessage& m, testkit::Replies* out) {
        std::lock_guard<std::mutex> lock(mutex);
        if (!referee) return;
        for (const ChessReferee::Payload& reply :
             referee->OnRequest(std::string(m.payload.begin(), m.payload.end())))
          out->push_back({testkit::TableTestEnv::TableRoute(), loopback::Bytes(reply.begin(), reply.end())});
      });
    }
  }

  // Enters, takes the start menu's choice (2 regular, 1 take up, 0 the
  // endgame list and its endgame `listed`) and is seated on `chair`.
  void Seat(int chair, int startEvent, int listed = 0) {
    ASSERT_TRUE(env.EnterTable(trelon::PID_CHINESE_CHESS, testkit::GameTableEnv::Opponents(2, chair, 1)));
    table = dynamic_cast<CChessGame*>(env.table());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->GetGameStart(), nullptr);
    table->GetGameStart()->Press(startEvent);
    if (startEvent == 0) {
      ASSERT_NE(table->GetCrack(), nullptr);
      table->GetCrack()->tableCellTouched(table->GetCrack()->GetTableView(), nullptr);
      table->GetCrack()->GoGame(listed - 1);
    }
    ASSERT_TRUE(env.PumpUntil([] { return IUser::shareLocalUser()->getTableId() != 0; }));
    ASSERT_TRUE(env.Drain());
    local = table->GetLocalView();
    ASSERT_NE(local, nullptr);
  }

  void Begin(ChessReferee::Options options) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      referee.reset(new ChessReferee(options));
    }
    Push(Start());
  }
  std::vector<ChessReferee::Payload> Start() {
    std::lock_guard<std::mutex> lock(mutex);
    return referee->Start();
  }
  void Push(const std::vector<ChessReferee::Payload>& payloads) {
    for (const ChessReferee::Payload& p : payloads)
      env.ServerSendsBytes(loopback::Bytes(p.begin(), p.end()), testkit::TableTestEnv::TableRoute());
    ASSERT_TRUE(env.Drain());
    // What the client answered, and the server's replies to that.
    ASSERT_TRUE(env.Drain());
  }
  ChessReferee::Stage Stage() {
    std::lock_guard<std::mutex> lock(mutex);
    return referee->stage();
  }
  // The local board agrees with the referee's view of it.
  void ExpectBoardsAgree() {
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(local->Rules().ToBoardList(), referee->board(table->LocalChair()).ToBoardList());
  }
  // One move of the local player by taps, answered; false when none was due.
  bool Move() {
    const bool moved = driver.Act(local);
    EXPECT_TRUE(env.Drain());
    EXPECT_TRUE(env.Drain());
    env.Advance(0.4);
    return moved;
  }
  void PlayMoves(int count) {
    for (int i = 0; i < count && Stage() == ChessReferee::kPlaying; ++i) {
      ASSERT_TRUE(Move()) << "the local side has no turn at move " << i;
      ExpectBoardsAgree();
    }
  }
  void PlayToTheEnd() {
    for (int moves = 0; Stage() == ChessReferee::kPlaying; ++moves) {
      ASSERT_LT(moves, 400) << "the game does not end";
      ASSERT_TRUE(Move()) << "the local side has no turn";
    }
    env.Advance(1.6);
  }
  void ExpectEndPanel(const char* shown, const std::string& number) {
    ASSERT_NE(table->GetGameEnd(), nullptr);
    EXPECT_TRUE(table->GetGameEnd()->isVisible());
    engine::ui::Widget* layout = table->GetGameEnd()->GetLayout();
    EXPECT_TRUE(LayoutChildShown(layout, shown)) << shown;
    EXPECT_EQ(LayoutText(layout, std::string(shown) == "win" ? "winNums" : "lostNums"), number);
  }
  CChessPushBtn* PushBar() { return local->GetPushBtn(); }

  // The server's answers read the referee: it outlives the server.
  std::mutex mutex;
  std::unique_ptr<ChessReferee> referee;
  testkit::GameTableEnv env;
  ChessSeatDriver driver{7};
  CChessGame* table = nullptr;
  CChessPlayer0* local = nullptr;
};

TEST_F(ChessEndToEnd, RegularGameAsChair0WithATakeBackToTheEnd) {
  Seat(0, 2);
  ChessReferee::Options options;
  options.localChair = 0;
  options.maxPlies = 160;
  Begin(options);
  ASSERT_EQ(Stage(), ChessReferee::kPlaying);
  EXPECT_TRUE(table->IsGameStarted());
  ASSERT_NE(PushBar(), nullptr);
  EXPECT_FALSE(PushBar()->IsBtnEnabled(2));
  PlayMoves(3);
  EXPECT_TRUE(PushBar()->IsBtnEnabled(2));

  // Take back: confirm, the server asks the opponent, who agrees; two moves go.
  const int plies = referee->plies();
  PushBar()->Click(2);
  ASSERT_NE(local->GetRequire(), nullptr);
  EXPECT_EQ(local->GetRequire()->GetText(), "您确定要悔棋吗？");
  local->GetRequire()->Press(CChessRequire::kSure);
  ASSERT_TRUE(env.WaitForClient(MSG_CCHESS_GOBACK_REQUEST::kOpcode));
  ASSERT_TRUE(env.Drain());
  env.Advance(0.7);
  EXPECT_EQ(referee->plies(), plies - 2);
  EXPECT_TRUE(local->IsRequestAllowed());
  EXPECT_FALSE(PushBar()->IsBtnEnabled(2));
  EXPECT_TRUE(local->Rules().IsMyTurn());
  ExpectBoardsAgree();

  PlayToTheEnd();
  ExpectBoardsAgree();
  const int mine = referee->result(0);
  ExpectEndPanel(mine > 0 ? "win" : mine == 0 ? "pingju" : "lose", std::to_string(mine < 0 ? -mine : mine));
  EXPECT_GT(referee->captures(), 0);
  EXPECT_GT(referee->checks(), 0);

  // Continue: the ready request; the table is cleared for the next game.
  const size_t readies = env.CountSent(trelon::MSG_TABLE_READY_REQUEST::kOpcode);
  table->GetGameEnd()->Press("againBtn");
  ASSERT_TRUE(env.WaitForSent(trelon::MSG_TABLE_READY_REQUEST::kOpcode, readies + 1));
  EXPECT_EQ(table->GetGameEnd(), nullptr);
  EXPECT_EQ(local->Rules().GetSlotCount(), 0);
  EXPECT_EQ(local->GetPushBtn(), nullptr);
}

TEST_F(ChessEndToEnd, RegularGameAsChair1ByTheColourTapAndADraw) {
  Seat(1, 2);
  ChessReferee::Options options;
  options.localChair = 1;
  Begin(options);
  ASSERT_NE(local->GetCallBtn(), nullptr);
  local->GetCallBtn()->Click(1);  // red
  ASSERT_TRUE(env.WaitForClient(MSG_CHESS_SELECT_REQUEST::kOpcode));
  ASSERT_TRUE(env.Drain());
  ASSERT_EQ(Stage(), ChessReferee::kPlaying);
  EXPECT_EQ(referee->redChair(), 1);
  ASSERT_NE(local->GetStoneByXY(4, 0), nullptr);
  EXPECT_TRUE(local->GetStoneByXY(4, 0)->getisRed());
  env.Advance(4.5);  // the opening effect and the rule card
  PlayMoves(4);

  // The opponent asks for a draw; the answer dialog counts down from 9 s.
  Push(referee->OpponentAsks(4));
  ASSERT_NE(local->GetRequire(), nullptr);
  EXPECT_EQ(local->GetRequire()->GetText(), "对手请求和棋，您同意吗？");
  env.Advance(2.0);
  EXPECT_EQ(local->GetRequire()->GetTimerRefuse(), "6");
  local->GetRequire()->Press(CChessRequire::kAgree);
  MSG_CCHESS_SELECT_PEACE_REQUEST answer;
  ASSERT_TRUE(env.WaitForClient(&answer));
  EXPECT_TRUE(answer.agree);
  ASSERT_TRUE(env.Drain());
  env.Advance(1.6);
  EXPECT_EQ(Stage(), ChessReferee::kOver);
  ExpectEndPanel("pingju", "0");

  // Change table: a new match of kind 0.
  const size_t matches = env.CountSent(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode);
  table->GetGameEnd()->Press("changeBtn");
  ASSERT_TRUE(env.WaitForSent(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode, matches + 1));
  EXPECT_EQ(table->GetGameEnd(), nullptr);
}

TEST_F(ChessEndToEnd, GiveUpLosesAndBackReturnsToTheMenu) {
  Seat(0, 2);
  ChessReferee::Options options;
  options.opponentPicksRed = true;  // the opponent moves first
  Begin(options);
  ASSERT_EQ(referee->redChair(), 1);
  EXPECT_EQ(referee->plies(), 1);
  EXPECT_FALSE(local->GetStoneByXY(4, 0)->getisRed());
  PlayMoves(2);
  // A draw asked and cancelled leaves requests allowed.
  PushBar()->Click(1);
  local->GetRequire()->Press(CChessRequire::kCancel);
  EXPECT_TRUE(local->IsRequestAllowed());
  PushBar()->Click(0);
  EXPECT_EQ(local->GetRequire()->GetText(), "您确定本局认输吗？");
  local->GetRequire()->Press(CChessRequire::kSure);
  MSG_CCHESS_SELECT_GIVEUP_REQUEST giveUp;
  ASSERT_TRUE(env.WaitForClient(&giveUp));
  EXPECT_TRUE(giveUp.agree);
  ASSERT_TRUE(env.Drain());
  env.Advance(1.6);
  ExpectEndPanel("lose", "20");
  EXPECT_FALSE(local->IsTurnRunning());
  table->GetGameEnd()->Press("endBackBtn");
  ASSERT_TRUE(env.WaitForSent(trelon::MSG_SCENE_TABLE_LEAVE_REQUEST::kOpcode));
  EXPECT_EQ(table->GetMode(), CChessGame::kMenu);
  EXPECT_EQ(table->GetView(0), nullptr);
  EXPECT_NE(table->GetGameStart(), nullptr);
}

TEST_F(ChessEndToEnd, HostingEndgameOneFromTheListToTheEnd) {
  Seat(0, 0, 1);
  EXPECT_EQ(table->GetMode(), CChessGame::kHosting);
  EXPECT_EQ(table->GetBoardIndex(), 1);
  EXPECT_EQ(table->GetBK()->GetTitleWords(), "七星聚会");
  EXPECT_NE(table->GetHelpButton(), nullptr);
  ChessReferee::Options options;
  options.boardIndex = 1;
  Begin(options);
  MSG_CCHESS_BOARDDATA_REQUEST board;
  ASSERT_TRUE(env.WaitForClient(&board));
  EXPECT_EQ(int(board.boardIndex), 1);
  EXPECT_EQ(board.boardList.Get().size(), 90u);
  ASSERT_EQ(Stage(), ChessReferee::kPlaying);
  PlayToTheEnd();
  ASSERT_NE(table->GetGameEnd(), nullptr);
  EXPECT_EQ(LayoutText(table->GetGameEnd()->GetLayout(), "title"), "七星聚会");
  // Continue the endgame: event 4 plays again with a ready.
  const size_t readies = env.CountSent(trelon::MSG_TABLE_READY_REQUEST::kOpcode);
  table->GetGameEnd()->Press("againBtn");
  ASSERT_TRUE(env.WaitForSent(trelon::MSG_TABLE_READY_REQUEST::kOpcode, readies + 1));
}

TEST_F(ChessEndToEnd, TakingUpAHostedEndgameAsChair1) {
  Seat(1, 1);
  EXPECT_EQ(table->GetMode(), CChessGame::kTakeUp);
  EXPECT_TRUE(table->GetBoardList().empty());
  EXPECT_EQ(table->GetHelpButton(), nullptr);
  ChessReferee::Options options;
  options.localChair = 1;
  options.boardIndex = 1;
  Begin(options);
  EXPECT_EQ(table->GetBK()->GetTitleWords(), "七星聚会");
  EXPECT_EQ(table->GetBoardList(), EndgameBoard(1));
  EXPECT_NE(table->GetHelpButton(), nullptr);
  local->OnColourButton(1);
  ASSERT_TRUE(env.WaitForClient(MSG_CHESS_SELECT_REQUEST::kOpcode));
  ASSERT_TRUE(env.Drain());
  PlayToTheEnd();
  EXPECT_NE(table->GetGameEnd(), nullptr);
}

TEST_F(ChessEndToEnd, ReconnectsInBothPhasesRestoreTheTable) {
  Seat(1, 2);
  ChessReferee::Options options;
  options.localChair = 1;
  options.seed = 3;
  Begin(options);
  // Phase 2: the colour choice comes back with the server's countdown.
  local->GetCallBtn()->removeFromParent();
  local->ClearStone();
  Push({referee->Reconnect()});
  ASSERT_NE(local->GetCallBtn(), nullptr);
  EXPECT_EQ(local->Rules().GetSlotCount(), 32);
  EXPECT_FLOAT_EQ(table->GetView(0)->GetCountdown(), 20);
  local->OnColourButton(1);
  ASSERT_TRUE(env.WaitForClient(MSG_CHESS_SELECT_REQUEST::kOpcode));
  ASSERT_TRUE(env.Drain());
  PlayMoves(5);
  // Phase 3: the stones come back from their records, and play goes on with
  // the IDs they carry.
  local->ClearStone();
  Push({referee->Reconnect()});
  ExpectBoardsAgree();
  EXPECT_EQ(local->GetGameTimeText(), "局时 16:40");
  EXPECT_EQ(table->GetView(1)->GetGameTimeText(), "局时 18:20");
  EXPECT_TRUE(local->Rules().IsMyTurn());
  PlayMoves(5);
}

TEST_F(ChessEndToEnd, AnsweringTheOpponentsTakeBackAndARefusedDraw) {
  Seat(0, 2);
  ChessReferee::Options options;
  options.acceptDraw = false;
  options.seed = 5;
  Begin(options);
  PlayMoves(3);
  // The opponent asks to take back its last move; the local side agrees
  // (70020058) and the opponent moves again.
  const int plies = referee->plies();
  Push(referee->OpponentAsks(5));
  ASSERT_NE(local->GetRequire(), nullptr);
  EXPECT_EQ(local->GetRequire()->GetText(), "对手请求悔棋，您同意吗？");
  local->GetRequire()->Press(CChessRequire::kAgree);
  MSG_CCHESS_SELECT_GOBACK_REQUEST agree;
  ASSERT_TRUE(env.WaitForClient(&agree));
  EXPECT_TRUE(agree.agree);
  ASSERT_TRUE(env.Drain());
  ASSERT_TRUE(env.Drain());
  env.Advance(0.7);
  EXPECT_EQ(referee->takeBacks(), 1);
  EXPECT_EQ(referee->plies(), plies);  // one move undone, one played again
  EXPECT_EQ(local->GetRequire(), nullptr);
  EXPECT_TRUE(local->Rules().IsMyTurn());
  ExpectBoardsAgree();
  PlayMoves(2);

  // The local side asks for a draw (70020057); the opponent refuses.
  PushBar()->Click(1);
  EXPECT_EQ(local->GetRequire()->GetText(), "您确定本局求和吗？");
  local->GetRequire()->Press(CChessRequire::kSure);
  ASSERT_TRUE(env.WaitForClient(MSG_CCHESS_PEACE_REQUEST::kOpcode));
  ASSERT_TRUE(env.Drain());
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(table->GetTipsText(), "对手不同意您和棋!");
  EXPECT_FALSE(local->IsRequestAllowed());
  env.Advance(2.1);
  EXPECT_EQ(table->GetTipsText(), "");
  EXPECT_TRUE(local->IsRequestAllowed());
  PlayToTheEnd();
  EXPECT_NE(table->GetGameEnd(), nullptr);
}

}  // namespace
