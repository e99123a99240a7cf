// The marker of an opponent piece: the player notes the rank they guess (a
// symbol, a rank 2..9 or the bomb of the piece's own arm) on it. A touch
// outside the panel closes it.
#pragma once

#include <vector>

#include "MyDialog.h"

namespace ZedIdeDer {

class Chess;

class ChessMarker : public MyDialogBase {
 public:
  static constexpr int kId = 8;
  // Builds the marker for that piece and adds it to the running scene.
  static ChessMarker* create(Chess* chess);

  int getId() const override { return kId; }
  int getExcludedMask() const override { return 0; }
  bool hitTest(engine::Touch* touch) override;

  // The button of a mark number, or null.
  CButton* markButton(int mark) const;
  void onMark(int mark);

 private:
  bool init(Chess* chess);
  CButton* addItem(int mark, const std::string& background, const std::string& face, const engine::Point& at);

  engine::RefPtr<Chess> m_chess;
  engine::Sprite* m_panel = nullptr;
  std::vector<std::pair<int, CButton*>> m_items;
};

}  // namespace ZedIdeDer
