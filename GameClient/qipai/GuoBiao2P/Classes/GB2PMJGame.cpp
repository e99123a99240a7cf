#include "GB2PMJGame.h"

#include "GB2PMJPanels.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace GB2PMJ {

GB2PMJGame* GB2PMJGame::create() { return MJConstructCreate<GB2PMJGame>(); }

GB2PMJGame::GB2PMJGame() : MJGame(Traits()) {
  ListenMessage<trelon::MSG_GB2PMJ_GAMESTART>([this](trelon::MSG_GB2PMJ_GAMESTART& m) {
    OnGameStartMsg(Decode(m));
    ShowMission(DecodeMission(m.mission.Get()));
  });
  ListenMessage<trelon::MSG_GB2PMJ_GAMEEND>(
      [this](trelon::MSG_GB2PMJ_GAMEEND& m) { OnGameEndMsg(Decode(m)); });
  ListenMessage<trelon::MSG_GB2PMJ_RECONNECT>([this](trelon::MSG_GB2PMJ_RECONNECT& m) {
    OnReconnectMsg(Decode(m));
    // After the reconnect's reset: the flowers, the mission and who met it.
    for (int c = 0; c < 2; ++c)
      flowers_[c] = static_cast<size_t>(c) < m.chairs.size() ? m.chairs[c].flowers.Get() : 0;
    ShowMission(DecodeMission(m.mission.Get()));
    missionChair_ = ValidChair(m.missionChair) ? m.missionChair.Get() : -1;
    if (missionChair_ >= 0 && missionPanel_ != nullptr) {
      MJPlayer* seat = GetPlayerByChairId(missionChair_);
      missionPanel_->SetComplete(seat != nullptr && seat->GetViewId() == 0, true);
    }
  });
  ListenMessage<trelon::MSG_GB2PMJ_BUHUA_DELIVER>(
      [this](trelon::MSG_GB2PMJ_BUHUA_DELIVER& m) { OnBuHuaDeliverMsg(m); });
  ListenMessage<trelon::MSG_GB2PMJ_BUHUA_ANIMATION>(
      [this](trelon::MSG_GB2PMJ_BUHUA_ANIMATION& m) { OnBuHuaAnimationMsg(m); });
  ListenMessage<trelon::MSG_GB2PMJ_GUOHU>([this](trelon::MSG_GB2PMJ_GUOHU& m) { OnGuoHuMsg(m); });
  ListenMessage<trelon::MSG_GB2PMJ_MISSIONCOMPLETE>(
      [this](trelon::MSG_GB2PMJ_MISSIONCOMPLETE& m) { OnMissionComplete(m); });
  ListenMessage<trelon::MSG_GB2PMJ_SHOWCARDS>([this](trelon::MSG_GB2PMJ_SHOWCARDS& m) { OnShowCards(m); });
}

