/*
 * Describes Shijiazhuang mahjong to the core: the rules text, the family's traits with a few
 * changes, and decoders for its messages. The game end carries each chair's hand, fans and win
 * flag in separate numbered fields, so small accessors turn a chair number into the right field.
 * Decode uses them to build one winner record per flagged chair, and the table's game-end handler
 * uses them for its rows.
 */
#include "SJZMJRules.h"

#include "FBDecode.h"
#include "FBGame.h"
#include "MJDecode.h"

namespace SJZMJ {

namespace {

// The string pieces are joined by the compiler and break at other places than the text does; only
// the \n marks start a new line on screen.
const char* const kRulesText =
    "基本规则：\n1、 可以碰、杠、胡牌，不可以吃牌。\n2、 一炮多响，一局游戏可多人同时胡牌。\n3、 "
    "点炮：点炮者包胡，出所有三家的输分。\n番型介绍：\n8番\n1、 "
    "超级豪华七对：7个对子中有4对是由两种4张一样的牌构\n成的，3张相同的加1张混组合不算。\n4番\n1、 "
    "豪华七对：7个对子中有4张一样的牌构成的两对，3张相\n同的加1张混组合不算。\n2、 "
    "清一色一条龙：全部由一种花色构成的1至9组成的同种\n花色的牌\n2番\n1、 庄家：当前坐庄的人。\n2、 "
    "自摸：自己摸牌时，摸到的牌组成胡牌。\n3、 点炮：任意玩家打出的牌，导致其他玩家胡牌。\n4、 "
    "抢杠胡：一方进行明杠，另一方正好胡该牌，胡牌后为抢\n杠胡。\n5、 七对：由7个对子组成的胡牌。\n6、 "
    "清一色：全部由一种花色构成。\n7、 "
    "杠上花：当本家开杠时，从尾敦摸得牌和手上的牌构成胡\n牌，并且牌中含有1至9组成的同种花色的牌。\n8、 "
    "一条龙：胡牌时有1至9组成的同种花色的牌即为一条龙。\n1番\n1、 屁胡：由顺子、刻字或杠组成的牌。";

MJCore::RuleTraits MakeTraits() {
  // Starts from the traits common to the family; only the table buttons and the share text are set
  // here.
  MJCore::RuleTraits t = MJFamilyB::FamilyTraits(kGameId, "石家庄麻将", kRulesText, "game/sjzmj/");
  t.tableButtons = "game/common/TableButton/Green/";
  t.shareText =
      "月圆之夜，紫禁之巅，谁会是石家庄麻将第一王者，缺少你参战怎么行？更有游戏奖券等你来拿，让你在百万商铺吃"
      "喝玩乐不花钱！";
  return t;
}

}  // namespace

const MJCore::RuleTraits& Traits() { return MJCore::MadeOnce<MakeTraits>(); }

const std::string& HandOf(const trelon::MSG_SJZMJ_GAMEEND& m, int c) {
  // Static because the function returns a reference: a local string would be gone once the caller
  // reads it.
  static const std::string kNone;
  switch (c) {
    case 0:
      return m.hand0.Get();
    case 1:
      return m.hand1.Get();
    case 2:
      return m.hand2.Get();
    case 3:
      return m.hand3.Get();
    default:
      return kNone;
  }
}

const IntList& FanKindsOf(const trelon::MSG_SJZMJ_GAMEEND& m, int c) {
  static const IntList kNone;
  const IntList* lists[4] = {&m.fanKinds0, &m.fanKinds1, &m.fanKinds2, &m.fanKinds3};
  // The range is tested before the array is indexed, so a chair outside 0..3 gets the empty list.
  return c >= 0 && c < 4 ? *lists[c] : kNone;
}

const IntList& FanValuesOf(const trelon::MSG_SJZMJ_GAMEEND& m, int c) {
  static const IntList kNone;
  const IntList* lists[4] = {&m.fanValues0, &m.fanValues1, &m.fanValues2, &m.fanValues3};
  return c >= 0 && c < 4 ? *lists[c] : kNone;
}

bool WonOf(const trelon::MSG_SJZMJ_GAMEEND& m, int c) {
  switch (c) {
    case 0:
      return m.won0;
    case 1:
      return m.won1;
    case 2:
      return m.won2;
    case 3:
      return m.won3;
    default:
      // A number that is no chair counts as not having won, so callers need no range check of
      // their own.
      return false;
  }
}

MJCore::GameStart Decode(const trelon::MSG_SJZMJ_GAMESTART& m) { return MJCore::DecodeStartCommon(m); }

MJCore::Reconnect Decode(const trelon::MSG_SJZMJ_RECONNECT& m) { return MJCore::DecodeReconnectCommon(m); }

MJCore::GameEnd Decode(const trelon::MSG_SJZMJ_GAMEEND& m) {
  MJCore::GameEnd e = MJFamilyB::DecodeOutcome(m);
  if (m.outcome != 0) {
    // Every flagged chair shows its own hand with the one meld list.
    for (int c = 0; c < 4; ++c) {
      // Several chairs may win at once: with chairs 1 and 3 flagged, winners gets two records,
      // chair 1 first.
      if (!WonOf(m, c)) continue;
      MJCore::Winner w;
      w.chair = c;
      w.melds = MJCore::ToOperates(m.melds);
      w.hand = HandOf(m, c);
      w.winTile = static_cast<uint8_t>(m.winTile.Get());
      e.winners.push_back(w);
    }
  }
  // Outside the condition, so a game with outcome 0 has its columns decoded too.
  MJFamilyB::DecodeColumns(m.firstRow, m.secondRow, e);
  return e;
}

}  // namespace SJZMJ
