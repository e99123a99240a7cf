// The table at the loopback server: seating through the ready button, the
// frames of chair 1, alerts, tips, the draw dialogs, the game state of a
// reconnect, leader deaths, and what a hostile server cannot make it do.
#include <gtest/gtest.h>

#include <algorithm>

#include "Chessboard.h"
#include "GameTable.h"
#include "MoveAnimation.h"
#include "MyDialog.h"
#include "PlayerNode.h"
#include "ZHZCommon.h"
#include "ZHZSeatDriver.h"
#include "GameEngine/IUser.h"
#include "ZedIdeDer/zhz_messages.h"
#include "android/log_capture.h"
#include "engine/Audio.h"
#include "engine/ResourceManifest.h"
#include "testkit/GameTableEnv.h"
#include "testkit/ScreenReader.h"

using namespace ZedIdeDer;

namespace {

// Runs a real client table against the test server. A test normally calls Seat with the local
// chair, then Begin with the chair to move, and only then sends game messages. Cells in messages
// are in the server's frame, while cells asked of the board are in the local view, where we are
// always view 0; the two agree only for chair 0. An ASSERT that fails in a helper leaves that
// helper alone, and the calling test runs on.
class GameTableTest : public ::testing::Test {
 protected:
  static SMALL_POINT P(int x, int y) { return SMALL_POINT{static_cast<uint8_t>(x), static_cast<uint8_t>(y)}; }

  // The table up, laid out, readied: the player is seated and the layout sent.
  void Seat(int chair) {
    ASSERT_TRUE(env.loggedIn());
    ASSERT_TRUE(env.EnterTable(trelon::PID_ZEDIDEDER, testkit::GameTableEnv::Opponents(2, chair, 1)));
    table = dynamic_cast<GameTable*>(env.table());
    ASSERT_NE(table, nullptr);
    board = table->board();
    ASSERT_EQ(board->phase(), Chessboard::PHASE_LAYOUT);
    EXPECT_EQ(Status(), "正在布局。。。");
    // Readying starts a chain whose order matters: the client first asks for a table, the server
    // assigns one, and only then does the ready request with the layout go out. Waiting for that
    // request any earlier would skip the seating.
    env.Tap(board->menu().button(BottomMenu::READY));
    ASSERT_TRUE(env.WaitForClient(10060001u));  // no table yet: the table is asked for
    ASSERT_TRUE(env.PumpUntil([] { return IUser::shareLocalUser()->getTableId() != 0; }));
    ASSERT_TRUE(env.Drain());
    MSG_ZHZ_READY_REQUEST ready;
    ASSERT_TRUE(env.WaitForClient(&ready));
    EXPECT_TRUE(GameLogic::IsValidLayout(ready.layout));
    // Kept as the server received it, so a later test can check that the next game starts from the
    // same layout.
    layout = ready.layout.Get();
  }
  // The opponent's layout arrives and the game begins.
  void Begin(int firstChair) {
    // There are two chairs, so 1 - chair is always the other one.
    const int other = 1 - table->localChair();
    MSG_ZHZ_READY_NOTIFY theirs;
    theirs.chair = other;
    std::string hidden;
    // A constant source gives the opponent the same layout in every run.
    GameLogic::RandomLayout(hidden, [] { return 5L; });
    for (char& c : hidden) {
      // Keeps the arm but hides the rank, since that is how an opponent's pieces are shown to us.
      if (c != 0) c = static_cast<char>(MakeChess(ChessSuitOf(static_cast<CHESS>(c)), RANK_UNKNOWN));
    }
    theirs.layout = hidden;
    EXPECT_EQ(Status(), "等待对方完成布局。。。");
    ASSERT_TRUE(env.ServerSendsAndWait(theirs));
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(board->countChess(1), 25);
    MSG_ZHZ_NOTIFY_BEGIN begin;
    begin.chair = firstChair;
    begin.seconds = 30;
    ASSERT_TRUE(env.ServerSendsAndWait(begin));
  }
  // No label and an empty label both read as "", so tests can ask for no status without caring
  // which it is.
  std::string Status() const { return table->status() != nullptr ? table->status()->text() : ""; }
  // Takes the path in the server's frame. next is the chair to move afterwards, and it decides the
  // phase the board ends up in.
  void Move(int chair, const std::vector<SMALL_POINT>& logicPath, int result, int next) {
    MSG_ZHZ_MOVE_NOTIFY move;
    move.chair = chair;
    move.path = GameLogic::EncodePath(logicPath);
    move.result = result;
    move.nextChair = next;
    move.seconds = 30;
    ASSERT_TRUE(env.ServerSendsAndWait(move));
  }
  // The alert label's height, or 0 without one.
  float AlertY() const {
    // The alert is found by its text among the table's direct children. The cast is needed because
    // those children are of different types.
    for (engine::Node* child : table->getChildren()) {
      auto* label = dynamic_cast<engine::LabelTTF*>(child);
      if (label != nullptr && label->getString() == "警报！敌方入侵！") return label->getPositionY();
    }
    return 0;
  }
  // The opponent (8001, male) says phrase 3.
  void SayPhrase3() {
    trelon::MSG_TABLE_PHRASE_NOTIFY phrase;
    phrase.userId = 8001;
    phrase.phraseId = 3;
    phrase.text = "打的真好，你的军队出神入化！";
    ASSERT_TRUE(env.ServerSendsAndWait(phrase));
  }
  static size_t Played(const char* name) {
    size_t played = 0;
    // Counts over all effects recorded so far, so an expected number covers the whole test and not
    // just the last step.
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect")) {
      if (call.path == sound_path(name)) ++played;
    }
    return played;
  }
  bool Toasted(const std::string& text) const {
    // The list mixes several kinds of output; the "toast:" prefix keeps a label with the same
    // words from passing as a toast.
    const std::vector<std::string> shown = env.Shown();
    return std::find(shown.begin(), shown.end(), "toast:" + text) != shown.end();
  }

