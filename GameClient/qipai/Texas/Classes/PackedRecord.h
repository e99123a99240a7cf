// Packed records: a fixed byte layout that begins with the 32-bit opcode and goes on
// with little-endian fields at fixed offsets, packed without alignment (a 32-bit field
// may start at an odd offset). No record carries a length, so the reader is given the
// payload's limit and never reads past it.
//
// A record type R provides kOpcode, kName, `bool Parse(RecordReader&, std::string& why)`
// for the fields after the opcode, and `void Emit(RecordWriter&) const`. Reading
// refuses (and logs) a wrong opcode, a payload shorter than the layout and whatever
// Parse refuses. The receiver trusts the offsets: bytes past the layout are not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Holdem {

class RecordReader {
 public:
  RecordReader(const uint8_t* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

  // Each read fails, leaving the target unchanged, once the limit is reached.
  bool U8(uint8_t& value);
  bool U32(uint32_t& value);
  bool I32(int32_t& value);
  bool Bytes(uint8_t* values, size_t n);
  template <size_t N>
  bool U8s(uint8_t (&values)[N]) {
    return Bytes(values, N);
  }
  template <size_t N>
  bool U32s(uint32_t (&values)[N]) {
    for (uint32_t& value : values) {
      if (!U32(value)) return false;
    }
    return true;
  }
  template <size_t N>
  bool I32s(int32_t (&values)[N]) {
    for (int32_t& value : values) {
      if (!I32(value)) return false;
    }
    return true;
  }
  size_t Remaining() const { return m_size - m_pos; }
  size_t Position() const { return m_pos; }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

class RecordWriter {
 public:
  explicit RecordWriter(std::vector<uint8_t>& out) : m_out(out) {}
  void U8(uint8_t value) { m_out.push_back(value); }
  void U32(uint32_t value);
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void Bytes(const uint8_t* values, size_t n) { m_out.insert(m_out.end(), values, values + n); }
  template <size_t N>
  void U8s(const uint8_t (&values)[N]) {
    Bytes(values, N);
  }
  template <size_t N>
  void U32s(const uint32_t (&values)[N]) {
    for (uint32_t value : values) U32(value);
  }
  template <size_t N>
  void I32s(const int32_t (&values)[N]) {
    for (int32_t value : values) I32(value);
  }

 private:
  std::vector<uint8_t>& m_out;
};

// The opcode of a payload; false when it holds fewer than four bytes.
bool ReadOpcode(const uint8_t* data, size_t size, uint32_t& opcode);

// Logs a refused record under the table's tag.
void LogRefusedRecord(const char* name, size_t size, const std::string& why);

template <class R>
bool ReadRecord(R& record, const uint8_t* data, size_t size) {
  RecordReader in(data, size);
  uint32_t opcode = 0;
  std::string why;
  R parsed;
  if (!in.U32(opcode)) {
    why = "shorter than its opcode";
  } else if (opcode != R::kOpcode) {
    why = "opcode " + std::to_string(opcode);
  } else if (!parsed.Parse(in, why)) {
    if (why.empty()) why = "truncated";
  }
  if (!why.empty()) {
    LogRefusedRecord(R::kName, size, why);
    return false;
  }
  record = parsed;
  return true;
}

template <class R>
std::vector<uint8_t> WriteRecord(const R& record) {
  std::vector<uint8_t> out;
  RecordWriter writer(out);
  writer.U32(R::kOpcode);
  record.Emit(writer);
  return out;
}

}  // namespace Holdem
