/*
 * Supplies the mahjong core with Xingtai's data: the traits with rules text, image paths and
 * layout offsets, and decoders that turn its three own messages into the core's records. Game
 * start and reconnect go straight through the core's common decoders, while game end also gathers
 * the gang data and the text of the fan line.
 */
#include "XTMJRules.h"

#include "MJDecode.h"
#include "MJSettle.h"

namespace XTMJ {

namespace {

const char* const kRulesText =
    "番型介绍：\n"
    "4番\n"
    "1、 七小对：由7个对子组成的胡牌。\n"
    "2、 清一色：全部由一种花色构成。\n"
    "3、 一条龙：胡牌时有1至9组成的同种花色的牌即为一条龙。\n"
    "2番\n"
    "1、 碰碰胡：由刻子或杠组成胡牌。\n"
    "1番\n"
    "1、 自摸：自己摸牌时，摸到的牌组成胡牌。\n"
    "2、 平胡：由顺子、刻字或杠组成的牌。\n"
    "3、 杠上开花：当本家开杠时，从尾敦摸得牌和手上的牌构成\n"
    "胡牌。\n"
    "4、 抢杠胡：一方进行明杠，另一方正好胡该牌，胡牌后为抢\n"
    "杠胡。\n"
    "5、 捉五魁：手中有4万和6万，胡5万。";

MJCore::RuleTraits MakeTraits() {
  MJCore::RuleTraits t;
  t.gameId = kGameId;
  t.title = "邢台麻将";
  t.rulesText = kRulesText;
  t.folder = "game/xtmj/";
  t.cardStyle = 3;
  t.buttonStyle = 1;
  t.baseGoldOffset = {9, -63};
  t.headBk0 = "game/xtmj/head_bk_0.png";
  t.headBk1 = "game/xtmj/head_bk_1.png";
  t.avatarScaleTimesS = true;
  t.gangColumn = true;
  t.scoreHeads = {{"game/xtmj/result/GangText.png", {546, 2}}, {"game/xtmj/result/ScoreText.png", {680, 3}}};
  return t;
}

}  // namespace

const char* GetFanTypeName(int fan) { return MJCore::XTMJFanName(fan); }

std::vector<std::string> FanItems(int banker, int winner, const std::vector<int>& fans) {
  std::vector<std::string> items;
  // With banker 2, winner 2 and fans {0} the items are "庄1番   " and "自摸1番   "; with another winner
  // only the second remains.
  if (banker == winner) items.push_back("庄1番   ");
  for (int fan : fans) items.push_back(std::string(GetFanTypeName(fan)) + "   ");
  return items;
}

const MJCore::RuleTraits& Traits() { return MJCore::MadeOnce<MakeTraits>(); }

MJCore::GameStart Decode(const trelon::MSG_XTMJ_GAMESTART& m) { return MJCore::DecodeStartCommon(m); }

MJCore::Reconnect Decode(const trelon::MSG_XTMJ_RECONNECT& m) { return MJCore::DecodeReconnectCommon(m); }

MJCore::GameEnd Decode(const trelon::MSG_XTMJ_GAMEEND& m) {
  // This must come first, because FanItems below reads the banker and winner it fills in.
  MJCore::GameEnd e = MJCore::DecodeGameEnd(m);
  MJCore::DecodeGang(m, e);
  std::vector<int> fans;
  for (size_t i = 0; i < m.fans.size(); ++i) fans.push_back(m.fans[i]);
  e.fanItems = FanItems(e.banker, e.winner, fans);
  return e;
}

}  // namespace XTMJ
