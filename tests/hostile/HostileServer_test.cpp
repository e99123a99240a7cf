// Runs the hostile-server harness at the table of every lobby game (the game's
// own table when its module is built, else the stand-in), and the framework's
// messages alone at a probe table of four chairs and at Texas Hold'em's list of
// players. HOSTILE_SEED (a number, or "random") and HOSTILE_MESSAGES override
// the fixed seeds and the bounded counts of CI; scripts/hostile.sh runs long
// rounds of random seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "GameEngine/IGameModule.h"
#include "HostileServer.h"
#include "testkit/ProbeTable.h"
#include "testkit/GameTableEnv.h"
#include "engine/engine.h"

namespace {

using testkit::GameTableEnv;

const trelon::PID kLobbyGames[] = {5001, 5002, 5003, 5004, 5007, 5008, 6001, 6007, 6011, 6012, 6013,
                                   6014, 6015, 6016, 6017, 6018, 6020, 6030, 7001, 7002, 7003};

// One stream of CI: a game's table, a fixed seed and a count of messages.
struct HostileStream {
  trelon::PID pid;
  uint64_t seed;
  long messages;
};

void PrintTo(const HostileStream& stream, std::ostream* out) {
  *out << "game " << stream.pid << ", seed " << stream.seed << ", " << stream.messages << " messages";
}

// CI's streams: every game gets kCiSeeds (round * 100000 + the game's id, as the
// long runs of scripts/hostile.sh name them) of kCiMessages each, which together
// find what one short stream missed; every stream that ever found a fault stays
// below with the count that found it.
const uint64_t kCiRounds[] = {20261226, 1100000, 1200000};
const long kCiMessages = 6000;
const HostileStream kFoundFaults[] = {
    {5003, 105003, 15000},  // a table player freed by a welcome without the local player
    {5003, 605003,
     40000},  // the phase clock's seconds at the top of an int; another user under the local key
    {6013, 106013, 15000},  // the set-aside stage + 1
    {7001, 107001, 15000},  // the countdown's seconds at the top of an int
    {7002, 507002, 15000},  // a move's coordinates mirrored as 8 - x
};

std::vector<HostileStream> CiStreams() {
  std::vector<HostileStream> streams;
  for (trelon::PID pid : kLobbyGames) {
    for (uint64_t round : kCiRounds)
      streams.push_back({pid, round + static_cast<uint64_t>(pid), kCiMessages});
    for (const HostileStream& found : kFoundFaults) {
      if (found.pid == pid) streams.push_back(found);
    }
  }
  return streams;
}

// By hand, HOSTILE_SEED (a number, or "random") runs one stream per game with
// that seed (the game's first stream; the others are skipped), and
// HOSTILE_MESSAGES sets the count of every stream.
bool SeedByHand() {
  const char* text = std::getenv("HOSTILE_SEED");
  return text && *text;
}

uint64_t Seed(uint64_t ciSeed) {
  if (!SeedByHand()) return ciSeed;
  const std::string text = std::getenv("HOSTILE_SEED");
  if (text == "random") return (static_cast<uint64_t>(std::random_device()()) << 32) ^ std::random_device()();
  return std::strtoull(text.c_str(), nullptr, 10);
}

long MessageCount(long ciCount) {
  const char* text = std::getenv("HOSTILE_MESSAGES");
  const long count = text ? std::strtol(text, nullptr, 10) : 0;
  return count > 0 ? count : ciCount;
}

const HostileGame* GameSet(trelon::PID pid) {
  for (const HostileGame& game : HostileGames()) {
    if (game.pid == pid) return &game;
  }
  return nullptr;
}

loopback::Route RouteOf(HostileRoute route, const GameTableEnv& env) {
  switch (route) {
    case HostileRoute::kTable:
      return env.TableRoute();
    case HostileRoute::kScene:
      return env.SceneRoute();
    case HostileRoute::kService1013:
      return loopback::Route{0, 0, 1013};
    case HostileRoute::kLobby:
    default:
      return loopback::Route{0, 0, 1003};
  }
}

// Seats the player at pid's table and feeds it count messages of the sets.
void Feed(trelon::PID pid, int32_t chairs, const std::vector<const HostileGame*>& sets, uint64_t seed,
          long count) {
  AnnounceHostileStream(stdout, pid, seed, count);
  // A long stream by hand outlives the server's default bounds (a minute and
  // 200,000 messages).
  loopback::ServerOptions options;
  options.max_lifetime_ms = std::numeric_limits<int>::max();
  options.max_messages = std::numeric_limits<size_t>::max();
  GameTableEnv env(options);
  ASSERT_TRUE(env.loggedIn());
  std::mt19937_64 setup(seed);
  const int32_t localChair = chairs > 0 ? static_cast<int32_t>(setup() % static_cast<uint64_t>(chairs)) : 0;
  TableSeating seating =
      GameTableEnv::Opponents(chairs > 0 ? chairs : 4, localChair, chairs > 1 ? chairs - 1 : 1);
  ASSERT_TRUE(env.EnterTable(pid, seating));
  ASSERT_TRUE(env.Drain());

  std::vector<uint32_t> ids = {GameTableEnv::kLocalUserId};
  for (const TableSeat& seat : seating.opponents) ids.push_back(seat.userId);
  HostileFiller filler(seed, seating.chairCount, ids);
  std::vector<const HostileMessage*> messages;
  for (const HostileGame* set : sets) {
    for (const HostileMessage& message : set->messages) messages.push_back(&message);
  }
  ASSERT_FALSE(messages.empty());
  // The stream's own lobby and scene messages take the player away from the table
  // (a leave-scene reply, another game's enter-scene reply): the player goes back,
  // so that the game's messages meet its table all through the stream.
  const CTableBase* ours = env.table();
  long returns = 0;
  for (long i = 0; i < count; ++i) {
    const HostileMessage& message = *messages[static_cast<size_t>(filler.Between(0, messages.size() - 1))];
    env.ServerSendsBytes(message.build(filler), RouteOf(message.route, env));
    if (filler.Chance(0.25)) {
      ASSERT_TRUE(env.Drain()) << "message " << i << " (" << message.name << ")";
      if (env.table() != ours) {
        ASSERT_TRUE(env.EnterTable(pid, seating)) << "back to the table after message " << i;
        ours = env.table();
        ++returns;
      }
    }
    if (filler.Chance(0.2)) {
      env.Advance(static_cast<double>(filler.Between(1, 120)) / 30.0);
    } else {
      env.Frame();
    }
  }
  ASSERT_TRUE(env.Drain());
  env.Advance(12.0);  // every timer the stream started runs out
  std::printf("[ HOSTILE  ] game %d: back at the table %ld times\n", pid, returns);
}

// A run that a sanitizer aborts never flushes stdout's buffer: the stream's name
// must be out before the first message.
TEST(HostileStreamTest, TheSeedAndCountAreOutBeforeTheStreamRuns) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
  std::FILE* out = fdopen(ends[1], "w");
  ASSERT_NE(out, nullptr);
  static char buffer[4096];
  setvbuf(out, buffer, _IOFBF, sizeof buffer);  // as stdout is when it goes to a file
  AnnounceHostileStream(out, 5003, 105003, 15000);
  char text[512] = {};
  const ssize_t got = read(ends[0], text, sizeof text - 1);
  std::fclose(out);
  close(ends[0]);
  ASSERT_GT(got, 0) << "the announcement waits in the buffer";
  EXPECT_NE(std::string(text).find("game 5003"), std::string::npos) << text;
  EXPECT_NE(std::string(text).find("HOSTILE_SEED=105003 HOSTILE_MESSAGES=15000"), std::string::npos) << text;
}

