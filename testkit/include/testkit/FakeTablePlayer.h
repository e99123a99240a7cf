// A seated player for the tests of seat views, panels and rules: a user, chair and
// view, a nickname, and a VIP level, gold, head show type and scores the test may
// change (0, 12345, 0 (the gold), 0 and 0); male, level 1, no head image.
#pragma once

#include <cstdint>
#include <string>

#include "GameEngine/ITablePlayer.h"

namespace testkit {

class FakeTablePlayer : public ITablePlayer {
 public:
  FakeTablePlayer(int userId, int chair, int view, const char* name)
      : userId_(userId), chair_(chair), view_(view), name_(name) {}
  int32_t GetUserId() const override { return userId_; }
  int32_t GetViewId() const override { return view_; }
  int32_t GetChairId() const override { return chair_; }
  const char* GetNickName() const override { return name_.c_str(); }
  int32_t GetSex() const override { return 2; }
  const char* GetHead() const override { return ""; }
  const char* GetLocalHead() const override { return ""; }
  int32_t GetLevel() const override { return 1; }
  int32_t GetVip() const override { return vip; }
  int32_t GetHeadShowType() const override { return headShowType; }
  int32_t GetGold() const override { return gold; }
  int32_t GetMatchScore() const override { return matchScore; }
  int32_t GetQipaiScore() const override { return qipaiScore; }
  int32_t GetQipaiInnings() const override { return 0; }
  int32_t GetQipaiWin() const override { return 0; }
  int32_t GetQipaiLose() const override { return 0; }
  int32_t GetQipaiDraw() const override { return 0; }
  bool IsVip() const override { return vip != 0; }
  bool IsMale() const override { return true; }
  int vip = 0;
  int gold = 12345;
  int headShowType = 0;
  int matchScore = 0;
  int qipaiScore = 0;

 private:
  int userId_, chair_, view_;
  std::string name_;
};

}  // namespace testkit
