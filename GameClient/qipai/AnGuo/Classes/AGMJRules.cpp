/*
 * Supplies Anguo's rules as data and turns two of its messages into the core's records. The traits
 * start from the family's defaults and override only the share text and the reconnect layout. The
 * game end is assembled in steps from the family's outcome, the core's winner and the two score
 * columns.
 */
#include "AGMJRules.h"

#include "FBDecode.h"
#include "FBGame.h"
#include "MJDecode.h"

namespace AGMJ {

namespace {

const char* const kRulesText =
    "基本规则\n1、 可以碰、杠、胡、不可吃。\n2、 "
    "每局开牌时每四张牌可以选择扣牌，第一手必须扣4张，\n第二手可以扣4、3、2、1张，第三手扣牌必须少于第二手，"
    "\n一共可以扣4手。每扣一张牌结算多1嘴。\n3、 "
    "七对、豪华七对胡牌时，条饼万中有一色牌需最少拥有8\n张。\n番型介绍\n10嘴\n1、 "
    "十三幺：由1、9和风牌组成，其中一对做将组成的胡。\n8嘴\n1、 "
    "清一色七对：全部由一种花色构成的七个对子。\n2、 "
    "清一色龙：全部由一种花色构成的1至9组成的同种花色\n的牌。\n3、 "
    "清一色杠开：全部为同一种花色的牌，开杠时，从尾敦摸\n得牌和手上的牌构成胡牌。\n4嘴\n1. "
    "豪华七对：即在胡的七对牌型中有四张相同的牌。\n2. 清一色：全部由一种花色构成。\n3. "
    "风一色：全部由风牌构成。\n4. "
    "龙杠开：当本家开杠时，从尾敦摸得牌和手上的牌构成胡\n牌，并且牌中含有1至9组成的同种花色的牌。\n2嘴\n1. "
    "海底捞：从尾墩摸到的牌时构成胡牌牌型。\n2. 七对：由七个对子组成的牌。\n3. "
    "一条龙：胡牌时有1至9组成的同种花色的牌即为一条龙。\n4. "
    "杠上开花：当本家开杠时，从尾敦摸得牌和手上的牌构成\n胡牌。";

MJCore::RuleTraits MakeTraits() {
  MJCore::RuleTraits t = MJFamilyB::FamilyTraits(kGameId, "安国麻将", kRulesText, "game/agmj/");
  t.shareText = "领嗨全场，金币赢到手软，你还在等什么？";
  t.reconnectHandApart = false;  // a reconnected hand lies evenly, its set-aside tiles first
  return t;
}

}  // namespace

// MakeTraits runs through MadeOnce, so callers share one object and may keep its address, as the
// dealer's rules do.
const MJCore::RuleTraits& Traits() { return MJCore::MadeOnce<MakeTraits>(); }

MJCore::Reconnect Decode(const trelon::MSG_AGMJ_RECONNECT& m) { return MJCore::DecodeReconnectCommon(m); }

MJCore::GameEnd Decode(const trelon::MSG_AGMJ_GAMEEND& m) {
  MJCore::GameEnd e = MJFamilyB::DecodeOutcome(m);
  // A winner is added only for a non-zero outcome: outcome 2 adds one, outcome 0 adds none here.
  if (m.outcome != 0) e.winners.push_back(MJCore::DecodeWinner(m));
  MJFamilyB::DecodeColumns(m.firstColumn, m.secondColumn, e);
  return e;
}

}  // namespace AGMJ
