// The local player's Chinese chess board as rules, without sprites: the stone
// slots, the move tests of every stone type, the trial move with take-back,
// the check test, and the reported moves and take-backs applied to the board.
// The board view keeps one sprite per slot and only mirrors what this says.
//
// Orientation: x is the column 0..8 from the left, y the row 0..9 from the
// bottom of the screen; the local player always owns rows 0..4. The other
// player sees the board turned by half a turn, (x, y) -> (8 - x, 9 - y).
//
// Board list: 90 cell values row by row from the top of red's orientation
// (black's back row); 1..7 a red king, advisor, elephant, horse, chariot,
// cannon, soldier, 11..17 the same black stones, 100 an empty point.
//
// Everything from the server is range-checked; a refusal is logged under the
// tag "ChineseChess" and changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace CCHESS {

constexpr char kLogTag[] = "ChineseChess";

enum STONE_TYPE {
  STONE_JIANG = 0,  // king
  STONE_SHI = 1,    // advisor
  STONE_XIANG = 2,  // elephant
  STONE_MA = 3,     // horse
  STONE_JU = 4,     // chariot
  STONE_PAO = 5,    // cannon
  STONE_BING = 6,   // soldier
};

constexpr int kStoneSlots = 32;
constexpr int kBoardCells = 90;
constexpr int kEmptyCell = 100;

// The board list of the standard opening position.
std::vector<int> OpeningBoardList();

struct StoneState {
  int type = 0;
  int x = 0;
  int y = 0;
  int ID = -1;  // the slot while alive in play; -1 once captured by a reported move
  bool isDead = false;
  bool isRed = false;
  bool selected = false;
};

struct BoardPoint {
  int x;
  int y;
  bool operator==(const BoardPoint& o) const { return x == o.x && y == o.y; }
};

// One applied move, in the local orientation.
struct MoveRecord {
  int capture;     // 0 or 1
  int capturedID;  // ID of the stone on the target before the move, -1 none
  int fromX, fromY, toX, toY;
  int ownMove;  // 1 when the local side made the move
};

class ChessRules {
 public:
  ChessRules() = default;

  // ---- Board setup ----
  // Builds the stones of a board list in the local orientation; for a black
  // local player the list is turned end for end. Refuses (cleared board) a
  // list that is not 90 long, holds another value or more than 32 stones.
  bool InitStone(const std::vector<int>& boardList, bool isRed);
  // The same from a message: one signed byte per cell.
  bool InitStoneFromBytes(const std::string& boardBytes, bool isRed);
  // Stone records, 6 signed bytes each: type, x, y, index, dead (> 0), red
  // (non-zero); record j fills slot j. Refuses (cleared board) a length that
  // is no multiple of 6, more than 32 records, a type out of range, a live
  // stone off the board and two live stones on one point. A captured stone
  // is never drawn, so its point may lie off the board; a take-back then
  // restores no stone for it.
  bool ReconnectInitStone(const std::string& records, bool isRed);
  void ClearStone();

  // The live position as a board list in red's orientation.
  std::vector<int> ToBoardList() const;

  // ---- Turn and selection (the touch handler's state) ----
  void OnMoveStone();  // the local side's turn begins
  bool IsMyTurn() const { return myTurn_; }
  // A tap on an own stone: toggles it. Returns whether it is now selected;
  // then the target list holds its targets, else the selection has ended.
  bool TouchOwnStone(int slot);
  enum class TapResult {
    kNotTaken,  // no active selection
    kRefused,   // no target, or the own king would be attacked: error sound
    kSend,      // send the move of the selected stone to the point
  };
  TapResult TapPoint(int x, int y);
  int GetSelectedID() const { return selectedID_; }
  bool IsSelectionActive() const { return selectionActive_; }
  const std::vector<BoardPoint>& GetTargetList() const { return targetList_; }
  const std::vector<BoardPoint>& GetReachList() const { return reachList_; }

  // ---- Queries (live stones only) ----
  const StoneState* GetSlot(int slot) const;
  int GetSlotCount() const { return slotCount_; }
  bool IsLocalRed() const { return localIsRed_; }
  int GetStoneSlotByXY(int x, int y) const;
  int GetStoneIDByXY(int x, int y) const;
  const StoneState* GetStoneByXY(int x, int y) const;
  // -1 off the stone's row and column, else the live stones strictly between.
  int GetStoneCountInSingleXY(const StoneState& stone, int x, int y) const;
  const StoneState* FindTheRedBoss() const;
  const StoneState* FindTheBlackBoss() const;

  // ---- Move tests ----
  // Each appends (x, y) to the target list (forSelection) or the reach list
  // when the stone may move there. Stones of the local colour move up the
  // board; the others' palace, river and soldier limits are mirrored.
  void MoveJiangPoint(const StoneState& stone, int x, int y, bool forSelection);
  void MoveShiPoint(const StoneState& stone, int x, int y, bool forSelection);
  void MoveXiangPoint(const StoneState& stone, int x, int y, bool forSelection);
  void MoveMaPoint(const StoneState& stone, int x, int y, bool forSelection);
  void MoveJuPoint(const StoneState& stone, int x, int y, bool forSelection);
  void MovePaoPoint(const StoneState& stone, int x, int y, bool forSelection);
  void MoveBingPoint(const StoneState& stone, int x, int y, bool forSelection);
  // All 90 points, x outer, y inner, into the emptied target or reach list
  // (only the points the stone's type can reach at all are asked).
  void ShowCanMovePoint(const StoneState& stone);
  void FindEnemyCanMovePoint(const StoneState& stone);
  // The test of the stone's type alone, without touching the lists.
  bool CanStoneMoveTo(const StoneState& stone, int x, int y) const;

