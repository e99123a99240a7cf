/*
 * Drives the connection from start to login and carries messages both ways. Start picks one server
 * and starts the transport; DealNetMsg, called by the host, then drains transport events and turns
 * them into dispatcher events. The manager listens to its own dispatcher: connected sends the
 * login request, disconnected may reconnect, and login or logout replies update loggedIn_ and are
 * republished as client events. Outgoing calls reduce to a three-word route plus bytes and end in
 * one Send. Init must run first, because it creates the session and registers those listeners.
 */
#include "GameEngine/CNetManage.h"

#include <cstdio>
#include <string>

#include "GameEngine/Catalogue.h"
#include "GameEngine/IAgent.h"
#include "GameEngine/IDataStorage.h"
#include "GameEngine/IUser.h"
#include "GameEngine/LocalUserSync.h"
#include "GameEngine/NetEvent.h"
#include "GameEngine/ServiceUi.h"
#include "GameEngine/TextLimit.h"
#include "net/Framing.h"
#include "net/SessionManager.h"
#include "tproto/Serializer.h"
#include "util/ClientEvents.h"
#include "util/MyLog.h"

namespace {

const char kTag[] = "NETMGR";
constexpr uint32_t kLobbyService = 1003;
constexpr uint32_t kRoleService = 1013;
constexpr int32_t kLogoutRequestOpcode = 10030003;
// The value has bit 31 set, so it is negative as int32_t; the cast lets it compare equal to the
// signed reason passed to OnLoggedOut.
constexpr int32_t kLoggedInElsewhere = static_cast<int32_t>(0x83031802u);

}  // namespace

CNetManage::CNetManage() = default;

CNetManage::~CNetManage() {
  if (session_) session_->Release();
}

void CNetManage::Init() {
  session_ = netmsg::ISessionManager_CreateObject();
  if (session_) session_->Init();
  RegisterOwnListeners();
}

void CNetManage::Shutdown() {
  Stop();
  if (session_) session_->Clear();
}

void CNetManage::CreateWaitingLayer(const char* text) {
  gameengine::IServiceUi& ui = gameengine::ServiceUi();
  // A layer already on show gets the new text even without a running scene; otherwise there must
  // be a scene to put it on.
  if (!ui.IsWaitingShown() && !ui.HasRunningScene()) return;
  ui.ShowWaiting(text ? text : "");
}

void CNetManage::RemoveWaitingLayer() { gameengine::ServiceUi().HideWaiting(); }

int32_t CNetManage::AddListener(int32_t eventId, const Kestov::EventListener& listener,
                                Kestov::WeakHost* host, int32_t priority) {
  return dispatcher_.AddListener(eventId, listener, host, priority);
}

bool CNetManage::RemoveListener(int32_t listenerId) { return dispatcher_.RemoveListener(listenerId); }

int32_t CNetManage::Start() {
  // The flags are set before anything can fail, so DealNetMsg keeps dispatching after a refused
  // start. Setting autoReconnect_ also undoes an earlier Stop or logout request.
  working_ = true;
  dispatchEnabled_ = true;
  autoReconnect_ = true;
  if (!session_) return NETMGR_TRANSPORT_REFUSED;
  // After Shutdown the transport has no socket thread: it gets a new one.
  if (session_->GetState() == netmsg::ISessionManager::kNotInitialised) session_->Init();
  // Start doubles as reconnect, so the old connection is stopped and its address dropped first;
  // the transport then holds just the server chosen now.
  session_->Stop();
  session_->Addr_Reset();
  std::string host;
  uint16_t port = 0;
  if (!serverList_.SelectOne(host, port)) {
    MyLog(kTag, "No server address to conenct!!!");
    CreateWaitingLayer("缺少服务器地址！！！");
    return NETMGR_NO_SERVER_ADDRESS;
  }
  session_->Addr_Append(host.c_str(), port);
  if (session_->Start() != 0) {
    CreateWaitingLayer("启动网络模块失败！！！");
    return NETMGR_TRANSPORT_REFUSED;
  }
  CreateWaitingLayer("正在连接服务器...");
  return 0;
}

