// Whole games of ZedIdeDer through the real client against the loopback test
// server: the scripted server (ZHZDealer) lays out and plays the opponent and
// judges every fight; the test plays the local player through the table's own
// widgets, as a player would: taps on the board to lay out (select, move,
// swap), the layout dialog to load a stored slot, the ready, draw and give-up
// buttons, the dialogs and the result panel; its moves are tapped and routed
// by the client (ZHZSeatDriver).
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <set>

#include "Chessboard.h"
#include "GameEngine/IUser.h"
#include "GameTable.h"
#include "LayoutShop.h"
#include "LayoutStorage.h"
#include "MyDialog.h"
#include "PlayerNode.h"
#include "ResultPanel.h"
#include "ZHZCommon.h"
#include "ZHZDealer.h"
#include "ZHZSeatDriver.h"
#include "ZedIdeDer/zhz_messages.h"
#include "android/log_capture.h"
#include "engine/TestSupport.h"
#include "testkit/GameTableEnv.h"
#include "loopback_server/Messages.h"
#include "GameEngine/CNetManage.h"
#include "tproto/Payload.h"

using namespace ZedIdeDer;

namespace {

const uint32_t kGameRequests[] = {MSG_ZHZ_MOVE_REQUEST::kOpcode, MSG_ZHZ_DRAW_REQUEST::kOpcode,
                                  MSG_ZHZ_DRAW_ANSWER::kOpcode, MSG_ZHZ_GIVEUP_REQUEST::kOpcode};

class ZHZEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(env.loggedIn());
    env.Answer(MSG_ZHZ_READY_REQUEST::kOpcode,
               [this](const loopback::ReceivedMessage& m, testkit::Replies* out) {
                 std::lock_guard<std::mutex> lock(mutex);
                 dealer.reset(new ZHZDealer(next));
                 Reply(dealer->OnReady(ZHZDealer::Payload(m.payload.begin(), m.payload.end())), out);
               });
    for (uint32_t opcode : kGameRequests) {
      env.Answer(opcode, [this](const loopback::ReceivedMessage& m, testkit::Replies* out) {
        std::lock_guard<std::mutex> lock(mutex);
        if (dealer) Reply(dealer->OnRequest(ZHZDealer::Payload(m.payload.begin(), m.payload.end())), out);
      });
    }
    // Leaving the table: the server lets the local player go from its chair.
    env.Answer(trelon::MSG_SCENE_TABLE_LEAVE_REQUEST::kOpcode,
               [](const loopback::ReceivedMessage&, testkit::Replies* out) {
                 trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY leave;
                 leave.chair = 0;
                 leave.userId = testkit::GameTableEnv::kLocalUserId;
                 out->push_back({testkit::TableTestEnv::TableRoute(), loopback::Encode(leave)});
               });
  }
  void Reply(const std::vector<ZHZDealer::Payload>& payloads, testkit::Replies* out) {
    for (const ZHZDealer::Payload& payload : payloads) {
      out->push_back({testkit::TableTestEnv::TableRoute(), loopback::Bytes(payload.begin(), payload.end())});
    }
  }
  void Push(const ZHZDealer::Payload& payload) {
    env.ServerSendsBytes(loopback::Bytes(payload.begin(), payload.end()),
                         testkit::TableTestEnv::TableRoute());
    ASSERT_TRUE(env.Drain());
  }
  ZHZDealer::Stage Stage() {
    std::lock_guard<std::mutex> lock(mutex);
    return dealer ? dealer->stage() : ZHZDealer::kWaiting;
  }
  template <class F>
  auto WithDealer(F f) {
    std::lock_guard<std::mutex> lock(mutex);
    return f(*dealer);
  }
  void TapCell(SMALL_POINT cell) {
    engine::test::tap(table->board()->convertToWorldSpace(ZHZ_convertToCCP(cell)));
  }
  // Our turn by the client's router until the board waits for the opponent.
  bool OurMove() {
    Chessboard* board = table->board();
    if (board->phase() != Chessboard::PHASE_MY_TURN) return false;
    SMALL_POINT from, to;
    if (!ZHZSeatDriver(board).Choose(from, to)) return false;
    TapCell(from);
    TapCell(to);
    return board->phase() == Chessboard::PHASE_MOVE_SENT;
  }
  // Plays until the game ends or the local player has made moves moves.
  void PlayMoves(int moves) {
    for (int i = 0; i < moves && Stage() == ZHZDealer::kPlaying; ++i) {
      // A player waits for the walk and the fight before the next tap.
      env.Advance(0.2 + table->board()->Move_getAnimationLeftTime());
      ASSERT_TRUE(OurMove()) << "move " << i << ", phase " << table->board()->phase() << "\n" << Log();
      ASSERT_TRUE(env.WaitForClient(MSG_ZHZ_MOVE_REQUEST::kOpcode));
      ASSERT_TRUE(env.Drain());
      Note();
    }
    env.Advance(0.5);
  }
  std::string Log() {
    std::lock_guard<std::mutex> lock(mutex);
    std::string text;
    for (const std::string& line : dealer->log()) text += line + "\n";
    return text;
  }
  void Note() {
    std::lock_guard<std::mutex> lock(mutex);
    for (int result : dealer->results()) results.insert(result);
    for (const std::string& line : dealer->log()) {
      if (line.find("leader") != std::string::npos) leaderDied = true;
      if (line.find("headquarters") != std::string::npos) headquarters = true;
    }
  }
  // Taps a dialog button of the open text dialog.
  void TapDialogButton(size_t i, const char* text) {
    auto* dialog = dynamic_cast<MyDialog*>(MyDialogBase::find(MyDialog::kId));
    ASSERT_NE(dialog, nullptr) << text;
    EXPECT_EQ(dialog->text(), text);
    ASSERT_LT(i, dialog->buttons().size());
    env.Tap(dialog->buttons()[i]);
  }
  // The opponent asks for a draw; the local player answers in the dialog.
  void AnswerDraw(bool agree) {
    Push(WithDealer([](ZHZDealer& d) { return d.AskDraw(); }));
    TapDialogButton(agree ? 1 : 0, "对手1 请求和局，您是否同意？");
    MSG_ZHZ_DRAW_ANSWER answer;
    ASSERT_TRUE(env.WaitForClient(&answer));
    EXPECT_EQ(static_cast<bool>(answer.agree), agree);
    ASSERT_TRUE(env.Drain());
  }
  ResultPanel* WaitForResult(int outcome) {
    env.Advance(1.0);
    auto* panel = dynamic_cast<ResultPanel*>(MyDialogBase::find(ResultPanel::kId));
    EXPECT_NE(panel, nullptr);
    if (panel != nullptr) {
      EXPECT_EQ(panel->outcome(), outcome);
    }
    EXPECT_EQ(table->board()->phase(), Chessboard::PHASE_END);
    EXPECT_FALSE(table->playerNode(0)->isCountingDown());
    return panel;
  }
  // The ready button; without a table it asks for one, and the welcomed table
  // gets the layout.
  void Ready() {
    const bool seated = IUser::shareLocalUser()->getTableId() != 0;
    env.Tap(table->board()->menu().button(BottomMenu::READY));
    EXPECT_EQ(table->board()->phase(), Chessboard::PHASE_LAYOUT_DONE);
    if (!seated) {
      ASSERT_TRUE(env.WaitForClient(10060001u));
      ASSERT_TRUE(env.PumpUntil([] { return IUser::shareLocalUser()->getTableId() != 0; }));
    }
    ASSERT_TRUE(env.Drain());
  }

  testkit::GameTableEnv env;
  std::mutex mutex;
  ZHZDealer::Options next;
  std::unique_ptr<ZHZDealer> dealer;
  GameTable* table = nullptr;
  std::set<int> results;
  bool leaderDied = false;
  bool headquarters = false;
  android_log::LogCapture log;
  // Last, so it goes first: the server thread answers with the members above.
  testkit::ServerStopper stopper{env};
};

