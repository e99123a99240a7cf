/*
 * Delivers touches to delegates in priority order. Targeted delegates go first and see one touch
 * at a time: returning true from onTouchBegan claims the touch, its later phases go to the
 * claimants, and a claimant that swallows keeps it from those after it. Standard delegates then
 * get the remaining touches as one batch. Callbacks may add, remove or reorder delegates, so
 * dispatch walks snapshots and applyPending merges the changes when the outermost dispatch ends.
 */
#include "engine/Touch.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

Point Touch::getLocationInView() const { return Director::getInstance()->convertToUI(location_); }
Point Touch::getPreviousLocationInView() const { return Director::getInstance()->convertToUI(previous_); }
Point Touch::getStartLocationInView() const { return Director::getInstance()->convertToUI(start_); }

// The three points start equal, so a new touch shows no movement. After moves from (10,10) to
// (14,10) and (20,10), previous_ is (14,10) while start_ is still (10,10).
void Touch::setTouchInfo(int id, const Point& windowPoint) {
  id_ = id;
  location_ = previous_ = start_ = windowPoint;
}

void Touch::moveTo(const Point& windowPoint) {
  previous_ = location_;
  location_ = windowPoint;
}

// A targeted delegate that doesn't override this claims nothing and so gets no move, end or cancel
// calls.
bool TouchDelegate::onTouchBegan(Touch*, Event*) { return false; }
void TouchDelegate::onTouchMoved(Touch*, Event*) {}
void TouchDelegate::onTouchEnded(Touch*, Event*) {}
void TouchDelegate::onTouchCancelled(Touch*, Event*) {}
void TouchDelegate::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void TouchDelegate::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void TouchDelegate::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void TouchDelegate::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}

struct TouchDispatcher::Handler {
  TouchDelegate* delegate = nullptr;
  Ref* object = nullptr;  // the delegate as an engine object, retained
  int priority = 0;
  bool swallows = false;
  bool standard = false;
  bool removed = false;
  // Registration number, the tie-break between equal priorities. It survives a priority change.
  unsigned long seq = 0;
  // Touches accepted in the Began phase and not yet ended or cancelled. They are compared by
  // address and not retained here.
  std::vector<Touch*> claimed;
};

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() { removeAllDelegates(); }

// Registering A at 0, B at 0 and C at -1 gives C, B, A: B's higher seq puts it before A, and C
// goes before the first handler because 0 > -1.
void TouchDispatcher::insertHandler(const std::shared_ptr<Handler>& h) {
  auto& list = h->standard ? standard_ : targeted_;
  // Ascending priority; among equals the later registration first.
  auto at = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<Handler>& o) {
    return o->priority > h->priority || (o->priority == h->priority && o->seq < h->seq);
  });
  list.insert(at, h);
}

void TouchDispatcher::addHandler(TouchDelegate* delegate, int priority, bool swallows, bool standard) {
  if (!delegate) {
    log("TouchDispatcher: null delegate");
    return;
  }
  if (isRegistered(delegate)) {
    log("TouchDispatcher: delegate already registered");
    return;
  }
  auto h = std::make_shared<Handler>();
  h->delegate = delegate;
  h->object = dynamic_cast<Ref*>(delegate);
  h->priority = priority;
  h->swallows = swallows;
  h->standard = standard;
  // Taken at registration even when the handler has to wait in pending_, so the order among equals
  // follows the calls and not the merge.
  h->seq = ++sequence_;
  // Balanced by one release, either in removeDelegate or, for a removal during a dispatch, in
  // applyPending.
  if (h->object) h->object->retain();
  if (dispatching_ > 0) {
    pending_.push_back(h);
  } else {
    insertHandler(h);
  }
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
  addHandler(delegate, priority, swallowsTouches, false);
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
  addHandler(delegate, priority, false, true);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  if (!delegate) return;
  for (auto* list : {&targeted_, &standard_, &pending_}) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      // This copy keeps the handler alive after its list entry is erased.
      std::shared_ptr<Handler> h = *it;
      if (h->delegate != delegate || h->removed) continue;
      h->removed = true;
      if (dispatching_ > 0) {
        // Erased after the dispatch; the delegate is released then, so it
        // outlives the handler call that removed it.
        if (h->object) deferredReleases_.push_back(h->object);
      } else {
        list->erase(it);
        // Comes after the erase because it may destroy the delegate, whose destructor may call
        // back into the dispatcher.
        if (h->object) h->object->release();
      }
      return;
    }
  }
}

void TouchDispatcher::removeAllDelegates() {
  std::vector<TouchDelegate*> all;
  for (auto* list : {&targeted_, &standard_, &pending_})
    for (auto& h : *list)
      if (!h->removed) all.push_back(h->delegate);
  for (TouchDelegate* d : all) removeDelegate(d);
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
  for (auto* list : {&targeted_, &standard_, &pending_}) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      std::shared_ptr<Handler> h = *it;
      if (h->delegate != delegate || h->removed) continue;
      if (h->priority == priority) return;
      h->priority = priority;
      // pending_ is not sorted; insertHandler finds the place when the handler is merged.
      if (list == &pending_) return;
      if (dispatching_ > 0) {
        // Re-sorted once the dispatch is over.
        list->erase(it);
        // The running snapshot still holds this handler, so it keeps its old place for the rest of
        // this pass.
        pending_.push_back(h);
      } else {
        list->erase(it);
        insertHandler(h);
      }
      return;
    }
  }
}

bool TouchDispatcher::isRegistered(TouchDelegate* delegate) const {
  for (auto* list : {&targeted_, &standard_, &pending_})
    for (auto& h : *list)
      if (h->delegate == delegate && !h->removed) return true;
  return false;
}

