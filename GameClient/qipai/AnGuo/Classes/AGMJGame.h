// Anguo mahjong (6013), family B on the mahjong core: its widget classes, its
// table with the set-aside (kou) phase that deals the hand in stages, and its
// module.
#pragma once

#include "AGMJRules.h"
#include "FBGame.h"
#include "MJCreate.h"

class CButton;

namespace AGMJ {

// Inherits the base constructors and adds a static create returning BaseMJCard*, so that
// &CAGMJCard::create can serve as the tile factory of the widgets below.
class CAGMJCard : public MJFamilyB::GreenCard {
 public:
  using MJFamilyB::GreenCard::GreenCard;
  // The tile comes before the seat here, but CAGMJOPCard::create takes the seat first; both are
  // integers, so swapped arguments still compile.
  static BaseMJCard* create(uint8_t card, int seat, int type) {
    return MJConstructCreate<CAGMJCard>(card, seat, type);
  }
};

class CAGMJOPCard : public MJFamilyB::SteppedOPCard {
 public:
  CAGMJOPCard() : MJFamilyB::SteppedOPCard(&CAGMJCard::create) {}
  static CAGMJOPCard* create(int seat, uint8_t card, int op) {
    return MJInitCreate<CAGMJOPCard>(seat, card, op);
  }
  // Same as create but typed to return engine::Node*: CAGMJBtn passes this function's address as
  // its factory, and function pointers do not convert between return types.
  static engine::Node* createNode(int seat, uint8_t card, int op) { return create(seat, card, op); }
};

class CAGMJBK : public MJFamilyB::BK {
 public:
  CAGMJBK() : MJFamilyB::BK(Traits(), &CAGMJCard::create, "GameSound/HeBeiMahjong/effect/timer.mp3") {}
  ENGINE_CREATE_FUNC(CAGMJBK)
};

class CAGMJBtn : public MJFamilyB::Btn {
 public:
  CAGMJBtn() : MJFamilyB::Btn(&CAGMJOPCard::createNode) {}
  static CAGMJBtn* create(const std::vector<MJ_OPERATE>& offers) { return MJInitCreate<CAGMJBtn>(offers); }
};

using CAGMJGangLayer = MJFamilyB::GangLayer;
using CGangCardBtn = MJFamilyB::CGangCardBtn;

// Tile factory and tile scale are fixed in the constructor; the scale comes from Traits(), so the
// rule set's traits are built by then at the latest.
class CAGMJHuPanel : public MJRuleHuPanel {
 public:
  CAGMJHuPanel() : MJRuleHuPanel(&CAGMJCard::create, Traits().tingTileScale) {}
  static CAGMJHuPanel* create(const MJTingParam& param, bool modal) {
    return MJInitCreate<CAGMJHuPanel>(param, modal);
  }
};

class CAGMJEffect : public BaseMJEffect {
 public:
  using BaseMJEffect::BaseMJEffect;
  static CAGMJEffect* create(int type) { return MJConstructCreate<CAGMJEffect>(type); }
};

using CAGMJPlayer = MJPlayer;
using CAGMJPlayer0 = MJFamilyB::Player0;
using CAGMJPlayer1 = MJPlayer1;
using CAGMJPlayer2 = MJPlayer2;
using CAGMJPlayer3 = MJPlayer3;
using CAGMJGameEnd = MJFamilyB::GameEndLayer;
using AGMJGameEndData = MJFamilyB::GameEndData;

// Names the widget classes for FBGame<Kit> at compile time. A replaced widget has to be changed
// here, or the table goes on using the old type.
struct Kit {
  using Card = CAGMJCard;
  using OPCard = CAGMJOPCard;
  using BK = CAGMJBK;
  using Btn = CAGMJBtn;
  using HuPanel = CAGMJHuPanel;
  using Effect = CAGMJEffect;
};

// Adds the set-aside phase to the family's table: hooks for the core's start, reconnect and reset,
// handlers for Anguo's own messages, and the widgets and per-view counts of the phase. The public
// getters expose that state read-only.
class CAGMJGame : public MJFamilyB::FBGame<Kit> {
 public:
  static CAGMJGame* create();
  CAGMJGame();

  // Every stage comes as a game start; the deal is the phase's own.
  bool OnGameStartHook(const MJCore::GameStart& start) override;
  void OnReconnectHook(const MJCore::Reconnect& r) override;
  void OnResetHook() override;

  void OnGameStartMsg(const trelon::MSG_AGMJ_GAMESTART& m);
  void OnGameEndMsg(const trelon::MSG_AGMJ_GAMEEND& m);
  void OnReconnectMsg(const trelon::MSG_AGMJ_RECONNECT& m);
  void OnAcceptCard(const trelon::MSG_AGMJ_SENDUSERKOUCARD& m);
  void KouCardTimer();
  // The kou (tag 1) and no-kou (tag 2) buttons.
  void CallBackOnKou(int tag);
  void OnMyCardClosed();
  void OnMyCardOpend();

  // This and the four getters after it hand out the stored pointer as it is, which starts as null,
  // so callers must check it first.
  CButton* GetKouButton() const { return kouButton_; }
  CButton* GetNoKouButton() const { return noKouButton_; }
  engine::LabelTTF* GetPrompt() const { return prompt_; }
  engine::Sprite* GetHint() const { return hint_; }
  engine::LabelAtlas* GetStageCounter() const { return counter_; }
  bool IsAnswered() const { return answered_; }
  // A view outside 0 to 3 yields 0 instead of reading past the array; -1 is therefore a harmless
  // argument.
  int GetDealCount(int view) const { return view >= 0 && view < 4 ? dealCounts_[view] : 0; }

 private:
  void ShowHint();
  void RemoveKouWidgets();

  std::string dealBuffer_;
  // Indexed by view, the same index GetDealCount takes.
  int dealCounts_[4] = {0, 0, 0, 0};
  bool answered_ = false;
  CButton* kouButton_ = nullptr;
  CButton* noKouButton_ = nullptr;
  engine::LabelTTF* prompt_ = nullptr;
  engine::Sprite* hint_ = nullptr;
  engine::LabelAtlas* counter_ = nullptr;
  // Not owned: the message arrives by reference, so this pointer must not be used once that
  // message is gone.
  const trelon::MSG_AGMJ_RECONNECT* reconnect_ = nullptr;  // while the core rebuilds from it
};

}  // namespace AGMJ

// Declared at global scope, outside AGMJ, so callers need only the IGameModule interface and not
// the table class.
IGameModule* IGameModule_get6013();
