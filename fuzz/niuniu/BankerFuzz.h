// What the fuzz targets of NiuNiu and its clone TRSX share: a message body parsed
// as the server sends the message (its opcode first), and the check of a card field
// as the tables read it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BankerCardByte.h"
#include "android/log_capture.h"
#include "tproto/Coding.h"

namespace banker_fuzz {

template <class Message>
bool ParseBody(const uint8_t* body, size_t size, Message* m) {
  std::vector<uint8_t> payload(4 + size);
  const uint32_t opcode = static_cast<uint32_t>(Message::kOpcode);
  for (int i = 0; i < 4; ++i) payload[static_cast<size_t>(i)] = static_cast<uint8_t>(opcode >> (8 * i));
  std::copy(body, body + size, payload.begin() + 4);
  return m->Unserialize(payload.data(), payload.data() + payload.size(), tproto::WIRETYPE_NONE);
}

// Exactly `count` bytes, each 0 (face-down) or a card.
inline void CheckCards(const std::string& cards, size_t count) {
  if (cards.size() != count) std::abort();
  for (char c : cards) {
    const uint8_t card = static_cast<uint8_t>(c);
    if (card != 0 && !nnfamily::IsValidCard(card)) std::abort();
  }
}

// An input of the targets: its first byte picks the message, the rest is the body
// read(which, body, length) gets. The readers' refusals are expected here and kept
// off stderr.
template <class Read>
int OnInput(const uint8_t* data, size_t size, Read read) {
  static android_log::LogCapture quiet;
  quiet.Clear();
  if (size >= 1) read(data[0], data + 1, size - 1);
  return 0;
}

}  // namespace banker_fuzz
