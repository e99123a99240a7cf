/*
 * Gives the mahjong core Tangshan's fixed settings and turns its three messages into core records.
 * Traits() hands out the one structure that MakeTraits fills. The Decode overloads for start and
 * reconnect only delegate, while the one for game end also builds the fan line, looking each code
 * up with GetFanTypeName.
 */
#include "TSMJRules.h"

#include "MJDecode.h"

namespace TSMJ {

namespace {

const char* const kRulesText =
    "基本规则：\n"
    "1. 报听：听牌后不能换牌，系统自动帮其打牌。\n"
    "2. 杠分独立结算，黄庄黄杠。\n"
    "3. 潇：玩家独立结算，可以将牌亮出，只能自摸胡。\n"
    "4. 混：游戏发牌后确定，可以当作任意牌使用。\n"
    "5. 跟庄：出现跟庄时，庄家要付给每人两倍底分。\n"
    "6. 中、发、白可以做一顺使用，但不能吃。\n"
    "番型介绍：\n"
    "8番\n"
    "1. 超级豪华七对：7个对子中有4对是由两种4张一样的牌构\n"
    "成的，3张相同的加1张混组合不算。\n"
    "2. 天胡：打牌的过程中，庄家在第一次模完牌后，就胡牌，\n"
    "叫天胡\n"
    "3. 地胡：在打牌过程中，非庄家在第一轮摸牌后就胡牌，叫\n"
    "地胡。\n"
    "4番\n"
    "1. 清一色：全部由一种花色构成。\n"
    "2. 本混龙：混和龙的花色一样。\n"
    "3. 豪华七对：7个对子中有4张一样的牌构成的两对，3张相\n"
    "同的加1张混组合不算。\n"
    "4. 潇：门清听牌，将所有的牌亮开并告诉大家已经听牌，不\n"
    "可再换牌，只能胡自摸。\n"
    "5. 飘胡：由刻子或杠组成胡牌。\n"
    "6. 天听：庄家在发完牌后手上的牌已经上听并选择听牌，为\n"
    "天听。\n"
    "7. 地听：闲家进行第一次摸牌后手上的牌上听并选择听牌，\n"
    "为地听。\n"
    "2番\n"
    "1. 庄：当前坐庄的人。\n"
    "2. 自摸：自己摸牌时，摸到的牌组成胡牌。\n"
    "3. 干博：胡牌时没有混牌。\n"
    "4. 边胡：1、2胡3或8、9胡7。\n"
    "5. 卡张：一个顺子拥有两边的牌，胡中间的牌。\n"
    "6. 单吊：只胡一张牌，胡牌和手中牌一样。\n"
    "7. 捉五：手中有4万和6万，胡5万。\n"
    "8. 门清：胡牌时没有吃、碰、明杠过。\n"
    "9. 一条龙：胡牌时有1至9组成的同种花色的牌即为一条龙。\n"
    "10. 七对：由7个对子组成的胡牌。\n"
    "11. 杠上开花：当本家开杠时，从尾敦摸得牌和手上的牌构\n"
    "成胡牌。\n"
    "12. 杠上点炮：当本家开杠时，从尾敦摸得牌打出后，其他\n"
    "人胡牌。\n"
    "13. 抢杠胡：一方进行明杠，另一方正好胡该牌，胡牌后为\n"
    "抢杠胡。\n"
    "14. 海底捞月：从尾墩摸到的牌时构成胡牌牌型。\n"
    "15. 海底炮：从尾墩摸到的牌后打出，导致其他人胡牌。\n"
    "1番\n"
    "1. 吃炮：任意玩家打出的牌，导致其他玩家胡牌。";

MJCore::RuleTraits MakeTraits() {
  MJCore::RuleTraits t;
  t.gameId = kGameId;
  t.title = "唐山麻将";
  t.rulesText = kRulesText;
  t.folder = "game/tsmj/";
  t.tableButtons = "game/common/TableButton/Wood/";
  t.cardStyle = 4;
  t.buttonStyle = 0;
  t.wildTile = true;
  t.wildUnplayable = true;
  t.declareWithDiscard = true;
  t.tingTileScale = 0.7f;
  t.tableSide = "game/tsmj/bk/table_side.png";
  t.laiZiBG = "game/tsmj/LaiZiBG.png";
  t.baseGoldOffset = {9, -60};
  // Every seat, the local one too, lays its head group out alike.
  t.seatLayout.seat0HeadBK = {53, 211};
  t.seat0LikeOthers = true;
  t.seatLayout.pileOverflow = true;
  t.headBk0 = "game/tsmj/head_bk.png";
  t.headBk1 = "game/tsmj/head_bk.png";
  t.scoreX = 740;
  t.gangColumn = true;
  t.scoreHeads = {{"game/tsmj/result/GangText.png", {546, 2}}, {"game/tsmj/result/ScoreText.png", {680, 3}}};
  return t;
}

const char* const kGap = "   ";

}  // namespace

const char* GetFanTypeName(int fan) {
  // A name's position is the fan code carried by the message, so inserting or reordering entries
  // relabels the codes after them. Code 2, for example, gives "庄2番".
  static const char* const kNames[] = {
      "吃炮1番",       "自摸2番",   "庄2番",     "干博2番",   "边张2番",   "卡张2番", "单吊2番",
      "捉五2番",       "门清2番",   "清一色4番", "一条龙2番", "本混龙4番", "七对2番", "豪华七对4番",
      "超豪华七对8番", "杠上开2番", "杠上点2番", "抢杠胡2番", "天胡8番",   "地胡8番", "海底捞2番",
      "海底炮2番",     "飘4番",     "天听4番",   "地听4番",   "潇4番"};
  return MJCore::NameAt(kNames, fan);
}

// The table kit takes the address of this function as a template argument, so its signature has to
// stay as it is.
const MJCore::RuleTraits& Traits() { return MJCore::MadeOnce<MakeTraits>(); }

MJCore::GameStart Decode(const trelon::MSG_TSMJ_GAMESTART& m) { return MJCore::DecodeGameStart(m); }

MJCore::Reconnect Decode(const trelon::MSG_TSMJ_RECONNECT& m) { return MJCore::DecodeReconnect(m); }

MJCore::GameEnd Decode(const trelon::MSG_TSMJ_GAMEEND& m) {
  MJCore::GameEnd e = MJCore::DecodeGameEnd(m);
  // Works on the record that DecodeGameEnd returned, so the two calls cannot change places.
  MJCore::DecodeGang(m, e);
  if (m.genZhuang) e.fanItems.push_back(std::string("跟庄") + kGap);
  // With genZhuang set and fans {1, 3} the items are "跟庄", "自摸2番" and "干博2番", each with its
  // blanks. A code outside the table still adds an item, made of the blanks alone.
  for (size_t i = 0; i < m.fans.size(); ++i)
    e.fanItems.push_back(GetFanTypeName(m.fans[i]) + std::string(kGap));
  return e;
}

}  // namespace TSMJ
