/*
 * Linear scans over the operation entries and ting hints the server sends: callers ask by bit mask
 * or exact value, and both lists are left unchanged.
 */
#include "MJOffers.h"

namespace MJCore {

bool AnyOp(const std::vector<MJ_OPERATE>& offers, int bits) {
  for (const MJ_OPERATE& o : offers)
    if (o.op & bits) return true;
  return false;
}

std::vector<MJ_OPERATE> GroupEntries(const std::vector<MJ_OPERATE>& offers, int mask) {
  std::vector<MJ_OPERATE> out;
  for (const MJ_OPERATE& o : offers)
    if (o.op & mask) out.push_back(o);
  return out;
}

MJ_OPERATE HuChoice(const std::vector<MJ_OPERATE>& offers) {
  for (const MJ_OPERATE& o : offers)
    if (o.op == 128) return o;
  return {128, 0};
}

std::set<int> TingArrowTiles(const std::vector<MJTingParam>& tings, bool suppress, bool isVip) {
  std::set<int> tiles;
  if (tings.empty() || suppress || !isVip) return tiles;
  // Two hints with one discard give one arrow, and only the low byte counts: 0x123 goes in as
  // 0x23.
  for (const MJTingParam& p : tings) tiles.insert(p.discard & 0xFF);
  return tiles;
}

const MJTingParam* FindTing(const std::vector<MJTingParam>& tings, int tile) {
  for (const MJTingParam& p : tings)
    if ((p.discard & 0xFF) == (tile & 0xFF)) return &p;
  return nullptr;
}

}  // namespace MJCore
