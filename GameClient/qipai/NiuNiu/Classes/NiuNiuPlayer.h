// The five NiuNiu seats, one per view id. Each seat is a window-sized layer at the
// table's origin (anchor (0, 0), so its space is window coordinates) that shows the
// seated player's head, name, gold, ready mark, banker mark, bid and bet signs, the
// cards and the announced hand type. The banker highlight and mark are children of
// the seat's parent (the table), the cards of the table's deal and hand layers.
//
// The seat at view 0 (CNiuNiuPlayer0) belongs to the local player: it also offers the
// bid, bet and type rows, lets the player pick the three cards of a niu (the
// niuniu::CNiuNiuHand model decides, the sprites follow), runs the hint and sends
// the player's choices to the server.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameEngine/ITablePlayer.h"
#include "NiuNiuButtons.h"
#include "NiuNiuCard.h"
#include "NiuNiuHand.h"
#include "engine/Armature.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "engine/extensions.h"

class CAsynUserHead;
class CGameHeadGold;

class CNiuNiuPlayer : public engine::Layer {
 public:
  // 0 builds the local seat, 1..4 the others; null for any other id.
  static CNiuNiuPlayer* create(int viewId);
  ~CNiuNiuPlayer() override;

  bool init() override;

  virtual void Reset();
  virtual void OnUserEnter(ITablePlayer* player);
  virtual void OnUserLeave();
  virtual void OnGameStart();
  virtual void OnGameEnd();
  // One dealt card: waits on the deal pile at (W/2 + offset, H/2), z = offset, then
  // after `delay` flies to its place in the hand layer.
  virtual void SendHandCard(uint8_t card, float delay, float offset);
  // `count` cards laid at once (missing bytes face-down).
  virtual void SendHandCard(const std::string& cards, int count);
  // The first four hand cards turn over to cards[0..3].
  virtual void ShowHandCard(const std::string& cards);
  virtual void StartCallBank();
  // A bid 0..4 shows its sign; any other shows none.
  virtual void OnUserCallBank(int bid);
  virtual void CleanQiangSign();
  virtual void SetBanker(bool on);
  virtual bool IsBanker() { return m_bBanker; }
  virtual void ShowSelectBanker(bool on, bool celebrate);
  virtual void StartDownChip(uint8_t limit);
  // A bet of 5, 10, 15, 20 or 25 shows its sign; any other shows none.
  virtual void OnUserDownChip(int bet);
  virtual void CleanDownChip();
  virtual void StartMakeNiu(int type, const std::string& cards, bool restoring);
  virtual void ShowNiu(int type, const std::string& cards);
  virtual bool IsUserExist() { return m_pPlayer != nullptr; }
  virtual int32_t GetUserId() { return m_pPlayer ? m_pPlayer->GetUserId() : 0; }
  virtual int GetViewId() { return m_nViewId; }
  virtual int GetChairId() { return m_pPlayer ? m_pPlayer->GetChairId() : -1; }
  virtual bool IsMale() { return m_pPlayer && m_pPlayer->IsMale(); }
  virtual bool IsVip() { return m_pPlayer && m_pPlayer->IsVip(); }
  virtual engine::Point GetWinLoseGoldPos() { return GetHeadBKPos(); }
  virtual bool IsGaming() { return m_bPlaying; }
  virtual bool HitTestHead(const engine::Point& point);
  virtual void SetIsReady(bool ready);
  virtual void UpdateGold(int gold);
  virtual void SetClickHeadCallback(std::function<void(int viewId)> callback);

  // Geometry (window coordinates; k is the number of hand cards before the one placed).
  virtual engine::Point GetReadyPos() = 0;
  virtual engine::Point GetHeadBKPos() = 0;
  virtual engine::Point GetHeadPos() = 0;
  virtual float GetHandCardScale() = 0;
  virtual engine::Point GetInitNextHandCardPos() = 0;
  virtual engine::Point GetNextHandCardPos() = 0;
  virtual engine::Point GetQiangBankerPos() = 0;
  virtual engine::Point GetChipInPos() = 0;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  // The table's layers, given before the seat is added; not owned.
  void SetCardLayers(engine::Layer* dealLayer, engine::Layer* handLayer);