bool GB2PMJGame::init() {
  if (!MJGame::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Point anchors[2] = {engine::Point(0, 1), engine::Point(0, 0)};
  const engine::Point places[2] = {engine::Point(5, win.height / 2), engine::Point(5, win.height / 2 + 140)};
  for (int v = 0; v < 2; ++v) {
    fanPanels_[v] = GB2PMJFanPanel::create();
    if (fanPanels_[v] == nullptr) continue;
    fanPanels_[v]->setAnchorPoint(anchors[v]);
    fanPanels_[v]->setPosition(places[v]);
    fanPanels_[v]->setVisible(false);
    addChild(fanPanels_[v]);
  }
  return true;
}

void GB2PMJGame::OnResetHook() {
  flowers_[0] = flowers_[1] = 0;
  guoHuFan_[0] = guoHuFan_[1] = 0;
  mission_ = Mission();
  missionChair_ = -1;
  if (missionPanel_ != nullptr) missionPanel_->removeFromParent();
  missionPanel_ = nullptr;
  HideFanPanels();
}

void GB2PMJGame::OnGameEndHook(const MJCore::GameEnd& end) {
  MJGame::OnGameEndHook(end);
  HideFanPanels();
}

void GB2PMJGame::HideFanPanels() {
  for (GB2PMJFanPanel* badge : fanPanels_)
    if (badge != nullptr) badge->setVisible(false);
}

void GB2PMJGame::ShowMission(const Mission& mission) {
  mission_ = mission;
  if (missionPanel_ != nullptr) missionPanel_->removeFromParent();
  missionPanel_ = GB2PMJMissionPanel::create(mission.op, mission.card, mission.multiple);
  if (missionPanel_ == nullptr) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  missionPanel_->setAnchorPoint(engine::Point(1, 0.5f));
  missionPanel_->setPosition(engine::Point(win.width - 5, win.height / 2 + 90));
  addChild(missionPanel_);
}

void GB2PMJGame::OnBuHuaDeliverMsg(const trelon::MSG_GB2PMJ_BUHUA_DELIVER& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr || !ValidChair(m.chair)) {
    engine::log("GB2PMJ: flowers of chair %d refused", m.chair.Get());
    return;
  }
  flowers_[m.chair] += m.flowers;
  if (seat->GetViewId() != 0) return;
  // The local hand as the server has it after the replacement.
  const std::string& hand = m.hand.Get();
  seat->ClearHandCard();
  seat->SetHandCard(reinterpret_cast<const uint8_t*>(hand.data()), static_cast<int>(hand.size()), true);
}

void GB2PMJGame::OnBuHuaAnimationMsg(const trelon::MSG_GB2PMJ_BUHUA_ANIMATION& m) {
  if (!ValidChair(m.chair) || GetPlayerByChairId(m.chair) == nullptr) {
    engine::log("GB2PMJ: flying flowers of chair %d refused", m.chair.Get());
    return;
  }
  // Each landing flower counts one.
  flowers_[m.chair] += static_cast<int>(m.flowers.Get().size());
}

void GB2PMJGame::OnGuoHuMsg(const trelon::MSG_GB2PMJ_GUOHU& m) {
  if (!ValidChair(m.chair)) {
    engine::log("GB2PMJ: a double of chair %d refused", m.chair.Get());
    return;
  }
  guoHuFan_[m.chair] = m.fan;
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr) return;
  GB2PMJFanPanel* badge = GetFanPanel(seat->GetViewId());
  if (badge == nullptr) return;
  badge->SetValue(m.fan);
  badge->setVisible(true);
}

void GB2PMJGame::OnMissionComplete(const trelon::MSG_GB2PMJ_MISSIONCOMPLETE& m) {
  if (!ValidChair(m.chair)) {
    engine::log("GB2PMJ: a mission of chair %d refused", m.chair.Get());
    return;
  }
  missionChair_ = m.chair;
  if (missionPanel_ == nullptr) return;
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  missionPanel_->SetComplete(seat != nullptr && seat->GetViewId() == 0, false);
}

void GB2PMJGame::OnShowCards(const trelon::MSG_GB2PMJ_SHOWCARDS& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr) {
    engine::log("GB2PMJ: shown cards of chair %d refused", m.chair.Get());
    return;
  }
  seat->ClearHandCard();
  seat->ClearOperCard();
  for (const MJ_OPERATE& meld : MJCore::ToOperates(m.melds)) seat->AddOperCard(meld);
  const std::string& hand = m.hand.Get();
  seat->SetHandCard(reinterpret_cast<const uint8_t*>(hand.data()), static_cast<int>(hand.size()), true);
  seat->SetHandOpened(true);
}

}  // namespace GB2PMJ

IGameModule* IGameModule_getModuleGuoBiao2P() {
  static MJGameModule<GB2PMJ::GB2PMJGame> module(GB2PMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(GB2PMJ::kGameId, IGameModule_getModuleGuoBiao2P);
