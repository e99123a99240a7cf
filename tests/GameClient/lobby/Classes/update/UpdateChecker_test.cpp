// The update checker against a loopback HTTP server: the request it sends, the
// answers it prompts for (new version, required, optional, no answer, bad XML,
// an address of the wrong kind) and the days it waits between optional prompts.
#include "update/UpdateChecker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "GameEngine/IAgent.h"
#include "LoopbackHttpServer.h"
#include "ServicesTestEnv.h"
#include "UI/TipDialog.h"
#include "engine/TestSupport.h"
#include "engine/engine.h"
#include "engine/extensions.h"
#include "engine_testing/EngineTest.h"

namespace {

// In seconds, the unit in which the checker stores its wait and the date of the last answer.
constexpr int64_t kDay = 86400;

// Looks at direct children only and keeps their order, so a test can index the result. An empty
// vector means the scene shows no prompt.
std::vector<CTipDialog*> DialogsOn(engine::Node* scene) {
  std::vector<CTipDialog*> out;
  for (engine::Node* child : scene->getChildren()) {
    if (auto* dialog = dynamic_cast<CTipDialog*>(child)) out.push_back(dialog);
  }
  return out;
}

// Runs the checker from request to prompt without a real network or host app. The loopback server
// supplies the answer, a prompt turns up as a CTipDialog child of the running scene, and its
// outcome is read from two places: the goUpdate calls recorded by env_->host, and the three
// UserDefault keys in which the checker remembers the last answer.
class UpdateCheckerTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    env_ = std::make_unique<ServicesTestEnv>();
    // The server's port is known only at run time, so the settings are written here, and before
    // Init, which has to find them in place.
    env_->writeResource("Agent.xml",
                        "<agent><versions buildVersion=\"7\" version=\"1.0.7\"/><AppId>4001</AppId>"
                        "<PartnerId>3</PartnerId><UpdateAddr>127.0.0.1:" +
                            std::to_string(server_.port()) + "</UpdateAddr></agent>");
    ASSERT_TRUE(IAgent::sharedAgent()->Init());
    // A scene must be running before an answer is dispatched, since that is where the tests look
    // for the prompt.
    scene_ = engine::test::runScene();
  }
  // Takes things down in the reverse of their setup: the HTTP client goes while the environment
  // and the engine still exist. The server is a member, so it outlives all of this.
  void TearDown() override {
    engine::HttpClient::destroyInstance();
    env_.reset();
    EngineTest::TearDown();
  }

  // Starts the checker and delivers the service's answer on this thread.
  void StartAndAnswer(const std::string& body, int status = 200) {
    // The route has to exist before Start sends the request. A failed ASSERT below leaves only
    // this helper, not the test that called it.
    server_.route("/res/cv", status, body);
    checker()->Start();
    ASSERT_TRUE(engine::HttpClient::getInstance()->waitForFinished(std::chrono::seconds(20)));
    // The checker handles the answer inside this call, so any prompt is on the scene when the
    // helper returns. Error statuses count as a response too, hence exactly one for each Start.
    EXPECT_EQ(engine::HttpClient::getInstance()->dispatchResponses(), 1);
  }

  static UpdateChecker* checker() { return UpdateChecker::getInstance(); }
  int64_t now() const { return env_->clock.WallMilliseconds() / 1000; }
  // Applies the replacement at once instead of waiting for a frame, so the returned scene is
  // already the running one when CheckToShow is called next.
  engine::Scene* NextScene() {
    engine::Scene* next = engine::Scene::create();
    director()->replaceScene(next);
    director()->applyPendingSceneNow();
    return next;
  }
  // Fakes an earlier answer by overwriting all three keys. The store holds ints, so callers narrow
  // their 64-bit values; the longest wait, 5 * 86400 = 432000, fits easily.
  static void Store(const std::string& url, int interval, int date) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey("updateUrl", url);
    store->setIntegerForKey("updateTipInterval", interval);
    store->setIntegerForKey("updateTipDate", date);
  }
  static int StoredInterval() {
    return engine::UserDefault::getInstance()->getIntegerForKey("updateTipInterval");
  }
  // The addresses handed to the host, in call order; empty means that no update was started.
  std::vector<std::string> Updates() const {
    std::vector<std::string> urls;
    for (const auto& call : env_->host.callsOf("goUpdate")) urls.push_back(call.args.at(0));
    return urls;
  }

  // Declared first, so it is constructed before and destroyed after the other members.
  enginetest::LoopbackHttpServer server_;
  std::unique_ptr<ServicesTestEnv> env_;
  // Not owned here. Once NextScene has replaced the scene, this must be set again before it is
  // used to look for prompts.
  engine::Scene* scene_ = nullptr;
};

