// The five TRSX seats, one per view id. Each seat is a window-sized layer at the
// table's origin (anchor (0, 0), so its space is window coordinates) that shows the
// seated player's head, name, gold, VIP, ready and banker marks, the six cards of
// the deal, the finished mark, the revealed groups with their animations and the
// per-group scores. Cards at the seat, revealed groups, scores and group
// animations lie in the table's top layer; dealt cards start in its card layer.
//
// The seat at view 0 (CTieRenPlayer0) belongs to the local player: it also opens
// the arrangement board, where the player drags the six cards into the slots of
// group 1 (slot 0), group 2 (slots 1, 2) and group 3 (slots 3..5). The rules model
// TRSX::CTieRenArrange decides every drop, hint, finish and time-out; the sprites
// then follow what it holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameEngine/ITablePlayer.h"
#include "TieRenArrange.h"
#include "TieRenButtons.h"
#include "TieRenCardSprite.h"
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

namespace TRSX {

enum CARD_SORT_TYPE {
  CARD_SORT_BY_BYTE = 0,        // the card byte
  CARD_SORT_BY_SAME_VALUE = 1,  // the byte plus 1000 times the cards of its value
  CARD_SORT_BY_KEY = 2,         // the key the sprite holds
};

// A score as the table shows it: the plus sign ("jia") and the winning digits above
// 0, else the minus sign and the losing digits (0 too), the digits at (digitsX, 0);
// content size the two widths by 31, anchor (0.5, 0.5), scale s.
engine::Node* CreateScoreText(int score, float digitsX);

class CTieRenPlayer : public engine::Layer {
 public:
  // 0 builds the local seat, 1..4 the others; null for any other id.
  static CTieRenPlayer* create(int viewId);
  ~CTieRenPlayer() override;

  bool init() override;

  // Orders cards by their key, highest first; the key used is stored in each
  // sprite. Null entries and entries whose key equals an earlier one are dropped.
  static std::vector<CTieRenCard*> SortCard(const std::vector<CTieRenCard*>& cards, CARD_SORT_TYPE type);

  virtual void Reset();
  virtual void OnUserEnter(ITablePlayer* player);
  virtual void OnUserLeave();
  virtual void OnGameStart();
  virtual void OnGameEnd();
  // One dealt card: waits on the deal pile at (W/2 + offset, H/2 + 180 s) in the
  // card layer, z = offset, then after `delay` flies to its place in the top layer.
  virtual void SendHandCard(uint8_t card, float delay, float offset);
  // `count` cards laid at once (missing bytes face-down).
  virtual void SendHandCard(const std::string& cards, int count);
  // The six hand cards turn over to cards[0..5] (only those that are there).
  virtual void ShowHandCard(const std::string& cards);
  // Bidding and betting are NiuNiu's: the TRSX table never calls them.
  virtual void StartCallBank() {}
  virtual void OnUserCallBank(int) {}
  virtual void CleanQiangSign() {}
  virtual void SetBanker(bool banker);
  virtual bool IsBanker() { return m_bBanker; }
  virtual void ShowSelectBanker(bool show, bool animate);
  virtual void StartDownChip(uint8_t) {}
  virtual void OnUserDownChip(int) {}
  virtual void CleanDownChip() {}
  virtual void StartMakeNiu(int, const std::string&, bool) {}
  // Reveals group `stage` (1..3) of a hand of six bytes in group order.
  virtual void ShowNiu(int jhType, const std::string& cards, int stage);
  // A group's score at the group's cards; the chair is not used.
  virtual void ShowScoreNum(int score, int stage, int chair = -1);
  virtual void ShowFinish(bool finished);
  virtual void CleanCardsAndButton();
  virtual void OnTimeOverSendFinish() {}
  virtual void setSpriteGray();
  virtual void setSpriteNormal();
  virtual void ShowHandReconnect() {}
  virtual bool IsUserExist() { return m_pPlayer != nullptr; }
  virtual int32_t GetUserId() { return m_pPlayer ? m_pPlayer->GetUserId() : 0; }
  virtual int GetViewId() { return static_cast<int>(m_nViewId); }
  virtual int GetChairId() { return m_pPlayer ? m_pPlayer->GetChairId() : -1; }
  virtual bool IsMale() { return m_pPlayer && m_pPlayer->IsMale(); }
  virtual bool IsVip() { return m_pPlayer && m_pPlayer->IsVip(); }
  virtual engine::Point GetWinLoseGoldPos() { return GetHeadBKPos(); }
  virtual bool IsGaming() { return m_bGaming; }
  virtual bool HitTestHead(const engine::Point& point);
  virtual void SetIsReady(bool ready);
  virtual void UpdateGold(int gold);
  virtual void SetClickHeadCallback(std::function<void(int viewId)> callback);

