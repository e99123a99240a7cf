// Reading a received-message event: a of the event points at the transport's
// netmsg::SessionEventBuffer; the payload starts with the 4-byte opcode.
#pragma once

#include <cstdint>

#include "tproto/Message.h"

namespace netmsg {
struct SessionEventBuffer;
}

namespace gameengine {

// The event record behind a; null when a is 0.
const netmsg::SessionEventBuffer* EventRecord(int64_t a);
// Parses the event's payload into message (opcode first); false when there is no
// payload or it does not parse.
bool ParseEvent(int64_t a, tproto::MessageWithOpcode& message);

}  // namespace gameengine