  // Declared before the log, so it is destroyed after it and the capture ends before the
  // environment is taken down.
  testkit::GameTableEnv env;
  GameTable* table = nullptr;
  Chessboard* board = nullptr;
  std::string layout;
  android_log::LogCapture log;
};

}  // namespace

TEST_F(GameTableTest, ReadyAsksForATableAndTheWelcomedTableGetsTheLayout) {
  Seat(0);
  EXPECT_EQ(board->phase(), Chessboard::PHASE_LAYOUT_DONE);
  EXPECT_EQ(table->localChair(), 0);
  // A parent means the panel is in the scene. The opponent leaving is later recognised by the same
  // pointer being null.
  ASSERT_NE(table->playerNode(1)->getParent(), nullptr);
  EXPECT_EQ(table->playerNode(1)->nameText(), "对手1");
  Begin(0);
  EXPECT_EQ(board->phase(), Chessboard::PHASE_MY_TURN);
  EXPECT_TRUE(table->playerNode(0)->isCountingDown());
  EXPECT_FALSE(table->playerNode(1)->isCountingDown());
  EXPECT_NE(board->menu().button(BottomMenu::DRAW), nullptr);
}

TEST_F(GameTableTest, ChairOneSeesTheBoardTurnedAndSendsTheServersFrame) {
  Seat(1);
  Begin(1);
  // Removes both layouts so that nothing stands in the way and the single piece on (7, 1) is the
  // only one that can answer.
  board->clearAllChess();
  ASSERT_TRUE(board->putChess(0, P(7, 1), MakeChess(SUIT_ARMY, 4)));
  ZHZSeatDriver::TapCell(P(7, 1));
  ZHZSeatDriver::TapCell(P(7, 2));
  MSG_ZHZ_MOVE_REQUEST request;
  ASSERT_TRUE(env.WaitForClient(&request));
  // Turned for chair 1, the tapped (7, 1) is (10 - 7, 16 - 1) = (3, 15) and (7, 2) is (3, 14).
  EXPECT_EQ(request.path.Get(), GameLogic::EncodePath({P(3, 15), P(3, 14)}));
  // The server's answer, in its frame, is drawn turned.
  Move(1, {P(3, 15), P(3, 14)}, 1, 0);
  // The piece is found on its old cell until the walk ends, so time has to pass before the cells
  // are checked.
  env.Advance(1.0);
  EXPECT_EQ(board->getChess(P(7, 1)), nullptr);
  ASSERT_NE(board->getChess(P(7, 2)), nullptr);
  EXPECT_EQ(board->phase(), Chessboard::PHASE_OTHER_TURN);
}

