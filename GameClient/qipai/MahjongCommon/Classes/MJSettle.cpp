/*
 * Turns a finished game's record into what the settlement layer shows: texts, the winner's tiles
 * and the row marks. SettlementMarks decides which chair gets which mark; MarkImage, MarkX and
 * MarkRaise then give each mark's picture and place, to be combined with the chair's RowOffset. No
 * state is kept between calls, so each result depends on the arguments alone.
 */
#include "MJSettle.h"

#include <algorithm>

#include "util/StringFormat.h"

namespace MJCore {

const char* XTMJFanName(int fan) {
  static const char* const kNames[] = {"自摸1番",   "平胡1番",   "七小对4番", "碰碰胡2番", "清一色4番",
                                       "一条龙4番", "捉五魁1番", "杠上花1番", "抢杠胡1番"};
  return NameAt(kNames, fan);
}

std::string FanLine(const std::vector<std::string>& items, int perLine) {
  std::string line;
  for (size_t i = 0; i < items.size(); ++i) {
    line += items[i];
    // Ten items at five per line break after the 5th and the 10th, so a full last line ends in a
    // break. A perLine of 0 or less gives one unbroken line.
    if (perLine > 0 && (i + 1) % perLine == 0) line += "\n";
  }
  return line;
}

std::string ScoreText(int value) {
  if (value > 0) return Kestov::string_format2_t("+%d", value);
  return Kestov::string_format2_t("%d", value);
}

std::vector<ShownTile> SettlementHand(const std::string& hand, uint8_t winTile, uint8_t wild, bool wildRules,
                                      std::string substitutes) {
  std::vector<uint8_t> bytes(hand.begin(), hand.end());
  std::sort(bytes.begin(), bytes.end());
  // Wild tiles in front decide ties: the stable sort below keeps a wild tile shown as 0x15 ahead
  // of a natural 0x15.
  if (wildRules) std::stable_partition(bytes.begin(), bytes.end(), [&](uint8_t b) { return b == wild; });
  // With substitutes 0x12, 0x25 the first wild tile shows 0x25, the second 0x12 and a third its
  // own face. The list is a by-value copy, so the caller's string stays whole.
  auto shown = [&](uint8_t b) {
    if (!wildRules || b != wild) return ShownTile{b, false};
    uint8_t face = wild;
    if (!substitutes.empty()) {
      face = static_cast<uint8_t>(substitutes.back());
      substitutes.pop_back();
    }
    return ShownTile{face, true};
  };
  std::vector<ShownTile> tiles;
  for (uint8_t b : bytes) tiles.push_back(shown(b));
  std::stable_sort(tiles.begin(), tiles.end(),
                   [](const ShownTile& a, const ShownTile& b) { return a.tile < b.tile; });
  // Runs after the hand, so a wild winning tile gets the substitute the hand's wild tiles left
  // over, and after the sort, so it stays last.
  if (winTile != 0) tiles.push_back(shown(winTile));
  return tiles;
}

static bool IsChair(int chair) { return chair >= 0 && chair < 4; }

std::vector<MarkPlace> SettlementMarks(const GameEnd& end, const MarkRules& rules) {
  std::vector<MarkPlace> marks;
  auto add = [&](SettleMark mark, int chair) {
    if (IsChair(chair)) marks.push_back({mark, chair});
  };
  const int first = end.WinnerChair();
  // A self-drawn win gets no Hu mark here unless huOnAnyWin is set; its ZiMo mark comes from the
  // discarderMarks block.
  if (end.kind == kWonOnDiscard || (rules.huOnAnyWin && end.kind != kDrawn)) {
    if (rules.everyWinnerHu) {
      for (const Winner& w : end.winners) add(kMarkHu, w.chair);
    } else {
      add(kMarkHu, first);
    }
  }
  if (rules.discarderMarks) {
    if (end.kind == kWonOnDiscard) add(kMarkFangHu, end.discarder);
    if (end.kind == kSelfDrawn) add(kMarkZiMo, first);
  }
  add(kMarkZhuang, end.banker);
  if (rules.xiaGa)
    for (int c = 0; c < 4; ++c)
      if (end.xiaGa[c]) add(kMarkXiaGa, c);
  if (rules.kaiKou && end.kind != kDrawn)
    for (int c = 0; c < 4; ++c)
      if (end.kaiKou[c]) add(kMarkKaiKou, c);
  return marks;
}

const char* MarkImage(SettleMark mark) {
  switch (mark) {
    case kMarkHu:
      return "HuMark.png";
    case kMarkFangHu:
      return "FangHuMark.png";
    case kMarkZiMo:
      return "ZiMoMark.png";
    case kMarkZhuang:
      return "ZhuangMark.png";
    case kMarkXiaGa:
      return "XiaGaMark.png";
    case kMarkKaiKou:
      return "KaiKouMark.png";
  }
  return "";
}

float MarkX(SettleMark mark, const ScoreColumns& columns) {
  switch (mark) {
    case kMarkHu:
      return columns.huMark;
    case kMarkFangHu:
    case kMarkZiMo:
      return columns.discarderMark;
    case kMarkZhuang:
      return columns.zhuangMark;
    case kMarkXiaGa:
      return 557;
    case kMarkKaiKou:
      return columns.kaiKouMark;
  }
  return 0;
}

float MarkRaise(SettleMark mark) { return mark == kMarkKaiKou ? 8 : 3; }

}  // namespace MJCore
