/*
 * Connects native code to the Java virtual machine: it stores the machine's pointer, finds the JNI
 * environment of the calling thread, resolves classes and methods, and converts strings between
 * UTF-8 and Java's UTF-16. The pointer has to be set first, because until then no environment can
 * be had and method lookups fail. Lookups clear and log a failed call's exception, so the caller
 * can go on using JNI after a false result.
 */
#include "engine/JniHelper.h"

#include <cstdint>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

// Null until setJavaVM runs. Unlike a JNIEnv, which belongs to one thread, this pointer may be
// used from any thread.
JavaVM* g_vm = nullptr;

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 character at text[i], advancing i; anything that is not a
// shortest-form scalar value gives U+FFFD and consumes one byte.
uint32_t decodeUtf8(const std::string& text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int extra = 0;
  uint32_t cp = 0;
  // Smallest code point that needs this many bytes. The pair C0 80 decodes to 0, which is below
  // 0x80, so it is refused as an overlong form.
  uint32_t min = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  // i + extra is the index of the last continuation byte, so it must lie inside the text before
  // the loop reads it.
  if (i + extra >= text.size()) {  // cut short
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char c = byte(i + k);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += extra + 1;
  return cp;
}

// Does not check for surrogates or values above 0x10FFFF; the caller has to pass a valid scalar
// value.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// On success info.classID is a local reference that the caller must delete. On failure info stays
// in its reset state, so nothing from an earlier lookup can be used by mistake.
bool findMethod(JniMethodInfo& info, const char* className, const char* methodName, const char* signature,
                bool isStatic) {
  info = JniMethodInfo();
  JNIEnv* env = JniHelper::getEnv();
  if (env == nullptr || className == nullptr || methodName == nullptr || signature == nullptr) return false;
  jclass cls = env->FindClass(className);
  if (cls == nullptr) {
    // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until it
    // is cleared.
    JniHelper::clearException(env, className);
    log("JniHelper: class %s not found", className);
    return false;
  }
  jmethodID id = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                          : env->GetMethodID(cls, methodName, signature);
  if (id == nullptr) {
    JniHelper::clearException(env, methodName);
    log("JniHelper: method %s.%s %s not found", className, methodName, signature);
    env->DeleteLocalRef(cls);
    return false;
  }
  info.env = env;
  info.classID = cls;
  info.methodID = id;
  return true;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { g_vm = vm; }

JavaVM* JniHelper::getJavaVM() { return g_vm; }

// Attaches the calling thread when it is unknown to the virtual machine, and leaves it attached on
// return. Gives null when no machine is set or attaching fails.
JNIEnv* JniHelper::getEnv() {
  if (g_vm == nullptr) return nullptr;
  void* env = nullptr;
  const jint got = g_vm->GetEnv(&env, JNI_VERSION_1_4);
  if (got == JNI_OK) return static_cast<JNIEnv*>(env);
  if (got != JNI_EDETACHED) {
    log("JniHelper: GetEnv failed (%d)", static_cast<int>(got));
    return nullptr;
  }
  if (g_vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
    log("JniHelper: cannot attach the thread to the virtual machine");
    return nullptr;
  }
  return static_cast<JNIEnv*>(env);
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
  return findMethod(info, className, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature) {
  return findMethod(info, className, methodName, signature, false);
}

bool JniHelper::clearException(JNIEnv* env, const char* what) {
  if (env == nullptr || !env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before the calls below, since FindClass and GetMethodID may not run with an exception
  // pending.
  env->ExceptionClear();
  std::string text;
  if (thrown != nullptr) {
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwable != nullptr ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString != nullptr) {
      auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
      // toString can itself throw; the text then stays empty and the second exception is cleared
      // below.
      if (!env->ExceptionCheck()) text = jstring2string(env, described);
      if (described != nullptr) env->DeleteLocalRef(described);
    }
    env->ExceptionClear();
    if (throwable != nullptr) env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(thrown);
  }
  log("JniHelper: exception in %s: %s", what != nullptr ? what : "?", text.c_str());
  return true;
}

// Builds UTF-16 itself because NewStringUTF expects modified UTF-8, which encodes characters above
// U+FFFF differently.
jstring JniHelper::newStringUTF8(JNIEnv* env, const std::string& text) {
  std::vector<jchar> units;
  // Enough for any input: four bytes give at most two units, and a malformed byte gives one.
  units.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = decodeUtf8(text, i);
    if (cp >= 0x10000) {
      // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
      units.push_back(static_cast<jchar>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<jchar>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<jchar>(cp));
    }
  }
  return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string JniHelper::jstring2string(JNIEnv* env, jstring text) {
  if (env == nullptr || text == nullptr) return std::string();
  const jsize length = env->GetStringLength(text);
  const jchar* units = env->GetStringChars(text, nullptr);
  if (units == nullptr) return std::string();
  std::string out;
  out.reserve(static_cast<size_t>(length));
  for (jsize i = 0; i < length; ++i) {
    uint32_t cp = units[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      // Joins a pair into one code point: D83D DE00 gives U+1F600. The low half is then skipped.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;  // a lone surrogate
    }
    appendUtf8(out, cp);
  }
  env->ReleaseStringChars(text, units);
  return out;
}

}  // namespace engine