TEST_F(GameTableTest, AMoveOntoAHeadquartersRowRaisesTheAlert) {
  Seat(0);
  Begin(0);
  const float cy = ZHZ_screen().cy;
  board->clearAllChess();
  board->putChess(0, P(5, 15), MakeChess(SUIT_ARMY, 4));
  Move(0, {P(5, 15), P(5, 16)}, 1, 1);  // ours into theirs: at the top
  EXPECT_FLOAT_EQ(AlertY(), cy + 452);
  // Long enough for the alert to go away. A label left over from this move could otherwise be
  // mistaken for the next one.
  env.Advance(6.0);
  EXPECT_FLOAT_EQ(AlertY(), 0);
  board->putChess(1, P(4, 1), MakeChess(SUIT_ARMY, RANK_UNKNOWN));
  Move(1, {P(4, 1), P(4, 0)}, 1, 0);  // theirs into ours: at the bottom
  EXPECT_FLOAT_EQ(AlertY(), cy - 452);
  env.Advance(6.0);
  board->putChess(0, P(3, 3), MakeChess(SUIT_ARMY, 4));
  // An ordinary row, sent through the same helper, shows that the alert depends on the target row
  // and not on every move.
  Move(0, {P(3, 3), P(3, 4)}, 1, 1);
  EXPECT_FLOAT_EQ(AlertY(), 0);
}

// The chair picks the wording, "您" for our own and "对方" for the other. The counts 2, 1 and 20 come
// from the message, while the limits 5 and 25 are part of the text. After a timeout, nextChair
// decides the phase, whoever timed out.
TEST_F(GameTableTest, TimeoutAndNoContactTipsNameWhoAndTheFixedLimits) {
  Seat(0);
  Begin(0);
  MSG_ZHZ_MOVE_TIMEOUT timeout;
  timeout.chair = 1;
  timeout.count = 2;
  timeout.nextChair = 0;
  timeout.seconds = 30;
  ASSERT_TRUE(env.ServerSendsAndWait(timeout));
  EXPECT_TRUE(Toasted("对方已超时2次，超时5次自动认输"));
  EXPECT_EQ(board->phase(), Chessboard::PHASE_MY_TURN);
  timeout.chair = 0;
  timeout.count = 1;
  timeout.nextChair = 1;
  ASSERT_TRUE(env.ServerSendsAndWait(timeout));
  EXPECT_TRUE(Toasted("您已超时1次，超时5次自动认输"));
  EXPECT_EQ(board->phase(), Chessboard::PHASE_OTHER_TURN);
  MSG_ZHZ_NOTIFY_NEED_FIGHT fight;
  fight.chair = 0;
  fight.count = 20;
  ASSERT_TRUE(env.ServerSendsAndWait(fight));
  EXPECT_TRUE(Toasted("您已连续20步没有碰到对方的棋子，连续25步则自动认输"));
}

