/*
 * Forwards clock and random requests to the util layer and keeps the time-zone override itself.
 */
#include "GameEngine/ServiceClock.h"

#include "util/Random.h"
#include "util/Time.h"

#include <cstdlib>
#include <ctime>

namespace gameengine {
namespace {

std::function<int64_t()>& zoneOverride() {
  static std::function<int64_t()> f;
  return f;
}

}  // namespace

int64_t NowMilliseconds() { return Kestov::time_milliseconds(); }

int64_t NowSeconds() {
  int64_t ms = NowMilliseconds();
  // Rounds down on both sides of zero, where plain division would cut towards it: 1999 gives 1, -1
  // gives -1.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int64_t TimeZoneWestSeconds() {
  if (zoneOverride()) return zoneOverride()();
  // Sets timezone from the process's environment before it is read.
  tzset();
  return static_cast<int64_t>(timezone);
}

long RandomDraw() { return Kestov::RandomDraw(); }

void SetRandomForTest(std::function<long()> draw) { Kestov::SetRandomSource(std::move(draw)); }
void SetTimeZoneForTest(std::function<int64_t()> westSeconds) { zoneOverride() = std::move(westSeconds); }

}  // namespace gameengine
