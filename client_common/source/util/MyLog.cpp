/*
 * Forwards printf-style text to the Android log; the variadic debug call goes through the va_list
 * form, while the error call writes directly at error priority.
 */
#include "util/MyLog.h"

#include "android/log.h"

namespace Kestov {

void MyLogV(const char* tag, const char* format, va_list ap) {
  __android_log_vprint(ANDROID_LOG_DEBUG, tag, format, ap);
}

void MyLog(const char* tag, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  MyLogV(tag, format, ap);
  va_end(ap);
}

void MyLogError(const char* tag, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  __android_log_vprint(ANDROID_LOG_ERROR, tag, format, ap);
  va_end(ap);
}

}  // namespace Kestov