std::string SlotLayout() {
  std::string layout;
  GameLogic::RandomLayout(layout, [] { return 19L; });
  return layout;
}

}  // namespace

TEST_F(ZHZEndToEnd, ThreeWholeGamesFromTheLayoutToTheResult) {
  TheLayoutStorage().forget();
  // A stored slot to load; the last layout does not exist yet.
  const std::string stored = SlotLayout();
  LayoutShop::saveItem(1, stored);
  ASSERT_TRUE(env.EnterTable(trelon::PID_ZEDIDEDER, testkit::GameTableEnv::Opponents(2, 0, 1)));
  table = dynamic_cast<GameTable*>(env.table());
  ASSERT_NE(table, nullptr);
  Chessboard* board = table->board();
  EXPECT_LT(ZHZ_screen().W, ZHZ_screen().H) << "portrait";

  // The layout: load slot 1 through the dialog, then move and swap by taps.
  env.Tap(board->menu().button(BottomMenu::LOAD));
  auto* shop = dynamic_cast<LayoutShop*>(MyDialogBase::find(LayoutShop::kId));
  ASSERT_NE(shop, nullptr);
  env.Tap(shop->slotPanel(1));
  EXPECT_EQ(board->Layout_getData(), stored);
  int army = -1, other = -1, empty = -1;
  for (int i = 0; i < 33; ++i) {
    const CHESS c = static_cast<CHESS>(stored[i]);
    if (c == 0) empty = i;
    if (c != 0 && ChessSuitOf(c) == SUIT_ARMY) (army < 0 ? army : other) = i;
  }
  ASSERT_TRUE(army >= 0 && other >= 0 && empty >= 0);
  TapCell(LAYOUT_POINTS[army]);
  TapCell(LAYOUT_POINTS[empty]);  // move
  TapCell(LAYOUT_POINTS[empty]);
  TapCell(LAYOUT_POINTS[other]);  // swap
  std::string expected = stored;
  expected[empty] = stored[other];
  expected[other] = stored[army];
  expected[army] = 0;
  EXPECT_EQ(board->Layout_getData(), expected);
  env.Advance(0.5);

  // Ready asks for a table; once welcomed the layout goes to it.
  next.seed = 3;
  next.firstChair = 1;
  Ready();
  MSG_ZHZ_READY_REQUEST ready;
  ASSERT_TRUE(env.WaitForClient(&ready));
  EXPECT_EQ(ready.layout.Get(), expected);
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(LayoutStorage::load(LayoutStorage::kLastKey).layout(), expected);
  EXPECT_EQ(board->countChess(1), 25);
  for (int i = 0; i < 33; ++i) {
    Chess* theirs = board->getChess(GameLogic::LogicToView(1, LAYOUT_POINTS[i]));
    if (theirs != nullptr) {
      EXPECT_EQ(ChessRankOf(theirs->chess()), RANK_UNKNOWN) << "ranks hidden";
    }
  }

  // Game 1: moves both ways, a draw the opponent asks for and the local
  // player refuses, a time-out and a no-contact warning, until the
  // headquarters falls or the local player gives up.
  PlayMoves(3);
  ASSERT_EQ(Stage(), ZHZDealer::kPlaying);
  AnswerDraw(false);
  Push(WithDealer([](ZHZDealer& d) { return d.NeedFight(0, 12); }));
  EXPECT_TRUE(table->playerNode(0)->isCountingDown() || Stage() != ZHZDealer::kPlaying);
  if (Stage() == ZHZDealer::kPlaying) {
    for (const ZHZDealer::Payload& p : WithDealer([](ZHZDealer& d) { return d.Timeout(); })) Push(p);
  }
  PlayMoves(150);
  Note();
  if (Stage() == ZHZDealer::kPlaying) {
    env.Tap(board->menu().button(BottomMenu::GIVEUP));
    TapDialogButton(1, "您是否要认输？");
    ASSERT_TRUE(env.WaitForClient(MSG_ZHZ_GIVEUP_REQUEST::kOpcode));
    ASSERT_TRUE(env.Drain());
  }
  const int first = WithDealer([](ZHZDealer& d) { return d.outcome(); });
  if (getenv("ZHZ_LOG")) printf("%s", Log().c_str());
  ResultPanel* panel = WaitForResult(first);
  ASSERT_NE(panel, nullptr);

  // Game 2 on the same table: continue, ready, a draw refused and then agreed.
  env.Tap(panel->button(2));
  EXPECT_EQ(board->phase(), Chessboard::PHASE_LAYOUT);
  EXPECT_EQ(board->Layout_getData(), expected) << "the last layout again";
  next.seed = 5;
  next.firstChair = 0;
  next.drawRefusals = 1;
  Ready();
  ASSERT_TRUE(env.WaitForClient(&ready));
  ASSERT_TRUE(env.Drain());
  PlayMoves(2);
  env.Tap(board->menu().button(BottomMenu::DRAW));
  TapDialogButton(1, "您是否要向对方请求和局？");
  ASSERT_TRUE(env.WaitForClient(MSG_ZHZ_DRAW_REQUEST::kOpcode));
  ASSERT_TRUE(env.Drain());
  TapDialogButton(0, "对方拒绝和局！");
  ASSERT_TRUE(env.WaitForClient(MSG_ZHZ_DRAW_REQUEST::kOpcode));
  ASSERT_TRUE(env.Drain());
  panel = WaitForResult(3);
  ASSERT_NE(panel, nullptr);

  // Game 3 at another table: change table, lay out again, ready, give up.
  env.Tap(panel->button(1));
  ASSERT_TRUE(env.WaitForClient(trelon::MSG_SCENE_TABLE_LEAVE_REQUEST::kOpcode));
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(IUser::shareLocalUser()->getTableId(), 0);
  EXPECT_EQ(table->playerNode(1)->getParent(), nullptr);
  EXPECT_EQ(board->phase(), Chessboard::PHASE_LAYOUT);
  EXPECT_EQ(board->countChess(1), 0);
  next.seed = 9;
  Ready();
  ASSERT_TRUE(env.WaitForClient(&ready));
  ASSERT_TRUE(env.Drain());
  PlayMoves(4);
  if (Stage() == ZHZDealer::kPlaying) {
    env.Tap(board->menu().button(BottomMenu::GIVEUP));
    TapDialogButton(1, "您是否要认输？");
    ASSERT_TRUE(env.WaitForClient(MSG_ZHZ_GIVEUP_REQUEST::kOpcode));
    ASSERT_TRUE(env.Drain());
  }
  Note();
  panel = WaitForResult(WithDealer([](ZHZDealer& d) { return d.outcome(); }));
  ASSERT_NE(panel, nullptr);

  // What the games went through.
  for (int result = 1; result <= 5; ++result) EXPECT_TRUE(results.count(result)) << "result " << result;
  EXPECT_TRUE(leaderDied);
  EXPECT_TRUE(headquarters);
}

