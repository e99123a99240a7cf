// The settlement layer's arithmetic: the fan line, the figures of a row, the
// order of the winner's tiles and where the row marks go.
//
// The fan line is one text of items (the rule set's prefixes, then one item
// per fan type); a line break follows every item that completes five on its
// line. The winner's wild tiles show what they stand for: each takes the last
// byte of the substitute list (removing it), or the wild tile itself once the
// list is spent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MJRecords.h"

namespace MJCore {

std::string FanLine(const std::vector<std::string>& items, int perLine = 5);
// The fan table of Xingtai (XTMJFan), which Renqiu's (RQMJFan) is: 0 "自摸1番"
// .. 8 "抢杠胡1番", each name with its value; "" for any other value.
const char* XTMJFanName(int fan);
// "+5", "-12", "0".
std::string ScoreText(int value);

struct ShownTile {
  uint8_t tile;
  bool wild;
};
// The hand as the settlement shows it: sorted by the shown byte; the winning
// tile (when not 0) comes last, substituted the same way. `substitutes` is
// used up from its end. Without a wild rule set nothing is substituted.
std::vector<ShownTile> SettlementHand(const std::string& hand, uint8_t winTile, uint8_t wild, bool wildRules,
                                      std::string substitutes);

enum SettleMark { kMarkHu, kMarkFangHu, kMarkZiMo, kMarkZhuang, kMarkXiaGa, kMarkKaiKou };
struct MarkPlace {
  SettleMark mark;
  int chair;  // 0..3
};
struct MarkRules {
  bool discarderMarks = true;  // FangHu and ZiMo (not Langfang)
  bool huOnAnyWin = false;     // Langfang: the Hu mark for any won game
  bool everyWinnerHu = false;  // several winners: each gets the Hu mark
  bool xiaGa = false;
  bool kaiKou = false;  // Chengde: every chair whose hand was opened, in a won game
};
// Where the score panel's heads, row texts and marks stand (x from its left).
struct ScoreColumns {
  float nameHead = 383, goldHead = 821;
  float name = 355, gold = 880, gang = 590;
  float huMark = 317, discarderMark = 298, zhuangMark = 487, kaiKouMark = 500;  // discarder: FangHu, ZiMo
};
// The marks of a game end; a chair outside 0..3 gets none.
std::vector<MarkPlace> SettlementMarks(const GameEnd& end, const MarkRules& rules);
const char* MarkImage(SettleMark mark);
float MarkX(SettleMark mark, const ScoreColumns& columns = {});
// How far above its row's offset a mark's top stands.
float MarkRaise(SettleMark mark);
// Row offsets of chairs 0..3 on the score panel.
inline float RowOffset(int chair) {
  static const float kRows[4] = {61, 102, 142, 183};
  return chair >= 0 && chair < 4 ? kRows[chair] : 0.f;
}

}  // namespace MJCore
