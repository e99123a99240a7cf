// Reading a received-message event: a of the event points at the transport's
// netmsg::SessionEventBuffer; the payload starts with the 4-byte opcode.
//
// Every screen and game listens the same way: one typed listener per message
// class, registered for its opcode under the listener's weak host,
//
//   gameengine::ListenTyped<trelon::MSG_TABLE_WELCOME_NOTIFY>(
//       *INetManage::shareNetMgr(), &weakHost_,
//       [this](trelon::MSG_TABLE_WELCOME_NOTIFY& notify) { OnWelcome(notify); });
//
// The payload is parsed into a message built on the listener's stack, and the
// handler runs only when it parses: a payload that does not is logged (opcode and
// size) and dropped, so a malformed message never reaches a screen.
#pragma once

#include <cstdint>

#include "GameEngine/INetManage.h"
#include "tproto/Message.h"
#include "util/EventDispatcher.h"

namespace netmsg {
struct SessionEventBuffer;
}

namespace gameengine {

// The event record behind a; null when a is 0.
const netmsg::SessionEventBuffer* EventRecord(int64_t a);
// Parses the event's payload into message (opcode first); false when there is no
// payload or it does not parse.
bool ParseEvent(int64_t a, tproto::MessageWithOpcode& message);
// ParseEvent, logging what it drops.
bool ParseEventOrLog(int64_t a, tproto::MessageWithOpcode& message);

// The listener that parses into Msg and calls handle(Msg&) when it parses.
template <class Msg, class Handler>
Kestov::EventListener TypedListener(Handler handle) {
  return [handle](int32_t, int32_t, int64_t a, int64_t) {
    Msg message;
    if (ParseEventOrLog(a, message)) handle(message);
  };
}

// Registers handle(Msg&) for Msg's opcode on the network manager; the listener id.
template <class Msg, class Handler>
int32_t ListenTyped(INetManage& net, Kestov::WeakHost* host, Handler handle, int32_t priority = 0) {
  return net.AddListener(Msg::kOpcode, TypedListener<Msg>(handle), host, priority);
}

// The same on a dispatcher (the network manager's own listeners).
template <class Msg, class Handler>
int32_t ListenTyped(Kestov::EventDispatcher& dispatcher, Kestov::WeakHost* host, Handler handle,
                    int32_t priority = 0) {
  return dispatcher.AddListener(Msg::kOpcode, TypedListener<Msg>(handle), host, priority);
}

}  // namespace gameengine
