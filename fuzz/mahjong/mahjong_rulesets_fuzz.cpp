// Every other mahjong rule set's decoders of its game start, reconnect and game
// end from arbitrary bytes (the first four are the opcode, as on the wire; an
// opcode no reader takes picks one by its value). What parses decodes into the
// neutral records without reading past a per-chair list, and none of its texts
// or lists is longer than the bytes it came from; the settlement built
// from a game end shows one tile per byte of the winner's hand and the winning
// tile, and its marks name chairs 0..3 only.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "AGMJRules.h"
#include "BZMJRules.h"
#include "GB2PMJRules.h"
#include "GBMJRules.h"
#include "HDMJRules.h"
#include "LFMJRules.h"
#include "MJSettle.h"
#include "RQMJRules.h"
#include "SJZMJRules.h"
#include "XTMJRules.h"
#include "android/log_capture.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckEnd(const MJCore::GameEnd& end, const MJCore::RuleTraits& traits) {
  for (const MJCore::MarkPlace& mark : MJCore::SettlementMarks(end, traits.marks))
    Check(mark.chair >= 0 && mark.chair < 4);
  MJCore::FanLine(end.fanItems);
  for (const MJCore::Winner& winner : end.winners) {
    const std::vector<MJCore::ShownTile> shown =
        MJCore::SettlementHand(winner.hand, winner.winTile, 0, traits.wildTile, end.substitutes);
    Check(shown.size() == winner.hand.size() + (winner.winTile != 0 ? 1 : 0));
  }
}

// Every text and list of the record came from the bytes: none is longer than they are.
void CheckReconnect(const MJCore::Reconnect& r, size_t size) {
  for (const MJCore::ReconnectChair& chair : r.chairs) {
    Check(chair.discards.size() <= size && chair.hand.size() <= size && chair.melds.size() <= size);
  }
  Check(r.offers.size() <= size && r.tings.size() <= size);
}

struct Reader {
  int32_t opcode;
  void (*read)(const uint8_t* data, size_t size);
};

template <class Msg, class Record>
bool Parse(Record (*decode)(const Msg&), const uint8_t* data, size_t size, Record* out) {
  Msg m;
  if (!m.Unserialize(data, data + size)) return false;
  *out = decode(m);
  return true;
}

template <class Msg, MJCore::GameStart (*Decode)(const Msg&)>
void Start(const uint8_t* data, size_t size) {
  MJCore::GameStart start;
  if (Parse<Msg>(Decode, data, size, &start)) Check(start.hand.size() <= size);
}

template <class Msg, MJCore::Reconnect (*Decode)(const Msg&)>
void Again(const uint8_t* data, size_t size) {
  MJCore::Reconnect r;
  if (Parse<Msg>(Decode, data, size, &r)) CheckReconnect(r, size);
}

// The four-player national-standard draw in the core's layout keeps every offer and hint.
void GBMJPick(const uint8_t* data, size_t size) {
  trelon::MSG_GBMJ_PICKCARD m;
  if (!m.Unserialize(data, data + size)) return;
  const trelon::MJMSG_PICKCARD pick = GBMJ::ToCorePick(m);
  Check(pick.chair == m.chair && pick.card == m.card && pick.remain == m.remain);
  Check(pick.operates.size() == m.operates.size() && pick.tings.size() == m.tings.size());
  for (size_t i = 0; i < m.tings.size(); ++i) Check(pick.tings[i].tiles.Get() == m.tings[i].tiles.Get());
}

template <class Msg, MJCore::GameEnd (*Decode)(const Msg&), const MJCore::RuleTraits& (*Traits)()>
void End(const uint8_t* data, size_t size) {
  MJCore::GameEnd end;
  if (Parse<Msg>(Decode, data, size, &end)) CheckEnd(end, Traits());
}

#define KESTOV_RULE_SET(NS, PREFIX)                                                                         \
  {trelon::MSG_##PREFIX##_GAMESTART::kOpcode, &Start<trelon::MSG_##PREFIX##_GAMESTART, &NS::Decode>},       \
      {trelon::MSG_##PREFIX##_RECONNECT::kOpcode, &Again<trelon::MSG_##PREFIX##_RECONNECT, &NS::Decode>}, { \
    trelon::MSG_##PREFIX##_GAMEEND::kOpcode, &End<trelon::MSG_##PREFIX##_GAMEEND, &NS::Decode, &NS::Traits> \
  }

const Reader kReaders[] = {
    KESTOV_RULE_SET(BZMJ, BZMJ),
    KESTOV_RULE_SET(LFMJ, LFMJ),
    KESTOV_RULE_SET(XTMJ, XTMJ),
    KESTOV_RULE_SET(HDMJ, HDMJ),
    KESTOV_RULE_SET(RQMJ, RQMJ),
    KESTOV_RULE_SET(SJZMJ, SJZMJ),
    KESTOV_RULE_SET(GBMJ, GBMJ),
    KESTOV_RULE_SET(GB2PMJ, GB2PMJ),
    {trelon::MSG_GBMJ_PICKCARD::kOpcode, &GBMJPick},
    // Anguo deals through its set-aside phase: no game start of the core's kind.
    {trelon::MSG_AGMJ_RECONNECT::kOpcode, &Again<trelon::MSG_AGMJ_RECONNECT, &AGMJ::Decode>},
    {trelon::MSG_AGMJ_GAMEEND::kOpcode, &End<trelon::MSG_AGMJ_GAMEEND, &AGMJ::Decode, &AGMJ::Traits>},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static android_log::LogCapture quiet;  // refusals are expected here: keep them off stderr
  quiet.Clear();
  if (size < 4) return 0;
  const uint32_t opcode = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
  const size_t count = sizeof(kReaders) / sizeof(kReaders[0]);
  const Reader* reader = &kReaders[opcode % count];
  for (const Reader& r : kReaders) {
    if (static_cast<uint32_t>(r.opcode) == opcode) reader = &r;
  }
  reader->read(data, size);
  return 0;
}
