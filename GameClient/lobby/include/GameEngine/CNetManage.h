// The network manager (see INetManage.h).
#pragma once

#include <cstdint>
#include <memory>

#include "GameEngine/Catalogue.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/LocalUserSync.h"
#include "GameEngine/ServerList.h"

namespace netmsg {
class ISessionManager;
}

class CNetManage : public INetManage {
 public:
  CNetManage();
  // Creates and initialises the transport and registers the manager's own listeners.
  void Init();

  void CreateWaitingLayer(const char* text) override;
  void RemoveWaitingLayer() override;
  int32_t AddListener(int32_t eventId, const Kestov::EventListener& listener, Kestov::WeakHost* host,
                      int32_t priority) override;
  bool RemoveListener(int32_t listenerId) override;
  int32_t Start() override;
  void Stop() override;
  void Pause() override { dispatchEnabled_ = false; }
  void Resume() override { dispatchEnabled_ = true; }
  int32_t Send(const netmsg::PROCPATH& route, const void* bytes, int32_t length) override;
  int32_t Send(const netmsg::PROCPATH& route, tproto::MessageWithOpcode& message) override;
  int32_t Send(uint32_t service, const void* bytes, int32_t length) override;
  int32_t Send(uint32_t service, tproto::MessageWithOpcode& message) override;
  int32_t Send(uint32_t word1, uint32_t word2, uint32_t word3, const void* bytes, int32_t length) override;
  int32_t Send(uint32_t word1, uint32_t word2, uint32_t word3, tproto::MessageWithOpcode& message) override;
  int32_t SendToLobby(const void* bytes, int32_t length) override;
  int32_t SendToLobby(tproto::MessageWithOpcode& message) override;
  int32_t SendToScene(const void* bytes, int32_t length) override;
  int32_t SendToScene(tproto::MessageWithOpcode& message) override;
  int32_t SendToTable(const void* bytes, int32_t length) override;
  int32_t SendToTable(tproto::MessageWithOpcode& message) override;
  int32_t Connect(uint32_t, uint16_t) override { return 0; }
  int32_t Connect(const char*, uint16_t) override { return 0; }
  int32_t SendData(uint16_t, uint16_t) override { return 0; }
  int32_t SendData(uint16_t, uint16_t, const void*, int32_t) override { return 0; }
  int32_t RecData(uint16_t*, uint16_t*, void**, int32_t*) override { return 0; }
  int32_t CloseSocket(bool) override { return 0; }
  bool IsLogined() override { return loggedIn_; }
  bool IsWorking() override { return working_; }
  void DealNetMsg() override;
  void DispatchUserCoinChangedEvent() override;
  virtual ~CNetManage();

  // Stops the manager and ends the transport's socket thread: for a host that ends
  // the process (and tests), so that no thread outlives what it uses. A later Start
  // gives the transport a new thread.
  void Shutdown();

  Kestov::EventDispatcher& dispatcher() { return dispatcher_; }
  ServerList& serverList() { return serverList_; }
  netmsg::ISessionManager* session() { return session_; }
  bool IsAutoReconnect() const { return autoReconnect_; }
  bool IsDispatchEnabled() const { return dispatchEnabled_; }
  uint32_t LoggedInUserId() const { return userSync_.LoggedInUserId(); }

 private:
  void RegisterOwnListeners();
  void SendLoginRequest();
  void OnLoginReply(const trelon::MSG_LOBBY_LOGIN_REPLY& reply);
  void OnLoginFailed(int32_t code, const char* text);
  void OnLoggedOut(int32_t reason);
  // The local user's scene route ({domain, scene, 0}) or table route; 0, or the
  // code of what is missing.
  int32_t SceneRoute(bool withTable, netmsg::PROCPATH* route);
  int32_t SerializeAndSend(const netmsg::PROCPATH& route, tproto::MessageWithOpcode& message);

  Kestov::EventDispatcher dispatcher_;
  LocalUserSync userSync_{dispatcher_};
  ServerList serverList_;
  netmsg::ISessionManager* session_ = nullptr;
  bool working_ = false;
  bool loggedIn_ = false;
  bool autoReconnect_ = true;
  bool dispatchEnabled_ = false;
};
