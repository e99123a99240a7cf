/*
 * Picks the host and port for a connection attempt from a shuffled working list, reloaded through
 * source_ whenever it runs empty.
 */
#include "GameEngine/ServerList.h"

#include <utility>

#include "GameEngine/IDataStorage.h"
#include "GameEngine/ServiceClock.h"

ServerList::ServerList() : ServerList([] { return IDataStorage::shareDataStorage()->getServerList(); }) {}

ServerList::ServerList(Source source) : source_(std::move(source)) {}

bool ServerList::SelectOne(std::string& host, uint16_t& port) {
  const int64_t now = gameengine::NowSeconds();
  // Drops the previous pick when it is at most 59 seconds old: one made at 100 goes at 159 and
  // stays at 160.
  if (!candidates_.empty() && lastPickTime_ + 59 >= now) candidates_.pop_back();
  if (candidates_.empty()) {
    candidates_ = source_ ? source_() : std::vector<SERVER_ITEM>{};
    for (size_t i = 1; i < candidates_.size(); ++i) {
      size_t j = static_cast<size_t>(gameengine::RandomDraw()) % (i + 1);
      std::swap(candidates_[i], candidates_[j]);
    }
    lastPickTime_ = 0;
  }
  if (candidates_.empty()) return false;
  host = candidates_.back().host;
  port = candidates_.back().port;
  lastPickTime_ = now;
  return true;
}
