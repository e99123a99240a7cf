#include "GameEngine/ServerList.h"

#include <gtest/gtest.h>

#include <deque>

#include "GameEngine/ServiceClock.h"
#include "util/Time.h"

namespace {

// Time in seconds and a scripted random source for the shuffle.
class ServerListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gameengine::SetRandomForTest([this] {
      if (draws.empty()) return 0L;
      long d = draws.front();
      draws.pop_front();
      return d;
    });
  }
  void TearDown() override { gameengine::SetRandomForTest(nullptr); }
  std::string pick(ServerList& list) {
    std::string host;
    uint16_t port = 0;
    if (!list.SelectOne(host, port)) return "none";
    return host + ":" + std::to_string(port);
  }

  Kestov::ManualClock clock{1700000000000LL};
  std::deque<long> draws;
  std::vector<SERVER_ITEM> configured{{"A", 1}, {"B", 2}};
  int reloads = 0;
  ServerList::Source source = [this] {
    ++reloads;
    return configured;
  };
};

TEST_F(ServerListTest, QuickFailuresMoveOnThenReloadAndReshuffle) {
  ServerList list(source);
  draws = {1};  // i = 1: j = 1 % 2 = 1, no swap: B stays last
  EXPECT_EQ(pick(list), "B:2");
  clock.Advance(1000 * (10));
  EXPECT_EQ(pick(list), "A:1");  // B failed quickly and is dropped
  clock.Advance(1000 * (10));
  draws = {0};                   // j = 0: swap, A last
  EXPECT_EQ(pick(list), "A:1");  // A dropped, list empty: reload and reshuffle
  EXPECT_EQ(reloads, 2);
}

TEST_F(ServerListTest, APickAMinuteOrMoreLaterKeepsTheServer) {
  struct Case {
    int64_t gap;
    const char* second;
  } cases[] = {{60, "B:2"}, {600, "B:2"}, {59, "A:1"}, {0, "A:1"}};
  for (const Case& c : cases) {
    ServerList list(source);
    draws = {1};
    EXPECT_EQ(pick(list), "B:2");
    clock.Advance(1000 * (c.gap));
    EXPECT_EQ(pick(list), c.second) << "gap " << c.gap;
  }
}

TEST_F(ServerListTest, NoServerConfiguredNeverPicks) {
  configured.clear();
  ServerList list(source);
  EXPECT_EQ(pick(list), "none");
  clock.Advance(1000 * (100));
  EXPECT_EQ(pick(list), "none");
  EXPECT_EQ(reloads, 2);
}

TEST_F(ServerListTest, ShuffleIsTheDescribedFisherYates) {
  configured = {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}};
  ServerList list(source);
  // i=1: j=0 -> B A C D; i=2: j=2%3=2 -> same; i=3: j=5%4=1 -> B D C A
  draws = {0, 2, 5};
  EXPECT_EQ(pick(list), "A:1");
  const auto& c = list.candidates();
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].host, "B");
  EXPECT_EQ(c[1].host, "D");
  EXPECT_EQ(c[2].host, "C");
  EXPECT_EQ(c[3].host, "A");
}

TEST_F(ServerListTest, SingleServerIsRetriedForever) {
  configured = {{"only", 9}};
  ServerList list(source);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pick(list), "only:9");
    clock.Advance(1000 * (1));
  }
}

}  // namespace
