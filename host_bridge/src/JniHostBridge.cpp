/*
 * Turns bridge operations into JNI calls by way of two scope objects: InstanceCall finds the
 * singleton and binds the method, and JavaText holds a string argument. An operation builds an
 * InstanceCall, stops if it is not bound, makes the Java call and asks returned() whether Java
 * threw before it uses a result. The callVoid, callText, callNumber and callWithText helpers cover
 * the common signatures, and the rest spell the steps out. Local references are released when the
 * scopes end, which matters on a thread that may stay in native code for long.
 */
#include "host_bridge/JniHostBridge.h"

#include <cstring>

#include "engine/JniHelper.h"
#include "engine/Log.h"

namespace hostbridge {
namespace {

using engine::JniHelper;
using engine::JniMethodInfo;

// The signature kHostMethods gives the method: the one table both bridges and
// the Java test host are checked against.
const HostMethod* find(const char* className, const char* method) {
  // Compares text, not pointers, and needs both class and method to match. Callers in this file
  // use the result without a null check, so the names they pass must be in the table.
  for (int i = 0; i < kHostMethodCount; ++i) {
    if (std::strcmp(kHostMethods[i].className, className) == 0 &&
        std::strcmp(kHostMethods[i].method, method) == 0) {
      return &kHostMethods[i];
    }
  }
  return nullptr;
}

// One call on the host's CNGameBase singleton: the singleton and the bound method
// for the length of the scope, every local reference released at its end.
class InstanceCall {
 public:
  // Works in three stages: class, singleton, method. A failure at any of them leaves id_ null,
  // which is what bound() reports.
  InstanceCall(const char* method, const char* signature) {
    JniMethodInfo get;
    if (!JniHelper::getStaticMethodInfo(get, kHostInstanceMethod.className, kHostInstanceMethod.method,
                                        kHostInstanceMethod.signature)) {
      return;
    }
    // Set only once the class lookup has succeeded, so a null env_ tells the destructor there is
    // nothing to release.
    env_ = get.env;
    cls_ = get.classID;
    self_ = env_->CallStaticObjectMethod(cls_, get.methodID);
    // The exception check has to come first, as it also clears the exception; most JNI calls are
    // not allowed while one is pending. A null instance without an exception counts as a failure
    // too.
    if (JniHelper::clearException(env_, "getInstance") || self_ == nullptr) {
      engine::log("host: %s has no instance; %s not called", kHostBaseClass, method);
      return;
    }
    id_ = env_->GetMethodID(cls_, method, signature);
    if (id_ == nullptr) {
      // GetMethodID leaves a Java exception pending when it finds nothing, and that would upset
      // the next JNI call.
      JniHelper::clearException(env_, method);
      engine::log("host: method %s.%s %s not found", kHostBaseClass, method, signature);
    }
  }
  // For methods listed in kHostMethods under CNGameBase. The lookup result is dereferenced at
  // once, so for any other name use the constructor that takes a signature.
  explicit InstanceCall(const char* method) : InstanceCall(method, find(kHostBaseClass, method)->signature) {}
  ~InstanceCall() {
    if (env_ == nullptr) return;
    // Runs for half-finished calls as well: when the singleton was null, the class reference still
    // has to go. A jmethodID is not a reference and needs no release.
    if (self_ != nullptr) env_->DeleteLocalRef(self_);
    if (cls_ != nullptr) env_->DeleteLocalRef(cls_);
  }
  // A copy would release the same local references a second time.
  InstanceCall(const InstanceCall&) = delete;
  InstanceCall& operator=(const InstanceCall&) = delete;

  // Check this before using env(), self() or id(): a non-null id_ implies that the other two are
  // set as well.
  bool bound() const { return id_ != nullptr; }
  JNIEnv* env() const { return env_; }
  jobject self() const { return self_; }
  jmethodID id() const { return id_; }
  // After the call: false (the exception logged and cleared) when Java threw.
  bool returned(const char* method) const { return !JniHelper::clearException(env_, method); }

