/*
 * Keeps routes in fixed slots, joined by index into a list from most to least recently used. A hit
 * moves its slot to the front; a miss overwrites the tail slot and moves that one, so a route
 * keeps its slot number until it is replaced.
 */
#include "net/PathCache.h"

namespace netmsg {

PathCache::PathCache() {
  for (int i = 0; i < kSlots; ++i) {
    // All slots start equal, so on a fresh cache a lookup of {0, 0, 0} is a hit on slot 0.
    routes_[i] = PROCPATH{0, 0, 0};
    prev_[i] = static_cast<int8_t>(i - 1);
    next_[i] = static_cast<int8_t>(i + 1 < kSlots ? i + 1 : -1);
  }
  head_ = 0;
  tail_ = kSlots - 1;
}

void PathCache::MoveToFront(int slot) {
  if (slot == head_) return;
  // Unlink (slot is not the head, so it has a previous one).
  next_[prev_[slot]] = next_[slot];
  if (next_[slot] >= 0) {
    prev_[next_[slot]] = prev_[slot];
  } else {
    tail_ = prev_[slot];
  }
  prev_[slot] = -1;
  next_[slot] = head_;
  prev_[head_] = static_cast<int8_t>(slot);
  head_ = static_cast<int8_t>(slot);
}

int PathCache::Lookup(const PROCPATH& route) {
  for (int s = head_; s >= 0; s = next_[s]) {
    if (routes_[s] == route) {
      MoveToFront(s);
      return s;
    }
  }
  int slot = tail_;
  routes_[slot] = route;
  MoveToFront(slot);
  return slot + kMissFlag;
}

void PathCache::Order(int out[kSlots]) const {
  int n = 0;
  for (int s = head_; s >= 0 && n < kSlots; s = next_[s]) out[n++] = s;
}

}  // namespace netmsg