// Both versions are above the build's 7. The two answers differ in the required flag, and also in
// scheme and in having a text, so each test must compare against the address of its own constant.
const char kOptional[] =
    "<update ver=\"12\" url=\"https://dl.example.com/game.apk\" text=\"修复\" required=\"0\"/>";
const char kRequired[] = "<update ver=\"13\" url=\"http://dl.example.com/game.apk\" required=\"1\"/>";

TEST_F(UpdateCheckerTest, AsksTheUpdateHostOnceWithTheBuildsSettings) {
  StartAndAnswer(kOptional);
  // The values come from Agent.xml: a is AppId, p is PartnerId and v is buildVersion, not the
  // dotted version. A single element also proves that one request was sent.
  EXPECT_EQ(server_.targetsSeen(), std::vector<std::string>{"/res/cv?a=4001&c=10&p=3&v=7"});
  EXPECT_EQ(checker()->ver(), 12);
  EXPECT_EQ(checker()->text(), "修复");
  EXPECT_FALSE(checker()->required());
}

TEST_F(UpdateCheckerTest, NewOptionalVersionPromptsAndOkHandsTheAddressToTheHost) {
  StartAndAnswer(kOptional);
  auto dialogs = DialogsOn(scene_);
  ASSERT_EQ(dialogs.size(), 1u);
  // The question is a fixed one; the text attribute of the answer is not what the label shows.
  EXPECT_EQ(dialogs[0]->getLabel()->getString(), "有新版本需要更新，是否现在更新？");
  EXPECT_EQ(dialogs[0]->getButtons().size(), 2u);
  EXPECT_EQ(dialogs[0]->getLocalZOrder(), 100);

  dialogs[0]->OnOKClick(nullptr);
  EXPECT_EQ(Updates(), std::vector<std::string>{"https://dl.example.com/game.apk"});
  EXPECT_TRUE(checker()->done());
  engine::UserDefault* store = engine::UserDefault::getInstance();
  EXPECT_EQ(store->getStringForKey("updateUrl"), "https://dl.example.com/game.apk");
  // Nothing was stored for this address before, so the wait starts at one day.
  EXPECT_EQ(StoredInterval(), kDay);
  EXPECT_EQ(store->getIntegerForKey("updateTipDate"), now());

  checker()->CheckToShow();  // done: the lobby entering again shows nothing
  EXPECT_TRUE(DialogsOn(NextScene()).empty());
}

// Cancelling stores the same one-day wait as OK and also ends the checking; the only difference is
// that the host gets no address.
TEST_F(UpdateCheckerTest, CancelledOptionalPromptIsAnAnswerToo) {
  StartAndAnswer(kOptional);
  ASSERT_EQ(DialogsOn(scene_).size(), 1u);
  DialogsOn(scene_)[0]->OnCancelClick(nullptr);
  EXPECT_TRUE(Updates().empty());
  EXPECT_TRUE(checker()->done());
  EXPECT_EQ(StoredInterval(), kDay);
  checker()->CheckToShow();
  EXPECT_TRUE(DialogsOn(NextScene()).empty());
}

