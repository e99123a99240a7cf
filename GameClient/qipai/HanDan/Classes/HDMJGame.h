// Handan mahjong (6017) on the mahjong core: the rule set's class names as
// aliases of the core's, its module and its table. Xingtai's table with
// several winners per game, every winner's hand opened; the deal ends in
// OnAniFinished, which shows the wall counter without a plate.
#pragma once

#include "MJGameEnd.h"
#include "MJPlayer.h"
#include "MJRuleSet.h"
#include "HDMJRules.h"

namespace HDMJ {

using HDMJKit = MJRuleKit<1, &Traits>;
using HDMJCard = HDMJKit::Card;
using HDMJOPCard = HDMJKit::OPCard;
using HDMJBK = HDMJKit::BK;
using HDMJBtn = HDMJKit::Btn;
using HDMJHuPanel = HDMJKit::HuPanel;
using HDMJEffect = HDMJKit::Effect;
using HDMJPlayer = MJPlayer;
using CMJPlayer0 = MJPlayer0;
using CMJPlayer1 = MJPlayer1;
using CMJPlayer2 = MJPlayer2;
using CMJPlayer3 = MJPlayer3;
using HDMJGameEnd = MJGameEnd;

class HDMJGame : public MJRuleGame<HDMJKit> {
 public:
  static HDMJGame* create();
  HDMJGame();
  // The end of the deal without a reveal (the core's deal-end step).
  void OnAniFinished() { OnSelLaiZiAniFinished(nullptr); }
};

}  // namespace HDMJ

IGameModule* IGameModule_getModuleHanDan();
