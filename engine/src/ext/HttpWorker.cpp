/*
 * Performs HTTP jobs one at a time with libcurl on a thread of its own. post queues a job, run
 * takes it and performs it, and the outcome waits in finished_ until takeFinished collects it. One
 * mutex guards both queues, the running count and the stop flag; jobReady_ wakes the thread and
 * outcomeReady_ wakes those waiting for an answer.
 */
#include "HttpWorker.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

namespace engine {
namespace detail {
namespace {

// libcurl may call this many times for one answer with data that is not null-terminated, so it
// appends by length. Returning anything but the full size would abort the transfer.
size_t appendTo(char* data, size_t size, size_t count, void* userdata) {
  static_cast<std::string*>(userdata)->append(data, size * count);
  return size * count;
}

void globalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpWorker::HttpWorker() {
  // libcurl's global setup has to come before its other calls, so it is done before the thread
  // exists.
  globalInitOnce();
  thread_ = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so the thread cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
    jobs_.clear();
  }
  jobReady_.notify_all();
  // Queued jobs are dropped, but a transfer under way is waited for, so destruction can block
  // until it ends or times out.
  thread_.join();
}

void HttpWorker::post(HttpJob job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  jobReady_.notify_one();
}

std::vector<HttpOutcome> HttpWorker::takeFinished() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<HttpOutcome> out(std::make_move_iterator(finished_.begin()),
                               std::make_move_iterator(finished_.end()));
  finished_.clear();
  return out;
}

bool HttpWorker::waitFinished(std::chrono::milliseconds wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Returns at once if an outcome is already waiting; false means that the time ran out with none.
  return outcomeReady_.wait_for(lock, wait, [this] { return !finished_.empty(); });
}

size_t HttpWorker::inFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // An outcome still counts here until takeFinished collects it.
  return jobs_.size() + running_ + finished_.size();
}

void HttpWorker::run() {
  for (;;) {
    HttpJob job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      jobReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Stopping is tested first, so no further job is started even if one is queued.
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      ++running_;
    }
    // Runs without the lock, so other threads can post and collect during a long transfer.
    HttpOutcome outcome = perform(job);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --running_;
      finished_.push_back(std::move(outcome));
    }
    outcomeReady_.notify_all();
  }
}

HttpOutcome HttpWorker::perform(const HttpJob& job) {
  HttpOutcome out;
  out.id = job.id;
  // The numbers are those set by HttpClient::send: 0 is GET, 1 POST, 2 PUT, 3 DELETE and -1 an
  // unknown type.
  if (job.method < 0) {
    out.error = "request type unknown";
    return out;
  }
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    out.error = "curl_easy_init failed";
    return out;
  }
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_slist* headerList = nullptr;
  // Each append returns the list's head, which is new for the first header, so the result must be
  // kept.
  for (const std::string& h : job.headers) headerList = curl_slist_append(headerList, h.c_str());

  curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs must not raise signals in a thread
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.totalTimeoutMs);
  // A proxy from the environment never applies to this machine itself.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendTo);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, appendTo);
  // With redirects followed, this collects the header lines of each answer on the way, not just
  // the last.
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &out.headers);
  if (headerList != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
  switch (job.method) {
    case 1:
      curl_easy_setopt(curl, CURLOPT_POST, 1L);
      // libcurl keeps only the pointer, so the body must live until the transfer is over; the job
      // does. The explicit size lets a body contain zero bytes.
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.body.size()));
      break;
    case 2:
      // The body options alone would send a POST; this replaces the method word.
      curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.body.size()));
      break;
    case 3:
      // The job's body is not sent with this method.
      curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
      break;
    default:
      curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
      break;
  }

  CURLcode rc = curl_easy_perform(curl);
  // Read even after a failure, as an answer may have begun; the code is 0 if none arrived.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.code);
  if (rc == CURLE_OK) {
    // Only a 2xx answer counts: an error page is still an answer, but not
    // the one the caller asked for.
    out.succeeded = out.code >= 200 && out.code < 300;
  } else {
    out.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
    // The buffer holds the more detailed message but may be left empty, and then the general text
    // for the code is used.
    out.error = errorText[0] != 0 ? errorText : curl_easy_strerror(rc);
  }
  // The handle refers to this list without copying it, so it is freed only after the transfer.
  curl_slist_free_all(headerList);
  curl_easy_cleanup(curl);
  return out;
}

}  // namespace detail
}  // namespace engine
