/*
 * Stands in for Android's log functions on a host: the print calls format their text and end in
 * __android_log_write, which gives the line to the newest LogCapture, to stderr, or to both. Live
 * captures form a list from g_capture through previous_, guarded by the global log mutex, while
 * each capture guards its own lines with mutex_.
 */
#include "android/log.h"

#include <stdio.h>

#include <mutex>

#include "android/log_capture.h"

namespace {

// A function-local static is built on first use, so logging from another file's static
// initialisers finds a working mutex.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

android_log::LogCapture* g_capture = nullptr;

char PriorityLetter(int prio) {
  switch (prio) {
    case ANDROID_LOG_VERBOSE:
      return 'V';
    case ANDROID_LOG_DEBUG:
      return 'D';
    case ANDROID_LOG_INFO:
      return 'I';
    case ANDROID_LOG_WARN:
      return 'W';
    case ANDROID_LOG_ERROR:
      return 'E';
    case ANDROID_LOG_FATAL:
      return 'F';
    default:
      return '?';
  }
}

}  // namespace

extern "C" int __android_log_write(int prio, const char* tag, const char* text) {
  // Null must be replaced before Record builds std::string objects from these pointers.
  if (tag == nullptr) tag = "";
  if (text == nullptr) text = "";
  std::lock_guard<std::mutex> lock(LogMutex());
  bool to_stderr = true;
  if (g_capture != nullptr) {
    // Record takes the capture's mutex_ while the global lock is held, so code holding mutex_ must
    // not log, or the two locks could deadlock.
    g_capture->Record(prio, tag, text);
    to_stderr = g_capture->echo();
  }
  if (to_stderr) fprintf(stderr, "%c/%s: %s\n", PriorityLetter(prio), tag, text);
  return 1;
}

extern "C" int __android_log_vprint(int prio, const char* tag, const char* fmt, va_list ap) {
  // Android truncates long lines too; 4 KiB is its own limit per entry.
  char text[4096];
  text[0] = '\0';
  // At most 4095 characters fit beside the terminator. A formatting error or a null format logs an
  // empty line.
  if (fmt != nullptr && vsnprintf(text, sizeof text, fmt, ap) < 0) text[0] = '\0';
  return __android_log_write(prio, tag, text);
}

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = __android_log_vprint(prio, tag, fmt, ap);
  va_end(ap);
  return r;
}

namespace android_log {

LogCapture::LogCapture(bool echo) : echo_(echo) {
  std::lock_guard<std::mutex> lock(LogMutex());
  previous_ = g_capture;
  g_capture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard<std::mutex> lock(LogMutex());
  // Captures normally die in reverse order; unhook ourselves wherever we are.
  if (g_capture == this) {
    g_capture = previous_;
    return;
  }
  // Finds the newer capture that points to this one and links past it: with A, B, C alive,
  // destroying B makes C point to A.
  for (LogCapture* c = g_capture; c != nullptr; c = c->previous_) {
    if (c->previous_ == this) {
      c->previous_ = previous_;
      break;
    }
  }
}

void LogCapture::Record(int priority, const char* tag, const char* text) {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.push_back(LogLine{priority, tag, text});
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

size_t LogCapture::Count(const std::string& tag, const std::string& text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (const LogLine& line : lines_) {
    // Counts lines, not occurrences: a text found twice in one line adds one. The tag must match
    // exactly, and an empty text matches every line of that tag.
    if (line.tag == tag && line.text.find(text) != std::string::npos) ++n;
  }
  return n;
}

bool LogCapture::Contains(const std::string& tag, const std::string& text) const {
  return Count(tag, text) > 0;
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

}  // namespace android_log