// An unregistered delegate also gives 0, so use isRegistered to tell it from one registered at 0.
int TouchDispatcher::getPriority(TouchDelegate* delegate) const {
  for (auto* list : {&targeted_, &standard_, &pending_})
    for (auto& h : *list)
      if (h->delegate == delegate && !h->removed) return h->priority;
  return 0;
}

// Lists delegates in calling order. Those waiting in pending_ are left out, though delegateCount
// includes them.
std::vector<TouchDelegate*> TouchDispatcher::targetedDelegates() const {
  std::vector<TouchDelegate*> out;
  for (auto& h : targeted_)
    if (!h->removed) out.push_back(h->delegate);
  return out;
}

std::size_t TouchDispatcher::delegateCount() const {
  std::size_t n = 0;
  for (auto* list : {&targeted_, &standard_, &pending_})
    for (auto& h : *list)
      if (!h->removed) ++n;
  return n;
}

void TouchDispatcher::applyPending() {
  auto gone = [](const std::shared_ptr<Handler>& h) { return h->removed; };
  targeted_.erase(std::remove_if(targeted_.begin(), targeted_.end(), gone), targeted_.end());
  standard_.erase(std::remove_if(standard_.begin(), standard_.end(), gone), standard_.end());
  std::vector<std::shared_ptr<Handler>> pending;
  pending.swap(pending_);
  for (auto& h : pending)
    if (!h->removed) insertHandler(h);
  // Releasing comes last, when the lists are consistent again, since a destructor run from here
  // may remove more delegates. The swap keeps such calls from changing the vector being walked.
  std::vector<Ref*> releases;
  releases.swap(deferredReleases_);
  for (Ref* r : releases) r->release();
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& t) { dispatch(t, Phase::Began); }
void TouchDispatcher::touchesMoved(const std::vector<Touch*>& t) { dispatch(t, Phase::Moved); }
void TouchDispatcher::touchesEnded(const std::vector<Touch*>& t) { dispatch(t, Phase::Ended); }
void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& t) { dispatch(t, Phase::Cancelled); }

void TouchDispatcher::dispatch(const std::vector<Touch*>& touches, Phase phase) {
  if (!dispatchEvents_ || touches.empty()) return;
  ++dispatching_;
  Event event;
  // Held for the whole dispatch, since a callback may drop other references to a touch that later
  // handlers still receive.
  for (Touch* t : touches) t->retain();
  // What the standard delegates will get. With touches A and B, if a swallowing handler claims A,
  // they receive B alone.
  std::vector<Touch*> remaining = touches;

  // Targeted handlers, over a snapshot: changes apply after the dispatch.
  std::vector<std::shared_ptr<Handler>> snapshot = targeted_;
  if (phase == Phase::Began) {
    // A touch that begins again (or a new touch at a freed one's address)
    // carries no claim from before.
    for (auto& h : snapshot)
      for (Touch* t : touches)
        h->claimed.erase(std::remove(h->claimed.begin(), h->claimed.end(), t), h->claimed.end());
  }
  for (Touch* touch : touches) {
    for (auto& h : snapshot) {
      // An earlier callback may have removed this handler; the snapshot still lists it, but the
      // flag is shared.
      if (h->removed) continue;
      Ref* keep = h->object;
      if (keep) keep->retain();
      bool swallowed = false;
      if (phase == Phase::Began) {
        if (h->delegate->onTouchBegan(touch, &event)) {
          // A handler that removed itself during this call gets no claim, yet its true still
          // counts for swallowing.
          if (!h->removed) h->claimed.push_back(touch);
          swallowed = h->swallows;
        }
      } else {
        // Past the Began phase the claim decides, not a return value; a handler that didn't claim
        // the touch is passed over.
        auto it = std::find(h->claimed.begin(), h->claimed.end(), touch);
        if (it != h->claimed.end()) {
          swallowed = h->swallows;
          if (phase == Phase::Moved) {
            h->delegate->onTouchMoved(touch, &event);
          } else {
            // The claim ends before the callback, which may start a nested dispatch that changes
            // claimed and would invalidate the iterator.
            h->claimed.erase(it);
            if (phase == Phase::Ended) {
              h->delegate->onTouchEnded(touch, &event);
            } else {
              h->delegate->onTouchCancelled(touch, &event);
            }
          }
        }
      }
      if (keep) keep->release();
      if (swallowed) {
        remaining.erase(std::remove(remaining.begin(), remaining.end(), touch), remaining.end());
        // Later targeted handlers never see a swallowed touch, so they can't claim it and get none
        // of its later phases.
        break;
      }
    }
  }

  // Standard handlers get what nobody swallowed.
  if (!remaining.empty()) {
    // Delegates added during the targeted pass are still in pending_ and so miss this batch.
    std::vector<std::shared_ptr<Handler>> standardSnapshot = standard_;
    for (auto& h : standardSnapshot) {
      if (h->removed) continue;
      Ref* keep = h->object;
      if (keep) keep->retain();
      switch (phase) {
        case Phase::Began:
          h->delegate->onTouchesBegan(remaining, &event);
          break;
        case Phase::Moved:
          h->delegate->onTouchesMoved(remaining, &event);
          break;
        case Phase::Ended:
          h->delegate->onTouchesEnded(remaining, &event);
          break;
        case Phase::Cancelled:
          h->delegate->onTouchesCancelled(remaining, &event);
          break;
      }
      if (keep) keep->release();
    }
  }

  for (Touch* t : touches) t->release();
  // Changes are merged when the outermost dispatch ends; until then an outer loop may still be
  // using its snapshot.
  if (--dispatching_ == 0) applyPending();
}

}  // namespace engine
