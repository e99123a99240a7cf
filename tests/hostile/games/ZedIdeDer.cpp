// ZedIdeDer's messages (7001) for the hostile-server harness: every server
// opcode with every field random, and builders whose shape matters: layouts of
// real and hidden pieces with noise, paths over the board and off it, leader
// deaths of any arm and cell, and game states with pieces on taken, corner and
// outside cells and dead-leader strings of any length.
#include "HostileServer.h"
#include "ZedIdeDer/zhz_messages.h"
#include "ZedIdeDer/zhz_messages_fill.h"

namespace {

using namespace ZedIdeDer;

// One value in ten comes from -3 to 300. Callers that store an int keep it as drawn, while Path
// squeezes it into a byte, where -3 becomes 0xFD and 300 becomes 44.
int Coordinate(HostileFiller& f, int high) {
  return static_cast<int>(f.Chance(0.9) ? f.Between(0, high) : f.Between(-3, 300));
}

char Piece(HostileFiller& f) {
  if (f.Chance(0.85)) {
    const int arm = static_cast<int>(f.Between(1, 3));
    // The rank stays below 32, so it never touches the arm in the bits above: arm 2 with rank 15
    // gives 64 + 15 = 79. Half of these pieces get rank 15.
    const int rank = f.Chance(0.5) ? 15 : static_cast<int>(f.Between(1, 9));
    return static_cast<char>(arm << 5 | rank);
  }
  return static_cast<char>(f.Between(0, 255));
}

std::string Layout(HostileFiller& f) {
  // Four layouts in five have exactly 33 cells, and the rest have 0 to 40. About a quarter of the
  // cells are zero bytes, which the string keeps because its length is stored, not found by a
  // terminator.
  const int64_t length = f.Chance(0.8) ? 33 : f.Between(0, 40);
  std::string layout;
  for (int64_t i = 0; i < length; ++i) layout.push_back(f.Chance(0.25) ? '\0' : Piece(f));
  return layout;
}

std::string Path(HostileFiller& f) {
  std::string path;
  // Each point adds two bytes, x and then y, so three points make six bytes. Neighbouring points
  // are not related, and a path may be empty.
  const int64_t points = f.Between(0, 12);
  for (int64_t i = 0; i < points; ++i) {
    path.push_back(static_cast<char>(Coordinate(f, 10)));
    path.push_back(static_cast<char>(Coordinate(f, 16)));
  }
  if (f.Chance(0.05)) path.push_back(static_cast<char>(f.Between(0, 255)));  // an odd length
  return path;
}

loopback::Bytes Ready(HostileFiller& f) {
  MSG_ZHZ_READY_NOTIFY ready;
  ready.chair = f.Chair();
  ready.layout = Layout(f);
  return loopback::Encode(ready);
}

loopback::Bytes Move(HostileFiller& f) {
  MSG_ZHZ_MOVE_NOTIFY move;
  // Must come first: the assignments below replace some of the random values with shaped ones, and
  // filling afterwards would overwrite them.
  msggen_fill::Fill(move, f);
  move.chair = f.Chair();
  move.nextChair = f.Chair();
  move.path = Path(f);
  move.result = static_cast<int>(f.Chance(0.9) ? f.Between(1, 5) : f.Between(-1, 9));
  move.seconds = static_cast<int>(f.Between(0, 40));
  return loopback::Encode(move);
}

loopback::Bytes LeaderDead(HostileFiller& f) {
  MSG_ZHZ_NOTIFY_LEADER_DEAD dead;
  dead.chair = f.Chair();
  // Piece returns a char, which may be signed. Going through uint8_t keeps a byte such as 200 from
  // arriving as -56.
  dead.chess = f.Chance(0.8) ? static_cast<uint8_t>(Piece(f)) : f.Int();
  dead.x = Coordinate(f, 10);
  dead.y = Coordinate(f, 16);
  return loopback::Encode(dead);
}

loopback::Bytes GameStates(HostileFiller& f) {
  MSG_ZHZ_NOTIFY_GAME_STATES states;
  states.chair = f.Chair();
  states.seconds = static_cast<int>(f.Between(0, 40));
  const int64_t seats = f.Between(0, 3);
  for (int64_t s = 0; s < seats; ++s) {
    // Declared inside the loop so that each seat starts with empty lists and inherits nothing from
    // the one before.
    MSG_ZHZ_NOTIFY_GAME_STATES_SeatInfo seat;
    std::string dead;
    // The bound n is drawn once in the initializer; drawing it in the condition would pick a new
    // limit on every pass.
    for (int64_t i = 0, n = f.Between(0, 5); i < n; ++i) dead.push_back(static_cast<char>(f.Between(0, 2)));
    seat.deadLeaders = dead;
    // Cells are not remembered between pieces, so two pieces of a seat, or of different seats, can
    // share one.
    for (int64_t i = 0, n = f.Between(0, 30); i < n; ++i) {
      MSG_ZHZ_NOTIFY_GAME_STATES_ChessInfo info;
      info.chess = f.Chance(0.9) ? static_cast<uint8_t>(Piece(f)) : f.Int();
      info.x = Coordinate(f, 10);
      info.y = Coordinate(f, 16);
      seat.chesses.Get().push_back(info);
    }
    states.seats.Get().push_back(seat);
  }
  return loopback::Encode(states);
}

// Fill is overloaded by message type, so its bare address is ambiguous. The declared type of each
// pointer selects one overload, which HostileOf can then take. A new message needs its own pointer
// here and a row below.
void (*const kFillReady)(MSG_ZHZ_READY_NOTIFY&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillMove)(MSG_ZHZ_MOVE_NOTIFY&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillTimeout)(MSG_ZHZ_MOVE_TIMEOUT&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillDrawReply)(MSG_ZHZ_DRAW_REPLY&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillDrawAsk)(MSG_ZHZ_DRAW_ASK&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillBegin)(MSG_ZHZ_NOTIFY_BEGIN&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillEnd)(MSG_ZHZ_NOTIFY_END&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillLeader)(MSG_ZHZ_NOTIFY_LEADER_DEAD&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillStates)(MSG_ZHZ_NOTIFY_GAME_STATES&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;
void (*const kFillFight)(MSG_ZHZ_NOTIFY_NEED_FIGHT&, HostileFiller&) = &msggen_fill::Fill<HostileFiller>;

}  // namespace

// Ready, move, leader death and game state are each listed twice: once with plain random fields
// through HostileOf and once with the shaped builder.
KESTOV_HOSTILE_GAME(trelon::PID_ZEDIDEDER, 2, HostileOf(kFillReady), HostileOf(kFillMove),
                    HostileOf(kFillTimeout), HostileOf(kFillDrawReply), HostileOf(kFillDrawAsk),
                    HostileOf(kFillBegin), HostileOf(kFillEnd), HostileOf(kFillLeader),
                    HostileOf(kFillStates), HostileOf(kFillFight), Hostile("a layout of pieces", Ready),
                    Hostile("a move along a path", Move), Hostile("a leader's death", LeaderDead),
                    Hostile("the game's state", GameStates));
