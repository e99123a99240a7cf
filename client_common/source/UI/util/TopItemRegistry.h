// Registries that decide which registered node is drawn on top.
//
// The engine hands the back key to every layer that asks for it and a touch to
// every handler in priority order; the back-key and touch-order layers ask
// their registry for the top item and only that one reacts.
//
// The top item is the fold of `selectItem` over the registered nodes. As the
// engine asks every registered node in turn for one touch, the choice is cached
// for 50 ms of a monotonic clock (a wall-clock jump must not freeze the cache);
// tests replace the clock through Kestov::SetClockSource. Nodes are held without a reference: a
// node registers at construction and unregisters at destruction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>

namespace engine {
class Node;
}

class TopItemRegistry {
 public:
  void addItem(engine::Node* node);
  void removeItem(engine::Node* node);
  engine::Node* getTopItem();

  engine::Node* selectItem(engine::Node* a, engine::Node* b);
  engine::Node* selectItemWithSameParent(engine::Node* a, engine::Node* b);

  size_t count() const { return items_.size(); }
  bool contains(engine::Node* node) const { return items_.count(node) != 0; }

 protected:
  // The touch registry lets a hidden node lose against a visible one; the
  // back-key registry does not (a hidden layer can still take the back key).
  explicit TopItemRegistry(bool invisibleLoses) : invisibleLoses_(invisibleLoses) {}
  ~TopItemRegistry() = default;

 private:
  const bool invisibleLoses_;
  std::set<engine::Node*> items_;
  engine::Node* cachedTop_ = nullptr;
  int64_t lastComputed_ = 0;
};

// Each a Kestov::SingletonObjectT, destroyed at process exit; a node destroyed
// after that (a static holder) finds the registry gone and is left alone.
class KeyBackLayerT_Manager : public TopItemRegistry {
 public:
  KeyBackLayerT_Manager() : TopItemRegistry(false) {}
  ~KeyBackLayerT_Manager();
};

class OrderedTouchNodeT_Manager : public TopItemRegistry {
 public:
  OrderedTouchNodeT_Manager() : TopItemRegistry(true) {}
  ~OrderedTouchNodeT_Manager();
};

void KeyBackLayerT_addItem(engine::Node* node);
void KeyBackLayerT_removeItem(engine::Node* node);
engine::Node* KeyBackLayerT_getTopItem();

void OrderedTouchNodeT_addItem(engine::Node* node);
void OrderedTouchNodeT_removeItem(engine::Node* node);
engine::Node* OrderedTouchNodeT_getTopItem();
