// The host bridge: the Android host application's bridge classes as seen from C++.
//
// Every operation maps one-to-one onto a Java method of "com/qz/api/CNGameBase"
// (reached through its static "getInstance") or of "com/qz/api/utils"; the method
// name and JNI signature of each are listed in kHostMethods. Every operation returns
// false when the host lacks the class or the method, in which case nothing happened
// and out values are left untouched: callers treat that as "the host cannot do it".
//
// The JNI-backed implementation (JniHostBridge.h) is what the Android build
// installs; the desktop implementation (DesktopHostBridge.h) answers from settings
// and records each call.
#pragma once

#include <string>

namespace hostbridge {

class IHostBridge {
 public:
  virtual ~IHostBridge() = default;

  // CNGameBase, "()V".
  virtual bool doLogin() = 0;
  virtual bool startLobby() = 0;
  virtual bool startGame() = 0;
  virtual bool opeLanhe() = 0;
  virtual bool openChangeHead() = 0;
  // CNGameBase "doPay" "(IIIIIII)V".
  virtual bool doPay(int a, int b, int userId, int appId, int clientCategory, int gold, int buildVersion) = 0;
  // CNGameBase "Share" "(Ljava/lang/String;Ljava/lang/String;)V".
  virtual bool Share(const std::string& picturePath, const std::string& text) = 0;
  // CNGameBase "(Ljava/lang/String;)V".
  virtual bool OpenURL(const std::string& address) = 0;
  virtual bool goUpdate(const std::string& address) = 0;
  // CNGameBase "RequestHead" "(I)V".
  virtual bool RequestHead(int headId) = 0;
  // CNGameBase "()Ljava/lang/String;".
  virtual bool getUserName(std::string* out) = 0;
  virtual bool getUserKey(std::string* out) = 0;
  virtual bool getUserFaceUrl(std::string* out) = 0;
  virtual bool getLHAccount(std::string* out) = 0;
  virtual bool GetUUID(std::string* out) = 0;
  // Whether the host's CNGameBase singleton answers "getInstance": tells a host
  // that cannot be reached from a call on it that failed.
  virtual bool getInstance() = 0;
  // CNGameBase "()I".
  virtual bool getUserSex(int* out) = 0;
  virtual bool getLHSpreaderId(int* out) = 0;
  virtual bool getLHProvinceId(int* out) = 0;
  virtual bool getLHRegionId(int* out) = 0;
  // CNGameBase "StartRecorder" "(Ljava/lang/String;)I": *result is the host's answer
  // (1 when the recorder started on that file).
  virtual bool StartRecorder(const std::string& clipPath, int* result) = 0;
  // CNGameBase "StopRecorder" "()V".
  virtual bool StopRecorder() = 0;
  // utils "changedActivityOrientation" "(I)V" (static): 1 landscape, 0 portrait.
  virtual bool changedActivityOrientation(int landscape) = 0;

  // The two general forms for methods without arguments: a void method, and an
  // object-returning one whose result is dropped.
  virtual bool CallJavaVoidFunction(const std::string& method, const std::string& signature) = 0;
  virtual bool CallJavaObjFunction(const std::string& method, const std::string& signature) = 0;
};

struct HostMethod {
  const char* className;
  const char* method;
  const char* signature;
};

// The classes and methods the JNI implementation binds, in the order of IHostBridge.
extern const char kHostBaseClass[];   // "com/qz/api/CNGameBase"
extern const char kHostUtilsClass[];  // "com/qz/api/utils"
extern const HostMethod kHostMethods[];
extern const int kHostMethodCount;
// The static method of kHostBaseClass that every CNGameBase call first asks for the
// host's singleton object ("getInstance" "()Ljava/lang/Object;").
extern const HostMethod kHostInstanceMethod;

// The bridge in use. Until one is installed, a bridge that finds no host answers
// every call with false (as a host without the class would).
IHostBridge& HostBridge();
// Installs the bridge (not owned; null restores the absent host).
void SetHostBridge(IHostBridge* bridge);

}  // namespace hostbridge