TEST_F(UpdateCheckerTest, RequiredVersionPromptsOnEveryNewSceneUntilOk) {
  // Answered yesterday with the longest wait: a required update asks anyway.
  Store("http://dl.example.com/game.apk", static_cast<int>(5 * kDay), static_cast<int>(now()));
  StartAndAnswer(kRequired);
  auto first = DialogsOn(scene_);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]->getLabel()->getString(), "有新版本需要更新，请现在更新？");
  EXPECT_EQ(first[0]->getButtons().size(), 1u);

  checker()->CheckToShow();  // the same scene is not prompted twice
  EXPECT_EQ(DialogsOn(scene_).size(), 1u);

  // An unanswered required prompt leaves done() false, so a new scene is prompted again. From here
  // the pointers in first belong to the replaced scene and must not be used.
  engine::Scene* lobby = NextScene();
  checker()->CheckToShow();
  auto second = DialogsOn(lobby);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_FALSE(checker()->done());

  second[0]->OnOKClick(nullptr);
  EXPECT_EQ(Updates(), std::vector<std::string>{"http://dl.example.com/game.apk"});
  EXPECT_TRUE(checker()->done());
  checker()->CheckToShow();
  EXPECT_TRUE(DialogsOn(NextScene()).empty());
}

// All cases run through one checker in turn, so each answer must leave url() empty. The 404 and
// 500 cases carry bodies that would prompt with status 200, which shows that the status alone
// rejects them.
TEST_F(UpdateCheckerTest, AnswersWithoutAnAddressToPromptForNeverPrompt) {
  struct Case {
    const char* what;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {"no answer (not found)", 404, kOptional},
      {"server error", 500, kRequired},
      {"not XML", 200, "<update ver=\"12\" url=\"http://x/y.apk\""},
      {"empty body", 200, ""},
      {"no url", 200, "<update ver=\"12\" required=\"1\"/>"},
      {"an app link", 200, "<update url=\"intent://update#Intent;end\" required=\"1\"/>"},
      {"a script", 200, "<update url=\"javascript:alert(1)\" required=\"1\"/>"},
      {"a local file", 200, "<update url=\"file:///sdcard/evil.apk\" required=\"1\"/>"},
      {"no host", 200, "<update url=\"http:///game.apk\" required=\"1\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartAndAnswer(c.body, c.status);
    EXPECT_EQ(checker()->url(), "");
    checker()->CheckToShow();
    EXPECT_TRUE(DialogsOn(scene_).empty());
    EXPECT_TRUE(DialogsOn(NextScene()).empty());
    // The check above replaced the scene; without this the next case would inspect the old one.
    scene_ = director()->getRunningScene();
  }
  EXPECT_TRUE(Updates().empty());
}

TEST_F(UpdateCheckerTest, UnreachableServiceLeavesTheCheckerSilent) {
  enginetest::RefusingPort refusing;
  env_->writeResource("Agent.xml", "<agent><UpdateAddr>127.0.0.1:" + std::to_string(refusing.port()) +
                                       "</UpdateAddr></agent>");
  // A second Init makes the agent take up the settings just written over those from SetUp.
  ASSERT_TRUE(IAgent::sharedAgent()->Init());
  checker()->Start();
  ASSERT_TRUE(engine::HttpClient::getInstance()->waitForFinished(std::chrono::seconds(20)));
  engine::HttpClient::getInstance()->dispatchResponses();
  checker()->CheckToShow();
  EXPECT_TRUE(DialogsOn(scene_).empty());
}

TEST_F(UpdateCheckerTest, RequestThatWouldNotFitIsNotSent) {
  // A cut address would ask some other service.
  env_->writeResource("Agent.xml", "<agent><UpdateAddr>" + std::string(290, 'h') + "</UpdateAddr></agent>");
  ASSERT_TRUE(IAgent::sharedAgent()->Init());
  checker()->Start();
  EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0u);
}

// The prompt is due at now - 2 days + 3 days, one day ahead. Withholding it also sets done(), so
// the checker does not ask again in this run.
TEST_F(UpdateCheckerTest, OptionalPromptForTheSameAddressWaitsOutTheStoredInterval) {
  // Answered two days ago with a three-day wait: not yet.
  Store("https://dl.example.com/game.apk", static_cast<int>(3 * kDay), static_cast<int>(now() - 2 * kDay));
  StartAndAnswer(kOptional);
  EXPECT_TRUE(DialogsOn(scene_).empty());
  EXPECT_TRUE(checker()->done());
}

