#pragma once
// The engine's JNI support, for code that calls into the Java host.
//
// The host's load hook hands over the virtual machine (setJavaVM); every later
// call finds its thread's environment through it, attaching a native thread
// that is not attached yet. Look-ups never leave a Java exception pending: a
// missing class or method is logged, the exception cleared, and the look-up
// answers false, so a caller can treat it as "the host cannot do this".
//
// Strings cross as UTF-16 (NewString / GetStringChars), never as the JVM's
// modified UTF-8: text with characters outside the BMP, or bytes that are not
// UTF-8 at all (a hostile server's text), cannot upset the virtual machine.
//
// The engine's host-side renderer is the Java class org.kestov.engine.EngineRenderer.
// Its natives: nativeSetPaths(String resourceRoot, String writablePath) before
// anything else; nativeInit(int width, int height) when the surface exists, which
// the application exports itself (Java_org_kestov_engine_EngineRenderer_nativeInit:
// it attaches the GL view and runs its delegate); nativeRender() once per frame
// (one engine frame); nativeOnPause() / nativeOnResume() as the activity goes to
// the background and back (the delegate's hooks, through Application).
// Not in engine.h: only the Android-facing library includes <jni.h>.
#include <jni.h>

#include <string>

namespace engine {

struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;  // a local reference; the caller deletes it
  jmethodID methodID = nullptr;
};

class JniHelper {
 public:
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();
  // The calling thread's environment (attached on first use); null without a VM.
  static JNIEnv* getEnv();

  // False, with nothing pending in the VM, when the class or method is missing.
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                  const char* signature);
  static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                            const char* signature);

  // Clears a pending exception after logging it with the call it came from;
  // true when there was one.
  static bool clearException(JNIEnv* env, const char* what);

  // UTF-8 to a new local Java string; each byte that does not belong to a
  // well-formed character becomes U+FFFD.
  static jstring newStringUTF8(JNIEnv* env, const std::string& text);
  // A Java string as UTF-8; "" for null.
  static std::string jstring2string(JNIEnv* env, jstring text);
};

}  // namespace engine
