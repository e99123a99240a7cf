/*
 * Supplies the rule set as data and turns its server messages into the core's records. Traits()
 * hands out the table settings filled in by MakeTraits, while the Decode overloads let the core's
 * shared decoders build the record first and then add what is particular to this game: the XiaGa
 * flags and, at the end of a hand, the fan line with names from GetFanTypeName.
 */
#include "LFMJRules.h"

#include "MJDecode.h"
#include "util/StringFormat.h"

namespace LFMJ {

namespace {

const char* const kRulesText =
    "基本规则：\n"
    "1、 只能碰、杠、胡，不能吃。\n"
    "2、 胡牌只能自摸或杠胡。\n"
    "3、 游戏开始后可以选择是否“下噶”，下噶后结算翻倍。\n"
    "4、 牌局开始前系统开“混”，该牌可以作为任意牌使用。\n"
    "番型介绍：\n"
    "6番\n"
    "1、 豪华七对：即在胡的七对牌型中有四张相同的牌。\n"
    "4番\n"
    "1、 天胡：打牌的过程中，庄家在第一次模完牌后，就胡牌，\n"
    "叫天胡。\n"
    "2、 地胡：在打牌过程中，非庄家在第一轮摸牌后就胡牌，叫\n"
    "地胡。\n"
    "3、 一条龙：胡牌时有1至9组成的同种花色的牌即为一条龙。\n"
    "4、 十三幺：东、南、西、北、中、发、白、一条、一万、一\n"
    "筒、九条、九万、九筒及其中一对作将。\n"
    "5、 杠胡：玩家开杠，抓牌后刚好使自己胡牌。\n"
    "3番\n"
    "1、 素胡：胡牌时没有混。\n"
    "2、 七小对：由七个对子组成的牌。\n"
    "3、 混吊：玩家胡牌时抓到的是混。\n"
    "4、 清一色：全部由一种花色构成，不须以2、5、8做将。\n"
    "2番\n"
    "1、 提溜：玩家自己摸牌胡，也叫自摸。\n"
    "2、 门清：不碰牌不明杠，玩家所有的牌都是自己抓来的。\n"
    "3、 暗杠：打牌过程中，四相同的牌全部自己摸到，并且开\n"
    "杠。\n"
    "1番\n"
    "1、 明杠：自己拥有3张一样的牌，其他人打出第4张该牌，\n"
    "开杠为明杠。";

MJCore::RuleTraits MakeTraits() {
  MJCore::RuleTraits t;
  t.gameId = kGameId;
  t.title = "廊坊麻将";
  t.rulesText = kRulesText;
  t.folder = "game/lfmj/";
  t.tableButtons = "game/common/TableButton/Green/";
  t.cardStyle = 1;
  t.buttonStyle = 0;
  t.wildTile = true;
  t.laiZiBG = "game/lfmj/LaiZiBG.png";
  t.baseGoldOffset = {9, -55};
  t.headBk0 = "game/lfmj/head_bk_0.png";
  t.headBk1 = "game/lfmj/head_bk_1.png";
  t.marks.discarderMarks = false;
  t.marks.huOnAnyWin = true;
  t.marks.xiaGa = true;
  t.scoreHeads = {{"game/lfmj/result/XiaGaText.png", {546, 2}}, {"game/lfmj/result/ScoreText.png", {680, 3}}};
  return t;
}

}  // namespace

const char* GetFanTypeName(int fan, int& count) {
  // The fan value is the row index, so the order of the rows is part of the protocol: 0 gives 提溜
  // with 2, 7 gives 豪华七对 with 6.
  static const struct {
    const char* name;
    int count;
  } kFans[] = {{"提溜", 2},   {"素胡", 3},     {"一条龙", 4}, {"十三幺", 4}, {"门清", 2}, {"杠胡", 4},
               {"七小对", 3}, {"豪华七对", 6}, {"混吊", 3},   {"清一色", 3}, {"天胡", 4}, {"地胡", 4}};
  // The bound is taken from the table's own size, so a row added at the end is accepted without a
  // change here. 12 rows allow 0 to 11.
  if (fan < 0 || fan >= static_cast<int>(sizeof kFans / sizeof kFans[0])) {
    count = 0;
    return "";
  }
  count = kFans[fan].count;
  return kFans[fan].name;
}

const MJCore::RuleTraits& Traits() { return MJCore::MadeOnce<MakeTraits>(); }

MJCore::GameStart Decode(const trelon::MSG_LFMJ_GAMESTART& m) { return MJCore::DecodeGameStart(m); }

MJCore::Reconnect Decode(const trelon::MSG_LFMJ_RECONNECT& m) {
  MJCore::Reconnect r = MJCore::DecodeReconnect(m);
  // Flags go by chair, not by place on the screen, and are written into the record that the shared
  // decoder has just returned.
  for (int c = 0; c < 4; ++c) r.chairs[c].xiaGa = MJCore::At(m.xiaGa.Get(), c);
  return r;
}

MJCore::GameEnd Decode(const trelon::MSG_LFMJ_GAMEEND& m) {
  // The discarder it carries is not read.
  MJCore::GameEnd e = MJCore::DecodeResult(m);
  e.substitutes = m.substitutes.Get();
  MJCore::DecodeRows(m, e);
  for (int c = 0; c < 4; ++c) e.xiaGa[c] = MJCore::At(m.xiaGa.Get(), c);
  // Fans 0 and 4 give the two items "提溜2番   " and "门清2番   "; the trailing blanks keep them apart
  // when they stand in one line.
  for (size_t i = 0; i < m.fans.size(); ++i) {
    int count = 0;
    const char* name = GetFanTypeName(m.fans[i], count);
    e.fanItems.push_back(Kestov::string_format2_t("%s%d番   ", name, count));
  }
  return e;
}

}  // namespace LFMJ
