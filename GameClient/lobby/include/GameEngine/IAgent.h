// The platform agent: the build's settings from "Agent.xml", the platform identity
// of the signed-in user, and the platform requests forwarded to the host (sign-in,
// payment, sharing, web pages, update download, head images). Results come back
// through the notification operations (On...), which call the registered
// IAgentCallBack or raise the agent events 200020001-200020003 on its dispatcher.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/Ref.h"
#include "util/EventDispatcher.h"

// What event 200020001 (head image ready) points at: the head id text and the
// local file path of the downloaded image.
using AgentHeadImage = std::pair<std::string, std::string>;

class IAgentCallBack {
 public:
  virtual void OnAgentLoginSuccess() = 0;
  virtual void OnAgentLoginFailed() {}
  virtual void OnAgentPaySuccess() {}
  virtual void OnAgentPayFailed() {}

 protected:
  ~IAgentCallBack() = default;
};

class IAgent : public engine::Ref {
 public:
  // Creates the Android agent on first use, never freed.
  static IAgent* sharedAgent();

  // Reads "Agent.xml" from the resources; false when it is missing or broken.
  virtual bool Init() = 0;
  virtual int32_t AddListener(int32_t eventId, const Kestov::EventListener& listener, Kestov::WeakHost* host,
                              int32_t priority) = 0;
  virtual bool RemoveListener(int32_t listenerId) = 0;
  virtual void GoAnonymousLogin() = 0;
  virtual void GoLogin() = 0;
  virtual void ResetLogin() = 0;
  virtual void GoPay() = 0;
  virtual void GoPayVip() = 0;
  virtual void GoPay(int32_t a, int32_t count, int32_t b) = 0;
  virtual void Share(const char* picturePath, const char* text) = 0;
  virtual void OnShareComplete() = 0;
  virtual void GoChangeHead() = 0;
  virtual void AsynRequestHead(const char* headId) = 0;
  virtual void OnHeadSuccess(const char* headId, const char* localPath) = 0;
  virtual void OnAppEnterBackground() = 0;
  virtual void OnAppEnterForeground() = 0;
  virtual void LaunchProgram() {}
  virtual void ExitProgram() {}
  virtual void StartLobby() {}
  virtual void StartGame() {}
  virtual void OnPlatformButton(int32_t number) = 0;
  virtual void OnAppRestore() = 0;
  virtual void OnPlatformLoginSuccess() = 0;
  virtual void OnPlatformLogoutSuccess() {}

  virtual const char* GetUserName() = 0;
  virtual const char* GetUserSn() = 0;
  virtual const char* GetVersion() = 0;
  virtual int32_t GetBuildVersion() = 0;
  virtual int32_t GetClientCategory() = 0;
  virtual int32_t GetClientPartner() = 0;
  virtual int32_t GetAppId() = 0;
  virtual int32_t GetExpectedSid() = 0;
  virtual const char* GetUpdateAddr() = 0;
  virtual int32_t GetSex() = 0;
  virtual const char* GetUserHead() = 0;
  virtual const char* GetLHAccount() = 0;
  virtual int32_t GetLHSpreaderId() = 0;
  virtual int32_t GetLHProvinceId() = 0;
  virtual int32_t GetLHRegionId() = 0;
  virtual const char* GetShareWords() = 0;
  virtual const char* GetEquipmentId() = 0;
  virtual void SetEquipmentId(const char* id) = 0;
  virtual bool IsPlatformLoginSuccess() = 0;
  virtual bool IsSupportAnonymousLogin() = 0;
  virtual bool IsSupportPlatformLogin() = 0;
  virtual int32_t GetDefaultPID() = 0;
  virtual void GoUpdate(const char* address) = 0;
  virtual void OnOpenURL(const char* address) = 0;
  virtual void RegisterCallBack(IAgentCallBack* callback) = 0;
  virtual void UnregisterCallBack() = 0;
  // Reads the platform user from the host; false when a host method is missing.
  virtual bool UpdatePlayerUserInfo() = 0;
  virtual void SetUserName(const char* name) = 0;
  virtual void SetUserSn(const char* serial) = 0;
  virtual void SetUserHead(const char* head) = 0;
  virtual void SetUserSex(int32_t sex) = 0;
  virtual void SetLHAccount(const char* account) = 0;
  virtual void SetLHSpreaderId(int32_t id) = 0;
  virtual void SetLHProvinceId(int32_t id) = 0;
  virtual void SetLHRegionId(int32_t id) = 0;
};