  ITablePlayer* GetPlayer() const { return m_pPlayer; }
  const std::vector<CNiuNiuCard*>& GetHandCards() const { return m_handCards; }
  engine::Sprite* GetBankerMark() const { return m_pBankerMark; }
  engine::Sprite* GetBankerHighlight() const { return m_pBankerHighlight; }
  engine::Sprite* GetReadyMark() const { return m_pReadyMark; }
  engine::Sprite* GetHeadFrame() const { return m_pHeadFrame; }
  engine::Sprite* GetVipMark() const { return m_pVipMark; }
  engine::LabelTTF* GetNameLabel() const { return m_pNameLabel; }
  CGameHeadGold* GetGold() const { return m_pGold; }
  engine::Sprite* GetQiangSign() const { return m_pQiangSign; }
  engine::Sprite* GetChipSign() const { return m_pChipSign; }
  engine::Armature* GetTypeAnimation() const { return m_pTypeAnimation; }

 protected:
  explicit CNiuNiuPlayer(int viewId) : m_nViewId(viewId) {}
  static float S();
  static float SW();
  static engine::Size Win();
  // The hand card sprites in deal order; the view removes them from their layer.
  void RemoveHandCards();
  // Removes a node with clean-up and clears the reference.
  template <class T>
  static void RemoveNode(T*& node) {
    if (node) node->removeFromParentAndCleanup(true);
    node = nullptr;
  }
  engine::Point GetNiuCardMoveDistance(int type, int i);
  engine::Sprite* AddSprite(const char* file, const engine::Point& at, engine::Node* parent, int z = 0);

  ITablePlayer* m_pPlayer = nullptr;
  int m_nViewId;
  bool m_bBanker = false;
  bool m_bPlaying = false;
  engine::Sprite* m_pBankerHighlight = nullptr;
  engine::Sprite* m_pBankerMark = nullptr;
  engine::Sprite* m_pReadyMark = nullptr;
  engine::Sprite* m_pHeadFrame = nullptr;
  CAsynUserHead* m_pAvatar = nullptr;
  engine::LabelTTF* m_pNameLabel = nullptr;
  engine::Sprite* m_pVipMark = nullptr;
  CGameHeadGold* m_pGold = nullptr;
  engine::Layer* m_pDealLayer = nullptr;
  engine::Layer* m_pHandLayer = nullptr;
  std::vector<CNiuNiuCard*> m_handCards;  // retained while in the hand
  engine::Sprite* m_pQiangSign = nullptr;
  engine::Sprite* m_pChipSign = nullptr;
  engine::Armature* m_pTypeAnimation = nullptr;
  std::function<void(int viewId)> m_headClick;
};

class CNiuNiuPlayer0 : public CNiuNiuPlayer {
 public:
  CNiuNiuPlayer0() : CNiuNiuPlayer(0) {}

  static int GetCardMark(uint8_t card) { return niuniu::GetCardMark(card); }

  void Reset() override;
  void StartCallBank() override;
  void OnUserCallBank(int bid) override;
  void StartDownChip(uint8_t limit) override;
  void OnUserDownChip(int bet) override;
  void StartMakeNiu(int type, const std::string& cards, bool restoring) override;
  void ShowNiu(int type, const std::string& cards) override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  void OnQiangBtnClick(CNiuNiuCallBtn::NiuNiuCallBtnEvent* event);
  void OnChipInBtnClick(CNiuNiuChipinBtn::NiuNiuChipinBtnEvent* event);
  void OnMakeNiuBtnClick(CNiuNiuCardBtn::NiuNiuCardEvent* event);
  // The hint: picks the first three cards that make a niu; false when selection is
  // disabled or there is none.
  bool OnTipNiuClick();

