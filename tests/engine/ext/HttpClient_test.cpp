/*
 * Drives the HTTP client against a server in the same process and checks what reaches the response
 * callback. The usual path is get(), which sends a request whose callback copies the response into
 * an Answer, then runUntilAnswered(), which alternates waiting for the worker with stepping a
 * frame, since answers are delivered inside frames. The Answer is a local of the test and must
 * outlive the callback. Each test starts and ends without a client, and TearDown drops it while
 * the server member still exists.
 */
#include "engine/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackHttpServer.h"
#include "engine/Director.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

namespace {

using engine::Director;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// The defaults tell "never called" apart from a failure: code starts at -1, while a request that
// got no status reports 0.
struct Answer {
  bool delivered = false;
  bool succeeded = false;
  bool timedOut = false;
  bool inFrame = false;
  bool mainThread = false;
  long code = -1;
  std::string body;
};

class HttpClientTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    HttpClient::destroyInstance();
    mainThread_ = std::this_thread::get_id();
  }
  void TearDown() override {
    HttpClient::destroyInstance();
    EngineTest::TearDown();
  }

  HttpRequest* get(const std::string& url, Answer* answer, long timeoutMs = 0) {
    HttpRequest* r = new HttpRequest();
    r->setRequestType(HttpRequest::Type::GET);
    r->setUrl(url);
    if (timeoutMs > 0) r->setTimeoutMs(timeoutMs);
    // Copied so that the callback holds no pointer to the fixture.
    const std::thread::id main = mainThread_;
    r->setResponseCallback([answer, main](HttpClient*, HttpResponse* response) {
      answer->delivered = true;
      answer->succeeded = response->isSucceed();
      answer->timedOut = response->isTimedOut();
      answer->code = response->getResponseCode();
      answer->body = response->getResponseDataString();
      answer->inFrame = Director::getInstance()->isInFrame();
      answer->mainThread = std::this_thread::get_id() == main;
    });
    HttpClient::getInstance()->send(r);
    // The client holds the request from send() on, so the creator's reference can go at once.
    r->release();
    return r;
  }

  // Runs frames until every request is answered; waits on the worker, never
  // sleeps blindly. The bound is wall-clock time, not a count of frames, so
  // a loaded machine (eight copies of the suite at once under the
  // sanitizers) gets the same allowance as an idle one.
  void runUntilAnswered() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (HttpClient::getInstance()->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
      // Waiting in slices of 100 ms lets the loop look at the deadline regularly; the frame that
      // follows delivers what has finished.
      HttpClient::getInstance()->waitForFinished(std::chrono::milliseconds(100));
      Director::getInstance()->stepFrame();
    }
    ASSERT_EQ(HttpClient::getInstance()->pendingCount(), 0u);
  }

  std::thread::id mainThread_;
  enginetest::LoopbackHttpServer server_;
};

TEST_F(HttpClientTest, AnswerArrivesOnTheMainThreadInsideAFrame) {
  server_.route("/res/cv", 200, "<r ver=\"3\" url=\"http://x/y.apk\"/>");
  Answer a;
  get(server_.url("/res/cv?a=1&c=2&p=3&v=4"), &a);
  // Even a finished transfer waits for the next frame.
  ASSERT_TRUE(HttpClient::getInstance()->waitForFinished(std::chrono::seconds(10)));
  EXPECT_FALSE(a.delivered);
  Director::getInstance()->stepFrame();
  ASSERT_TRUE(a.delivered);
  EXPECT_TRUE(a.inFrame);
  EXPECT_TRUE(a.mainThread);
  EXPECT_TRUE(a.succeeded);
  EXPECT_FALSE(a.timedOut);
  EXPECT_EQ(a.code, 200);
  EXPECT_EQ(a.body, "<r ver=\"3\" url=\"http://x/y.apk\"/>");
}

TEST_F(HttpClientTest, StatusOutsideTwoHundredIsNotASuccess) {
  struct Case {
    int status;
    bool succeeded;
  } cases[] = {{200, true}, {204, true}, {404, false}, {500, false}};
  // Sized before any request is sent, because the callbacks keep pointers to the elements and a
  // growing vector would move them.
  std::vector<Answer> answers(4);
  for (int i = 0; i < 4; ++i) {
    server_.route("/s" + std::to_string(i), cases[i].status, "body");
    get(server_.url("/s" + std::to_string(i)), &answers[static_cast<size_t>(i)]);
  }
  runUntilAnswered();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(answers[static_cast<size_t>(i)].code, cases[i].status) << i;
    EXPECT_EQ(answers[static_cast<size_t>(i)].succeeded, cases[i].succeeded) << i;
  }
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOut) {
  // The server reads this request and keeps the socket open without a reply, so the client's own
  // 150 ms limit has to end it. No status line arrives, hence the code of 0.
  server_.hang("/slow");
  Answer a;
  get(server_.url("/slow"), &a, 150);
  runUntilAnswered();
  ASSERT_TRUE(a.delivered);
  EXPECT_FALSE(a.succeeded);
  EXPECT_TRUE(a.timedOut);
  EXPECT_EQ(a.code, 0);
  EXPECT_TRUE(a.inFrame);
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithoutTimeOut) {
  // A port that is bound but never listened on refuses every connection, and
  // stays ours for the whole test: a closed port could be taken meanwhile by
  // the server of a copy of this suite running beside it.
  enginetest::RefusingPort refusing;
  // RefusingPort leaves its port at 0 when its set-up fails, and the test would then prove
  // nothing.
  ASSERT_GT(refusing.port(), 0);
  Answer a;
  get("http://127.0.0.1:" + std::to_string(refusing.port()) + "/x", &a, 2000);
  runUntilAnswered();
  EXPECT_TRUE(a.delivered);
  EXPECT_FALSE(a.succeeded);
  EXPECT_FALSE(a.timedOut);
}

