/*
 * Keeps one Chinese chess board in the local player's orientation and decides which moves can be
 * made on it. Stones live in slots_, while grid_ and count_ mirror the live ones per point, so a
 * change to a stone's place or life must be followed by an update of its cells. A board is built
 * first; then OnMoveStone opens the turn, TouchOwnStone collects targets and TapPoint tries the
 * chosen one and puts the board back. The lasting change comes when MoveStone applies the reported
 * move, and OnGoBackMove reverses moves from the server's history.
 */
#include "ChessRules.h"

#include <algorithm>
#include <cstdlib>

#include "util/MyLog.h"

namespace CCHESS {

namespace {

// The palace is columns 3..5 on the three rows nearest its owner: rows 0..2 for the local side,
// 7..9 for the other.
bool InPalace(int x, int y, bool ownSide) {
  return x >= 3 && x <= 5 && (ownSide ? (y >= 0 && y <= 2) : (y >= 7 && y <= 9));
}

// The empty value 100 fails this test as well, so InitStone has to skip empty cells before asking.
bool IsStoneValue(int v) { return (v >= 1 && v <= 7) || (v >= 11 && v <= 17); }

}  // namespace

// Yields 18 back row stones, 4 cannons and 10 soldiers, 32 in all, which is exactly what the slots
// can hold.
std::vector<int> OpeningBoardList() {
  std::vector<int> list(kBoardCells, kEmptyCell);
  const int back[9] = {5, 4, 3, 2, 1, 2, 3, 4, 5};  // red's back row; black's is 10 higher
  for (int x = 0; x < 9; ++x) {
    // List row 0 is the top of red's view, so black's back row fills cells 0..8 and red's fills
    // cells 81..89.
    list[x] = back[x] + 10;
    list[81 + x] = back[x];
  }
  list[2 * 9 + 1] = list[2 * 9 + 7] = 16;
  list[7 * 9 + 1] = list[7 * 9 + 7] = 6;
  for (int x = 0; x < 9; x += 2) {
    list[3 * 9 + x] = 17;
    list[6 * 9 + x] = 7;
  }
  return list;
}

// ---- Board setup ----

void ChessRules::ClearStone() {
  // Only stones and the tables derived from them are emptied; turn, selection and move history
  // stay until Reset.
  slots_.fill(StoneState{});
  slotCount_ = 0;
  RebuildGrid();
}

// Fills the slot alone. The caller must raise slotCount_ and then run RebuildGrid, or the stone
// stays invisible to every lookup by point.
void ChessRules::AddStone(int slot, int type, int x, int y, int id, bool isRed, bool isDead) {
  StoneState& s = slots_[slot];
  s = StoneState{};
  s.type = type;
  s.x = x;
  s.y = y;
  s.ID = id;
  s.isRed = isRed;
  s.isDead = isDead;
}

// The whole list is checked before the first stone is placed, so a refusal leaves an empty board
// and never a partly filled one. The local colour is set even then.
bool ChessRules::InitStone(const std::vector<int>& boardList, bool isRed) {
  ClearStone();
  localIsRed_ = isRed;
  if (boardList.size() != static_cast<size_t>(kBoardCells)) {
    Kestov::MyLogError(kLogTag, "board list of %zu cells refused", boardList.size());
    return false;
  }
  int stones = 0;
  for (size_t i = 0; i < boardList.size(); ++i) {
    int v = boardList[i];
    if (v == kEmptyCell) continue;
    if (!IsStoneValue(v)) {
      Kestov::MyLogError(kLogTag, "board list cell %zu holds %d; board refused", i, v);
      return false;
    }
    ++stones;
  }
  if (stones > kStoneSlots) {
    Kestov::MyLogError(kLogTag, "board list with %d stones refused", stones);
    return false;
  }
  // Turning the list end for end puts black's side at the bottom.
  for (int i = 0; i < kBoardCells; ++i) {
    // Cell 85 holds red's king in the opening. A red player reads it at i = 85, which gives column
    // 4, row 0; a black player reads it at i = 89 - 85 = 4, which gives column 4, row 9.
    int v = boardList[isRed ? i : kBoardCells - 1 - i];
    if (v == kEmptyCell) continue;
    int col = i % 9;
    int row = 9 - i / 9;
    bool red = v < 11;
    // Values 1..7 and 11..17 both become types 0..6: a black cannon, 16, gives 16 - 11 = 5. Slots
    // are numbered in reading order from the top left, and UndoRecord depends on that numbering.
    AddStone(slotCount_, red ? v - 1 : v - 11, col, row, slotCount_, red, false);
    ++slotCount_;
  }
  RebuildGrid();
  return true;
}

bool ChessRules::InitStoneFromBytes(const std::string& boardBytes, bool isRed) {
  std::vector<int> list;
  list.reserve(boardBytes.size());
  // Plain char may be unsigned on some platforms. The cast makes bytes above 127 negative
  // everywhere, and InitStone then refuses them as unknown values.
  for (char c : boardBytes) list.push_back(static_cast<signed char>(c));
  return InitStone(list, isRed);
}

bool ChessRules::ReconnectInitStone(const std::string& records, bool isRed) {
  ClearStone();
  localIsRed_ = isRed;
  if (records.size() % 6 != 0 || records.size() / 6 > static_cast<size_t>(kStoneSlots)) {
    Kestov::MyLogError(kLogTag, "stone records of %zu bytes refused", records.size());
    return false;
  }
  int n = static_cast<int>(records.size() / 6);
  // The grid is not filled until RebuildGrid at the end, so points already used by earlier records
  // are tracked here.
  bool taken[10][9] = {};
  for (int j = 0; j < n; ++j) {
    const char* r = records.data() + 6 * j;
    int type = static_cast<signed char>(r[0]);
    int x = static_cast<signed char>(r[1]);
    int y = static_cast<signed char>(r[2]);
    bool dead = static_cast<signed char>(r[4]) > 0;
    if (type < STONE_JIANG || type > STONE_BING || (!dead && !OnBoard(x, y))) {
      Kestov::MyLogError(kLogTag, "stone record %d (type %d at %d, %d) refused", j, type, x, y);
      ClearStone();
      return false;
    }
    // The dead flag must be asked first: a dead stone may lie off the board, and its coordinates
    // would index outside the table.
    if (!dead && taken[y][x]) {
      Kestov::MyLogError(kLogTag, "stone record %d: second live stone on %d, %d refused", j, x, y);
      ClearStone();
      return false;
    }
    if (!dead) taken[y][x] = true;
    // Dead stones get a slot too, which keeps slot j equal to record j. RebuildGrid leaves them
    // off the grid.
    AddStone(j, type, x, y, static_cast<signed char>(r[3]), r[5] != 0, dead);
    slotCount_ = j + 1;
  }
  RebuildGrid();
  return true;
}

// The reverse of InitStone. For a black local player, red's king at (4, 9) turns to (4, 0) and
// lands in cell (9 - 0) * 9 + 4 = 85 with value 0 + 1.
std::vector<int> ChessRules::ToBoardList() const {
  std::vector<int> list(kBoardCells, kEmptyCell);
  for (int y = 0; y <= 9; ++y) {
    for (int x = 0; x <= 8; ++x) {
      int slot = grid_[y][x];
      if (slot < 0) continue;
      const StoneState& s = slots_[slot];
      int rx = localIsRed_ ? x : 8 - x;
      int ry = localIsRed_ ? y : 9 - y;
      list[(9 - ry) * 9 + rx] = s.type + (s.isRed ? 1 : 11);
    }
  }
  return list;
}

// Recounts one point from the slots, the slow but general way to bring grid_ and count_ back in
// line after any change. The point must be on the board.
void ChessRules::RefreshCell(int x, int y) {
  int first = -1;
  int count = 0;
  for (int i = 0; i < slotCount_; ++i) {
    const StoneState& s = slots_[i];
    if (s.isDead || s.x != x || s.y != y) continue;
    if (first < 0) first = i;
    ++count;
  }
  grid_[y][x] = static_cast<int8_t>(first);
  count_[y][x] = static_cast<uint8_t>(count);
}

void ChessRules::RebuildGrid() {
  grid_ = EmptyGrid();
  for (auto& row : count_) row.fill(0);
  // Walking down from the highest slot lets the lowest live slot on a point write last, the same
  // choice RefreshCell makes.
  for (int i = slotCount_ - 1; i >= 0; --i) {
    const StoneState& s = slots_[i];
    if (s.isDead) continue;
    grid_[s.y][s.x] = static_cast<int8_t>(i);
    ++count_[s.y][s.x];
  }
  // Colours and types are fixed once the board is built: the slots of each
  // colour, and of its kings, in slot order, for the searches of every move.
  colourCount_[0] = colourCount_[1] = 0;
  kingCount_[0] = kingCount_[1] = 0;
  for (int i = 0; i < slotCount_; ++i) {
    const int colour = slots_[i].isRed ? 1 : 0;
    colourSlots_[colour][colourCount_[colour]++] = static_cast<int8_t>(i);
    if (slots_[i].type == STONE_JIANG) kingSlots_[colour][kingCount_[colour]++] = static_cast<int8_t>(i);
  }
}

// A board list may hold several kings of one colour, or none. The lowest live slot wins, and null
// means that colour has no live king.
const StoneState* ChessRules::FirstLiveKing(bool red) const {
  const int colour = red ? 1 : 0;
  for (int k = 0; k < kingCount_[colour]; ++k)
    if (!slots_[kingSlots_[colour][k]].isDead) return &slots_[kingSlots_[colour][k]];
  return nullptr;
}

// ---- Turn and selection ----

void ChessRules::OnMoveStone() {
  myTurn_ = true;
  selectedID_ = -1;
}

void ChessRules::UnselectAll() {
  for (int i = 0; i < slotCount_; ++i) slots_[i].selected = false;
}

bool ChessRules::TouchOwnStone(int slot) {
  if (!myTurn_ || slot < 0 || slot >= slotCount_) return false;
  StoneState& s = slots_[slot];
  // Only a live stone of our colour that still has an ID can be picked up.
  if (s.isDead || s.ID < 0 || s.isRed != localIsRed_) return false;
  // The new state has to be read before UnselectAll wipes the old one; otherwise a second tap on
  // the same stone could never put it down.
  bool nowSelected = !s.selected;
  UnselectAll();
  s.selected = nowSelected;
  selectedID_ = s.ID;
  if (nowSelected) {
    selectionActive_ = true;
    ShowCanMovePoint(s);
  } else {
    selectionActive_ = false;
    targetList_.clear();
  }
  return nowSelected;
}

// Needs the target list that TouchOwnStone filled. A refused point leaves selection and targets as
// they were, so the player can tap another one.
ChessRules::TapResult ChessRules::TapPoint(int x, int y) {
  if (!myTurn_ || !selectionActive_) return TapResult::kNotTaken;
  int slot = -1;
  for (int i = 0; i < slotCount_ && slot < 0; ++i)
    if (!slots_[i].isDead && slots_[i].ID == selectedID_) slot = i;
  if (slot < 0) return TapResult::kNotTaken;
  bool isTarget = false;
  for (const BoardPoint& p : targetList_) isTarget |= p.x == x && p.y == y;
  if (!isTarget) return TapResult::kRefused;
  const StoneState& s = slots_[slot];
  // Trial moves the very slot that s refers to, so the start point is copied first for
  // RecoverTable.
  int fromX = s.x, fromY = s.y;
  int captured;
  Trial(slot, x, y, captured);
  // The target list only knows how stones move. Whether the move leaves the own king attacked
  // shows only with the stone on its new point.
  bool safe = CheckCanMoveStone(s.isRed);
  RecoverTable(slot, fromX, fromY, captured);
  reachList_.clear();
  if (!safe) return TapResult::kRefused;
  // The stone stays selected until the server reports the move.
  selectionActive_ = false;
  targetList_.clear();
  return TapResult::kSend;
}

// ---- Queries ----

const StoneState* ChessRules::GetSlot(int slot) const {
  // Dead stones are returned as well, so callers must look at isDead themselves.
  return slot >= 0 && slot < slotCount_ ? &slots_[slot] : nullptr;
}

int ChessRules::GetStoneSlotByXY(int x, int y) const { return OnBoard(x, y) ? grid_[y][x] : -1; }

int ChessRules::GetStoneIDByXY(int x, int y) const {
  int slot = GetStoneSlotByXY(x, y);
  return slot < 0 ? -1 : slots_[slot].ID;
}

const StoneState* ChessRules::GetStoneByXY(int x, int y) const {
  int slot = GetStoneSlotByXY(x, y);
  return slot < 0 ? nullptr : &slots_[slot];
}

// Both end points are left out: from (0, 0) to (0, 9) the rows 1..8 are summed. Neighbouring
// points, and the stone's own point, give 0.
int ChessRules::GetStoneCountInSingleXY(const StoneState& stone, int x, int y) const {
  if (!OnBoard(x, y) || !OnBoard(stone.x, stone.y)) return -1;
  int count = 0;
  if (x == stone.x) {
    int lo = std::min(y, stone.y), hi = std::max(y, stone.y);
    for (int at = lo + 1; at < hi; ++at) count += count_[at][x];
    return count;
  }
  if (y == stone.y) {
    int lo = std::min(x, stone.x), hi = std::max(x, stone.x);
    for (int at = lo + 1; at < hi; ++at) count += count_[y][at];
    return count;
  }
  return -1;
}

const StoneState* ChessRules::FindTheRedBoss() const { return FirstLiveKing(true); }

const StoneState* ChessRules::FindTheBlackBoss() const { return FirstLiveKing(false); }

// ---- Move tests ----

bool ChessRules::TargetHoldsOwnColour(const StoneState& stone, int x, int y) const {
  const StoneState* t = GetStoneByXY(x, y);
  return t && t->isRed == stone.isRed;
}

// Tests movement only and does not ask about the king's safety; IsLegalMove adds that. It reads
// the current grid, so during a trial it answers for the trial position.
bool ChessRules::CanStoneMoveTo(const StoneState& stone, int x, int y) const {
  if (!OnBoard(x, y) || !OnBoard(stone.x, stone.y)) return false;
  const int adx = std::abs(x - stone.x);
  const int ady = std::abs(y - stone.y);
  // Packs both distances into one number: 1 is one step along a column, 10 one step along a row,
  // 12 and 21 the two horse shapes. Rows differ by 9 at most, so on the board no two shapes share
  // a code.
  const int d = adx * 10 + ady;
  // Written for a side moving up from rows 0..4; the other colour's limits
  // are the same ones seen from its own end of the board. The shape of the
  // move is asked first: it refuses most points without a look at the board.
  const bool up = IsOwnOrientation(stone);
  switch (stone.type) {
    case STONE_JIANG:
      if ((d != 1 && d != 10) || !InPalace(x, y, up)) return false;
      break;
    case STONE_SHI:
      if (adx != 1 || ady != 1 || !InPalace(x, y, up)) return false;
      break;
    case STONE_XIANG:
      // The point midway must be empty: from (2, 0) to (4, 2) that is (3, 1). The row limit keeps
      // the elephant on its own half.
      if (adx != 2 || ady != 2 || !(up ? y <= 4 : y >= 5) || Occupied((stone.x + x) / 2, (stone.y + y) / 2))
        return false;
      break;
    case STONE_MA:
      if (d != 12 && d != 21) return false;
      // The blocking point lies next to the horse along its longer distance. From (1, 0) to (2, 2)
      // the code is 12 and the point asked is (1, 1).
      if (adx == 2 ? Occupied((stone.x + x) / 2, stone.y) : Occupied(stone.x, (stone.y + y) / 2))
        return false;
      break;
    case STONE_JU:
      if ((x != stone.x && y != stone.y) || GetStoneCountInSingleXY(stone, x, y) != 0) return false;
      break;
    case STONE_PAO: {
      if (x != stone.x && y != stone.y) return false;
      const int between = GetStoneCountInSingleXY(stone, x, y);
      // A cannon captures over exactly one stone and otherwise slides over empty points only, so
      // what stands on the target decides which count is needed.
      if (Occupied(x, y) ? between != 1 : between != 0) return false;
      break;
    }
    case STONE_BING: {
      if (d != 1 && d != 10) return false;
      if (up ? y < stone.y : y > stone.y) return false;
      // The local side's soldiers have crossed from row 5 up, the other side's from row 4 down.
      // Until then the sideways step, code 10, is refused.
      const bool crossed = up ? stone.y > 4 : stone.y < 5;
      if (d != 1 && !crossed) return false;
      break;
    }
    default:
      return false;
  }
  // Asked last for all types. It also refuses a stone's own point, where a chariot would count 0
  // stones between.
  return !TargetHoldsOwnColour(stone, x, y);
}

void ChessRules::AppendPoint(int x, int y, bool forSelection) {
  (forSelection ? targetList_ : reachList_).push_back(BoardPoint{x, y});
}

// The type guard makes a call with the wrong kind of stone append nothing, even if the point suits
// the stone's real type.
#define CCHESS_MOVE_TEST(Name, Type)                                                        \
  void ChessRules::Name(const StoneState& stone, int x, int y, bool forSelection) {         \
    if (stone.type == Type && CanStoneMoveTo(stone, x, y)) AppendPoint(x, y, forSelection); \
  }
CCHESS_MOVE_TEST(MoveJiangPoint, STONE_JIANG)
CCHESS_MOVE_TEST(MoveShiPoint, STONE_SHI)
CCHESS_MOVE_TEST(MoveXiangPoint, STONE_XIANG)
CCHESS_MOVE_TEST(MoveMaPoint, STONE_MA)
CCHESS_MOVE_TEST(MoveJuPoint, STONE_JU)
CCHESS_MOVE_TEST(MovePaoPoint, STONE_PAO)
CCHESS_MOVE_TEST(MoveBingPoint, STONE_BING)
#undef CCHESS_MOVE_TEST

int ChessRules::CandidatePoints(const StoneState& stone, BoardPoint out[kMaxCandidates]) const {
  // Every point a stone's test can pass lies at one of these offsets; each
  // table is sorted by dx, then dy, so the points come x outer and y inner as
  // a walk over all 90 points would find them.
  struct Offset {
    int8_t dx, dy;
  };
  static const Offset kStep[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
  static const Offset kDiagonal[] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  static const Offset kElephant[] = {{-2, -2}, {-2, 2}, {2, -2}, {2, 2}};
  static const Offset kHorse[] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};
  int n = 0;
  if (!OnBoard(stone.x, stone.y)) return 0;
  // Chariot and cannon set the array size: 8 other points in the row and 9 in the column make 17.
  // From (0, 0) the order is (0, 1)..(0, 9), then (1, 0)..(8, 0).
  if (stone.type == STONE_JU || stone.type == STONE_PAO) {
    for (int x = 0; x <= 8; ++x) {
      if (x != stone.x) {
        out[n++] = BoardPoint{x, stone.y};
        continue;
      }
      for (int y = 0; y <= 9; ++y)
        if (y != stone.y) out[n++] = BoardPoint{x, y};
    }
    return n;
  }
  const Offset* offsets = kStep;
  int count = 4;
  switch (stone.type) {
    case STONE_SHI:
      offsets = kDiagonal;
      break;
    case STONE_XIANG:
      offsets = kElephant;
      break;
    case STONE_MA:
      offsets = kHorse;
      count = 8;
      break;
    default:  // king and soldier: one step along a line
      break;
  }
  for (int i = 0; i < count; ++i) {
    const int x = stone.x + offsets[i].dx, y = stone.y + offsets[i].dy;
    if (OnBoard(x, y)) out[n++] = BoardPoint{x, y};
  }
  return n;
}

// Targets that would expose the own king are listed too; TapPoint refuses those when they are
// tapped.
void ChessRules::ShowCanMovePoint(const StoneState& stone) {
  targetList_.clear();
  BoardPoint points[kMaxCandidates];
  for (int i = 0, n = CandidatePoints(stone, points); i < n; ++i)
    if (CanStoneMoveTo(stone, points[i].x, points[i].y)) AppendPoint(points[i].x, points[i].y, true);
}

void ChessRules::FindEnemyCanMovePoint(const StoneState& stone) {
  reachList_.clear();
  BoardPoint points[kMaxCandidates];
  for (int i = 0, n = CandidatePoints(stone, points); i < n; ++i)
    if (CanStoneMoveTo(stone, points[i].x, points[i].y)) AppendPoint(points[i].x, points[i].y, false);
}

// ---- Trial move and check test ----

void ChessRules::Trial(int stoneSlot, int toX, int toY, int& capturedSlot) {
  // The stone must be alive and on the board, since its point's count is lowered. RecoverTable
  // reverses the step and needs the start point, which the caller has to remember.
  StoneState& s = slots_[stoneSlot];
  capturedSlot = GetStoneSlotByXY(toX, toY);
  if (capturedSlot == stoneSlot) capturedSlot = -1;
  if (capturedSlot >= 0) {
    // Only the dead flag changes. The taken stone keeps its coordinates and ID, and RecoverTable
    // recognises a trial by those coordinates.
    slots_[capturedSlot].isDead = true;
    --count_[toY][toX];
  }
  const int fromX = s.x, fromY = s.y;
  s.x = toX;
  s.y = toY;
  // The live stone moves one point: a point left empty, or holding only
  // the mover, needs no look at the other stones.
  --count_[fromY][fromX];
  ++count_[toY][toX];
  if (count_[fromY][fromX] == 0) {
    grid_[fromY][fromX] = -1;
  } else {
    RefreshCell(fromX, fromY);
  }
  // After an ordinary capture the count went 1, 0, 1, so the mover stands alone and its slot can
  // be written without a search.
  if (count_[toY][toX] == 1) {
    grid_[toY][toX] = static_cast<int8_t>(stoneSlot);
  } else {
    RefreshCell(toX, toY);
  }
}

bool ChessRules::TempChangeTable(int fromX, int fromY, int toX, int toY, int& stoneSlot, int& capturedSlot) {
  stoneSlot = GetStoneSlotByXY(fromX, fromY);
  capturedSlot = -1;
  if (stoneSlot < 0 || !OnBoard(toX, toY)) {
    // With the slot at -1, a following RecoverTable returns at once, so callers may pair the two
    // calls even after a failure.
    stoneSlot = -1;
    return false;
  }
  Trial(stoneSlot, toX, toY, capturedSlot);
  return true;
}

void ChessRules::RecoverTable(int stoneSlot, int fromX, int fromY, int capturedSlot) {
  if (stoneSlot < 0 || stoneSlot >= slotCount_ || !OnBoard(fromX, fromY)) return;
  StoneState& s = slots_[stoneSlot];
  const int toX = s.x, toY = s.y;
  const bool captured = capturedSlot >= 0 && capturedSlot < slotCount_;
  // The undo of a trial: the live mover back, the stone it took alive on
  // its point again. Anything else is recounted point by point.
  const bool trial = !s.isDead && OnBoard(toX, toY) &&
                     (!captured || (slots_[capturedSlot].isDead && slots_[capturedSlot].x == toX &&
                                    slots_[capturedSlot].y == toY));
  if (captured) slots_[capturedSlot].isDead = false;
  s.x = fromX;
  s.y = fromY;
  if (!trial) {
    if (OnBoard(toX, toY)) RefreshCell(toX, toY);
    RefreshCell(fromX, fromY);
    return;
  }
  // The revived stone is counted before the mover is taken off. After a plain capture the count
  // goes 1, 2, 1 and the point belongs to the captured slot again.
  if (captured) ++count_[toY][toX];
  --count_[toY][toX];
  ++count_[fromY][fromX];
  if (count_[toY][toX] == 0) {
    grid_[toY][toX] = -1;
  } else if (count_[toY][toX] == 1 && captured) {
    grid_[toY][toX] = static_cast<int8_t>(capturedSlot);
  } else {
    RefreshCell(toX, toY);
  }
  if (count_[fromY][fromX] == 1) {
    grid_[fromY][fromX] = static_cast<int8_t>(stoneSlot);
  } else {
    RefreshCell(fromX, fromY);
  }
}

// Whether (x, y) lies in the shape of the stone's move at all (the distance
// codes of its test), blockers and the board aside: what the stone's test
// needs before it can pass.
bool ChessRules::ShapeReaches(const StoneState& stone, int x, int y) {
  const int adx = std::abs(stone.x - x), ady = std::abs(stone.y - y);
  // Must accept every point that CanStoneMoveTo can accept for the type; a narrower shape would
  // drop an attacker and let LegalMoves pass a move that exposes the king.
  switch (stone.type) {
    case STONE_JU:
    case STONE_PAO:
      return adx == 0 || ady == 0;
    case STONE_MA:
      return adx * 10 + ady == 12 || adx * 10 + ady == 21;
    case STONE_SHI:
      return adx == 1 && ady == 1;
    case STONE_XIANG:
      return adx == 2 && ady == 2;
    default:  // king and soldier: one step along a line
      return adx + ady == 1;
  }
}

bool ChessRules::KingSafe(bool moverIsRed, const int8_t* attackers, int count) const {
  const StoneState* red = FirstLiveKing(true);
  const StoneState* black = FirstLiveKing(false);
  // Holds whichever side moved: two kings on one column with 0 stones between them fail the test.
  if (red && black && red->x == black->x && GetStoneCountInSingleXY(*red, black->x, black->y) == 0)
    return false;
  const StoneState* mine = moverIsRed ? red : black;
  if (!mine) return true;
  // Only whether the king's point is in a stone's reach matters, so each
  // stone's test is asked about that point alone.
  for (int k = 0; k < count; ++k) {
    const StoneState& s = slots_[attackers[k]];
    // The attacker list may be older than the current trial, so a stone just captured is skipped
    // here. Blockers are read afresh, which catches a line or a horse's leg opened by the move.
    if (!s.isDead && CanStoneMoveTo(s, mine->x, mine->y)) return false;
  }
  return true;
}

// Blockers are ignored on purpose, because the trial move may remove one. The result depends only
// on the king's point and the opposing stones' places.
int ChessRules::Attackers(bool moverIsRed, int x, int y, int8_t out[kStoneSlots]) const {
  const int other = moverIsRed ? 0 : 1;
  int n = 0;
  for (int k = 0; k < colourCount_[other]; ++k) {
    const StoneState& s = slots_[colourSlots_[other][k]];
    if (!s.isDead && ShapeReaches(s, x, y)) out[n++] = colourSlots_[other][k];
  }
  return n;
}

// Collects the attackers anew on each call, so it stays right when the king itself has moved.
bool ChessRules::CheckCanMoveStone(bool moverIsRed) const {
  const StoneState* mine = FirstLiveKing(moverIsRed);
  int8_t attackers[kStoneSlots];
  const int count = mine ? Attackers(moverIsRed, mine->x, mine->y, attackers) : 0;
  return KingSafe(moverIsRed, attackers, count);
}

// Works for either colour and does not ask whose turn it is. The board is back in its old state on
// return, whatever the answer.
bool ChessRules::IsLegalMove(int slot, int x, int y) {
  if (slot < 0 || slot >= slotCount_ || slots_[slot].isDead) return false;
  const StoneState& s = slots_[slot];
  if (!CanStoneMoveTo(s, x, y)) return false;
  int fromX = s.x, fromY = s.y;
  int captured;
  Trial(slot, x, y, captured);
  bool safe = CheckCanMoveStone(s.isRed);
  RecoverTable(slot, fromX, fromY, captured);
  return safe;
}

void ChessRules::LegalMoves(std::vector<Move>& out) {
  out.clear();
  BoardPoint points[kMaxCandidates];
  const int colour = localIsRed_ ? 1 : 0;
  // While a stone other than the king moves, the king's point and the
  // opposing stones stay: those whose move can reach that point at all are
  // found once (a stone taken in a trial is dead and skipped).
  const StoneState* king = FirstLiveKing(localIsRed_);
  int8_t attackers[kStoneSlots];
  const int count = king ? Attackers(localIsRed_, king->x, king->y, attackers) : 0;
  for (int k = 0; k < colourCount_[colour]; ++k) {
    const int i = colourSlots_[colour][k];
    const StoneState& s = slots_[i];
    if (s.isDead) continue;
    const int fromX = s.x, fromY = s.y;
    for (int c = 0, n = CandidatePoints(s, points); c < n; ++c) {
      const int x = points[c].x, y = points[c].y;
      if (!CanStoneMoveTo(s, x, y)) continue;
      int captured;
      Trial(i, x, y, captured);
      // A king's step changes the point under attack, so the list gathered for its old point no
      // longer applies and the full test runs.
      const bool safe =
          s.type == STONE_JIANG ? CheckCanMoveStone(localIsRed_) : KingSafe(localIsRed_, attackers, count);
      RecoverTable(i, fromX, fromY, captured);
      if (safe) out.push_back(Move{i, fromX, fromY, x, y});
    }
  }
}

// ---- Reported moves and take-backs ----

bool ChessRules::MoveStone(int fromX, int fromY, int toX, int toY, bool capture, bool ownMove,
                           Applied* applied) {
  if (applied) *applied = Applied{};
  if (!OnBoard(fromX, fromY) || !OnBoard(toX, toY) || (fromX == toX && fromY == toY)) {
    Kestov::MyLogError(kLogTag, "reported move (%d, %d) -> (%d, %d) refused", fromX, fromY, toX, toY);
    return false;
  }
  myTurn_ = false;
  // Both slots are looked up before anything moves; afterwards the target point could answer with
  // the mover itself.
  int mover = GetStoneSlotByXY(fromX, fromY);
  int target = GetStoneSlotByXY(toX, toY);
  // Recorded before the capture below sets the taken stone's ID to -1, so the history keeps the ID
  // it had in play. The move is recorded even if no stone stood on the start point.
  moveHistory_.push_back(MoveRecord{capture ? 1 : 0, target < 0 ? -1 : slots_[target].ID, fromX, fromY, toX,
                                    toY, ownMove ? 1 : 0});
  if (mover < 0) Kestov::MyLogError(kLogTag, "reported move from (%d, %d): no stone there", fromX, fromY);
  if (!capture && target >= 0)
    Kestov::MyLogError(kLogTag, "reported move onto (%d, %d) without capture: two stones there", toX, toY);
  // A capture reported for an empty target changes nothing but the mover.
  if (capture && target >= 0) {
    // The taken stone keeps its coordinates, and UndoRecord later brings it back on that point.
    slots_[target].isDead = true;
    slots_[target].ID = -1;
    RefreshCell(toX, toY);
    if (applied) applied->captured = target;
  }
  if (mover >= 0) {
    StoneState& s = slots_[mover];
    s.x = toX;
    s.y = toY;
    s.selected = false;
    RefreshCell(fromX, fromY);
    RefreshCell(toX, toY);
    if (applied) applied->stone = mover;
  }
  return true;
}

bool ChessRules::CanTakeBack() const {
  for (const MoveRecord& r : moveHistory_)
    if (r.ownMove == 1) return true;
  return false;
}

bool ChessRules::UndoRecord(const int8_t* rec, int n, Undone* out) {
  // A record made by the local chair is already in the local orientation. Others are turned by
  // half a turn: (1, 7) becomes (8 - 1, 9 - 7) = (7, 2).
  bool asIs = rec[6] == backChair_;
  int fromX = asIs ? rec[2] : 8 - rec[2];
  int fromY = asIs ? rec[3] : 9 - rec[3];
  int toX = asIs ? rec[4] : 8 - rec[4];
  int toY = asIs ? rec[5] : 9 - rec[5];
  // The slide runs backwards, so its start is the move's target and its end the move's start.
  Undone u{-1, toX, toY, fromX, fromY, -1};
  int stone = GetStoneSlotByXY(toX, toY);
  if (stone >= 0) {
    slots_[stone].x = fromX;
    slots_[stone].y = fromY;
    RefreshCell(toX, toY);
    RefreshCell(fromX, fromY);
    u.stone = stone;
  } else {
    Kestov::MyLogError(kLogTag, "take-back: no stone on (%d, %d)", toX, toY);
  }
  // The mover has to be off the target point first. With both stones there, the lookup by point
  // would return the lower slot, which might be the restored one.
  if (rec[0] != -1) {
    // InitStone numbers the slots from the top left, and the other player reads the board from the
    // opposite end, so with 32 stones slot 0 there is slot 31 here. A recorded -1 restores nothing
    // either way: turned, it becomes 32, past the last slot.
    int index = asIs ? rec[1] : n - 1 - rec[1];
    // An index outside the slots restores no stone, nor does a stone that
    // was captured off the board.
    if (index >= 0 && index < slotCount_ && !OnBoard(slots_[index].x, slots_[index].y)) {
      Kestov::MyLogError(kLogTag, "take-back: captured stone %d has no point on the board", index);
    } else if (index >= 0 && index < slotCount_) {
      StoneState& c = slots_[index];
      c.ID = index;
      c.isDead = false;
      RefreshCell(c.x, c.y);
      u.restored = index;
    }
  }
  if (out) *out = u;
  return true;
}

bool ChessRules::OnGoBackMove(int chair, bool twoMoves, const std::string& history,
                              std::vector<Undone>* undone) {
  if (undone) undone->clear();
  const size_t need = twoMoves ? 14 : 7;
  if (history.size() % 7 != 0 || history.size() < need) {
    Kestov::MyLogError(kLogTag, "take-back history of %zu bytes refused", history.size());
    return false;
  }
  // Every record to be undone is checked before any state changes, so a bad second record cannot
  // leave one move undone. With 21 bytes and two moves, the records at 7 and 14 are checked.
  for (size_t at = history.size() - need; at < history.size(); at += 7) {
    const signed char* r = reinterpret_cast<const signed char*>(history.data() + at);
    if (!OnBoard(r[2], r[3]) || !OnBoard(r[4], r[5])) {
      Kestov::MyLogError(kLogTag, "take-back record (%d, %d) -> (%d, %d) refused", r[2], r[3], r[4], r[5]);
      return false;
    }
  }
  const int n = slotCount_;
  // The copy and the chair must be in place before UndoRecord runs: the record pointer below
  // points into the copy, and the chair decides how a record is turned.
  backHistory_ = history;
  backChair_ = chair;
  // CanTakeBack answers false from here until a further own move is recorded.
  moveHistory_.clear();
  const int8_t* last = reinterpret_cast<const int8_t*>(backHistory_.data() + backHistory_.size() - 7);
  Undone u;
  UndoRecord(last, n, &u);
  if (undone) undone->push_back(u);
  if (twoMoves) {
    // The newest move is undone first, because the earlier one may have ended on a point that the
    // later move left or captured on.
    UndoRecord(last - 7, n, &u);
    if (undone) undone->push_back(u);
  }
  return true;
}

void ChessRules::SetGoBack() {
  // Without the turn, TouchOwnStone returns false and TapPoint answers kNotTaken until OnMoveStone
  // is called again.
  myTurn_ = false;
  targetList_.clear();
}

void ChessRules::Reset() {
  // The local colour is kept; the next InitStone or ReconnectInitStone sets it.
  ClearStone();
  myTurn_ = false;
  selectedID_ = -1;
  selectionActive_ = false;
  targetList_.clear();
  reachList_.clear();
  moveHistory_.clear();
  requestAllowed_ = true;
}

}  // namespace CCHESS
