/*
 * Tests an event bus that calls the listeners of one event in descending priority, and in
 * registration order among equals. Much of it changes the bus while a dispatch is running:
 * listeners add, remove, dispatch again, reset the bus or destroy it. The expected orders follow
 * from a cursor that is moved to the next listener before the current one is called. A listener
 * may also be tied to a WeakHost, whose unlinking or destruction silences it without a
 * RemoveListener call. The last tests pin the client event numbers and the one-instance-per-type
 * singleton.
 */
#include "util/EventDispatcher.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "util/ClientEvents.h"
#include "util/SingletonObject.h"

namespace {

using Kestov::EventDispatcher;
using Kestov::WeakHost;

constexpr int32_t kEvent = 10030002;

// Records calls as "<tag>" strings.
struct Recorder {
  std::vector<std::string> calls;
  Kestov::EventListener Listener(const std::string& tag) {
    // The callable keeps a pointer to this recorder, so the recorder has to outlive each dispatch
    // that can reach it. The tag is copied.
    return [this, tag](int32_t, int32_t, int64_t, int64_t) { calls.push_back(tag); };
  }
};

struct PriorityCase {
  const char* name;
  std::vector<int32_t> registration;  // priorities, in registration order
  std::vector<std::string> expected;  // call order, each "p<priority>#<registration index>"
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw struct contents.
void PrintTo(const PriorityCase& c, std::ostream* os) { *os << c.name; }

class PriorityOrder : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(PriorityOrder, CallsInDescendingPriorityThenRegistration) {
  EventDispatcher bus;
  Recorder rec;
  const PriorityCase& c = GetParam();
  for (size_t i = 0; i < c.registration.size(); ++i) {
    // The tag carries priority and index, so equal priorities stay distinguishable: {-5, 0, 5, 0}
    // yields "p0#1" before "p0#3".
    bus.AddListener(kEvent, rec.Listener("p" + std::to_string(c.registration[i]) + "#" + std::to_string(i)),
                    c.registration[i]);
  }
  bus.DispatchEvent(kEvent, 0, 0);
  EXPECT_EQ(rec.calls, c.expected);
}

// The extremes case fails if priorities are ordered by subtraction, since INT_MIN - INT_MAX
// overflows. The case names become part of the test names, so they may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PriorityOrder,
    ::testing::Values(
        PriorityCase{"ascending_registration", {-5, 0, 5}, {"p5#2", "p0#1", "p-5#0"}},
        PriorityCase{"equal_priorities_keep_order", {0, 0, 0}, {"p0#0", "p0#1", "p0#2"}},
        PriorityCase{"second_zero_after_first_zero", {-5, 0, 5, 0}, {"p5#2", "p0#1", "p0#3", "p-5#0"}},
        PriorityCase{"zero_before_lone_negative", {-5, 0}, {"p0#1", "p-5#0"}},
        PriorityCase{"extremes", {INT_MIN, INT_MAX, 0}, {"p2147483647#1", "p0#2", "p-2147483648#0"}}),
    [](const ::testing::TestParamInfo<PriorityCase>& info) { return std::string(info.param.name); });

TEST(EventDispatcher, PassesIdsAndArguments) {
  EventDispatcher bus;
  int32_t seen_event = 0, seen_listener = 0;
  int64_t seen_a = 0, seen_b = 0;
  int32_t id = bus.AddListener(kEvent, [&](int32_t e, int32_t l, int64_t a, int64_t b) {
    seen_event = e;
    seen_listener = l;
    seen_a = a;
    seen_b = b;
  });
  // The 64-bit extremes show a narrowing of either argument on its way to the listener.
  bus.DispatchEvent(kEvent, INT64_MIN, INT64_MAX);
  EXPECT_EQ(seen_event, kEvent);
  EXPECT_EQ(seen_listener, id);
  EXPECT_EQ(seen_a, INT64_MIN);
  EXPECT_EQ(seen_b, INT64_MAX);
}

TEST(EventDispatcher, OnlyListenersOfTheEventAreCalled) {
  EventDispatcher bus;
  Recorder rec;
  bus.AddListener(1, rec.Listener("one"));
  bus.AddListener(2, rec.Listener("two"));
  bus.DispatchEvent(2);
  bus.DispatchEvent(3);  // no listeners: nothing
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"two"}));
}

