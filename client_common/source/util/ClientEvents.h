// Ids of the client's own events. They share the event bus with server
// messages, whose event id is their opcode; opcodes never reach 2000xxxxx.
// All but the agent group are raised on the network manager's bus; the agent
// group (20002xxxx) on the platform agent's bus.
#pragma once

#include <cstdint>

namespace Kestov {

enum ClientEventId : int32_t {
  CLIENT_EVENT_CONNECTED = 200000001,
  CLIENT_EVENT_DISCONNECTED = 200000003,
  CLIENT_EVENT_LOGIN_SUCCEEDED = 200000004,
  CLIENT_EVENT_LOGIN_FAILED = 200000005,  // a = negative result code, b = const char* reply text
  CLIENT_EVENT_LOGGED_OUT = 200000006,    // a = the logout reply's reason value
  CLIENT_EVENT_BASEINFO_CHANGED = 200010001,
  CLIENT_EVENT_COINS_CHANGED = 200010002,
  CLIENT_EVENT_VIP_CHANGED = 200010003,
  CLIENT_EVENT_TIPFLAGS_CHANGED = 200010004,
  AGENT_EVENT_HEAD_IMAGE_READY = 200020001,  // a = pointer to the two texts (head address, local path)
  AGENT_EVENT_TO_BACKGROUND = 200020002,
  AGENT_EVENT_TO_FOREGROUND = 200020003,
};

}  // namespace Kestov
