// Plays the local NiuNiu seat through its buttons, as a player would: the bid row
// gets `bid`, the bet row `bet`, the type row the hint and, when the hint picked a
// niu, the niu button. Returns what it pressed ("" when nothing was up), for
// printing. Used by the end-to-end tests and the desktop host's --play 5002.
#pragma once

#include <string>

class CNiuNiuGame;

struct NiuNiuAutoPlay {
  int bid = 1;  // button index 0..4
  int bet = 1;  // button index 0..4 (5, 10, 15, 20, 25)
  std::string Step(CNiuNiuGame* game);

 private:
  // The type row the hint was pressed on: a row put up again (a reconnect's
  // restore) gets the hint again.
  const void* m_hinted = nullptr;
};
