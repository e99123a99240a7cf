// The four-player settlement: the core's layer (title, the winner's melds,
// hand and winning tile, the fans as text four to a line, the board of names,
// scores and gold with the win, discard, self-draw and banker marks, the
// avatar and the four buttons) filled from the game's own game end.
#pragma once

#include "GBMJMessages.h"
#include "MJGameEnd.h"

namespace GBMJ {

class GBMJGame;

class GBMJGameEnd : public MJGameEnd {
 public:
  ENGINE_CREATE_FUNC(GBMJGameEnd)

  using MJGameEnd::SetGameEnd;
  // The game end as the server sent it; the table only names who sits where.
  void SetGameEnd(const trelon::MSG_GBMJ_GAMEEND* end, int localChair, GBMJGame* table,
                  const Callback& callback);
};

}  // namespace GBMJ
