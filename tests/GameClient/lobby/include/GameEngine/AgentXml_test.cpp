/*
 * Checks how ApplyAgentXml lays the values found in an XML text over an AgentSettings: what is
 * present replaces the default, what is absent keeps its value, and a text that cannot be used
 * returns false and changes nothing.
 */
#include "GameEngine/AgentXml.h"

#include <gtest/gtest.h>

namespace gameengine {
namespace {

bool apply(const std::string& text, AgentSettings& s) { return ApplyAgentXml(text.data(), text.size(), s); }

TEST(AgentXml, DefaultsAreTheAndroidAgents) {
  AgentSettings s;
  EXPECT_EQ(s.appId, 4001);
  EXPECT_EQ(s.clientPartner, 1);
  EXPECT_EQ(s.defaultPid, 5001);
  EXPECT_FALSE(s.anonymousLogin);
  EXPECT_TRUE(s.platformLogin);
}

TEST(AgentXml, ReadsEveryElement) {
  AgentSettings s;
  ASSERT_TRUE(apply(R"(<agent>
    <Login Anonymous="true" platformLogin="false"/>
    <versions buildVersion="12" version="1.2.3"/>
    <AppId>4002</AppId><PartnerId>7</PartnerId><ExpectedSid>3</ExpectedSid>
    <UpdateAddr>update.example:80</UpdateAddr><DefaultPid>6007</DefaultPid>
    <ShareWords>来玩</ShareWords></agent>)",
                    s));
  EXPECT_TRUE(s.anonymousLogin);
  EXPECT_FALSE(s.platformLogin);
  EXPECT_EQ(s.buildVersion, 12);
  EXPECT_EQ(s.version, "1.2.3");
  EXPECT_EQ(s.appId, 4002);
  EXPECT_EQ(s.clientPartner, 7);
  EXPECT_EQ(s.expectedSid, 3);
  EXPECT_EQ(s.updateAddr, "update.example:80");
  EXPECT_EQ(s.defaultPid, 6007);
  EXPECT_EQ(s.shareWords, "来玩");
}

TEST(AgentXml, MissingPartsKeepTheirValues) {
  AgentSettings s;
  // The root's name does not matter, and an AppId element without text counts as absent, so the id
  // stays 4001.
  ASSERT_TRUE(apply(R"(<a><Login Anonymous="true"/><AppId/></a>)", s));
  EXPECT_TRUE(s.anonymousLogin);
  EXPECT_TRUE(s.platformLogin);
  EXPECT_EQ(s.appId, 4001);
  EXPECT_EQ(s.buildVersion, 0);
}

TEST(AgentXml, BrokenDocumentChangesNothing) {
  for (const char* text : {"", "<a>", "<?xml version=\"1.0\"?>"}) {
    AgentSettings s;
    // 9 is not the default, so a failed call that reset the settings would be noticed as well as
    // one that half applied them.
    s.appId = 9;
    EXPECT_FALSE(apply(text, s)) << text;
    EXPECT_EQ(s.appId, 9);
  }
}

}  // namespace
}  // namespace gameengine
