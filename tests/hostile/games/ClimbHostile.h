// What the hostile-server harness feeds both climbing games (Dou Di Zhu and the
// Tangshan game): cards of the deck mixed with face-down bytes, jokers and noise,
// and a play of such cards by a seated chair, each under the game's own class.
#pragma once

#include <string>

#include "HostileServer.h"

namespace climbhostile {

// Cards of the deck, at times with a face-down byte, a joker or noise among them.
inline std::string SomeCards(HostileFiller& f, int low, int high) {
  std::string cards;
  for (int64_t i = 0, n = f.Between(low, high); i < n; ++i) {
    if (f.Chance(0.9)) {
      cards.push_back(static_cast<char>(f.Between(1, 13) << 4 | f.Between(0, 3)));
    } else if (f.Chance(0.5)) {
      cards.push_back(static_cast<char>(0xE0 + f.Between(0, 3)));
    } else {
      cards.push_back(static_cast<char>(f.Between(0, 255)));
    }
  }
  return cards;
}

// A play of up to six cards by a seated chair, the rest of it as Fill leaves it;
// the next chair at times none (255).
template <class Play, void (*Fill)(Play&, HostileFiller&)>
loopback::Bytes SomePlay(HostileFiller& f) {
  Play play;
  Fill(play, f);
  play.chair = f.Chair();
  play.nextChair = f.Chance(0.2) ? 255 : f.Chair();
  play.cards = SomeCards(f, 0, 6);
  return loopback::Encode(play);
}

}  // namespace climbhostile