void CNetManage::Stop() {
  autoReconnect_ = false;
  // Called from a listener, this also ends the DealNetMsg loop once the current event is done.
  dispatchEnabled_ = false;
  working_ = false;
  loggedIn_ = false;
  if (session_) session_->Stop();
}

int32_t CNetManage::Send(const netmsg::PROCPATH& route, const void* bytes, int32_t length) {
  if (!session_ || !bytes || length < 0) return NETMGR_TRANSPORT_REFUSED;
  // ReadU32 needs four bytes, and a message opens with its opcode. Typed messages are serialised
  // before they arrive here, so a logout request is recognised whichever overload sent it.
  if (length > 3 &&
      static_cast<int32_t>(netmsg::ReadU32(static_cast<const uint8_t*>(bytes))) == kLogoutRequestOpcode) {
    // Leaving on purpose: the disconnection that follows must not reconnect.
    loggedIn_ = false;
    autoReconnect_ = false;
  }
  return session_->Send(route, bytes, length) != 0 ? NETMGR_TRANSPORT_REFUSED : 0;
}

int32_t CNetManage::SerializeAndSend(const netmsg::PROCPATH& route, tproto::MessageWithOpcode& message) {
  Kestov::Serializer sr;
  if (!message.SerializeWithSR(sr)) return NETMGR_TRANSPORT_REFUSED;
  return Send(route, sr.Start(), sr.Used());
}

int32_t CNetManage::Send(const netmsg::PROCPATH& route, tproto::MessageWithOpcode& message) {
  return SerializeAndSend(route, message);
}

// A service is addressed by the third word alone, with the first two 0; a table route uses that
// same word for the table id.
int32_t CNetManage::Send(uint32_t service, const void* bytes, int32_t length) {
  return Send(netmsg::PROCPATH{0, 0, service}, bytes, length);
}

int32_t CNetManage::Send(uint32_t service, tproto::MessageWithOpcode& message) {
  return SerializeAndSend(netmsg::PROCPATH{0, 0, service}, message);
}

int32_t CNetManage::Send(uint32_t word1, uint32_t word2, uint32_t word3, const void* bytes, int32_t length) {
  return Send(netmsg::PROCPATH{word1, word2, word3}, bytes, length);
}

int32_t CNetManage::Send(uint32_t word1, uint32_t word2, uint32_t word3, tproto::MessageWithOpcode& message) {
  return SerializeAndSend(netmsg::PROCPATH{word1, word2, word3}, message);
}

int32_t CNetManage::SendToLobby(const void* bytes, int32_t length) {
  return Send(kLobbyService, bytes, length);
}

int32_t CNetManage::SendToLobby(tproto::MessageWithOpcode& message) { return Send(kLobbyService, message); }

// Domain 5, scene 12 and table 3 give {5, 12, 3} for the table and {5, 12, 0} for the scene. On
// refusal *route is left as it was, and the callers return the code without sending.
int32_t CNetManage::SceneRoute(bool withTable, netmsg::PROCPATH* route) {
  IUser* user = IUser::shareLocalUser();
  if (user->getDomainId() == 0) return NETMGR_NO_DOMAIN;
  if (withTable && user->getTableId() == 0) return NETMGR_NO_TABLE;
  *route =
      netmsg::PROCPATH{static_cast<uint32_t>(user->getDomainId()), static_cast<uint32_t>(user->getSceneId()),
                       withTable ? static_cast<uint32_t>(user->getTableId()) : 0u};
  return 0;
}

int32_t CNetManage::SendToScene(const void* bytes, int32_t length) {
  netmsg::PROCPATH route{};
  const int32_t refused = SceneRoute(false, &route);
  return refused ? refused : Send(route, bytes, length);
}

int32_t CNetManage::SendToScene(tproto::MessageWithOpcode& message) {
  netmsg::PROCPATH route{};
  const int32_t refused = SceneRoute(false, &route);
  return refused ? refused : SerializeAndSend(route, message);
}

int32_t CNetManage::SendToTable(const void* bytes, int32_t length) {
  netmsg::PROCPATH route{};
  const int32_t refused = SceneRoute(true, &route);
  return refused ? refused : Send(route, bytes, length);
}

