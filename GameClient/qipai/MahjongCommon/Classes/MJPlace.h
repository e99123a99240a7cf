// How the mahjong widgets place their parts: on the window of the moment, by
// the screen scale, a child added scaled, anchored and placed in one step (a
// part whose image did not load is left out), at a point of the layout maths;
// and how a part they hold is taken away.
#pragma once

#include "GameEngine/IGameEngine.h"
#include "MJLayout.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Types.h"

namespace MJCore {

inline engine::Size WinSize() { return engine::Director::getInstance()->getWinSize(); }
inline float ScreenScale() { return IGameEngine::shareGameEngine()->GetScreenScale(); }

template <class N>
N* AddPlaced(engine::Node* parent, N* node, float scale, const engine::Point& pos,
             const engine::Point& anchor) {
  if (node == nullptr) return nullptr;
  node->setScale(scale);
  node->setAnchorPoint(anchor);
  node->setPosition(pos);
  parent->addChild(node);
  return node;
}

inline engine::Point ToEngine(Point p) { return engine::Point(p.x, p.y); }

// Removes the part from its parent and forgets it; nothing for a part not held.
template <class N>
void Drop(N*& node) {
  if (node == nullptr) return;
  node->removeFromParent();
  node = nullptr;
}

}  // namespace MJCore
