// Plays the local seat of a Tangshan table as a player would, through the table's
// own widgets: the declaring panel (declare when asked to and the button is
// enabled, picking the first card when the panel lays out several, else decline),
// the kick panel (the answer asked for), taps on the lowest group of the hand to
// lead (a single, pair, "炸" or "轰"), the hint button to follow (which passes when
// nothing beats the last play), the play button; the cannot-beat prompt is left to
// pass by itself. For the end-to-end tests and the desktop host's --play 5007.
#pragma once

#include <functional>

namespace TSDC {
class CTsdcGame;
}

class TsdcSeatDriver {
 public:
  enum Move {
    kNothing = 0,  // not the local player's move
    kDeclare,      // the declare button
    kDecline,      // the decline button
    kPick,         // a card of the card picker
    kAnswer,       // a kick panel button
    kLead,         // taps on the lowest group and the play button
    kFollow,       // the hint button, then the play button when it selected cards
    kPrompt,       // the cannot-beat prompt, left to pass
  };

  struct Choices {
    bool declare = false;
    // Stages 6 and 7: 0 play on, 1 kick or follow, 2 surrender; stage 8: 2
    // surrenders, anything else declines.
    int answer = 0;
  };

  // advance moves the client's time (engine frames and clock).
  TsdcSeatDriver(TSDC::CTsdcGame* table, std::function<void(double)> advance);

  // One move. True when the move sent a request (the server will answer).
  bool Act(const Choices& choices, Move* move = nullptr);

  int leads() const { return m_leads; }
  int follows() const { return m_follows; }

 private:
  TSDC::CTsdcGame* m_table;
  std::function<void(double)> m_advance;
  int m_leads = 0;
  int m_follows = 0;
};
