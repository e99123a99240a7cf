#include "GB2PMJRules.h"

#include "MJDecode.h"
#include "MJNamedFans.h"

namespace GB2PMJ {

namespace {

const char* const kRulesText =
    "番型介绍：\n"
    "44番：\n"
    "1. 大四喜：由4副风刻（杠）组成的和牌。不计三风刻、碰碰和、幺九刻。\n"
    "2. 大三元：和牌中有中、发、白3副刻子。不计双箭刻、箭刻。\n"
    "3. 四杠：4个杠。不计三杠、双明杠、双暗杠、明杠、暗杠、单钓将。\n"
    "4. 连七对：由一种花色序数牌组成序数相连的7个对子的和牌。不计清一色、七对、门前清、单钓将。\n"
    "32番：\n"
    "1. 小四喜：和牌时有风牌的3副刻子及将牌。不计三风刻、幺九刻。\n"
    "2. 小三元：和牌时有箭牌的两副刻子及将牌。不计双箭刻、箭刻。\n"
    "3. 字一色：由字牌的刻子（杠）、将组成的和牌。不计碰碰和、幺九刻。\n"
    "4. 四暗刻：4个暗刻（暗杠）。不计门前清、碰碰和、三暗刻、双暗刻、不求人。\n"
    "5. 一色双龙会：一种花色的两个老少副，5为将牌。不计平和、七对、清一色、一般高、老少副。\n"
    "6. 一色四同顺：一种花色4副序数相同的顺子。不计一色三节高、一般高、四归一、一色三同顺、七对。\n"
    "24番：\n"
    "1. 一色四节高：一种花色4副依次递增一位数的刻子。不计一色三同顺、一色三节高、碰碰和。\n"
    "2. "
    "九莲宝灯：由一种花色序数牌按1112345678999组成的特定牌型，见同花色任何1张序数牌即成和牌。不计清一色、门前"
    "清、幺九刻、自摸。\n"
    "16番：\n"
    "1. 一色四步高：一种花色4副依次递增一位数或依次递增二位数的顺子。不计一色三步高、老少副、连六。\n"
    "2. 三杠：3个杠。不计双明杠、双暗杠、明杠、暗杠。\n"
    "3. 大于五：由序数牌6-9的顺子、刻子、将牌组成的和牌。\n"
    "4. 小于五：由序数牌1-4的顺子、刻子、将牌组成的和牌。\n"
    "12番以下：\n"
    "七对、一色三同顺、一色三节高、清龙、一色三步高、三暗刻、全求人、三风刻、妙手回春、海底捞月、"
    "清一色、杠上开花、抢杠和、碰碰和、双箭刻、双暗杠、混一色、不求人、双明杠、绝张、自摸、红中刻、"
    "发财刻、白板刻、门前清、平和、四归一、暗杠、断幺、双暗刻、一般高、老少副、幺九刻、明杠、连六、"
    "边张、坎张、单钓将。\n"
    "花牌：每张花牌计1分，和牌后才能计分；补花后和牌算自摸。";

MJCore::RuleTraits MakeTraits() {
  MJCore::RuleTraits t;
  t.gameId = kGameId;
  t.title = "二人麻将";
  t.rulesText = kRulesText;
  t.folder = "game/gb2pmj/";
  t.cardStyle = 3;
  t.buttonStyle = 1;
  t.seatCount = 2;
  t.tableButtons = "game/common/TableButton/Wood/";
  t.headBk0 = "game/gb2pmj/head_bk_0.png";
  t.headBk1 = "game/gb2pmj/head_bk_1.png";
  t.scoreX = 700;
  t.marks.discarderMarks = false;
  t.scoreHeads = {{"game/gb2pmj/result/ScoreText.png", {640, 3}}};
  return t;
}

}  // namespace

const MJCore::RuleTraits& Traits() {
  static const MJCore::RuleTraits traits = MakeTraits();
  return traits;
}

Mission DecodeMission(const trelon::GB2PMJ_MISSION& m) {
  Mission mission;
  mission.op = m.op;
  mission.card = static_cast<uint8_t>(m.card.Get());
  mission.multiple = m.multiple;
  return mission;
}

MJCore::GameStart Decode(const trelon::MSG_GB2PMJ_GAMESTART& m) { return MJCore::DecodeStartCommon(m); }

MJCore::Reconnect Decode(const trelon::MSG_GB2PMJ_RECONNECT& m) {
  MJCore::Reconnect r = MJCore::DecodeReconnectCommon(m);
  for (int c = 0; c < 4; ++c)
    if (static_cast<size_t>(c) < m.chairs.size() && m.chairs[c].ting) r.chairs[c].declaration = 256;
  return r;
}

MJCore::GameEnd Decode(const trelon::MSG_GB2PMJ_GAMEEND& m) {
  MJCore::GameEnd e;
  e.kind = m.kind;
  e.winner = m.winner;
  if (e.kind != MJCore::kDrawn) e.winners.push_back(MJCore::DecodeWinner(m));
  for (int c = 0; c < 4; ++c) e.gold[c] = e.score[c] = MJCore::At(m.gold.Get(), c);
  e.fanItems = MJCore::NamedFanItems(m.fans);
  return e;
}

int DoubleFactor(int doubles) {
  if (doubles <= 0) return 1;
  return 1 << (doubles > 30 ? 30 : doubles);
}

MJCore::DealerRules MakeDealerRules() {
  MJCore::DealerRules rules;
  rules.traits = &Traits();
  rules.encodeStart = [](const MJCore::GameStart& start) {
    trelon::MSG_GB2PMJ_GAMESTART m;
    m.banker = start.banker;
    m.remain = start.remain;
    m.hand = start.hand;
    trelon::GB2PMJ_MISSION mission;  // peng the east wind for twice the stake
    mission.op = 8;
    mission.card = 0x31;
    mission.multiple = 2;
    m.mission = mission;
    return MJCore::EncodePayload(m);
  };
  rules.encodeEnd = [](const MJCore::GameEnd& end, uint8_t winTile, const std::string& hand) {
    trelon::MSG_GB2PMJ_GAMEEND m;
    m.kind = end.kind;
    m.winner = end.winner;
    m.hand = hand;
    m.winTile = winTile;
    for (int c = 0; c < 2; ++c) m.gold.Get().push_back(end.gold[c]);
    if (end.kind != MJCore::kDrawn) {
      m.fans.Get().push_back(MJCore::SelfDrawnNamedFan<trelon::GB2PMJ_FAN>());
      m.winFans = 1;
      m.totalFans = 1;
    }
    return MJCore::EncodePayload(m);
  };
  return rules;
}

}  // namespace GB2PMJ
