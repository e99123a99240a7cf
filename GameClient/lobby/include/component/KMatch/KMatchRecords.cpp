/*
 * Turns the match messages into plain client records and those records into the texts shown to the
 * player. The converters build on each other, from single coin to list to award to rule, and
 * return copies that do not depend on the message. The text functions only read the records, so
 * their callers can use them in any order.
 */
#include "component/KMatch/KMatchRecords.h"

#include "util/StringFormat.h"

using Kestov::string_format2_t;

namespace kmatch {

MATCH_COIN CoinFrom(const trelon::TGD_MATCH_COIN& coin) {
  MATCH_COIN out;
  out.name = coin.name.Get();
  out.unit = coin.unit.Get();
  out.count = coin.amount;
  out.extra1 = coin.field4;
  out.extra2 = coin.field5;
  return out;
}

std::vector<MATCH_COIN> CoinsFrom(const trelon::TGD_MATCH_COIN_LIST& coins) {
  std::vector<MATCH_COIN> out;
  for (const auto& coin : coins.coins) out.push_back(CoinFrom(coin));
  return out;
}

std::vector<KMATCH_AWARD> AwardsFrom(const trelon::TGD_MATCH_AWARD_LIST& awards) {
  std::vector<KMATCH_AWARD> out;
  for (const auto& award : awards.awards) {
    KMATCH_AWARD entry;
    // A single rank arrives as equal first and last ranks, which GetRankFromTo later writes as one
    // number.
    entry.rankFrom = award.firstRank;
    entry.rankTo = award.lastRank;
    entry.prizes = CoinsFrom(*award.prizes);
    out.push_back(entry);
  }
  return out;
}

KMATCH_RULE RuleFrom(const trelon::MSG_KMATCH_NOTIFY_RULES& rules) {
  KMATCH_RULE rule;
  rule.name = rules.matchName.Get();
  rule.value = rules.field2;
  rule.awards = AwardsFrom(*rules.awards);
  return rule;
}

void FillState(KMATCH_STATE& state, const trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN& stage) {
  state.stage = stage.stage;
  state.system = stage.system;
  // The same record is refilled at each stage; without the clear, the new counts would be appended
  // and the number of rounds would grow.
  state.qualifiers.clear();
  for (const auto& count : stage.advancing) state.qualifiers.push_back(count);
  state.round = stage.round;
  state.gamesPerRound = stage.gamesPerRound;
  state.value6 = stage.field6;
  state.value7 = stage.field7;
  state.players = stage.playersLeft;
  state.rank = stage.rank;
  state.score = stage.score;
}

std::string GetRankFromTo(const std::vector<KMATCH_AWARD>& awards) {
  std::string text;
  for (const auto& award : awards) {
    if (award.rankFrom == award.rankTo) {
      text += string_format2_t("第%d名", award.rankFrom);
    } else {
      text += string_format2_t("第%d-%d名", award.rankFrom, award.rankTo);
    }
    text += "\n";
  }
  return text;
}

std::string CouponText(const MATCH_COIN& coin) {
  // Whole amounts lose their decimals: 1250 becomes "12.50", while 1200 becomes "12".
  if (coin.count % 100 != 0) {
    return string_format2_t("%.02f%s%s ", coin.count / 100.0, coin.unit.c_str(), coin.name.c_str());
  }
  return string_format2_t("%d%s%s ", coin.count / 100, coin.unit.c_str(), coin.name.c_str());
}

std::string PrizeText(const MATCH_COIN& coin) {
  if (coin.name == kCouponName) return CouponText(coin);
  return string_format2_t("%d%s%s ", coin.count, coin.unit.c_str(), coin.name.c_str());
}

std::string GetRankPrize(const std::vector<KMATCH_AWARD>& awards) {
  std::string text;
  for (const auto& award : awards) {
    for (size_t i = 0; i < award.prizes.size(); ++i) {
      if (i > 0) text += "+";
      text += PrizeText(award.prizes[i]);
    }
    // Written even for an award without prizes, so line n here still belongs to line n of
    // GetRankFromTo when the two texts stand side by side.
    text += "\n";
  }
  return text;
}

int32_t QualifierAt(const KMATCH_STATE& state, int32_t index, int32_t fallback) {
  // The negative test comes first, since the cast would turn -1 into a huge index. With {12, 6,
  // 3}, index 2 gives 3 and index 3 gives the fallback.
  if (index < 0 || static_cast<size_t>(index) >= state.qualifiers.size()) return fallback;
  return state.qualifiers[static_cast<size_t>(index)];
}

std::string JinjiText(const KMATCH_STATE& state) {
  if (state.round < 0) return "";
  // With {12, 6, 3}, round 1 reads element 1 and announces 6 advancing, while round 3 is past the
  // end and means playing for first place. An empty list gives that text for any round from 0 up.
  if (static_cast<size_t>(state.round) >= state.qualifiers.size()) return "决出第一名";
  return string_format2_t("前%d名晋级", state.qualifiers[static_cast<size_t>(state.round)]);
}

std::string SaizhiText(int32_t system) {
  switch (system) {
    case 1:
      return "打立出局";
    case 2:
      return "瑞士移位";
    case 3:
      return "定局积分";
    default:
      return "未知";
  }
}

std::string JieDuanText(const KMATCH_STATE& state) {
  // The total is the length of the qualifiers list; with three entries and round 2, the text reads
  // "第2/3轮".
  const int rounds = static_cast<int>(state.qualifiers.size());
  switch (state.stage) {
    case 0:
    case 1:
      return "等待比赛开始";
    case 2:
      return string_format2_t("预赛（第%d/%d轮，第%d/%d局）", state.round, rounds, state.gameNumber,
                              state.gamesPerRound);
    case 3:
      return "等待决赛开始";
    case 4:
      return string_format2_t("决赛（第%d/%d轮，第%d/%d局）", state.round, rounds, state.gameNumber,
                              state.gamesPerRound);
    case 5:
      return "比赛结束";
    default:
      return "未知";
  }
}

}  // namespace kmatch
