// Shijiazhuang mahjong (6012), family B on the mahjong core: the shared tile
// (yellow backs) and meld layout, the family's background, bar and chooser,
// its table and its module. The whole hand is dealt at once; several players
// may win on one discard.
#pragma once

#include "FBGame.h"
#include "MJCreate.h"
#include "SJZMJRules.h"

namespace SJZMJ {

class CSJZMJCard : public MJFamilyB::Card {
 public:
  using MJFamilyB::Card::Card;
  static BaseMJCard* create(uint8_t card, int seat, int type) {
    return MJConstructCreate<CSJZMJCard>(card, seat, type);
  }
};

class CSJZMJOPCard : public MJRuleOPCard {
 public:
  CSJZMJOPCard() : MJRuleOPCard(&CSJZMJCard::create) {}
  static CSJZMJOPCard* create(int seat, uint8_t card, int op) {
    return MJInitCreate<CSJZMJOPCard>(seat, card, op);
  }
  static engine::Node* createNode(int seat, uint8_t card, int op) { return create(seat, card, op); }
};

class CSJZMJBK : public MJFamilyB::BK {
 public:
  CSJZMJBK() : MJFamilyB::BK(Traits(), &CSJZMJCard::create, "GameSound/LiaoNingMahjong/effect/timer.mp3") {}
  ENGINE_CREATE_FUNC(CSJZMJBK)
};

class CSJZMJBtn : public MJFamilyB::Btn {
 public:
  CSJZMJBtn() : MJFamilyB::Btn(&CSJZMJOPCard::createNode) {}
  static CSJZMJBtn* create(const std::vector<MJ_OPERATE>& offers) { return MJInitCreate<CSJZMJBtn>(offers); }
};

using CSJZMJGangLayer = MJFamilyB::GangLayer;
using CGangCardBtn = MJFamilyB::CGangCardBtn;

class CSJZMJHuPanel : public MJRuleHuPanel {
 public:
  CSJZMJHuPanel() : MJRuleHuPanel(&CSJZMJCard::create, Traits().tingTileScale) {}
  static CSJZMJHuPanel* create(const MJTingParam& param, bool modal) {
    return MJInitCreate<CSJZMJHuPanel>(param, modal);
  }
};

class CSJZMJEffect : public BaseMJEffect {
 public:
  using BaseMJEffect::BaseMJEffect;
  static CSJZMJEffect* create(int type) { return MJConstructCreate<CSJZMJEffect>(type); }
};

using CSJZMJPlayer = MJPlayer;
using CSJZMJPlayer0 = MJFamilyB::Player0;
using CSJZMJPlayer1 = MJPlayer1;
using CSJZMJPlayer2 = MJPlayer2;
using CSJZMJPlayer3 = MJPlayer3;
using CSJZMJGameEnd = MJFamilyB::GameEndLayer;
using SJZMJGameEndData = MJFamilyB::GameEndData;

struct Kit {
  using Card = CSJZMJCard;
  using OPCard = CSJZMJOPCard;
  using BK = CSJZMJBK;
  using Btn = CSJZMJBtn;
  using HuPanel = CSJZMJHuPanel;
  using Effect = CSJZMJEffect;
};

class CSJZMJGame : public MJFamilyB::FBGame<Kit> {
 public:
  static CSJZMJGame* create();
  CSJZMJGame();

  void OnGameStartMsg(const trelon::MSG_SJZMJ_GAMESTART& m);
  void OnGameEndMsg(const trelon::MSG_SJZMJ_GAMEEND& m);
  void OnReconnectMsg(const trelon::MSG_SJZMJ_RECONNECT& m);
  // The game end speaks in the voice of the winner the message names, of
  // however many chairs won.
  int VoiceChairOfEnd(const MJCore::GameEnd& end) const override { return end.winner; }
};

}  // namespace SJZMJ

IGameModule* IGameModule_get6012();
