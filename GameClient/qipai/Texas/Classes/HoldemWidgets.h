// The widgets the Hold'em table places and drives: the card, the nine seats, the
// pots, the dealer figure and the countdown to the next hand. Positions are design
// pixels of the 1334 x 750 table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

class CGameHeadGold;
class ITablePlayer;

// A card: its image (the back for 0) centred in a layer of the image's size.
class CHoldemCard : public engine::Layer {
 public:
  static CHoldemCard* CreateCard(uint8_t card, int flag = 0);
  bool init(uint8_t card);

  // After delay: drawn on top, then together in duration to the point, angle,
  // scale and opacity; then the callback.
  void Move(const engine::Point& to, float scale, float angle, uint8_t opacity, float duration, float delay,
            std::function<void()> done = nullptr);
  // Turns over to the face of card in 0.6 s, then the callback.
  void ShowCard(uint8_t card, std::function<void()> done = nullptr);
  uint8_t GetCard() const { return m_card; }
  bool IsFaceUp() const { return m_face != nullptr || m_card != 0; }

 private:
  uint8_t m_card = 0;
  engine::Sprite* m_first = nullptr;
  engine::Sprite* m_face = nullptr;
  std::function<void()> m_moved;
  std::function<void()> m_shown;
};

enum HOLDEM_PLAYER_STATE {
  HPS_NAME = 0,
  HPS_WAIT = 1,
  HPS_BIG_BLIND = 2,
  HPS_SMALL_BLIND = 3,
  HPS_BET = 4,
  HPS_CALL = 5,
  HPS_RAISE = 6,
  HPS_CHECK = 7,
  HPS_FOLD = 8,
  HPS_ALL_IN = 9,
  HPS_WIN = 10,
  HPS_EMPTY = 11,
};

// One seat: chair i of the server's numbering, shown at view v (the local player
// at view 0 once seated).
class CHoldemPlayer : public engine::Layer {
 public:
  static CHoldemPlayer* create(int chair, engine::Node* table);
  bool init(int chair, engine::Node* table);
  ~CHoldemPlayer() override;

  virtual void Reset();
  virtual void SetClickHeadCallback(std::function<void(int chair)> callback) {
    m_click = std::move(callback);
  }

  void SetViewId(int view);
  void OnUserEnter(ITablePlayer* player, bool isLocal);
  void OnUserLeave();
  void OnStartGame();
  void SetHandCardValue(uint8_t first, uint8_t second);
  void UpdateGold(int amount);
  void SetPlayerState(int state);
  void SetPlayerCardType(const std::string& text);
  void SetBanker(bool on);
  void StartTimer();
  void StopTimer();
  // Deals card to the next hand place after delay (it joins the hand cards).
  void SendHandCard(CHoldemCard* card, float delay);
  // A rebuilt hand: the cards placed at once.
  void SendHandCard(const std::vector<CHoldemCard*>& cards);
  void ShowHandCard(uint8_t first, uint8_t second);
  void Fold();
  void OnUserDownChip(int amount, bool animate);
  void OnUserDownChipFinished();
  void CleanDownChip(bool remove);

  // The sprites of the bet chips (on the table layer), handed over when the
  // table collects them into the pots.
  std::vector<engine::Sprite*> TakeBetChips();

  bool IsLocalPlayer() const { return m_local; }
  uint32_t GetUserId() const { return m_userId; }
  int GetChairId() const { return m_chair; }
  int GetViewId() const { return m_view; }
  bool IsMale() const { return m_male; }
  bool IsVip() const { return m_vip; }
  bool IsUserExist() const { return m_userId != 0; }
  int GetBetTotal() const { return m_betTotal; }
  const std::vector<CHoldemCard*>& GetHandCards() const { return m_hand; }
  const std::vector<CHoldemCard*>& GetShownCards() const { return m_shown; }
  size_t GetBetChipCount() const { return m_betChips.size(); }
  engine::LabelTTF* GetStateLabel() const { return m_state; }
  engine::LabelTTF* GetBetLabel() const { return m_betLabel; }
  CGameHeadGold* GetGold() const { return m_gold; }
  engine::ProgressTimer* GetTimer() const { return m_timer; }
  engine::Sprite* GetBanker() const { return m_banker; }
  engine::Sprite* GetShadow() const { return m_shadow; }
  engine::Sprite* GetSeatBk() const { return m_seatBk; }
  engine::Sprite* GetHeadBk() const { return m_headBk; }

  // Design positions of the view, offsets from the window's centre.
  static engine::Point SeatOffset(int view);
  engine::Point HandCardPos(size_t index) const;
  engine::Point BetChipPos(size_t index) const;

  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

 private:
  void UpdateMyPos();
  float HandScale() const { return m_local ? 0.6f : 0.3f; }
  void TurnHand();
  bool HitHead(engine::Touch* touch) const;

  engine::Node* m_table = nullptr;
  int m_chair = 0;
  int m_view = 0;
  uint32_t m_userId = 0;
  std::string m_name;
  bool m_male = true;
  bool m_vip = false;
  bool m_local = false;
  std::function<void(int)> m_click;
  engine::Sprite* m_seatBk = nullptr;
  engine::Sprite* m_headBk = nullptr;
  engine::Sprite* m_banker = nullptr;
  engine::Sprite* m_shadow = nullptr;
  engine::Node* m_avatar = nullptr;
  engine::ProgressTimer* m_timer = nullptr;
  engine::LabelTTF* m_state = nullptr;
  engine::Sprite* m_vipIcon = nullptr;
  CGameHeadGold* m_gold = nullptr;
  engine::LabelTTF* m_betLabel = nullptr;
  std::vector<CHoldemCard*> m_hand;
  std::vector<CHoldemCard*> m_shown;
  std::vector<engine::Sprite*> m_betChips;
  uint8_t m_holeCards[2] = {0, 0};
  int m_betTotal = 0;
};

// A pot: its background, the amount and its chips.
class CHoldemGoldPool : public engine::Layer {
 public:
  static CHoldemGoldPool* create(int amount, bool side);
  bool init(int amount, bool side);
  void setGold(int amount);
  int getGold() const { return m_amount; }
  engine::LabelTTF* GetLabel() const { return m_label; }

 private:
  bool m_side = false;
  int m_amount = 0;
  engine::LabelTTF* m_label = nullptr;
  std::vector<engine::Sprite*> m_chips;
};

enum GIRL_STATE { GIRL_IDLE = 0, GIRL_IDLE_PLAYING = 1, GIRL_INIT_CARD = 2, GIRL_SEND_CARD = 3 };

// The dealer figure: idles, and now and then (5 to 14 s) plays its idle animation.
class CHoldemGirl : public engine::Layer {
 public:
  static CHoldemGirl* create();
  CHoldemGirl();
  ~CHoldemGirl() override;
  bool init() override;
  void setGirlState(int state);
  int getGirlState() const { return m_state; }
  float getIdleInterval() const { return m_interval; }
  void update(float dt) override;

 private:
  void OnMovement(engine::MovementEventType type, const std::string& name);

  engine::Armature* m_armature = nullptr;
  int m_state = GIRL_IDLE;
  float m_elapsed = 0;
  float m_interval = 0;
};

// The countdown to the next hand; removes itself at 0.
class CNextCountDown : public engine::Layer {
 public:
  static CNextCountDown* create(float seconds);
  bool init(float seconds);
  void update(float dt) override;
  engine::LabelTTF* GetLabel() const { return m_label; }

 private:
  float m_remaining = 0;
  engine::LabelTTF* m_label = nullptr;
};
