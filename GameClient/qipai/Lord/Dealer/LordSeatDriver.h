// Plays the local seat of a Dou Di Zhu table as a player would, through the
// table's own widgets: the call buttons, a tap on the lowest card to lead, the hint
// button to follow (which passes when nothing beats the last play), the play
// button; the cannot-beat prompt is left to pass by itself. For the end-to-end
// tests and the desktop host's --play 5001.
#pragma once

#include <functional>

class CLordGame;

class LordSeatDriver {
 public:
  enum Move {
    kNothing = 0,  // not the local player's turn
    kCall,         // a call button
    kLead,         // a tapped card and the play button
    kFollow,       // the hint button, then the play button when it selected cards
    kPrompt,       // the cannot-beat prompt, left to pass
  };

  // advance moves the client's time (engine frames and clock).
  LordSeatDriver(CLordGame* table, std::function<void(double)> advance);

  // One move; `call` answers a call or grab turn. True when the move sent a
  // request (the server will answer).
  bool Act(bool call, Move* move = nullptr);

  int leads() const { return m_leads; }
  int follows() const { return m_follows; }
  // Turns passed: by the hint that found nothing, or by the cannot-beat prompt.
  int passes() const { return m_passes; }

 private:
  CLordGame* m_table;
  std::function<void(double)> m_advance;
  int m_leads = 0;
  int m_follows = 0;
  int m_passes = 0;
};
