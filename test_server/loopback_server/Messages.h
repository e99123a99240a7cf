// Message objects in loopback scripts (target loopback_server_messages): the
// server's core works on raw payload bytes; these helpers turn serialization
// runtime messages into payloads and back, so long exchanges read as messages:
//
//   MSG_LOBBY_LOGIN_REPLY reply;
//   reply.result = 0;
//   script.Expect(MSG_LOBBY_LOGIN_REQUEST::kOpcode).Reply(kLobby, Encode(reply));
//   ...
//   MSG_LOBBY_LOGIN_REQUEST login;
//   ASSERT_TRUE(Decode(server.Received()[0], &login));
#pragma once

#include "loopback_server/LoopbackServer.h"
#include "loopback_server/Wire.h"
#include "tproto/Message.h"
#include "tproto/Payload.h"

namespace loopback {

// The payload of a message as the client sends it: opcode and fields.
inline Bytes Encode(tproto::MessageWithOpcode& message) { return tproto::EncodePayload(message); }

// Parses a received payload into a freshly built message of its class; false
// when the opcode is another one or the payload does not parse.
inline bool Decode(const Bytes& payload, tproto::MessageWithOpcode* message) {
  if (payload.size() < 4 || GetU32(payload.data()) != static_cast<uint32_t>(message->GetOpcode()))
    return false;
  const uint8_t* cursor = payload.data();
  return message->Unserialize(cursor, payload.data() + payload.size(), tproto::WIRETYPE_NONE);
}

inline bool Decode(const ReceivedMessage& received, tproto::MessageWithOpcode* message) {
  return Decode(received.payload, message);
}

}  // namespace loopback
