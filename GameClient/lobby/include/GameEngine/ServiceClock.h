// The clock and random source of the platform services. Everything that asks for
// "now" (server list re-pick, room-list match expiry, server-time offset, the daily
// sign-in gate, recording length) reads it here; the clock is the client's
// replaceable one (Kestov::ManualClock in tests), the random source and the time
// zone have their own test hooks.
#pragma once

#include <cstdint>
#include <functional>

namespace gameengine {

// Wall-clock milliseconds since 1970.
int64_t NowMilliseconds();
// Whole seconds since 1970.
int64_t NowSeconds();
// The local time zone's offset west of UTC, in seconds (as `timezone` of <time.h>).
int64_t TimeZoneWestSeconds();
// A draw of the client's one random source (util/Random.h).
long RandomDraw();

// Replaces that source (Kestov::SetRandomSource); an empty function restores lrand48.
void SetRandomForTest(std::function<long()> draw);
// Replaces the time zone offset; an empty function restores the process's.
void SetTimeZoneForTest(std::function<int64_t()> westSeconds);

}  // namespace gameengine
