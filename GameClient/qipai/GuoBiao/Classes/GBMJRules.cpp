/*
 * Supplies this rule set to the mahjong core as data: one traits record, plus decoders that turn
 * the game's own messages into the core's records. The start, draw and reconnect decoders pass
 * straight to shared core templates, while the game end is put together here field by field. Winds
 * and flowers are not handled by these decoders; GBMJGame reads them from the messages itself.
 * WindImage serves the table background.
 */
#include "GBMJRules.h"

#include <type_traits>

#include "MJDecode.h"
#include "MJNamedFans.h"

namespace GBMJ {

namespace {

// The fans of the national-standard scoring, by value, each with what it
// is made of and the fans it excludes; then the flowers.
const char* const kRulesText =
    "1、 88番\n"
    "大四喜：由4副风刻（杠）组成的和牌。不计圈风刻、门风刻、三风刻、碰碰和、幺九刻。\n"
    "大三元：和牌中有中、发、白3副刻子（杠）。不计双箭刻、箭刻。\n"
    "绿一色：由23468条及发字中的任何牌组成的和牌。不计混一色。\n"
    "九莲宝灯：由一种花色序数牌按1112345678999组成的特定牌型，见同花色任何1张序数牌即成和牌。不计清一色、门前"
    "清、幺九刻、自摸。\n"
    "四杠：4个杠。不计三杠、双明杠、双暗杠、明杠、暗杠、单钓将。\n"
    "连七对：由一种花色序数牌组成序数相连的7个对子的和牌。不计清一色、七对、门前清、不求人、单钓将。\n"
    "十三幺：由3种序数牌的一、九牌，7种字牌及其中一对作将组成的和牌。不计五门齐、门前清、不求人、单钓将、混幺"
    "九。\n"
    "2、\t64番\n"
    "清幺九：由序数牌一、九的刻子（杠）及将牌组成的和牌。不计碰碰和、双同刻、三同刻、幺九刻、无字、混幺九。\n"
    "小四喜：和牌时有风牌的3副刻子（杠）及将牌。不计三风刻、幺九刻。\n"
    "小三元：和牌时有箭牌的两副刻子（杠）及将牌。不计双箭刻、箭刻。\n"
    "字一色：由字牌的刻子（杠）及将牌组成的和牌。不计碰碰和、混幺九、幺九刻。\n"
    "四暗刻：4个暗刻（暗杠）。不计门前清、碰碰和、三暗刻、双暗刻、不求人。\n"
    "一色双龙会：一种花色的两个老少副，5作将牌。不计平和、七对、清一色、一般高、老少副、无字。\n"
    "3、\t48番\n"
    "一色四同顺：一种花色4副序数相同的顺子。不计一色三节高、一般高、四归一、一色三同顺、七对。\n"
    "一色四节高：一种花色4副依次递增一位数的刻子。不计一色三同顺、一色三节高、碰碰和。\n"
    "4、\t32番\n"
    "一色四步高：一种花色4副依次递增一位数或依次递增二位数的顺子。不计一色三步高、连六、老少副。\n"
    "三杠：3个杠。不计双明杠、双暗杠、明杠、暗杠。\n"
    "混幺九：由字牌和序数牌一、九的刻子（杠）及将牌组成的和牌。不计碰碰和、幺九刻、全带幺。\n"
    "5、\t24番\n"
    "七对：由7个对子组成的和牌。不计门前清、不求人、单钓将。\n"
    "七星不靠：7个单张的东南西北中发白，加3种花色按147、258、369不能错位的7张序数牌组成的没有将牌的和牌。不计"
    "五门齐、门前清、不求人、单钓将、全不靠。\n"
    "全双刻：由2、4、6、8序数牌的刻子（杠）及将牌组成的和牌。不计碰碰和、断幺、无字。\n"
    "清一色：由一种花色的序数牌组成的和牌。不计缺一门、无字。\n"
    "一色三同顺：和牌时有一种花色3副序数相同的顺子。不计一色三节高、一般高。\n"
    "一色三节高：和牌时有一种花色3副依次递增一位数的刻子。不计一色三同顺。\n"
    "全大：由序数牌7、8、9的顺子、刻子（杠）及将牌组成的和牌。不计大于五、无字。\n"
    "全中：由序数牌4、5、6的顺子、刻子（杠）及将牌组成的和牌。不计断幺、无字。\n"
    "全小：由序数牌1、2、3的顺子、刻子（杠）及将牌组成的和牌。不计小于五、无字。\n"
    "6、\t16番\n"
    "清龙：和牌时有一种花色1至9相连接的序数牌。不计连六、老少副。\n"
    "三色双龙会：2种花色的两个老少副，另一种花色的5作将牌。不计喜相逢、老少副、无字、平和。\n"
    "一色三步高：和牌时有一种花色3副依次递增一位数或依次递增二位数的顺子。\n"
    "全带五：每副牌及将牌都有5的序数牌。不计断幺、无字。\n"
    "三同刻：3副序数相同的刻子（杠）。不计双同刻。\n"
    "三暗刻：3个暗刻（暗杠）。不计双暗刻。\n"
    "7、\t12番\n"
    "全不靠：由3种花色按147、258、369不能错位的序数牌及东南西北中发白中的单张组成的和牌。不计五门齐、门前清、"
    "不求人、单钓将。\n"
    "组合龙：3种花色按147、258、369不能错位的9张序数牌，另加1副顺子或刻子及将牌组成的和牌。\n"
    "大于五：由序数牌6至9的顺子、刻子及将牌组成的和牌。不计无字。\n"
    "小于五：由序数牌1至4的顺子、刻子及将牌组成的和牌。不计无字。\n"
    "三风刻：3副风刻（杠）。\n"
    "8、\t8番\n"
    "花龙：3种花色的3副顺子连接成1至9的序数牌。\n"
    "推不倒：由牌面图形没有上下区别的牌组成的和牌，包括1234589饼、245689条和白板。不计缺一门。\n"
    "三色三同顺：和牌时有3种花色3副序数相同的顺子。不计喜相逢。\n"
    "三色三节高：和牌时有3种花色3副依次递增一位数的刻子。\n"
    "妙手回春：自摸牌墙上最后一张牌和牌。不计自摸。\n"
    "海底捞月：和别人打出的最后一张牌。\n"
    "杠上开花：开杠后补进的牌成和牌（不包括补花）。不计自摸。\n"
    "抢杠和：和别人加杠的那张牌。不计和绝张。\n"
    "无番和：和牌后数不出任何番种（花牌不计算在内），计8番。\n"
    "9、\t6番\n"
    "碰碰和：由4副刻子（杠）及将牌组成的和牌。\n"
    "混一色：由一种花色的序数牌及字牌组成的和牌。\n"
    "三色三步高：3种花色3副依次递增一位数的顺子。\n"
    "五门齐：和牌时万、条、饼、风、箭5种牌都有。\n"
    "全求人：全靠吃、碰、明杠，单钓别人打出的牌和牌。不计单钓将。\n"
    "双暗杠：2个暗杠。不计双暗刻、暗杠。\n"
    "双箭刻：2副箭刻（杠）。不计箭刻。\n"
    "10、\t4番\n"
    "全带幺：和牌时每副牌及将牌都有幺九牌。\n"
    "不求人：没有吃、碰、明杠，自摸和牌。不计门前清、自摸。\n"
    "双明杠：2个明杠。不计明杠。\n"
    "和绝张：和牌池、桌面已亮明3张后所剩的第4张牌（抢杠和不计和绝张）。\n"
    "11、\t2番\n"
    "箭刻：由中、发、白3张相同的牌组成的刻子（杠）。\n"
    "圈风刻：与圈风相同的风刻（杠）。\n"
    "门风刻：与本门风相同的风刻（杠）。\n"
    "门前清：没有吃、碰、明杠，和别人打出的牌。\n"
    "平和：由4副顺子及序数牌作将组成的和牌，边张、坎张、单钓不影响平和。不计无字。\n"
    "四归一：和牌中有4张相同的牌归于一家的顺子、刻子、对子或将牌中（不包括杠牌）。\n"
    "双同刻：2副序数相同的刻子（杠）。\n"
    "双暗刻：2个暗刻（暗杠）。\n"
    "暗杠：自己抓进4张相同的牌开杠。\n"
    "断幺：和牌中没有一、九及字牌。不计无字。\n"
    "12、\t1番\n"
    "一般高：一种花色2副序数相同的顺子。\n"
    "喜相逢：2种花色2副序数相同的顺子。\n"
    "连六：一种花色6张相连接的序数牌。\n"
    "老少副：一种花色的123、789两副顺子。\n"
    "幺九刻：由序数牌一、九或字牌组成的刻子（杠）。\n"
    "明杠：自己有暗刻，杠别人打出的一张相同的牌；或自己抓进一张与碰出的明刻相同的牌加杠。\n"
    "缺一门：和牌中缺少一种花色的序数牌。\n"
    "无字：和牌中没有风牌和箭牌。\n"
    "边张：单和123的3或789的7，如12和3、89和7；若手牌另有听口则不计边张。\n"
    "坎张：和2张牌之间的那张牌，如46和5；若手牌另有听口则不计坎张。\n"
    "单钓将：单钓一张牌作将成和；若手牌另有听口则不计单钓将。\n"
    "自摸：自己抓进的牌成和牌。\n"
    "花牌：春夏秋冬、梅兰竹菊，每张花牌计1分，和牌后才能计分。";

// Starts from a default RuleTraits, so a field not assigned here keeps the core's default. Traits
// hands this function to MadeOnce instead of calling it directly.
MJCore::RuleTraits MakeTraits() {
  MJCore::RuleTraits t;
  t.gameId = kGameId;
  t.title = "大众麻将";
  t.rulesText = kRulesText;
  t.folder = "game/gbmj/";
  t.cardStyle = 0;
  t.buttonStyle = 0;
  t.tableButtons = "game/common/TableButton/Wood/";
  t.baseGoldOffset = {9, -56};
  // Both head backgrounds share one image, so a change here alters both.
  t.headBk0 = t.headBk1 = "game/gbmj/head_bk.png";
  t.seat0LikeOthers = true;
  t.flowerCounter = true;
  t.seatLayout.seat0HeadBK = {53, 211};
  t.seatLayout.topHeadUnscaled = true;
  // Only entry 2 is shifted, by 43 along x; the other entries keep their defaults.
  t.seatLayout.handShift[2] = {-43, 0};
  t.seatLayout.pileOverflow = true;
  t.reconnectKeepsSeats = true;
  t.plainVoices = true;
  t.scoreX = 700;
  // At four to a line, nine fans take three lines: 4, 4 and 1.
  t.fanItemsPerLine = 4;
  t.numbers.pickCard = 0;  // its own layout: GBMJGame hears it
  t.scoreHeads = {{"game/gbmj/result/ScoreText.png", {640, 3}}};
  return t;
}

}  // namespace

// The dealer rules keep the address of this object, so it has to outlive them. Returning a
// temporary or a fresh copy here would leave them with a dangling pointer.
const MJCore::RuleTraits& Traits() { return MJCore::MadeOnce<MakeTraits>(); }

// The prevailing wind is not taken from this record: GBMJGame shows it from the message after the
// core has handled the start.
MJCore::GameStart Decode(const trelon::MSG_GBMJ_GAMESTART& m) { return MJCore::DecodeStartCommon(m); }

// The MJCore:: prefix matters: without it the name would resolve to this very function, which
// would then call itself without end.
trelon::MJMSG_PICKCARD ToCorePick(const trelon::MSG_GBMJ_PICKCARD& m) { return MJCore::ToCorePick(m); }

// The table adds the wind, the seat markers and the flower counts from the same message once the
// core has restored the rest.
MJCore::Reconnect Decode(const trelon::MSG_GBMJ_RECONNECT& m) { return MJCore::DecodeReconnectCommon(m); }

MJCore::GameEnd Decode(const trelon::MSG_GBMJ_GAMEEND& m) {
  MJCore::GameEnd e;
  e.kind = m.kind;
  e.banker = m.banker;
  e.winner = m.winner;
  e.discarder = m.discarder;
  // A drawn hand leaves the winners list empty. Any other kind gets exactly one entry, so this
  // decoder never reports several winners for one hand.
  if (e.kind != MJCore::kDrawn) e.winners.push_back(MJCore::DecodeWinner(m));
  // DecodeRows writes its rows into e, whose kind, banker, winner and discarder are already set at
  // this point.
  MJCore::DecodeRows(m, e);
  // The fans are converted for every kind of end, drawn hands included, so the items follow
  // whatever fan list the message carries.
  e.fanItems = MJCore::NamedFanItems(m.fans);
  return e;
}

const char* WindImage(int wind) {
  static const char* const kWinds[] = {"game/gbmj/Feng1.png", "game/gbmj/Feng2.png", "game/gbmj/Feng3.png",
                                       "game/gbmj/Feng4.png"};
  // Wind 0 gives Feng1.png and wind 3 gives Feng4.png. For -1 or 4 the result is null, which
  // ShowQuanFeng takes as no image to show. The strings are literals, so the pointer stays valid
  // for the whole run.
  return wind >= 0 && wind < 4 ? kWinds[wind] : nullptr;
}

}  // namespace GBMJ
