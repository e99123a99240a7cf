// The range checks the climbing games (Dou Di Zhu, the Tangshan game) make of a
// server message before any view sees it (LordProtocol, TsdcProtocol): chairs,
// card fields and per-chair lists. Each check returns false on refusal and logs it
// with the game's tag, the message, the field and the value out of range; a game's
// Check* refuses the whole message on the first false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ClimbChecks {
 public:
  // tag names the game in the log; noChair is the byte that names nobody; a card
  // field holds at most maxCards cards, each one isDeckCard accepts.
  constexpr ClimbChecks(const char* tag, int chairCount, int noChair, size_t maxCards,
                        bool (*isDeckCard)(uint8_t))
      : m_tag(tag),
        m_chairCount(chairCount),
        m_noChair(noChair),
        m_maxCards(maxCards),
        m_isDeckCard(isDeckCard) {}

  // Logs the refusal; false.
  bool Refuse(const char* message, const char* field, long long value) const;
  // A chair of the table, or nobody.
  bool ChairOk(const char* message, const char* field, int chair) const;
  // At most `most` cards (maxCards when 0), each of the deck.
  bool CardsOk(const char* message, const char* field, const std::string& bytes, size_t most = 0) const;
  // A list read by chair holds at least one entry per chair.
  bool PerChairOk(const char* message, const char* field, size_t size) const;
  // One card count per chair at least, each at most maxCards.
  bool CountsOk(const char* message, const char* field, const std::string& counts) const;
  // Cards by chair: every key a chair of the table, every value a card field.
  template <class Map>
  bool CardsByChairOk(const char* message, const Map& cardsByChair) const {
    for (const auto& entry : cardsByChair) {
      const int chair = entry.first;
      if (chair < 0 || chair >= m_chairCount) return Refuse(message, "chair", chair);
      if (!CardsOk(message, "cards", entry.second.Get())) return false;
    }
    return true;
  }

 private:
  const char* m_tag;
  int m_chairCount;
  int m_noChair;
  size_t m_maxCards;
  bool (*m_isDeckCard)(uint8_t);
};
