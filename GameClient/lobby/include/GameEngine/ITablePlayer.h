// ITablePlayer: one player seated at a table, as the games read it. The table
// framework builds one CTablePlayer per seated player from the server's player
// record and owns it until the player leaves or the table is left; a game keeps
// the pointer only while the player sits (OnEventUserEnter to OnEventUserLeave,
// or to the next OnEventUserEnter on the same view).
#pragma once

#include <cstdint>

class ITablePlayer {
 public:
  virtual ~ITablePlayer() = default;

  virtual int32_t GetUserId() const = 0;
  virtual int32_t GetViewId() const = 0;
  virtual int32_t GetChairId() const = 0;
  virtual const char* GetNickName() const = 0;
  // trelon::UserSex: 1 female, 2 male.
  virtual int32_t GetSex() const = 0;
  // The head image address the server gave.
  virtual const char* GetHead() const = 0;
  // The downloaded head image file; empty until the agent reports it.
  virtual const char* GetLocalHead() const = 0;
  virtual int32_t GetLevel() const = 0;
  virtual int32_t GetVip() const = 0;
  // 1 while the local user is in a match scene (category 9), else 0, whoever
  // the player is.
  virtual int32_t GetHeadShowType() const = 0;
  virtual int32_t GetGold() const = 0;
  virtual int32_t GetMatchScore() const = 0;
  // The card-and-board record of the player card: score, games played, won,
  // lost, drawn (0 until the role card reply fills them).
  virtual int32_t GetQipaiScore() const = 0;
  virtual int32_t GetQipaiInnings() const = 0;
  virtual int32_t GetQipaiWin() const = 0;
  virtual int32_t GetQipaiLose() const = 0;
  virtual int32_t GetQipaiDraw() const = 0;
  virtual bool IsVip() const = 0;
  virtual bool IsMale() const = 0;
};
