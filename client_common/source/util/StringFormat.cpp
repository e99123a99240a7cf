#include "util/StringFormat.h"

#include <cstdio>
#include <vector>

namespace Kestov {

int string_format_v(char* buf, int size, const char* format, va_list ap) {
  if (buf == nullptr || size <= 0) return 0;
  if (format == nullptr) {
    buf[0] = 0;
    return 0;
  }
  int n = vsnprintf(buf, static_cast<size_t>(size), format, ap);
  if (n < 0 || n >= size) {
    buf[size - 1] = 0;
    return size - 1;
  }
  return n;
}

int string_format_t(char* buf, int size, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int n = string_format_v(buf, size, format, ap);
  va_end(ap);
  return n;
}

std::string string_format2_v(const char* format, va_list ap) {
  if (format == nullptr) return std::string();
  // One try in a 256-byte buffer; vsnprintf then tells the exact size needed,
  // so at most one retry. A negative answer is a format error, not "too small".
  char small[256];
  va_list first;
  va_copy(first, ap);
  int n = vsnprintf(small, sizeof small, format, first);
  va_end(first);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::vector<char> big(static_cast<size_t>(n) + 1);
  va_list second;
  va_copy(second, ap);
  int m = vsnprintf(big.data(), big.size(), format, second);
  va_end(second);
  if (m < 0) return std::string();
  return std::string(big.data(), static_cast<size_t>(m < n ? m : n));
}

std::string string_format2_t(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string s = string_format2_v(format, ap);
  va_end(ap);
  return s;
}

}  // namespace Kestov
