/*
 * Plays the dealer and the opposing player against one local player, with encoded messages in and
 * out. OnReady() sets up the board and starts play; OnRequest() and Timeout() then answer nothing
 * unless m_stage is kPlaying. They hand over to OpponentTurns() when the turn passes, and Move()
 * settles a move for either chair. Replies are appended to one out vector in the order the events
 * happen, and End() closes the game once. The board is kept in the logic frame; layouts and the
 * opponent's search use view frames.
 */
#include "ZHZDealer.h"

#include <cstdio>

#include "ChessboardTables.h"
#include "GameLogic.h"
#include "ZedIdeDer/zhz_messages.h"
#include "tproto/Payload.h"
#include "util/MyLog.h"

namespace ZedIdeDer {

namespace {

const char kTag[] = "ZHZDealer";

ZHZDealer::Payload Encode(tproto::MessageWithOpcode& message) {
  const std::vector<uint8_t> bytes = tproto::EncodePayload(message);
  return ZHZDealer::Payload(bytes.begin(), bytes.end());
}

// Reads the first four bytes as a little-endian number: 34 12 00 00 gives 0x1234. The last byte is
// widened before the shift, which would otherwise reach the sign bit of an int. A payload too
// short gives 0.
uint32_t OpcodeOf(const ZHZDealer::Payload& payload) {
  if (payload.size() < 4) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

template <class Msg>
bool Decode(const ZHZDealer::Payload& payload, Msg& message) {
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  return message.Unserialize(p, p + payload.size());
}

std::string Text(SMALL_POINT p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

}  // namespace

ZHZDealer::ZHZDealer(const Options& options) : m_options(options), m_random(options.seed) {
  // Chairs index the kill, timeout and leader arrays, so any value but 1 becomes 0.
  if (m_options.localChair != 1) m_options.localChair = 0;
  m_turn = m_options.firstChair == 1 ? 1 : 0;
}

// 0 stands alike for a square off the board, an empty one and one held by the other chair.
CHESS ZHZDealer::pieceAt(int chair, SMALL_POINT logic) const {
  if (!IsInsideBoard(logic)) return 0;
  const Cell& cell = At(logic);
  return cell.chair == chair ? cell.chess : 0;
}

int ZHZDealer::pieceCount(int chair) const {
  int n = 0;
  for (const Cell& cell : m_board) n += cell.chair == chair ? 1 : 0;
  return n;
}

// The order of the tests matters: bombs are checked before equality, so two bombs give
// MOVE_RESULT_BOMB, not MOVE_RESULT_EQUAL. Otherwise the higher rank value wins, and the suit
// plays no part.
int ZHZDealer::Judge(CHESS mover, CHESS defender) {
  if (defender == 0) return MOVE_RESULT_MOVE;
  const int a = ChessRankOf(mover);
  const int b = ChessRankOf(defender);
  if (a == RANK_BOMB || b == RANK_BOMB) return MOVE_RESULT_BOMB;
  if (a == b) return MOVE_RESULT_EQUAL;
  return a > b ? MOVE_RESULT_WIN : MOVE_RESULT_LOSS;
}

bool ZHZDealer::IsHeadquartersOf(int chair, SMALL_POINT logic) const {
  return (TraitsAt(logic) & BOARD_HEADQUARTERS) != 0 && logic.y == (chair == 0 ? 0 : 16);
}

void ZHZDealer::Lay(int chair, const std::string& layout) {
  // A layout is always made in the view frame of its player.
  for (int i = 0; i < kLayoutCellCount && i < static_cast<int>(layout.size()); ++i) {
    if (layout[i] == 0) continue;
    const SMALL_POINT p = GameLogic::ViewToLogic(chair, LAYOUT_POINTS[i]);
    At(p) = Cell{chair, static_cast<CHESS>(layout[i])};
  }
}

std::vector<ZHZDealer::Payload> ZHZDealer::OnReady(const Payload& readyRequest) {
  std::vector<Payload> out;
  MSG_ZHZ_READY_REQUEST ready;
  // Checked before the board is cleared, so a refused request changes nothing.
  if (!Decode(readyRequest, ready) || !GameLogic::IsValidLayout(ready.layout)) {
    Kestov::MyLogError(kTag, "a ready request without a valid layout refused");
    return out;
  }
  for (Cell& cell : m_board) cell = Cell();
  const int local = m_options.localChair;
  const int other = opponentChair();
  std::string theirs = m_options.opponentLayout;
  // The configured opponent layout is used when valid, otherwise a random one; the mask keeps the
  // random value non-negative where long has 32 bits.
  if (!GameLogic::IsValidLayout(theirs)) {
    GameLogic::RandomLayout(theirs, [this] { return static_cast<long>(m_random() & 0x7FFFFFFF); });
  }
  Lay(local, ready.layout);
  Lay(other, theirs);

  MSG_ZHZ_READY_NOTIFY mine;
  mine.chair = local;
  mine.layout = ready.layout.Get();
  out.push_back(Encode(mine));
  // The local player gets a masked copy with suits but no ranks; empty places stay 0. The board
  // already holds the real pieces.
  std::string hidden = theirs;
  for (char& c : hidden) {
    if (c != 0) c = static_cast<char>(MakeChess(ChessSuitOf(static_cast<CHESS>(c)), RANK_UNKNOWN));
  }
  MSG_ZHZ_READY_NOTIFY opponent;
  opponent.chair = other;
  opponent.layout = hidden;
  out.push_back(Encode(opponent));

  m_stage = kPlaying;
  MSG_ZHZ_NOTIFY_BEGIN begin;
  begin.chair = m_turn;
  begin.seconds = m_options.seconds;
  out.push_back(Encode(begin));
  m_log.push_back("game begins, chair " + std::to_string(m_turn) + " moves first");
  // If the opponent moves first, its move follows the begin message in the same batch.
  OpponentTurns(out);
  return out;
}

std::vector<ZHZDealer::Payload> ZHZDealer::OnRequest(const Payload& payload) {
  std::vector<Payload> out;
  const int local = m_options.localChair;
  if (m_stage != kPlaying) return out;
  switch (OpcodeOf(payload)) {
    case MSG_ZHZ_MOVE_REQUEST::kOpcode: {
      MSG_ZHZ_MOVE_REQUEST request;
      std::vector<SMALL_POINT> path;
      // The tests run left to right: both decodings and the length come before front() and back(),
      // which need a non-empty path. Landing on an own piece is refused.
      if (!Decode(payload, request) || !GameLogic::DecodePath(request.path, path) || path.size() < 2 ||
          m_turn != local || At(path.front()).chair != local || At(path.back()).chair == local) {
        Kestov::MyLogError(kTag, "a move that is not the local player's refused");
        return out;
      }
      if (!Move(local, path, out)) OpponentTurns(out);
      break;
    }
    case MSG_ZHZ_DRAW_REQUEST::kOpcode: {
      MSG_ZHZ_DRAW_REPLY reply;
      // With drawRefusals 2, requests 1 and 2 are refused and request 3 is agreed, since 3 > 2.
      reply.agreed = ++m_drawRequests > m_options.drawRefusals;
      out.push_back(Encode(reply));
      m_log.push_back(reply.agreed ? "the opponent agrees to a draw" : "the opponent refuses a draw");
      if (reply.agreed) End(3, out);
      break;
    }
    case MSG_ZHZ_DRAW_ANSWER::kOpcode: {
      MSG_ZHZ_DRAW_ANSWER answer;
      if (Decode(payload, answer) && answer.agree) {
        m_log.push_back("the local player agrees to a draw");
        End(3, out);
      } else {
        m_log.push_back("the local player refuses a draw");
      }
      break;
    }
    case MSG_ZHZ_GIVEUP_REQUEST::kOpcode:
      m_log.push_back("the local player gives up");
      End(2, out);
      break;
    default:
      break;
  }
  return out;
}

// Returns true once the game is over, so that the caller does not let the other side move.
bool ZHZDealer::Move(int chair, const std::vector<SMALL_POINT>& path, std::vector<Payload>& out) {
  const SMALL_POINT from = path.front();
  const SMALL_POINT to = path.back();
  const CHESS mover = At(from).chess;
  // A copy, because the square is overwritten below while the defender is still needed for the
  // leader check.
  const Cell defender = At(to);
  const int result = Judge(mover, defender.chess);
  const int other = 1 - chair;
  ++m_moves;
  m_results.push_back(result);
  At(from) = Cell();
  // After a loss the defender just stays, so the square is not written. m_kills counts what each
  // chair has taken; a trade adds one to both.
  if (result == MOVE_RESULT_MOVE || result == MOVE_RESULT_WIN) At(to) = Cell{chair, mover};
  if (result == MOVE_RESULT_LOSS) {
    ++m_kills[other];
  } else if (result == MOVE_RESULT_EQUAL || result == MOVE_RESULT_BOMB) {
    At(to) = Cell();
    ++m_kills[other];
    ++m_kills[chair];
  } else if (result == MOVE_RESULT_WIN) {
    ++m_kills[chair];
  }
  // Passed on before the message is built, because nextChair reports it.
  m_turn = other;
  MSG_ZHZ_MOVE_NOTIFY notify;
  notify.chair = chair;
  notify.path = GameLogic::EncodePath(path);
  notify.result = result;
  notify.nextChair = m_turn;
  notify.seconds = m_options.seconds;
  out.push_back(Encode(notify));
  char line[128];
  std::snprintf(line, sizeof line, "chair %d moves 0x%02x %s -> %s, result %d", chair, mover,
                Text(from).c_str(), Text(to).c_str(), result);
  m_log.push_back(line);

  const bool moverLost =
      result == MOVE_RESULT_LOSS || result == MOVE_RESULT_EQUAL || result == MOVE_RESULT_BOMB;
  const bool defenderLost = defender.chess != 0 && result != MOVE_RESULT_LOSS;
  // The mover's side is checked first. If one trade kills the last leader of both chairs, End()
  // takes this first call and ignores the second, so the mover loses.
  if (moverLost) LeaderDied(chair, mover, to, out);
  if (defenderLost) LeaderDied(other, defender.chess, to, out);
  if (m_stage == kOver) return true;
  // Taking the headquarters needs a piece that survives; after a trade nobody stands there.
  if ((result == MOVE_RESULT_MOVE || result == MOVE_RESULT_WIN) && IsHeadquartersOf(other, to)) {
    m_log.push_back("chair " + std::to_string(chair) + " takes the headquarters");
    End(chair == m_options.localChair ? 1 : 2, out);
    return true;
  }
  return false;
}

void ZHZDealer::LeaderDied(int chair, CHESS chess, SMALL_POINT at, std::vector<Payload>& out) {
  const int arm = ChessSuitOf(chess);
  // Suits outside 1 to 3 have no leader here, and the range check also guards the arm - 1 index.
  if (arm < 1 || arm > 3 || ChessRankOf(chess) != LeaderRankOf(arm)) return;
  m_leaderDead[chair][arm - 1] = true;
  MSG_ZHZ_NOTIFY_LEADER_DEAD dead;
  dead.chair = chair;
  dead.chess = chess;
  dead.x = at.x;
  dead.y = at.y;
  out.push_back(Encode(dead));
  m_log.push_back("the leader of arm " + std::to_string(arm) + " of chair " + std::to_string(chair) +
                  " dies");
  if (m_leaderDead[chair][0] && m_leaderDead[chair][1] && m_leaderDead[chair][2]) {
    End(chair == m_options.localChair ? 2 : 1, out);
  }
}

void ZHZDealer::End(int localOutcome, std::vector<Payload>& out) {
  // The first outcome stands; later calls add no second end message.
  if (m_stage == kOver) return;
  m_stage = kOver;
  m_outcome = localOutcome;
  const int local = m_options.localChair;
  MSG_ZHZ_NOTIFY_END end;
  end.outcome = localOutcome;
  end.stamp = localOutcome;
  end.kills = m_kills[local];
  end.losses = m_kills[opponentChair()];
  end.score = localOutcome == 1 ? 100 : localOutcome == 2 ? -100 : 0;
  out.push_back(Encode(end));
  m_log.push_back(localOutcome == 1   ? "the local player wins"
                  : localOutcome == 2 ? "the local player loses"
                                      : "the game is drawn");
}

std::vector<ZHZDealer::Payload> ZHZDealer::Timeout() {
  std::vector<Payload> out;
  if (m_stage != kPlaying) return out;
  // Remembered before the turn passes, since the message names the chair that ran out. No piece
  // moves.
  const int chair = m_turn;
  m_turn = 1 - chair;
  MSG_ZHZ_MOVE_TIMEOUT timeout;
  timeout.chair = chair;
  timeout.count = ++m_timeouts[chair];
  timeout.nextChair = m_turn;
  timeout.seconds = m_options.seconds;
  out.push_back(Encode(timeout));
  m_log.push_back("chair " + std::to_string(chair) + " runs out of time");
  OpponentTurns(out);
  return out;
}

ZHZDealer::Payload ZHZDealer::NeedFight(int chair, int count) const {
  MSG_ZHZ_NOTIFY_NEED_FIGHT warning;
  warning.chair = chair;
  warning.count = count;
  return Encode(warning);
}

ZHZDealer::Payload ZHZDealer::AskDraw() const {
  MSG_ZHZ_DRAW_ASK ask;
  ask.nickName = m_options.opponentName;
  return Encode(ask);
}

ZHZDealer::Payload ZHZDealer::GameStates() const {
  MSG_ZHZ_NOTIFY_GAME_STATES states;
  states.chair = m_turn;
  states.seconds = m_options.seconds;
  for (int chair = 0; chair < 2; ++chair) {
    MSG_ZHZ_NOTIFY_GAME_STATES_SeatInfo seat;
    std::string dead(3, '\0');
    for (int arm = 0; arm < 3; ++arm) dead[arm] = m_leaderDead[chair][arm] ? 1 : 0;
    seat.deadLeaders = dead;
    for (int index = 0; index < kCellCount; ++index) {
      const Cell& cell = m_board[index];
      if (cell.chair != chair) continue;
      MSG_ZHZ_NOTIFY_GAME_STATES_ChessInfo info;
      // Masked as in OnReady(): the opponent's pieces show their suit, never their rank.
      info.chess =
          chair == m_options.localChair ? cell.chess : MakeChess(ChessSuitOf(cell.chess), RANK_UNKNOWN);
      // Squares are stored row by row: with a width of 5, index 7 would be x 2, y 1.
      info.x = index % kBoardWidth;
      info.y = index / kBoardWidth;
      seat.chesses.Get().push_back(info);
    }
    states.seats.Get().push_back(seat);
  }
  return Encode(states);
}

void ZHZDealer::OpponentTurns(std::vector<Payload>& out) {
  // Move() hands the turn back, so one pass is enough to leave the loop even when the game goes
  // on.
  while (m_stage == kPlaying && m_turn == opponentChair()) {
    std::vector<SMALL_POINT> path;
    if (!ChooseOpponentMove(path)) {
      m_log.push_back("the opponent cannot move and gives up");
      End(1, out);
      return;
    }
    if (Move(opponentChair(), path, out)) return;
  }
}

bool ZHZDealer::ChooseOpponentMove(std::vector<SMALL_POINT>& path) {
  // The opponent's own view of the board, where it is side 0.
  const int chair = opponentChair();
  GameLogic logic;
  std::vector<SMALL_POINT> own;
  for (int index = 0; index < kCellCount; ++index) {
    const Cell& cell = m_board[index];
    if (cell.chair < 0) continue;
    const SMALL_POINT logicPoint{static_cast<uint8_t>(index % kBoardWidth),
                                 static_cast<uint8_t>(index / kBoardWidth)};
    // Set up as the opponent sees it, so forward means a larger y for either chair.
    const SMALL_POINT view = GameLogic::LogicToView(chair, logicPoint);
    logic.PutChess(cell.chair == chair ? 0 : 1, view, cell.chess);
    if (cell.chair == chair) own.push_back(view);
  }
  // Attacks first, then the farthest forward moves; ties by the seed.
  std::vector<std::vector<SMALL_POINT>> attacks;
  std::vector<std::vector<SMALL_POINT>> advances;
  std::vector<std::vector<SMALL_POINT>> others;
  for (SMALL_POINT from : own) {
    if (!logic.IsMovable(0, from)) continue;
    for (int index = 0; index < kCellCount; ++index) {
      const SMALL_POINT to{static_cast<uint8_t>(index % kBoardWidth),
                           static_cast<uint8_t>(index / kBoardWidth)};
      if (to == from || TraitsAt(to) == 0) continue;
      std::vector<SMALL_POINT> found;
      if (!logic.FindPath(0, from, to, found)) continue;
      // An attack qualifies whatever its result would be: no ranks are compared here.
      if (logic.GetSide(to) == 1) {
        attacks.push_back(found);
      } else if (to.y > from.y) {
        advances.push_back(found);
      } else {
        others.push_back(found);
      }
    }
  }
  // The first non-empty group is used alone, and the seeded generator picks one path from it.
  std::vector<std::vector<SMALL_POINT>>& pool = !attacks.empty()    ? attacks
                                                : !advances.empty() ? advances
                                                                    : others;
  if (pool.empty()) return false;
  std::vector<SMALL_POINT> chosen = pool[m_random() % pool.size()];
  path.clear();
  // Back to the logic frame, in which Move() reads the board.
  for (SMALL_POINT p : chosen) path.push_back(GameLogic::ViewToLogic(chair, p));
  return true;
}

}  // namespace ZedIdeDer
