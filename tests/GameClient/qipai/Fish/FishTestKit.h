// What the fish tests share: a recorder of the game's bus, a wall clock that
// follows the engine's frames, and builders of the server's messages.
#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "FishData.h"
#include "engine/Director.h"
#include "util/Time.h"

namespace fishtest {

// Records every dispatch of the given bus events as (id, a, b).
class BusRecorder {
 public:
  explicit BusRecorder(std::vector<int32_t> ids) {
    for (int32_t id : ids)
      Fish::Bus().AddListener(
          id, [this](int32_t event, int32_t, int64_t a, int64_t b) { events.emplace_back(event, a, b); },
          &host_);
  }
  std::vector<std::tuple<int32_t, int64_t, int64_t>> events;
  size_t count(int32_t id) const {
    size_t n = 0;
    for (const auto& e : events) n += std::get<0>(e) == id ? 1 : 0;
    return n;
  }

 private:
  Kestov::WeakHost host_;
};

// The wall clock as the engine's frames move it: each frame of the fish table
// sees its own share of time, as on a device. Installs itself for its lifetime.
class EngineClock : public Kestov::ClockSource {
 public:
  EngineClock() : previous_(Kestov::SetClockSource(this)) {}
  ~EngineClock() override { Kestov::SetClockSource(previous_); }
  EngineClock(const EngineClock&) = delete;
  EngineClock& operator=(const EngineClock&) = delete;

  int64_t WallMilliseconds() override { return base_ + offset_ + Engine(); }
  int64_t MonotonicMilliseconds() override { return 1000000 + Engine(); }
  // Moves the wall clock alone (backwards too).
  void Shift(int64_t ms) { offset_ += ms; }

 private:
  static int64_t Engine() {
    return static_cast<int64_t>(engine::Director::getInstance()->getTotalTime() * 1000 + 0.5);
  }
  Kestov::ClockSource* previous_;
  int64_t base_ = 1700000000000LL;
  int64_t offset_ = 0;
};

inline Fish::MSG_FISH_NOTIFY_ADD_FISH_FishItem FishRecord(int id, int kind, int track, int delay, int speed) {
  Fish::MSG_FISH_NOTIFY_ADD_FISH_FishItem item;
  item.fishId = id;
  item.kind = kind;
  item.coinValue = 12;
  item.trackId = track;
  item.delay = delay;
  item.speed = speed;
  return item;
}

}  // namespace fishtest
