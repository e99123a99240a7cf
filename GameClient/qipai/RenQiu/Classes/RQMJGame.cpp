/*
 * Connects Renqiu's own messages to the shared mahjong table and puts a panel of drawn tiles
 * between a won game and its settlement. Start and reconnect are decoded and passed on, while the
 * game end also keeps the raw message within reach of the hook. The hook creates the panel hidden,
 * a timer reveals it, the settlement hides it and a reset removes it.
 */
#include "RQMJGame.h"

namespace RQMJ {

namespace {
const char* const kShowXianMeng = "rqmj.showXianMeng";
}  // namespace

RQMJGame* RQMJGame::create() { return MJConstructCreate<RQMJGame>(); }

RQMJGame::RQMJGame() {
  ListenMessage<trelon::MSG_RQMJ_GAMESTART>(
      [this](trelon::MSG_RQMJ_GAMESTART& m) { OnGameStartMsg(Decode(m)); });
  ListenMessage<trelon::MSG_RQMJ_GAMEEND>([this](trelon::MSG_RQMJ_GAMEEND& m) { OnRenqiuGameEnd(m); });
  ListenMessage<trelon::MSG_RQMJ_RECONNECT>(
      [this](trelon::MSG_RQMJ_RECONNECT& m) { OnReconnectMsg(Decode(m)); });
}

void RQMJGame::OnRenqiuGameEnd(const trelon::MSG_RQMJ_GAMEEND& m) {
  // Borrowed for this call only. Clearing it afterwards makes a later hook call return early
  // instead of reading a message that is gone.
  end_ = &m;
  OnGameEndMsg(Decode(m));
  end_ = nullptr;
}

void RQMJGame::OnGameEndHook(const MJCore::GameEnd& end) {
  if (end.kind == MJCore::kDrawn || end_ == nullptr) return;
  if (xianMeng_ != nullptr) xianMeng_->removeFromParent();
  xianMeng_ = RQMJXianMeng::create();
  if (xianMeng_ == nullptr) return;
  // The panel takes its tiles now, because end_ is null again by the time the timer fires.
  xianMeng_->SetGameEnd(*end_);
  xianMeng_->setVisible(false);
  addChild(xianMeng_);
  // In a match the panel stays hidden until the next reset.
  if (GetGameType() != 1) scheduleOnce([this](float) { OnShowXianMeng(); }, 2.0f, kShowXianMeng);
}

float RQMJGame::SettlementDelay(const MJCore::GameEnd& end) const {
  // With the panel shown at 2 s, a delay of 5 s leaves it 3 s on view.
  return end.kind == MJCore::kDrawn ? traits_.settlementDelay : 5.0f;
}

void RQMJGame::OnShowXianMeng() {
  if (xianMeng_ != nullptr) xianMeng_->setVisible(true);
  if (result_ != nullptr) result_->setVisible(false);
}

void RQMJGame::OnShowGameEnd() {
  if (xianMeng_ != nullptr) xianMeng_->setVisible(false);
  MJGame::OnShowGameEnd();
}

void RQMJGame::OnResetHook() {
  // A timer left running would hide the result and show a panel after the table was reset.
  unschedule(kShowXianMeng);
  if (xianMeng_ == nullptr) return;
  RQMJXianMeng* gone = xianMeng_;
  xianMeng_ = nullptr;
  gone->removeFromParent();
}

}  // namespace RQMJ

IGameModule* IGameModule_getModuleRenQiu() {
  static MJGameModule<RQMJ::RQMJGame> module(RQMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(RQMJ::kGameId, IGameModule_getModuleRenQiu);