TEST(EventDispatcher, RemoveListenerReportsWhetherItExisted) {
  EventDispatcher bus;
  Recorder rec;
  int32_t id = bus.AddListener(kEvent, rec.Listener("x"));
  EXPECT_TRUE(bus.RemoveListener(id));
  // The same id a second time and an id that was not handed out both report false; neither is an
  // error.
  EXPECT_FALSE(bus.RemoveListener(id));
  EXPECT_FALSE(bus.RemoveListener(12345));
  bus.DispatchEvent(kEvent);
  EXPECT_TRUE(rec.calls.empty());
}

// The cursor already points at "second" while "first" runs. The removal has to move it on to
// "third", or the dispatch would continue from a removed entry.
TEST(EventDispatcher, ListenerRemovingTheNextOnePreventsItsCall) {
  EventDispatcher bus;
  Recorder rec;
  // Filled in after the first listener is registered; the lambda captures it by reference and
  // reads it only during the dispatch.
  int32_t second = 0;
  bus.AddListener(kEvent, [&](int32_t, int32_t, int64_t, int64_t) {
    rec.calls.push_back("first");
    EXPECT_TRUE(bus.RemoveListener(second));
  });
  second = bus.AddListener(kEvent, rec.Listener("second"));
  bus.AddListener(kEvent, rec.Listener("third"));
  bus.DispatchEvent(kEvent);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"first", "third"}));
}

TEST(EventDispatcher, ListenerRemovingItselfIsSafeAndCalledOnce) {
  EventDispatcher bus;
  int calls = 0;
  int32_t self = 0;
  // 100 characters are too long for the usual in-object string storage, so a callable freed too
  // early would leave this capture dangling, which memory checkers can report.
  std::string captured(100, 'c');  // heap-held capture, checked after removal
  self = bus.AddListener(kEvent, [&, captured](int32_t, int32_t, int64_t, int64_t) {
    ++calls;
    bus.RemoveListener(self);
    EXPECT_EQ(captured.size(), 100u);  // the callable is still alive
  });
  bus.DispatchEvent(kEvent);
  bus.DispatchEvent(kEvent);
  EXPECT_EQ(calls, 1);
}

// While "mid" runs, the cursor is already on "next". An insertion before it is missed in this
// pass, one behind it is still reached. The second dispatch shows the settled order by priority:
// 10, 0, -1, -10.
TEST(EventDispatcher, AddedDuringDispatchIsCalledOnlyWhenAfterCursor) {
  EventDispatcher bus;
  Recorder rec;
  bool added = false;
  bus.AddListener(kEvent, [&](int32_t, int32_t, int64_t, int64_t) {
    rec.calls.push_back("mid");
    // Adds once only; without the flag the second dispatch would register both listeners again.
    if (!added) {
      added = true;
      bus.AddListener(kEvent, rec.Listener("high"), 10);  // lands before: not called now
      bus.AddListener(kEvent, rec.Listener("low"), -10);  // lands after the next one: called now
    }
  });
  bus.AddListener(kEvent, rec.Listener("next"), -1);
  bus.DispatchEvent(kEvent);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"mid", "next", "low"}));
  rec.calls.clear();
  bus.DispatchEvent(kEvent);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"high", "mid", "next", "low"}));
}

TEST(EventDispatcher, AddedBehindTheLastListenerWaitsForTheNextDispatch) {
  // The cursor has already moved past the end when the last listener runs.
  EventDispatcher bus;
  Recorder rec;
  bool added = false;
  bus.AddListener(kEvent, [&](int32_t, int32_t, int64_t, int64_t) {
    rec.calls.push_back("last");
    if (!added) {
      added = true;
      bus.AddListener(kEvent, rec.Listener("late"), -10);
    }
  });
  bus.DispatchEvent(kEvent);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"last"}));
  bus.DispatchEvent(kEvent);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"last", "last", "late"}));
}

// Each dispatch needs its own cursor. The innermost pass finishes first: a2 sends event 7 and then
// reaches its "tail", after which a1 and a0 resume in turn, each giving one more "seven" and
// "tail".
TEST(EventDispatcher, NestedDispatchOfSameAndOtherEvents) {
  EventDispatcher bus;
  Recorder rec;
  int depth = 0;
  bus.AddListener(kEvent, [&](int32_t, int32_t, int64_t a, int64_t) {
    rec.calls.push_back("a" + std::to_string(a));
    // The depth is counted on every call, but only the calls at depth 0 and 1 dispatch again, so
    // the recursion ends at a = 2.
    if (depth++ < 2) bus.DispatchEvent(kEvent, a + 1, 0);
    bus.DispatchEvent(7, a, 0);
  });
  bus.AddListener(kEvent, rec.Listener("tail"), -1);
  bus.AddListener(7, rec.Listener("seven"));
  bus.DispatchEvent(kEvent, 0, 0);
  EXPECT_EQ(rec.calls,
            (std::vector<std::string>{"a0", "a1", "a2", "seven", "tail", "seven", "tail", "seven", "tail"}));
}

