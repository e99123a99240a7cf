// The endgame tables: 160 names by board index (0 the regular opening, 1 to
// 151 the endgames, 152 to 159 placeholders) and 152 boards. Boards 0 and 1
// are built in; boards 2 to 151 are content of the module's resources, one
// line each in kEndgameBoardsFile: the board index, then its 90 cell values.
// A board that is missing there or that the rules core refuses fills no
// board list.
#pragma once

#include <string>
#include <vector>

namespace CCHESS {

constexpr int kEndgameNameCount = 160;
constexpr int kEndgameBoardCount = 152;
constexpr char kEndgameBoardsFile[] = "game/chinesechess/endgame/boards.txt";

extern const char* const Table_XQCJ_Name[kEndgameNameCount];

// The name of a board index, or null outside 0..159.
const char* EndgameName(int index);
// The board list of a board index; empty outside 0..151 or for a board the
// resources lack or the core refuses. Boards 2 to 151 are read once.
const std::vector<int>& EndgameBoard(int index);
// Reads boards from the resource text into 152 slots (a line that is not an
// index in 2..151 and 90 accepted values is logged and skipped).
std::vector<std::vector<int>> ParseEndgameBoards(const std::string& text);
// Forgets the boards read, so that the next EndgameBoard reads them again.
void ReloadEndgameBoards();

}  // namespace CCHESS
