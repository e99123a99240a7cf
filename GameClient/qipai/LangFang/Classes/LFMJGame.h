// Langfang mahjong (6007) on the mahjong core: the rule set's class names as
// aliases of the core's, its module and its table. Bazhou's table with the
// XiaGa choice (下嘎) before the deal: the game start is kept for 5 s while
// the player may take XiaGa (one request) or decline (nothing sent); the deal
// starts when the table's own 5 s timer fires, not on the server's time-out.
// A reset or a reconnect within the 5 s cancels the timer, so a kept game
// start is dealt once and never onto a rebuilt table.
#pragma once

#include "MJGameEnd.h"
#include "MJRuleSet.h"
#include "LFMJRules.h"

class CButton;

namespace LFMJ {

using LFMJKit = MJRuleKit<1, &Traits>;
MJ_RULE_SET_NAMES(LFMJ);
using LFMJRandLaiZi = LFMJKit::RandLaiZi;
using LFMJGameEnd = MJGameEnd;

// The XiaGa sign on a seat, once; null when none is shown.
void ShowXiaGaSign(MJPlayer* seat);
engine::Node* GetXiaGaSign(const MJPlayer* seat);

class LFMJGame : public MJRuleGame<LFMJKit> {
 public:
  static LFMJGame* create();
  LFMJGame();

  bool init() override;
  bool OnGameStartHook(const MJCore::GameStart& start) override;
  void OnResetHook() override;
  void OnReconnectHook(const MJCore::Reconnect& r) override;

  void ProcessGameStartMsg(const MJCore::GameStart& start) { StartDeal(start); }
  void OnXiaGaTimer();
  void SetXiaGaVisible(bool on);
  void OnXiaGaYes();
  void OnXiaGaNo();
  void OnXiaGaNotifyMsg(const trelon::MSG_LFMJ_XIAGA_NOTIFY& m);
  void OnXiaGaTimeoutMsg();

  engine::Sprite* GetXiaGaBackdrop() const { return xiaGaBg_; }
  CButton* GetXiaGaButton() const { return xiaGaYes_; }
  CButton* GetNoXiaGaButton() const { return xiaGaNo_; }
  bool IsXiaGaPending() const;

 private:
  void ClearXiaGaSigns();

  MJCore::GameStart stored_;
  engine::Sprite* xiaGaBg_ = nullptr;
  CButton* xiaGaYes_ = nullptr;
  CButton* xiaGaNo_ = nullptr;
};

}  // namespace LFMJ

IGameModule* IGameModule_getModuleLangFang();
