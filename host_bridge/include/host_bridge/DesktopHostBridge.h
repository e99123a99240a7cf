// The host bridge of the desktop host and of the tests: answers the getters from
// settings, records every call with its arguments, and can pretend that chosen
// methods are missing (as an old host build would).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host_bridge/IHostBridge.h"

namespace hostbridge {

struct DesktopHostSettings {
  std::string userName = "desktop";
  std::string userKey = "desktop-user";
  std::string userFaceUrl;
  std::string lhAccount;
  std::string uuid = "desktop-device-0001";
  int userSex = 1;  // the host's value: 0 means male to the agent
  int lhSpreaderId = 0;
  int lhProvinceId = 0;
  int lhRegionId = 0;
  int startRecorderResult = 1;
  // Methods the host "lacks": calls to them answer false and are not recorded.
  std::set<std::string> missingMethods;
};

struct HostCall {
  std::string method;
  std::vector<std::string> args;  // every argument as text, in order
};

class DesktopHostBridge : public IHostBridge {
 public:
  DesktopHostBridge() = default;
  explicit DesktopHostBridge(DesktopHostSettings settings) : settings_(std::move(settings)) {}

  DesktopHostSettings& settings() { return settings_; }
  const std::vector<HostCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // Calls of one method, in order.
  std::vector<HostCall> callsOf(const std::string& method) const;

  // Hooks for the desktop program: what the host would do after the call returns
  // (a platform sign-in that succeeds, a recorder that writes a clip file...).
  std::function<void()> onLogin;
  std::function<void(const std::string& clipPath)> onStartRecorder;
  std::function<void()> onStopRecorder;

  bool doLogin() override;
  bool startLobby() override;
  bool startGame() override;
  bool opeLanhe() override;
  bool openChangeHead() override;
  bool doPay(int a, int b, int userId, int appId, int clientCategory, int gold, int buildVersion) override;
  bool Share(const std::string& picturePath, const std::string& text) override;
  bool OpenURL(const std::string& address) override;
  bool goUpdate(const std::string& address) override;
  bool RequestHead(int headId) override;
  bool getUserName(std::string* out) override;
  bool getUserKey(std::string* out) override;
  bool getUserFaceUrl(std::string* out) override;
  bool getLHAccount(std::string* out) override;
  bool GetUUID(std::string* out) override;
  bool getInstance() override;
  bool getUserSex(int* out) override;
  bool getLHSpreaderId(int* out) override;
  bool getLHProvinceId(int* out) override;
  bool getLHRegionId(int* out) override;
  bool StartRecorder(const std::string& clipPath, int* result) override;
  bool StopRecorder() override;
  bool changedActivityOrientation(int landscape) override;
  bool CallJavaVoidFunction(const std::string& method, const std::string& signature) override;
  bool CallJavaObjFunction(const std::string& method, const std::string& signature) override;

 private:
  // Records the call unless the method is missing; false when missing.
  bool record(const char* method, std::vector<std::string> args = {});
  bool text(const char* method, const std::string& value, std::string* out);
  bool number(const char* method, int value, int* out);

  DesktopHostSettings settings_;
  std::vector<HostCall> calls_;
};

}  // namespace hostbridge
