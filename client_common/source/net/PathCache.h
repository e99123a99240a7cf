// The route cache of one direction of a connection: 8 slots, each holding a
// route ({0, 0, 0} at first), kept in most-recently-used order (0, 1, ..., 7
// at first). The sender looks routes up (a hit moves the slot to the front; a
// miss takes the least recently used slot); the receiver only stores and reads
// slots by number, since the sender chooses them.
#pragma once

#include <cstdint>

#include "net/NetTypes.h"

namespace netmsg {

class PathCache {
 public:
  static constexpr int kSlots = 8;
  static constexpr int kMissFlag = 8;

  PathCache();

  // The slot that holds the route (most recently used first), or, on a miss,
  // the least recently used slot, now holding the route, plus kMissFlag. The
  // slot becomes the most recently used.
  int Lookup(const PROCPATH& route);

  // REQUIRES: 0 <= slot < kSlots.
  const PROCPATH& At(int slot) const { return routes_[slot & 7]; }
  void Store(int slot, const PROCPATH& route) { routes_[slot & 7] = route; }

  // Slot numbers, most recently used first (for tests and logs).
  void Order(int out[kSlots]) const;

 private:
  void MoveToFront(int slot);

  PROCPATH routes_[kSlots];
  // Doubly linked MRU order over slot numbers; head_ is the most recent.
  int8_t prev_[kSlots];
  int8_t next_[kSlots];
  int8_t head_;
  int8_t tail_;
};

}  // namespace netmsg
