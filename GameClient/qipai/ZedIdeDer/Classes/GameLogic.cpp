/*
 * Holds the pieces of one position and answers which cells a piece may reach, be laid on or be
 * moved to, and it also decodes and checks points, paths and layout strings. A cell stores the
 * index of a record, and free records are chained in a list that PutChess draws from. FindPath
 * checks both ends first, then hands the search to the method of the mover's arm; the army search
 * runs first for navy and air too. The searches share router_, so each must call Begin before
 * using it.
 */
#include "GameLogic.h"

#include <cstdlib>

#include "util/MyLog.h"
#include "util/Random.h"

namespace ZedIdeDer {

namespace {

bool IsHeadquarters(SMALL_POINT p) { return (TraitsAt(p) & BOARD_HEADQUARTERS) != 0; }
bool IsSea(SMALL_POINT p) { return (TraitsAt(p) & BOARD_SEA) != 0; }
bool IsLand(SMALL_POINT p) { return (TraitsAt(p) & BOARD_LAND) != 0; }

SMALL_POINT Offset(SMALL_POINT p, int dx, int dy) {
  // Wraps below 0 to 255, which the unsigned inside test rejects.
  return SMALL_POINT{static_cast<uint8_t>(p.x + dx), static_cast<uint8_t>(p.y + dy)};
}

}  // namespace

GameLogic::GameLogic() { Reset(); }

void GameLogic::Reset() {
  for (int8_t& cell : board_) cell = kNoRecord;
  for (int i = 0; i < kRecordCount; ++i) {
    // Chains every record to the next one, and the last to kNoRecord, which is how PutChess
    // recognises that none are left.
    records_[i] =
        Record{0, 0, SMALL_POINT{0, 0}, static_cast<int8_t>(i + 1 < kRecordCount ? i + 1 : kNoRecord)};
  }
  freeHead_ = 0;
}

bool GameLogic::PutChess(int side, SMALL_POINT point, CHESS chess) {
  if (!IsInsideBoard(point)) {
    Kestov::MyLogError(kLogTag, "PutChess: cell (%u, %u) outside the board refused", point.x, point.y);
    return false;
  }
  if (side != 0 && side != 1) {
    Kestov::MyLogError(kLogTag, "PutChess: side %d refused", side);
    return false;
  }
  if (chess == 0) {
    Kestov::MyLogError(kLogTag, "PutChess: empty piece byte on (%u, %u) refused", point.x, point.y);
    return false;
  }
  if (!IsEmpty(point)) {
    Kestov::MyLogError(kLogTag, "PutChess: cell (%u, %u) already holds a piece", point.x, point.y);
    return false;
  }
  if (freeHead_ == kNoRecord) {
    Kestov::MyLogError(kLogTag, "PutChess: all %d piece records in use", kRecordCount);
    return false;
  }
  int8_t id = freeHead_;
  Record& r = records_[id];
  // The next free index has to be read before the record is overwritten, as the new contents set
  // it to kNoRecord.
  freeHead_ = r.nextFree;
  r = Record{chess, static_cast<int8_t>(side), point, kNoRecord};
  board_[CellIndex(point)] = id;
  return true;
}

const GameLogic::Record* GameLogic::RecordAt(SMALL_POINT point) const {
  if (!IsInsideBoard(point)) return nullptr;
  int8_t id = board_[CellIndex(point)];
  return id == kNoRecord ? nullptr : &records_[id];
}

CHESS GameLogic::GetChess(SMALL_POINT point) const {
  const Record* r = RecordAt(point);
  return r ? r->chess : 0;
}

int GameLogic::GetSide(SMALL_POINT point) const {
  const Record* r = RecordAt(point);
  return r ? r->side : -1;
}

bool GameLogic::IsMovable(int side, SMALL_POINT point) const {
  const Record* r = RecordAt(point);
  if (!r || r->side != side) return false;
  uint8_t traits = TraitsAt(point);
  // Pieces on a headquarters cell never move again.
  return traits != 0 && (traits & BOARD_HEADQUARTERS) == 0;
}

bool GameLogic::IsPlacable(int side, SMALL_POINT point) const {
  if (!IsInsideBoard(point)) return false;
  const Record* r = RecordAt(point);
  // An own piece blocks the target and an opponent piece does not. This also rules out a move onto
  // the starting cell, which holds the mover itself.
  if (r && r->side == side) return false;
  if (IsHeadquarters(point)) {
    // A side may enter the opponent's headquarters, never its own.
    if (side == 0) return point.y != 0;
    if (side == 1) return point.y != 16;
    return true;
  }
  return TraitsAt(point) != 0;
}

bool GameLogic::IsLayable(SMALL_POINT point, CHESS chess) {
  // Cells off the board have no traits and fail the layout test. Army may lie on any layout cell,
  // air needs sea and navy needs land; an empty byte has arm 0 and is refused.
  uint8_t traits = TraitsAt(point);
  if ((traits & BOARD_LAYOUT) == 0) return false;
  switch (ChessSuitOf(chess)) {
    case SUIT_AIR:
      return (traits & BOARD_SEA) != 0;
    case SUIT_NAVY:
      return (traits & BOARD_LAND) != 0;
    case SUIT_ARMY:
      return true;
    default:
      return false;
  }
}

bool GameLogic::FindPath(int side, SMALL_POINT from, SMALL_POINT to, std::vector<SMALL_POINT>& path) {
  path.clear();
  if (!IsMovable(side, from) || !IsPlacable(side, to)) return false;
  int dx = std::abs(to.x - from.x);
  int dy = std::abs(to.y - from.y);
  // From (5, 3) to (5, 4) the distances are 0 and 1, so the step is accepted with no look at
  // railways. A diagonal step adds up to 2 and needs the search of the arm.
  if (dx + dy == 1) {
    // One orthogonal step, whatever the arm and the two cells.
    path = {from, to};
    return true;
  }
  // A headquarters cell is entered only by one orthogonal step.
  if (IsHeadquarters(to)) return false;
  switch (ChessSuitOf(GetChess(from))) {
    case SUIT_ARMY:
      return FindPathOfArmy(from, to, path);
    case SUIT_NAVY:
      return FindPathOfNavy(from, to, path);
    case SUIT_AIR:
      return FindPathOfAirman(from, to, path);
    default:
      return false;
  }
}

bool GameLogic::FindPathOfArmy(SMALL_POINT from, SMALL_POINT to, std::vector<SMALL_POINT>& path) {
  path.clear();
  // Outside points have no railway, so the range check comes for free here.
  const uint32_t mask = RailwaysAt(from) & RailwaysAt(to);
  if (mask == 0) return false;
  static const int kSteps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
  router_.Begin(from, to);
  SMALL_POINT c;
  while (router_.PopItem(c)) {
    for (const auto& step : kSteps) {
      SMALL_POINT n = Offset(c, step[0], step[1]);
      if ((RailwaysAt(n) & mask) == 0) continue;
      // The target is tested before the emptiness check, because it may hold the opponent piece
      // being attacked. Cells passed on the way must be empty.
      if (n == to) {
        router_.End(path);
        return true;
      }
      // A piece of either side blocks the way.
      if (IsEmpty(n)) router_.Pass(n.x, n.y);
    }
  }
  return false;
}

bool GameLogic::FindPathOfNavy(SMALL_POINT from, SMALL_POINT to, std::vector<SMALL_POINT>& path) {
  // Rail is tried first. The sea search that follows needs a sea cell at the start, on the way and
  // at the target, and moves in the four straight directions only.
  if (FindPathOfArmy(from, to, path)) return true;
  if (!IsSea(from) || !IsInsideBoard(to)) return false;
  static const int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  router_.Begin(from, to);
  SMALL_POINT c;
  while (router_.PopItem(c)) {
    for (const auto& step : kSteps) {
      SMALL_POINT n = Offset(c, step[0], step[1]);
      if (!IsSea(n)) continue;
      if (n == to) {
        router_.End(path);
        return true;
      }
      if (IsEmpty(n)) router_.Pass(n.x, n.y);
    }
  }
  return false;
}

bool GameLogic::FindPathOfAirman(SMALL_POINT from, SMALL_POINT to, std::vector<SMALL_POINT>& path) {
  if (FindPathOfArmy(from, to, path)) return true;
  // An air piece starting from a sea cell has only the railway. A flight is returned as its two
  // end points, and the target's own conditions have already been checked by FindPath.
  if (!IsLand(from) || !IsInsideBoard(to)) return false;
  // From land an air piece flies straight over whatever lies between.
  path = {from, to};
  return true;
}

SMALL_POINT GameLogic::ViewToLogic(int chair, SMALL_POINT point) {
  if (!IsInsideBoard(point)) {
    Kestov::MyLogError(kLogTag, "frame change: cell (%u, %u) outside the board refused", point.x, point.y);
    return kOutsidePoint;
  }
  // Chair 1 sees the board turned by half a circle: (2, 5) becomes (8, 11), and a second turn
  // gives (2, 5) again. That is why LogicToView can call this same method.
  if (chair != 1) return point;
  return SMALL_POINT{static_cast<uint8_t>(10 - point.x), static_cast<uint8_t>(16 - point.y)};
}

SMALL_POINT GameLogic::LogicToView(int chair, SMALL_POINT point) { return ViewToLogic(chair, point); }

bool GameLogic::MakePoint(int64_t x, int64_t y, SMALL_POINT& point) {
  // The range is checked at full width, because narrowing first would turn an x of 256 into a
  // valid 0.
  if (x < 0 || x > 10 || y < 0 || y > 16) {
    Kestov::MyLogError(kLogTag, "cell (%lld, %lld) outside the board refused", static_cast<long long>(x),
                       static_cast<long long>(y));
    return false;
  }
  point = SMALL_POINT{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
  return true;
}

bool GameLogic::DecodePath(const std::string& bytes, std::vector<SMALL_POINT>& path) {
  path.clear();
  // Two bytes make a point, so an odd length is refused, as is a path longer than the 187 cells of
  // the board (374 bytes). An empty string is accepted and gives an empty path.
  if (bytes.size() % 2 != 0 || bytes.size() / 2 > static_cast<size_t>(kCellCount)) {
    Kestov::MyLogError(kLogTag, "path of %zu bytes refused", bytes.size());
    return false;
  }
  path.reserve(bytes.size() / 2);
  for (size_t i = 0; i < bytes.size(); i += 2) {
    SMALL_POINT p{static_cast<uint8_t>(bytes[i]), static_cast<uint8_t>(bytes[i + 1])};
    if (!IsInsideBoard(p)) {
      Kestov::MyLogError(kLogTag, "path point %zu at (%u, %u) outside the board refused", i / 2, p.x, p.y);
      // Points already read are dropped, so a refused path never leaves a usable first part
      // behind.
      path.clear();
      return false;
    }
    path.push_back(p);
  }
  return true;
}

std::string GameLogic::EncodePath(const std::vector<SMALL_POINT>& path) {
  std::string bytes;
  bytes.reserve(path.size() * 2);
  for (SMALL_POINT p : path) {
    bytes.push_back(static_cast<char>(p.x));
    bytes.push_back(static_cast<char>(p.y));
  }
  return bytes;
}

bool GameLogic::IsValidLayout(const std::string& layout) {
  if (layout.size() != kLayoutCellCount) return false;
  int counts[256] = {};
  int pieces = 0;
  for (size_t i = 0; i < layout.size(); ++i) {
    CHESS b = static_cast<CHESS>(layout[i]);
    if (b == 0) continue;
    // These are army ranks 1 to 9, navy 1 to 8 and air 1 to 7, in all 24 different bytes. The
    // hidden rank is not among them.
    bool known = (b >= 0x21 && b <= 0x29) || (b >= 'A' && b <= 'H') || (b >= 'a' && b <= 'g');
    if (!known || !IsLayable(LAYOUT_POINTS[i], b)) return false;
    // Only the army bomb (0x21) may appear twice. That makes 24 + 1 = 25, so a string that reaches
    // the full count holds exactly one complete set.
    if (++counts[b] > (b == '!' ? 2 : 1)) return false;
    if (++pieces > kPiecesPerSide) return false;
  }
  return pieces == kPiecesPerSide;
}

void GameLogic::RandomLayout(std::string& layout) {
  RandomLayout(layout, [] { return Kestov::RandomDraw(); });
}

void GameLogic::RandomLayout(std::string& layout, const std::function<long()>& draw) {
  layout.assign(kLayoutCellCount, '\0');
  // Navy and air are placed before army, since they are limited to one kind of cell while army
  // fits on any layout cell and could use up theirs. The order lists 8 + 7 + 1 + 9 = 25 pieces.
  std::string order;
  for (char c = 'A'; c <= 'H'; ++c) order.push_back(c);
  for (char c = 'a'; c <= 'g'; ++c) order.push_back(c);
  order.push_back('!');
  for (char c = '!'; c <= 0x29; ++c) order.push_back(c);
  for (char piece : order) {
    unsigned long r = static_cast<unsigned long>(draw());
    // The unsigned value keeps the remainder from going negative. A draw of 32 gives start 33,
    // which wraps to cell 0 below; from there the cells are tried in turn until a free one suits
    // the arm.
    int start = static_cast<int>(r % kLayoutCellCount) + 1;
    for (int k = 0; k < kLayoutCellCount; ++k) {
      int i = (start + k) % kLayoutCellCount;
      if (layout[i] == 0 && IsLayable(LAYOUT_POINTS[i], static_cast<CHESS>(piece))) {
        layout[i] = piece;
        break;
      }
    }
  }
}

bool GameLogic::LayoutPlacements(int view, const std::string& layout, std::vector<Placement>& out) {
  out.clear();
  if (layout.size() != kLayoutCellCount) {
    Kestov::MyLogError(kLogTag, "layout of %zu bytes refused", layout.size());
    return false;
  }
  for (size_t i = 0; i < layout.size(); ++i) {
    CHESS b = static_cast<CHESS>(layout[i]);
    if (b == 0) continue;
    // Looser than IsValidLayout: an incomplete set passes, and so does the hidden rank, so an
    // opponent's covered pieces can be placed. One unknown byte refuses the whole layout and
    // empties the output.
    if (!IsKnownChess(b)) {
      Kestov::MyLogError(kLogTag, "layout byte %zu (0x%02x) is no piece; layout refused", i, b);
      out.clear();
      return false;
    }
    out.push_back(Placement{LogicToView(view, LAYOUT_POINTS[i]), b});
  }
  return true;
}

}  // namespace ZedIdeDer
