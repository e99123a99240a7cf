/*
 * Encodes one object into a new byte vector, sized first, then trimmed to the bytes written.
 */
#include "tproto/Payload.h"

namespace tproto {

std::vector<uint8_t> EncodePayload(SerializableObject& object) {
  std::vector<uint8_t> out(static_cast<size_t>(object.GetSerializedSize()));
  uint8_t* end = object.Serialize(out.data());
  out.resize(static_cast<size_t>(end - out.data()));
  return out;
}

}  // namespace tproto
