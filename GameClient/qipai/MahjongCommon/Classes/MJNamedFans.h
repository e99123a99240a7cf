// The fan list both national-standard rule sets send at a game end: records
// of a fan's name and count, read here (their dealers write it: MJEncode.h).
#pragma once

#include <string>
#include <vector>

#include "util/StringFormat.h"

namespace MJCore {

// The fan line's items: "%s%d番   " (name, count) per fan, in order.
template <class Fans>
std::vector<std::string> NamedFanItems(const Fans& fans) {
  std::vector<std::string> items;
  for (size_t i = 0; i < fans.size(); ++i)
    items.push_back(Kestov::string_format2_t("%s%d番   ", fans[i].name.Get().c_str(), fans[i].count.Get()));
  return items;
}

}  // namespace MJCore
