/*
 * Appends bytes to a buffer that PreWrite enlarges on demand; a write that finds no room leaves
 * content and position untouched.
 */
#include "GameEngine/CSerializer.h"

#include <cstdlib>
#include <cstring>

bool CSerializer::PreWrite(uint32_t n) {
  // Summed in 64 bits so that a large n cannot wrap round and seem to fit.
  const uint64_t needed = static_cast<uint64_t>(Used()) + n;
  if (needed <= m_capacity) return true;
  if (!m_owns || needed > UINT32_MAX) return false;
  uint64_t grown;
  if (m_capacity < 32) {
    grown = static_cast<uint64_t>(m_capacity) + 4;
  } else if (m_capacity > 8191) {
    grown = static_cast<uint64_t>(m_capacity) + 1024;
  } else {
    grown = static_cast<uint64_t>(m_capacity) + m_capacity / 8;
  }
  // A full 64-byte buffer grows to 72 for 4 more bytes, but to 164 for 100.
  if (grown < needed) grown = needed;
  const uint32_t used = Used();
  auto* memory = static_cast<uint8_t*>(std::realloc(m_start, static_cast<size_t>(grown)));
  if (!memory) return false;
  m_start = memory;
  // realloc may move the block, so the position is rebuilt from the saved offset.
  m_position = memory + used;
  m_capacity = static_cast<uint32_t>(grown);
  return true;
}

bool CSerializer::Write(const void* bytes, uint32_t n) {
  if (!PreWrite(n)) return false;
  if (n) std::memcpy(m_position, bytes, n);
  m_position += n;
  return true;
}

bool CSerializer::WriteU32(uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return Write(bytes, 4);
}

void CSerializer::Clear() {
  if (m_owns) std::free(m_start);
  m_start = nullptr;
  m_position = nullptr;
  m_capacity = 0;
}
