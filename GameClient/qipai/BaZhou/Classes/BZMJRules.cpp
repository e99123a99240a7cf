/*
 * Describes Bazhou to the core: its traits, its fan names and its three decoders. Game start and
 * reconnect pass straight through the core's decoders, while the game end also gains readable fan
 * items, whose names come from GetFanTypeName.
 */
#include "BZMJRules.h"

#include "MJDecode.h"
#include "util/StringFormat.h"

namespace BZMJ {

namespace {

const char* const kRulesText =
    "基本规则：\n"
    "1. 可以碰、杠、胡，不可以吃牌。\n"
    "2. 点炮，只由点炮者输分。\n"
    "3. 混，游戏发牌后确定，可以当作任意牌使用。\n"
    "番型介绍：\n"
    "2嘴\n"
    "1. 真风：手里有东南西北任意三张或中发白即为真风。\n"
    "1嘴\n"
    "1. 平胡：由顺子、刻字或杠组成的牌，并且胡牌时有混牌。\n"
    "2. 自摸：自己摸牌时，摸到的牌组成胡牌。\n"
    "3. 假风：手里有东南西北或中发白其中两张，另一张用混代\n"
    "替算假风。\n"
    "4. 缺门：胡牌时，条饼万缺少一门。\n"
    "5. 八张：胡牌时，同一门的牌有八张。\n"
    "6. 七对：由七个对子组成的牌。\n"
    "7. 清一色：全部由一种花色构成。\n"
    "8. 一条龙：胡牌时有1至9组成的同种花色的牌即为一条龙。\n"
    "9. 素胡：胡平胡时，手中没有混牌。\n"
    "10. 捉五奎：手中有4万和6万，胡5万。\n"
    "11. 连六：拥有6张顺序相连的数字牌组成的2副顺子。\n"
    "12. 混吊：手中单吊混牌，任意一张牌都可以胡牌，只有自\n"
    "摸才算混吊。";

MJCore::RuleTraits MakeTraits() {
  MJCore::RuleTraits t;
  t.gameId = kGameId;
  t.title = "霸州麻将";
  t.rulesText = kRulesText;
  t.folder = "game/bzmj/";
  t.cardStyle = 3;
  t.buttonStyle = 1;
  // Turns on the wild tile; laiZiBG below names the image that goes with it.
  t.wildTile = true;
  t.laiZiBG = "game/bzmj/LaiZiBG.png";
  t.baseGoldOffset = {9, -55};
  t.headBk0 = "game/bzmj/head_bk_0.png";
  t.headBk1 = "game/bzmj/head_bk_1.png";
  t.scoreX = 700;
  t.scoreHeads = {{"game/bzmj/result/ScoreText.png", {640, 3}}};
  return t;
}

}  // namespace

const char* GetFanTypeName(int fan) {
  // The position is the fan number sent in the message, so entries must not be reordered: 4 gives
  // 七对. This order differs from the numbering in the rules text.
  static const char* const kNames[] = {"自摸",   "平胡", "缺门",   "八张", "七对", "清一色",
                                       "一条龙", "素胡", "捉五奎", "连六", "混吊"};
  return MJCore::NameAt(kNames, fan);
}

const MJCore::RuleTraits& Traits() { return MJCore::MadeOnce<MakeTraits>(); }

MJCore::GameStart Decode(const trelon::MSG_BZMJ_GAMESTART& m) { return MJCore::DecodeGameStart(m); }

MJCore::Reconnect Decode(const trelon::MSG_BZMJ_RECONNECT& m) { return MJCore::DecodeReconnect(m); }

// Appends to the core's record in display order. With jiaFeng 2, zhenFeng 0 and fans {0, 5} the
// items added are 假风2番, 自摸1番 and 清一色1番, each with three trailing spaces as separator.
MJCore::GameEnd Decode(const trelon::MSG_BZMJ_GAMEEND& m) {
  MJCore::GameEnd e = MJCore::DecodeGameEnd(m);
  if (m.jiaFeng > 0) e.fanItems.push_back(Kestov::string_format2_t("假风%d番   ", m.jiaFeng.Get()));
  if (m.zhenFeng > 0) e.fanItems.push_back(Kestov::string_format2_t("真风%d番   ", m.zhenFeng.Get()));
  for (size_t i = 0; i < m.fans.size(); ++i)
    e.fanItems.push_back(Kestov::string_format2_t("%s1番   ", GetFanTypeName(m.fans[i])));
  return e;
}

}  // namespace BZMJ
