// The four seat views of the Tangshan table: CTsdcPlayer shows one seated player
// (the climbing games' seat, CClimbSeat, with the chu mark), the cards and answer
// labels the player showed while declaring (the show layer), the surrender label
// (the surrender layer), the finishing rank (the rank layer), and for views 1 to 3
// a face-down card with the number of cards in hand. CTsdcPlayer0, the local
// player's view at the bottom, plays as the climbing games' local seat
// (CClimbLocalSeat: the hand, the play buttons, the checks and hints, automatic
// play), works out the cards the player may declare with, opens the declaring
// and kick panels and sends the player's choices itself.
//
// The local seat creates the table's one rule object (CTipHelp), kept in a
// process-wide pointer (TipHelp ()) that every seat records the plays it shows in,
// so that the local player's hints and checks are made against the last play of
// another player; the local seat owns it, and its destructor clears the pointer
// unless a newer table's local seat has taken it over. The table drives the
// views through the virtual operations below.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CardHand.h"
#include "ClimbLocalSeat.h"
#include "ClimbSeat.h"
#include "ClimbSideSeat.h"
#include "TsdcTipHelp.h"
#include "engine/Armature.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "engine/extensions.h"
#include "tproto/Message.h"

class CButton;

namespace trelon {
class MSG_TSDC_AUTO_REQUEST;
class MSG_TSDC_PUSHCARD_REQUEST;
}  // namespace trelon

namespace TSDC {

class CTsdcCallBtn;
class CTsdcChuaiBtn;
class CTsdcPushBtn;

enum CARD_SORT_TYPE { CARD_SORT_BY_CARD = ::CARD_SORT_BY_CARD, CARD_SORT_BY_COUNT = ::CARD_SORT_BY_COUNT };

class CTsdcPlayer : public CClimbSeat {
 public:
  // The class of the view (0 to 3), initialised and autoreleased; null for another
  // view id.
  static CTsdcPlayer* create(int viewId);
  virtual bool initWithView(int viewId);
  CTsdcPlayer();
  ~CTsdcPlayer() override;

  // The table's rule object while the local seat lives, else null.
  static CTipHelp* TipHelp();
  static void SortCard(CardRows::Sprites& cards, int type) { CardRows::SortCard(cards, type); }

  virtual void Reset();
  void OnUserEnter(ITablePlayer* player) override;
  void OnUserLeave() override;
  virtual void OnGameStart();
  virtual void OnUserSelect(bool declared, const Cards& cards, int kind);
  virtual void OnUserChuai(int answer, int stage);
  virtual void OnUserShowChuCard(const Cards& cards);
  virtual void OnUserShowChuCard(uint8_t card);
  virtual void OnMengXuan(int stage, bool enabled);
  virtual void OnPingChuai(int stage, bool flag, int count);
  virtual void OnShowRank(int position);
  virtual void OnShowFirstRank(int position);
  virtual void SetHandCard(const Cards& bytes, int count);
  virtual void SetIsTx(bool surrendered);
  virtual Cards GetShowCards(int stage);
  virtual void SetGameChuCards(const Cards& cards);
  virtual Cards GetGameChuCards();
  virtual void SetIsChu(bool holder);
  virtual bool GetIsChu();
  virtual void SetTipsChuCards(const Cards& cards);
  // The chu mark, black for an odd suit, red for an even one; shown once.
  virtual void SetChu(bool show, int suit);
  virtual engine::Point GetRankSignPos();

  void animationEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& name);

  // What tests and the desktop host read.
  engine::Sprite* GetChuMark() const { return m_chuMark; }
  engine::Layer* GetShowLayer() const { return m_showLayer; }
  engine::Layer* GetRankLayer() const { return m_rankLayer; }
  engine::Layer* GetSurrenderLayer() const { return m_txLayer; }

 protected:
  CCardSprite* CreateCard(uint8_t card) override;
  void RecordPlay(const Cards& bytes) override;
  engine::Point GetClockPos() override;
  int HeadBackKind() override { return m_viewId % 2; }
  void RemoveSeatSprites() override;
  // Declared cards, answer labels and rank images go into these layers.
  engine::Sprite* ShowIn(engine::Layer* layer, const char* image, const engine::Point& at, float scale,
                         const engine::Point& anchor);
  CCardSprite* ShowCardIn(engine::Layer* layer, uint8_t card, const engine::Point& at,
                          const engine::Point& anchor);
  static void Clear(engine::Layer* layer);

