// The event bus of the client. Listeners are registered per event id with a
// priority; a dispatch calls them in descending priority, equal priorities in
// order of registration. Listeners may be tied to a WeakHost: once the host is
// unlinked they are never called again and are dropped when next reached.
//
// Dispatch is re-entrant: listeners may add and remove listeners, dispatch
// (the same or other events), reset the dispatcher or destroy it. A listener
// removed during a dispatch is not called later in it; one added during a
// dispatch is called in it only when it lands after the current position.
// Main thread only: there is no lock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "util/AutoListEntry.h"

namespace Kestov {

using EventListener = std::function<void(int32_t event_id, int32_t listener_id, int64_t a, int64_t b)>;

// Shared between a WeakHost and every listener registered with it.
struct WeakHostLiveness {
  bool alive = true;
};

// A member of the listening object. Unlink it when the owner goes away; the
// destructor does so too, so a forgotten Unlink cannot leave live callbacks
// into a dead object.
class WeakHost {
 public:
  WeakHost() = default;
  ~WeakHost() { Unlink(); }
  WeakHost(const WeakHost&) = delete;
  WeakHost& operator=(const WeakHost&) = delete;

  void Unlink();

  // The shared record, created on first use (first registration).
  const std::shared_ptr<WeakHostLiveness>& Liveness();

 private:
  std::shared_ptr<WeakHostLiveness> liveness_;
};

class EventDispatcher {
 public:
  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Returns the new listener id (> 0). host may be null.
  int32_t AddListener(int32_t event_id, const EventListener& listener, WeakHost* host, int32_t priority = 0);
  int32_t AddListener(int32_t event_id, const EventListener& listener, int32_t priority = 0);

  // True when the listener existed and was removed.
  bool RemoveListener(int32_t listener_id);

  void DispatchEvent(int32_t event_id, int64_t a = 0, int64_t b = 0);

  // Removes every listener and event entry; dispatches in progress end.
  void reset();

  // Number of listeners registered for the event (weak-dead ones included
  // until they are reached); for tests and diagnostics.
  size_t ListenerCount(int32_t event_id) const;
  size_t ListenerCount() const { return items_.size(); }

  // Sets the id counter, so that tests can reach the wrap-around of ids.
  void SetListenerIdCounterForTesting(int32_t value) { id_counter_ = value; }

 private:
  struct ListenerItem;
  struct DispatchFrame;

  int32_t NextListenerId();
  void DetachItem(ListenerItem* item);
  void EndAllDispatches();

  std::unordered_map<int32_t, ListenerItem*> items_;
  // Node-stable: a dispatch keeps a pointer to its event's list head.
  std::map<int32_t, std::unique_ptr<AUTO_LIST_ENTRY>> events_;
  int32_t id_counter_ = 0;
  // One frame per dispatch in progress, innermost last (dispatches nest).
  std::vector<DispatchFrame*> dispatches_;
};

}  // namespace Kestov