 private:
  JNIEnv* env_ = nullptr;
  jclass cls_ = nullptr;
  jobject self_ = nullptr;
  jmethodID id_ = nullptr;
};

// A Java string argument for the length of the scope.
class JavaText {
 public:
  // Needs a usable env, so build it after bound() has returned true; an InstanceCall whose class
  // was not found has a null one.
  JavaText(JNIEnv* env, const std::string& text) : env_(env), text_(JniHelper::newStringUTF8(env, text)) {}
  ~JavaText() {
    if (text_ != nullptr) env_->DeleteLocalRef(text_);
  }
  JavaText(const JavaText&) = delete;
  JavaText& operator=(const JavaText&) = delete;
  jstring get() const { return text_; }

 private:
  JNIEnv* env_;
  jstring text_;
};

// For methods with signature "()V". The JNI call is variadic, so neither the compiler nor JNI
// checks that the arguments fit the signature.
bool callVoid(const char* method) {
  InstanceCall call(method);
  if (!call.bound()) return false;
  call.env()->CallVoidMethod(call.self(), call.id());
  return call.returned(method);
}

bool callText(const char* method, std::string* out) {
  InstanceCall call(method);
  if (!call.bound()) return false;
  auto text = static_cast<jstring>(call.env()->CallObjectMethod(call.self(), call.id()));
  // When Java threw, the returned reference means nothing, so this check stands before any use of
  // text and leaves *out alone.
  if (!call.returned(method)) return false;
  if (out) *out = JniHelper::jstring2string(call.env(), text);
  // A null string from Java still counts as a successful call; there is just no reference to
  // release.
  if (text != nullptr) call.env()->DeleteLocalRef(text);
  return true;
}

// The return value keeps a real 0 apart from a failure: Java returning 0 gives true and *out = 0,
// a Java exception gives false.
bool callNumber(const char* method, int* out) {
  InstanceCall call(method);
  if (!call.bound()) return false;
  const jint value = call.env()->CallIntMethod(call.self(), call.id());
  if (!call.returned(method)) return false;
  if (out) *out = static_cast<int>(value);
  return true;
}

// For methods with signature "(Ljava/lang/String;)V". The Java string is released before the
// InstanceCall, as locals are destroyed in reverse order.
bool callWithText(const char* method, const std::string& text) {
  InstanceCall call(method);
  if (!call.bound()) return false;
  JavaText arg(call.env(), text);
  call.env()->CallVoidMethod(call.self(), call.id(), arg.get());
  return call.returned(method);
}

}  // namespace

bool JniHostBridge::doLogin() { return callVoid("doLogin"); }
bool JniHostBridge::startLobby() { return callVoid("startLobby"); }
bool JniHostBridge::startGame() { return callVoid("startGame"); }
bool JniHostBridge::opeLanhe() { return callVoid("opeLanhe"); }
bool JniHostBridge::openChangeHead() { return callVoid("openChangeHead"); }

bool JniHostBridge::doPay(int a, int b, int userId, int appId, int clientCategory, int gold,
                          int buildVersion) {
  InstanceCall call("doPay");
  if (!call.bound()) return false;
  // Seven jint values for the seven I's of "(IIIIIII)V". They are all of one type, so a swapped
  // pair would compile and reach Java in the wrong places.
  call.env()->CallVoidMethod(call.self(), call.id(), static_cast<jint>(a), static_cast<jint>(b),
                             static_cast<jint>(userId), static_cast<jint>(appId),
                             static_cast<jint>(clientCategory), static_cast<jint>(gold),
                             static_cast<jint>(buildVersion));
  return call.returned("doPay");
}

bool JniHostBridge::Share(const std::string& picturePath, const std::string& text) {
  InstanceCall call("Share");
  if (!call.bound()) return false;
  JavaText picture(call.env(), picturePath);
  JavaText words(call.env(), text);
  // Picture first, then words: both are strings in the signature, so only the order tells them
  // apart.
  call.env()->CallVoidMethod(call.self(), call.id(), picture.get(), words.get());
  return call.returned("Share");
}

bool JniHostBridge::OpenURL(const std::string& address) { return callWithText("OpenURL", address); }
bool JniHostBridge::goUpdate(const std::string& address) { return callWithText("goUpdate", address); }

bool JniHostBridge::RequestHead(int headId) {
  InstanceCall call("RequestHead");
  if (!call.bound()) return false;
  call.env()->CallVoidMethod(call.self(), call.id(), static_cast<jint>(headId));
  return call.returned("RequestHead");
}

bool JniHostBridge::getUserName(std::string* out) { return callText("getUserName", out); }
bool JniHostBridge::getUserKey(std::string* out) { return callText("getUserKey", out); }
bool JniHostBridge::getUserFaceUrl(std::string* out) { return callText("getUserFaceUrl", out); }
bool JniHostBridge::getLHAccount(std::string* out) { return callText("getLHAccount", out); }
bool JniHostBridge::GetUUID(std::string* out) { return callText("GetUUID", out); }
// Does the first two stages of InstanceCall by hand, since there is no further method to bind, and
// so releases its references itself.
bool JniHostBridge::getInstance() {
  JniMethodInfo get;
  if (!JniHelper::getStaticMethodInfo(get, kHostInstanceMethod.className, kHostInstanceMethod.method,
                                      kHostInstanceMethod.signature)) {
    return false;
  }
  jobject self = get.env->CallStaticObjectMethod(get.classID, get.methodID);
  // clearException stands on the left of && so that it runs in every case and no exception is left
  // pending.
  const bool reached = !JniHelper::clearException(get.env, "getInstance") && self != nullptr;
  if (self != nullptr) get.env->DeleteLocalRef(self);
  get.env->DeleteLocalRef(get.classID);
  return reached;
}
bool JniHostBridge::getUserSex(int* out) { return callNumber("getUserSex", out); }
bool JniHostBridge::getLHSpreaderId(int* out) { return callNumber("getLHSpreaderId", out); }
bool JniHostBridge::getLHProvinceId(int* out) { return callNumber("getLHProvinceId", out); }
bool JniHostBridge::getLHRegionId(int* out) { return callNumber("getLHRegionId", out); }

bool JniHostBridge::StartRecorder(const std::string& clipPath, int* result) {
  InstanceCall call("StartRecorder");
  if (!call.bound()) return false;
  JavaText path(call.env(), clipPath);
  const jint answer = call.env()->CallIntMethod(call.self(), call.id(), path.get());
  if (!call.returned("StartRecorder")) return false;
  // A true return means Java answered, not that recording began; the answer itself is in *result.
  if (result) *result = static_cast<int>(answer);
  return true;
}

bool JniHostBridge::StopRecorder() { return callVoid("StopRecorder"); }

// The method is static, so there is no singleton and no InstanceCall; the class reference from
// getStaticMethodInfo is released by hand after the call.
bool JniHostBridge::changedActivityOrientation(int landscape) {
  const HostMethod* m = find(kHostUtilsClass, "changedActivityOrientation");
  JniMethodInfo info;
  if (!JniHelper::getStaticMethodInfo(info, m->className, m->method, m->signature)) return false;
  info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(landscape));
  const bool ok = !JniHelper::clearException(info.env, m->method);
  info.env->DeleteLocalRef(info.classID);
  return ok;
}

// The signature comes from the caller and must take no arguments and return void, as in "()V",
// because none are passed.
bool JniHostBridge::CallJavaVoidFunction(const std::string& method, const std::string& signature) {
  InstanceCall call(method.c_str(), signature.c_str());
  if (!call.bound()) return false;
  call.env()->CallVoidMethod(call.self(), call.id());
  return call.returned(method.c_str());
}

bool JniHostBridge::CallJavaObjFunction(const std::string& method, const std::string& signature) {
  InstanceCall call(method.c_str(), signature.c_str());
  if (!call.bound()) return false;
  // Needs a signature without parameters that returns an object. The object is dropped after the
  // call, and the caller learns only whether it went through.
  jobject result = call.env()->CallObjectMethod(call.self(), call.id());
  if (!call.returned(method.c_str())) return false;
  if (result != nullptr) call.env()->DeleteLocalRef(result);
  return true;
}

}  // namespace hostbridge
