// The two side views of the Chinese chess table: view 0 the local player, with
// the board (CChessPlayer0), view 1 the opponent (CChessPlayer1, no stones).
// A view shows its player's head, name, gold and ready mark, runs the player's
// clocks and, for the local player, the colour-choice bar, the push-button bar
// and its request dialog.
//
// Clocks run on the engine's frame clock. While a side's turn lasts, game time
// and step time fall every frame and stop at 0; the step clock is 60 s while
// game time is left and 30 s after. The countdown (colour choice, answering a
// request) shows on the clock icon, or on the open dialog's refuse button; its
// last three seconds shake the icon and tick.
//
// The board view keeps one stone sprite per slot of the rules core
// (ChessRules.h): touches go to the core and the sprites follow its answer.
// A stone's ID is the index the server gave it, any value; the slot is ours.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ChessRules.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

class ITablePlayer;
class CAsynUserHead;
class CGameHeadGold;

namespace CCHESS {

class CChessGame;
class CChessRequire;
class CChessCallBtn;
class CChessPushBtn;
class Stone;

class CChessPlayer : public engine::Layer {
 public:
  // CChessPlayer0 for view 0, CChessPlayer1 for view 1, else null.
  static CChessPlayer* create(int viewId, CChessGame* table);

  virtual bool init(CChessGame* table);
  // A new game: clocks at 20:00 and 01:00, no countdown, not standby.
  virtual void Reset();
  virtual void updateRound(float dt);
  virtual void OnUserEnter(ITablePlayer* player);
  virtual void OnUserLeave();
  virtual void OnGameStart();
  virtual void OnNextCall();
  virtual void OnNextPushCard(bool) {}
  virtual void OnMoveStone();
  virtual void OnGameEnd();
  virtual void MoveStone(int fromX, int fromY, int toX, int toY, bool capture, bool ownMove);
  virtual void OnShowGoBackMsg(bool) {}
  virtual void OnShowGiveUpMsg() {}
  virtual void OnShowPeaceMsg() {}
  virtual void SetCanClick() {}
  virtual void OnGoBackMove(int, bool, const std::string&) {}
  virtual void SetGoBack();
  virtual bool IsUserExist() const { return m_player != nullptr; }
  virtual int GetUserId() const;
  virtual int GetViewId() const { return m_viewId; }
  virtual int GetChairId() const;
  virtual bool IsMale() const;
  virtual std::string GetNickName() const;
  virtual void UpdateGold();
  virtual bool HitTestHead(const engine::Point& point) const;
  virtual void InitStone(const std::vector<int>&, bool) {}
  virtual void ReconnectInitStone(const std::string&, bool) {}
  virtual void ClearStone() {}
  virtual void SetSelectColorTimer(float seconds) { StartTimer(seconds); }
  virtual void SetRoundAndStepTimer(float gameSeconds, float stepSeconds);
  virtual void SetIsReady(bool ready);
  virtual void SetStandby(bool standby) { m_standby = standby; }
  virtual bool GetStandby() const { return m_standby; }
  virtual void SetIsRed(bool red) { m_isRed = red; }
  virtual bool GetIsRed() const { return m_isRed; }
  virtual void StartTimer(float seconds);
  virtual void CleanTimer();
  virtual void SetClickHeadCallback(const std::function<void(int)>& callback) { m_clickHead = callback; }
  virtual engine::Point GetReadyPos() const = 0;
  virtual engine::Point GetHeadBKPos() const = 0;
  virtual engine::Point GetHeadPos() const = 0;

  // The countdown, every frame.
  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  // What the table, tests and the desktop host read.
  float GetGameTime() const { return m_gameTime; }
  float GetStepTime() const { return m_stepTime; }
  float GetCountdown() const { return m_countdown; }
  bool IsTurnRunning() const { return m_roundRunning; }
  std::string GetGameTimeText() const;
  std::string GetStepTimeText() const;
  engine::Sprite* GetClock() const { return m_clock; }
  std::string GetClockDigits() const;
  bool IsReadyShown() const { return m_readyMark != nullptr; }
  CChessRequire* GetRequire() const { return m_require; }
  ITablePlayer* GetPlayer() const { return m_player; }
  engine::LabelTTF* GetNameLabel() const { return m_name; }
  engine::Sprite* GetVipBadge() const { return m_vip; }
  CGameHeadGold* GetGold() const { return m_gold; }

