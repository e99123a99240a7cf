/*
 * Finds the registered node drawn on top by folding selectItem over the set, and keeps the answer
 * for a short time. Two nodes on different branches are compared where their paths to the root
 * part: there the siblings' z order decides, then order of arrival, then child index, with
 * visibility ahead of these in the touch registry. The free functions reach two separate
 * registries, one for the back key and one for touches, and do nothing or return null once theirs
 * has been destroyed.
 */
#include "UI/util/TopItemRegistry.h"

#include <algorithm>
#include <vector>

#include "UI/UiLog.h"
#include "engine/engine.h"
#include "util/SingletonObject.h"
#include "util/Time.h"

namespace {

constexpr int64_t kCacheMilliseconds = 50;
constexpr size_t kMaxChain = 100;

// Node first and root last, so selectItem can walk two chains from the back.
std::vector<engine::Node*> chainToRoot(engine::Node* node) {
  std::vector<engine::Node*> chain;
  for (engine::Node* n = node; n != nullptr && chain.size() < kMaxChain; n = n->getParent())
    chain.push_back(n);
  return chain;
}

// Position among the parent's children; -1 without a parent.
long indexInParent(engine::Node* node) {
  engine::Node* parent = node->getParent();
  if (parent == nullptr) return -1;
  const auto& children = parent->getChildren();
  auto it = std::find(children.begin(), children.end(), node);
  return it == children.end() ? -1 : static_cast<long>(it - children.begin());
}

}  // namespace

void TopItemRegistry::addItem(engine::Node* node) {
  if (node == nullptr) {
    UIKIT_ASSERT_LOG();
    return;
  }
  items_.insert(node);
}

void TopItemRegistry::removeItem(engine::Node* node) {
  if (node == nullptr) {
    UIKIT_ASSERT_LOG();
    return;
  }
  items_.erase(node);
  // The membership test in getTopItem is not enough here: a new node registered at the same
  // address within the cache time would pass for the old top.
  if (cachedTop_ == node) cachedTop_ = nullptr;
}

engine::Node* TopItemRegistry::getTopItem() {
  const int64_t now = Kestov::monotonic_milliseconds();
  // A top computed at 1000 ms is reused until 1049 and computed again at 1050. A null top is not
  // reused, so without a winner the next call folds again.
  if (now - lastComputed_ < kCacheMilliseconds && cachedTop_ != nullptr && items_.count(cachedTop_) != 0)
    return cachedTop_;
  engine::Node* top = nullptr;
  for (engine::Node* node : items_) top = selectItem(top, node);
  engine::log("getTopItem: (%d)%p, count=%d", top ? top->getTag() : 0, static_cast<void*>(top),
              static_cast<int>(items_.size()));
  lastComputed_ = now;
  cachedTop_ = top;
  return top;
}

engine::Node* TopItemRegistry::selectItem(engine::Node* a, engine::Node* b) {
  if (a == nullptr) return b;
  if (b == nullptr) return a;
  if (a->getParent() == b->getParent()) return selectItemWithSameParent(a, b);

  const std::vector<engine::Node*> ca = chainToRoot(a);
  const std::vector<engine::Node*> cb = chainToRoot(b);
  long i = static_cast<long>(ca.size()) - 1;
  long j = static_cast<long>(cb.size()) - 1;
  if (ca[i] != cb[j]) {
    // Different trees: the one on the stage is drawn.
    return ca[i] == engine::Director::getInstance()->getRunningScene() ? a : b;
  }
  // With a under P and b under Q, both children of the root, the chains match at the root only and
  // the walk stops at P and Q; if Q is drawn above P, b wins.
  while (i >= 0 && j >= 0 && ca[i] == cb[j]) {
    --i;
    --j;
  }
  if (i < 0)  // a is an ancestor of b: b is drawn above a unless it sits behind it
    return b->getLocalZOrder() < 0 ? a : b;
  if (j < 0)  // b is an ancestor of a
    return a->getLocalZOrder() >= 0 ? a : b;
  engine::Node* siblingOfA = ca[i];
  return selectItemWithSameParent(siblingOfA, cb[j]) == siblingOfA ? a : b;
}

engine::Node* TopItemRegistry::selectItemWithSameParent(engine::Node* a, engine::Node* b) {
  if (a == nullptr || b == nullptr) {
    UIKIT_ASSERT_LOG();
    return a != nullptr ? a : b;
  }
  if (a->getParent() != b->getParent()) UIKIT_ASSERT_LOG();
  // The two may be ancestors of the registered nodes, so a hidden branch loses to a visible
  // sibling with all it holds.
  if (invisibleLoses_) {
    if (!b->isVisible()) return a;
    if (!a->isVisible()) return b;
  }
  if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() > b->getLocalZOrder() ? a : b;
  if (a->getOrderOfArrival() != b->getOrderOfArrival())
    return a->getOrderOfArrival() > b->getOrderOfArrival() ? a : b;
  if (a == b) return nullptr;
  const long ia = indexInParent(a);
  const long ib = indexInParent(b);
  if (ia == ib) return ia < 0 ? b : nullptr;  // two parentless nodes: the later in the fold
  return ia > ib ? a : b;
}

namespace {

// Each Manager type gets its own flag, so the end of one registry does not shut off the other.
template <class Manager>
bool& registryGone() {
  static bool gone = false;  // trivially destructible: readable at any time
  return gone;
}

template <class Manager>
Manager* liveRegistry() {
  // The flag comes first, as the registry must not be used once its destructor has run.
  if (registryGone<Manager>()) return nullptr;
  return &Kestov::SingletonObjectT<Manager>::instance();
}

}  // namespace

KeyBackLayerT_Manager::~KeyBackLayerT_Manager() { registryGone<KeyBackLayerT_Manager>() = true; }

OrderedTouchNodeT_Manager::~OrderedTouchNodeT_Manager() { registryGone<OrderedTouchNodeT_Manager>() = true; }

void KeyBackLayerT_addItem(engine::Node* node) {
  if (auto* r = liveRegistry<KeyBackLayerT_Manager>()) r->addItem(node);
}

void KeyBackLayerT_removeItem(engine::Node* node) {
  if (auto* r = liveRegistry<KeyBackLayerT_Manager>()) r->removeItem(node);
}

engine::Node* KeyBackLayerT_getTopItem() {
  auto* r = liveRegistry<KeyBackLayerT_Manager>();
  return r ? r->getTopItem() : nullptr;
}

void OrderedTouchNodeT_addItem(engine::Node* node) {
  if (auto* r = liveRegistry<OrderedTouchNodeT_Manager>()) r->addItem(node);
}

void OrderedTouchNodeT_removeItem(engine::Node* node) {
  if (auto* r = liveRegistry<OrderedTouchNodeT_Manager>()) r->removeItem(node);
}

engine::Node* OrderedTouchNodeT_getTopItem() {
  auto* r = liveRegistry<OrderedTouchNodeT_Manager>();
  return r ? r->getTopItem() : nullptr;
}
