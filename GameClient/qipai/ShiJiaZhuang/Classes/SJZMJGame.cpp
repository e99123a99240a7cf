/*
 * Connects Shijiazhuang's start, end and reconnect messages to the family's table. Each handler
 * decodes its message into the core's record and passes it to the base class, and start and
 * reconnect also set the banker. The game end first fills endData_ with the settlement's details,
 * turning chair numbers into views on the way.
 */
#include "SJZMJGame.h"

namespace SJZMJ {

CSJZMJGame* CSJZMJGame::create() { return MJConstructCreate<CSJZMJGame>(); }

CSJZMJGame::CSJZMJGame() : MJFamilyB::FBGame<Kit>(Traits(), MJFamilyB::GameEndLayer::Shijiazhuang, false) {
  ListenMessage<trelon::MSG_SJZMJ_GAMESTART>([this](trelon::MSG_SJZMJ_GAMESTART& m) { OnGameStartMsg(m); });
  ListenMessage<trelon::MSG_SJZMJ_GAMEEND>([this](trelon::MSG_SJZMJ_GAMEEND& m) { OnGameEndMsg(m); });
  ListenMessage<trelon::MSG_SJZMJ_RECONNECT>([this](trelon::MSG_SJZMJ_RECONNECT& m) { OnReconnectMsg(m); });
}

void CSJZMJGame::OnGameStartMsg(const trelon::MSG_SJZMJ_GAMESTART& m) {
  MJGame::OnGameStartMsg(Decode(m));
  SetBankerChair(m.banker);
}

void CSJZMJGame::OnGameEndMsg(const trelon::MSG_SJZMJ_GAMEEND& m) {
  MJFamilyB::GameEndData d = BeginEndData(m.outcome);
  for (int c = 0; c < 4; ++c) {
    // The flags are indexed by chair, while the rows below go by view. They are set before the
    // view check, so all four are filled.
    d.winFlags[c] = WonOf(m, c);
    const int v = ViewOfChair(c);
    if (v < 0) continue;
    d.second[v] = MJCore::At(m.secondRow.Get(), c);
    // Outcome 0 takes only the second row; the first row and the fans are left as BeginEndData
    // made them.
    if (m.outcome == 0) continue;
    d.first[v] = MJCore::At(m.firstRow.Get(), c);
    const IntList& kinds = FanKindsOf(m, c);
    const IntList& values = FanValuesOf(m, c);
    // Kinds and values are copied by separate loops, so lists of unequal length are never read
    // past their end.
    for (size_t i = 0; i < kinds.size(); ++i) d.viewFanKinds[v].push_back(kinds[i]);
    for (size_t i = 0; i < values.size(); ++i) d.viewFanValues[v].push_back(values[i]);
  }
  if (m.outcome != 0) {
    d.melds = MJCore::ToOperates(m.melds);
    d.hand = m.hand0.Get();
    d.winTile = static_cast<uint8_t>(m.winTile.Get());
    d.providerView = ViewOfChair(m.provider);
    d.winnerView = ViewOfChair(m.winner);
  }
  // Stored before the base handler runs, so that whatever it starts finds this game's data and not
  // the last one's.
  endData_ = d;
  MJGame::OnGameEndMsg(Decode(m));
}

void CSJZMJGame::OnReconnectMsg(const trelon::MSG_SJZMJ_RECONNECT& m) {
  SetBankerChair(m.banker);
  MJGame::OnReconnectMsg(Decode(m));
}

}  // namespace SJZMJ

IGameModule* IGameModule_get6012() {
  static MJGameModule<SJZMJ::CSJZMJGame> module(SJZMJ::kGameId);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(SJZMJ::kGameId, IGameModule_get6012);
