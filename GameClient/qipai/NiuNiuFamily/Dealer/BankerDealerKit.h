// What the scripted servers of NiuNiu and TRSX (NiuNiuDealer, TieRenDealer) share:
// payloads as the wire carries them (the opcode first, little-endian, then the
// message), the cards as bytes of the family (BankerCardByte.h), the seed's
// shuffle, the deal of the seated chairs and the readable card text of their logs.
// For the end-to-end tests and the desktop host's --play; never used by a table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BankerCardByte.h"
#include "tproto/Message.h"

namespace BankerDealerKit {

typedef std::vector<uint8_t> Cards;
typedef std::string Payload;

// What a scripted table is told, beside its game's own options.
struct TableOptions {
  int localChair = 0;
  // The chairs of the scripted opponents.
  std::vector<int> opponentChairs = {1, 2};
  uint32_t seed = 1;
  int baseScore = 10;
  // A full hand per chair instead of a shuffle, when set (indexed by chair).
  std::vector<Cards> hands;
};

inline Payload Encode(tproto::MessageWithOpcode& message) {
  Payload out(static_cast<size_t>(message.GetSerializedSize()), '\0');
  uint8_t* begin = reinterpret_cast<uint8_t*>(&out[0]);
  out.resize(static_cast<size_t>(message.Serialize(begin) - begin));
  return out;
}

// 0 for a payload shorter than an opcode.
inline uint32_t OpcodeOf(const Payload& payload) {
  if (payload.size() < 4) return 0;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(payload.data());
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// false for a payload of another message, or one that does not parse.
template <class Message>
bool Decode(const Payload& payload, Message* message) {
  if (OpcodeOf(payload) != static_cast<uint32_t>(Message::kOpcode)) return false;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(payload.data());
  return message->Unserialize(p, p + payload.size(), tproto::WIRETYPE_NONE);
}

inline std::string Bytes(const Cards& cards) { return std::string(cards.begin(), cards.end()); }

inline int Value(uint8_t card) { return card >> 4; }

// "♠A ♥10 ??": suit and value of each card, "??" for a byte that is no card.
inline std::string CardsText(const Cards& cards) {
  static const char* const kValues[14] = {"?", "A", "2", "3",  "4", "5", "6",
                                          "7", "8", "9", "10", "J", "Q", "K"};
  static const char* const kSuits[4] = {"♦", "♣", "♥", "♠"};
  std::string text;
  for (uint8_t card : cards) {
    if (!text.empty()) text += " ";
    if (!nnfamily::IsValidCard(card)) {
      text += "??";
      continue;
    }
    text += kSuits[nnfamily::CardSuit(card)];
    text += kValues[nnfamily::CardValue(card)];
  }
  return text;
}

// The seed's draws: the same seed, the same games.
class Random {
 public:
  explicit Random(uint32_t seed) : m_state(seed ? seed : 1) {}
  uint32_t Next() {
    m_state = m_state * 1103515245u + 12345u;
    return (m_state >> 16) & 0x7FFF;
  }

 private:
  uint32_t m_state;
};

// The chair holds a player: the local one or a scripted opponent.
inline bool Seated(int chair, const TableOptions& options) {
  if (chair == options.localChair) return true;
  return std::find(options.opponentChairs.begin(), options.opponentChairs.end(), chair) !=
         options.opponentChairs.end();
}

// The chairs 0..4 that hold a player, in order.
inline std::vector<int> SeatedChairs(const TableOptions& options) {
  std::vector<int> chairs;
  for (int c = 0; c < 5; ++c) {
    if (Seated(c, options)) chairs.push_back(c);
  }
  return chairs;
}

// Deals `size` cards to each of `chairs` (indexes of hands[5]) from the 52 cards
// shuffled by `random`; a chair whose fixed hand (fixed[chair]) has `size` cards
// takes that one instead.
inline void DealHands(Random& random, const std::vector<int>& chairs, const std::vector<Cards>& fixed,
                      size_t size, Cards hands[5]) {
  Cards deck;
  for (int value = 1; value <= 13; ++value) {
    for (int suit = 0; suit < 4; ++suit) deck.push_back(static_cast<uint8_t>(value << 4 | suit));
  }
  for (size_t i = deck.size() - 1; i > 0; --i) std::swap(deck[i], deck[random.Next() % (i + 1)]);
  size_t next = 0;
  for (int c : chairs) {
    if (static_cast<size_t>(c) < fixed.size() && fixed[c].size() == size) {
      hands[c] = fixed[c];
    } else {
      hands[c].assign(deck.begin() + next, deck.begin() + next + size);
      next += size;
    }
  }
}

}  // namespace BankerDealerKit
