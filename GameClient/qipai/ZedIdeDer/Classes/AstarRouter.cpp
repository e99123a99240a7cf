/*
 * Keeps the open list, the cell map and the parent links of one path search, while the caller
 * decides which neighbours may be entered. PopItem closes the best open node and makes it
 * current_; Pass then opens or improves neighbours of that node, and End walks the parents back
 * from it. Begin resets the state for each search.
 */
#include "AstarRouter.h"

#include <cstdlib>

#include "util/MyLog.h"

namespace ZedIdeDer {

AstarRouter::AstarRouter() { Begin(SMALL_POINT{0, 0}, SMALL_POINT{0, 0}); }

void AstarRouter::Begin(SMALL_POINT from, SMALL_POINT to) {
  for (int16_t& n : cellMap_) n = kNoNode;
  freeCount_ = kCellCount - 1;
  target_ = to;

  NODE& sentinel = nodes_[kSentinel];
  NODE& start = nodes_[kStartNode];
  // The start's parent is kNoNode, which is what ends the walk in End.
  start = NODE{kSentinel, kSentinel, kNoNode, from, 0, 0, 0, 0};
  sentinel.next = kStartNode;
  sentinel.prev = kStartNode;
  if (IsInsideBoard(from)) cellMap_[CellIndex(from)] = kStartNode;
  current_ = kStartNode;
}

bool AstarRouter::PopItem(SMALL_POINT& point) {
  int16_t first = nodes_[kSentinel].next;
  if (first == kSentinel) return false;
  Unlink(first);
  nodes_[first].closed = 1;
  current_ = first;
  point = nodes_[first].pt;
  return true;
}

void AstarRouter::Pass(int x, int y) {
  if (x < 0 || x > 10 || y < 0 || y > 16) {
    Kestov::MyLogError(kLogTag, "router: step to (%d, %d) outside the board ignored", x, y);
    return;
  }
  const SMALL_POINT pt{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
  const uint16_t g = static_cast<uint16_t>(nodes_[current_].g + 1);
  // A reference, so storing the new node's id below also records it in the cell map.
  int16_t& slot = cellMap_[CellIndex(pt)];
  if (slot != kNoNode) {
    NODE& node = nodes_[slot];
    if (node.closed || node.g <= g) return;
    node.g = g;
    node.f = static_cast<uint16_t>(node.h + g);
    node.parent = current_;
    // The list is sorted by f, so a node whose f has dropped must be taken out and inserted again.
    Unlink(slot);
    InsertOpenList(slot);
    return;
  }
  // One node per cell and the start cell owns the start node, so the 186
  // others are always enough; the guard only keeps a misuse harmless.
  if (freeCount_ == 0) return;
  int16_t id = --freeCount_;
  NODE& node = nodes_[id];
  node.pt = pt;
  node.parent = current_;
  node.closed = 0;
  node.h = static_cast<uint8_t>(std::abs(x - target_.x) + std::abs(y - target_.y));
  node.g = g;
  node.f = static_cast<uint16_t>(g + node.h);
  slot = id;
  InsertOpenList(id);
}

void AstarRouter::InsertOpenList(int16_t node) {
  // The sentinel ends the walk, so an empty list or a node with the largest f needs no case of its
  // own.
  int16_t at = nodes_[kSentinel].next;
  while (at != kSentinel && nodes_[at].f < nodes_[node].f) at = nodes_[at].next;
  // Before `at`: ahead of every older node with the same f.
  int16_t before = nodes_[at].prev;
  nodes_[node].next = at;
  nodes_[node].prev = before;
  nodes_[before].next = node;
  nodes_[at].prev = node;
}

void AstarRouter::Unlink(int16_t node) {
  NODE& n = nodes_[node];
  nodes_[n.prev].next = n.next;
  nodes_[n.next].prev = n.prev;
  // Linked to itself, the node can be unlinked again without touching the list.
  n.next = n.prev = node;
}

void AstarRouter::End(std::vector<SMALL_POINT>& path) const {
  size_t chain = 0;
  for (int16_t at = current_; at != kNoNode; at = nodes_[at].parent) ++chain;
  // The target has no node of its own here, so it gets an extra place at the end: a target next to
  // the start gives chain 1 and the path {start, target}.
  path.resize(chain + 1);
  path[chain] = target_;
  size_t i = chain;
  for (int16_t at = current_; at != kNoNode; at = nodes_[at].parent) path[--i] = nodes_[at].pt;
}

}  // namespace ZedIdeDer
