/*
 * Keeps the running actions grouped by target node and steps them once per update. Adding retains
 * the action and, for a new target, the node; both are released when the action ends or is
 * removed. Actions may add or remove others while being stepped, so during an update removals
 * leave null slots and additions wait in a pending list. purge then tidies the lists and drops
 * targets with nothing left.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

// live counts the non-null entries of both lists and must change along with them.
struct ActionManager::Element {
  Node* target = nullptr;
  std::vector<Action*> actions;  // retained; null slots are removed ones
  std::vector<Action*> pending;  // added during the update; retained
  bool paused = false;
  int live = 0;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) {
    log("ActionManager::addAction: null action or target");
    return;
  }
  // An action holds one target and one progress, so it can run only once at a time.
  if (action->isRunningInManager()) {
    log("ActionManager::addAction: the action already runs; run a clone instead");
    return;
  }
  Element* e = find(target);
  if (!e) {
    auto owned = std::make_unique<Element>();
    e = owned.get();
    e->target = target;
    // Applies to a new target only; one that already has actions keeps its paused state.
    e->paused = paused;
    target->retain();
    elements_.push_back(std::move(owned));
    index_[target] = e;
  }
  action->retain();
  action->setRunningInManager(true);
  // The update loop tests the list's size on each pass, so an action added directly would be
  // stepped in the same frame. From pending it gets its first step in the next update.
  if (updating_) {
    e->pending.push_back(action);
  } else {
    e->actions.push_back(action);
  }
  ++e->live;
  // Done last, once the lists and counts are complete, because starting may run code that uses the
  // manager. It happens at once, even for a paused target.
  action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
  // Collected first because each removal can purge and rebuild elements_.
  std::vector<Node*> targets;
  for (auto& e : elements_) targets.push_back(e->target);
  for (Node* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* e = find(target);
  if (!e) return;
  for (auto* list : {&e->actions, &e->pending}) {
    for (Action*& a : *list) {
      if (!a) continue;
      Action* dropped = a;
      // The slot is cleared before the release, and not erased, because update may be walking this
      // list.
      a = nullptr;
      --e->live;
      dropped->markDetached();
      dropped->setRunningInManager(false);
      dropped->release();
    }
  }
  needsPurge_ = true;
  if (!updating_) purge();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Node* target = action->getOriginalTarget();
  Element* e = find(target);
  if (!e) return;
  for (auto* list : {&e->actions, &e->pending}) {
    for (Action*& a : *list) {
      if (a != action) continue;
      a = nullptr;
      --e->live;
      action->markDetached();
      action->setRunningInManager(false);
      action->release();
      needsPurge_ = true;
      if (!updating_) purge();
      // Leave at once: the purge may have deleted e and the lists being walked.
      return;
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
  Element* e = find(target);
  if (!e) return nullptr;
  for (auto* list : {&e->actions, &e->pending})
    for (Action* a : *list)
      if (a && a->getTag() == tag) return a;
  return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(Node* target) const {
  Element* e = find(target);
  return e ? static_cast<unsigned int>(e->live) : 0;
}

void ActionManager::pauseTarget(Node* target) {
  // Without actions there is no entry to hold the flag, so pausing such a node has no effect on
  // actions added later.
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
  Element* e = find(target);
  return e && e->paused;
}

std::size_t ActionManager::targetCount() const { return index_.size(); }

void ActionManager::purge() {
  needsPurge_ = false;
  std::vector<Node*> releases;
  std::vector<std::unique_ptr<Element>> kept;
  kept.reserve(elements_.size());
  for (auto& e : elements_) {
    e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
    e->pending.erase(std::remove(e->pending.begin(), e->pending.end(), nullptr), e->pending.end());
    if (!updating_) {
      e->actions.insert(e->actions.end(), e->pending.begin(), e->pending.end());
      e->pending.clear();
    }
    if (e->actions.empty() && e->pending.empty()) {
      index_.erase(e->target);
      releases.push_back(e->target);
    } else {
      kept.push_back(std::move(e));
    }
  }
  elements_.swap(kept);
  // Releasing a node may destroy it and run its destructor, so this waits until the list and the
  // index agree again.
  for (Node* n : releases) n->release();
}

void ActionManager::update(float dt) {
  updating_ = true;
  // Indices rather than iterators, as a step may add targets and grow elements_. The Element
  // itself stays put, being held by a unique_ptr, and is not purged while updating_ is set.
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    Element* e = elements_[i].get();
    if (e->paused) continue;
    for (std::size_t j = 0; j < e->actions.size(); ++j) {
      Action* a = e->actions[j];
      if (!a) continue;
      // Keeps the action alive through its own step, even if it removes itself; the release at the
      // end of the loop matches this.
      a->retain();
      a->step(dt);
      // A slot that no longer holds a means the step removed it and its reference is already gone.
      // The same test follows stop, which may remove it as well.
      if (e->actions[j] == a && a->isDone()) {
        a->stop();
        if (e->actions[j] == a) {
          e->actions[j] = nullptr;
          --e->live;
          a->setRunningInManager(false);
          a->release();
          needsPurge_ = true;
        }
      }
      a->release();
      if (e->paused) break;
    }
  }
  updating_ = false;
  bool anyPending = false;
  for (auto& e : elements_)
    if (!e->pending.empty()) anyPending = true;
  if (needsPurge_ || anyPending) purge();
}

}  // namespace engine
