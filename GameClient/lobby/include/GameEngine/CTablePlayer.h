// CTablePlayer: the framework's seated player (see ITablePlayer.h). It listens
// for the agent's head-image-ready event under its own weak host, so that its
// local head path follows the download of its head address; deleting the player
// drops that listener.
//
// Player state bits the framework reads (TGD_TABLE_PLAYER field 3): bit 0, bit 9
// (ready) and bit 11 (takes part in the running game).
#pragma once

#include <cstdint>
#include <string>

#include "GameEngine/ITablePlayer.h"
#include "util/EventDispatcher.h"

constexpr int32_t TABLE_PLAYER_STATE_BIT0 = 1 << 0;
constexpr int32_t TABLE_PLAYER_STATE_READY = 1 << 9;
constexpr int32_t TABLE_PLAYER_STATE_PLAYING = 1 << 11;

class CTablePlayer : public ITablePlayer {
 public:
  CTablePlayer();
  ~CTablePlayer() override;
  CTablePlayer(const CTablePlayer&) = delete;
  CTablePlayer& operator=(const CTablePlayer&) = delete;

  int32_t GetUserId() const override { return m_userId; }
  int32_t GetViewId() const override { return m_viewId; }
  int32_t GetChairId() const override { return m_chairId; }
  const char* GetNickName() const override { return m_nickName.c_str(); }
  int32_t GetSex() const override { return m_sex; }
  const char* GetHead() const override { return m_head.c_str(); }
  const char* GetLocalHead() const override { return m_localHead.c_str(); }
  int32_t GetLevel() const override { return m_level; }
  int32_t GetVip() const override { return m_vip; }
  int32_t GetHeadShowType() const override;
  int32_t GetGold() const override { return m_gold; }
  int32_t GetMatchScore() const override { return m_matchScore; }
  int32_t GetQipaiScore() const override { return m_qipaiScore; }
  int32_t GetQipaiInnings() const override { return m_qipaiInnings; }
  int32_t GetQipaiWin() const override { return m_qipaiWin; }
  int32_t GetQipaiLose() const override { return m_qipaiLose; }
  int32_t GetQipaiDraw() const override { return m_qipaiDraw; }
  bool IsVip() const override { return m_vip != 0; }
  bool IsMale() const override { return m_sex == 2; }

  virtual int32_t GetState() const { return m_state; }
  virtual void SetUserId(int32_t id) { m_userId = id; }
  virtual void SetViewId(int32_t id) { m_viewId = id; }
  virtual void SetChairId(int32_t id) { m_chairId = id; }
  virtual void SetState(int32_t state) { m_state = state; }
  virtual void SetNickName(const char* name) { m_nickName = name ? name : ""; }
  virtual void SetSex(int32_t sex) { m_sex = sex; }
  virtual void SetHead(const char* head) { m_head = head ? head : ""; }
  // A null text leaves the path as it is.
  virtual void SetHeadLocal(const char* path) {
    if (path) m_localHead = path;
  }
  virtual void SetLevel(int32_t level) { m_level = level; }
  virtual void SetVip(int32_t level) { m_vip = level; }
  virtual void SetGold(int32_t gold) { m_gold = gold; }
  virtual void SetMatchScore(int32_t score) { m_matchScore = score; }
  virtual void SetQipaiScore(int32_t value) { m_qipaiScore = value; }
  virtual void SetQipaiInnings(int32_t value) { m_qipaiInnings = value; }
  virtual void SetQipaiWin(int32_t value) { m_qipaiWin = value; }
  virtual void SetQipaiLose(int32_t value) { m_qipaiLose = value; }
  virtual void SetQipaiDraw(int32_t value) { m_qipaiDraw = value; }

 private:
  void OnHeadImageReady(int64_t a);

  int32_t m_userId = 0;
  int32_t m_viewId = 0;
  int32_t m_chairId = 0;
  int32_t m_state = 0;
  std::string m_nickName;
  int32_t m_sex = 0;
  std::string m_head;
  std::string m_localHead;
  int32_t m_level = 0;
  int32_t m_vip = 0;
  int32_t m_gold = 0;
  int32_t m_matchScore = 0;
  int32_t m_qipaiScore = 0;
  int32_t m_qipaiInnings = 0;
  int32_t m_qipaiWin = 0;
  int32_t m_qipaiLose = 0;
  int32_t m_qipaiDraw = 0;
  Kestov::WeakHost m_weakHost;
};
