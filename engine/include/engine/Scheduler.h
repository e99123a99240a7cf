// Scheduler: per-frame updates and interval timers.
//
// One tick (`update(dt)`) first calls every per-frame update in ascending
// priority (equal priorities in order of scheduling), then every timer, target
// by target in order of first scheduling. A timer fires at most once per tick,
// when the time accumulated since it was scheduled (or last fired) reaches its
// delay (first firing) or its interval, and is passed that accumulated time.
// It fires repeat + 1 times, or forever with kRepeatForever. Entries added
// during a tick start with the next tick; entries removed during a tick
// (also from inside their own callback) are never called again. Targets are
// retained while they have entries and while their callback runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace engine {

class Scheduler : public Ref {
 public:
  // Priority of the engine's own per-frame work; runs before all others.
  static constexpr int kPrioritySystem = -2147483647 - 1;

  Scheduler();
  ~Scheduler() override;

  void update(float dt) override;

  // Per-frame update: calls target->update(dt).
  void scheduleUpdateForTarget(Ref* target, int priority, bool paused);
  // Per-frame update through a callable under (target, key); target may be null.
  void scheduleUpdate(const std::function<void(float)>& callback, Ref* target, const std::string& key,
                      int priority, bool paused);
  void unscheduleUpdateForTarget(Ref* target);
  void unscheduleUpdate(Ref* target, const std::string& key);

  void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                        bool paused);
  void scheduleSelector(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);
  void unscheduleSelector(SEL_SCHEDULE selector, Ref* target);
  bool isScheduled(SEL_SCHEDULE selector, Ref* target) const;

  // Callable timers; the key identifies the timer within its target (null
  // target: process-wide timers).
  void schedule(const std::function<void(float)>& callback, Ref* target, const std::string& key,
                float interval, unsigned int repeat, float delay, bool paused);
  void unschedule(const std::string& key, Ref* target);
  bool isScheduled(const std::string& key, Ref* target) const;

  void unscheduleAllForTarget(Ref* target);
  void unscheduleAll();

  void pauseTarget(Ref* target);
  void resumeTarget(Ref* target);
  bool isTargetPaused(Ref* target) const;

  // Scales the dt of every tick (1 by default).
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  std::size_t timerCount() const;
  std::size_t updateCount() const;

 private:
  struct Timer;
  struct TargetRecord;
  struct UpdateEntry;

  TargetRecord* recordFor(Ref* target, bool create, bool paused);
  TargetRecord* findRecord(Ref* target) const;
  Timer* findTimer(TargetRecord* record, SEL_SCHEDULE selector, const std::string& key) const;
  void addTimer(Ref* target, SEL_SCHEDULE selector, const std::function<void(float)>& callback,
                const std::string& key, float interval, unsigned int repeat, float delay, bool paused);
  void addUpdate(Ref* target, const std::function<void(float)>& callback, const std::string& key,
                 int priority, bool paused);
  void purge();

  std::vector<std::unique_ptr<UpdateEntry>> updates_;  // sorted by priority, then seq
  std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
  std::vector<std::unique_ptr<TargetRecord>> records_;  // order of first scheduling
  std::unordered_map<Ref*, TargetRecord*> index_;
  unsigned long sequence_ = 0;
  bool updating_ = false;
  bool needsPurge_ = false;
  float timeScale_ = 1;
};

}  // namespace engine
