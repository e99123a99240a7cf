// Four-player national-standard mahjong (6030) on the mahjong core: the
// game's class names over the core's, and its table, which adds the flower
// counters, the seat winds and the prevailing wind to the core's flow.
#pragma once

#include "GBMJGameEnd.h"
#include "GBMJRules.h"
#include "GBMJWidgets.h"
#include "MJGame.h"
#include "MJPlayer.h"
#include "MJRuleSet.h"

namespace GBMJ {

// The seats are the core's, with the traits' flower counter and layout.
using GBMJPlayer = MJPlayer;
using CMJPlayer0 = MJPlayer0;
using CMJPlayer1 = MJPlayer1;
using CMJPlayer2 = MJPlayer2;
using CMJPlayer3 = MJPlayer3;

class GBMJGame : public MJRuleGame<GBMJKit> {
 public:
  static GBMJGame* create();
  GBMJGame();

  bool init() override;
  BaseMJBK* CreateMJBK() override { return GBMJBK::create(); }
  MJGameEnd* CreateMJGameEnd() override { return GBMJGameEnd::create(); }

  void OnPickCardMsg(const trelon::MSG_GBMJ_PICKCARD& m);
  void OnBuHuaMsg(const trelon::MSG_GBMJ_BUHUA& m);
  void OnGameEndButton(int event) override;

  GBMJBK* GetGBMJBK() const { return static_cast<GBMJBK*>(bk_); }
  // What tests read: the flower count of a seated chair (0 for any other).
  int GetFlowers(int chair) const;

 protected:
  void OnResetHook() override;
  // The markers follow the banker, not the local chair.
  void OnLocalSeatedHook(int) override {}

 private:
  // The seat winds from the banker's view; a banker outside the table places none.
  void PlaceSeatWinds(int banker);
};

}  // namespace GBMJ

IGameModule* IGameModule_getModuleGuoBiao();
