/*
 * Supplies the two-player game's settings and turns its wire messages into the core's records. The
 * settings are built on the first call to Traits() and shared by reference from then on. The
 * decoders leave the common fields to core helpers and add what is particular to this game: the
 * ting flags on a reconnect, and one gold list that serves as both gold and score at the end. The
 * functions after Traits() keep no state, so they can be called in any order.
 */
#include "GB2PMJRules.h"

#include "MJDecode.h"
#include "MJNamedFans.h"

namespace GB2PMJ {

namespace {

const char* const kRulesText =
    "44番：\n"
    "1. 大四喜：由4副风刻（杠）组成的和牌。不计三风刻、碰碰和、幺九刻。\n"
    "2. 大三元：和牌中有中、发、白3副刻子（杠）。不计双箭刻、红中刻、发财刻、白板刻。\n"
    "3. 四杠：和牌中有4个杠。不计三杠、双明杠、双暗杠、明杠、暗杠、单钓将。\n"
    "4. 连七对：由一种花色序数牌组成序数相连的7个对子的和牌。不计清一色、七对、门前清、单钓将。\n"
    "32番：\n"
    "1. 小四喜：和牌时有风牌的3副刻子（杠）及风牌将牌。不计三风刻、幺九刻。\n"
    "2. 小三元：和牌时有箭牌的两副刻子（杠）及箭牌将牌。不计双箭刻、红中刻、发财刻、白板刻。\n"
    "3. 字一色：由字牌的刻子（杠）、将牌组成的和牌。不计碰碰和、幺九刻。\n"
    "4. 四暗刻：和牌中有4个暗刻（暗杠）。不计门前清、碰碰和、三暗刻、双暗刻、不求人。\n"
    "5. 一色双龙会：一种花色的两个老少副，5为将牌。不计平和、七对、清一色、一般高、老少副。\n"
    "6. 一色四同顺：一种花色4副序数相同的顺子。不计一色三节高、一般高、四归一、一色三同顺、七对。\n"
    "24番：\n"
    "1. 一色四节高：一种花色4副依次递增一位数的刻子。不计一色三同顺、一色三节高、碰碰和。\n"
    "2. "
    "九莲宝灯：由一种花色序数牌按1112345678999组成的特定牌型，见同花色任何1张序数牌即成和牌。不计清一色、门前"
    "清、幺九刻、自摸。\n"
    "16番：\n"
    "1. 一色四步高：一种花色4副依次递增一位数或依次递增二位数的顺子。不计一色三步高、老少副、连六。\n"
    "2. 三杠：和牌中有3个杠。不计双明杠、双暗杠、明杠、暗杠。\n"
    "3. 大于五：由序数牌6至9的顺子、刻子、将牌组成的和牌。\n"
    "4. 小于五：由序数牌1至4的顺子、刻子、将牌组成的和牌。\n"
    "12番：\n"
    "1. 七对：由7个对子组成的和牌。不计门前清、不求人、单钓将。\n"
    "2. 一色三同顺：一种花色3副序数相同的顺子。不计一色三节高、一般高。\n"
    "3. 一色三节高：一种花色3副依次递增一位数的刻子。不计一色三同顺。\n"
    "8番：\n"
    "1. 清龙：一种花色1至9相连成龙的3副顺子。不计连六、老少副。\n"
    "2. 一色三步高：一种花色3副依次递增一位数或二位数的顺子。\n"
    "3. 三暗刻：和牌中有3个暗刻（暗杠）。不计双暗刻。\n"
    "6番：\n"
    "1. 全求人：全靠吃牌、碰牌、明杠、单钓别人打出的牌和牌。不计单钓将。\n"
    "2. 三风刻：和牌中有3副风刻（杠）。\n"
    "5番：\n"
    "1. 妙手回春：自摸牌墙上最后一张牌和牌。不计自摸。\n"
    "2. 海底捞月：和打出的最后一张牌。\n"
    "3. 清一色：由一种花色的序数牌组成的和牌。\n"
    "4. 杠上开花：开杠抓进的牌成和牌。不计自摸。\n"
    "5. 抢杠和：和别人自抓开明杠的牌。不计绝张。\n"
    "4番：\n"
    "1. 碰碰和：由4副刻子（杠）、将牌组成的和牌。\n"
    "2. 双箭刻：和牌中有2副箭刻（杠）。不计红中刻、发财刻、白板刻。\n"
    "3. 双暗杠：和牌中有2个暗杠。不计双暗刻、暗杠。\n"
    "4. 混一色：由一种花色序数牌及字牌组成的和牌。\n"
    "3番：\n"
    "1. 不求人：4副牌及将牌中没有吃牌、碰牌（包括明杠），自摸和牌。不计门前清、自摸。\n"
    "2. 双明杠：和牌中有2个明杠。不计明杠。\n"
    "3. 绝张：和牌池、桌面已亮明的3张牌所剩的第4张牌。\n"
    "4. 自摸：自己抓进牌成和牌。\n"
    "2番：\n"
    "1. 红中刻：和牌中有中的刻子（杠）。\n"
    "2. 发财刻：和牌中有发的刻子（杠）。\n"
    "3. 白板刻：和牌中有白的刻子（杠）。\n"
    "4. 门前清：没有吃、碰、明杠，和别人打出的牌。\n"
    "5. 平和：由4副顺子及序数牌作将组成的和牌。\n"
    "6. 四归一：和牌中有4张相同的牌归于一家的顺、刻子、对、将牌中（不包括杠牌）。\n"
    "7. 暗杠：和牌中有1个暗杠。\n"
    "8. 断幺：和牌中没有一、九及字牌。\n"
    "9. 双暗刻：和牌中有2个暗刻（暗杠）。\n"
    "1番：\n"
    "1. 一般高：由一种花色2副相同的顺子组成的牌。\n"
    "2. 老少副：一种花色牌的123、789两副顺子。\n"
    "3. 幺九刻：三张相同的一、九序数牌或字牌组成的刻子（杠）。\n"
    "4. 明杠：和牌中有1个明杠。\n"
    "5. 连六：一种花色6张相连接的序数牌。\n"
    "6. 边张：单和123的3及789的7，或1233和3、7789和7都为边张。\n"
    "7. 坎张：和2张牌之间的牌。\n"
    "8. 单钓将：钓单张牌作将成和。\n"
    "9. 花牌：每张花牌计1番，和牌后才能计分；补花后和牌算自摸。";

// Fields not set here keep the defaults of RuleTraits, so a new trait in the core reaches this
// game with its default value until a line is added.
MJCore::RuleTraits MakeTraits() {
  MJCore::RuleTraits t;
  t.gameId = kGameId;
  t.title = "二人麻将";
  t.rulesText = kRulesText;
  t.folder = "game/gb2pmj/";
  t.cardStyle = 4;  // the yellow backs
  t.buttonStyle = 0;
  t.seatCount = 2;
  t.tableButtons = "game/common/TableButton/Wood/";
  t.plainVoices = true;
  t.lowerButtonsDown = 50;  // the national-standard voices, music and phrases
  t.headBk0 = t.headBk1 = "game/gb2pmj/head_bk.png";
  t.seat0LikeOthers = true;  // one head group on both seats
  t.flowerCounter = true;
  t.reconnectKeepsSeats = true;
  // The opponent's hand as the server shows it (a reconnect, a shown hand).
  t.remoteHandsShown = true;
  // The two seats face each other: the opponent is laid out at the top.
  t.seatLayout.facing = true;
  t.seatLayout.seat0HeadBK = {53, 211};
  t.seatLayout.seat2MeldStep = 116;
  t.seatLayout.topHeadBK = {332, -90};
  t.seatLayout.topHeadUnscaled = true;
  t.seatLayout.pileOverflow = true;
  // The draw and the offer carry the win-or-double offer: heard by the rule
  // set. Message 18 is the flower replacement, not a xiao.
  t.numbers.pickCard = 0;
  t.numbers.operate = 0;
  t.numbers.xiao = 0;
  // Ting is declared with the discard (the request carries the flag).
  t.declareWithDiscard = true;
  t.scoreX = 700;
  t.marks.discarderMarks = false;
  t.scoreHeads = {{"game/gb2pmj/result/ScoreText.png", {640, 3}}};
  return t;
}

}  // namespace

// The function-local static is built once and lives until the program ends, so callers may keep
// its address, as the dealer's rules do.
const MJCore::RuleTraits& Traits() {
  static const MJCore::RuleTraits traits = MakeTraits();
  return traits;
}

Mission DecodeMission(const trelon::GB2PMJ_MISSION& m) {
  Mission mission;
  mission.op = m.op;
  // Tiles are one byte in the core, so the cast keeps the low eight bits of the wider message
  // field.
  mission.card = static_cast<uint8_t>(m.card.Get());
  mission.multiple = m.multiple;
  return mission;
}

MJCore::GameStart Decode(const trelon::MSG_GB2PMJ_GAMESTART& m) { return MJCore::DecodeStartCommon(m); }

MJCore::Reconnect Decode(const trelon::MSG_GB2PMJ_RECONNECT& m) {
  MJCore::Reconnect r = MJCore::DecodeReconnectCommon(m);
  // The size test lets a message with fewer than four chairs through; a chair it does not list
  // keeps the declaration that the common decoder left. 256 is the same ting code that a mission's
  // operation uses.
  for (int c = 0; c < 4; ++c)
    if (static_cast<size_t>(c) < m.chairs.size() && m.chairs[c].ting) r.chairs[c].declaration = 256;
  return r;
}

MJCore::GameEnd Decode(const trelon::MSG_GB2PMJ_GAMEEND& m) {
  MJCore::GameEnd e;
  e.kind = m.kind;
  e.winner = m.winner;
  // A drawn hand leaves the winners list empty although e.winner is still copied from the message,
  // so test the kind or the list before using the winner.
  if (e.kind != MJCore::kDrawn) e.winners.push_back(MJCore::DecodeWinner(m));
  // Gold and score get the same number, because the message has one list for both. Four slots are
  // filled for a table of two; this game's own dealer sends two values.
  for (int c = 0; c < 4; ++c) e.gold[c] = e.score[c] = MJCore::At(m.gold.Get(), c);
  e.fanItems = MJCore::NamedFanItems(m.fans);
  return e;
}

// Zero or a negative count gives 1 and three doubles give 8. From 30 upwards the result stays at 1
// << 30 = 1073741824, the largest power of two that a signed 32-bit int can hold.
int DoubleFactor(int doubles) {
  if (doubles <= 0) return 1;
  return 1 << (doubles > 30 ? 30 : doubles);
}

}  // namespace GB2PMJ
