// Which game server the next connection attempt goes to.
//
// A shuffled copy of the configured servers; the last entry is the current pick. A
// pick made less than 60 whole seconds after the previous one drops the previous
// server first (it failed or dropped quickly); when none is left the configured list
// is reloaded and reshuffled. So a server is kept while each attempt lasts a minute or
// more, and the client never runs out of servers while any is configured.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameEngine/ConfigDocument.h"

class ServerList {
 public:
  using Source = std::function<std::vector<SERVER_ITEM>()>;

  // Reloads from the configuration store.
  ServerList();
  // Reloads from the given source (tests).
  explicit ServerList(Source source);

  // The server to try now; false when none is configured.
  bool SelectOne(std::string& host, uint16_t& port);

  const std::vector<SERVER_ITEM>& candidates() const { return candidates_; }

 private:
  Source source_;
  std::vector<SERVER_ITEM> candidates_;
  int64_t lastPickTime_ = 0;
};
