/*
 * Supplies wall-clock and monotonic milliseconds, calendar helpers in local time, a tolerant float
 * comparison and a replaceable way to end the process. Both clock functions first ask the source
 * installed through one atomic pointer and fall back to the system clocks; the exit handler is
 * guarded by a mutex instead.
 */
#include "util/Time.h"

#include <sys/time.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace Kestov {

namespace {

std::atomic<ClockSource*> g_clock{nullptr};

std::mutex& ExitMutex() {
  static std::mutex m;
  return m;
}
std::function<void()>& ExitHandler() {
  static std::function<void()> handler;
  return handler;
}

}  // namespace

ClockSource* SetClockSource(ClockSource* source) { return g_clock.exchange(source); }

int64_t time_milliseconds() {
  if (ClockSource* c = g_clock.load()) return c->WallMilliseconds();
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  return static_cast<int64_t>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

int64_t monotonic_milliseconds() {
  if (ClockSource* c = g_clock.load()) return c->MonotonicMilliseconds();
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Remembers the source it replaces, which the destructor puts back, so nested clocks must be
// destroyed in reverse order.
ManualClock::ManualClock(int64_t wall_ms, int64_t monotonic_ms)
    : wall_(wall_ms), mono_(monotonic_ms), previous_(SetClockSource(this)) {}

ManualClock::~ManualClock() { SetClockSource(previous_); }

void GetTime1970(int64_t seconds, TIME_FORMAT* result) {
  if (result == nullptr) return;
  *result = TIME_FORMAT{0, 0, 0, 0, 0, 0};
  time_t t = static_cast<time_t>(seconds);
  struct tm tm;
  if (localtime_r(&t, &tm) == nullptr) return;
  *result = TIME_FORMAT{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool IsSameDay(int64_t t1, int64_t t2) {
  TIME_FORMAT a, b;
  GetTime1970(t1, &a);
  GetTime1970(t2, &b);
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Full 86400-second spans, not calendar days, cut toward zero: a difference of 172799 seconds
// gives 1, and -90000 gives -1.
int64_t GetTimeDaySpan(int64_t t1, int64_t t2) { return (t2 - t1) / 86400; }

bool IsEquals(float x, float y) { return std::fabs(x - y) <= 0.01f; }
bool FloatEqual(float x, float y) { return IsEquals(x, y); }

void SetExitHandler(std::function<void()> handler) {
  std::lock_guard<std::mutex> lock(ExitMutex());
  ExitHandler() = std::move(handler);
}

void Exit() {
  std::function<void()> handler;
  {
    std::lock_guard<std::mutex> lock(ExitMutex());
    // Copied so that the handler runs without the lock; it could otherwise deadlock by calling
    // SetExitHandler.
    handler = ExitHandler();
  }
  if (handler) {
    handler();
  } else {
    std::exit(0);
  }
}

}  // namespace Kestov