class HostileServerTest : public ::testing::TestWithParam<HostileStream> {};

TEST_P(HostileServerTest, TheTableSurvivesAStreamOfHostileMessages) {
  const HostileStream& stream = GetParam();
  const std::vector<HostileStream> all = CiStreams();
  const bool firstOfGame = std::find_if(all.begin(), all.end(), [&](const HostileStream& s) {
                             return s.pid == stream.pid;
                           })->seed == stream.seed;
  if (SeedByHand() && !firstOfGame) GTEST_SKIP() << "HOSTILE_SEED runs one stream per game";
  std::vector<const HostileGame*> sets = {GameSet(0)};
  const HostileGame* own = GameSet(stream.pid);
  if (own) sets.push_back(own);
  Feed(stream.pid, own ? own->chairCount : 4, sets, Seed(stream.seed), MessageCount(stream.messages));
}

INSTANTIATE_TEST_SUITE_P(Games, HostileServerTest, ::testing::ValuesIn(CiStreams()),
                         [](const ::testing::TestParamInfo<HostileStream>& info) {
                           return "game" + std::to_string(info.param.pid) + "_seed" +
                                  std::to_string(info.param.seed);
                         });

// The framework alone at a probe table, where every seat can be taken (a game id
// whose module this build does not hold lends its id; with every game built, an
// id that is no game).
TEST(HostileFrameworkTest, AProbeTableOfFourChairsSurvives) {
  trelon::PID probe = 9999;
  for (trelon::PID pid : kLobbyGames) {
    if (pid == trelon::PID_TEXAS || IsGameModuleBuilt(pid)) continue;
    probe = pid;
    break;
  }
  RegisterProbeModule(probe, 4);
  Feed(probe, 4, {GameSet(0)}, Seed(kCiRounds[0] + static_cast<uint64_t>(probe)), MessageCount(kCiMessages));
}

TEST(HostileFrameworkTest, TexasHoldemsListOfPlayersSurvives) {
  if (IsGameModuleBuilt(trelon::PID_TEXAS)) GTEST_SKIP() << "Texas Hold'em's own table runs above";
  RegisterProbeModule(trelon::PID_TEXAS, 9);
  Feed(trelon::PID_TEXAS, 9, {GameSet(0)}, Seed(kCiRounds[0] + trelon::PID_TEXAS), MessageCount(kCiMessages));
}

}  // namespace
