// A message as the bytes it travels as: for a MessageWithOpcode, the payload of
// a packet (the opcode, four bytes little-endian, then the fields); for a record,
// its fields. What the transport sends, the loopback server pushes and the tests
// compare; one encoder so that no caller spells the steps out again.
#ifndef TPROTO_PAYLOAD_H_
#define TPROTO_PAYLOAD_H_

#include <cstdint>
#include <vector>

#include "tproto/Message.h"

namespace tproto {

// The encoded bytes of the object (sizes computed once, written once).
std::vector<uint8_t> EncodePayload(SerializableObject& object);

}  // namespace tproto

#endif  // TPROTO_PAYLOAD_H_
