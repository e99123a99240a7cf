/*
 * Supplies what the mahjong core needs to know about Renqiu: the rules text, the traits that
 * choose its pictures and options, and decoders from its messages to the core's records. Start and
 * reconnect go through the core's decoders unchanged. The game end is decoded by the core first
 * and then completed here with the gang data and the fan line.
 */
#include "RQMJRules.h"

#include "MJDecode.h"
#include "MJSettle.h"
#include "util/StringFormat.h"

namespace RQMJ {

namespace {

// The line breaks are set by hand, some in the middle of a sentence, so a changed wording needs
// its breaks moved as well.
const char* const kRulesText =
    "基本规则：\n"
    "1、 可以碰、杠、胡牌，不可以吃牌。\n"
    "2、 点炮：点炮者包胡，出所有三家的输分。\n"
    "3、 风套牌：东南西北4张牌必须都是玩家自己抓的牌，全部\n"
    "亮到前边，分数算暗杠的分数。\n"
    "4、 掀梦：玩家胡牌后，继续抓12张牌，12张牌中有与自己\n"
    "胡牌里相同的牌算1梦，如有任意玩家有东南西北风套牌，牌\n"
    "里有风也算梦。\n"
    "5、 混：游戏发牌后确定，可以当作任意牌使用。\n"
    "番型介绍：\n"
    "4番\n"
    "1、 七小对：由7个对子组成的和牌。\n"
    "2、 清一色：由一种花色的序数牌组成的和牌。\n"
    "3、 一条龙：胡牌时有1至9组成的同种花色的牌即为一条龙。\n"
    "2番\n"
    "1、 碰碰胡：由刻子或杠组成胡牌。\n"
    "1番\n"
    "1、 自摸：自己摸牌时，摸到的牌组成胡牌。\n"
    "2、 平胡：由顺子、刻字或杠组成的牌。\n"
    "3、 杠上花：当本家开杠时，从尾敦摸得牌和手上的牌构成\n"
    "胡牌。\n"
    "4、 抢杠胡：一方进行明杠，另一方正好胡该牌，胡牌后为\n"
    "抢杠胡。\n"
    "5、 捉五魁：手中有4万和6万，胡5万。\n"
    "6、 梦：掀梦后有几张梦牌算几番。";

MJCore::RuleTraits MakeTraits() {
  MJCore::RuleTraits t;
  t.gameId = kGameId;
  t.title = "任丘麻将";
  t.rulesText = kRulesText;
  t.folder = "game/rqmj/";
  t.cardStyle = 4;
  t.buttonStyle = 0;
  t.wildTile = true;
  t.fourWindsGang = true;
  t.tableSide = "game/rqmj/bk/table_side.png";
  t.laiZiBG = "game/rqmj/LaiZiBG.png";
  t.baseGoldOffset = {-5, -60};
  t.headBk0 = "game/rqmj/head_bk.png";
  t.headBk1 = "game/rqmj/head_bk.png";
  t.seatLayout.seat0HeadBK = {53, 211};
  t.seat0LikeOthers = true;
  t.gangColumn = true;
  t.scoreHeads = {{"game/rqmj/result/GangText.png", {546, 2}}, {"game/rqmj/result/ScoreText.png", {680, 3}}};
  return t;
}

}  // namespace

const char* GetFanTypeName(int fan) { return MJCore::XTMJFanName(fan); }

const MJCore::RuleTraits& Traits() { return MJCore::MadeOnce<MakeTraits>(); }

MJCore::GameStart Decode(const trelon::MSG_RQMJ_GAMESTART& m) { return MJCore::DecodeGameStart(m); }

MJCore::Reconnect Decode(const trelon::MSG_RQMJ_RECONNECT& m) { return MJCore::DecodeReconnect(m); }

MJCore::GameEnd Decode(const trelon::MSG_RQMJ_GAMEEND& m) {
  MJCore::GameEnd e = MJCore::DecodeGameEnd(m);
  MJCore::DecodeGang(m, e);
  // The order of these pushes is the order of the fan line. A winning banker with two meng tiles
  // and one fan gets "庄1番   ", "梦2番   " and then the fan's name.
  if (e.banker == e.winner) e.fanItems.push_back("庄1番   ");
  if (!m.meng.empty())
    e.fanItems.push_back(Kestov::string_format2_t("梦%d番   ", static_cast<int>(m.meng.size())));
  // The name becomes a std::string first, since two C strings cannot be joined with +.
  for (size_t i = 0; i < m.fans.size(); ++i)
    e.fanItems.push_back(std::string(GetFanTypeName(m.fans[i])) + "   ");
  return e;
}

}  // namespace RQMJ
