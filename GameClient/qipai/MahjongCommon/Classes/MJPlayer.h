// The seat views of a mahjong table of the core: MJPlayer, the seat base, and
// its four views (MJPlayer0 the local seat at the bottom, then right, top and
// left). A seat shows its player (head, avatar, VIP mark, name, gold, banker
// and ready marks), the hand (face down on the other seats), the discard rows,
// the melds and the pop-up of the latest discard. It holds no game logic: the
// table calls it as the server's messages arrive. The local seat also lets
// the player raise, drag and discard tiles, shows the operation bar, sends the
// discard, operate and auto requests and shows the auto overlay.
//
// A seat reaches its table only through MJSeatHost: the rule set's factories,
// the wild tile, the tile the player raised, and the table send.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BaseMJBtn.h"
#include "BaseMJCard.h"
#include "MJLayout.h"
#include "MJRecords.h"
#include "MJTraits.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

class ITablePlayer;
class CButton;
class CAsynUserHead;
class CGameHeadGold;
namespace tproto {
class MessageWithOpcode;
}

class MJSeatHost {
 public:
  virtual const MJCore::RuleTraits& GetTraits() const = 0;
  virtual uint8_t GetLaiZi() const = 0;
  virtual BaseMJCard* CreateSeatCard(uint8_t card, int seat, int type) = 0;
  // Null when the rule set draws no meld for the operation.
  virtual engine::Node* CreateSeatMeld(int seat, uint8_t card, int op) = 0;
  virtual BaseMJBtn* CreateOperateBar(const std::vector<MJ_OPERATE>& offers) = 0;
  virtual void OnPlayerSelectCard(BaseMJCard* tile) = 0;
  virtual engine::Node* GetTableNode() = 0;
  virtual void SendTableRequest(tproto::MessageWithOpcode& request) = 0;
  // The local seat's discard; a rule set that declares with the discard sends its own request.
  virtual void SendDiscardRequest(uint8_t card) = 0;
  // The local seat's bar choice before it is sent; true when the rule set
  // takes it (a declaration made with the next discard): nothing is sent.
  virtual bool TakeLocalChoice(const MJ_OPERATE& /*choice*/, const std::vector<MJ_OPERATE>& /*offers*/) {
    return false;
  }
  // The seated player of a chair; null when no seat holds it.
  virtual ITablePlayer* GetPlayerOfChair(int chair) = 0;

 protected:
  ~MJSeatHost() = default;
};

class MJPlayer : public engine::Layer {
 public:
  struct Meld {
    engine::Node* node;
    int op;
    uint8_t card;
  };

  // MJPlayer0..MJPlayer3 for view 0..3; null for any other view.
  static MJPlayer* create(MJSeatHost* host, int view);

