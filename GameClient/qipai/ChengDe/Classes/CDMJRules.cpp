/*
 * Supplies the mahjong core with what is particular to Chengde: a record of traits for the table's
 * look and behaviour, the fan names, and decoders that turn Chengde's messages into the core's
 * records. The start and reconnect decoders only forward to the core's templates. The game end
 * decoder also fills in the gang and kaiKou values and builds the fan line from the names here. No
 * score is worked out in this code.
 */
#include "CDMJRules.h"

#include "MJDecode.h"

namespace CDMJ {

namespace {

const char* const kRulesText =
    "基本规则：\n"
    "1. 可以碰、杠、胡，不可以吃牌，中发白除外。\n"
    "2. 混，发牌后选定，可以当作任意牌使用。但玩家碰、明杠\n"
    "后，混牌不能作为任意牌使用，只能作为本身的牌型进行组合。\n"
    "3. 点炮，由点炮者包胡三家输的所有的分。\n"
    "4. 开口，玩家开口无论输赢结果都会翻倍。\n"
    "5. 中、发、白三张牌可以组成一句话，若有其中两张可以吃\n"
    "上家打出的另外一张。\n"
    "番型介绍\n"
    "32番\n"
    "1. 超级豪华七对：7个对子中有4对是由两种4张一样的牌构\n"
    "成的，3张相同的加1张混组合不算。\n"
    "16番\n"
    "1. 豪华七对：7个对子中有4张一样的牌构成的两对，3张相\n"
    "同的加1张混组合不算。\n"
    "8番\n"
    "1. 七对：由7个对子组成的胡牌。\n"
    "4番\n"
    "1. 清一色：全部由一种花色构成。\n"
    "2. 一条龙：胡牌时有1至9组成的同种花色的牌即为一条龙。\n"
    "3. 飘胡：由刻子或杠组成胡牌。\n"
    "2番\n"
    "1. 庄家：当前坐庄的人。\n"
    "2. 吃炮：点炮的人。\n"
    "3. 自摸：自己摸牌时，摸到的牌组成胡牌。\n"
    "4. 干的：胡牌时手中没有混牌，或还原成本身的牌。\n"
    "5. 边张：1、2胡3或8、9胡7。\n"
    "6. 卡张：一个顺子拥有两边的牌，胡中间的牌。\n"
    "7. 单吊：只胡一张牌，胡牌和手中牌一样。\n"
    "8. 捉五：卡5万或者单吊5万。\n"
    "9. 门清：胡牌时没有吃、碰、明杠过。\n"
    "10. 杠上开：当本家开杠时，从尾敦摸得牌和手上的牌构成\n"
    "胡牌。\n"
    "11. 杠上点：当本家开杠时，从尾敦摸得牌打出后，其他人\n"
    "胡牌。\n"
    "12. 抢杠胡：一方进行明杠，另一方正好胡该牌，胡牌后为\n"
    "抢杠胡。\n"
    "13. 潇洒：门清听牌后，不可再换牌，只可自摸。";

MJCore::RuleTraits MakeTraits() {
  MJCore::RuleTraits t;
  t.gameId = kGameId;
  t.title = "承德麻将";
  t.rulesText = kRulesText;
  // The picture paths further down spell this folder out in full, so moving the pictures means
  // changing each of them too.
  t.folder = "game/cdmj/";
  t.cardStyle = 3;
  t.buttonStyle = 0;
  t.wildTile = true;
  t.declareWithDiscard = true;
  t.tingTileScale = 0.7f;
  t.kaiKouClearsWild = true;
  t.laiZiBG = "game/cdmj/LaiZiBG.png";
  t.baseGoldOffset = {9, -62};
  // Every seat, the local one too, lays its head group out alike.
  t.seatLayout.seat0HeadBK = {53, 211};
  t.seat0LikeOthers = true;
  t.seatLayout.pileOverflow = true;
  t.headBk0 = "game/cdmj/head_bk.png";
  t.headBk1 = "game/cdmj/head_bk.png";
  t.scoreX = 755;
  t.gangColumn = true;
  t.marks.kaiKou = true;
  t.columns.nameHead = 343;
  t.columns.goldHead = 820;
  t.columns.name = 315;
  t.columns.gold = 890;
  t.columns.gang = 640;
  t.columns.huMark = 277;
  t.columns.discarderMark = 258;
  t.columns.zhuangMark = 447;
  t.scoreHeads = {{"game/cdmj/result/KaiKouText.png", {500, 2}},
                  {"game/cdmj/result/GangText.png", {600, 2}},
                  {"game/cdmj/result/ScoreText.png", {700, 3}}};
  return t;
}

const char* const kGap = "   ";

}  // namespace

// The position in the table is the fan's number in the message, for example 6 gives "清一色4番" and 10
// gives "豪华七对16番". Inserting or reordering names would mislabel the fans after that place.
const char* GetFanTypeName(int fan) {
  static const char* const kNames[] = {"干的2番",      "边张2番",        "卡张2番",   "单吊2番",   "捉五2番",
                                       "门清2番",      "清一色4番",      "一条龙4番", "飘4番",     "七对8番",
                                       "豪华七对16番", "超豪华七对32番", "杠上开2番", "杠上点2番", "抢杠2番",
                                       "潇洒2番",      "天听2番"};
  return MJCore::NameAt(kNames, fan);
}

const MJCore::RuleTraits& Traits() { return MJCore::MadeOnce<MakeTraits>(); }

MJCore::GameStart Decode(const trelon::MSG_CDMJ_GAMESTART& m) { return MJCore::DecodeGameStart(m); }

MJCore::Reconnect Decode(const trelon::MSG_CDMJ_RECONNECT& m) { return MJCore::DecodeReconnect(m); }

// The core's decoding comes first, since the later steps add to its record and test its kind. With
// a hand that is not drawn, genZhuang unset, banker, winner and discarder all 2, kaiKou set for
// chair 2 and fans {6}, the items are "庄2番", "开口2番", "自摸2番" and "清一色4番".
MJCore::GameEnd Decode(const trelon::MSG_CDMJ_GAMEEND& m) {
  MJCore::GameEnd e = MJCore::DecodeGameEnd(m);
  MJCore::DecodeGang(m, e);
  for (int c = 0; c < 4; ++c) e.kaiKou[c] = MJCore::At(m.kaiKou.Get(), c);
  const auto item = [&e](const std::string& text) { e.fanItems.push_back(text + kGap); };
  if (m.genZhuang) item("跟庄");
  // A drawn hand has no winner to compare with, so it gets none of these three items.
  if (e.kind != MJCore::kDrawn) {
    if (m.banker == m.winner) item("庄2番");
    if (MJCore::At(m.kaiKou.Get(), m.winner)) item("开口2番");
    // A self-drawn win is the case where winner and discarder are the same chair.
    item(m.winner == m.discarder ? "自摸2番" : "吃炮2番");
  }
  for (size_t i = 0; i < m.fans.size(); ++i) item(GetFanTypeName(m.fans[i]));
  return e;
}

}  // namespace CDMJ