int32_t CNetManage::SendToTable(tproto::MessageWithOpcode& message) {
  netmsg::PROCPATH route{};
  const int32_t refused = SceneRoute(true, &route);
  return refused ? refused : SerializeAndSend(route, message);
}

void CNetManage::DealNetMsg() {
  if (!session_) return;
  // The flag is checked again before each Receive, so a listener that calls Pause or Stop leaves
  // the remaining events unfetched by this loop. A scene change relies on this to keep messages
  // for the next scene.
  while (dispatchEnabled_) {
    netmsg::SessionEventBuffer event;
    if (!session_->Receive(&event)) break;
    switch (event.type) {
      case netmsg::SESSION_EVENT_CONNECT_FAILED:
        // At once: the server list decides which server is tried next.
        Start();
        break;
      case netmsg::SESSION_EVENT_CONNECTED:
        dispatcher_.DispatchEvent(Kestov::CLIENT_EVENT_CONNECTED, 0, 0);
        break;
      case netmsg::SESSION_EVENT_DISCONNECTED:
        dispatcher_.DispatchEvent(Kestov::CLIENT_EVENT_DISCONNECTED, 0, 0);
        break;
      case netmsg::SESSION_EVENT_DATA:
        // The first four payload bytes are the opcode, which becomes the event id. Shorter
        // payloads are dropped.
        if (event.payload && event.size >= 4) {
          // Listeners get the address of a buffer local to this loop pass, so they must parse it
          // during the call and not keep the pointer.
          dispatcher_.DispatchEvent(static_cast<int32_t>(netmsg::ReadU32(event.payload)),
                                    reinterpret_cast<int64_t>(&event), 0);
        }
        break;
      default:
        break;
    }
  }
}

void CNetManage::DispatchUserCoinChangedEvent() {
  dispatcher_.DispatchEvent(Kestov::CLIENT_EVENT_COINS_CHANGED, 0, 0);
}

namespace {
// The null host ties these listeners to no other object: they capture the manager and sit in its
// own dispatcher_.
template <class Msg, class Handler>
void listen(Kestov::EventDispatcher& dispatcher, Handler handle) {
  gameengine::ListenTyped<Msg>(dispatcher, nullptr, handle);
}
}  // namespace

void CNetManage::RegisterOwnListeners() {
  listen<trelon::MSG_LOBBY_LOGIN_REPLY>(
      dispatcher_, [this](trelon::MSG_LOBBY_LOGIN_REPLY& reply) { OnLoginReply(reply); });
  listen<trelon::MSG_LOBBY_LOGOUT_REPLY>(dispatcher_, [this](trelon::MSG_LOBBY_LOGOUT_REPLY& reply) {
    loggedIn_ = false;
    // Republishing the reply as a client event lets other listeners hear of the logout; the
    // manager's own popup comes from OnLoggedOut through the same event.
    dispatcher_.DispatchEvent(Kestov::CLIENT_EVENT_LOGGED_OUT, reply.reason.GetSigned(), 0);
  });
  userSync_.Listen();
  dispatcher_.AddListener(
      Kestov::CLIENT_EVENT_CONNECTED,
      [this](int32_t, int32_t, int64_t, int64_t) {
        SendLoginRequest();
        CreateWaitingLayer("正在登录...");
      },
      0);
  dispatcher_.AddListener(
      Kestov::CLIENT_EVENT_DISCONNECTED,
      [this](int32_t, int32_t, int64_t, int64_t) {
        // False after Stop or a logout request, so a wanted disconnection does not bring the
        // connection back.
        if (!autoReconnect_) return;
        loggedIn_ = false;
        CreateWaitingLayer("网络连接已断开，正在重连...");
        Start();
      },
      0);
  dispatcher_.AddListener(
      Kestov::CLIENT_EVENT_LOGIN_FAILED,
      [this](int32_t, int32_t, int64_t a, int64_t b) {
        OnLoginFailed(static_cast<int32_t>(a), reinterpret_cast<const char*>(b));
      },
      0);
  dispatcher_.AddListener(
      Kestov::CLIENT_EVENT_LOGGED_OUT,
      [this](int32_t, int32_t, int64_t a, int64_t) { OnLoggedOut(static_cast<int32_t>(a)); }, 0);
}