 protected:
  explicit CChessPlayer(int viewId) : m_viewId(viewId) {}
  void StopRound();
  void RemoveRequire();
  // Opens the view's dialog (one at a time: an open one goes first).
  CChessRequire* OpenRequire(int kind, const std::string& text, const std::function<void(int)>& onEvent);
  void RemoveHead();
  void ShowClockSeconds(int seconds);
  // The countdown's whole seconds changed: the dialog's refuse button, or the clock
  // with its last-seconds shake and ticks.
  void ShowCountdownSeconds(int before, int now);

  CChessGame* m_table = nullptr;
  const int m_viewId;
  ITablePlayer* m_player = nullptr;
  bool m_isRed = false;
  bool m_standby = false;
  float m_gameTime = 1200;
  float m_stepTime = 60;
  float m_countdown = 0;
  bool m_roundRunning = false;
  bool m_headTouched = false;
  CChessRequire* m_require = nullptr;
  std::function<void(int)> m_clickHead;

  engine::Sprite* m_headBack = nullptr;
  CAsynUserHead* m_head = nullptr;
  engine::Sprite* m_clock = nullptr;
  engine::LabelAtlas* m_clockDigits = nullptr;
  engine::LabelTTF* m_gameTimeLabel = nullptr;
  engine::LabelTTF* m_stepTimeLabel = nullptr;
  engine::Sprite* m_vip = nullptr;
  engine::Sprite* m_goldBack = nullptr;
  CGameHeadGold* m_gold = nullptr;
  engine::Sprite* m_nameBack = nullptr;
  engine::LabelTTF* m_name = nullptr;
  engine::Sprite* m_readyMark = nullptr;
};

class CChessPlayer0 : public CChessPlayer {
 public:
  CChessPlayer0() : CChessPlayer(0) {}
  void Reset() override;
  void OnGameStart() override;
  void OnNextCall() override;
  void OnNextPushCard(bool) override;
  void OnMoveStone() override;
  void MoveStone(int fromX, int fromY, int toX, int toY, bool capture, bool ownMove) override;
  void OnShowGoBackMsg(bool withCountdown) override;
  void OnShowGiveUpMsg() override;
  void OnShowPeaceMsg() override;
  void SetCanClick() override;
  void OnGoBackMove(int chair, bool twoMoves, const std::string& history) override;
  void SetGoBack() override;
  void OnGameEnd() override;
  void InitStone(const std::vector<int>& boardList, bool isRed) override;
  void ReconnectInitStone(const std::string& records, bool isRed) override;
  void ClearStone() override;
  engine::Point GetReadyPos() const override;
  engine::Point GetHeadBKPos() const override;
  engine::Point GetHeadPos() const override;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  // A push-button press (0 give up, 1 draw, 2 take back): acts only while
  // requests are allowed, and clears the flag until answered.
  void OnPushButton(int button);
  void OnColourButton(int button);

  const ChessRules& Rules() const { return m_rules; }
  Stone* GetStone(int slot) const { return slot >= 0 && slot < kStoneSlots ? m_stones[slot] : nullptr; }
  // The live stone at a point, or null.
  Stone* GetStoneByXY(int x, int y) const;
  const std::vector<engine::Sprite*>& GetTargetMarkers() const { return m_markers; }
  CChessCallBtn* GetCallBtn() const { return m_callBtn; }
  CChessPushBtn* GetPushBtn() const { return m_pushBtn; }
  bool IsRequestAllowed() const { return m_rules.IsRequestAllowed(); }
  void SetRequestAllowed(bool allowed) { m_rules.SetRequestAllowed(allowed); }

 private:
  void SyncStone(int slot);
  void BuildSprites();
  void ShowTargets();
  void RemoveTargets();
  void HideAllSelectMarks();
  void Slide(int slot, const std::function<void()>& done);
  void StoneMoveEnd(int slot);
  void StoneBackFirstEnd(int slot);
  void StoneBackEnd(int slot);
  void RemoveBars();

  ChessRules m_rules;
  Stone* m_stones[kStoneSlots] = {};
  std::vector<engine::Sprite*> m_markers;
  std::vector<ChessRules::Undone> m_undone;
  CChessCallBtn* m_callBtn = nullptr;
  CChessPushBtn* m_pushBtn = nullptr;
};

class CChessPlayer1 : public CChessPlayer {
 public:
  CChessPlayer1() : CChessPlayer(1) {}
  engine::Point GetReadyPos() const override;
  engine::Point GetHeadBKPos() const override;
  engine::Point GetHeadPos() const override;
};

}  // namespace CCHESS
