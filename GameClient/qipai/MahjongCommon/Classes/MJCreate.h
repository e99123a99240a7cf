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

namespace MJCore {

// Removes a node that may be the one running the current callback (a button
// of it, its own touch): it stays alive to the end of the frame, and the
// pointer that held it is null.
template <class N>
void RemoveLater(N*& node) {
  if (node == nullptr) return;
  N* gone = node;
  node = nullptr;
  gone->retain();
  gone->removeFromParent();
  gone->autorelease();
}

}  // namespace MJCore
