// What the climbing games' fuzz targets (Dou Di Zhu, the Tangshan game) hold of a
// server message that their table's checks accepted: every card field within its
// size and of deck cards, a per-chair count for every chair; and the play and the
// shown hands, which both games read alike. Chairs may be anything: the table skips
// a chair without a seat view. A property that fails aborts, so that libFuzzer
// reports the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace climbfuzz {

inline void Check(bool ok) {
  if (!ok) std::abort();
}

// The message parsed from the payload as the table's listener parses it.
template <class Msg>
bool Parse(Msg& msg, const uint8_t* data, size_t size) {
  return msg.Unserialize(data, data + size);
}

// A game's table: its chairs, the most cards a field holds, its deck.
struct Table {
  int chairs;
  size_t maxCards;
  bool (*isDeckCard)(uint8_t);

  // At most `most` cards, each of the deck.
  void DeckCards(const std::string& field, size_t most) const {
    Check(field.size() <= most);
    for (unsigned char card : field) Check(isDeckCard(card));
  }

  // One count per chair at least, each at most maxCards.
  void Counts(const std::string& counts) const {
    Check(counts.size() >= static_cast<size_t>(chairs));
    for (int chair = 0; chair < chairs; ++chair)
      Check(static_cast<unsigned char>(counts[static_cast<size_t>(chair)]) <= maxCards);
  }

  // A play {chair, nextChair, cards}.
  template <class Push>
  void Play(const Push& m) const {
    DeckCards(m.cards.Get(), maxCards);
  }

  // The hands shown {cardsByChair}.
  template <class Show>
  void Shown(const Show& m) const {
    for (const auto& entry : m.cardsByChair) DeckCards(entry.second.Get(), maxCards);
  }
};

}  // namespace climbfuzz
