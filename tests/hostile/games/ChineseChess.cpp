// Chinese chess's messages for the hostile-server harness: every server opcode
// of the game with every field random, the scene's match abort and the table's
// player leave the table hears itself, and builders whose shape matters: real
// boards for chair 0 and 1, moves on and off the board, reconnects of both
// phases with stone records, and take-back histories of whole records.
#include "ChessEndgames.h"
#include "ChessRules.h"
#include "ChineseChess/chess_messages.h"
#include "ChineseChess/chess_messages_fill.h"
#include "HostileServer.h"
#include "protocol/trelon_messages_fill.h"

namespace {

using namespace CCHESS;

// Chairs 0 and 1 mostly, 255 at times, else anything.
int Chair(HostileFiller& f) { return f.Chance(0.15) ? 255 : f.Chair(); }
// A coordinate on the board mostly, at times just off it.
int Coordinate(HostileFiller& f, int high) {
  // Between's wider range still overlaps the board, so fewer than one draw in ten lands off it.
  // With high 8 the second range is -2 to 11, and of its 14 values only -2, -1, 9, 10 and 11 are
  // outside.
  return static_cast<int>(f.Chance(0.9) ? f.Between(0, high) : f.Between(-2, high + 3));
}

// No Fill runs here, so a field other than the two set below keeps its default.
loopback::Bytes InitStone(HostileFiller& f) {
  MSG_CHESS_INITSTONE board;
  board.chair = Chair(f);
  // The ranges 0 to 151 and -3 to 170 overlap, so the second one tries both ends just past the
  // first as well as ordinary indices.
  board.boardIndex = static_cast<int>(f.Chance(0.8) ? f.Between(0, 151) : f.Between(-3, 170));
  return loopback::Encode(board);
}

// Fill must come first: it writes random values over the message, and the assignments after it
// narrow the ones that decide whether the move is plausible. Run last, it would undo them.
loopback::Bytes MoveStone(HostileFiller& f) {
  MSG_CHESS_MOVESTONE move;
  CCHESS::msggen_fill::Fill(move, f);
  move.chair = f.Chair();
  move.nextChair = Chair(f);
  move.fromX = Coordinate(f, 8);
  move.fromY = Coordinate(f, 9);
  move.toX = Coordinate(f, 8);
  move.toY = Coordinate(f, 9);
  return loopback::Encode(move);
}

// Packs the stones of a real starting board into six-byte records, one for each slot of
// ChessRules. Taking type, place and colour from the rules keeps them consistent with one another,
// so that the damage is limited to the index, the dead flag and the length.
std::string StoneRecords(HostileFiller& f) {
  ChessRules rules;
  rules.InitStone(EndgameBoard(static_cast<int>(f.Between(0, 1))), f.Bool());
  std::string records;
  for (int i = 0; i < rules.GetSlotCount(); ++i) {
    const StoneState* s = rules.GetSlot(i);
    // Death is drawn apart from the position, so a stone marked dead still carries its coordinates
    // on the board.
    const bool dead = f.Chance(0.2);
    // The order is type, x, y, slot index, dead, red. A living red stone in slot 4 gives its type,
    // x and y and then 4, 0, 1. One time in ten the index is drawn from -5 to 40 instead, so it
    // may repeat another slot's or match none.
    const int values[6] = {s->type,      s->x,
                           s->y,         static_cast<int>(f.Chance(0.9) ? i : f.Between(-5, 40)),
                           dead ? 1 : 0, s->isRed ? 1 : 0};
    // Each value is narrowed to one byte, so an index of -5 is stored as 0xFB.
    for (int v : values) records.push_back(static_cast<char>(v));
  }
  // One stray byte leaves the length no longer a multiple of six, which tests how a reader treats
  // an incomplete last record.
  if (f.Chance(0.1)) records.push_back(static_cast<char>(f.Between(0, 255)));
  return records;
}

// Starts from random fields and then replaces those that steer the rebuild of a table. Stones and
// board cells come from separate draws, so the two may describe different boards.
loopback::Bytes Reconnect(HostileFiller& f) {
  MSG_CHESS_RECONNECT state;
  CCHESS::msggen_fill::Fill(state, f);
  state.phase = static_cast<int>(f.Between(1, 4));
  state.redChair = f.Chair();
  state.selectChair = Chair(f);
  state.moveChair = Chair(f);
  state.boardIndex = static_cast<int>(f.Between(-2, 160));
  state.seconds = static_cast<int>(f.Between(-5, 100));
  std::string cells;
  for (int v : EndgameBoard(static_cast<int>(f.Between(0, 1)))) cells.push_back(static_cast<char>(v));
  // The new size is drawn without regard to the old one: a smaller size cuts the cell list, down
  // to nothing at 0, and a larger one pads it with bytes of value 100.
  if (f.Chance(0.2)) cells.resize(static_cast<size_t>(f.Between(0, 95)), 100);
  state.boardList = cells;
  state.stones = StoneRecords(f);
  // Fill may have left entries here, so they are dropped before zero to three are added. A
  // two-seat game thus also meets lists that are too short or too long.
  state.gameTimeByChair.clear();
  for (int64_t i = 0, n = f.Between(0, 3); i < n; ++i)
    state.gameTimeByChair.push_back(static_cast<int>(f.Between(-10, 1300)));
  return loopback::Encode(state);
}

// Builds zero to four history records of seven bytes; with zero records and no stray byte the
// history is empty.
loopback::Bytes GoBack(HostileFiller& f) {
  MSG_CHESS_GOBACK answer;
  CCHESS::msggen_fill::Fill(answer, f);
  answer.chair = f.Chair();
  std::string history;
  for (int64_t i = 0, n = f.Between(0, 4); i < n; ++i) {
    // A record is -1 or 1, a number from -2 to 34, two coordinate pairs and a chair. Once narrowed
    // to a byte, -1 becomes 0xFF and a chair of 255 looks the same.
    const int values[7] = {f.Chance(0.5) ? -1 : 1,
                           static_cast<int>(f.Between(-2, 34)),
                           Coordinate(f, 8),
                           Coordinate(f, 9),
                           Coordinate(f, 8),
                           Coordinate(f, 9),
                           f.Chair()};
    for (int v : values) history.push_back(static_cast<char>(v));
  }
  if (f.Chance(0.1)) history.push_back(static_cast<char>(f.Between(0, 255)));
  answer.history = history;
  return loopback::Encode(answer);
}

loopback::Bytes Answer(HostileFiller& f) {
  MSG_CHESS_PEACE_OR_GIVEUP answer;
  answer.chair = f.Chair();
  answer.agreed = f.Bool();
  answer.kind = static_cast<int>(f.Between(2, 5));
  return loopback::Encode(answer);
}

loopback::Bytes Ask(HostileFiller& f) {
  MSG_CHESS_SHOW_MESSAGE ask;
  ask.chair = f.Chair();
  ask.kind = static_cast<int>(f.Between(2, 6));
  return loopback::Encode(ask);
}

loopback::Bytes GameEnd(HostileFiller& f) {
  MSG_CHESS_GAMEEND end;
  CCHESS::msggen_fill::Fill(end, f);
  end.boardIndex = static_cast<int>(f.Between(-2, 160));
  return loopback::Encode(end);
}

// The generated Fill is overloaded by message, so its address alone is ambiguous. Initialising a
// pointer of this exact type selects one overload, and the pointer then tells HostileOf which
// message it builds.
template <class Msg>
using FillOf = void (*)(Msg&, HostileFiller&);
const FillOf<MSG_CHESS_INITSTONE> kFillInit = &CCHESS::msggen_fill::Fill<HostileFiller>;
const FillOf<MSG_CHESS_SELECT> kFillSelect = &CCHESS::msggen_fill::Fill<HostileFiller>;
const FillOf<MSG_CHESS_GAMESTART> kFillStart = &CCHESS::msggen_fill::Fill<HostileFiller>;
const FillOf<MSG_CHESS_ALLREADY> kFillReady = &CCHESS::msggen_fill::Fill<HostileFiller>;
const FillOf<MSG_CHESS_MOVESTONE> kFillMove = &CCHESS::msggen_fill::Fill<HostileFiller>;
const FillOf<MSG_CHESS_GAMEEND> kFillEnd = &CCHESS::msggen_fill::Fill<HostileFiller>;
const FillOf<MSG_CHESS_RECONNECT> kFillReconnect = &CCHESS::msggen_fill::Fill<HostileFiller>;
const FillOf<MSG_CHESS_GOBACK> kFillGoBack = &CCHESS::msggen_fill::Fill<HostileFiller>;
const FillOf<MSG_CHESS_PEACE_OR_GIVEUP> kFillAnswer = &CCHESS::msggen_fill::Fill<HostileFiller>;
const FillOf<MSG_CHESS_SHOW_MESSAGE> kFillAsk = &CCHESS::msggen_fill::Fill<HostileFiller>;
const FillOf<trelon::MSG_SCENE_PEIZHUO_ABORT_NOTIFY> kFillAbort = &trelon::msggen_fill::Fill<HostileFiller>;
const FillOf<trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY> kFillLeave = &trelon::msggen_fill::Fill<HostileFiller>;

// A phase 3 reconnect first and then and again: the table gets its views and
// board, so that the stream reaches the game's handlers.
loopback::Bytes SetUp(HostileFiller& f) {
  // Phase, board index, seconds and both clocks are fixed here so that the setup has a good chance
  // to take hold. Chairs and stone records still vary.
  MSG_CHESS_RECONNECT state;
  state.phase = 3;
  state.redChair = f.Chair();
  state.moveChair = Chair(f);
  state.boardIndex = 0;
  state.seconds = 50;
  state.stones = StoneRecords(f);
  state.gameTimeByChair.push_back(1000);
  state.gameTimeByChair.push_back(900);
  return loopback::Encode(state);
}

}  // namespace

// The first twelve entries fill messages at random, the other eight use the shaped builders. The
// abort notice names the scene route because it does not arrive through the table.
KESTOV_HOSTILE_GAME(trelon::PID_CHINESE_CHESS, 2, HostileOf(kFillInit), HostileOf(kFillSelect),
                    HostileOf(kFillStart), HostileOf(kFillReady), HostileOf(kFillMove), HostileOf(kFillEnd),
                    HostileOf(kFillReconnect), HostileOf(kFillGoBack), HostileOf(kFillAnswer),
                    HostileOf(kFillAsk), HostileOf(kFillAbort, HostileRoute::kScene), HostileOf(kFillLeave),
                    Hostile("a board for a chair", InitStone), Hostile("a move near the board", MoveStone),
                    Hostile("a reconnect of any phase", Reconnect),
                    Hostile("a game set up by a reconnect", SetUp),
                    Hostile("a take-back of whole records", GoBack), Hostile("an answer", Answer),
                    Hostile("a request", Ask), Hostile("a game end", GameEnd));
