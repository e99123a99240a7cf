// "Agent.xml": the build's platform settings, read once at start.
//
//   <anyRoot>
//     <Login Anonymous="bool" platformLogin="bool"/>
//     <versions buildVersion="int" version="text"/>
//     <AppId>int</AppId> <PartnerId>int</PartnerId> <ExpectedSid>int</ExpectedSid>
//     <UpdateAddr>text</UpdateAddr> <DefaultPid>int</DefaultPid> <ShareWords>text</ShareWords>
//   </anyRoot>
//
// Every element and attribute is optional: what is missing keeps its value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gameengine {

struct AgentSettings {
  bool anonymousLogin = false;  // the Android agent's defaults
  bool platformLogin = true;
  int32_t buildVersion = 0;
  std::string version;
  int32_t appId = 4001;
  int32_t clientPartner = 1;
  int32_t expectedSid = 0;
  std::string updateAddr;
  int32_t defaultPid = 5001;
  std::string shareWords;
};

// Applies the document to settings; false (and nothing changed) on a parse error or
// without a root element.
bool ApplyAgentXml(const char* data, size_t size, AgentSettings& settings);

}  // namespace gameengine
