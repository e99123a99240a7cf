/*
 * Turns server byte strings of any length into values callers can index directly.
 */
#include "BankerReaders.h"

#include "BankerCardByte.h"

namespace nnfamily {

uint8_t ByteAt(const std::string& bytes, int i) {
  if (i < 0 || static_cast<size_t>(i) >= bytes.size()) return 0;
  return static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
}

std::string ReadCards(const std::string& bytes, size_t count, const char* what) {
  // Zero-filled first, so 3 bytes read with count 5 leave cards 3 and 4 face-down.
  std::string cards(count, '\0');
  for (size_t i = 0; i < count && i < bytes.size(); ++i) {
    cards[i] = static_cast<char>(CardOrFaceDown(static_cast<uint8_t>(bytes[i]), what));
  }
  return cards;
}

}  // namespace nnfamily