  void UpdateSelCard();
  int GetSelHandCardCnt() const { return static_cast<int>(m_hand.SelectedCount()); }
  bool IsSelHandCardNiu() const { return m_hand.IsSelectedNiu(); }
  void GetSelHandCard(std::string& out) const { out += m_hand.Selected(); }
  void GetUnselHandCard(std::string& out) const { out += m_hand.Unselected(); }
  void GetAllHandCard(std::string& out) const { out += m_hand.All(); }

  CNiuNiuCallBtn* GetCallRow() const { return m_pCallBtn; }
  CNiuNiuChipinBtn* GetChipRow() const { return m_pChipBtn; }
  CNiuNiuCardBtn* GetTypeRow() const { return m_pCardBtn; }
  bool IsSelectionEnabled() const { return m_hand.IsSelectionEnabled(); }
  const niuniu::CNiuNiuHand& GetHandModel() const { return m_hand; }

  engine::Point GetReadyPos() override;
  engine::Point GetHeadBKPos() override;
  engine::Point GetHeadPos() override;
  float GetHandCardScale() override { return 1.0f; }
  engine::Point GetInitNextHandCardPos() override;
  engine::Point GetNextHandCardPos() override;
  engine::Point GetQiangBankerPos() override;
  engine::Point GetChipInPos() override;

 private:
  // Reads the model from the hand's sprites (their bytes, nothing picked).
  void RebuildModel();
  // Moves every sprite to the model's pick.
  void FollowModel();
  void SendShowCard(int type, const std::string& cards);
  void ShowNotVip();

  CNiuNiuCallBtn* m_pCallBtn = nullptr;
  CNiuNiuChipinBtn* m_pChipBtn = nullptr;
  CNiuNiuCardBtn* m_pCardBtn = nullptr;
  niuniu::CNiuNiuHand m_hand;
};

// The other four seats differ only in where things lie.
class CNiuNiuOtherPlayer : public CNiuNiuPlayer {
 public:
  engine::Point GetReadyPos() override;
  float GetHandCardScale() override { return 0.8f; }
  engine::Point GetNextHandCardPos() override { return GetInitNextHandCardPos(); }
  engine::Point GetChipInPos() override { return GetQiangBankerPos(); }
  engine::Point GetHeadPos() override;

 protected:
  using CNiuNiuPlayer::CNiuNiuPlayer;
};

class CNiuNiuPlayer1 : public CNiuNiuOtherPlayer {
 public:
  CNiuNiuPlayer1() : CNiuNiuOtherPlayer(1) {}
  engine::Point GetHeadBKPos() override;
  engine::Point GetInitNextHandCardPos() override;
  engine::Point GetQiangBankerPos() override;
};

class CNiuNiuPlayer2 : public CNiuNiuOtherPlayer {
 public:
  CNiuNiuPlayer2() : CNiuNiuOtherPlayer(2) {}
  engine::Point GetHeadBKPos() override;
  engine::Point GetInitNextHandCardPos() override;
  engine::Point GetQiangBankerPos() override;
};

class CNiuNiuPlayer3 : public CNiuNiuOtherPlayer {
 public:
  CNiuNiuPlayer3() : CNiuNiuOtherPlayer(3) {}
  engine::Point GetHeadBKPos() override;
  engine::Point GetInitNextHandCardPos() override;
  engine::Point GetQiangBankerPos() override;
};

class CNiuNiuPlayer4 : public CNiuNiuOtherPlayer {
 public:
  CNiuNiuPlayer4() : CNiuNiuOtherPlayer(4) {}
  engine::Point GetHeadBKPos() override;
  engine::Point GetInitNextHandCardPos() override;
  engine::Point GetQiangBankerPos() override;
};
