// The two-player settlement: for a won hand the win or lose board with the
// winner's melds, hand and winning tile, the scrolling list of the winner's
// fans (and ting, which doubles), the summary of fans, doubles, mission
// multiple and total, the local player's gold change and four buttons; for
// a drawn hand the drawn-hand animation and three buttons. It reads the game
// end as the server sent it (the table keeps it); modal while shown.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "GB2PMJMessages.h"
#include "MJGameEnd.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"

namespace engine {
class Armature;
}

namespace GB2PMJ {

// The summary's lines: hu fans, the doubles (2^n, with n, when n > 0), the
// mission multiple (when not 0), the total.
std::vector<std::string> SummaryLines(const trelon::MSG_GB2PMJ_GAMEEND& m);
// The fan list's lines (name, value): each fan, then "听" "×2" after a ting.
std::vector<std::pair<std::string, std::string>> FanLines(const trelon::MSG_GB2PMJ_GAMEEND& m);

class GB2PMJGameEnd : public MJGameEnd {
 public:
  ENGINE_CREATE_FUNC(GB2PMJGameEnd)
  void SetGameEnd(const MJCore::GameEnd& end, int localChair, MJSeatHost* table,
                  const Callback& callback) override;
  // The content from the message itself.
  void Build(const trelon::MSG_GB2PMJ_GAMEEND& m, int localChair);

  engine::ScrollView* GetFanList() const { return fanList_; }
  CButton* GetArrow() const { return arrow_; }
  const std::vector<engine::LabelTTF*>& GetSummary() const { return summary_; }
  const std::vector<engine::Node*>& GetTiles() const { return tiles_; }
  engine::Sprite* GetGoldSign() const { return goldSign_; }
  engine::LabelAtlas* GetGoldDigits() const { return goldDigits_; }
  engine::Armature* GetDrawnAnimation() const { return drawn_; }
  void OnArrowClick();

 private:
  void BuildWon(const trelon::MSG_GB2PMJ_GAMEEND& m, int localChair);
  void BuildDrawn();
  CButton* Button(engine::Node* parent, const char* image, engine::Point at, int event);

  engine::ScrollView* fanList_ = nullptr;
  CButton* arrow_ = nullptr;
  std::vector<engine::LabelTTF*> summary_;
  std::vector<engine::Node*> tiles_;  // melds, hand tiles, the winning tile
  engine::Sprite* goldSign_ = nullptr;
  engine::LabelAtlas* goldDigits_ = nullptr;
  engine::Armature* drawn_ = nullptr;
};

}  // namespace GB2PMJ
