// The neutral records a mahjong table works on. Each rule set's decoder turns
// its own GAMESTART, RECONNECT and GAMEEND into these, so the table flow, the
// seats and the settlement are written once.
//
// Decoders read per-chair lists through At(): a missing entry reads as the
// empty value (0, false, ""), never past the end of what the server sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One operation offered or chosen: operation bits (0 = pass) and the tile.
struct MJ_OPERATE {
  int op = 0;
  int card = 0;
};
inline bool operator==(const MJ_OPERATE& a, const MJ_OPERATE& b) { return a.op == b.op && a.card == b.card; }

// One ting hint: the discard that leaves the hand waiting on `tiles`, with a
// fan value and the number of unseen tiles per waiting tile.
struct MJTingParam {
  int discard = 0;
  std::string tiles;
  std::vector<int> fans;
  std::vector<int> remains;
};

namespace MJCore {

template <class List>
auto At(const List& list, int i) -> typename std::decay<decltype(list[0])>::type {
  if (i < 0 || static_cast<size_t>(i) >= list.size()) return {};
  return list[i];
}

// A name from a rule set's table of fan names; "" for a value outside it.
template <size_t N>
const char* NameAt(const char* const (&names)[N], int i) {
  return i >= 0 && static_cast<size_t>(i) < N ? names[i] : "";
}

struct GameStart {
  int banker = -1;
  uint8_t indicator = 0;  // the tile the wild-tile reveal stops on
  uint8_t wild = 0;       // 0: none
  int remain = 0;
  std::string hand;  // the local seat's dealt tiles
};

struct ReconnectChair {
  std::string discards;
  std::vector<MJ_OPERATE> melds;
  std::string hand;  // other chairs: only its length counts
  bool autoPlay = false;
  bool xiaGa = false;
  int declaration = 0;  // 0 none, 256 ting, 512 xiao
};

struct Reconnect {
  int banker = -1;
  uint8_t wild = 0;
  int remain = 0;
  ReconnectChair chairs[4];
  int turnChair = -1;
  bool mustDiscard = false;
  std::vector<MJ_OPERATE> offers;
  std::vector<MJTingParam> tings;
};

struct Winner {
  int chair = -1;
  std::vector<MJ_OPERATE> melds;
  std::string hand;
  uint8_t winTile = 0;
};

// Result kinds.
enum { kDrawn = 0, kWonOnDiscard = 1, kSelfDrawn = 2 };

struct GameEnd {
  int kind = kDrawn;
  int banker = -1;
  int discarder = -1;
  // The winner chair field as sent, also for a drawn game: the title and the
  // avatar compare it with the local chair.
  int winner = -1;
  std::vector<Winner> winners;  // empty for a drawn game
  std::string substitutes;      // what the winner's wild tiles stand for, used from the end
  int gold[4] = {0, 0, 0, 0};
  int score[4] = {0, 0, 0, 0};
  int gang[4] = {0, 0, 0, 0};
  bool xiaGa[4] = {false, false, false, false};
  bool kaiKou[4] = {false, false, false, false};  // the chair's hand was opened
  std::vector<std::string> fanItems;              // the fan line's items, prefixes first

  const Winner* FirstWinner() const { return winners.empty() ? nullptr : &winners[0]; }
  int WinnerChair() const { return winners.empty() ? -1 : winners[0].chair; }
  bool LocalWon(int localChair) const {
    if (winners.empty()) return winner == localChair;
    for (const Winner& w : winners)
      if (w.chair == localChair) return true;
    return false;
  }
};

}  // namespace MJCore
