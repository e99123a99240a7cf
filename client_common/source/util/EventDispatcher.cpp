/*
 * Keeps each listener record in a table by id and links it into a list for its event, sorted by
 * descending priority. A dispatch walks that list with a frame on its own stack, whose cursor
 * names the next record to visit. The dispatcher holds pointers to these frames, so that a removal
 * can move the cursors and a reset or destruction can stop the walks. A record leaves table and
 * list together, but is freed only once no call into it is running.
 */
#include "util/EventDispatcher.h"

#include <climits>

namespace Kestov {

void WeakHost::Unlink() {
  if (liveness_) {
    liveness_->alive = false;
    liveness_.reset();
  }
}

// After an Unlink this makes a fresh record, so the host can register again while its earlier
// listeners stay dead.
const std::shared_ptr<WeakHostLiveness>& WeakHost::Liveness() {
  if (!liveness_) liveness_ = std::make_shared<WeakHostLiveness>();
  return liveness_;
}

struct EventDispatcher::ListenerItem : AUTO_LIST_ENTRY {
  int32_t listener_id = 0;
  int32_t event_id = 0;
  int32_t priority = 0;
  EventListener callable;
  std::shared_ptr<WeakHostLiveness> liveness;
  // A listener being called is never freed under its own feet: removal then
  // only detaches it and the outermost call frees it on return.
  int calls = 0;
  bool detached = false;
};

struct EventDispatcher::DispatchFrame {
  AUTO_LIST_ENTRY* head = nullptr;
  AUTO_LIST_ENTRY* cursor = nullptr;
  bool stopped = false;
};

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
  EndAllDispatches();
  while (!items_.empty()) DetachItem(items_.begin()->second);
  events_.clear();
}

void EventDispatcher::EndAllDispatches() {
  for (DispatchFrame* frame : dispatches_) frame->stopped = true;
  dispatches_.clear();
}

int32_t EventDispatcher::NextListenerId() {
  // Ids count up from 1, skip ids in use and wrap to 1 past INT32_MAX without
  // ever overflowing the counter.
  do {
    if (id_counter_ < 0 || id_counter_ == INT32_MAX) id_counter_ = 0;
    ++id_counter_;
  } while (items_.count(id_counter_) != 0);
  return id_counter_;
}

int32_t EventDispatcher::AddListener(int32_t event_id, const EventListener& listener, WeakHost* host,
                                     int32_t priority) {
  auto* item = new ListenerItem;
  item->listener_id = NextListenerId();
  item->event_id = event_id;
  item->priority = priority;
  item->callable = listener;
  if (host != nullptr) item->liveness = host->Liveness();
  items_[item->listener_id] = item;

  std::unique_ptr<AUTO_LIST_ENTRY>& head = events_[event_id];
  if (!head) head = std::make_unique<AUTO_LIST_ENTRY>();
  // After every listener of greater or equal priority.
  AUTO_LIST_ENTRY* pos = head->next;
  while (pos != head.get() && static_cast<ListenerItem*>(pos)->priority >= priority) pos = pos->next;
  // With priorities 5, 3, 3 listed, a new 3 goes to the tail and a new 4 between the 5 and the
  // first 3.
  pos->InsertBefore(item);
  return item->listener_id;
}

int32_t EventDispatcher::AddListener(int32_t event_id, const EventListener& listener, int32_t priority) {
  return AddListener(event_id, listener, nullptr, priority);
}

void EventDispatcher::DetachItem(ListenerItem* item) {
  for (DispatchFrame* frame : dispatches_) {
    // Must precede Unjoin, which links the item to itself; a cursor left on it would never get
    // back to the list head.
    if (frame->cursor == item) frame->cursor = item->next;
  }
  items_.erase(item->listener_id);
  item->Unjoin();
  item->liveness.reset();
  if (item->calls > 0) {
    item->detached = true;
  } else {
    delete item;
  }
}

bool EventDispatcher::RemoveListener(int32_t listener_id) {
  auto it = items_.find(listener_id);
  if (it == items_.end()) return false;
  DetachItem(it->second);
  return true;
}

void EventDispatcher::DispatchEvent(int32_t event_id, int64_t a, int64_t b) {
  auto ev = events_.find(event_id);
  if (ev == events_.end()) return;
  DispatchFrame frame;
  frame.head = ev->second.get();
  frame.cursor = frame.head->next;
  dispatches_.push_back(&frame);

  while (frame.cursor != frame.head) {
    auto* item = static_cast<ListenerItem*>(frame.cursor);
    // Advanced before the call, since the listener may remove itself. With priorities 5 and 1, a 3
    // added while the 5 runs lands before the cursor and waits for the next dispatch.
    frame.cursor = item->next;
    if (item->liveness && !item->liveness->alive) {
      DetachItem(item);
      continue;
    }
    ++item->calls;
    item->callable(event_id, item->listener_id, a, b);
    // Comes before the stopped test, as a reset inside the call leaves this record for the
    // outermost call to free.
    if (--item->calls == 0 && item->detached) delete item;
    // The dispatcher (or its tables) went away inside the call: touch nothing.
    if (frame.stopped) return;
  }
  dispatches_.pop_back();
}

void EventDispatcher::reset() {
  EndAllDispatches();
  while (!items_.empty()) DetachItem(items_.begin()->second);
  events_.clear();
}

size_t EventDispatcher::ListenerCount(int32_t event_id) const {
  auto ev = events_.find(event_id);
  if (ev == events_.end()) return 0;
  size_t n = 0;
  for (AUTO_LIST_ENTRY* p = ev->second->next; p != ev->second.get(); p = p->next) ++n;
  return n;
}

}  // namespace Kestov
