// What the hostile messages of NiuNiu and TRSX share: card bytes, the length of a
// list by chair and its flags. The server sends five entries a list; a hostile one
// sends any number.
#pragma once

#include <string>

#include "HostileServer.h"

namespace banker_hostile {

// Card bytes: a share `real` of them real cards, the rest face-down or noise.
inline std::string Cards(HostileFiller& f, int count, double real) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (f.Chance(real)) {
      out.push_back(static_cast<char>(f.Between(1, 13) << 4 | f.Between(0, 3)));
    } else {
      out.push_back(static_cast<char>(f.Chance(0.5) ? 0 : f.Between(0, 255)));
    }
  }
  return out;
}

// Mostly five, else 0 to 7.
inline int Length(HostileFiller& f) { return f.Chance(0.7) ? 5 : static_cast<int>(f.Between(0, 7)); }

template <class List>
void Flags(HostileFiller& f, List& list) {
  for (int i = 0, n = Length(f); i < n; ++i) list.Get().emplace_back(f.Chance(0.6));
}

}  // namespace banker_hostile
