// CSerializer: the growable byte buffer a voice clip is written into before it is
// sent: start, write position, capacity and whether it owns its memory. A
// serializer over borrowed memory never grows nor frees.
//
// Growth (PreWrite of n bytes, owned buffers only, when used + n exceeds the
// capacity): by 4 while the capacity is below 32, by 1024 above 8191, else by an
// eighth of itself; never to less than used + n.
#pragma once

#include <cstdint>

class CSerializer {
 public:
  CSerializer() = default;
  // Writes into size bytes of the caller's memory.
  CSerializer(void* memory, uint32_t size)
      : m_start(static_cast<uint8_t*>(memory)), m_position(m_start), m_capacity(size), m_owns(false) {}
  ~CSerializer() { Clear(); }
  CSerializer(const CSerializer&) = delete;
  CSerializer& operator=(const CSerializer&) = delete;

  // Makes room for n more bytes; false when a borrowed buffer has no room (or the
  // size would pass 32 bits).
  bool PreWrite(uint32_t n);
  // Appends n bytes; false (nothing written) when there is no room.
  bool Write(const void* bytes, uint32_t n);
  bool WriteU32(uint32_t value);
  // Frees an owned buffer; start, position and capacity become empty.
  void Clear();

  const uint8_t* Start() const { return m_start; }
  uint32_t Used() const { return static_cast<uint32_t>(m_position - m_start); }
  uint32_t Capacity() const { return m_capacity; }
  bool OwnsMemory() const { return m_owns; }

 private:
  uint8_t* m_start = nullptr;
  uint8_t* m_position = nullptr;
  uint32_t m_capacity = 0;
  bool m_owns = true;
};