  // ---- Trial move and check test ----
  // The stone on (toX, toY) is marked dead and the one on (fromX, fromY)
  // takes the target; false when no live stone stands on the start point.
  bool TempChangeTable(int fromX, int fromY, int toX, int toY, int& stoneSlot, int& capturedSlot);
  void RecoverTable(int stoneSlot, int fromX, int fromY, int capturedSlot);
  // True when the mover's king is neither facing the other king on an open
  // column nor in reach of a stone of the other colour. Without the mover's
  // king there is nothing to attack and the test passes; without the other
  // king only the facing rule is skipped.
  bool CheckCanMoveStone(bool moverIsRed) const;
  // The stone's reach followed by the trial and the check test.
  bool IsLegalMove(int slot, int x, int y);

  struct Move {
    int slot;
    int fromX, fromY, toX, toY;
  };
  // Every move of the local side that passes the check test, stones in slot
  // order, targets x outer and y inner.
  void LegalMoves(std::vector<Move>& out);

  // ---- Reported moves and take-backs ----
  struct Applied {
    int stone = -1;     // slot of the stone that moved, -1 none
    int captured = -1;  // slot of the stone taken, -1 none
  };
  // A move reported by the server, local orientation. Refuses (logged,
  // nothing changes) a point off the board.
  bool MoveStone(int fromX, int fromY, int toX, int toY, bool capture, bool ownMove,
                 Applied* applied = nullptr);
  const std::vector<MoveRecord>& GetMoveHistory() const { return moveHistory_; }
  // The take-back button is offered once the local side has a move on record.
  bool CanTakeBack() const;

  struct Undone {
    int stone;                   // slot moved back, -1 none
    int fromX, fromY, toX, toY;  // the slide, local orientation
    int restored;                // slot brought back to life, -1 none
  };
  // Undoes the last move (and the one before when twoMoves) of the server's
  // history, 7 signed bytes per move. chair: the local player's chair.
  // Refuses (logged, nothing changes) a history too short or not a multiple
  // of 7 long, or a point off the board.
  bool OnGoBackMove(int chair, bool twoMoves, const std::string& history,
                    std::vector<Undone>* undone = nullptr);
  const std::string& GetBackHistory() const { return backHistory_; }
  int GetBackChair() const { return backChair_; }

  void SetRequestAllowed(bool allowed) { requestAllowed_ = allowed; }
  bool IsRequestAllowed() const { return requestAllowed_; }
  // Clears the my-turn flag (take-back under way) and the target list.
  void SetGoBack();
  // A new game: no stones, no turn, no selection, requests allowed.
  void Reset();

 private:
  static bool OnBoard(int x, int y) { return x >= 0 && x <= 8 && y >= 0 && y <= 9; }
  bool IsOwnOrientation(const StoneState& stone) const { return stone.isRed == localIsRed_; }
  bool TargetHoldsOwnColour(const StoneState& stone, int x, int y) const;
  // The points a stone's test can pass at all (a line for chariot and cannon,
  // the fixed steps of the others), on the board, x outer and y inner.
  static constexpr int kMaxCandidates = 17;
  int CandidatePoints(const StoneState& stone, BoardPoint out[kMaxCandidates]) const;
  bool Occupied(int x, int y) const { return grid_[y][x] >= 0; }
  void RefreshCell(int x, int y);
  void RebuildGrid();
  const StoneState* FirstLiveKing(bool red) const;
  static bool ShapeReaches(const StoneState& stone, int x, int y);
  // The live stones of the other colour whose move can reach (x, y) at all.
  int Attackers(bool moverIsRed, int x, int y, int8_t out[kStoneSlots]) const;
  // The check test with the attackers of the king's point given.
  bool KingSafe(bool moverIsRed, const int8_t* attackers, int count) const;
  void AddStone(int slot, int type, int x, int y, int id, bool isRed, bool isDead);
  void AppendPoint(int x, int y, bool forSelection);
  void UnselectAll();
  bool UndoRecord(const int8_t* rec, int n, Undone* out);
  void Trial(int stoneSlot, int toX, int toY, int& capturedSlot);

  std::array<StoneState, kStoneSlots> slots_{};
  int slotCount_ = 0;  // slots 0..slotCount_-1 hold stones
  // By colour (0 black, 1 red), in slot order: every stone's slot and the
  // kings' slots, set when the board is built.
  int8_t colourSlots_[2][kStoneSlots] = {};
  int colourCount_[2] = {0, 0};
  int8_t kingSlots_[2][kStoneSlots] = {};
  int kingCount_[2] = {0, 0};
  // Per point the lowest slot of a live stone there (-1 none) and how many
  // live stones stand there (more than one only after inconsistent reports).
  std::array<std::array<int8_t, 9>, 10> grid_ = EmptyGrid();
  std::array<std::array<uint8_t, 9>, 10> count_{};
  bool localIsRed_ = true;

  bool myTurn_ = false;
  int selectedID_ = -1;
  bool selectionActive_ = false;
  bool requestAllowed_ = true;
  std::vector<BoardPoint> targetList_;
  std::vector<BoardPoint> reachList_;
  std::vector<MoveRecord> moveHistory_;
  std::string backHistory_;
  int backChair_ = -1;

  static std::array<std::array<int8_t, 9>, 10> EmptyGrid() {
    std::array<std::array<int8_t, 9>, 10> g{};
    for (auto& row : g) row.fill(-1);
    return g;
  }
};

}  // namespace CCHESS
