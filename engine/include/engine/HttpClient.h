#pragma once
// Asynchronous HTTP over libcurl.
//
// send() queues a request and returns at once; one worker thread performs the
// transfers in order. Answers are handed back on the main thread only, inside
// the frame: the client drains its finished transfers from a per-frame timer
// on the director's scheduler (or from dispatchResponses()), calling each
// request's callback with an HttpResponse. The request, its target and the
// response stay retained for the whole call, so a callback may release or
// remove its owner. A transfer that does not finish within the time-outs is
// answered as failed with timedOut() set; nothing waits on the main thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

typedef void (Ref::*SEL_HttpResponse)(HttpClient* client, HttpResponse* response);
#define httpresponse_selector(_SELECTOR) static_cast<::engine::SEL_HttpResponse>(&_SELECTOR)

class HttpRequest : public Ref {
 public:
  enum class Type { GET, POST, PUT, DELETE, UNKNOWN };
  typedef std::function<void(HttpClient*, HttpResponse*)> Callback;

  HttpRequest() = default;
  ~HttpRequest() override;

  void setRequestType(Type type) { type_ = type; }
  Type getRequestType() const { return type_; }
  void setUrl(const char* url) { url_ = url != nullptr ? url : ""; }
  void setUrl(const std::string& url) { url_ = url; }
  const char* getUrl() const { return url_.c_str(); }
  void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
  const std::vector<char>& getRequestData() const { return data_; }
  void setTag(const char* tag) { tag_ = tag != nullptr ? tag : ""; }
  const char* getTag() const { return tag_.c_str(); }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }
  void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
  const std::vector<std::string>& getHeaders() const { return headers_; }

  // The target is retained until the answer has been delivered.
  void setResponseCallback(Ref* target, SEL_HttpResponse selector);
  void setResponseCallback(const Callback& callback) { callback_ = callback; }
  Ref* getTarget() const { return target_; }
  SEL_HttpResponse getSelector() const { return selector_; }
  const Callback& getCallback() const { return callback_; }

  // Per-request time-out of the whole transfer in milliseconds; 0 uses the
  // client's (connect and read time-outs).
  void setTimeoutMs(long ms) { timeoutMs_ = ms; }
  long getTimeoutMs() const { return timeoutMs_; }

 private:
  Type type_ = Type::UNKNOWN;
  std::string url_;
  std::vector<char> data_;
  std::string tag_;
  void* userData_ = nullptr;
  std::vector<std::string> headers_;
  Ref* target_ = nullptr;
  SEL_HttpResponse selector_ = nullptr;
  Callback callback_;
  long timeoutMs_ = 0;
};

class HttpResponse : public Ref {
 public:
  explicit HttpResponse(HttpRequest* request);  // retains the request
  ~HttpResponse() override;

  HttpRequest* getHttpRequest() const { return request_; }
  bool isSucceed() const { return succeeded_; }
  long getResponseCode() const { return code_; }
  std::vector<char>* getResponseData() { return &data_; }
  std::string getResponseDataString() const { return std::string(data_.begin(), data_.end()); }
  std::vector<char>* getResponseHeader() { return &header_; }
  const char* getErrorBuffer() const { return error_.c_str(); }
  bool isTimedOut() const { return timedOut_; }

  void setSucceed(bool v) { succeeded_ = v; }
  void setResponseCode(long code) { code_ = code; }
  void setResponseData(const std::string& body) { data_.assign(body.begin(), body.end()); }
  void setResponseHeader(const std::string& h) { header_.assign(h.begin(), h.end()); }
  void setErrorBuffer(const std::string& e) { error_ = e; }
  void setTimedOut(bool v) { timedOut_ = v; }

 private:
  HttpRequest* request_;
  bool succeeded_ = false;
  long code_ = 0;
  std::vector<char> data_;
  std::vector<char> header_;
  std::string error_;
  bool timedOut_ = false;
};

class HttpClient {
 public:
  static HttpClient* getInstance();
  // Drops the client: unanswered requests are released without a callback.
  static void destroyInstance();

  // Retains the request until its answer has been delivered. A request
  // without a URL or of an unknown type is answered as failed in the next
  // delivery, without a transfer.
  void send(HttpRequest* request);

  void setTimeoutForConnect(int seconds) { connectTimeoutMs_ = seconds * 1000L; }
  int getTimeoutForConnect() const { return static_cast<int>(connectTimeoutMs_ / 1000); }
  void setTimeoutForRead(int seconds) { readTimeoutMs_ = seconds * 1000L; }
  int getTimeoutForRead() const { return static_cast<int>(readTimeoutMs_ / 1000); }

  // Delivers every finished answer now; the per-frame timer calls it. Main
  // thread only. Returns how many callbacks ran.
  int dispatchResponses();
  // Requests sent and not yet delivered.
  size_t pendingCount() const { return pending_.size(); }
  // Blocks until a transfer has finished (not delivered) or the wait runs
  // out; lets a test wait for the worker without sleeping blindly.
  bool waitForFinished(std::chrono::milliseconds wait);

  ~HttpClient();

 private:
  HttpClient();
  void ensureFrameHook();
  void dropFrameHook();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<std::pair<uint64_t, HttpRequest*>> pending_;
  uint64_t nextId_ = 1;
  long connectTimeoutMs_ = 30000;
  long readTimeoutMs_ = 60000;
  bool dispatching_ = false;
};

}  // namespace engine