TEST_F(ZHZEndToEnd, AReconnectMidGameRestoresTheBoardFromTheGameState) {
  // A fixed layout, not the random one of a first start: the game is the same
  // on every run.
  TheLayoutStorage().putLast(SlotLayout());
  ASSERT_TRUE(env.EnterTable(trelon::PID_ZEDIDEDER, testkit::GameTableEnv::Opponents(2, 1, 1)));
  table = dynamic_cast<GameTable*>(env.table());
  ASSERT_NE(table, nullptr);
  next.localChair = 1;
  next.seed = 21;
  next.firstChair = 0;
  Ready();
  MSG_ZHZ_READY_REQUEST ready;
  ASSERT_TRUE(env.WaitForClient(&ready));
  ASSERT_TRUE(env.Drain());
  PlayMoves(2);
  ASSERT_EQ(Stage(), ZHZDealer::kPlaying);
  const size_t readies = env.CountSent(MSG_ZHZ_READY_REQUEST::kOpcode);

  // The connection drops; the client logs in again, the login says it sits at
  // its table, the server welcomes it back at the running game (everybody
  // playing) and sends the game's state.
  ASSERT_TRUE(env.ReconnectAtTable());
  Push(WithDealer([](ZHZDealer& d) { return d.GameStates(); }));
  EXPECT_EQ(env.CountSent(MSG_ZHZ_READY_REQUEST::kOpcode), readies) << "playing: no ready, no layout";
  Chessboard* board = table->board();
  EXPECT_EQ(board->countChess(0), WithDealer([](ZHZDealer& d) { return d.pieceCount(1); }));
  EXPECT_EQ(board->countChess(1), WithDealer([](ZHZDealer& d) { return d.pieceCount(0); }));
  for (int index = 0; index < kCellCount; ++index) {
    const SMALL_POINT logic{static_cast<uint8_t>(index % 11), static_cast<uint8_t>(index / 11)};
    const CHESS mine = WithDealer([logic](ZHZDealer& d) { return d.pieceAt(1, logic); });
    Chess* shown = board->getChess(GameLogic::LogicToView(1, logic));
    if (mine != 0) {
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->chess(), mine);
    }
  }
  EXPECT_EQ(board->phase(), Chessboard::PHASE_MY_TURN);
  // The game goes on from the restored board, until the opponent asks for a
  // draw and the local player agrees.
  PlayMoves(2);
  ASSERT_EQ(Stage(), ZHZDealer::kPlaying);
  AnswerDraw(true);
  WaitForResult(3);
}
