/*
 * Holds Handan's settings and fan names and decodes its messages into the core's records. The
 * start and the reconnect go straight to the core's helpers. The game end is decoded here because
 * it can carry several winners, and its steps depend on order: winners are collected, the main
 * winner is taken, a draw clears the list, and then the fan line is built.
 */
#include "HDMJRules.h"

#include "MJDecode.h"

namespace HDMJ {

namespace {

const char* const kRulesText =
    "基本规则：\n"
    "1、 可以碰、杠、胡，不能吃牌。\n"
    "2、 一炮多响，一局游戏可多人同时胡牌。\n"
    "3、 一局游戏中，同一轮内打出的牌不胡，需下轮才能胡。\n"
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
    "3、 杠开：当本家开杠时，从尾敦摸得牌和手上的牌构成\n"
    "胡牌。\n"
    "4、 抢杠：一方进行明杠，另一方正好胡该牌，胡牌后为\n"
    "抢杠胡。\n"
    "5、 捉五魁：手中有4万和6万，胡5万。";

MJCore::RuleTraits MakeTraits() {
  MJCore::RuleTraits t;
  t.gameId = kGameId;
  t.title = "邯郸麻将";
  t.rulesText = kRulesText;
  t.folder = "game/hdmj/";
  t.tableButtons = "game/common/TableButton/Wood/";
  t.cardStyle = 1;
  t.buttonStyle = 0;
  t.baseGoldOffset = {12, -62};
  t.headBk0 = "game/hdmj/head_bk_0.png";
  t.headBk1 = "game/hdmj/head_bk_1.png";
  t.seatLayout.seat1MeldStep = 92;
  t.gangColumn = true;
  t.marks.everyWinnerHu = true;
  t.scoreHeads = {{"game/hdmj/result/GangText.png", {546, 2}}, {"game/hdmj/result/ScoreText.png", {680, 3}}};
  return t;
}

}  // namespace

// The position in the table is the fan number on the wire, so 7 gives "清一色2番". Reordering or
// inserting names would mislabel fans; a new one belongs at the end.
const char* GetFanTypeName(int fan) {
  static const char* const kNames[] = {"自摸2番",         "点炮2番",     "庄2番",         "屁胡1番",
                                       "七对2番",         "豪华七对4番", "超豪华七对8番", "清一色2番",
                                       "清一色一条龙4番", "抢杠胡2番",   "杠上开花2番"};
  return MJCore::NameAt(kNames, fan);
}

const MJCore::RuleTraits& Traits() { return MJCore::MadeOnce<MakeTraits>(); }

MJCore::GameStart Decode(const trelon::MSG_HDMJ_GAMESTART& m) { return MJCore::DecodeStartCommon(m); }

MJCore::Reconnect Decode(const trelon::MSG_HDMJ_RECONNECT& m) { return MJCore::DecodeReconnectCommon(m); }

MJCore::GameEnd Decode(const trelon::MSG_HDMJ_GAMEEND& m) {
  MJCore::GameEnd e;
  e.kind = m.kind;
  e.banker = m.banker;
  e.discarder = m.discarder;
  for (size_t i = 0; i < m.winners.size(); ++i) {
    const trelon::HDMJ_WINNER_INFO& info = m.winners[i];
    MJCore::Winner w;
    w.chair = info.chair;
    w.melds = MJCore::ToOperates(info.melds);
    w.hand = info.hand.Get();
    w.winTile = static_cast<uint8_t>(info.winTile.Get());
    e.winners.push_back(w);
  }
  // Asked while the collected winners are still in the record, since the next line empties the
  // list for a drawn hand.
  e.winner = e.WinnerChair();
  if (e.kind == MJCore::kDrawn) e.winners.clear();
  MJCore::DecodeRows(m, e);
  MJCore::DecodeGang(m, e);
  // The count goes in before the fans so that it leads the line. It reads e.winners, which a draw
  // has already emptied; one winner, or more than three, adds no such item.
  if (e.winners.size() == 2) e.fanItems.push_back("一炮双响   ");
  if (e.winners.size() == 3) e.fanItems.push_back("一炮三响   ");
  // This reads the message's own list, which a draw does not clear, hence the second test of the
  // kind. With two winners and first fans 7 and 1, the items are "一炮双响   ", "清一色2番   " and "点炮2番
  // ".
  if (!m.winners.empty() && e.kind != MJCore::kDrawn) {
    const trelon::HDMJ_WINNER_INFO& first = m.winners[0];
    for (size_t i = 0; i < first.fans.size(); ++i)
      e.fanItems.push_back(std::string(GetFanTypeName(first.fans[i])) + "   ");
  }
  return e;
}

}  // namespace HDMJ