// A removal in an inner pass has to correct the cursors of the passes around it as well, not just
// its own.
TEST(EventDispatcher, NestedDispatchRemovingTheOuterCursorTarget) {
  EventDispatcher bus;
  Recorder rec;
  int32_t victim = 0;
  bool nested = false;
  bus.AddListener(kEvent, [&](int32_t, int32_t, int64_t, int64_t) {
    rec.calls.push_back("first");
    // The inner pass calls this listener again; the flag keeps it from nesting without end.
    if (!nested) {
      nested = true;
      bus.DispatchEvent(kEvent);  // inner pass calls the victim, which removes itself
    }
  });
  victim = bus.AddListener(kEvent, [&](int32_t, int32_t, int64_t, int64_t) {
    rec.calls.push_back("victim");
    bus.RemoveListener(victim);
  });
  bus.AddListener(kEvent, rec.Listener("last"), -1);
  bus.DispatchEvent(kEvent);
  // The outer pass's cursor pointed at the victim; it moves on to "last".
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"first", "first", "victim", "last", "last"}));
}

// Unlinking is lazy: the bus keeps the dead entries and counts them until a dispatch of their
// event comes past and drops them. Until then ListenerCount can be higher than the number of
// listeners that would be called.
TEST(EventDispatcher, WeakHostUnlinkStopsCallsAndDropsListenersWhenReached) {
  EventDispatcher bus;
  Recorder rec;
  WeakHost host;
  bus.AddListener(kEvent, rec.Listener("hosted1"), &host, 0);
  bus.AddListener(kEvent, rec.Listener("hosted2"), &host, 0);
  bus.AddListener(kEvent, rec.Listener("free"), 0);
  bus.AddListener(99, rec.Listener("other"), &host, 0);
  bus.DispatchEvent(kEvent);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"hosted1", "hosted2", "free"}));
  host.Unlink();
  rec.calls.clear();
  EXPECT_EQ(bus.ListenerCount(kEvent), 3u);  // still there until reached
  bus.DispatchEvent(kEvent);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"free"}));
  EXPECT_EQ(bus.ListenerCount(kEvent), 1u);
  EXPECT_EQ(bus.ListenerCount(99), 1u);  // not reached yet
  bus.DispatchEvent(99);
  EXPECT_EQ(bus.ListenerCount(99), 0u);
  // Only "free" is left over all events.
  EXPECT_EQ(bus.ListenerCount(), 1u);
}

// Both hosted listeners share one host. Once the first has destroyed it, "owner2" must be skipped
// in the same pass, while "free" has no host and still runs.
TEST(EventDispatcher, HostDestroyedByItsOwnListenerMidDispatch) {
  EventDispatcher bus;
  Recorder rec;
  auto owner = std::make_unique<WeakHost>();
  bus.AddListener(
      kEvent,
      [&](int32_t, int32_t, int64_t, int64_t) {
        rec.calls.push_back("owner");
        owner.reset();  // the owning object dies inside its own listener
      },
      owner.get(), 0);
  bus.AddListener(kEvent, rec.Listener("owner2"), owner.get(), 0);
  bus.AddListener(kEvent, rec.Listener("free"), -1);
  bus.DispatchEvent(kEvent);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"owner", "free"}));
}

// Nothing is compared here: the test is that unlinking does not reach into the destroyed
// dispatcher.
TEST(EventDispatcher, HostOutlivingTheDispatcherIsSafe) {
  WeakHost host;
  {
    EventDispatcher bus;
    bus.AddListener(
        kEvent, [](int32_t, int32_t, int64_t, int64_t) {}, &host, 0);
  }
  host.Unlink();
}

