// Chengde's and Tangshan's game end and reconnect from arbitrary bytes (the
// first four are the opcode, as on the wire): what parses decodes into the
// neutral records without reading past a per-chair list, and the settlement
// shows the winner's hand as the server sent it: one tile per byte and the
// winning tile, a wild overlay on each wild byte, every other tile its own
// byte; its marks name chairs 0..3 only.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CDMJRules.h"
#include "MJSettle.h"
#include "TSMJRules.h"
#include "android/log_capture.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckSettlement(const MJCore::GameEnd& end, const MJCore::RuleTraits& traits, uint8_t wild) {
  for (const MJCore::MarkPlace& mark : MJCore::SettlementMarks(end, traits.marks))
    Check(mark.chair >= 0 && mark.chair < 4);
  MJCore::FanLine(end.fanItems);
  const MJCore::Winner* winner = end.FirstWinner();
  if (winner == nullptr) return;
  const std::vector<MJCore::ShownTile> shown =
      MJCore::SettlementHand(winner->hand, winner->winTile, wild, traits.wildTile, end.substitutes);
  Check(shown.size() == winner->hand.size() + (winner->winTile != 0 ? 1 : 0));
  std::string bytes = winner->hand;
  if (winner->winTile != 0) bytes.push_back(static_cast<char>(winner->winTile));
  const size_t wilds = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), static_cast<char>(wild)));
  Check(static_cast<size_t>(std::count_if(shown.begin(), shown.end(),
                                          [](const MJCore::ShownTile& t) { return t.wild; })) == wilds);
  for (const MJCore::ShownTile& t : shown)
    if (!t.wild) Check(t.tile != wild && bytes.find(static_cast<char>(t.tile)) != std::string::npos);
}

template <class Reconnect>
void CheckReconnect(const uint8_t* data, size_t size) {
  Reconnect m;
  if (!m.Unserialize(data, data + size)) return;
  using CDMJ::Decode;
  using TSMJ::Decode;
  const MJCore::Reconnect r = Decode(m);
  for (int c = 0; c < 4; ++c) {
    const int declared = c < static_cast<int>(m.chairs.size()) ? m.chairs[c].declaration.Get() : 0;
    Check(r.chairs[c].declaration == declared);
    Check(r.chairs[c].autoPlay == (c < static_cast<int>(m.autoPlay.size()) && m.autoPlay[c].Get()));
  }
}

// The wild tile comes with the game start, not the game end: the hand is
// read with the usual one and with its winning tile as the wild one.
void CheckBothWilds(const MJCore::GameEnd& end, const MJCore::RuleTraits& traits) {
  CheckSettlement(end, traits, 0x05);
  if (const MJCore::Winner* winner = end.FirstWinner()) CheckSettlement(end, traits, winner->winTile);
}

enum Reader { kChengdeEnd, kTangshanEnd, kChengdeReconnect, kTangshanReconnect };

Reader ReaderOf(uint32_t opcode) {
  switch (opcode) {
    case trelon::MSG_CDMJ_GAMEEND::kOpcode:
      return kChengdeEnd;
    case trelon::MSG_TSMJ_GAMEEND::kOpcode:
      return kTangshanEnd;
    case trelon::MSG_CDMJ_RECONNECT::kOpcode:
      return kChengdeReconnect;
    case trelon::MSG_TSMJ_RECONNECT::kOpcode:
      return kTangshanReconnect;
    default:
      return static_cast<Reader>(opcode % 4);  // any other opcode reaches one of them too
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static android_log::LogCapture quiet;  // refusals are expected here: keep them off stderr
  quiet.Clear();
  if (size < 4) return 0;
  const uint32_t opcode = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
  switch (ReaderOf(opcode)) {
    case kChengdeEnd: {
      trelon::MSG_CDMJ_GAMEEND m;
      if (!m.Unserialize(data, data + size)) break;
      const MJCore::GameEnd end = CDMJ::Decode(m);
      for (int c = 0; c < 4; ++c)
        Check(end.kaiKou[c] == (c < static_cast<int>(m.kaiKou.size()) && m.kaiKou[c].Get()));
      CheckBothWilds(end, CDMJ::Traits());
      break;
    }
    case kTangshanEnd: {
      trelon::MSG_TSMJ_GAMEEND m;
      if (m.Unserialize(data, data + size)) CheckBothWilds(TSMJ::Decode(m), TSMJ::Traits());
      break;
    }
    case kChengdeReconnect:
      CheckReconnect<trelon::MSG_CDMJ_RECONNECT>(data, size);
      break;
    case kTangshanReconnect:
      CheckReconnect<trelon::MSG_TSMJ_RECONNECT>(data, size);
      break;
  }
  return 0;
}
