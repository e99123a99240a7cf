// Time helpers. Every clock read of the client goes through the ClockSource
// installed here, so tests can replace the system clocks (ManualClock) and
// test 10 s and 20 s behaviour without waiting. Installing and reading are
// thread-safe; a source must outlive its installation.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace Kestov {

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  // Milliseconds since 1970 (wall clock).
  virtual int64_t WallMilliseconds() = 0;
  // Milliseconds from an arbitrary origin, never going back: for intervals.
  virtual int64_t MonotonicMilliseconds() = 0;
};

// Installs a source (null restores the system clocks); returns the previous one
// (null when the system clocks were in use).
ClockSource* SetClockSource(ClockSource* source);

// Wall-clock milliseconds since 1970 (seconds x 1000 + microseconds / 1000).
int64_t time_milliseconds();
// Monotonic milliseconds, for timers and time-outs.
int64_t monotonic_milliseconds();

// A clock that moves only when told to. Installs itself for its lifetime.
class ManualClock : public ClockSource {
 public:
  explicit ManualClock(int64_t wall_ms = 1700000000000LL, int64_t monotonic_ms = 1000000);
  ~ManualClock() override;
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  int64_t WallMilliseconds() override { return wall_.load(); }
  int64_t MonotonicMilliseconds() override { return mono_.load(); }
  // Moves both clocks forward.
  void Advance(int64_t ms) {
    wall_ += ms;
    mono_ += ms;
  }
  void SetWall(int64_t ms) { wall_ = ms; }

 private:
  std::atomic<int64_t> wall_;
  std::atomic<int64_t> mono_;
  ClockSource* previous_;
};

struct TIME_FORMAT {
  int32_t year;   // full year
  int32_t month;  // 1-12
  int32_t day;    // day of month
  int32_t hour;
  int32_t minute;
  int32_t second;
};

// Local time of `seconds` since 1970; all zero when it cannot be converted.
void GetTime1970(int64_t seconds, TIME_FORMAT* result);
// Same local year, month and day.
bool IsSameDay(int64_t t1, int64_t t2);
// (t2 - t1) / 86400, truncated towards zero.
int64_t GetTimeDaySpan(int64_t t1, int64_t t2);
// The floats differ by at most 0.01.
bool IsEquals(float x, float y);
bool FloatEqual(float x, float y);

// Asks the engine to end the application: runs the handler the engine
// installed; without one the process exits.
void SetExitHandler(std::function<void()> handler);
void Exit();

}  // namespace Kestov

using Kestov::Exit;
using Kestov::FloatEqual;
using Kestov::GetTime1970;
using Kestov::GetTimeDaySpan;
using Kestov::IsEquals;
using Kestov::IsSameDay;
using Kestov::TIME_FORMAT;