// Runs on each connected event, so a reconnect logs in again without help from the caller.
void CNetManage::SendLoginRequest() {
  IAgent* agent = IAgent::sharedAgent();
  trelon::MSG_LOBBY_LOGIN_REQUEST request;
  request.appId = agent->GetAppId();
  request.clientCategory = agent->GetClientCategory();
  request.partnerId = agent->GetClientPartner();
  request.buildVersion = agent->GetBuildVersion();
  request.configVersion = IDataStorage::shareDataStorage()->getConfigVersion();
  request.userSn = agent->GetUserSn();
  request.equipmentId = agent->GetEquipmentId();
  request.expectedSid = agent->GetExpectedSid();
  request.lhAccount = agent->GetLHAccount();
  request.spreaderId = agent->GetLHSpreaderId();
  request.provinceId = agent->GetLHProvinceId();
  request.regionId = agent->GetLHRegionId();
  // The serial and the device id are credentials: the log gets fingerprints.
  MyLog(kTag, "login: app %d partner %d build %d config %d serial %s device %s", agent->GetAppId(),
        agent->GetClientPartner(), agent->GetBuildVersion(), request.configVersion.Get(),
        gameengine::Fingerprint(agent->GetUserSn()).c_str(),
        gameengine::Fingerprint(agent->GetEquipmentId()).c_str());
  Send(kLobbyService, request);
}

void CNetManage::OnLoginReply(const trelon::MSG_LOBBY_LOGIN_REPLY& reply) {
  RemoveWaitingLayer();
  const int32_t result = reply.result.GetSigned();
  if (result < 0) {
    loggedIn_ = false;
    // The text travels as a raw pointer into reply, so a listener that wants to keep it must copy
    // it before returning.
    dispatcher_.DispatchEvent(Kestov::CLIENT_EVENT_LOGIN_FAILED, result,
                              reinterpret_cast<int64_t>(reply.resultText.c_str()));
    return;
  }
  loggedIn_ = true;
  // The flag and the user data are updated before the success event, because listeners act on them
  // at once: a table checks the user's domain and table ids there.
  userSync_.ApplyLogin(reply);
  dispatcher_.DispatchEvent(Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED, 0, 0);
  trelon::MSG_ROLE_CHANGE_PROPERTY_REQUEST request;
  if (LocalUserSync::ProfileReport(*IUser::shareLocalUser(), *IAgent::sharedAgent(), &request)) {
    Send(kRoleService, request);
  }
}

void CNetManage::OnLoginFailed(int32_t code, const char* text) {
  gameengine::IServiceUi& ui = gameengine::ServiceUi();
  if (!ui.HasRunningScene()) return;
  // Only the transport is stopped while the question is open. The manager's flags stay as they
  // are, and event 2 goes through a full Start, which selects a server again.
  if (session_) session_->Stop();
  MyLog(kTag, "login failed: %08x", static_cast<uint32_t>(code));
  ui.PopupRetryCancel(std::string("登录失败，") + (text ? text : ""), [this](int event) {
    if (event == 2) {
      Start();
    } else {
      gameengine::ServiceUi().ExitApplication();
    }
  });
}

void CNetManage::OnLoggedOut(int32_t reason) {
  gameengine::IServiceUi& ui = gameengine::ServiceUi();
  if (!ui.HasRunningScene()) return;
  if (session_) session_->Stop();
  char text[96];
  if (reason == kLoggedInElsewhere) {
    std::snprintf(text, sizeof text, "%s", "您的账号在别处上线，您被迫下线！");
  } else {
    std::snprintf(text, sizeof text, "您已登出，CODE=%08x", static_cast<uint32_t>(reason));
  }
  // With platform login the user returns to the lobby scene after the stored login is reset;
  // otherwise the only way on is to leave the application.
  ui.PopupOK(text, [] {
    IAgent* agent = IAgent::sharedAgent();
    if (agent->IsSupportPlatformLogin()) {
      agent->ResetLogin();
      gameengine::ServiceUi().ShowLobbyScene();
    } else {
      gameengine::ServiceUi().ExitApplication();
    }
  });
}
