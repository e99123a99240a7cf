// ZedIdeDer board words shared by the rules model, the board view and the table.
//
// The board is 11 columns (x 0..10) by 17 rows (y 0..16); the cell index is
// y * 11 + x. A point travelling as one 16-bit value has x in the low byte and
// y in the high byte. A piece byte (CHESS) holds the arm in bits 5..7 and the
// rank in bits 0..4; 0 is no piece, rank 15 an opponent piece whose rank is
// hidden from us.
#pragma once

#include <cstdint>

namespace ZedIdeDer {

// Tag of the rules model's log lines (refusals of hostile input).
constexpr char kLogTag[] = "ZedIdeDer";

constexpr int kBoardWidth = 11;
constexpr int kBoardHeight = 17;
constexpr int kCellCount = kBoardWidth * kBoardHeight;  // 187
constexpr int kLayoutCellCount = 33;
constexpr int kPiecesPerSide = 25;

struct SMALL_POINT {
  uint8_t x;
  uint8_t y;
};

inline bool operator==(SMALL_POINT a, SMALL_POINT b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(SMALL_POINT a, SMALL_POINT b) { return !(a == b); }

inline uint16_t PackPoint(SMALL_POINT p) { return static_cast<uint16_t>(p.x | (p.y << 8)); }
inline SMALL_POINT UnpackPoint(uint16_t v) {
  return SMALL_POINT{static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
}

// Tested unsigned, so a value that wrapped below 0 is outside too.
inline bool IsInsideBoard(SMALL_POINT p) { return p.x <= 10 && p.y <= 16; }
inline int CellIndex(SMALL_POINT p) { return p.y * kBoardWidth + p.x; }  // REQUIRES: inside

typedef uint8_t CHESS;

enum ChessSuit : uint8_t {
  SUIT_ARMY = 1,
  SUIT_NAVY = 2,
  SUIT_AIR = 3,
};

enum ChessRank : uint8_t {
  RANK_BOMB = 1,
  RANK_PAI = 2,
  RANK_LIAN = 3,
  RANK_YING = 4,
  RANK_TUAN = 5,
  RANK_LV = 6,
  RANK_SHI = 7,
  RANK_JUN = 8,
  RANK_40 = 9,
  RANK_UNKNOWN = 15,
};

inline int ChessSuitOf(CHESS c) { return c >> 5; }
inline int ChessRankOf(CHESS c) { return c & 0x1F; }
inline CHESS MakeChess(int suit, int rank) { return static_cast<CHESS>((suit << 5) | (rank & 0x1F)); }

// The leader is the highest rank of its arm: army 9, navy 8, air 7.
inline int LeaderRankOf(int suit) {
  switch (suit) {
    case SUIT_ARMY:
      return RANK_40;
    case SUIT_NAVY:
      return RANK_JUN;
    case SUIT_AIR:
      return RANK_SHI;
    default:
      return 0;
  }
}

// A piece we can show: a known rank of its arm, or the hidden rank.
inline bool IsKnownChess(CHESS c) {
  int leader = LeaderRankOf(ChessSuitOf(c));
  int rank = ChessRankOf(c);
  return leader != 0 && ((rank >= 1 && rank <= leader) || rank == RANK_UNKNOWN);
}

// The image word of a rank on the piece face.
const char* ChessRankWord(int rank);

enum MoveResult : uint8_t {
  MOVE_RESULT_MOVE = 1,   // plain move to an empty cell
  MOVE_RESULT_WIN = 2,    // defender removed, mover takes its cell
  MOVE_RESULT_LOSS = 3,   // mover removed, defender stays
  MOVE_RESULT_EQUAL = 4,  // both removed, equal ranks
  MOVE_RESULT_BOMB = 5,   // both removed, a bomb took part
};

}  // namespace ZedIdeDer