// After the reset the outer DispatchEvent is still on the stack of a destroyed object. It has to
// notice this without touching its members and return, so "after" is not called.
TEST(EventDispatcher, DestroyedFromInsideAListener) {
  auto bus = std::make_unique<EventDispatcher>();
  std::vector<std::string> calls;
  std::string captured(64, 'z');
  bus->AddListener(kEvent, [&, captured](int32_t, int32_t, int64_t, int64_t) {
    calls.push_back("killer");
    bus->DispatchEvent(5);  // a nested dispatch in progress too
    bus.reset();
    // The running callable and its captures have to outlive the dispatcher that held them.
    EXPECT_EQ(captured.size(), 64u);
  });
  bus->AddListener(
      kEvent, [&](int32_t, int32_t, int64_t, int64_t) { calls.push_back("after"); }, -1);
  bus->AddListener(5, [&](int32_t, int32_t, int64_t, int64_t) { calls.push_back("five"); });
  bus->DispatchEvent(kEvent);
  EXPECT_EQ(calls, (std::vector<std::string>{"killer", "five"}));
  EXPECT_EQ(bus, nullptr);
}

// Unlike destruction, reset leaves a usable bus: the pass in progress ends, the listeners are
// gone, and new ones can be added and called.
TEST(EventDispatcher, ResetFromInsideAListenerEndsTheDispatch) {
  EventDispatcher bus;
  Recorder rec;
  bus.AddListener(kEvent, [&](int32_t, int32_t, int64_t, int64_t) {
    rec.calls.push_back("reset");
    bus.reset();
  });
  bus.AddListener(kEvent, rec.Listener("after"), -1);
  bus.DispatchEvent(kEvent);
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"reset"}));
  EXPECT_EQ(bus.ListenerCount(), 0u);
  bus.AddListener(kEvent, rec.Listener("again"));
  bus.DispatchEvent(kEvent);
  EXPECT_EQ(rec.calls.back(), "again");
}

// One counter serves all events, so the first listener of event 2 gets 3.
TEST(EventDispatcher, IdsCountUpFromOne) {
  EventDispatcher bus;
  auto noop = [](int32_t, int32_t, int64_t, int64_t) {};
  EXPECT_EQ(bus.AddListener(1, noop), 1);
  EXPECT_EQ(bus.AddListener(1, noop), 2);
  EXPECT_EQ(bus.AddListener(2, noop), 3);
}

TEST(EventDispatcher, IdCounterWrapsWithoutOverflowAndSkipsIdsInUse) {
  EventDispatcher bus;
  auto noop = [](int32_t, int32_t, int64_t, int64_t) {};
  int32_t one = bus.AddListener(1, noop);
  int32_t two = bus.AddListener(1, noop);
  ASSERT_EQ(one, 1);
  ASSERT_EQ(two, 2);
  // The counter holds the last id handed out, so the next one is INT32_MAX.
  bus.SetListenerIdCounterForTesting(INT32_MAX - 1);
  EXPECT_EQ(bus.AddListener(1, noop), INT32_MAX);
  // Past the largest id the counter starts again at 1 and skips 1 and 2.
  EXPECT_EQ(bus.AddListener(1, noop), 3);
  // No id of zero or below is handed out. 1, 2 and 3 are in use by now, which makes 4 the first
  // free one.
  bus.SetListenerIdCounterForTesting(-7);
  EXPECT_EQ(bus.AddListener(1, noop), 4);
}

// The numbers are written out as literals so that a renumbered constant fails here.
TEST(ClientEvents, IdsAreTheWireValues) {
  EXPECT_EQ(Kestov::CLIENT_EVENT_CONNECTED, 200000001);
  EXPECT_EQ(Kestov::CLIENT_EVENT_DISCONNECTED, 200000003);
  EXPECT_EQ(Kestov::CLIENT_EVENT_LOGGED_OUT, 200000006);
  EXPECT_EQ(Kestov::CLIENT_EVENT_TIPFLAGS_CHANGED, 200010004);
  EXPECT_EQ(Kestov::AGENT_EVENT_TO_FOREGROUND, 200020003);
}

// A type local to this file, so its singleton is shared with no other code.
struct Counter {
  int value = 0;
};

TEST(SingletonObjectT, OneInstancePerType) {
  // The value is set first, not assumed to be 0, because the instance outlives the test.
  Kestov::SingletonObjectT<Counter>::instance().value = 41;
  ++Kestov::SingletonObjectT<Counter>::instance().value;
  EXPECT_EQ(Kestov::SingletonObjectT<Counter>::instance().value, 42);
  EXPECT_EQ(&Kestov::SingletonObjectT<Counter>::instance(), &Kestov::SingletonObjectT<Counter>::instance());
}

}  // namespace
