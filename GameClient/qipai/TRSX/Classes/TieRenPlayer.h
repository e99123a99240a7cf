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

#include "BankerSeat.h"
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

class CTieRenPlayer : public nnfamily::CBankerSeatT<CTieRenCard> {
 public:
  // 0 builds the local seat, 1..4 the others; null for any other id.
  static CTieRenPlayer* create(int viewId);
  ~CTieRenPlayer() override;

  static const nnfamily::SeatStyle kStyle;

  // Orders cards by their key, highest first; the key used is stored in each
  // sprite. Null entries and entries whose key equals an earlier one are dropped.
  static std::vector<CTieRenCard*> SortCard(const std::vector<CTieRenCard*>& cards, CARD_SORT_TYPE type);

  void Reset() override;
  void OnUserEnter(ITablePlayer* player) override;
  void OnUserLeave() override;
  // Bidding and betting are NiuNiu's: the TRSX table never calls them.
  virtual void StartCallBank() {}
  virtual void OnUserCallBank(int) {}
  virtual void CleanQiangSign() {}
  virtual void SetBanker(bool banker);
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

  // Where dealt card n lies (GetInitNextHandCardPos) also moves the finished mark
  // beside it; GetNextHandCardPos is where revealed card n lies.
  virtual engine::Point GetQiangBankerPos() { return GetHeadBKPos(); }
  virtual engine::Point GetChipInPos() { return GetHeadBKPos(); }

  // Moves a node to the seat, above its other children, without cleaning it up.
  void ReAddChild(engine::Node* node);

  const std::vector<CTieRenCard*>& GetSlotCards() const { return m_slotCards; }
  engine::Sprite* GetSelectMark() const { return m_pSelectMark; }
  engine::Sprite* GetFinishMark() const { return m_pFinishMark; }
  engine::Armature* GetGroupAnimation() const { return m_pGroupAnimation; }

 protected:
  explicit CTieRenPlayer(int viewId) : CBankerSeatT(viewId, kStyle) {}
  // Removes the slot sprites from their layer.
  void RemoveSlotCards();
  engine::Sprite* AddSprite(const char* file, const engine::Point& at, float scale, int z = 0);
  CTieRenCard* AddRevealedCard(uint8_t byte, const engine::Point& offset);
  // The position of hand-row card i, or the revealed-card position when it is not there.
  engine::Point HandCardPosOr(size_t i);

  engine::Sprite* m_pSelectMark = nullptr;
  std::vector<CTieRenCard*> m_slotCards;  // retained; null for an empty slot
  engine::Sprite* m_pFinishMark = nullptr;
  engine::Armature* m_pGroupAnimation = nullptr;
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

// Seat 1 right, 2 top right, 3 top left, 4 left.
template <int View>
class CTieRenPlayerAt : public CTieRenOtherPlayer {
 public:
  CTieRenPlayerAt() : CTieRenOtherPlayer(View) {}
  engine::Point GetReadyPos() override;
  engine::Point GetHeadBKPos() override;
  engine::Point GetHeadPos() override;
  engine::Point GetNextHandCardPos() override;

 protected:
  engine::Point DealtCardPos(float n) override;
};

typedef CTieRenPlayerAt<1> CTieRenPlayer1;
typedef CTieRenPlayerAt<2> CTieRenPlayer2;
typedef CTieRenPlayerAt<3> CTieRenPlayer3;
typedef CTieRenPlayerAt<4> CTieRenPlayer4;

}  // namespace TRSX
