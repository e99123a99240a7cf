/*
 * Formats a message, cut at 255 characters, and writes it as one stderr line.
 */
#include "ZhzLog.h"

#include <cstdarg>
#include <cstdio>

namespace ZedIdeDer {

void ZhzLogError(const char* fmt, ...) {
  char text[256];
  va_list args;
  va_start(args, fmt);
  vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  fprintf(stderr, "E/ZedIdeDer: %s\n", text);
}

}  // namespace ZedIdeDer
