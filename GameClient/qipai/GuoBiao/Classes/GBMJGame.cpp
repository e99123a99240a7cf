#include "GBMJGame.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace GBMJ {

GBMJGame* GBMJGame::create() { return MJConstructCreate<GBMJGame>(); }

GBMJGame::GBMJGame() : MJGame(Traits()) {
  ListenMessage<trelon::MSG_GBMJ_GAMESTART>([this](trelon::MSG_GBMJ_GAMESTART& m) {
    OnGameStartMsg(Decode(m));
    SetWind(m.wind);
  });
  ListenMessage<trelon::MSG_GBMJ_PICKCARD>([this](trelon::MSG_GBMJ_PICKCARD& m) { OnPickCardMsg(m); });
  ListenMessage<trelon::MSG_GBMJ_GAMEEND>([this](trelon::MSG_GBMJ_GAMEEND& m) { OnGameEndMsg(Decode(m)); });
  ListenMessage<trelon::MSG_GBMJ_RECONNECT>([this](trelon::MSG_GBMJ_RECONNECT& m) {
    OnReconnectMsg(Decode(m));
    // After the reconnect's reset: the wind and the flowers of each chair.
    SetWind(m.wind);
    for (int c = 0; c < 4; ++c)
      flowers_[c] = static_cast<size_t>(c) < m.chairs.size() ? m.chairs[c].flowers.Get() : 0;
  });
  ListenMessage<trelon::MSG_GBMJ_BUHUA>([this](trelon::MSG_GBMJ_BUHUA& m) { OnBuHuaMsg(m); });
}

void GBMJGame::OnResetHook() {
  for (int& f : flowers_) f = 0;
  SetWind(-1);
}

void GBMJGame::SetWind(int wind) {
  // A wind outside 0..3 shows no image.
  const char* image = WindImage(wind);
  wind_ = image != nullptr ? wind : -1;
  if (windImage_ != nullptr) windImage_->removeFromParent();
  windImage_ = image != nullptr ? engine::Sprite::create(image) : nullptr;
  if (windImage_ == nullptr) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  windImage_->setAnchorPoint(engine::Point(0.5f, 0));
  windImage_->setPosition(engine::Point(win.width / 2 + 300, 130));
  addChild(windImage_);
}

void GBMJGame::OnPickCardMsg(const trelon::MSG_GBMJ_PICKCARD& m) {
  if (ValidChair(m.chair) && m.flowers > 0) flowers_[m.chair] += m.flowers;
  trelon::MJMSG_PICKCARD pick = ToCorePick(m);
  MJGame::OnPickCardMsg(pick);
}

void GBMJGame::OnBuHuaMsg(const trelon::MSG_GBMJ_BUHUA& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr || !ValidChair(m.chair)) {
    engine::log("GBMJ: flowers of chair %d refused", m.chair.Get());
    return;
  }
  flowers_[m.chair] += m.flowers;
  if (seat->GetViewId() != 0) return;
  // The local hand as the server has it after the replacement.
  const std::string& hand = m.hand.Get();
  seat->ClearHandCard();
  seat->SetHandCard(reinterpret_cast<const uint8_t*>(hand.data()), static_cast<int>(hand.size()), true);
}

}  // namespace GBMJ

IGameModule* IGameModule_getModuleGuoBiao() {
  static MJGameModule<GBMJ::GBMJGame> module(GBMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(GBMJ::kGameId, IGameModule_getModuleGuoBiao);
