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

#include "BankerSeat.h"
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

class CNiuNiuPlayer : public nnfamily::CBankerSeatT<CNiuNiuCard> {
 public:
  // 0 builds the local seat, 1..4 the others; null for any other id.
  static CNiuNiuPlayer* create(int viewId);

  static const nnfamily::SeatStyle kStyle;

  void Reset() override;
  void OnUserEnter(ITablePlayer* player) override;
  void OnUserLeave() override;
  virtual void StartCallBank();
  // A bid 0..4 shows its sign; any other shows none.
  virtual void OnUserCallBank(int bid);
  virtual void CleanQiangSign();
  virtual void SetBanker(bool on);
  virtual void ShowSelectBanker(bool on, bool celebrate);
  virtual void StartDownChip(uint8_t limit);
  // A bet of 5, 10, 15, 20 or 25 shows its sign; any other shows none.
  virtual void OnUserDownChip(int bet);
  virtual void CleanDownChip();
  virtual void StartMakeNiu(int type, const std::string& cards, bool restoring);
  virtual void ShowNiu(int type, const std::string& cards);

  virtual engine::Point GetQiangBankerPos() = 0;
  virtual engine::Point GetChipInPos() = 0;

  engine::Sprite* GetBankerHighlight() const { return m_pBankerHighlight; }
  engine::Sprite* GetQiangSign() const { return m_pQiangSign; }
  engine::Sprite* GetChipSign() const { return m_pChipSign; }
  engine::Armature* GetTypeAnimation() const { return m_pTypeAnimation; }

 protected:
  explicit CNiuNiuPlayer(int viewId) : CBankerSeatT(viewId, kStyle) {}
  engine::Point GetNiuCardMoveDistance(int type, int i);
  engine::Sprite* AddSprite(const char* file, const engine::Point& at, engine::Node* parent, int z = 0);

  engine::Sprite* m_pBankerHighlight = nullptr;
  engine::Sprite* m_pQiangSign = nullptr;
  engine::Sprite* m_pChipSign = nullptr;
  engine::Armature* m_pTypeAnimation = nullptr;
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

// Seat 1 right, 2 top right, 3 top left, 4 left.
template <int View>
class CNiuNiuPlayerAt : public CNiuNiuOtherPlayer {
 public:
  CNiuNiuPlayerAt() : CNiuNiuOtherPlayer(View) {}
  engine::Point GetHeadBKPos() override;
  engine::Point GetInitNextHandCardPos() override;
  engine::Point GetQiangBankerPos() override;
};

typedef CNiuNiuPlayerAt<1> CNiuNiuPlayer1;
typedef CNiuNiuPlayerAt<2> CNiuNiuPlayer2;
typedef CNiuNiuPlayerAt<3> CNiuNiuPlayer3;
typedef CNiuNiuPlayerAt<4> CNiuNiuPlayer4;
