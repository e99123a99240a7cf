#pragma once
// The HTTP client's transfer thread. Jobs go in from the main thread; each is
// performed with libcurl on the one worker thread, in order, and its outcome
// lands in a locked result queue that the main thread drains inside its frame.
// Nothing here touches engine objects: jobs carry only plain data and an id.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace detail {

struct HttpJob {
  uint64_t id = 0;
  int method = 0;  // 0 GET, 1 POST, 2 PUT, 3 DELETE
  std::string url;
  std::vector<std::string> headers;
  std::string body;
  long connectTimeoutMs = 30000;
  long totalTimeoutMs = 60000;
};

struct HttpOutcome {
  uint64_t id = 0;
  bool succeeded = false;
  long code = 0;  // HTTP status, 0 when no answer arrived
  std::string body;
  std::string headers;
  std::string error;  // libcurl's text when the transfer failed
  bool timedOut = false;
};

class HttpWorker {
 public:
  HttpWorker();
  ~HttpWorker();  // waits for the job in flight, drops queued ones
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void post(HttpJob job);
  // Moves every finished outcome out, oldest first. Never blocks on a transfer.
  std::vector<HttpOutcome> takeFinished();
  // Blocks until at least one outcome is finished or the wait runs out;
  // true when one is ready. For callers that must not spin (tests, shutdown).
  bool waitFinished(std::chrono::milliseconds wait);
  size_t inFlight() const;  // queued + running + finished but not taken

 private:
  void run();
  static HttpOutcome perform(const HttpJob& job);

  mutable std::mutex mutex_;
  std::condition_variable jobReady_;
  std::condition_variable outcomeReady_;
  std::deque<HttpJob> jobs_;
  std::deque<HttpOutcome> finished_;
  size_t running_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace detail
}  // namespace engine
