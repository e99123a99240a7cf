// The end-of-game panel of ZedIdeDer: title by outcome (1 win, 2 loss, 3
// draw), the local head, losses and kills, the stamp, the score change, and
// exit (EventD 10), change table (26) and continue (27). Opening it closes
// every other dialog.
#pragma once

#include "MyDialog.h"

namespace ZedIdeDer {

class ResultPanel : public MyDialogBase {
 public:
  static constexpr int kId = 32;
  // Never null.
  static ResultPanel* create(int outcome, int stamp, int kills, int losses, int score);

  int getId() const override { return kId; }
  int getExcludedMask() const override { return 255; }

  // Shows it on the running scene after seconds.
  void delayShow(float seconds);
  void show();
  // What a press of its button raising event does: close, then raise it.
  void onButton(int event);

  int outcome() const { return m_outcome; }
  engine::Sprite* panel() const { return m_panel; }
  engine::Sprite* stamp() const { return m_stamp; }
  CButton* button(int i) const { return i >= 0 && i < 3 ? m_buttons[i] : nullptr; }
  const std::string& scoreText() const { return m_scoreText; }

 private:
  void init(int outcome, int stamp, int kills, int losses, int score);

  int m_outcome = 0;
  engine::Sprite* m_panel = nullptr;
  engine::Sprite* m_stamp = nullptr;
  engine::Point m_stampPlace;
  CButton* m_buttons[3] = {nullptr, nullptr, nullptr};
  std::string m_scoreText;
};

}  // namespace ZedIdeDer
