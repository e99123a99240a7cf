/*
 * Routes the four-player messages into the mahjong core and adds flowers and winds around it. The
 * constructor registers one listener per message; each converts its message for the core or works
 * on the seat directly. Seats are found by chair, while the wind markers are placed by view, so
 * PlaceSeatWinds converts between the two. The file also registers the game's module.
 */
#include "GBMJGame.h"

#include "GameEngine/ITablePlayer.h"
#include "engine/Log.h"

namespace GBMJ {

GBMJGame* GBMJGame::create() { return MJConstructCreate<GBMJGame>(); }

GBMJGame::GBMJGame() {
  ListenMessage<trelon::MSG_GBMJ_GAMESTART>([this](trelon::MSG_GBMJ_GAMESTART& m) {
    // The wind image goes up after the core's start, because OnResetHook takes it down if the core
    // resets the table on the way.
    OnGameStartMsg(Decode(m));
    PlaceSeatWinds(m.banker);
    GetGBMJBK()->ShowQuanFeng(m.wind);
  });
  ListenMessage<trelon::MSG_GBMJ_PICKCARD>([this](trelon::MSG_GBMJ_PICKCARD& m) { OnPickCardMsg(m); });
  ListenMessage<trelon::MSG_GBMJ_GAMEEND>([this](trelon::MSG_GBMJ_GAMEEND& m) { OnGameEndMsg(Decode(m)); });
  ListenMessage<trelon::MSG_GBMJ_RECONNECT>([this](trelon::MSG_GBMJ_RECONNECT& m) {
    OnReconnectMsg(Decode(m));
    GetGBMJBK()->ShowQuanFeng(m.wind);
    // Banker -1 leaves the markers as they are instead of being passed on to PlaceSeatWinds.
    if (m.banker != -1) PlaceSeatWinds(m.banker);
    // Each chair's flowers count on from what its seat shows.
    for (int c = 0; c < 4 && static_cast<size_t>(c) < m.chairs.size(); ++c)
      if (MJPlayer* seat = GetSeat(CalcViewId(c))) seat->AddHuaCards(m.chairs[c].flowers);
  });
  ListenMessage<trelon::MSG_GBMJ_BUHUA>([this](trelon::MSG_GBMJ_BUHUA& m) { OnBuHuaMsg(m); });
}

bool GBMJGame::init() {
  if (!MJRuleGame<GBMJKit>::init()) return false;
  GetGBMJBK()->HideMenFeng();
  return true;
}

void GBMJGame::OnResetHook() { GetGBMJBK()->ClearQuanFeng(); }

void GBMJGame::PlaceSeatWinds(int banker) {
  const int view = CalcViewId(banker);
  // SetDirect needs a view from 0 to 3; for any other the markers keep their last state.
  if (view < 0 || view > 3) {
    engine::log("GBMJ: seat winds from banker chair %d refused", banker);
    return;
  }
  GetGBMJBK()->SetDirect(view);
}

int GBMJGame::GetFlowers(int chair) const {
  MJPlayer* seat = GetPlayerByChairId(chair);
  return seat != nullptr ? seat->GetHuaCount() : 0;
}

void GBMJGame::OnPickCardMsg(const trelon::MSG_GBMJ_PICKCARD& m) {
  // The flowers drawn before the tile count first.
  if (MJPlayer* seat = GetPlayerByChairId(m.chair)) seat->AddHuaCards(m.flowers);
  // The core gets the draw even when no seat was found for the flowers.
  MJGame::OnPickCardMsg(ToCorePick(m));
}

void GBMJGame::OnBuHuaMsg(const trelon::MSG_GBMJ_BUHUA& m) {
  MJPlayer* seat = GetPlayerByChairId(m.chair);
  if (seat == nullptr) {
    engine::log("GBMJ: flowers of chair %d refused", m.chair.Get());
    return;
  }
  seat->AddHuaCards(m.flowers);
  // Other seats only gain flowers; the hand in the message replaces the one at view 0.
  if (seat->GetViewId() != 0) return;
  // The local hand as the server has it after the replacement.
  const std::string& hand = m.hand.Get();
  seat->ClearHandCard();
  seat->SetHandCard(reinterpret_cast<const uint8_t*>(hand.data()), static_cast<int>(hand.size()), false);
}

void GBMJGame::OnGameEndButton(int event) {
  // A new table: no seat winds until its first hand places them.
  if (event == MJGameEnd::ChangeTable) GetGBMJBK()->HideMenFeng();
  MJGame::OnGameEndButton(event);
}

}  // namespace GBMJ

IGameModule* IGameModule_getModuleGuoBiao() {
  // Built on the first call and reused after that. The static owns the module, so callers must not
  // delete the pointer.
  static MJGameModule<GBMJ::GBMJGame> module(GBMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(GBMJ::kGameId, IGameModule_getModuleGuoBiao);
