// The hostile-server harness: the real client seated at a game's table against the
// loopback server, fed a long stream of well-formed messages of the framework's
// and the game's opcodes with random field values (chairs, cards, lengths and
// indices out of range, repeated and out-of-order phases), the engine's clock
// moving between them. The table must never crash nor read out of bounds (the
// harness runs under ASan and UBSan).
//
// Each game adds one file, tests/hostile/games/<Game>.cpp, listing its opcodes:
//
//   #include "HostileServer.h"
//   #include "Lord/lord_messages_fill.h"
//   KESTOV_HOSTILE_GAME(trelon::PID_LORD, 3,
//       HostileOf<lord::MSG_LORD_DEAL_NOTIFY>(&lord::msggen_fill::Fill),
//       HostileOf<lord::MSG_LORD_PLAY_NOTIFY>(&lord::msggen_fill::Fill),
//       Hostile("a deal of 17 known cards", [](HostileFiller& f) { ... return bytes; }));
//
// HostileOf fills every field of a message class from the filler (the catalogue's
// generated Fill); Hostile takes any builder for messages whose shape matters
// (a voice clip with a header, a hand of real cards). The framework's own
// messages are in games/Framework.cpp and go to every table.
//
// In CI each table gets a fixed seed and a bounded number of messages. By hand:
//   HOSTILE_SEED=random HOSTILE_MESSAGES=1000000 build/.../hostile_server_test --gtest_filter='*5001*'
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "loopback_server/Messages.h"
#include "loopback_server/Wire.h"
#include "protocol/trelon_types.h"
#include "tproto/Message.h"

// Random field values that a hostile server would send: mostly values a table
// meets (chairs around the table's, the seated players' ids, small counts), often
// the edges (negative, the limits of 32 bits, one past the end), sometimes noise.
class HostileFiller {
 public:
  HostileFiller(uint64_t seed, int32_t chairCount, std::vector<uint32_t> userIds);

  int Int();
  bool Bool();
  unsigned int Fixed();
  std::string Text();
  int Count();

  // One of the seated players' ids (or another).
  uint32_t UserId();
  // A chair, often outside [0, chair count).
  int32_t Chair();
  // A whole number in [low, high].
  int64_t Between(int64_t low, int64_t high);
  // True with the probability.
  bool Chance(double probability);
  std::mt19937_64& engine() { return random_; }

 private:
  std::mt19937_64 random_;
  int32_t chairCount_;
  std::vector<uint32_t> userIds_;
};

// The route a message arrives on.
enum class HostileRoute { kTable, kScene, kLobby, kService1013 };

struct HostileMessage {
  std::string name;
  HostileRoute route = HostileRoute::kTable;
  std::function<loopback::Bytes(HostileFiller& filler)> build;
};

// A message of class Msg with every field from the filler.
template <class Msg>
HostileMessage HostileOf(void (*fill)(Msg&, HostileFiller&), HostileRoute route = HostileRoute::kTable) {
  HostileMessage message;
  Msg sample;
  message.name = std::to_string(sample.GetOpcode());
  message.route = route;
  message.build = [fill](HostileFiller& filler) {
    Msg m;
    fill(m, filler);
    return loopback::Encode(m);
  };
  return message;
}

inline HostileMessage Hostile(std::string name, std::function<loopback::Bytes(HostileFiller&)> build,
                              HostileRoute route = HostileRoute::kTable) {
  HostileMessage message;
  message.name = std::move(name);
  message.route = route;
  message.build = std::move(build);
  return message;
}

struct HostileGame {
  trelon::PID pid = 0;  // 0: the framework's messages, sent to every table
  int32_t chairCount = 0;
  std::vector<HostileMessage> messages;
};

// Names the stream on out before it runs, flushed, so that a run a sanitizer or a
// kill ends still says how to repeat it.
void AnnounceHostileStream(std::FILE* out, trelon::PID pid, uint64_t seed, long count);

bool RegisterHostileGame(HostileGame game);
const std::vector<HostileGame>& HostileGames();

#define KESTOV_HOSTILE_CONCAT2(a, b) a##b
#define KESTOV_HOSTILE_CONCAT(a, b) KESTOV_HOSTILE_CONCAT2(a, b)
#define KESTOV_HOSTILE_GAME(pid, chairs, ...)                                     \
  static const bool KESTOV_HOSTILE_CONCAT(kestov_hostile_registered_, __LINE__) = \
      RegisterHostileGame(HostileGame{(pid), (chairs), {__VA_ARGS__}})
