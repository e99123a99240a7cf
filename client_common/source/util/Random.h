// The client's one source of randomness. Everything random that a player sees
// draws from it: the server-list shuffle, the random layout of the board game, the
// shake's offsets, the Pai Gow chip spots, the tiles of the wild-tile reveal.
//
// By default it is the process-wide 48-bit generator (lrand48), seeded once from
// the time on the first draw. Tests and the desktop host install a source of their
// own, so that a shuffle or a layout comes out the same on every run. Main thread.
#pragma once

#include <functional>

namespace Kestov {

// A draw in [0, 2^31), as lrand48 gives.
long RandomDraw();

// Installs a source of draws in [0, 2^31); an empty function restores lrand48.
void SetRandomSource(std::function<long()> draw);

}  // namespace Kestov
