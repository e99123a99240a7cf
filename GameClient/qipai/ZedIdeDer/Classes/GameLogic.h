// The ZedIdeDer rules model: a board of pieces built for one question (can
// this piece reach that cell, and by which path) and thrown away, plus the
// static layout and frame questions.
//
// Sides: 0 is the local player, 1 the opponent, in the view frame (our
// headquarters row at y = 0). The logic frame is the server's: chair 0 at
// y = 0, chair 1 at y = 16.
//
// Everything that may come from the server (points, paths, layouts) is
// range-checked here; a refusal is logged and answered with false or an
// empty result, never with an access outside the tables.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AstarRouter.h"
#include "ChessDefines.h"
#include "ChessboardTables.h"

namespace ZedIdeDer {

class GameLogic {
 public:
  static constexpr int kRecordCount = 2 * kPiecesPerSide;  // 50

  GameLogic();

  void Reset();
  // Refuses (false, logged) an outside point, an occupied cell, a side other
  // than 0 or 1, the byte 0 and a model that already holds 50 pieces.
  bool PutChess(int side, SMALL_POINT point, CHESS chess);

  // The piece on a cell and its side; 0 and -1 for an empty or outside cell.
  CHESS GetChess(SMALL_POINT point) const;
  int GetSide(SMALL_POINT point) const;

  bool IsMovable(int side, SMALL_POINT point) const;
  bool IsPlacable(int side, SMALL_POINT point) const;
  static bool IsLayable(SMALL_POINT point, CHESS chess);

  // path: the whole way from `from` to `to`, both included; emptied on failure.
  bool FindPath(int side, SMALL_POINT from, SMALL_POINT to, std::vector<SMALL_POINT>& path);
  bool FindPathOfArmy(SMALL_POINT from, SMALL_POINT to, std::vector<SMALL_POINT>& path);
  bool FindPathOfNavy(SMALL_POINT from, SMALL_POINT to, std::vector<SMALL_POINT>& path);
  bool FindPathOfAirman(SMALL_POINT from, SMALL_POINT to, std::vector<SMALL_POINT>& path);

  // For chair 1 the board turns by half a turn; any other chair sees the
  // server's frame. Its own inverse. A point outside the board is refused
  // (logged) and comes back as kOutsidePoint, which every test here rejects.
  static SMALL_POINT ViewToLogic(int chair, SMALL_POINT point);
  static SMALL_POINT LogicToView(int chair, SMALL_POINT point);
  static constexpr SMALL_POINT kOutsidePoint{0xFF, 0xFF};

  // A point from integer message fields; false (logged) when outside the board.
  static bool MakePoint(int64_t x, int64_t y, SMALL_POINT& point);

  // Path bytes of a move message (x, y per point). Decoding refuses an odd
  // length, a point outside the board and more points than cells.
  static bool DecodePath(const std::string& bytes, std::vector<SMALL_POINT>& path);
  static std::string EncodePath(const std::vector<SMALL_POINT>& path);

  // Layouts (33 bytes in LAYOUT_POINTS order).
  static bool IsValidLayout(const std::string& layout);
  // The draw is the client's random source (util/Random.h) unless one is given.
  static void RandomLayout(std::string& layout);
  static void RandomLayout(std::string& layout, const std::function<long()>& draw);

  // Where a layout of `view` puts its pieces on the board: LogicToView(view,
  // entry i) for every non-zero byte i. Refuses (logged, empty result) a
  // layout that is not 33 bytes long or holds a byte that is no piece; the
  // opponent's layouts arrive with hidden ranks and pass.
  struct Placement {
    SMALL_POINT point;
    CHESS chess;
  };
  static bool LayoutPlacements(int view, const std::string& layout, std::vector<Placement>& out);

 private:
  struct Record {
    CHESS chess;
    int8_t side;
    SMALL_POINT point;
    int8_t nextFree;
  };
  static constexpr int8_t kNoRecord = -1;

  bool IsEmpty(SMALL_POINT point) const { return board_[CellIndex(point)] == kNoRecord; }
  const Record* RecordAt(SMALL_POINT point) const;

  Record records_[kRecordCount];
  int8_t freeHead_;
  int8_t board_[kCellCount];
  AstarRouter router_;
};

}  // namespace ZedIdeDer
