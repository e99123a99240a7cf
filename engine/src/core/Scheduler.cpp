/*
 * Calls per-frame updates and interval timers for registered targets. A TargetRecord groups the
 * work of one target, holds one reference to it and carries its pause flag. During a tick,
 * removals only mark entries dead, new updates wait in pendingUpdates_ and new timers are flagged
 * fresh. The end of update() merges and purges them, so the loops can keep plain pointers while
 * callbacks schedule and unschedule freely. Outside a tick the same calls take effect at once.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"

namespace engine {

// A timer runs either a selector or a callback; a callback timer is identified by its key within
// the target.
struct Scheduler::Timer {
  SEL_SCHEDULE selector = nullptr;
  std::function<void(float)> callback;
  std::string key;
  double interval = 0;
  double delay = 0;
  // Counts the firings after the first, so 0 fires once and 2 fires three times.
  unsigned int repeat = kRepeatForever;
  unsigned int executed = 0;
  double elapsed = 0;
  // True until the first firing, which then waits for delay in place of interval.
  bool useDelay = false;
  bool dead = false;
  bool fresh = false;  // added during the current tick
};

// Exists while the target has a live timer or update. The live counters exclude dead entries that
// still sit in the lists, so counts are right even in the middle of a tick.
struct Scheduler::TargetRecord {
  Ref* target = nullptr;
  bool paused = false;
  bool retained = false;
  std::vector<std::unique_ptr<Timer>> timers;
  int liveTimers = 0;
  int liveUpdates = 0;
};

// Points into a TargetRecord without owning it, so purge() must remove dead entries before it
// frees records.
struct Scheduler::UpdateEntry {
  TargetRecord* record = nullptr;
  std::function<void(float)> callback;  // empty: target->update(dt)
  std::string key;
  int priority = 0;
  unsigned long seq = 0;
  bool dead = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { unscheduleAll(); }

Scheduler::TargetRecord* Scheduler::findRecord(Ref* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : it->second;
}

// The paused argument counts only when the record is created. A target that already has one keeps
// its current pause state, whatever later schedule calls pass.
Scheduler::TargetRecord* Scheduler::recordFor(Ref* target, bool create, bool paused) {
  TargetRecord* r = findRecord(target);
  if (r || !create) return r;
  auto rec = std::make_unique<TargetRecord>();
  rec->target = target;
  rec->paused = paused;
  if (target) {
    // One reference per record, however many timers and updates it holds; purge() gives it back
    // with the last of them.
    target->retain();
    rec->retained = true;
  }
  r = rec.get();
  records_.push_back(std::move(rec));
  // The raw pointer stays valid when records_ grows, because the vector moves the unique_ptrs and
  // not the records.
  index_[target] = r;
  return r;
}

Scheduler::Timer* Scheduler::findTimer(TargetRecord* record, SEL_SCHEDULE selector,
                                       const std::string& key) const {
  if (!record) return nullptr;
  for (auto& t : record->timers) {
    if (t->dead) continue;
    // Selector timers ignore the key, and callback timers match only others without a selector, so
    // the empty key of a selector timer cannot collide with a callback's.
    if (selector ? t->selector == selector : (!t->selector && t->key == key)) return t.get();
  }
  return nullptr;
}

void Scheduler::addTimer(Ref* target, SEL_SCHEDULE selector, const std::function<void(float)>& callback,
                         const std::string& key, float interval, unsigned int repeat, float delay,
                         bool paused) {
  TargetRecord* rec = recordFor(target, true, paused);
  // For an existing timer the new repeat, delay and paused values are ignored.
  if (Timer* existing = findTimer(rec, selector, key)) {
    // Scheduling again changes the interval and keeps the running count.
    existing->interval = std::max(0.0f, interval);
    if (callback) existing->callback = callback;
    return;
  }
  auto t = std::make_unique<Timer>();
  t->selector = selector;
  t->callback = callback;
  t->key = key;
  // Negative intervals become 0, which fires on each tick.
  t->interval = std::max(0.0f, interval);
  t->delay = std::max(0.0f, delay);
  t->useDelay = delay > 0;
  t->repeat = repeat;
  // update() rechecks the list size as it goes and would reach a timer added by a callback in the
  // same tick; the flag holds it back until the next one.
  t->fresh = updating_;
  rec->timers.push_back(std::move(t));
  ++rec->liveTimers;
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                                 float delay, bool paused) {
  if (!selector || !target) {
    log("Scheduler::scheduleSelector: null selector or target");
    return;
  }
  addTimer(target, selector, nullptr, "", interval, repeat, delay, paused);
}

void Scheduler::scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
  scheduleSelector(selector, target, interval, kRepeatForever, 0, paused);
}

// A null target is accepted here, unlike with selectors. Such callbacks share one record, so their
// keys must differ and they pause together.
void Scheduler::schedule(const std::function<void(float)>& callback, Ref* target, const std::string& key,
                         float interval, unsigned int repeat, float delay, bool paused) {
  if (!callback) {
    log("Scheduler::schedule: empty callback for key \"%s\"", key.c_str());
    return;
  }
  addTimer(target, nullptr, callback, key, interval, repeat, delay, paused);
}

void Scheduler::unscheduleSelector(SEL_SCHEDULE selector, Ref* target) {
  TargetRecord* rec = findRecord(target);
  Timer* t = findTimer(rec, selector, "");
  if (!t) return;
  t->dead = true;
  --rec->liveTimers;
  needsPurge_ = true;
  // Inside a tick the list is being walked and must keep its entries, so the purge waits for the
  // end of update(). Outside one it runs now and may release the last reference to the target.
  if (!updating_) purge();
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
  TargetRecord* rec = findRecord(target);
  Timer* t = findTimer(rec, nullptr, key);
  if (!t) return;
  t->dead = true;
  --rec->liveTimers;
  needsPurge_ = true;
  if (!updating_) purge();
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, Ref* target) const {
  return findTimer(findRecord(target), selector, "") != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const {
  return findTimer(findRecord(target), nullptr, key) != nullptr;
}

void Scheduler::addUpdate(Ref* target, const std::function<void(float)>& callback, const std::string& key,
                          int priority, bool paused) {
  TargetRecord* rec = recordFor(target, true, paused);
  // The callback test separates a plain target update from a callback that uses the same empty
  // key.
  auto find = [&](std::vector<std::unique_ptr<UpdateEntry>>& list) -> UpdateEntry* {
    for (auto& u : list)
      if (!u->dead && u->record == rec && u->key == key && !u->callback == !callback) return u.get();
    return nullptr;
  };
  // The waiting list is searched too, so scheduling twice within one tick still adds a single
  // entry.
  if (UpdateEntry* existing = find(updates_) ? find(updates_) : find(pendingUpdates_)) {
    if (existing->priority != priority)
      log("Scheduler: update already scheduled with priority %d; keeping it", existing->priority);
    return;
  }
  auto u = std::make_unique<UpdateEntry>();
  u->record = rec;
  u->callback = callback;
  u->key = key;
  u->priority = priority;
  u->seq = ++sequence_;
  ++rec->liveUpdates;
  // Inserting into updates_ now would shift entries under the index of the running loop.
  if (updating_) {
    pendingUpdates_.push_back(std::move(u));
  } else {
    // Lower priorities run first. upper_bound places the entry behind equal ones: adding 0 to 0,
    // 0, 5 puts it at index 2, so ties run in the order they were added.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    updates_.insert(at, std::move(u));
  }
}

void Scheduler::scheduleUpdateForTarget(Ref* target, int priority, bool paused) {
  if (!target) return;
  addUpdate(target, nullptr, "", priority, paused);
}

void Scheduler::scheduleUpdate(const std::function<void(float)>& callback, Ref* target,
                               const std::string& key, int priority, bool paused) {
  if (!callback) return;
  addUpdate(target, callback, key, priority, paused);
}

void Scheduler::unscheduleUpdateForTarget(Ref* target) {
  TargetRecord* rec = findRecord(target);
  if (!rec) return;
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& u : *list)
      if (!u->dead && u->record == rec && !u->callback) {
        u->dead = true;
        --rec->liveUpdates;
        needsPurge_ = true;
      }
  if (!updating_) purge();
}

void Scheduler::unscheduleUpdate(Ref* target, const std::string& key) {
  TargetRecord* rec = findRecord(target);
  if (!rec) return;
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& u : *list)
      if (!u->dead && u->record == rec && u->callback && u->key == key) {
        u->dead = true;
        --rec->liveUpdates;
        needsPurge_ = true;
      }
  if (!updating_) purge();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
  TargetRecord* rec = findRecord(target);
  if (!rec) return;
  for (auto& t : rec->timers)
    if (!t->dead) {
      t->dead = true;
      --rec->liveTimers;
    }
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& u : *list)
      if (!u->dead && u->record == rec) {
        u->dead = true;
        --rec->liveUpdates;
      }
  needsPurge_ = true;
  if (!updating_) purge();
}

void Scheduler::unscheduleAll() {
  for (auto& rec : records_) {
    // Dead marks stop the rest of a running tick as well: later timers and updates are skipped
    // although they are still in the lists.
    for (auto& t : rec->timers) t->dead = true;
    rec->liveTimers = 0;
    rec->liveUpdates = 0;
  }
  for (auto* list : {&updates_, &pendingUpdates_})
    for (auto& u : *list) u->dead = true;
  needsPurge_ = true;
  if (!updating_) purge();
}

void Scheduler::pauseTarget(Ref* target) {
  // Without a record there is nothing to pause, so the call is not remembered for later
  // scheduling. The flag also disappears with the record once the target's last entry is purged.
  if (TargetRecord* rec = findRecord(target)) rec->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
  if (TargetRecord* rec = findRecord(target)) rec->paused = false;
}

bool Scheduler::isTargetPaused(Ref* target) const {
  TargetRecord* rec = findRecord(target);
  return rec && rec->paused;
}

std::size_t Scheduler::timerCount() const {
  std::size_t n = 0;
  for (auto& rec : records_) n += static_cast<std::size_t>(rec->liveTimers);
  return n;
}

std::size_t Scheduler::updateCount() const {
  std::size_t n = 0;
  for (auto& rec : records_) n += static_cast<std::size_t>(rec->liveUpdates);
  return n;
}

// Removes dead entries, then the records left without work. Must not run during a tick, because
// update() holds pointers to these objects.
void Scheduler::purge() {
  needsPurge_ = false;
  auto deadUpdate = [](const std::unique_ptr<UpdateEntry>& u) { return u->dead; };
  updates_.erase(std::remove_if(updates_.begin(), updates_.end(), deadUpdate), updates_.end());
  pendingUpdates_.erase(std::remove_if(pendingUpdates_.begin(), pendingUpdates_.end(), deadUpdate),
                        pendingUpdates_.end());
  // Collected in a local list, so a nested purge() started by a destructor works on its own list.
  std::vector<Ref*> releases;
  std::vector<std::unique_ptr<TargetRecord>> kept;
  kept.reserve(records_.size());
  for (auto& rec : records_) {
    auto& timers = rec->timers;
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [](const std::unique_ptr<Timer>& t) { return t->dead; }),
        timers.end());
    if (rec->liveTimers <= 0 && rec->liveUpdates <= 0 && timers.empty()) {
      // The index entry goes before the release, so a destructor that looks up its target finds no
      // record.
      index_.erase(rec->target);
      if (rec->retained) releases.push_back(rec->target);
    } else {
      kept.push_back(std::move(rec));
    }
  }
  records_.swap(kept);
  // Releasing may free a target whose destructor calls back into the
  // scheduler; the structures are consistent by now.
  for (Ref* r : releases) r->release();
}

namespace {
// Kept apart from the std::function branch of the tick: see the note on
// member-function calls in ActionInstant.cpp.
void invokeTimer(Ref* target, SEL_SCHEDULE selector, float dt) { (target->*selector)(dt); }
}  // namespace

void Scheduler::update(float rawDt) {
  float dt = rawDt * timeScale_;
  updating_ = true;

  // 1. Per-frame updates in priority order.
  for (std::size_t i = 0; i < updates_.size(); ++i) {
    // updates_ keeps its size and order during this loop; changes made by callbacks show up as
    // dead or paused flags.
    UpdateEntry* u = updates_[i].get();
    if (u->dead || u->record->paused) continue;
    Ref* target = u->record->target;
    if (target) target->retain();
    if (u->callback) {
      std::function<void(float)> cb = u->callback;  // the entry may die inside
      cb(dt);
    } else if (target) {
      target->update(dt);
    }
    if (target) target->release();
  }

  // 2. Timers, target by target.
  for (std::size_t i = 0; i < records_.size(); ++i) {
    // Callbacks may add records and so grow records_, but the record itself does not move and is
    // not freed before the tick ends.
    TargetRecord* rec = records_[i].get();
    if (rec->paused) continue;
    Ref* target = rec->target;
    for (std::size_t j = 0; j < rec->timers.size(); ++j) {
      Timer* t = rec->timers[j].get();
      if (t->dead || t->fresh) continue;
      t->elapsed += dt;
      // With interval 1 and steps of 0.4, the third step reaches 1.2, the timer fires with 1.2 and
      // 0.2 carries over. The epsilon lets a sum just short of the due time count as reached.
      double due = t->useDelay ? t->delay : t->interval;
      if (t->elapsed + kTimeEpsilon < due) continue;
      float passed = static_cast<float>(t->elapsed);
      t->elapsed -= due;
      // Missed firings are not made up: interval 1 with one step of 2.5 fires once, and the
      // leftover 1.5 is dropped. With interval 0 any leftover is cleared, so the callback receives
      // just that tick's time.
      if (t->elapsed < kTimeEpsilon || t->elapsed >= t->interval) t->elapsed = 0;
      t->useDelay = false;
      ++t->executed;
      // With repeat 2, executed reaches 3 on the third firing and the timer is finished.
      bool last = t->repeat != kRepeatForever && t->executed > t->repeat;
      if (last) {
        // Marked dead before the call, so a callback that schedules itself again gets a new timer
        // and not this finished one.
        t->dead = true;
        --rec->liveTimers;
        needsPurge_ = true;
      }
      if (target) target->retain();
      if (t->selector) {
        invokeTimer(target, t->selector, passed);
      } else {
        // The callback may schedule its own key again, which overwrites t->callback; the copy
        // keeps the running function intact.
        std::function<void(float)> cb = t->callback;
        cb(passed);
      }
      if (target) target->release();
      // A callback that pauses its target also holds back the target's remaining timers in this
      // tick.
      if (rec->paused) break;
    }
  }

  // Cleared before the merge and purge, so calls made by destructors during the purge act
  // directly.
  updating_ = false;
  for (auto& rec : records_)
    for (auto& t : rec->timers) t->fresh = false;
  if (!pendingUpdates_.empty()) {
    for (auto& u : pendingUpdates_) {
      // Updates added and removed within the same tick do not reach the main list.
      if (u->dead) continue;
      int p = u->priority;
      auto at =
          std::upper_bound(updates_.begin(), updates_.end(), p,
                           [](int pr, const std::unique_ptr<UpdateEntry>& e) { return pr < e->priority; });
      updates_.insert(at, std::move(u));
    }
    pendingUpdates_.clear();
  }
  if (needsPurge_) purge();
}

}  // namespace engine
