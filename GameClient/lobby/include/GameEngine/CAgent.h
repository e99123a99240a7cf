// CAgentBase: the platform-neutral agent (settings, identity, events, callback);
// CAgent: the Android part, whose platform requests go to the host bridge.
#pragma once

#include <string>

#include "GameEngine/AgentXml.h"
#include "GameEngine/IAgent.h"

// Holds the state behind the IAgent getters and leaves the platform requests to a derived class.
// Settings are filled by the constructor and Init, identity by the setters, and the login flag by
// the login methods.
class CAgentBase : public IAgent {
 public:
  // The client category sent at login.
  static constexpr int32_t kClientCategory = 10;

  // Starts with anonymous login allowed and platform login not; a derived constructor may change
  // both.
  CAgentBase();

  bool Init() override;
  int32_t AddListener(int32_t eventId, const Kestov::EventListener& listener, Kestov::WeakHost* host,
                      int32_t priority) override;
  bool RemoveListener(int32_t listenerId) override;
  void GoAnonymousLogin() override;
  // Clears only the login flag; the name, serial and other identity fields stay.
  void ResetLogin() override { platformLoginSucceeded_ = false; }
  // Both short forms forward the same fixed arguments to the three-argument overload, which the
  // derived class supplies.
  void GoPay() override { GoPay(10, 1, 10); }
  void GoPayVip() override { GoPay(10, 1, 10); }
  using IAgent::GoPay;
  void OnShareComplete() override;
  void OnHeadSuccess(const char* headId, const char* localPath) override;
  void OnAppEnterBackground() override;
  void OnAppEnterForeground() override;
  void OnAppRestore() override {}
  void OnPlatformLoginSuccess() override;

  // The text getters return pointers into the agent's own strings. A pointer is good only until
  // that string is next set, so a caller that keeps the text must copy it.
  const char* GetUserName() override { return userName_.c_str(); }
  const char* GetUserSn() override { return userSn_.c_str(); }
  const char* GetVersion() override { return settings_.version.c_str(); }
  int32_t GetBuildVersion() override { return settings_.buildVersion; }
  int32_t GetClientCategory() override { return kClientCategory; }
  int32_t GetClientPartner() override { return settings_.clientPartner; }
  int32_t GetAppId() override { return settings_.appId; }
  int32_t GetExpectedSid() override { return settings_.expectedSid; }
  const char* GetUpdateAddr() override { return settings_.updateAddr.c_str(); }
  int32_t GetSex() override { return sex_; }
  const char* GetUserHead() override { return userHead_.c_str(); }
  const char* GetLHAccount() override { return lhAccount_.c_str(); }
  int32_t GetLHSpreaderId() override { return lhSpreaderId_; }
  int32_t GetLHProvinceId() override { return lhProvinceId_; }
  int32_t GetLHRegionId() override { return lhRegionId_; }
  const char* GetShareWords() override { return settings_.shareWords.c_str(); }
  const char* GetEquipmentId() override { return equipmentId_.c_str(); }
  void SetEquipmentId(const char* id) override;
  bool IsPlatformLoginSuccess() override { return platformLoginSucceeded_; }
  bool IsSupportAnonymousLogin() override { return settings_.anonymousLogin; }
  bool IsSupportPlatformLogin() override { return settings_.platformLogin; }
  int32_t GetDefaultPID() override { return settings_.defaultPid; }
  // The agent does not own the callback and holds one at a time; a second registration replaces
  // the first. The callback must be unregistered before it is destroyed, because
  // OnPlatformLoginSuccess calls through this pointer.
  void RegisterCallBack(IAgentCallBack* callback) override { callback_ = callback; }
  void UnregisterCallBack() override { callback_ = nullptr; }
  void SetUserName(const char* name) override;
  void SetUserSn(const char* serial) override;
  void SetUserHead(const char* head) override;
  void SetUserSex(int32_t sex) override { sex_ = sex; }
  void SetLHAccount(const char* account) override;
  void SetLHSpreaderId(int32_t id) override { lhSpreaderId_ = id; }
  void SetLHProvinceId(int32_t id) override { lhProvinceId_ = id; }
  void SetLHRegionId(int32_t id) override { lhRegionId_ = id; }
  virtual ~CAgentBase() = default;

  // Gives direct access to the dispatcher that AddListener and RemoveListener use, so events sent
  // through it reach the same listeners.
  Kestov::EventDispatcher& dispatcher() { return dispatcher_; }
  const gameengine::AgentSettings& settings() const { return settings_; }

 protected:
  Kestov::EventDispatcher dispatcher_;
  // The text getters for version, update address and share words point into this object, so
  // applying new settings can invalidate what they returned.
  gameengine::AgentSettings settings_;
  std::string userName_;
  std::string userSn_;
  std::string userHead_;
  // Matches what UpdatePlayerUserInfo stores when the host reports 0.
  int32_t sex_ = 2;
  std::string lhAccount_;
  int32_t lhSpreaderId_ = 0;
  int32_t lhProvinceId_ = 0;
  int32_t lhRegionId_ = 0;
  std::string equipmentId_;
  // Raised only by OnPlatformLoginSuccess; cleared by ResetLogin and at the start of
  // GoAnonymousLogin.
  bool platformLoginSucceeded_ = false;
  // Null when nobody is registered, which OnPlatformLoginSuccess checks before calling.
  IAgentCallBack* callback_ = nullptr;
};

// Adds no state of its own: its requests read the inherited fields and pass them to the host.
class CAgent : public CAgentBase {
 public:
  // Reverses the base defaults, so platform login is allowed and anonymous login is not.
  CAgent();

  void GoLogin() override;
  // Overriding one overload hides the others of that name, so the using declaration after it keeps
  // GoPay() callable on a CAgent.
  void GoPay(int32_t a, int32_t count, int32_t b) override;
  using CAgentBase::GoPay;
  void Share(const char* picturePath, const char* text) override;
  void GoChangeHead() override;
  void AsynRequestHead(const char* headId) override;
  void StartLobby() override;
  void StartGame() override;
  void OnPlatformButton(int32_t number) override;
  void GoUpdate(const char* address) override;
  void OnOpenURL(const char* address) override;
  // Overwrites the identity fields one at a time, so they are complete only when it returns true.
  bool UpdatePlayerUserInfo() override;
};
