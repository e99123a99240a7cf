/*
 * Feeds short XML texts to LoadConfigText and checks what lands in ConfigValues and when the load
 * is refused. The load helper passes the caller's object by reference, so values from one load are
 * still there for the next. The root element's name does not matter, but an integer version and a
 * servers element are required, while jiuji and activities may be absent.
 */
#include "GameEngine/ConfigDocument.h"

#include <gtest/gtest.h>

namespace gameengine {
namespace {

bool load(const std::string& text, ConfigValues& v) { return LoadConfigText(text.data(), text.size(), v); }

TEST(ConfigDocument, ReadsEverySection) {
  ConfigValues v;
  ASSERT_TRUE(load(R"(<config version="7"><jiuji limitGold="3000"/>
    <servers><item ip="10.0.0.1" port="8000"/><item ip="h2" port="65534"/></servers>
    <activities><item id="1" logo="2" content="c" url="u"/></activities></config>)",
                   v));
  EXPECT_EQ(v.version, 7);
  EXPECT_EQ(v.jiujiLimit, 3000);
  ASSERT_EQ(v.servers.size(), 2u);
  EXPECT_EQ(v.servers[0], (SERVER_ITEM{"10.0.0.1", 8000}));
  EXPECT_EQ(v.servers[1], (SERVER_ITEM{"h2", 65534}));
  ASSERT_EQ(v.activities.size(), 1u);
  EXPECT_EQ(v.activities[0].url, "u");
}

TEST(ConfigDocument, ServerItemsOutsideThePortRangeOrWithoutIpAreSkipped) {
  ConfigValues v;
  // Ports 1 to 65534 are kept, so 0, -1 and 65535 drop out, as do the item without ip and the one
  // without port. A dropped item does not fail the load.
  ASSERT_TRUE(load(R"(<c version="1"><servers><item ip="a" port="0"/><item ip="b" port="65535"/>
    <item port="80"/><item ip="c"/><item ip="d" port="-1"/><item ip="e" port="1"/>
    <item ip="f" port="65534"/></servers></c>)",
                   v));
  ASSERT_EQ(v.servers.size(), 2u);
  EXPECT_EQ(v.servers[0].host, "e");
  EXPECT_EQ(v.servers[1].host, "f");
}

TEST(ConfigDocument, ActivitiesNeedIdAndLogo) {
  ConfigValues v;
  ASSERT_TRUE(load(R"(<c version="1"><servers/><activities><item id="1" content="x"/>
    <item id="2" logo="3"/><item logo="4"/></activities></c>)",
                   v));
  ASSERT_EQ(v.activities.size(), 1u);
  EXPECT_EQ(v.activities[0].id, 2);
  EXPECT_EQ(v.activities[0].logo, 3);
  EXPECT_EQ(v.activities[0].content, "");
}

TEST(ConfigDocument, Failures) {
  const char* cases[] = {
      "",
      "not xml <",
      R"(<c><servers/></c>)",              // no version
      R"(<c version="x"><servers/></c>)",  // version not an integer
      R"(<c version="3"></c>)",            // no servers
  };
  for (const char* text : cases) {
    ConfigValues v;
    EXPECT_FALSE(load(text, v)) << text;
  }
}

TEST(ConfigDocument, ValuesReadBeforeAFailureStaySetAndAreNotReset) {
  ConfigValues v;
  v.servers = {{"old", 1}};
  EXPECT_FALSE(load(R"(<c version="3"><jiuji limitGold="10"/></c>)", v));
  EXPECT_EQ(v.version, 3);
  EXPECT_EQ(v.jiujiLimit, 10);
  EXPECT_EQ(v.servers.size(), 1u);  // untouched by the failed load

  // An empty servers element counts as present, so the load succeeds and clears the old entry.
  ASSERT_TRUE(load(R"(<c version="4"><servers/></c>)", v));
  EXPECT_EQ(v.jiujiLimit, 10);  // no jiuji: the previous limit stays
  EXPECT_TRUE(v.servers.empty());
}

}  // namespace
}  // namespace gameengine
