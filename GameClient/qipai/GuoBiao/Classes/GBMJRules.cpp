#include "GBMJRules.h"

#include "MJDecode.h"
#include "util/StringFormat.h"

namespace GBMJ {

namespace {

const char* const kRulesText =
    "基本规则：\n"
    "1. 可以吃、碰、杠、胡。\n"
    "2. 花牌由系统自动补花，每张花牌计1番，和牌后才能计分。\n"
    "3. 按国标麻将番种计番。";

MJCore::RuleTraits MakeTraits() {
  MJCore::RuleTraits t;
  t.gameId = kGameId;
  t.title = "大众麻将";
  t.rulesText = kRulesText;
  t.folder = "game/gbmj/";
  t.cardStyle = 3;
  t.buttonStyle = 0;
  t.tableButtons = "game/common/TableButton/Wood/";
  t.headBk0 = "game/gbmj/head_bk_0.png";
  t.headBk1 = "game/gbmj/head_bk_1.png";
  t.scoreX = 700;
  t.fanItemsPerLine = 4;
  t.numbers.pickCard = 0;  // its own layout: GBMJGame hears it
  t.scoreHeads = {{"game/gbmj/result/ScoreText.png", {640, 3}}};
  return t;
}

}  // namespace

const MJCore::RuleTraits& Traits() {
  static const MJCore::RuleTraits traits = MakeTraits();
  return traits;
}

MJCore::GameStart Decode(const trelon::MSG_GBMJ_GAMESTART& m) { return MJCore::DecodeStartCommon(m); }

trelon::MJMSG_PICKCARD ToCorePick(const trelon::MSG_GBMJ_PICKCARD& m) {
  trelon::MJMSG_PICKCARD pick;
  pick.remain = m.remain;
  pick.chair = m.chair;
  pick.card = m.card;
  for (size_t i = 0; i < m.operates.size(); ++i) {
    trelon::MJ_OPERATE_RECORD r;
    r.op = m.operates[i].op;
    r.card = m.operates[i].card;
    pick.operates.Get().push_back(r);
  }
  for (size_t i = 0; i < m.tings.size(); ++i) {
    trelon::MJ_TING_RECORD r;
    r.discard = m.tings[i].discard;
    r.tiles = m.tings[i].tiles.Get();
    r.fans.Get() = m.tings[i].fans.Get();
    r.remains.Get() = m.tings[i].remains.Get();
    pick.tings.Get().push_back(r);
  }
  return pick;
}

MJCore::Reconnect Decode(const trelon::MSG_GBMJ_RECONNECT& m) { return MJCore::DecodeReconnectCommon(m); }

MJCore::GameEnd Decode(const trelon::MSG_GBMJ_GAMEEND& m) {
  MJCore::GameEnd e;
  e.kind = m.kind;
  e.banker = m.banker;
  e.winner = m.winner;
  e.discarder = m.discarder;
  if (e.kind != MJCore::kDrawn) e.winners.push_back(MJCore::DecodeWinner(m));
  MJCore::DecodeRows(m, e);
  for (size_t i = 0; i < m.fans.size(); ++i)
    e.fanItems.push_back(
        Kestov::string_format2_t("%s%d番   ", m.fans[i].name.Get().c_str(), m.fans[i].count.Get()));
  return e;
}

const char* WindImage(int wind) {
  static const char* const kWinds[] = {"game/gbmj/Feng1.png", "game/gbmj/Feng2.png", "game/gbmj/Feng3.png",
                                       "game/gbmj/Feng4.png"};
  return wind >= 0 && wind < 4 ? kWinds[wind] : nullptr;
}

MJCore::DealerRules MakeDealerRules() {
  MJCore::DealerRules rules;
  rules.traits = &Traits();
  rules.encodeStart = [](const MJCore::GameStart& start) {
    trelon::MSG_GBMJ_GAMESTART m;
    m.banker = start.banker;
    m.remain = start.remain;
    m.hand = start.hand;
    m.wind = 0;
    return MJCore::EncodePayload(m);
  };
  rules.encodePick = [](const trelon::MJMSG_PICKCARD& pick) {
    trelon::MSG_GBMJ_PICKCARD m;
    m.remain = pick.remain;
    m.chair = pick.chair;
    m.card = pick.card;
    for (size_t i = 0; i < pick.operates.size(); ++i) {
      trelon::GBMJ_OPERATE r;
      r.op = pick.operates[i].op;
      r.card = pick.operates[i].card;
      m.operates.Get().push_back(r);
    }
    return MJCore::EncodePayload(m);
  };
  rules.encodeEnd = [](const MJCore::GameEnd& end, uint8_t winTile, const std::string& hand) {
    trelon::MSG_GBMJ_GAMEEND m;
    MJCore::FillGameEnd(m, end, winTile, hand);
    m.discarder = end.discarder;
    MJCore::FillRows<false>(m, end);
    if (end.kind != MJCore::kDrawn) {
      trelon::GBMJ_FAN fan;
      fan.name = "自摸";
      fan.count = 1;
      m.fans.Get().push_back(fan);
    }
    return MJCore::EncodePayload(m);
  };
  return rules;
}

}  // namespace GBMJ
