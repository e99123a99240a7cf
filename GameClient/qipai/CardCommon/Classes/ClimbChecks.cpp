/*
 * Tests the fields of a message against the table's limits, stopping at the first value out of
 * range. The refusal helpers log and return false, so a check can report and fail in one
 * statement.
 */
#include "ClimbChecks.h"

#include "util/MyLog.h"

bool ClimbChecks::Refuse(const char* message, const char* field, long long value) const {
  MyLogError(m_tag, "%s refused: %s = %lld out of range", message, field, value);
  return false;
}

bool ClimbChecks::RefuseSize(const char* message, const char* field, size_t size) const {
  MyLogError(m_tag, "%s refused: %s size = %lld out of range", message, field, static_cast<long long>(size));
  return false;
}

bool ClimbChecks::CardsOk(const char* message, const char* field, const std::string& bytes,
                          size_t most) const {
  // The length is tested before any card, so an overlong field is logged by its size.
  if (bytes.size() > (most != 0 ? most : m_maxCards)) {
    return Refuse(message, field, static_cast<long long>(bytes.size()));
  }
  for (unsigned char card : bytes) {
    if (!m_isDeckCard(card)) return Refuse(message, field, card);
  }
  return true;
}

bool ClimbChecks::PerChairOk(const char* message, const char* field, size_t size) const {
  if (size >= static_cast<size_t>(m_chairCount)) return true;
  return RefuseSize(message, field, size);
}

bool ClimbChecks::AtMostPerChairOk(const char* message, const char* field, size_t size) const {
  if (size <= static_cast<size_t>(m_chairCount)) return true;
  return RefuseSize(message, field, size);
}

bool ClimbChecks::CountsOk(const char* message, const char* field, const std::string& counts) const {
  // Must come first, because the loop reads one entry for each chair.
  if (!PerChairOk(message, field, counts.size())) return false;
  for (int chair = 0; chair < m_chairCount; ++chair) {
    // Where char is signed, a count of 200 would otherwise read as negative. Entries beyond the
    // last chair are not looked at.
    const unsigned char count = counts[static_cast<size_t>(chair)];
    if (count > m_maxCards) return Refuse(message, field, count);
  }
  return true;
}
