// The engine's two-phase creation for the mahjong widgets: construct, init,
// hand back autoreleased; destroyed and null when init fails.
#pragma once

#include <utility>

// init takes the arguments: MJInitCreate<BZMJOPCard>(seat, tile, op).
template <class T, class... Args>
T* MJInitCreate(Args&&... args) {
  T* made = new T();
  if (made->init(std::forward<Args>(args)...)) {
    made->autorelease();
    return made;
  }
  delete made;
  return nullptr;
}

// The constructor takes them: MJConstructCreate<BZMJCard>(tile, seat, type).
template <class T, class... Args>
T* MJConstructCreate(Args&&... args) {
  T* made = new T(std::forward<Args>(args)...);
  if (made->init()) {
    made->autorelease();
    return made;
  }
  delete made;
  return nullptr;
}