TEST_F(HttpClientTest, UnknownRequestTypeIsAnsweredAsFailed) {
  // No type is set, so the request fails inside the client and the server counts none. ok starts
  // out true to show that the callback really cleared it.
  HttpRequest* r = new HttpRequest();
  r->setUrl(server_.url("/x"));
  bool called = false, ok = true;
  r->setResponseCallback([&](HttpClient*, HttpResponse* resp) {
    called = true;
    ok = resp->isSucceed();
  });
  HttpClient::getInstance()->send(r);
  r->release();
  runUntilAnswered();
  EXPECT_TRUE(called);
  EXPECT_FALSE(ok);
  EXPECT_EQ(server_.requestsSeen(), 0);
}

// The update checker keeps itself alive as the request's target.
class Checker : public engine::Ref {
 public:
  std::string body;
  void onResponse(HttpClient*, HttpResponse* r) { body = r->getResponseDataString(); }
};

TEST_F(HttpClientTest, TargetIsRetainedUntilTheAnswerAndReleasedAfter) {
  server_.route("/t", 200, "hello");
  Checker* checker = new Checker();
  HttpRequest* r = new HttpRequest();
  r->setRequestType(HttpRequest::Type::GET);
  r->setUrl(server_.url("/t"));
  r->setResponseCallback(checker, httpresponse_selector(Checker::onResponse));
  HttpClient::getInstance()->send(r);
  r->release();
  // One reference is the test's, the other is held for the pending request. The count cannot drop
  // early, since the answer waits for a frame.
  EXPECT_EQ(checker->getReferenceCount(), 2u);
  runUntilAnswered();
  EXPECT_EQ(checker->body, "hello");
  EXPECT_EQ(checker->getReferenceCount(), 1u);
  checker->release();
}

// A target whose handler drops the last reference its owner had.
class SelfReleasing : public engine::Ref {
 public:
  std::vector<std::string>* seen = nullptr;
  void onResponse(HttpClient* client, HttpResponse* r) {
    seen->push_back(r->getResponseDataString());
    HttpRequest* again = new HttpRequest();
    again->setRequestType(HttpRequest::Type::GET);
    again->setUrl(std::string(r->getHttpRequest()->getUrl()) + "b");
    // The second answer comes after this object is gone, so the lambda takes the vector's address
    // and not this.
    std::vector<std::string>* out = seen;
    again->setResponseCallback(
        [out](HttpClient*, HttpResponse* r2) { out->push_back(r2->getResponseDataString()); });
    client->send(again);
    again->release();
    // Gives up the creator's reference. The object lasts until the handler returns, because the
    // request being answered still retains its target.
    release();
  }
};

TEST_F(HttpClientTest, TargetMayReleaseItselfAndSendAgainFromItsAnswer) {
  server_.route("/a", 200, "a");
  server_.route("/ab", 200, "b");
  std::vector<std::string> seen;
  SelfReleasing* target = new SelfReleasing();
  target->seen = &seen;
  HttpRequest* r = new HttpRequest();
  r->setRequestType(HttpRequest::Type::GET);
  r->setUrl(server_.url("/a"));
  r->setResponseCallback(target, httpresponse_selector(SelfReleasing::onResponse));
  HttpClient::getInstance()->send(r);
  r->release();
  // The second request is sent from inside the first one's handler, so it is already pending when
  // the loop tests the count again.
  runUntilAnswered();
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

TEST_F(HttpClientTest, DroppingTheClientReleasesUnansweredRequests) {
  server_.hang("/never");
  // The limit is short because destroying the client waits for it. TearDown then calls
  // destroyInstance() with no client left, which it must accept.
  Answer a;
  get(server_.url("/never"), &a, 100);
  HttpClient::destroyInstance();  // joins the worker after its time-out
  EXPECT_FALSE(a.delivered);
}

TEST_F(HttpClientTest, AnswersSurviveADirectorReset) {
  server_.route("/r", 200, "r");
  Answer first;
  get(server_.url("/r"), &first);
  runUntilAnswered();
  // A delivery hook set up only once would be gone now, and the second answer would never arrive.
  engine::test::resetEngine();  // empties the scheduler
  Answer second;
  get(server_.url("/r"), &second);
  runUntilAnswered();
  EXPECT_TRUE(second.delivered);
}

}  // namespace