  engine::Sprite* m_chuMark = nullptr;
  engine::Layer* m_showLayer = nullptr;
  engine::Layer* m_txLayer = nullptr;
  engine::Layer* m_rankLayer = nullptr;
  Cards m_gameChuCards;
  bool m_isChu = false;
};

// The pieces of the Tangshan game that the local seat's play (CClimbLocalSeat)
// works with.
struct CTsdcLocalKit {
  typedef CTsdcPlayer Seat;
  typedef CTsdcPushBtn PushBtn;
  typedef CTipHelp Rules;
  typedef trelon::MSG_TSDC_PUSHCARD_REQUEST PushRequest;
  typedef trelon::MSG_TSDC_AUTO_REQUEST AutoRequest;
};

}  // namespace TSDC

extern template class CClimbLocalSeat<TSDC::CTsdcLocalKit>;

namespace TSDC {

class CTsdcPlayer0 : public CClimbLocalSeat<CTsdcLocalKit> {
 public:
  CTsdcPlayer0();
  ~CTsdcPlayer0() override;
  bool initWithView(int viewId) override;

  void Reset() override;
  void OnGameStart() override;
  void OnUserSelect(bool declared, const Cards& cards, int kind) override;
  void OnUserChuai(int answer, int stage) override;
  void OnMengXuan(int stage, bool enabled) override;
  void OnPingChuai(int stage, bool flag, int count) override;
  void SetIsTx(bool surrendered) override;
  Cards GetShowCards(int stage) override;
  engine::Point GetRankSignPos() override;

  // Candidates of stages 2 and 4 and of stage 5.
  Cards GetThreeCard(int stage);
  Cards GetChengCard();
  // The candidates as card buttons; a click declares with that card.
  void ShowSelectCard(int stage);

  void OnCallBtnClick(CTsdcCallBtn* panel);
  void OnCallPassClick(CTsdcCallBtn* panel);
  void OnShowSelect(CButton* button);
  void OnPDaBtnClick(CTsdcChuaiBtn* panel);
  void OnChuaiBtnClick(CTsdcChuaiBtn* panel);
  void OnTXiangBtnClick(CTsdcChuaiBtn* panel);

  const Cards& GetCandidates() const { return m_candidates; }
  CTsdcCallBtn* GetCallButtons() const { return m_callBtn; }
  CTsdcChuaiBtn* GetChuaiButtons() const { return m_chuaiBtn; }
  engine::Node* GetSurrenderShade() const { return m_txShade; }

 protected:
  CTipHelp* LocalRules() override { return TipHelp(); }

 private:
  void RemoveCallButtons();
  void RemoveChuaiButtons();
  void SendSure(bool declare, uint8_t card);
  void SendChuai(bool flag, int answer);

  CTsdcCallBtn* m_callBtn = nullptr;
  CTsdcChuaiBtn* m_chuaiBtn = nullptr;
  engine::LayerColor* m_txShade = nullptr;
  Cards m_candidates;
  std::unique_ptr<CTipHelp> m_tipHelp;
};

// Views 1 (right), 2 (top) and 3 (left), each its places and its rank's place.
class CTsdcSidePlayer : public CClimbSideSeat<CTsdcPlayer> {
 public:
  CTsdcSidePlayer(const ClimbSeatPlaces& places, const ClimbPlace& rank)
      : CClimbSideSeat(places), m_rank(rank) {}
  engine::Point GetRankSignPos() override { return m_rank.At(); }

 private:
  const ClimbPlace& m_rank;
};

class CTsdcPlayer1 : public CTsdcSidePlayer {
 public:
  CTsdcPlayer1();
};

class CTsdcPlayer2 : public CTsdcSidePlayer {
 public:
  CTsdcPlayer2();
};

class CTsdcPlayer3 : public CTsdcSidePlayer {
 public:
  CTsdcPlayer3();
};

}  // namespace TSDC