  virtual bool init(MJSeatHost* host);
  virtual void Reset();
  virtual void OnUserEnter(ITablePlayer* player);
  virtual void OnUserLeave();
  virtual void OnGameStart();
  virtual void FirstSetHandCard(const uint8_t* bytes, int count);
  virtual void SetHandCard(const uint8_t* bytes, int count, bool revealed);
  virtual void AddHandCard(uint8_t card, bool revealed);
  virtual void ApplyLaiZiEffect();
  virtual void SetPushCard(const uint8_t* bytes, int count);
  virtual void AddPushCard(uint8_t card);
  virtual void OnOtherOper(uint8_t card, bool wasSource);
  virtual void OnNextPushCard(const std::vector<MJ_OPERATE>& offers);
  virtual void OnOperate(int op, uint8_t card);
  virtual void AddOperCard(const MJ_OPERATE& meld);
  virtual void OnNextOperate(const std::vector<MJ_OPERATE>& offers);
  virtual void SetIsReady(bool ready);
  virtual void SetIsOffline(bool offline);
  virtual void SetIsBanker(bool banker);
  virtual void UpdateGold();
  virtual void SetIsAuto(bool on);
  virtual bool HitTestHead(const engine::Point& point) const;
  virtual bool RemoveOneHandCard(uint8_t card);
  // Flowers drawn and replaced: the count rises by one; with the traits'
  // flower counter, the counter shows it.
  virtual void AddHuaCard();
  // n flowers at once (a server's count: none below 1, never past INT_MAX).
  void AddHuaCards(int n);
  int GetHuaCount() const { return huaCount_; }
  // A hand laid open (a xiao declaration): its draws are shown face up.
  void SetHandOpened(bool opened) { handOpened_ = opened; }
  bool IsHandOpened() const { return handOpened_; }
  // Kai-kou: a meld other than a concealed gang.
  bool IsKaiKou() const;
  // The hand's wild marks taken off: each tile sorts by its own byte again.
  void ClearLaiZiSign();
  // Sorts (all but a freshly drawn last tile) by sort key, then lays out.
  virtual void ResetHandCardPos(bool apart);
  virtual void ResetPushCardPos();
  virtual void ClearHandCard();
  virtual void ClearPushCard();
  virtual void ClearOperCard();
  virtual void CleanPushCardPanel();
  virtual void CloseCard();
  virtual void OpenCard();
  void SetClickHeadCallback(const std::function<void(int)>& callback) { clickHead_ = callback; }

  // Layout (the rule set's layout parameters on the window of the moment).
  MJCore::SeatLayout Layout() const;
  engine::Point GetReadyPos() const;
  engine::Point GetHeadBKPos() const;
  engine::Point GetPushCardSignPos() const;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  int GetViewId() const { return view_; }
  ITablePlayer* GetPlayer() const { return player_; }
  const std::vector<BaseMJCard*>& GetHandCards() const { return hand_; }
  const std::vector<BaseMJCard*>& GetPushCards() const { return discards_; }
  const std::vector<Meld>& GetOperCards() const { return melds_; }
  engine::Sprite* GetReadyMark() const { return ready_; }
  engine::Sprite* GetBankerMark() const { return banker_; }
  engine::Sprite* GetHeadBK() const { return headBk_; }
  engine::Sprite* GetVipMark() const { return vip_; }
  engine::LabelTTF* GetNameLabel() const { return name_; }
  CGameHeadGold* GetGold() const { return gold_; }
  engine::Sprite* GetPushCardPanel() const { return popup_; }
  engine::Sprite* GetHuaIcon() const { return huaIcon_; }
  engine::Sprite* GetHuaSign() const { return huaSign_; }
  engine::LabelAtlas* GetHuaCounter() const { return huaCounter_; }

 protected:
  explicit MJPlayer(int view) : view_(view) {}
  // A hand tile about to leave the hand (removed, or the hand cleared).
  virtual void ForgetHandTile(BaseMJCard* /*tile*/) {}
  // The layout of the hand without sorting (the deal lays out unsorted).
  void LayoutHand(bool apart);
  BaseMJCard* MakeTile(uint8_t card, int type);
  void MarkWild(BaseMJCard* tile, bool overlay);
  // A hand tile: not marked once kai-kou clears the wild marks.
  void MarkHandWild(BaseMJCard* tile, bool overlay);
  bool IsWild(uint8_t card) const;
  float S() const;
  // Head touches (the local seat routes its own touches first).
  bool HeadTouchBegan(engine::Touch* touch);
  void HeadTouchEnded(engine::Touch* touch);
  bool LocalStyleWidgets() const;
  void AddFlowerCounter();

