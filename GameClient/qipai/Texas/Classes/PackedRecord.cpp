/*
 * Converts between packed bytes and native integers; a read moves the position only after its
 * bounds check passes, so a refused one changes nothing.
 */
#include "PackedRecord.h"

#include <cstring>

#include "util/MyLog.h"

namespace Holdem {

bool RecordReader::U8(uint8_t& value) {
  if (Remaining() < 1) return false;
  value = m_data[m_pos++];
  return true;
}

bool RecordReader::U32(uint32_t& value) {
  if (Remaining() < 4) return false;
  const uint8_t* p = m_data + m_pos;
  // Assembled byte by byte, so neither alignment nor the machine's byte order matters: 78 56 34 12
  // gives 0x12345678.
  value = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
          static_cast<uint32_t>(p[3]) << 24;
  m_pos += 4;
  return true;
}

bool RecordReader::I32(int32_t& value) {
  uint32_t raw = 0;
  if (!U32(raw)) return false;
  value = static_cast<int32_t>(raw);
  return true;
}

bool RecordReader::Bytes(uint8_t* values, size_t n) {
  if (Remaining() < n) return false;
  // An empty read succeeds without handing memcpy a possibly null pointer.
  if (n != 0) std::memcpy(values, m_data + m_pos, n);
  m_pos += n;
  return true;
}

void RecordWriter::U32(uint32_t value) {
  // Lowest byte first, mirroring RecordReader::U32.
  for (int shift = 0; shift < 32; shift += 8) m_out.push_back(static_cast<uint8_t>(value >> shift));
}

bool ReadOpcode(const uint8_t* data, size_t size, uint32_t& opcode) {
  RecordReader in(data, size);
  return in.U32(opcode);
}

void LogRefusedRecord(const char* name, size_t size, const std::string& why) {
  Kestov::MyLogError("Holdem", "refused %s of %zu bytes: %s", name, size, why.c_str());
}

}  // namespace Holdem
