// The three seat views of the Dou Di Zhu table: CLordPlayer shows one seated
// player (head, name, gold, VIP badge, ready and lord marks), the clock of a turn,
// the call sign, the pass sign and the played cards; views 1 (right) and 2 (left)
// also show a face-down card with the number of cards left. What the climbing
// games' seats show alike is CClimbSeat's (CardCommon). CLordPlayer0, the
// local player's view at the bottom, plays as the climbing games' local seat
// (CClimbLocalSeat: the hand, the play buttons, the checks and hints, automatic
// play), adds the call buttons, and sends the game's requests itself.
//
// The local seat owns the rule object (CTipHelp), fresh at every Reset; the other
// seats record every play they show in it (SetLocalSeat links them), so that the
// local player's hints and checks are made against the last play of another
// player. The table drives the views through the virtual operations below.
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
#include "LordTipHelp.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "tproto/Message.h"

class CAsynUserHead;
class CGameHeadGold;
class CLordCallBtn;
class CLordCard;
class CLordPlayer0;
class CLordPushBtn;
class CSeatClock;
class CButton;
class ITablePlayer;

namespace trelon {
class MSG_LORD_AUTO_REQUEST;
class MSG_LORD_PUSHCARD_REQUEST;
}  // namespace trelon

class CLordPlayer : public CClimbSeat {
 public:
  // The class of the view (0, 1 or 2), initialised and autoreleased; null for
  // another view id.
  static CLordPlayer* create(int viewId);
  virtual bool initWithView(int viewId);
  ~CLordPlayer() override;

  virtual void Reset();
  virtual void OnGameStart();
  virtual void OnUserCall(bool called, int phase);
  virtual void OnNextCall(int phase);
  virtual void SetHandCard(const Cards& bytes, int count);
  virtual void SetIsLord(bool lord);

  // The local seat whose rule object records the plays this seat shows.
  void SetLocalSeat(CLordPlayer0* local) { m_local = local; }

  engine::Sprite* GetLordMark() const { return m_lord; }

 protected:
  CCardSprite* CreateCard(uint8_t card) override;
  void RecordPlay(const Cards& bytes) override;
  engine::Point GetClockPos() override;
  void RemoveSeatSprites() override;
  CTipHelp* Rules();

  engine::Sprite* m_lord = nullptr;
  CLordPlayer0* m_local = nullptr;
};

// The pieces of Dou Di Zhu that the local seat's play (CClimbLocalSeat) works with.
struct CLordLocalKit {
  typedef CLordPlayer Seat;
  typedef CLordPushBtn PushBtn;
  typedef CTipHelp Rules;
  typedef trelon::MSG_LORD_PUSHCARD_REQUEST PushRequest;
  typedef trelon::MSG_LORD_AUTO_REQUEST AutoRequest;
};

extern template class CClimbLocalSeat<CLordLocalKit>;

class CLordPlayer0 : public CClimbLocalSeat<CLordLocalKit> {
 public:
  bool initWithView(int viewId) override;

  void Reset() override;
  void OnGameStart() override;
  void OnUserCall(bool called, int phase) override;
  void OnNextCall(int phase) override;

  void OnCallBtnClick();
  void OnCallPassClick();

  CTipHelp* GetTipHelp() { return m_tipHelp.get(); }
  CLordCallBtn* GetCallButtons() const { return m_callBtn; }

 protected:
  CTipHelp* LocalRules() override { return m_tipHelp.get(); }

 private:
  void RemoveCallButtons();
  void SendCall(bool call);

  CLordCallBtn* m_callBtn = nullptr;
  std::unique_ptr<CTipHelp> m_tipHelp;
};

// Views 1 (right) and 2 (left), each its places.
class CLordPlayer1 : public CClimbSideSeat<CLordPlayer> {
 public:
  CLordPlayer1();
};

class CLordPlayer2 : public CClimbSideSeat<CLordPlayer> {
 public:
  CLordPlayer2();
};
