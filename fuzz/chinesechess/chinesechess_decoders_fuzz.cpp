// Every Chinese chess decoder of server bytes over arbitrary input. The first
// byte picks the decoder, the rest is its input. Beyond "no crash": an accepted
// board list reads back as itself from either side, accepted stone records
// leave every live stone on its own point of the board, and a reported move or
// take-back keeps the board's point index in step with its stones.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChessEndgames.h"
#include "ChessRules.h"
#include "android/log_capture.h"

namespace {

using CCHESS::ChessRules;
using CCHESS::StoneState;

void Check(bool condition) {
  if (!condition) std::abort();
}

// The point index agrees with the stones: each live stone is found on its
// point, which lies on the board.
void CheckConsistent(const ChessRules& rules) {
  int live = 0;
  for (int i = 0; i < rules.GetSlotCount(); ++i) {
    const StoneState* s = rules.GetSlot(i);
    if (s->isDead) continue;
    ++live;
    Check(s->x >= 0 && s->x <= 8 && s->y >= 0 && s->y <= 9);
    const StoneState* at = rules.GetStoneByXY(s->x, s->y);
    Check(at != nullptr && !at->isDead && at->x == s->x && at->y == s->y);
  }
  int found = 0;
  for (int x = 0; x <= 8; ++x)
    for (int y = 0; y <= 9; ++y) found += rules.GetStoneByXY(x, y) != nullptr;
  Check(found <= live);
}

std::vector<int> SignedCells(const std::string& bytes) {
  std::vector<int> list;
  for (char c : bytes) list.push_back(static_cast<signed char>(c));
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static android_log::LogCapture quiet;  // refusals are expected here: keep them off stderr
  quiet.Clear();
  if (size == 0) return 0;
  const int which = data[0] % 5;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  ChessRules rules;
  switch (which) {
    case 0: {  // a board list, from both sides
      for (bool red : {true, false}) {
        if (!rules.InitStoneFromBytes(bytes, red)) {
          Check(rules.GetSlotCount() == 0);
          continue;
        }
        Check(rules.ToBoardList() == SignedCells(bytes));
        CheckConsistent(rules);
      }
      break;
    }
    case 1: {  // stone records
      if (rules.ReconnectInitStone(bytes, (size & 1) != 0)) {
        Check(static_cast<size_t>(rules.GetSlotCount()) * 6 == bytes.size());
        CheckConsistent(rules);
      } else {
        Check(rules.GetSlotCount() == 0);
      }
      break;
    }
    case 2: {  // reported moves over the opening, six bytes each
      rules.InitStone(CCHESS::OpeningBoardList(), (size & 1) != 0);
      for (size_t at = 0; at + 6 <= bytes.size(); at += 6) {
        const signed char* m = reinterpret_cast<const signed char*>(bytes.data() + at);
        rules.MoveStone(m[0], m[1], m[2], m[3], m[4] & 1, m[5] & 1);
        CheckConsistent(rules);
      }
      break;
    }
    case 3: {  // a take-back history after the moves of its own records
      rules.InitStone(CCHESS::OpeningBoardList(), true);
      for (size_t at = 0; at + 7 <= bytes.size(); at += 7) {
        const signed char* r = reinterpret_cast<const signed char*>(bytes.data() + at);
        rules.MoveStone(r[2], r[3], r[4], r[5], r[0] != -1, r[6] == 0);
      }
      rules.OnGoBackMove(size % 3 == 0 ? 1 : 0, (size & 2) != 0, bytes);
      CheckConsistent(rules);
      break;
    }
    default: {  // the endgame boards' resource text
      const std::vector<std::vector<int>> boards = CCHESS::ParseEndgameBoards(bytes);
      Check(boards.size() == static_cast<size_t>(CCHESS::kEndgameBoardCount));
      for (const std::vector<int>& board : boards)
        if (!board.empty()) Check(ChessRules().InitStone(board, true));
      break;
    }
  }
  return 0;
}
