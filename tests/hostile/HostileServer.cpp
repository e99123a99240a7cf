/*
 * Draws the random field values for hostile messages and keeps the list of games that registered
 * message sets. The value methods share one generator, so a seed repeats a stream only while the
 * order and number of draws stay the same. Most of them first draw which kind of value to make,
 * then the value itself, mixing plausible values with edges and noise.
 */
#include "HostileServer.h"

#include <climits>

HostileFiller::HostileFiller(uint64_t seed, int32_t chairCount, std::vector<uint32_t> userIds)
    : random_(seed), chairCount_(chairCount), userIds_(std::move(userIds)) {}

int64_t HostileFiller::Between(int64_t low, int64_t high) {
  // Both ends are included, and low must not exceed high.
  return std::uniform_int_distribution<int64_t>(low, high)(random_);
}

bool HostileFiller::Chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

int32_t HostileFiller::Chair() {
  if (Chance(0.1)) return Chance(0.5) ? INT_MIN : INT_MAX;
  // With 3 chairs this gives -2 to 5, so three of the eight values are real chairs.
  return static_cast<int32_t>(Between(-2, chairCount_ + 2));
}

uint32_t HostileFiller::UserId() {
  // The empty check comes first because size() - 1 would wrap around on an empty list.
  if (!userIds_.empty() && Chance(0.8)) return userIds_[static_cast<size_t>(Between(0, userIds_.size() - 1))];
  return Chance(0.5) ? 0u : static_cast<uint32_t>(random_());
}

// Out of ten kinds, three are small numbers, two chairs, one an edge, one a user id, one a byte
// and two any 32 bits.
int HostileFiller::Int() {
  const int64_t kind = Between(0, 9);
  if (kind < 3) return static_cast<int>(Between(-3, 15));  // phases, counts, cards' ranks
  if (kind < 5) return Chair();
  if (kind < 6) {
    static const int kEdges[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 255, 256, 65535, 65536, INT_MAX};
    return kEdges[Between(0, 9)];
  }
  if (kind < 7) return static_cast<int>(UserId());
  if (kind < 8) return static_cast<int>(Between(0, 255));  // a card or tile byte
  return static_cast<int>(static_cast<uint32_t>(random_()));
}

bool HostileFiller::Bool() { return Chance(0.5); }

unsigned int HostileFiller::Fixed() {
  const int64_t kind = Between(0, 9);
  if (kind < 5) return UserId();
  if (kind < 6) return 0x83031003u;  // the result codes the client reads by name
  if (kind < 7) return Chance(0.5) ? 0u : 0xffffffffu;
  return static_cast<unsigned int>(random_());
}

std::string HostileFiller::Text() {
  const size_t length = static_cast<size_t>(Chance(0.05) ? Between(200, 3000) : Between(0, 24));
  std::string text;
  // Whole pieces are appended here, so the text can pass the drawn length by up to 3 bytes; the
  // other branch hits it exactly and may contain zero bytes.
  if (Chance(0.5)) {
    // Printable, with a few Chinese characters.
    static const char* kPieces[] = {"a", "Z", "9", " ", "%s", "%n", "玩", "家", "\n", "\x1b[2J"};
    while (text.size() < length) text += kPieces[Between(0, 9)];
  } else {
    for (size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(Between(0, 255)));
  }
  return text;
}

int HostileFiller::Count() {
  if (Chance(0.05)) return static_cast<int>(Between(8, 40));
  return static_cast<int>(Between(0, 4));
}

void AnnounceHostileStream(std::FILE* out, trelon::PID pid, uint64_t seed, long count) {
  std::fprintf(
      out,
      "[ HOSTILE  ] game %d, seed %llu, %ld messages (HOSTILE_SEED=%llu HOSTILE_MESSAGES=%ld repeats it)\n",
      pid, static_cast<unsigned long long>(seed), count, static_cast<unsigned long long>(seed), count);
  std::fflush(out);
}

namespace {

std::vector<HostileGame>& Games() {
  // Built on first use, because games register from static initializers in other source files,
  // whose order is not fixed.
  static std::vector<HostileGame> games;
  return games;
}

}  // namespace

bool RegisterHostileGame(HostileGame game) {
  Games().push_back(std::move(game));
  // The value exists so that a static variable can be initialised with the call, which makes it
  // run before main.
  return true;
}

const std::vector<HostileGame>& HostileGames() { return Games(); }
