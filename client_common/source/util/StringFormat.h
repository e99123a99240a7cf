// printf-style formatting into a fixed buffer or into a new string.
#pragma once

#include <stdarg.h>

#include <string>

namespace Kestov {

// Formats into buf, always terminated. Returns the text's length, at most
// size - 1 (also on a formatting error); 0 when size <= 0.
int string_format_t(char* buf, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int string_format_v(char* buf, int size, const char* format, va_list ap)
    __attribute__((format(printf, 3, 0)));

// The whole formatted text, however long. A formatting error yields the empty
// string (it never retries forever).
std::string string_format2_t(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string string_format2_v(const char* format, va_list ap) __attribute__((format(printf, 1, 0)));

}  // namespace Kestov
