// The host bridge of the Android build: each operation calls the Java method of
// kHostMethods with its exact name and signature through the engine's JNI support.
//
// A CNGameBase call first asks the class for its singleton (the static
// "getInstance" "()Ljava/lang/Object;"), then calls the instance method on it; a
// "utils" call is static. A missing class, method or singleton, or a Java
// exception, makes the call answer false with nothing pending in the virtual
// machine and out values untouched. Runs on the thread the host called in on
// (the engine's rendering thread); holds no Java references between calls.
#pragma once

#include "host_bridge/IHostBridge.h"

namespace hostbridge {

class JniHostBridge : public IHostBridge {
 public:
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
};

}  // namespace hostbridge
