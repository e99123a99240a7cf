// ZJKMJGameEnd: Zhangjiakou's settlement layer, built from the whole game-end
// message: the title, the winner's melds and tiles with their set-aside and
// shown-wind marks, the score items of the win, one row per chair (name,
// points, gold change) with the win, discard, self-drawn, banker and 包胡
// marks, and the share, back, change-table and continue buttons. The scores
// are the server's; the layer formats them. Per-chair lists shorter than the
// table read 0 and false; a mark for a chair outside the table is not drawn.
#pragma once

#include <string>

#include "MJGameEnd.h"
#include "ZJKMJRules.h"

namespace ZJKMJ {

class ZJKMJGameEnd : public MJGameEnd {
 public:
  // `message` outlives the layer (the table keeps the last game end).
  static ZJKMJGameEnd* create(const trelon::MSG_ZJKMJ_GAMEEND* message);

  void SetGameEnd(const MJCore::GameEnd& end, int localChair, MJSeatHost* table,
                  const Callback& callback) override;
  void SetGameEnd(const trelon::MSG_ZJKMJ_GAMEEND& m, int localChair, MJSeatHost* table,
                  const Callback& callback);

  engine::Sprite* GetTitle() const { return title_; }
  engine::Sprite* GetAvatar() const { return avatar_; }
  engine::LabelTTF* GetName(int chair) const { return chair >= 0 && chair < 4 ? names_[chair] : nullptr; }
  engine::LabelTTF* GetScore(int chair) const { return chair >= 0 && chair < 4 ? scores_[chair] : nullptr; }
  engine::LabelTTF* GetGoldChange(int chair) const {
    return chair >= 0 && chair < 4 ? golds_[chair] : nullptr;
  }
  // The marks on the score board, as image path and chair.
  struct BoardMark {
    std::string image;
    int chair;
  };
  const std::vector<BoardMark>& GetMarks() const { return marks_; }

 private:
  void AddMark(const char* image, float x, int chair);

  const trelon::MSG_ZJKMJ_GAMEEND* message_ = nullptr;
  engine::Sprite* title_ = nullptr;
  engine::Sprite* avatar_ = nullptr;
  engine::LabelTTF* names_[4] = {nullptr, nullptr, nullptr, nullptr};
  engine::LabelTTF* scores_[4] = {nullptr, nullptr, nullptr, nullptr};
  engine::LabelTTF* golds_[4] = {nullptr, nullptr, nullptr, nullptr};
  std::vector<BoardMark> marks_;
};

}  // namespace ZJKMJ
