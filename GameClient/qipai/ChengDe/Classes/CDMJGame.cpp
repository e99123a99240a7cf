#include "CDMJGame.h"

#include "GameEngine/ITablePlayer.h"

namespace CDMJ {

CDMJGame* CDMJGame::create() { return MJConstructCreate<CDMJGame>(); }

CDMJGame::CDMJGame() : MJGame(Traits()) {
  ListenMessage<trelon::MSG_CDMJ_GAMESTART>(
      [this](trelon::MSG_CDMJ_GAMESTART& m) { OnGameStartMsg(Decode(m)); });
  ListenMessage<trelon::MSG_CDMJ_GAMEEND>([this](trelon::MSG_CDMJ_GAMEEND& m) {
    StopDeclaring();
    OnGameEndMsg(Decode(m));
  });
  ListenMessage<trelon::MSG_CDMJ_RECONNECT>([this](trelon::MSG_CDMJ_RECONNECT& m) {
    reconnectDeclared_ = Declarations(m);
    OnReconnectMsg(Decode(m));
  });
  ListenMessage<trelon::MSG_CDMJ_XIAO>([this](trelon::MSG_CDMJ_XIAO& m) { OnXiaoMsg(m); });
}

bool CDMJGame::OnGameStartHook(const MJCore::GameStart&) {
  StopDeclaring();
  declared_ = {};
  return true;
}

void CDMJGame::OnEventResetGame() {
  MJGame::OnEventResetGame();
  StopDeclaring();
  declared_ = {};
}

void CDMJGame::OnReconnectHook(const MJCore::Reconnect&) {
  StopDeclaring();
  for (int c = 0; c < 4; ++c) {
    const int d = reconnectDeclared_[c];
    declared_[c] = d == 256 || d == 512 ? d : 0;
  }
}

void CDMJGame::SendDiscardRequest(uint8_t card) {
  trelon::MSG_CDMJ_PUSHCARD_REQUEST request;
  request.card = card;
  request.ting = declaring_ == 256;
  request.xiao = declaring_ == 512;
  SendTableRequest(request);
  StopDeclaring();
}

bool CDMJGame::TakeLocalChoice(const MJ_OPERATE& choice, const std::vector<MJ_OPERATE>& offers) {
  if (choice.op != 256 && choice.op != 512) return false;
  StopDeclaring();
  declaring_ = choice.op;
  savedOffer_ = offers;
  // While declaring the bar is a cancel button alone.
  cancelBar_ = CreateMJBtn({});
  if (cancelBar_ != nullptr) {
    cancelBar_->SetResultCallback([this](const MJ_OPERATE&) { OnCancelDeclaring(); });
    addChild(cancelBar_);
  }
  return true;
}

void CDMJGame::StopDeclaring() {
  declaring_ = 0;
  savedOffer_.clear();
  if (cancelBar_ == nullptr) return;
  // The cancel bar may be what called us: it goes at the end of the frame.
  BaseMJBtn* bar = cancelBar_;
  cancelBar_ = nullptr;
  bar->retain();
  bar->removeFromParent();
  bar->autorelease();
}

void CDMJGame::OnCancelDeclaring() {
  std::vector<MJ_OPERATE> offer = savedOffer_;
  StopDeclaring();
  if (MJPlayer0* local = GetLocalSeat()) local->OnNextOperate(offer);
}

void CDMJGame::OnXiaoMsg(const trelon::MSG_CDMJ_XIAO& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr) return;
  declared_[m.chair] = 512;
  // The declared hand lies open: its melds and its tiles face up.
  seat->ClearOperCard();
  seat->ClearHandCard();
  for (const MJ_OPERATE& meld : MJCore::ToOperates(m.melds)) seat->AddOperCard(meld);
  const std::string& hand = m.hand.Get();
  seat->SetHandCard(reinterpret_cast<const uint8_t*>(hand.data()), static_cast<int>(hand.size()), true);
}

}  // namespace CDMJ

IGameModule* IGameModule_getModuleChengDe() {
  static MJGameModule<CDMJ::CDMJGame> module(CDMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(CDMJ::kGameId, IGameModule_getModuleChengDe);
