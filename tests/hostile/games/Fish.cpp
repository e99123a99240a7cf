// The fish shooter's messages (family 5050) for the hostile-server harness: every
// server message with every field random, and the shapes that reach deep into the
// table: fish on real tracks (and missing, empty ones) with any speed, delay,
// flips, rotation and kind; shots, captures and locks naming fish and bullets that
// exist or not, by chairs in and out of 0..3; welcomes with any size list and seat
// map; knock-out notices with any seconds and prizes.
#include "Fish/fish_messages_fill.h"
#include "HostileServer.h"
#include "protocol/trelon_messages_fill.h"

namespace {

using namespace Fish;
using Fish::msggen_fill::Fill;

// Fish and bullets draw from the same small pool of 1 to 40, so a capture or lock often names an
// id that an earlier message introduced. A wider pool would make such hits rare.
int Id(HostileFiller& f) { return f.Chance(0.85) ? static_cast<int>(f.Between(1, 40)) : f.Int(); }
// Four in five are 1 to 25; the rest split evenly, so about one in ten is 100 and one in ten is
// any number.
int Kind(HostileFiller& f) {
  if (f.Chance(0.8)) return static_cast<int>(f.Between(1, 25));
  return f.Chance(0.5) ? 100 : f.Int();
}
// The shared draw for small non-negative fields: nine times in ten 0 to high, otherwise any
// number.
int Small(HostileFiller& f, int high) {
  return f.Chance(0.9) ? static_cast<int>(f.Between(0, high)) : f.Int();
}

// Sends zero to eight fish. Ids are drawn independently, so one message can name the same fish
// twice or repeat one already swimming.
loopback::Bytes AddFish(HostileFiller& f) {
  MSG_FISH_NOTIFY_ADD_FISH m;
  for (int64_t i = f.Between(0, 8); i > 0; --i) {
    MSG_FISH_NOTIFY_ADD_FISH_FishItem item;
    item.fishId = Id(f);
    item.kind = Kind(f);
    item.halo = Small(f, 4);
    item.coinValue = Small(f, 150);
    item.trackId = f.Chance(0.9) ? static_cast<int>(f.Between(1, 8)) : f.Int();  // 7 is empty, 8 missing
    item.delay = f.Chance(0.8) ? static_cast<int>(f.Between(0, 20)) : f.Int();
    item.speed = f.Chance(0.8) ? static_cast<int>(f.Between(0, 40)) : f.Int();
    // The values 0 to 3 cover each combination of the two lowest bits.
    item.flags = Small(f, 3);
    item.offsetX = f.Chance(0.8) ? static_cast<int>(f.Between(-200, 200)) : f.Int();
    item.offsetY = f.Chance(0.8) ? static_cast<int>(f.Between(-200, 200)) : f.Int();
    item.rotation = f.Chance(0.8) ? static_cast<int>(f.Between(-360, 360)) : f.Int();
    m.fishes.Get().push_back(item);
  }
  return loopback::Encode(m);
}

// The size starts at 1 here, whereas SizeNotify goes down to -5, so zero and negative sizes in a
// shot come just from the unrestricted draw.
loopback::Bytes FireNotify(HostileFiller& f) {
  MSG_FISH_FIRE_NOTIFY m;
  m.chair = f.Chair();
  m.angle = f.Chance(0.8) ? static_cast<int>(f.Between(-90, 90)) : f.Int();
  m.size = f.Chance(0.8) ? static_cast<int>(f.Between(1, 1000)) : f.Int();
  m.bulletId = Id(f);
  return loopback::Encode(m);
}

// The total gold is drawn apart from the gold of the listed fish, so the two seldom agree. The
// list may be empty, which gives a capture that names no fish.
loopback::Bytes CaptureNotify(HostileFiller& f) {
  MSG_FISH_CAPTURE_NOTIFY m;
  m.chair = f.Chair();
  m.bulletId = Id(f);
  m.gold = f.Chance(0.7) ? static_cast<int>(f.Between(0, 5000)) : f.Int();
  m.grade = f.Chance(0.8) ? static_cast<int>(f.Between(0, 150)) : f.Int();
  for (int64_t i = f.Between(0, 5); i > 0; --i) {
    MSG_FISH_CAPTURE_NOTIFY_FishItem item;
    item.fishId = Id(f);
    item.kind = Kind(f);
    item.gold = f.Int();
    m.fishes.Get().push_back(item);
  }
  return loopback::Encode(m);
}

loopback::Bytes LockNotify(HostileFiller& f) {
  MSG_FISH_LOCK_NOTIFY m;
  m.chair = f.Chair();
  // Zero lies outside the usual ids of Id, so it gets its own share of one in five.
  m.fishId = f.Chance(0.2) ? 0 : Id(f);
  return loopback::Encode(m);
}

loopback::Bytes SizeNotify(HostileFiller& f) {
  MSG_FISH_ADJUST_PAO_NOTIFY m;
  m.chair = f.Chair();
  m.size = f.Chance(0.8) ? static_cast<int>(f.Between(-5, 1000)) : f.Int();
  return loopback::Encode(m);
}

// The list of sizes and the seats are drawn separately, so a seat's size need not occur in the
// list, and either can be empty.
loopback::Bytes Welcome(HostileFiller& f) {
  MSG_FISH_NOTIFY_WELCOME m;
  m.stage = Small(f, 5);
  for (int64_t i = f.Between(0, 6); i > 0; --i) m.sizes.Get().emplace_back(Small(f, 1000));
  for (int64_t i = f.Between(0, 6); i > 0; --i) {
    // Indexing by chair creates the seat or returns the one already there. A repeated chair
    // overwrites its earlier values, so six rounds can leave fewer than six seats.
    MSG_FISH_NOTIFY_WELCOME_SeatItem& seat = m.seats[f.Chair()];
    seat.size = Small(f, 1000);
    seat.lockFishId = f.Chance(0.5) ? 0 : Id(f);
  }
  return loopback::Encode(m);
}

loopback::Bytes Stage(HostileFiller& f) {
  MSG_FISH_NOTIFY_STAGE_CHANGED m;
  m.stage = Small(f, 5);
  return loopback::Encode(m);
}

// Up to 20 entries with kinds mostly from 1 to 25 make repeated kinds likely, each with its own
// number.
loopback::Bytes Kinds(HostileFiller& f) {
  MSG_FISH_KIND_LIST_REPLY m;
  for (int64_t i = f.Between(0, 20); i > 0; --i) {
    MSG_FISH_KIND_LIST_REPLY_FishItem item;
    item.kind = Kind(f);
    item.number = f.Int();
    m.kinds.Get().push_back(item);
  }
  return loopback::Encode(m);
}

// Sets just the name and the minutes; other fields keep their defaults.
loopback::Bytes MatchRules(HostileFiller& f) {
  trelon::MSG_KMATCH_NOTIFY_RULES m;
  m.matchName = f.Text();
  m.matchMinutes = Small(f, 10);
  return loopback::Encode(m);
}

loopback::Bytes MatchBegin(HostileFiller& f) {
  trelon::MSG_KMATCH_NOTIFY_STAGE_BEGIN m;
  // The qualified name is needed because the using declaration at the top brings in Fish's Fill
  // alone. The seconds are set after it, so that they stay near a real countdown, with a few
  // negative values.
  trelon::msggen_fill::Fill(m, f);
  m.secondsLeft = f.Chance(0.8) ? static_cast<int>(f.Between(-5, 200)) : f.Int();
  return loopback::Encode(m);
}

loopback::Bytes MatchScore(HostileFiller& f) {
  trelon::MSG_KMATCH_NOTIFY_SCORE m;
  trelon::msggen_fill::Fill(m, f);
  // Replaces the random id from Fill, which would hardly ever match a player at the table.
  m.userId = f.UserId();
  m.secondsLeft = f.Chance(0.8) ? static_cast<int>(f.Between(-5, 200)) : f.Int();
  return loopback::Encode(m);
}

loopback::Bytes MatchOut(HostileFiller& f) {
  trelon::MSG_KMATCH_NOTIFY_BE_OUT m;
  m.rank = Small(f, 100);
  for (int64_t i = f.Between(0, 4); i > 0; --i) {
    trelon::TGD_MATCH_COIN coin;
    // The second choice is reached in six cases of ten and halves them: 40% get the first name,
    // 30% the second and 30% random text.
    coin.name = f.Chance(0.4) ? "岚禾券" : f.Chance(0.5) ? "金币" : f.Text();
    coin.amount = f.Int();
    m.prizes.Get().coins.Get().push_back(coin);
  }
  return loopback::Encode(m);
}

}  // namespace

