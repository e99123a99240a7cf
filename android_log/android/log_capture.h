// Lets tests see what the client logged. While a LogCapture lives, every line
// is recorded by it (the newest capture wins when several are alive) instead of
// going to stderr. Lines logged from any thread are recorded.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace android_log {

struct LogLine {
  int priority;
  std::string tag;
  std::string text;
};

class LogCapture {
 public:
  // echo: also write the lines to stderr (handy while debugging a test).
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  // True when a line with this tag contains the text.
  bool Contains(const std::string& tag, const std::string& text) const;
  size_t Count(const std::string& tag, const std::string& text) const;
  void Clear();

  // Called by the log with the global log lock held.
  void Record(int priority, const char* tag, const char* text);
  bool echo() const { return echo_; }

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  bool echo_;
  LogCapture* previous_;
};

}  // namespace android_log
