// Typed listeners of the shared components: a received message is parsed into
// its class and the handler runs only when the parse succeeds, so a malformed
// payload never reaches a screen.
#pragma once

#include <cstdint>

#include "GameEngine/INetManage.h"
#include "GameEngine/NetEvent.h"

namespace component {

// Registers handle(Msg&) for Msg's opcode on the network manager under host.
template <class Msg, class Handler>
int32_t ListenTyped(Kestov::WeakHost* host, Handler handle, int32_t priority = 0) {
  return INetManage::shareNetMgr()->AddListener(
      Msg::kOpcode,
      [handle](int32_t, int32_t, int64_t a, int64_t) {
        Msg message;
        if (gameengine::ParseEvent(a, message)) handle(message);
      },
      host, priority);
}

}  // namespace component