// AddFish stands here three times, FireNotify and CaptureNotify twice, which gives them a larger
// share of the entries. Naming the message in HostileOf picks the right overload of Fill.
KESTOV_HOSTILE_GAME(trelon::PID_FISH, 4, HostileOf<MSG_FISH_ADJUST_PAO_NOTIFY>(&Fill),
                    HostileOf<MSG_FISH_FIRE_NOTIFY>(&Fill), HostileOf<MSG_FISH_CAPTURE_NOTIFY>(&Fill),
                    HostileOf<MSG_FISH_LOCK_NOTIFY>(&Fill), HostileOf<MSG_FISH_KIND_LIST_REPLY>(&Fill),
                    HostileOf<MSG_FISH_NOTIFY_WELCOME>(&Fill),
                    HostileOf<MSG_FISH_NOTIFY_STAGE_CHANGED>(&Fill),
                    HostileOf<MSG_FISH_NOTIFY_ADD_FISH>(&Fill), HostileOf<MSG_FISH_ADJUST_PAO_REPLY>(&Fill),
                    HostileOf<MSG_FISH_FIRE_REPLY>(&Fill), HostileOf<MSG_FISH_CAPTURE_REPLY>(&Fill),
                    Hostile("fish on tracks", AddFish), Hostile("fish on tracks", AddFish),
                    Hostile("fish on tracks", AddFish), Hostile("a shot", FireNotify),
                    Hostile("a shot", FireNotify), Hostile("a capture", CaptureNotify),
                    Hostile("a capture", CaptureNotify), Hostile("a lock", LockNotify),
                    Hostile("a cannon size", SizeNotify), Hostile("a fish welcome", Welcome),
                    Hostile("a stage", Stage), Hostile("the kinds", Kinds),
                    Hostile("knock-out rules", MatchRules), Hostile("knock-out stage", MatchBegin),
                    Hostile("knock-out score", MatchScore), Hostile("knock-out out", MatchOut));