  // Geometry (window coordinates; n is the number of hand-row cards when asked).
  virtual engine::Point GetReadyPos() = 0;
  virtual engine::Point GetHeadBKPos() = 0;
  virtual engine::Point GetHeadPos() = 0;
  virtual float GetHandCardScale() = 0;
  // Where dealt card n lies; also moves the finished mark beside it.
  virtual engine::Point GetInitNextHandCardPos() = 0;
  // Where revealed card n lies.
  virtual engine::Point GetNextHandCardPos() = 0;
  virtual engine::Point GetQiangBankerPos() { return GetHeadBKPos(); }
  virtual engine::Point GetChipInPos() { return GetHeadBKPos(); }

  // Moves a node to the seat, above its other children, without cleaning it up.
  void ReAddChild(engine::Node* node);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  // The table's layers, given before the seat is added; not owned.
  void SetCardLayers(engine::Layer* cardLayer, engine::Layer* topLayer);

  ITablePlayer* GetPlayer() const { return m_pPlayer; }
  const std::vector<CTieRenCard*>& GetHandCards() const { return m_handCards; }
  const std::vector<CTieRenCard*>& GetSlotCards() const { return m_slotCards; }
  engine::Sprite* GetBankerMark() const { return m_pBankerMark; }
  engine::Sprite* GetSelectMark() const { return m_pSelectMark; }
  engine::Sprite* GetReadyMark() const { return m_pReadyMark; }
  engine::Sprite* GetHeadFrame() const { return m_pHeadBK; }
  engine::Sprite* GetVipMark() const { return m_pVipMark; }
  engine::LabelTTF* GetNameLabel() const { return m_pNameLabel; }
  CGameHeadGold* GetGold() const { return m_pGold; }
  engine::Sprite* GetFinishMark() const { return m_pFinishMark; }
  engine::Armature* GetGroupAnimation() const { return m_pGroupAnimation; }

 protected:
  explicit CTieRenPlayer(uint32_t viewId) : m_nViewId(viewId) {}
  static float S();
  static float SW();
  static engine::Size Win();
  // Removes the hand-row sprites (and, with slots, the slot sprites) from their layer.
  void RemoveHandCards();
  void RemoveSlotCards();
  template <class T>
  static void RemoveNode(T*& node) {
    if (node) node->removeFromParentAndCleanup(true);
    node = nullptr;
  }
  engine::Sprite* AddSprite(const char* file, const engine::Point& at, float scale, int z = 0);
  CTieRenCard* AddRevealedCard(uint8_t byte, const engine::Point& offset);
  // The position of hand-row card i, or the revealed-card position when it is not there.
  engine::Point HandCardPosOr(size_t i);

  ITablePlayer* m_pPlayer = nullptr;
  uint32_t m_nViewId;
  bool m_bBanker = false;
  bool m_bGaming = false;
  engine::Sprite* m_pSelectMark = nullptr;
  engine::Sprite* m_pBankerMark = nullptr;
  engine::Sprite* m_pReadyMark = nullptr;
  engine::Sprite* m_pHeadBK = nullptr;
  CAsynUserHead* m_pHead = nullptr;
  engine::LabelTTF* m_pNameLabel = nullptr;
  engine::Sprite* m_pVipMark = nullptr;
  CGameHeadGold* m_pGold = nullptr;
  engine::Layer* m_pCardLayer = nullptr;
  engine::Layer* m_pTopLayer = nullptr;
  std::vector<CTieRenCard*> m_handCards;  // retained while in the hand row
  std::vector<CTieRenCard*> m_slotCards;  // retained; null for an empty slot
  engine::Sprite* m_pFinishMark = nullptr;
  engine::Armature* m_pGroupAnimation = nullptr;
  std::function<void(int viewId)> m_headClick;
};

class CTieRenPlayer0 : public CTieRenPlayer {
 public:
  CTieRenPlayer0() : CTieRenPlayer(0) {}
  ~CTieRenPlayer0() override;

  void Reset() override;
  void StartMakeNiu(int type, const std::string& cards, bool restoring) override;
  void ShowNiu(int jhType, const std::string& cards, int stage) override;
  void ShowFinish(bool finished) override;
  void CleanCardsAndButton() override;
  void OnTimeOverSendFinish() override;
  void ShowHandReconnect() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  // The button row: 0 finish, 1 hint; any other index does nothing.
  void OnMakeNiuBtnClick(CTieRenCardBtn::TieRenCardEvent* event);
  // The hint; returns whether the board was arranging on entry.
  bool OnTipNiuClick();
  // Orders group 2 and group 3 and classifies group 3 (the sprites follow).
  void SortPutCard();

