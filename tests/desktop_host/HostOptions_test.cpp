/*
 * Pins down how ParseHostOptions fills a HostOptions from a command line. The tests go through the
 * parse helper and start from default-constructed options, so a field the arguments leave out
 * shows its default. Accepted command lines come first; the closing table holds rejected ones,
 * each of which must return false and also leave a message in error.
 */
#include "HostOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool parse(std::vector<const char*> args, HostOptions* options, std::string* error) {
  // Slot 0 of argv is the program name, as main receives it. args is a copy, so the insert leaves
  // the caller's list alone. The strings are literals, so the parser must not write through the
  // char** it gets.
  args.insert(args.begin(), "gameclient");
  return ParseHostOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), options, error);
}

TEST(HostOptions, WithoutArgumentsTheLobbyRunsInProcess) {
  HostOptions options;
  std::string error;
  ASSERT_TRUE(parse({}, &options, &error));
  EXPECT_TRUE(options.inProcessServer);
  EXPECT_EQ(options.seconds, 0);
}

TEST(HostOptions, ServerAndSeconds) {
  HostOptions options;
  std::string error;
  ASSERT_TRUE(
      parse({"--server", "game.example:9000", "--seconds", "2.5", "--data", "/tmp/x", "--drop-every", "3"},
            &options, &error));
  EXPECT_DOUBLE_EQ(options.dropEvery, 3);
  EXPECT_FALSE(options.inProcessServer);
  EXPECT_EQ(options.host, "game.example");
  EXPECT_EQ(options.port, 9000);
  EXPECT_DOUBLE_EQ(options.seconds, 2.5);
  EXPECT_EQ(options.data, "/tmp/x");
}

TEST(HostOptions, PlayAGameForSomeHands) {
  HostOptions options;
  std::string error;
  ASSERT_TRUE(parse({"--play", "5001", "--hands", "3"}, &options, &error));
  EXPECT_EQ(options.play, 5001);
  EXPECT_EQ(options.hands, 3);
  EXPECT_TRUE(options.inProcessServer);
  HostOptions lobby;
  ASSERT_TRUE(parse({}, &lobby, &error));
  // Zero means not asked for; the table below refuses --play 0, so the command line can't produce
  // it.
  EXPECT_EQ(lobby.play, 0);
  EXPECT_EQ(lobby.enter, 0);
}

TEST(HostOptions, EnterAGamesRecommendedRoom) {
  HostOptions options;
  std::string error;
  ASSERT_TRUE(parse({"--enter", "6007"}, &options, &error));
  EXPECT_EQ(options.enter, 6007);
  EXPECT_EQ(options.play, 0);
}

TEST(HostOptions, ServeAGamesTableAlone) {
  HostOptions options;
  std::string error;
  ASSERT_TRUE(parse({"--serve", "6011", "--seconds", "30"}, &options, &error));
  EXPECT_EQ(options.serve, 6011);
  EXPECT_EQ(options.play, 0);
  EXPECT_EQ(options.seconds, 30);
  HostOptions lobby;
  ASSERT_TRUE(parse({}, &lobby, &error));
  EXPECT_EQ(lobby.serve, 0);
}

TEST(HostOptions, BadCommandLines) {
  // h:8x and 50x must fail whole, not be read as 8 and 50. A bare option name covers the missing
  // value.
  const std::vector<std::vector<const char*>> cases = {
      {"--server"},
      {"--server", "host"},
      {"--server", ":80"},
      {"--server", "h:0"},
      {"--server", "h:65535"},
      {"--server", "h:8x"},
      {"--seconds", "0"},
      {"--seconds", "abc"},
      {"--drop-every", "-1"},
      {"--what"},
      {"--play"},
      {"--play", "0"},
      {"--play", "50x"},
      {"--hands", "-2"},
      {"--enter"},
      {"--enter", "x"},
      {"--serve"},
      {"--serve", "0"},
  };
  for (const auto& args : cases) {
    // Fresh per row, so an earlier row's message can't satisfy the check.
    HostOptions options;
    std::string error;
    EXPECT_FALSE(parse(args, &options, &error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

}  // namespace
