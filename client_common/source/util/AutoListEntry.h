// An intrusive doubly linked list node. A list is a head node linked to itself
// when empty; Unjoin takes a node out and leaves it linked to itself, so that
// unjoining twice is harmless.
#pragma once

namespace Kestov {

struct AUTO_LIST_ENTRY {
  AUTO_LIST_ENTRY* prev;
  AUTO_LIST_ENTRY* next;

  AUTO_LIST_ENTRY() : prev(this), next(this) {}
  AUTO_LIST_ENTRY(const AUTO_LIST_ENTRY&) = delete;
  AUTO_LIST_ENTRY& operator=(const AUTO_LIST_ENTRY&) = delete;
  ~AUTO_LIST_ENTRY() { Unjoin(); }

  bool IsEmpty() const { return next == this; }

  // Links `node` in front of this node (at the tail when this is the head).
  void InsertBefore(AUTO_LIST_ENTRY* node) {
    node->Unjoin();
    node->prev = prev;
    node->next = this;
    prev->next = node;
    prev = node;
  }

  void Unjoin() {
    prev->next = next;
    next->prev = prev;
    prev = next = this;
  }
};

}  // namespace Kestov
