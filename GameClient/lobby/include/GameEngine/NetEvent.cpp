#include "GameEngine/NetEvent.h"

#include "net/SessionManager.h"
#include "util/MyLog.h"

namespace gameengine {

const netmsg::SessionEventBuffer* EventRecord(int64_t a) {
  return reinterpret_cast<const netmsg::SessionEventBuffer*>(a);
}

bool ParseEvent(int64_t a, tproto::MessageWithOpcode& message) {
  const netmsg::SessionEventBuffer* event = EventRecord(a);
  if (!event || !event->payload || event->size < 4) return false;
  return message.Unserialize(event->payload, event->payload + event->size);
}

bool ParseEventOrLog(int64_t a, tproto::MessageWithOpcode& message) {
  if (ParseEvent(a, message)) return true;
  const netmsg::SessionEventBuffer* event = EventRecord(a);
  MyLog("NETMGR", "message %d of %d bytes does not parse: dropped", message.GetOpcode(),
        event ? static_cast<int>(event->size) : 0);
  return false;
}

}  // namespace gameengine
