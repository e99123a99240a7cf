// The input of the catalogue fuzz target: the opcode (fixed32, little-endian),
// one byte that picks among the classes of catalogues sharing that opcode, then
// the payload.
#ifndef FUZZ_CATALOGUES_SEEDFORMAT_H_
#define FUZZ_CATALOGUES_SEEDFORMAT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace catalogue_fuzz {

constexpr size_t kHeaderSize = 5;

inline std::string SeedBytes(int32_t opcode, const std::vector<uint8_t>& payload) {
  std::string out;
  const uint32_t code = static_cast<uint32_t>(opcode);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((code >> shift) & 0xFF));
  out.push_back('\0');
  out.append(payload.begin(), payload.end());
  return out;
}

}  // namespace catalogue_fuzz

#endif  // FUZZ_CATALOGUES_SEEDFORMAT_H_
