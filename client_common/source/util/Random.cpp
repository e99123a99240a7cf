/*
 * Hands each draw to the installed source if there is one, otherwise to lrand48, which is seeded
 * the first time that path is taken.
 */
#include "util/Random.h"

#include <cstdlib>
#include <ctime>
#include <utility>

namespace Kestov {
namespace {

std::function<long()>& source() {
  static std::function<long()> f;
  return f;
}

}  // namespace

long RandomDraw() {
  if (source()) return source()();
  static const bool seeded = [] {
    srand48(static_cast<long>(time(nullptr)));
    return true;
  }();
  (void)seeded;
  return lrand48();
}

void SetRandomSource(std::function<long()> draw) { source() = std::move(draw); }

}  // namespace Kestov
