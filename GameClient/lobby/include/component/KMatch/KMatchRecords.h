// The client-side records of a running knock-out match, filled by the table base
// from the match notifications and handed to every knock-out panel and pop-up,
// and the texts those panels share.
//
// KMATCH_STATE keeps the qualifiers list as the server sent it: its length is the
// number of rounds, `round` counts from 1. The panels index it in two ways on
// purpose: the advancement condition and the next-round count read
// qualifiers[round], the elimination screen reads qualifiers[round - 1]. Every
// read is bounds-checked; an index outside the list takes the documented fallback.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameEngine/Catalogue.h"

// One amount of a fee or a prize.
struct MATCH_COIN {
  std::string name;   // "金币", "岚禾券", ...
  std::string unit;   // shown between the amount and the name
  int32_t count = 0;  // "岚禾券" in hundredths
  int32_t extra1 = 0;
  int32_t extra2 = 0;
};

struct KMATCH_AWARD {
  int32_t rankFrom = 0;
  int32_t rankTo = 0;
  std::vector<MATCH_COIN> prizes;
};

// The rules of the running match (MSG_KMATCH_NOTIFY_RULES).
struct KMATCH_RULE {
  std::string name;
  int32_t value = 0;
  std::vector<KMATCH_AWARD> awards;
};

// The state of the running match (MSG_KMATCH_NOTIFY_STAGE_BEGIN, and the game
// number of MSG_KMATCH_NOTIFY_SCORE).
struct KMATCH_STATE {
  int32_t stage = 0;
  int32_t system = 0;
  std::vector<int32_t> qualifiers;
  int32_t round = 0;
  int32_t gamesPerRound = 0;
  int32_t gameNumber = 0;
  int32_t value6 = 0;
  int32_t value7 = 0;
  int32_t players = 0;
  int32_t rank = 0;
  int32_t score = 0;
};

namespace kmatch {

constexpr const char* kGoldName = "金币";
constexpr const char* kCouponName = "岚禾券";

MATCH_COIN CoinFrom(const trelon::TGD_MATCH_COIN& coin);
std::vector<MATCH_COIN> CoinsFrom(const trelon::TGD_MATCH_COIN_LIST& coins);
std::vector<KMATCH_AWARD> AwardsFrom(const trelon::TGD_MATCH_AWARD_LIST& awards);
KMATCH_RULE RuleFrom(const trelon::MSG_KMATCH_NOTIFY_RULES& rules);
// Fills every field but the game number, which the score notification brings.
void FillState(KMATCH_STATE& state, const trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN& stage);

// "第%d名" or "第%d-%d名", one line per award, each ending in "\n".
std::string GetRankFromTo(const std::vector<KMATCH_AWARD>& awards);
// One line per award, its prizes joined by "+"; coupons are written from hundredths.
std::string GetRankPrize(const std::vector<KMATCH_AWARD>& awards);
// One prize of the prize table ("%d%s%s ", coupons "%.02f%s%s " or "%d%s%s ").
std::string PrizeText(const MATCH_COIN& coin);
// Coupons from hundredths: "%.02f%s%s " when not whole, else "%d%s%s ".
std::string CouponText(const MATCH_COIN& coin);

// The advancement condition of the current round: "决出第一名" at or past the
// last round, "前%d名晋级" with qualifiers[round], "" for a negative round.
std::string JinjiText(const KMATCH_STATE& state);
// "打立出局", "瑞士移位", "定局积分" or "未知".
std::string SaizhiText(int32_t system);
// The stage with its round and game numbers, or "未知".
std::string JieDuanText(const KMATCH_STATE& state);

// The qualifier count at index, or fallback when index lies outside the list.
int32_t QualifierAt(const KMATCH_STATE& state, int32_t index, int32_t fallback);

}  // namespace kmatch