// A prompt is due when the stored address differs, or when date + interval is not after now. With
// a wait of 86400, a date of now - 86400 is just due, while now - 86399 is one second short. Two
// INT_MAX values add up to 4294967294, which 32-bit arithmetic would turn into -2, a date long
// past.
TEST_F(UpdateCheckerTest, WhenTheOptionalPromptIsDue) {
  struct Case {
    const char* what;
    std::string storedUrl;
    int64_t interval;
    int64_t date;  // relative to now
    bool shown;
  };
  const std::string url = "https://dl.example.com/game.apk";
  const Case cases[] = {
      {"never answered", "", 0, 0, true},
      {"another address", "https://dl.example.com/old.apk", 5 * kDay, 0, true},
      {"the wait is over to the second", url, kDay, -kDay, true},
      {"one second early", url, kDay, -kDay + 1, false},
      {"tampered huge values do not wrap around", url, INT_MAX, INT_MAX, false},
  };
  StartAndAnswer(kOptional);  // keeps the address; the prompt itself is not under test here
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // INT_MAX is stored as an absolute date, because adding it to now would not fit the int in the
    // store.
    const int64_t date = c.date == INT_MAX ? INT_MAX : now() + c.date;
    Store(c.storedUrl, static_cast<int>(c.interval), static_cast<int>(date));
    EXPECT_EQ(checker()->IsNeedShow(), c.shown);
  }
}

TEST_F(UpdateCheckerTest, EachAnswerForTheSameAddressWaitsADayLongerUpToFive) {
  StartAndAnswer(kOptional);
  DialogsOn(scene_)[0]->OnCancelClick(nullptr);
  std::vector<int> intervals{StoredInterval()};
  for (int i = 0; i < 5; ++i) {
    // Called directly, since the checker is already done and shows no further prompt. The clock
    // need not move: the growth comes from the stored address and interval.
    checker()->SaveAnswer();
    intervals.push_back(StoredInterval());
  }
  const std::vector<int> days{1, 2, 3, 4, 5, 5};
  std::vector<int> expected;
  for (int d : days) expected.push_back(static_cast<int>(d * kDay));
  EXPECT_EQ(intervals, expected);
}

// The next wait is the stored one plus a day, held between 86400 and 432000. For example, 345601 +
// 86400 = 432001 is cut to 432000. Negative values and a changed address go back to one day, and
// INT_MAX must reach the cap without overflowing in the addition.
TEST_F(UpdateCheckerTest, StoredIntervalIsKeptInItsRange) {
  struct Case {
    const char* what;
    std::string storedUrl;
    int storedInterval;
    int64_t next;
  };
  const std::string url = "https://dl.example.com/game.apk";
  const Case cases[] = {
      {"a successor above 431999 becomes 432000", url, 345601, 432000},
      {"432000 stays", url, 432000, 432000},
      {"a negative value starts again", url, -5, kDay},
      {"the most negative value does not wrap", url, INT_MIN, kDay},
      {"the largest value does not wrap", url, INT_MAX, 432000},
      {"a new address starts again", "https://dl.example.com/old.apk", 432000, kDay},
  };
  StartAndAnswer(kOptional);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store(c.storedUrl, c.storedInterval, 0);
    checker()->SaveAnswer();
    EXPECT_EQ(StoredInterval(), c.next);
    // The answered address is written each time, also over a different one, so the next answer
    // counts as a repeat.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("updateUrl"), url);
  }
  // Written without a flush.
  EXPECT_FALSE(env_->writableExists("UserDefault.xml"));
}

// Needs no fixture, as the function is static. The scheme matches in any case, the host keeps its
// own case and its IPv6 brackets, and user info and port are dropped. An empty result means the
// address is not accepted for a prompt.
TEST(UpdateAddressTest, OnlyWebAddressesHaveAHost) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://dl.example.com/game.apk", "dl.example.com"},
      {"HTTPS://Dl.Example.com:8443/a?b=c", "Dl.Example.com"},
      {"https://user:pw@dl.example.com/x", "dl.example.com"},
      {"http://[::1]:8080/x", "[::1]"},
      {"http://dl.example.com", "dl.example.com"},
      {"ftp://dl.example.com/x", ""},
      {"market://details?id=x", ""},
      {"dl.example.com/game.apk", ""},
      {"http://", ""},
      {"http://bad host/x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UpdateChecker::WebAddressHost(c.first), c.second) << c.first;
}

}  // namespace
