/*
 * Hands keys to registered delegates in order and lets delegates come and go while a key is being
 * delivered. Outside a dispatch, adding and removing act at once; during one, additions wait in
 * pending_ and removals just set a flag, until applyPending settles both. Delegates that are also
 * Ref objects stay retained until then.
 */
#include "engine/Keypad.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

struct KeypadDispatcher::Entry {
  KeypadDelegate* delegate = nullptr;
  Ref* object = nullptr;
  bool removed = false;
};

KeypadDispatcher::~KeypadDispatcher() { removeAllDelegates(); }

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
  if (!delegate || isRegistered(delegate)) return;
  auto e = std::make_shared<Entry>();
  e->delegate = delegate;
  e->object = dynamic_cast<Ref*>(delegate);
  if (e->object) e->object->retain();
  if (dispatching_ > 0) {
    pending_.push_back(e);
  } else {
    entries_.push_back(e);
  }
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
  for (auto* list : {&entries_, &pending_}) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      std::shared_ptr<Entry> e = *it;
      if (e->delegate != delegate || e->removed) continue;
      e->removed = true;
      if (dispatching_ > 0) {
        if (e->object) deferredReleases_.push_back(e->object);
      } else {
        list->erase(it);
        // Released after the erase, because this may destroy the delegate, and its destructor may
        // call back into the dispatcher.
        if (e->object) e->object->release();
      }
      return;
    }
  }
}

void KeypadDispatcher::removeAllDelegates() {
  std::vector<KeypadDelegate*> all;
  // Collected first, since removeDelegate may erase from the lists being walked.
  for (auto* list : {&entries_, &pending_})
    for (auto& e : *list)
      if (!e->removed) all.push_back(e->delegate);
  for (KeypadDelegate* d : all) removeDelegate(d);
}

bool KeypadDispatcher::isRegistered(KeypadDelegate* delegate) const {
  for (auto* list : {&entries_, &pending_})
    for (auto& e : *list)
      if (e->delegate == delegate && !e->removed) return true;
  return false;
}

std::size_t KeypadDispatcher::delegateCount() const {
  std::size_t n = 0;
  for (auto* list : {&entries_, &pending_})
    for (auto& e : *list)
      if (!e->removed) ++n;
  return n;
}

void KeypadDispatcher::applyPending() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const std::shared_ptr<Entry>& e) { return e->removed; }),
                 entries_.end());
  for (auto& e : pending_)
    if (!e->removed) entries_.push_back(e);
  pending_.clear();
  std::vector<Ref*> releases;
  // Swapped out so that a release that leads to another removal can't disturb the loop.
  releases.swap(deferredReleases_);
  for (Ref* r : releases) r->release();
}

// No delegate can stop a key from reaching the next. The result tells whether at least one was
// called.
bool KeypadDispatcher::dispatchKeypadMSG(Key key) {
  ++dispatching_;
  bool called = false;
  std::vector<std::shared_ptr<Entry>> snapshot = entries_;
  for (auto& e : snapshot) {
    if (e->removed) continue;
    Ref* keep = e->object;
    if (keep) keep->retain();
    called = true;
    if (key == Key::Back) {
      e->delegate->keyBackClicked();
    } else {
      e->delegate->keyMenuClicked();
    }
    if (keep) keep->release();
  }
  // A nested dispatch leaves the count above zero, so the outermost one applies the changes.
  if (--dispatching_ == 0) applyPending();
  return called;
}

}  // namespace engine