TEST_F(GameTableTest, OkOnARefusedDrawAsksAgain) {
  Seat(0);
  Begin(0);
  env.Tap(board->menu().button(BottomMenu::DRAW));
  auto* dialog = dynamic_cast<MyDialog*>(MyDialogBase::find(MyDialog::kId));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->text(), "您是否要向对方请求和局？");
  // Button 1 confirms. Once the request has gone out, the draw button disappears, so a second
  // request cannot be made from the menu while the first is open.
  env.Tap(dialog->buttons()[1]);
  ASSERT_TRUE(env.WaitForClient(MSG_ZHZ_DRAW_REQUEST::kOpcode));
  EXPECT_EQ(board->menu().button(BottomMenu::DRAW), nullptr);
  MSG_ZHZ_DRAW_REPLY refused;
  refused.agreed = false;
  ASSERT_TRUE(env.ServerSendsAndWait(refused));
  dialog = dynamic_cast<MyDialog*>(MyDialogBase::find(MyDialog::kId));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->text(), "对方拒绝和局！");
  ASSERT_EQ(dialog->buttons().size(), 1u);
  // The notice has one button, and it does more than close the dialog: the server receives another
  // draw request.
  env.Tap(dialog->buttons()[0]);
  ASSERT_TRUE(env.WaitForClient(MSG_ZHZ_DRAW_REQUEST::kOpcode));
  MSG_ZHZ_DRAW_REPLY agreed;
  agreed.agreed = true;
  ASSERT_TRUE(env.ServerSendsAndWait(agreed));
  // Agreement opens no further question, so no dialog may be left over the table.
  EXPECT_EQ(MyDialogBase::find(MyDialog::kId), nullptr);
}

TEST_F(GameTableTest, ADrawAskedIsAnswered) {
  Seat(0);
  Begin(1);
  // Button 0 refuses and button 1 agrees. Asking twice in one game also shows that a refusal does
  // not keep a later question from appearing.
  for (bool agree : {false, true}) {
    MSG_ZHZ_DRAW_ASK ask;
    ask.nickName = "对手1";
    ASSERT_TRUE(env.ServerSendsAndWait(ask));
    auto* dialog = dynamic_cast<MyDialog*>(MyDialogBase::find(MyDialog::kId));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text(), "对手1 请求和局，您是否同意？");
    env.Tap(dialog->buttons()[agree ? 1 : 0]);
    MSG_ZHZ_DRAW_ANSWER answer;
    ASSERT_TRUE(env.WaitForClient(&answer));
    EXPECT_EQ(static_cast<bool>(answer.agree), agree);
  }
}

TEST_F(GameTableTest, ASecondTableHearsNothingOfTheFirst) {
  Seat(0);
  const size_t count = Events().ListenerCount();
  GameTable* second = GameTable::create();
  ASSERT_NE(second, nullptr);
  // No parent holds the second table, so this reference keeps it alive, along with its listeners,
  // until they have been counted.
  engine::RefPtr<GameTable> keep(second);
  // The first table's twelve and the first board's seven are gone; the new
  // table's twelve remain.
  EXPECT_EQ(Events().ListenerCount(), 12u);
  EXPECT_GT(count, 12u);
}

TEST_F(GameTableTest, TheGameStateOfAReconnectRestoresTheBoard) {
  Seat(0);
  Begin(0);
  MSG_ZHZ_NOTIFY_GAME_STATES states;
  // The chair to move, which has to set both the phase and the countdown after the board is
  // rebuilt.
  states.chair = 1;
  states.seconds = 20;
  auto piece = [](int chess, int x, int y) {
    MSG_ZHZ_NOTIFY_GAME_STATES_ChessInfo info;
    info.chess = chess;
    info.x = x;
    info.y = y;
    return info;
  };
  MSG_ZHZ_NOTIFY_GAME_STATES_SeatInfo mine;
  // Only the first two pieces are good. The taken cell keeps its first piece, (0, 0) is a corner,
  // column 11 and row -1 lie outside, and 300 does not fit in a byte: cut down, it would be 0x2C
  // and pass for an army piece.
  mine.chesses.Get() = {piece(0x29, 5, 3),
                        piece(0x44, 2, 4),
                        piece(0x22, 5, 3) /* taken */,
                        piece(0x23, 0, 0) /* off the board */,
                        piece(0x23, 11, 3),
                        piece(0x23, 3, -1),
                        piece(300, 4, 4)};
  // Byte i stands for arm i + 1, so the 1 in second place is arm 2. The length is passed because
  // the string begins with a zero byte and would otherwise end there.
  mine.deadLeaders = std::string("\0\1\0\1\1", 5);  // navy dead; bytes past the three arms refused
  MSG_ZHZ_NOTIFY_GAME_STATES_SeatInfo theirs;
  theirs.chesses.Get() = {piece(0x2F, 5, 13), piece(0x6F, 4, 12)};
  theirs.deadLeaders = std::string("\1\0\0", 3);
  MSG_ZHZ_NOTIFY_GAME_STATES_SeatInfo extra;
  // A third seat in a game of two: its piece on (6, 6) must not reach the board.
  extra.chesses.Get() = {piece(0x2F, 6, 6)};
  states.seats.Get() = {mine, theirs, extra};
  ASSERT_TRUE(env.ServerSendsAndWait(states));
  // The 25 pieces laid at the start are replaced, not added to, so just the two accepted ones are
  // left.
  EXPECT_EQ(board->countChess(0), 2);
  EXPECT_EQ(board->countChess(1), 2);
  ASSERT_NE(board->getChess(P(5, 3)), nullptr);
  EXPECT_EQ(board->getChess(P(5, 3))->chess(), 0x29);
  EXPECT_EQ(board->getChess(P(6, 6)), nullptr);
  EXPECT_TRUE(table->playerNode(0)->isLeaderMarkedDead(2));
  EXPECT_FALSE(table->playerNode(0)->isLeaderMarkedDead(1));
  EXPECT_TRUE(table->playerNode(1)->isLeaderMarkedDead(1));
  EXPECT_EQ(board->phase(), Chessboard::PHASE_OTHER_TURN);
  EXPECT_TRUE(table->playerNode(1)->isCountingDown());
}

