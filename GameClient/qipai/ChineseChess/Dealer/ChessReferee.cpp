/*
 * Runs one table of Chinese chess as a state machine driven by the client's payloads. Start sends
 * the board, OnRequest takes the board or the colour choice and enters play through BeginPlay, and
 * each accepted move then goes through Apply, which updates both rules cores, reports the move and
 * may call End. The opponent answers within the same call, so the replies collect in one ordered
 * list. The position follows from m_board and m_moves, which Rebuild replays after a take-back. A
 * request that does not fit the stage or the turn yields an empty list.
 */
#include "ChessReferee.h"

#include <cstdio>

#include "ChessEndgames.h"
#include "ChineseChess/chess_messages.h"
#include "util/MyLog.h"

namespace CCHESS {

namespace {

const char kTag[] = "ChessReferee";
// Sent in place of a chair number when no side is to move because the game is over.
constexpr int kNobody = 255;
// What a capture is worth to the opponent, by stone type.
const int kValue[7] = {1000, 2, 2, 4, 9, 5, 1};

ChessReferee::Payload Encode(tproto::MessageWithOpcode& message) {
  Kestov::Serializer sr;
  message.SerializeWithSR(sr);
  return ChessReferee::Payload(reinterpret_cast<const char*>(sr.Start()), sr.Used());
}

uint32_t OpcodeOf(const ChessReferee::Payload& payload) {
  if (payload.size() < 4) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  // The lowest byte comes first, so bytes 01 02 00 00 give 1 + 2 * 256 = 513. The top byte is
  // widened to unsigned before the shift, because as an int a value of 128 or more would reach the
  // sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

template <class Msg>
bool Decode(const ChessReferee::Payload& payload, Msg& message) {
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  return message.Unserialize(p, p + payload.size());
}

const char* SideName(bool red) { return red ? "红方" : "黑方"; }

}  // namespace

ChessReferee::ChessReferee(const Options& options) : m_options(options), m_random(options.seed) {
  m_board = EndgameBoard(options.boardIndex);
}

std::string ChessReferee::PointText(int x, int y) {
  char text[16];
  std::snprintf(text, sizeof text, "(%d,%d)", x, y);
  return text;
}

std::vector<ChessReferee::Payload> ChessReferee::Start() {
  std::vector<Payload> out;
  MSG_CHESS_INITSTONE board;
  board.chair = m_options.localChair;
  board.boardIndex = m_options.boardIndex;
  out.push_back(Encode(board));
  // A client on chair 0 must send its board next, while one on chair 1 must choose its colour.
  // OnRequest accepts just the request that belongs to the stage set here.
  m_stage = m_options.localChair == 0 ? kBoard : kColours;
  m_log.push_back("棋局 " +
                  std::string(EndgameName(m_options.boardIndex) ? EndgameName(m_options.boardIndex) : "?"));
  return out;
}

void ChessReferee::Rebuild() {
  // Both cores start from the same list, and the second argument tells each whether its own side
  // is red. m_red therefore has to be set before this runs.
  for (int chair = 0; chair < 2; ++chair) m_rules[chair].InitStone(m_board, chair == m_red);
  for (const Move& m : m_moves) {
    const int other = 1 - m.chair;
    m_rules[m.chair].MoveStone(m.fromX, m.fromY, m.toX, m.toY, m.capture == 1, true);
    // The other chair sees the board turned by half a circle, so x becomes 8 - x and y becomes 9 -
    // y: the mover's (1, 2) is (7, 7) here. Both cores must get each move or their positions drift
    // apart.
    m_rules[other].MoveStone(8 - m.fromX, 9 - m.fromY, 8 - m.toX, 9 - m.toY, m.capture == 1, false);
  }
}

void ChessReferee::BeginPlay(std::vector<Payload>& out) {
  m_stage = kPlaying;
  // The old moves must go before Rebuild, which would otherwise replay them onto the new board.
  m_moves.clear();
  Rebuild();
  MSG_CHESS_GAMESTART start;
  start.redChair = m_red;
  out.push_back(Encode(start));
  m_turn = m_red;
  m_log.push_back(std::string("红方: ") + (m_red == m_options.localChair ? "本地玩家" : "对手"));
  // When the opponent holds red, its first move is reported right behind the start message in the
  // same list.
  if (m_turn == Opponent()) OpponentMoves(out);
}

void ChessReferee::End(int winner, std::vector<Payload>& out) {
  m_stage = kOver;
  m_turn = -1;
  // With a stake of 20 and chair 1 winning, the results are -20 and +20. A negative winner means a
  // draw and gives both chairs 0.
  for (int chair = 0; chair < 2; ++chair)
    m_results[chair] = winner < 0 ? 0 : chair == winner ? m_options.stake : -m_options.stake;
  MSG_CHESS_GAMEEND end;
  end.boardIndex = m_options.boardIndex;
  end.resultByChair.push_back(m_results[0]);
  end.resultByChair.push_back(m_results[1]);
  out.push_back(Encode(end));
  m_log.push_back(winner < 0 ? "和棋" : std::string(SideName(winner == m_red)) + "胜");
  const int mine = m_results[m_options.localChair];
  m_log.push_back("本地玩家 " + std::string(mine > 0 ? "+" : "") + std::to_string(mine));
}

void ChessReferee::Apply(int chair, int fromX, int fromY, int toX, int toY, std::vector<Payload>& out) {
  const int other = 1 - chair;
  // The target point has to be looked up before the cores move, since afterwards the mover itself
  // stands there. A negative slot means the point was empty.
  const int captured = m_rules[chair].GetStoneSlotByXY(toX, toY);
  Move move{chair, fromX, fromY, toX, toY, captured >= 0 ? 1 : -1, captured >= 0 ? captured : 0};
  m_moves.push_back(move);
  m_rules[chair].MoveStone(fromX, fromY, toX, toY, captured >= 0, true);
  m_rules[other].MoveStone(8 - fromX, 9 - fromY, 8 - toX, 9 - toY, captured >= 0, false);
  const bool otherRed = other == m_red;
  // Check is read from the core of the side that must reply, after the move has been made in it.
  const bool check = !m_rules[other].CheckCanMoveStone(otherRed);
  std::vector<ChessRules::Move> replies;
  m_rules[other].LegalMoves(replies);
  // The move is already in m_moves, so it counts towards the limit: with maxPlies at 400 the 400th
  // move is the last.
  const bool over = replies.empty() || plies() >= m_options.maxPlies;
  if (captured >= 0) ++m_captures;
  if (check) ++m_checks;
  MSG_CHESS_MOVESTONE report;
  report.capture = captured >= 0;
  report.fromX = fromX;
  report.fromY = fromY;
  report.chair = chair;
  report.nextChair = over ? kNobody : other;
  report.toX = toX;
  report.toY = toY;
  report.jiang = check;
  report.juesha = false;
  // Mate needs both a check and no reply. A side left without a move but not in check also loses,
  // yet this flag stays false.
  report.jiangsi = check && replies.empty();
  out.push_back(Encode(report));
  m_log.push_back(std::string(SideName(chair == m_red)) + " " + PointText(fromX, fromY) + "->" +
                  PointText(toX, toY) + (captured >= 0 ? " 吃" : "") + (check ? " 将军" : "") +
                  (report.jiangsi ? " 将死" : ""));
  if (over) {
    // Having no reply is tested first, so a mate on the very last allowed move is a win and not a
    // draw.
    End(replies.empty() ? chair : -1, out);
    return;
  }
  m_turn = other;
}

void ChessReferee::OpponentMoves(std::vector<Payload>& out) {
  // Callers need not ask whether the game goes on: after End the stage is kOver, and this returns
  // without a move.
  if (m_stage != kPlaying || m_turn != Opponent()) return;
  ChessRules& mine = m_rules[Opponent()];
  std::vector<ChessRules::Move> moves;
  mine.LegalMoves(moves);
  if (moves.empty()) return;
  // The random pick is drawn even when a capture replaces it, so each opponent move uses one draw
  // and the same seed and requests repeat the same game.
  size_t best = m_random() % moves.size();
  int bestValue = 0;
  for (size_t i = 0; i < moves.size(); ++i) {
    const StoneState* target = mine.GetStoneByXY(moves[i].toX, moves[i].toY);
    // A plain move counts as 0, so even a stone worth 1 is taken in preference. Of equal captures
    // the first one listed stays, because the comparison is strict.
    if (target != nullptr && kValue[target->type] > bestValue) {
      bestValue = kValue[target->type];
      best = i;
    }
  }
  const ChessRules::Move& m = moves[best];
  Apply(Opponent(), m.fromX, m.fromY, m.toX, m.toY, out);
}

std::string ChessReferee::History() const {
  std::string bytes;
  for (const Move& m : m_moves) {
    // Each move becomes seven bytes in this order, so three moves give 21 bytes. A capture of -1
    // is stored as the byte 0xFF.
    const int values[7] = {m.capture, m.captured, m.fromX, m.fromY, m.toX, m.toY, m.chair};
    for (int v : values) bytes.push_back(static_cast<char>(v));
  }
  return bytes;
}

void ChessReferee::TakeBack(int answeringChair, bool accepted, std::vector<Payload>& out) {
  const int requester = 1 - answeringChair;
  // The requester's own last move goes, and the answer to it when one came.
  const bool twoMoves = m_turn == requester;
  MSG_CHESS_GOBACK answer;
  answer.chair = answeringChair;
  // The history is taken before the list is cut, so it still holds the moves about to be undone.
  answer.history = History();
  // If it is the requester's turn, the opponent has already replied and two moves must exist;
  // otherwise one is enough. With a single move played and the turn back at the requester, consent
  // is turned into a refusal.
  answer.accepted = accepted && m_moves.size() >= (twoMoves ? 2u : 1u);
  answer.twoMoves = twoMoves;
  out.push_back(Encode(answer));
  if (!answer.accepted) {
    m_log.push_back("悔棋被拒绝");
    return;
  }
  m_moves.resize(m_moves.size() - (twoMoves ? 2 : 1));
  // The cores are not stepped backwards; the shortened list is replayed from the starting board,
  // which also brings captured stones back.
  Rebuild();
  m_turn = requester;
  ++m_takeBacks;
  m_log.push_back(std::string("悔棋 ") + (twoMoves ? "两步" : "一步"));
  if (m_turn == Opponent()) OpponentMoves(out);
}

std::vector<ChessReferee::Payload> ChessReferee::OpponentAsks(int kind) {
  std::vector<Payload> out;
  if (m_stage != kPlaying || (kind != 3 && kind != 4 && kind != 5)) return out;
  // Remembers which question is open. OnRequest takes an answer to a take-back or a draw only when
  // it matches this, and a later question replaces an earlier one.
  m_pendingAsk = kind;
  MSG_CHESS_SHOW_MESSAGE ask;
  ask.chair = Opponent();
  ask.kind = kind;
  out.push_back(Encode(ask));
  return out;
}

std::vector<ChessReferee::Payload> ChessReferee::OnRequest(const Payload& payload) {
  std::vector<Payload> out;
  const int local = m_options.localChair;
  switch (OpcodeOf(payload)) {
    case MSG_CCHESS_BOARDDATA_REQUEST::kOpcode: {
      MSG_CCHESS_BOARDDATA_REQUEST request;
      if (!Decode(payload, request) || m_stage != kBoard) break;
      std::vector<int> list;
      // The cast through signed char makes byte 0xFF read as -1 whether or not plain char is
      // signed on the platform.
      for (char c : request.boardList.Get()) list.push_back(static_cast<signed char>(c));
      // A temporary core tries the list first, so m_board changes only after the list has been
      // accepted.
      if (!ChessRules().InitStone(list, true)) {
        Kestov::MyLogError(kTag, "the client's board is refused");
        break;
      }
      m_board = list;
      MSG_CHESS_ALLREADY ready;
      ready.chair = local;
      out.push_back(Encode(ready));
      MSG_CHESS_SELECT select;
      select.chair = local;
      select.changed = m_options.opponentPicksRed;
      out.push_back(Encode(select));
      m_red = m_options.opponentPicksRed ? 1 : 0;
      BeginPlay(out);
      break;
    }
    case MSG_CHESS_SELECT_REQUEST::kOpcode: {
      MSG_CHESS_SELECT_REQUEST request;
      if (!Decode(payload, request) || m_stage != kColours) break;
      // Red chosen by chair 1 swaps the colours.
      const bool changed = (local == 1) == bool(request.red);
      MSG_CHESS_SELECT select;
      select.chair = local;
      select.changed = changed;
      out.push_back(Encode(select));
      // A change means chair 1 plays red. For local chair 1, asking for red compares true with
      // true and sets m_red to 1, while asking for black leaves chair 0 red.
      m_red = changed ? 1 : 0;
      BeginPlay(out);
      break;
    }
    case MSG_CHESS_MOVESTONE_REQUEST::kOpcode: {
      MSG_CHESS_MOVESTONE_REQUEST request;
      if (!Decode(payload, request) || m_stage != kPlaying || m_turn != local) break;
      ChessRules& mine = m_rules[local];
      int slot = -1;
      // The client names a stone by its ID in its own numbering, so the search uses the local core
      // and takes the first living stone of the local colour with that ID.
      for (int i = 0; i < mine.GetSlotCount() && slot < 0; ++i) {
        const StoneState* s = mine.GetSlot(i);
        if (!s->isDead && s->ID == request.stoneId && s->isRed == (local == m_red)) slot = i;
      }
      if (slot < 0 || !mine.IsLegalMove(slot, request.toX, request.toY)) {
        Kestov::MyLogError(kTag, "move of stone %d to (%d, %d) refused", int(request.stoneId),
                           int(request.toX), int(request.toY));
        break;
      }
      const StoneState* s = mine.GetSlot(slot);
      // The start point is passed by value, so it stays valid while Apply moves the stone that s
      // points to.
      Apply(local, s->x, s->y, request.toX, request.toY, out);
      OpponentMoves(out);
      break;
    }
    case MSG_CCHESS_GOBACK_REQUEST::kOpcode: {
      if (m_stage != kPlaying) break;
      MSG_CHESS_SHOW_MESSAGE asked;
      asked.chair = local;
      asked.kind = 5;
      // The client's own request is shown to it first, then the answer follows in the same list.
      out.push_back(Encode(asked));
      TakeBack(Opponent(), m_options.acceptTakeBack, out);
      break;
    }
    case MSG_CCHESS_PEACE_REQUEST::kOpcode: {
      if (m_stage != kPlaying) break;
      MSG_CHESS_SHOW_MESSAGE asked;
      asked.chair = local;
      asked.kind = 4;
      out.push_back(Encode(asked));
      MSG_CHESS_PEACE_OR_GIVEUP answer;
      answer.chair = Opponent();
      answer.agreed = m_options.acceptDraw;
      answer.kind = 4;
      out.push_back(Encode(answer));
      // End comes after the answer, so the client learns of the agreement before the result.
      if (m_options.acceptDraw) End(-1, out);
      break;
    }
    case MSG_CCHESS_SELECT_GOBACK_REQUEST::kOpcode: {
      MSG_CCHESS_SELECT_GOBACK_REQUEST request;
      if (!Decode(payload, request) || m_stage != kPlaying || m_pendingAsk != 5) break;
      // The question is closed before the answer is acted on, so a second answer to it is ignored.
      m_pendingAsk = 0;
      TakeBack(local, request.agree, out);
      break;
    }
    case MSG_CCHESS_SELECT_PEACE_REQUEST::kOpcode: {
      MSG_CCHESS_SELECT_PEACE_REQUEST request;
      if (!Decode(payload, request) || m_stage != kPlaying || m_pendingAsk != 4) break;
      m_pendingAsk = 0;
      MSG_CHESS_PEACE_OR_GIVEUP answer;
      answer.chair = local;
      answer.agreed = request.agree;
      answer.kind = 4;
      out.push_back(Encode(answer));
      if (request.agree) End(-1, out);
      break;
    }
    case MSG_CCHESS_SELECT_GIVEUP_REQUEST::kOpcode: {
      MSG_CCHESS_SELECT_GIVEUP_REQUEST request;
      if (!Decode(payload, request) || m_stage != kPlaying) break;
      MSG_CHESS_PEACE_OR_GIVEUP answer;
      answer.kind = 3;
      // One request serves two purposes. With a give-up by the opponent pending, it is the local
      // player's answer, and agreeing wins the game; otherwise it is the local player's own
      // give-up, and the opponent wins.
      if (m_pendingAsk == 3) {
        // The answer to the opponent's give-up.
        m_pendingAsk = 0;
        answer.chair = local;
        answer.agreed = request.agree;
        out.push_back(Encode(answer));
        if (request.agree) End(local, out);
        break;
      }
      if (!request.agree) break;
      answer.chair = local;
      answer.agreed = true;
      out.push_back(Encode(answer));
      m_log.push_back("本地玩家认输");
      End(Opponent(), out);
      break;
    }
    default:
      break;
  }
  return out;
}

ChessReferee::Payload ChessReferee::Reconnect() const {
  const int local = m_options.localChair;
  MSG_CHESS_RECONNECT state;
  state.boardIndex = m_options.boardIndex;
  state.redChair = m_red;
  state.gameTimeByChair.push_back(1100);
  state.gameTimeByChair.push_back(1000);
  // Before play the client gets the raw board list; in the other stages it gets the stones as they
  // stand in its own core.
  if (m_stage == kColours || m_stage == kBoard) {
    state.phase = 2;
    state.seconds = 20;
    // Either way this names chair 1: local chair 0 gives its opponent, and local chair 1 gives
    // itself.
    state.selectChair = local == 0 ? Opponent() : local;
    std::string cells;
    for (int v : m_board) cells.push_back(static_cast<char>(v));
    state.boardList = cells;
    return Encode(state);
  }
  state.phase = 3;
  state.seconds = 45;
  state.moveChair = m_turn < 0 ? kNobody : m_turn;
  std::string records;
  const ChessRules& mine = m_rules[local];
  for (int i = 0; i < mine.GetSlotCount(); ++i) {
    const StoneState* s = mine.GetSlot(i);
    // Six bytes per slot, captured stones included, with the slot index as the fourth byte.
    const int values[6] = {s->type, s->x, s->y, i, s->isDead ? 1 : 0, s->isRed ? 1 : 0};
    for (int v : values) records.push_back(static_cast<char>(v));
  }
  state.stones = records;
  return Encode(state);
}

}  // namespace CCHESS
