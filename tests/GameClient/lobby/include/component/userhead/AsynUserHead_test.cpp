/*
 * Checks which picture a head widget ends up with: a readable local file at once, a downloaded one
 * when the agent reports it, and the default picture when neither comes. A head with a numeric id
 * but no local picture sends one request to the host and starts a half-second wait. OnHeadSuccess
 * with the same id and a readable file ends that wait, or replaces the default already shown. The
 * fixture counts these requests and writes the picture file, which must exist before its path is
 * passed on.
 */
#include "component/userhead/AsynUserHead.h"

#include "GameEngine/IAgent.h"
#include "ServicesWidgetTest.h"

namespace {

using component_test::ServicesWidgetTest;

// A PNG header of 150 x 150: all the engine reads of a picture.
const std::string kPicture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x96\0\0\0\x96", 24);

class AsynUserHeadTest : public ServicesWidgetTest {
 protected:
  CAsynUserHead* make(const char* id, const char* local = nullptr) {
    CAsynUserHead* head = CAsynUserHead::create(id, local);
    scene->addChild(head);
    return head;
  }
  std::string picture(const std::string& name) {
    env.writeWritable(name, kPicture);
    return env.writableFolder() + name;
  }
  size_t requests() const { return env.host.callsOf("RequestHead").size(); }
  static std::string shown(CAsynUserHead* head) { return head->getTextureSource(); }
};

TEST_F(AsynUserHeadTest, ZeroOrNonNumericIdShowsTheDefaultHeadAtOnce) {
  // A null id is in the list too; the message below spells it out, as streaming a null char
  // pointer is undefined.
  for (const char* id : {"0", "", "abc", static_cast<const char*>(nullptr)}) {
    CAsynUserHead* head = make(id);
    EXPECT_EQ(shown(head), "common/defaultHead.png") << (id ? id : "null");
    EXPECT_EQ(head->getTextureRect(), engine::Rect(0, 0, 150, 150));
    EXPECT_FALSE(head->IsLoaded());
  }
  EXPECT_EQ(requests(), 0u);
}

TEST_F(AsynUserHeadTest, LocalPictureIsShownWithoutAsking) {
  const std::string local = picture("head/17.png");
  CAsynUserHead* head = make("17", local.c_str());
  EXPECT_TRUE(head->IsLoaded());
  EXPECT_EQ(head->getContentSize(), engine::Size(150, 150));
  EXPECT_EQ(requests(), 0u);
  // A full second outlasts the half-second wait, so a timer still running would have put the
  // default head here by now.
  advance(1.0);
  EXPECT_NE(shown(head), "common/defaultHead.png");
}

TEST_F(AsynUserHeadTest, WithoutPictureAsksTheAgentAndShowsTheDefaultAfterHalfASecond) {
  CAsynUserHead* head = make("17", "/nowhere/17.png");
  ASSERT_EQ(requests(), 1u);
  EXPECT_EQ(env.host.callsOf("RequestHead")[0].args[0], "17");
  advance(0.4);
  EXPECT_EQ(shown(head), "");
  // 0.4 + 0.2 = 0.6 seconds, just past the wait; at 0.4 the head still had no texture.
  advance(0.2);
  EXPECT_EQ(shown(head), "common/defaultHead.png");

  // The download that arrives after the default head replaces it.
  const std::string path = picture("17.png");
  IAgent::sharedAgent()->OnHeadSuccess("17", path.c_str());
  EXPECT_TRUE(head->IsLoaded());
  EXPECT_NE(shown(head), "common/defaultHead.png");
  EXPECT_EQ(head->getTextureRect(), engine::Rect(0, 0, 150, 150));
}

TEST_F(AsynUserHeadTest, DownloadBeforeTheTimeOutCancelsIt) {
  CAsynUserHead* head = make("17");
  const std::string path = picture("17.png");
  IAgent::sharedAgent()->OnHeadSuccess("17", path.c_str());
  advance(1.0);
  EXPECT_TRUE(head->IsLoaded());
  EXPECT_NE(shown(head), "common/defaultHead.png");
}

TEST_F(AsynUserHeadTest, OtherHeadsAndUnreadableFilesAreIgnored) {
  CAsynUserHead* head = make("17");
  const std::string path = picture("18.png");
  IAgent::sharedAgent()->OnHeadSuccess("18", path.c_str());
  // The id matches but the file cannot be read, so the wait must go on: at 0.6 seconds the default
  // head still appears.
  IAgent::sharedAgent()->OnHeadSuccess("17", "/nowhere/17.png");
  EXPECT_FALSE(head->IsLoaded());
  advance(0.6);
  EXPECT_EQ(shown(head), "common/defaultHead.png");
}

TEST_F(AsynUserHeadTest, HeadGoneBeforeTheDownloadIsNeverCalled) {
  CAsynUserHead* head = make("17");
  head->removeFromParentAndCleanup(true);
  advance(0.1);  // the pool frees it
  const std::string path = picture("17.png");
  IAgent::sharedAgent()->OnHeadSuccess("17", path.c_str());  // ASan: no use after free
  SUCCEED();
}

TEST_F(AsynUserHeadTest, MissingDefaultHeadLeavesTheHeadEmpty) {
  engine::Resources::getInstance()->removePath("common/defaultHead.png");
  CAsynUserHead* head = make("0");
  EXPECT_EQ(shown(head), "");
}

}  // namespace