TEST_F(GameTableTest, ALeaderDiesAfterTheWalkAndOnlyForArmsAndCellsOfTheBoard) {
  Seat(0);
  Begin(0);
  const struct {
    int chair, chess, x, y;
    bool shown;
  } cases[] = {{1, 0x00, 5, 10, false},  {1, 0x0F, 5, 10, false}, {1, 0x8F, 5, 10, false},
               {1, 0x29, 11, 10, false}, {1, 0x29, 5, -1, false}, {7, 0x29, 5, 10, false},
               {1, 0x29, 5, 10, true}};
  // The accepted case comes last because the mark stays once it is set; any earlier and it would
  // hide a wrong answer in the cases after it.
  for (const auto& c : cases) {
    MSG_ZHZ_NOTIFY_LEADER_DEAD dead;
    dead.chair = c.chair;
    dead.chess = c.chess;
    dead.x = c.x;
    dead.y = c.y;
    ASSERT_TRUE(env.ServerSendsAndWait(dead));
    // The mark appears only after the animation, so a refused message also needs this wait.
    // Without it, false could simply mean not yet.
    env.Advance(3.0);
    EXPECT_EQ(table->playerNode(1)->isLeaderMarkedDead(1), c.shown) << c.chess << " " << c.x << "," << c.y;
  }
}

TEST_F(GameTableTest, TheOpponentLeavingTakesItsPiecesAndItsPanel) {
  Seat(0);
  Begin(0);
  trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY leave;
  leave.chair = 1;
  leave.userId = 8001;
  ASSERT_TRUE(env.ServerSendsAndWait(leave));
  EXPECT_EQ(table->playerNode(1)->getParent(), nullptr);
  EXPECT_EQ(board->countChess(1), 0);
}

TEST_F(GameTableTest, TheStatusFollowsTheLayoutTheTableAndTheOpponent) {
  ASSERT_TRUE(env.EnterTable(trelon::PID_ZEDIDEDER, testkit::GameTableEnv::Opponents(2, 0, 0)));
  table = dynamic_cast<GameTable*>(env.table());
  ASSERT_NE(table, nullptr);
  board = table->board();
  EXPECT_EQ(Status(), "正在布局。。。");
  env.Tap(board->menu().button(BottomMenu::READY));
  // Read straight after the tap, before messages are pumped, because this text is replaced as soon
  // as a table is assigned.
  EXPECT_EQ(Status(), "正在配桌。。。");
  ASSERT_TRUE(env.PumpUntil([] { return IUser::shareLocalUser()->getTableId() != 0; }));
  ASSERT_TRUE(env.Drain());
  // Nobody else sits at this table, so the status stops at waiting for a player instead of waiting
  // for a layout.
  EXPECT_EQ(Status(), "等待对手加入。。。");
}