  // The card under a window point in the hand row or in a slot, or null.
  CTieRenCard* GetHandCardFromPt(const engine::Point& point);
  CTieRenCard* GetPutCardFromPt(const engine::Point& point);
  int GetSelHandCardCnt() const;
  // The slot holding the card, or -1.
  int isLocationWithCard(const CTieRenCard* card) const;
  // The dragged card follows the finger: centred on the window point. The flag is
  // not used.
  void SetCatchCardsFollow(const engine::Point& point, bool flag);

  bool IsArranging() const { return m_arrange.IsArranging(); }
  bool IsSubmitted() const { return m_arrange.IsSubmitted(); }
  bool IsDragging() const { return m_bDragging; }
  const CTieRenArrange& GetArrange() const { return m_arrange; }
  CTieRenCardBtn* GetTypeRow() const { return m_pCardBtn; }
  engine::Sprite* GetBoardFrame() const { return m_pBoardFrame; }
  engine::Sprite* GetSlotFrame(int slot) const {
    return (slot >= 0 && slot < CTieRenArrange::kSlotCount) ? m_pSlotFrames[slot] : nullptr;
  }
  const engine::Point& GetHomePos(int i) const { return m_homePos[i]; }

  engine::Point GetReadyPos() override;
  engine::Point GetHeadBKPos() override;
  engine::Point GetHeadPos() override;
  float GetHandCardScale() override { return 0.8f; }
  engine::Point GetInitNextHandCardPos() override;
  engine::Point GetNextHandCardPos() override;

 private:
  // The sprites take the places the model holds: slot cards move to their frames
  // in `seconds` (those already there stay), hand-row cards to the home positions.
  void FollowModel(float seconds);
  void SortHandCard();
  void ResetHandCardPos();
  CTieRenCard* CardOfByte(uint8_t byte) const;
  // Sends the submitted arrangement and closes the board.
  void Submit(const Arrangement& arrangement);
  void RemoveBoard();

  CTieRenArrange m_arrange;
  std::vector<CTieRenCard*> m_cards;  // the six sprites of the board, retained while it is open
  engine::Point m_homePos[6];
  engine::Sprite* m_pBoardFrame = nullptr;
  engine::Sprite* m_pSlotFrames[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  CTieRenCallBtn* m_pCallBtn = nullptr;    // never opened by the TRSX table
  CTieRenChipinBtn* m_pChipBtn = nullptr;  // never opened by the TRSX table
  CTieRenCardBtn* m_pCardBtn = nullptr;
  bool m_bDragging = false;
  std::vector<CTieRenCard*> m_dragCards;  // at most one
  engine::Point m_touchStart;
  engine::Point m_touchPoint;
  int m_nDropSlot = -1;
  int m_nTouchSource = -1;  // 1 hand row, 2 slot
};

// The other four seats differ only in where things lie.
class CTieRenOtherPlayer : public CTieRenPlayer {
 public:
  float GetHandCardScale() override { return 0.6f; }
  engine::Point GetInitNextHandCardPos() override;

 protected:
  using CTieRenPlayer::CTieRenPlayer;
  virtual engine::Point DealtCardPos(float n) = 0;
};

class CTieRenPlayer1 : public CTieRenOtherPlayer {
 public:
  CTieRenPlayer1() : CTieRenOtherPlayer(1) {}
  engine::Point GetReadyPos() override;
  engine::Point GetHeadBKPos() override;
  engine::Point GetHeadPos() override;
  engine::Point GetNextHandCardPos() override;

 protected:
  engine::Point DealtCardPos(float n) override;
};

class CTieRenPlayer2 : public CTieRenOtherPlayer {
 public:
  CTieRenPlayer2() : CTieRenOtherPlayer(2) {}
  engine::Point GetReadyPos() override;
  engine::Point GetHeadBKPos() override;
  engine::Point GetHeadPos() override { return GetHeadBKPos(); }
  engine::Point GetNextHandCardPos() override;

 protected:
  engine::Point DealtCardPos(float n) override;
};

class CTieRenPlayer3 : public CTieRenOtherPlayer {
 public:
  CTieRenPlayer3() : CTieRenOtherPlayer(3) {}
  engine::Point GetReadyPos() override;
  engine::Point GetHeadBKPos() override;
  engine::Point GetHeadPos() override;
  engine::Point GetNextHandCardPos() override;

 protected:
  engine::Point DealtCardPos(float n) override;
};

class CTieRenPlayer4 : public CTieRenOtherPlayer {
 public:
  CTieRenPlayer4() : CTieRenOtherPlayer(4) {}
  engine::Point GetReadyPos() override;
  engine::Point GetHeadBKPos() override;
  engine::Point GetHeadPos() override;
  engine::Point GetNextHandCardPos() override;

 protected:
  engine::Point DealtCardPos(float n) override;
};

}  // namespace TRSX
