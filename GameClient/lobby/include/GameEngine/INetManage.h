// The network manager: the single entry point of every screen and game to the game
// server. It owns the transport and an event bus on which it raises the connection
// and login events and dispatches every received message with its opcode as event
// id; it picks the server, connects, logs in, reconnects by itself, keeps the local
// user and the room list in step with the login reply and a few lobby and role
// messages (LocalUserSync.h), and routes sends to a service, to the user's scene or
// to the user's table.
//
// Results of the operations: 0 done, or
//   0x82340001 the transport refused (not started, or not connected when sending)
//   0x8234002e no server address to connect to
//   0x83031804 the local user is in no domain (scene or table send)
//   0x83031805 the local user has no table (table send)
#pragma once

#include <cstdint>

#include "net/NetTypes.h"
#include "tproto/Message.h"
#include "util/EventDispatcher.h"

constexpr int32_t NETMGR_TRANSPORT_REFUSED = static_cast<int32_t>(0x82340001u);
constexpr int32_t NETMGR_NO_SERVER_ADDRESS = static_cast<int32_t>(0x8234002eu);
constexpr int32_t NETMGR_NO_DOMAIN = static_cast<int32_t>(0x83031804u);
constexpr int32_t NETMGR_NO_TABLE = static_cast<int32_t>(0x83031805u);

class INetManage {
 public:
  // Created (with its transport) on first use, never freed.
  static INetManage* shareNetMgr();

  // Sets the text of the waiting layer shown, or shows one on the running scene.
  virtual void CreateWaitingLayer(const char* text) = 0;
  virtual void RemoveWaitingLayer() = 0;
  // a of a received message's event points at its netmsg::SessionEventBuffer.
  virtual int32_t AddListener(int32_t eventId, const Kestov::EventListener& listener, Kestov::WeakHost* host,
                              int32_t priority) = 0;
  virtual bool RemoveListener(int32_t listenerId) = 0;
  virtual int32_t Start() = 0;
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual int32_t Send(const netmsg::PROCPATH& route, const void* bytes, int32_t length) = 0;
  virtual int32_t Send(const netmsg::PROCPATH& route, tproto::MessageWithOpcode& message) = 0;
  virtual int32_t Send(uint32_t service, const void* bytes, int32_t length) = 0;
  virtual int32_t Send(uint32_t service, tproto::MessageWithOpcode& message) = 0;
  virtual int32_t Send(uint32_t word1, uint32_t word2, uint32_t word3, const void* bytes, int32_t length) = 0;
  virtual int32_t Send(uint32_t word1, uint32_t word2, uint32_t word3,
                       tproto::MessageWithOpcode& message) = 0;
  virtual int32_t SendToLobby(const void* bytes, int32_t length) = 0;
  virtual int32_t SendToLobby(tproto::MessageWithOpcode& message) = 0;
  virtual int32_t SendToScene(const void* bytes, int32_t length) = 0;
  virtual int32_t SendToScene(tproto::MessageWithOpcode& message) = 0;
  virtual int32_t SendToTable(const void* bytes, int32_t length) = 0;
  virtual int32_t SendToTable(tproto::MessageWithOpcode& message) = 0;
  // The older socket interface: kept in the interface, does nothing, returns 0.
  virtual int32_t Connect(uint32_t address, uint16_t port) = 0;
  virtual int32_t Connect(const char* host, uint16_t port) = 0;
  virtual int32_t SendData(uint16_t main, uint16_t sub) = 0;
  virtual int32_t SendData(uint16_t main, uint16_t sub, const void* bytes, int32_t length) = 0;
  virtual int32_t RecData(uint16_t* main, uint16_t* sub, void** bytes, int32_t* length) = 0;
  virtual int32_t CloseSocket(bool flag) = 0;
  virtual bool IsLogined() = 0;
  virtual bool IsWorking() = 0;
  // Dispatches the transport's queued events, until the queue is empty or a handler
  // paused dispatch; called once per frame.
  virtual void DealNetMsg() = 0;
  // Raises the coins-changed event after a screen changed the local user's gold.
  virtual void DispatchUserCoinChangedEvent() = 0;

 protected:
  ~INetManage() = default;
};
