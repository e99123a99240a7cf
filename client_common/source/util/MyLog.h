// The client's log call: one line to the Android log at debug priority under
// the tag (the transport logs under "NET"). Never pass secrets.
#pragma once

#include <stdarg.h>

namespace Kestov {

void MyLog(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
void MyLogV(const char* tag, const char* format, va_list ap) __attribute__((format(printf, 2, 0)));
// Same line at error priority, for refusals that must stand out in the log.
void MyLogError(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace Kestov

using Kestov::MyLog;
using Kestov::MyLogError;
