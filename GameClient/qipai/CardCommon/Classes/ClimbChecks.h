// The range checks the climbing games (Dou Di Zhu, the Tangshan game) make of a
// server message before any view sees it (LordProtocol, TsdcProtocol): card fields,
// per-chair lists and the length of chair lists. Chairs themselves are not checked:
// a chair without a seat view (nobody, or any number the table has no seat for) is
// skipped where the message names it, and the rest of the message still applies.
// Each check returns false on refusal and logs it with the game's tag, the message,
// the field and the value out of range; a game's Check* refuses the whole message
// on the first false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ClimbChecks {
 public:
  // tag names the game in the log; a card field holds at most maxCards cards, each
  // one isDeckCard accepts.
  constexpr ClimbChecks(const char* tag, int chairCount, size_t maxCards, bool (*isDeckCard)(uint8_t))
      : m_tag(tag), m_chairCount(chairCount), m_maxCards(maxCards), m_isDeckCard(isDeckCard) {}

  // Logs the refusal; false.
  bool Refuse(const char* message, const char* field, long long value) const;
  // At most `most` cards (maxCards when 0), each of the deck.
  bool CardsOk(const char* message, const char* field, const std::string& bytes, size_t most = 0) const;
  // A list read by chair holds at least one entry per chair.
  bool PerChairOk(const char* message, const char* field, size_t size) const;
  // A list of chairs, or of one entry per chair, holds at most one per chair of the
  // table (the chairs a list names are the table's to skip).
  bool AtMostPerChairOk(const char* message, const char* field, size_t size) const;
  // One card count per chair at least, each at most maxCards.
  bool CountsOk(const char* message, const char* field, const std::string& counts) const;
  // Cards by chair: every value a card field (a key without a seat view is skipped).
  template <class Map>
  bool CardsByChairOk(const char* message, const Map& cardsByChair) const {
    for (const auto& entry : cardsByChair) {
      if (!CardsOk(message, "cards", entry.second.Get())) return false;
    }
    return true;
  }

 private:
  bool RefuseSize(const char* message, const char* field, size_t size) const;

  const char* m_tag;
  int m_chairCount;
  size_t m_maxCards;
  bool (*m_isDeckCard)(uint8_t);
};
