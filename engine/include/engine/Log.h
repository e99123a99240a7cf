// The engine log: one printf-style call. Every line is kept in a bounded
// in-memory buffer that tests read, and echoed to stderr unless echo is off.
#pragma once

#include <string>
#include <vector>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

class LogCapture {
 public:
  static const std::vector<std::string>& lines();
  static void clear();
  static void setEcho(bool echo);
  static bool echo();
  // True when a captured line contains `text`.
  static bool contains(const std::string& text);
  // Lines are appended here; the buffer keeps the newest 10000.
  static void append(const std::string& line);
};

}  // namespace engine
