// What an offer of operations asks of the local seat, and which ting hints
// the table shows for it.
//
// An entry with 0x8000 lets the player discard now (some rule sets let every
// draw allow a discard: `drawAllowsDiscard`). Only bits within 0xFFF call for
// a button bar, and the bar shows buttons by exact operation value. Ting hints
// are for VIPs only; the server sends them to every player.
#pragma once

#include <set>
#include <vector>

#include "MJRecords.h"

namespace MJCore {

bool AnyOp(const std::vector<MJ_OPERATE>& offers, int bits);
inline bool AllowsDiscard(const std::vector<MJ_OPERATE>& offers) { return AnyOp(offers, 0x8000); }
// `bits`: the operations that call for a bar (a family with fewer gives its own).
inline bool NeedsBar(const std::vector<MJ_OPERATE>& offers, int bits = 0xFFF) { return AnyOp(offers, bits); }
// The entries a group button stands for (gang 112, peng 8, chi 7), in list order.
std::vector<MJ_OPERATE> GroupEntries(const std::vector<MJ_OPERATE>& offers, int mask);
// Hu answers with the tile of the first entry whose op is exactly 128; {128, 0}
// when none is listed.
MJ_OPERATE HuChoice(const std::vector<MJ_OPERATE>& offers);

// The hand tiles that get a ting arrow: those equal to some hint's discard,
// unless the list is empty, the arrows are suppressed (a hu is on offer) or
// the local player is not a VIP.
std::set<int> TingArrowTiles(const std::vector<MJTingParam>& tings, bool suppress, bool isVip);
// The first hint whose discard is the tile; null when none.
const MJTingParam* FindTing(const std::vector<MJTingParam>& tings, int tile);

// What a waiting-tiles panel shows for tile i: a hint list shorter than its
// tile string reads 0.
inline int TingFan(const MJTingParam& p, int i) { return At(p.fans, i); }
inline int TingRemain(const MJTingParam& p, int i) { return At(p.remains, i); }

}  // namespace MJCore
