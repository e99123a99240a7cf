#include "GameEngine/NetEvent.h"

#include "net/SessionManager.h"

namespace gameengine {

const netmsg::SessionEventBuffer* EventRecord(int64_t a) {
  return reinterpret_cast<const netmsg::SessionEventBuffer*>(a);
}

bool ParseEvent(int64_t a, tproto::MessageWithOpcode& message) {
  const netmsg::SessionEventBuffer* event = EventRecord(a);
  if (!event || !event->payload || event->size < 4) return false;
  return message.Unserialize(event->payload, event->payload + event->size);
}

}  // namespace gameengine
