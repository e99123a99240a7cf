// "config.xml": the server-pushed client configuration.
//
//   <anyRoot version="N">                       required integer: configuration version
//     <jiuji limitGold="G"/>                    optional: relief-gold limit
//     <servers>                                 required
//       <item ip="host" port="P"/>              taken when ip is present and 1 <= P <= 65534
//     </servers>
//     <activities>                              optional
//       <item id="I" logo="L" content=".." url=".."/>   id and logo required
//     </activities>
//   </anyRoot>
//
// Loading applies the values step by step as it reads them: a file that has a version
// but no "servers" element fails after setting the version (and the limit). Values are
// not reset first: a file without "jiuji" keeps the previous limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SERVER_ITEM {
  std::string host;
  uint16_t port = 0;
  bool operator==(const SERVER_ITEM& o) const { return host == o.host && port == o.port; }
};

struct ACTIVITY_ITEM {
  int32_t id = 0;
  int32_t logo = 0;
  std::string content;
  std::string url;
};

namespace gameengine {

struct ConfigValues {
  int32_t version = 0;
  int32_t jiujiLimit = 2000;
  std::vector<SERVER_ITEM> servers;
  std::vector<ACTIVITY_ITEM> activities;
};

// Loads one document into values (see above); true on success.
bool LoadConfigText(const char* data, size_t size, ConfigValues& values);

}  // namespace gameengine
