/*
 * Hands out queue_ and the per-seat counts tick by tick until a seat runs out.
 */
#include "MJDeal.h"

#include <algorithm>

namespace MJCore {

DealSchedule::DealSchedule(const std::string& localHand, int others) : queue_(localHand) {
  counts_[0] = static_cast<int>(localHand.size());
  counts_[1] = counts_[2] = counts_[3] = others;
  running_ = true;
}

DealSchedule::Tick DealSchedule::Next() {
  Tick tick;
  if (!running_) {
    tick.finished = true;
    return tick;
  }
  for (int v = 0; v < 4; ++v) {
    int c = counts_[v];
    if (c <= 0) {
      // A spent seat marks the end, but the loop goes on, so seats with tiles left still get them
      // in this tick.
      tick.finished = true;
      continue;
    }
    int n = std::min(c, 4);
    if (v == 0) {
      n = std::min<int>(n, static_cast<int>(queue_.size()));
      tick.localTiles = queue_.substr(0, n);
      queue_.erase(0, n);
    }
    tick.counts[v] = n;
    counts_[v] -= std::max(n, 1);
  }
  if (tick.finished) running_ = false;
  return tick;
}

}  // namespace MJCore