  MJSeatHost* host_ = nullptr;
  ITablePlayer* player_ = nullptr;
  int view_;
  engine::Sprite* ready_ = nullptr;
  engine::Sprite* headBk_ = nullptr;
  CAsynUserHead* avatar_ = nullptr;
  engine::LabelTTF* name_ = nullptr;
  engine::Sprite* vip_ = nullptr;
  CGameHeadGold* gold_ = nullptr;
  engine::Sprite* banker_ = nullptr;
  engine::Sprite* huaIcon_ = nullptr;
  engine::Sprite* huaSign_ = nullptr;
  engine::LabelAtlas* huaCounter_ = nullptr;
  int huaCount_ = 0;
  bool handOpened_ = false;
  engine::Sprite* popup_ = nullptr;
  std::vector<BaseMJCard*> hand_;
  std::vector<BaseMJCard*> discards_;
  std::vector<Meld> melds_;
  std::function<void(int)> clickHead_;
};

class MJPlayer0 : public MJPlayer {
 public:
  MJPlayer0() : MJPlayer(0) {}

  void Reset() override;
  void CloseCard() override;
  void OpenCard() override;
  void SetIsAuto(bool on) override;
  void AddPushCard(uint8_t card) override;
  void OnNextPushCard(const std::vector<MJ_OPERATE>& offers) override;
  void OnNextOperate(const std::vector<MJ_OPERATE>& offers) override;
  void OnOperate(int op, uint8_t card) override;

  // A rule set with a bar of its own removes it too.
  virtual void ClearOperBtn();
  void OnOperBtnClicked(const MJ_OPERATE& choice);
  BaseMJCard* GetHandCardFromPt(const engine::Point& point) const;
  void OnAutoClick();
  // The discard request; the tile leaves the hand when the server's notice comes.
  void SendDiscard(uint8_t card);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  bool IsDiscardAllowed() const { return discardAllowed_; }
  // Counts the turns the server gave the seat to discard in (one a draw or an
  // offer with a discard): a player discards once a turn, whatever notices,
  // claims of its discard included, come before the next.
  int GetDiscardTurn() const { return discardTurn_; }
  BaseMJBtn* GetOperBtn() const { return bar_; }
  // Tells one bar from the next (a new bar may take a gone one's address).
  int GetBarSerial() const { return barSerial_; }
  engine::Sprite* GetAutoStrip() const { return autoStrip_; }
  CButton* GetAutoButton() const { return autoButton_; }
  BaseMJCard* GetDragCard() const { return drag_; }

 protected:
  void Offer(const std::vector<MJ_OPERATE>& offers, bool isDraw);
  void ForgetHandTile(BaseMJCard* tile) override;
  // A turn to discard begins.
  void AllowDiscard() {
    discardAllowed_ = true;
    ++discardTurn_;
  }
  void EndDrag();
  void LowerAll();
  void RemoveAutoOverlay();

  bool discardAllowed_ = false;
  int discardTurn_ = 0;
  BaseMJBtn* bar_ = nullptr;
  bool barOnDraw_ = false;  // the bar answers the seat's own draw
  int barSerial_ = 0;       // counts the bars made
  BaseMJCard* picked_ = nullptr;
  engine::Sprite* autoStrip_ = nullptr;
  CButton* autoButton_ = nullptr;
  BaseMJCard* drag_ = nullptr;
  engine::Point grab_;
};

class MJPlayer1 : public MJPlayer {
 public:
  MJPlayer1() : MJPlayer(1) {}
};
class MJPlayer2 : public MJPlayer {
 public:
  MJPlayer2() : MJPlayer(2) {}
};
class MJPlayer3 : public MJPlayer {
 public:
  MJPlayer3() : MJPlayer(3) {}
};

// The seat of a view from a rule set's seat classes, one per view from 0
// (MJCreateSeat<Seat0, Seat1, Seat2, Seat3>), initialised and autoreleased;
// null for any other view or a failed init.
template <class... Views>
MJPlayer* MJCreateSeat(MJSeatHost* host, int view) {
  MJPlayer* seat = nullptr;
  int i = 0;
  static_cast<void>(((view == i++ && (seat = new Views()) != nullptr) || ...));
  if (seat == nullptr) return nullptr;
  if (seat->init(host)) {
    seat->autorelease();
    return seat;
  }
  delete seat;
  return nullptr;
}
