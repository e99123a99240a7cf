/*
 * Formats printf-style messages into one process-wide list that callers can search, clear or read
 * back, with a copy to stderr while echo is on.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <deque>

namespace engine {

namespace {
struct LogState {
  std::vector<std::string> lines;
  bool echo = true;
};
LogState& state() {
  static LogState* s = new LogState();
  return *s;
}
constexpr std::size_t kMaxLines = 10000;
}  // namespace

void log(const char* format, ...) {
  // vsnprintf cuts longer messages to 4095 characters plus the terminator.
  char buf[4096];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  LogCapture::append(buf);
}

void LogCapture::append(const std::string& line) {
  LogState& s = state();
  // At 10000 lines the oldest 5000 go in one step, so the vector is not shifted on each append
  // once it is full.
  if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
  s.lines.push_back(line);
  if (s.echo) std::fprintf(stderr, "engine: %s\n", line.c_str());
}

const std::vector<std::string>& LogCapture::lines() { return state().lines; }
void LogCapture::clear() { state().lines.clear(); }
void LogCapture::setEcho(bool echo) { state().echo = echo; }
bool LogCapture::echo() { return state().echo; }

bool LogCapture::contains(const std::string& text) {
  for (const std::string& l : state().lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
