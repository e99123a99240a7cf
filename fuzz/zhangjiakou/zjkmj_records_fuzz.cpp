// Zhangjiakou's readers of whole operation records and of the game end from
// arbitrary bytes (the first four are the opcode, as on the wire; the game
// end and the reconnect are both tried). What parses gives meld entries with
// marks in 0..2 only, never more than the record's tiles and its claimed
// tile, a concealed gang with at most one face, a revealed meld ordered by
// byte; an open hand with one entry per byte; a score text of its items,
// each followed by three spaces, a line break after every fifth.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ZJKMJRules.h"
#include "android/log_capture.h"

namespace {

using namespace ZJKMJ;

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckMeld(const trelon::ZJKMJ_OPERATE& op) {
  for (bool showMarked : {false, true})
    for (bool reveal : {false, true}) {
      const std::vector<Entry> entries = MeldEntries(op, showMarked, reveal);
      Check(entries.size() <= op.cards.size() + 1);
      int faces = 0;
      for (size_t i = 0; i < entries.size(); ++i) {
        Check(entries[i].mark >= kHandMark && entries[i].mark <= kMingMark);
        if (!showMarked) Check(entries[i].mark == kHandMark || op.op.Get() == MJCore::kOpConcealedGang);
        if (reveal && i > 0) Check(entries[i - 1].tile <= entries[i].tile);
        faces += entries[i].tile != 0 ? 1 : 0;
      }
      if (op.op.Get() == MJCore::kOpConcealedGang) Check(faces <= 1);
    }
  Check(CountMark(op, kKouMark) >= 0 && TilesOfMark(op, kMingMark).size() <= op.cards.size());
}

void CheckEnd(const trelon::MSG_ZJKMJ_GAMEEND& m) {
  for (size_t i = 0; i < m.melds.size(); ++i) CheckMeld(m.melds[i]);
  const std::vector<Entry> open = OpenHandEntries(m.hand, m.kouCards, m.mingCards);
  Check(open.size() == m.hand.Get().size() + m.kouCards.Get().size() + m.mingCards.Get().size());
  const std::vector<std::string> items = ScoreItems(m);
  Check(m.outcome.Get() != 0 || items.empty());
  const std::string text = ScoreText(items);
  size_t breaks = 0;
  for (char c : text) breaks += c == '\n' ? 1 : 0;
  Check(breaks == items.size() / 5);
  size_t length = breaks;
  for (const std::string& item : items) length += item.size() + 3;
  Check(length == text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static android_log::LogCapture quiet;  // refusals are expected here: keep them off stderr
  quiet.Clear();
  trelon::MSG_ZJKMJ_GAMEEND end;
  if (end.Unserialize(data, data + size)) CheckEnd(end);
  trelon::MSG_ZJKMJ_RECONNECT r;
  if (r.Unserialize(data, data + size)) {
    for (size_t c = 0; c < r.chairs.size(); ++c)
      for (size_t i = 0; i < r.chairs[c].melds.size(); ++i) CheckMeld(r.chairs[c].melds[i]);
    for (size_t i = 0; i < r.operates.size(); ++i) CheckMeld(r.operates[i]);
  }
  return 0;
}
