/*
 * Sends HTTP requests through a worker thread and delivers the answers from the director's
 * scheduler. send retains the request, copies its settings into a job with a new id and keeps it
 * in pending_; dispatchResponses matches finished outcomes to requests by that id and runs the
 * callbacks. The worker sees only jobs and outcomes, so requests and their reference counts stay
 * out of its thread.
 */
#include "engine/HttpClient.h"

#include <utility>

#include "HttpWorker.h"

namespace engine {

HttpRequest::~HttpRequest() { safeRelease(target_); }

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector) {
  // Retained, so the target is still there when an answer arrives many frames later.
  assignRetained(target_, target);
  selector_ = selector;
}

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) { safeRetain(request_); }

HttpResponse::~HttpResponse() { safeRelease(request_); }

struct HttpClient::Impl {
  detail::HttpWorker worker;
};

namespace {
HttpClient*& instanceSlot() {
  static HttpClient* instance = nullptr;
  return instance;
}
}  // namespace

HttpClient* HttpClient::getInstance() {
  HttpClient*& slot = instanceSlot();
  if (slot == nullptr) slot = new HttpClient();
  return slot;
}

void HttpClient::destroyInstance() {
  HttpClient*& slot = instanceSlot();
  delete slot;
  slot = nullptr;
}

HttpClient::HttpClient() : impl_(new Impl) {}

HttpClient::~HttpClient() {
  // The hook captures this, so it has to leave the scheduler before the client is gone.
  dropFrameHook();
  impl_.reset();  // joins the worker before the requests go
  for (auto& p : pending_) p.second->release();
  pending_.clear();
}

void HttpClient::send(HttpRequest* request) {
  if (request == nullptr) return;
  // This reference belongs to the pending_ entry and is released after delivery, or in the
  // destructor if no answer was delivered.
  request->retain();
  detail::HttpJob job;
  job.id = nextId_++;
  switch (request->getRequestType()) {
    case HttpRequest::Type::GET:
      job.method = 0;
      break;
    case HttpRequest::Type::POST:
      job.method = 1;
      break;
    case HttpRequest::Type::PUT:
      job.method = 2;
      break;
    case HttpRequest::Type::DELETE:
      job.method = 3;
      break;
    default:
      // The worker answers a negative method with an error, so the caller still gets a response.
      job.method = -1;
      break;
  }
  job.url = request->getUrl();
  job.headers = request->getHeaders();
  job.body.assign(request->getRequestData().begin(), request->getRequestData().end());
  job.connectTimeoutMs = connectTimeoutMs_;
  job.totalTimeoutMs = request->getTimeoutMs() > 0 ? request->getTimeoutMs() : readTimeoutMs_;
  // A request's own time-out also caps the connect phase: with 2000 ms for the request and 5000 ms
  // to connect, both become 2000.
  if (request->getTimeoutMs() > 0 && job.connectTimeoutMs > job.totalTimeoutMs) {
    job.connectTimeoutMs = job.totalTimeoutMs;
  }
  pending_.emplace_back(job.id, request);
  impl_->worker.post(std::move(job));
  ensureFrameHook();
}

int HttpClient::dispatchResponses() {
  if (dispatching_) return 0;  // a callback that pumps the loop again gets nothing twice
  dispatching_ = true;
  int delivered = 0;
  // takeFinished empties the worker's list, so answers that finish while the callbacks run wait
  // for the next call.
  for (detail::HttpOutcome& outcome : impl_->worker.takeFinished()) {
    HttpRequest* request = nullptr;
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      if (it->first == outcome.id) {
        request = it->second;  // keeps the send() reference for the call
        // Taken out before any callback runs, so a callback can call send and add to pending_
        // freely.
        pending_.erase(it);
        break;
      }
    }
    if (request == nullptr) continue;
    HttpResponse* response = new HttpResponse(request);
    response->setSucceed(outcome.succeeded);
    response->setResponseCode(outcome.code);
    response->setResponseData(outcome.body);
    response->setResponseHeader(outcome.headers);
    response->setErrorBuffer(outcome.error);
    response->setTimedOut(outcome.timedOut);

    Ref* target = request->getTarget();
    // The callback may give the request another target, which drops the request's reference to
    // this one while its method is still running.
    safeRetain(target);
    if (target != nullptr && request->getSelector() != nullptr) {
      (target->*request->getSelector())(this, response);
    }
    if (request->getCallback()) {
      HttpRequest::Callback callback = request->getCallback();  // the call may reset it
      callback(this, response);
    }
    safeRelease(target);
    // A callback that wants to keep the response must retain it, because the reference from new
    // ends here.
    response->release();
    request->release();
    ++delivered;
  }
  dispatching_ = false;
  // Checked after the callbacks, so a request sent by one of them keeps the hook in place.
  if (pending_.empty()) dropFrameHook();
  return delivered;
}

// Only waits. The callbacks run when dispatchResponses is called afterwards.
bool HttpClient::waitForFinished(std::chrono::milliseconds wait) { return impl_->worker.waitFinished(wait); }

}  // namespace engine

// The delivery runs as a per-frame update of the director's scheduler while
// requests are pending. It is scheduled anew on every send, so that a director
// reset (which empties the scheduler) cannot strand later answers.
#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {
const char* const kFrameHookKey = "engine.HttpClient.deliver";
}

void HttpClient::ensureFrameHook() {
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  // Removing the old entry first leaves a single hook, however many requests are sent.
  scheduler->unscheduleUpdate(nullptr, kFrameHookKey);
  scheduler->scheduleUpdate([this](float) { dispatchResponses(); }, nullptr, kFrameHookKey, 0, false);
}

void HttpClient::dropFrameHook() {
  Director::getInstance()->getScheduler()->unscheduleUpdate(nullptr, kFrameHookKey);
}

}  // namespace engine