TEST_F(GameTableTest, APhraseShowsABubbleBesideTheHeadAndPlaysTheSpeakersVoice) {
  Seat(0);
  SayPhrase3();
  EXPECT_TRUE(testkit::HasText("打的真好，你的军队出神入化！"));
  EXPECT_EQ(Played("phrase_2_3.mp3"), 1u);
}

TEST_F(GameTableTest, TheResultPanelLeadsToTheNextGameOrAnotherTable) {
  Seat(0);
  Begin(0);
  MSG_ZHZ_NOTIFY_END end;
  end.outcome = 2;
  end.stamp = 2;
  end.kills = 4;
  end.losses = 9;
  end.score = -30;
  ASSERT_TRUE(env.ServerSendsAndWait(end));
  EXPECT_EQ(board->phase(), Chessboard::PHASE_END);
  EXPECT_FALSE(table->playerNode(0)->isCountingDown());
  EXPECT_EQ(MyDialogBase::find(32), nullptr) << "shown 0.7 s later";
  // Just past the 0.7 s delay, which leaves the last move visible for a moment before the panel
  // covers the board.
  env.Advance(0.8);
  ASSERT_NE(MyDialogBase::find(32), nullptr);
  // Sent directly in place of a tap on the panel. The opponent's pieces go but the opponent stays
  // seated, and our own side starts from the layout readied in Seat.
  Events().DispatchEvent(EVENT_RESULT_CONTINUE);
  EXPECT_EQ(board->phase(), Chessboard::PHASE_LAYOUT);
  EXPECT_EQ(board->countChess(1), 0);
  EXPECT_EQ(board->Layout_getData(), layout);
  EXPECT_NE(table->playerNode(1)->getParent(), nullptr);
}

TEST_F(GameTableTest, PlayerViewsThatCannotBeBuiltAreLoggedAndTheTableGoesOn) {
  // Taken away before Seat, since the player views are built while the table is being entered and
  // seated.
  engine::Resources::getInstance()->removePath(ZHZ_resPath("player/head_frame.png"));
  Seat(0);
  EXPECT_EQ(table->playerNode(0), nullptr);
  EXPECT_EQ(table->playerNode(1), nullptr);
  EXPECT_TRUE(log.Contains(kTableLogTag, "no view for the player at view 0"));
  EXPECT_TRUE(log.Contains(kTableLogTag, "no view for the player at view 1"));
  // The game goes on: the opponent's layout, the start, the countdowns.
  MSG_ZHZ_READY_NOTIFY theirs;
  theirs.chair = 1;
  std::string hidden;
  GameLogic::RandomLayout(hidden, [] { return 5L; });
  theirs.layout = hidden;
  ASSERT_TRUE(env.ServerSendsAndWait(theirs));
  EXPECT_EQ(board->countChess(1), 25);
  MSG_ZHZ_NOTIFY_BEGIN begin;
  begin.chair = 0;
  begin.seconds = 30;
  ASSERT_TRUE(env.ServerSendsAndWait(begin));
  // Lets the countdown run for a while with no view to draw it.
  env.Advance(1.0);
  // A phrase and a voice clip of a player without a view: the voice plays, no bubble.
  SayPhrase3();
  EXPECT_FALSE(testkit::HasText("打的真好，你的军队出神入化！"));
  EXPECT_EQ(Played("phrase_2_3.mp3"), 1u);
  // The player is known to the table by view id even though its view is missing, so the two calls
  // below have someone to report on.
  ITablePlayer* opponent = table->GetTablePlayerByViewId(1);
  ASSERT_NE(opponent, nullptr);
  // No expectation follows: both handlers would normally touch the player's view, and getting to
  // the end of the test is the check.
  table->OnEventAudioChat(opponent, 2500);
  table->OnEventUserGoldUpdate(opponent);
}
