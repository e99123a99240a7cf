// Plays the local TRSX seat through its buttons, as a player would: on the
// arrangement board it presses the hint, then the finish button. Returns what it
// pressed ("" when nothing was up), for printing. Used by the end-to-end tests and
// the desktop host's --play 5004.
#pragma once

#include <string>

namespace TRSX {
class CTieRenGame;
}

struct TieRenAutoPlay {
  std::string Step(TRSX::CTieRenGame* game);

 private:
  bool m_hinted = false;
};
