// The hold-to-talk button at a real table: the player's finger on the button
// records, and the clip reaches the loopback server as the table's speak
// request; a finger moved up past the threshold sends nothing.
#include <fstream>
#include <string>

#include "GameEngine/CTableBase.h"
#include "GameEngine/Catalogue.h"
#include "component/tablechat/VoiceChatButton.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"
#include "testkit/GameTableEnv.h"
#include "testkit/ProbeTable.h"

namespace {

using testkit::GameTableEnv;

// Seats the player at a probe table and lets the table itself create the button. The module has to
// be registered before SeatAt asks for it.
class VoiceChatAtTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Takes the recorder's place: it writes a clip of 11 bytes, 6 for the header line and 5 for
    // the voice, to the path it is given.
    env.host.onStartRecorder = [](const std::string& path) {
      std::ofstream(path, std::ios::binary) << "#!AMR\nvoice";
    };
    RegisterProbeModule(5002, 4);
    ASSERT_TRUE(env.SeatAt(5002, GameTableEnv::Opponents(4, 0, 1)));
    ProbeTable* table = ProbeTable::Running();
    ASSERT_NE(table, nullptr);
    button = dynamic_cast<CVoiceChatButton*>(table->CreateVoiceChatBtn(engine::Point(900, 200)));
    ASSERT_NE(button, nullptr);
    env.Frame();
  }
  void TearDown() override { EXPECT_TRUE(engine::test::NoUnexpectedMissingResources()); }

  // Reads four bytes, lowest first: DC 05 00 00 gives 0x5DC = 1500. Without the cast to uint8_t, a
  // byte above 0x7F would be sign-extended where char is signed and spoil the upper bits.
  static uint32_t wordAt(const std::string& clip, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(clip[at + static_cast<size_t>(i)]);
    return v;
  }

  GameTableEnv env;
  CVoiceChatButton* button = nullptr;
};

TEST_F(VoiceChatAtTableTest, HeldForASecondAndAHalfTheClipReachesTheServer) {
  const engine::Point at = engine::test::centerOf(button);
  engine::test::touchBegin(at);
  EXPECT_TRUE(button->isPressed());
  // The clip's length is taken from this clock, so it has to move between press and release.
  env.clock.Advance(1500);
  engine::test::touchEnd(at);

  trelon::MSG_TABLE_SPEAK_REQUEST sent;
  ASSERT_TRUE(env.WaitForClient(&sent));
  const std::string& clip = sent.clip.Get();
  // A head of 16 bytes comes before the recorded file, with the user id at 0, the milliseconds at
  // 4 and the file's size at 12.
  ASSERT_EQ(clip.size(), 16u + 11u);
  EXPECT_EQ(wordAt(clip, 0), GameTableEnv::kLocalUserId);
  EXPECT_EQ(wordAt(clip, 4), 1500u);
  EXPECT_EQ(wordAt(clip, 12), 11u);
  EXPECT_EQ(clip.substr(16), "#!AMR\nvoice");
}

TEST_F(VoiceChatAtTableTest, FingerMovedUpPastTheThresholdSendsNothing) {
  const engine::Point at = engine::test::centerOf(button);
  engine::test::touchBegin(at);
  env.clock.Advance(1500);
  // A hold of 1500 ms is long enough to send, as the test above shows, so it is the move of 101
  // that stops this one.
  engine::test::touchMove(engine::Point(at.x, at.y + 101));
  engine::test::touchEnd(engine::Point(at.x, at.y + 101));
  EXPECT_FALSE(button->isPressed());

  // A clip recorded after it is the first the server gets.
  engine::test::touchBegin(at);
  env.clock.Advance(2000);
  engine::test::touchEnd(at);
  trelon::MSG_TABLE_SPEAK_REQUEST sent;
  ASSERT_TRUE(env.WaitForClient(&sent));
  // 2000 tells this clip from the dropped one of 1500, and the count after the drain shows that no
  // second request followed.
  EXPECT_EQ(wordAt(sent.clip.Get(), 4), 2000u);
  ASSERT_TRUE(env.Drain());
  EXPECT_EQ(env.CountSent(trelon::MSG_TABLE_SPEAK_REQUEST::kOpcode), 1u);
}

}  // namespace
