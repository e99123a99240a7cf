/*
 * Checks the queue that feeds the trumpet banners: entries leave oldest first, and a push that
 * makes eleven removes one. The victim is the oldest entry that is not of the announce type, or
 * simply the oldest if all are. Further cases deliver server messages and check the entries made
 * from them, and that listening starts when the queue is created and ends when it is destroyed.
 */
#include "component/trumpet/TrumpetQueue.h"

#include <string>
#include <vector>

#include "GameEngine/Catalogue.h"
#include "ServicesWidgetTest.h"
#include "util/DynamicObject.h"

namespace {

using component_test::ServicesWidgetTest;

TRUMPET_DATA Entry(int type, const std::string& text) {
  TRUMPET_DATA entry;
  entry.type = type;
  entry.text = text;
  return entry;
}

std::vector<std::string> TextsOf(const TrumpetQueue& queue) {
  std::vector<std::string> texts;
  for (const TRUMPET_DATA& entry : queue.entries()) texts.push_back(entry.text);
  return texts;
}

class TrumpetQueueTest : public ServicesWidgetTest {
 protected:
  void TearDown() override {
    Kestov::DynamicObjectT<TrumpetQueue>::Destroy();  // the next case meets none
    ServicesWidgetTest::TearDown();
  }
  // The first call in a test creates the queue, so where it stands decides from when messages are
  // heard.
  TrumpetQueue& queue() { return *TrumpetQueue::CheckExists(); }
};

TEST_F(TrumpetQueueTest, ElevenPlayerBroadcastsLeaveTheTenNewest) {
  // The eleventh push removes "1", and the rest keep their order.
  for (int i = 1; i <= 11; ++i) queue().pushNew(Entry(TRUMPET_DATA::Type_Player, std::to_string(i)));
  EXPECT_EQ(TextsOf(queue()), (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
}

// The bounding walk removes the first entry that is not an announcement: behind
// ten announcements that is the new player broadcast itself.
TEST_F(TrumpetQueueTest, PlayerBroadcastBehindTenAnnouncementsIsDropped) {
  for (int i = 1; i <= 10; ++i) queue().pushNew(Entry(TRUMPET_DATA::Type_Announce, "a" + std::to_string(i)));
  queue().pushNew(Entry(TRUMPET_DATA::Type_Player, "p"));
  ASSERT_EQ(queue().size(), 10u);
  for (const TRUMPET_DATA& entry : queue().entries()) EXPECT_EQ(entry.type, TRUMPET_DATA::Type_Announce);
  EXPECT_EQ(queue().entries().front().text, "a1");
}

TEST_F(TrumpetQueueTest, AnnouncementsSurviveABurstOfBroadcasts) {
  queue().pushNew(Entry(TRUMPET_DATA::Type_Player, "p1"));
  queue().pushNew(Entry(TRUMPET_DATA::Type_Announce, "a1"));
  queue().pushNew(Entry(TRUMPET_DATA::Type_Markup, "m1"));
  // Eight more broadcasts after p1, a1 and m1 bring the count to eleven, so p1 goes with the last
  // of them.
  for (int i = 2; i <= 9; ++i) queue().pushNew(Entry(TRUMPET_DATA::Type_Player, "p" + std::to_string(i)));
  // 11 entries: the oldest that is not an announcement goes.
  EXPECT_EQ(TextsOf(queue()),
            (std::vector<std::string>{"a1", "m1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"}));
  // With p1 gone, m1 is now the oldest entry that is not of the announce type, so this push
  // removes it.
  queue().pushNew(Entry(TRUMPET_DATA::Type_Player, "p10"));
  EXPECT_EQ(TextsOf(queue()).front(), "a1");
  EXPECT_EQ(TextsOf(queue())[1], "p2");  // the markup announcement is not spared
}

TEST_F(TrumpetQueueTest, ElevenAnnouncementsDropTheOldest) {
  // With announcements only, there is nothing to prefer as a victim, and the oldest goes so that
  // the limit of ten still holds.
  for (int i = 1; i <= 11; ++i) queue().pushNew(Entry(TRUMPET_DATA::Type_Announce, std::to_string(i)));
  EXPECT_EQ(TextsOf(queue()).front(), "2");
  EXPECT_EQ(queue().size(), 10u);
}

TEST_F(TrumpetQueueTest, PopTakesTheOldest) {
  TRUMPET_DATA out;
  // An empty queue answers false, so a caller must check the result before using the entry.
  EXPECT_FALSE(queue().popItem(out));
  queue().pushNew(Entry(TRUMPET_DATA::Type_Player, "first"));
  queue().pushNew(Entry(TRUMPET_DATA::Type_Player, "second"));
  ASSERT_TRUE(queue().popItem(out));
  EXPECT_EQ(out.text, "first");
  EXPECT_EQ(queue().size(), 1u);
}

TEST_F(TrumpetQueueTest, ServerBroadcastsBecomeEntries) {
  // Called only to create the queue before the messages below are delivered.
  queue();
  trelon::MSG_LOBBY_TRUMPET_NOTIFY trumpet;
  trumpet.field1 = 99u;
  trumpet.senderName = "张三";
  trumpet.text = "大家好";
  trumpet.field4 = 7;
  trelon::MSG_LOBBY_ANNOUNCE_NOTIFY announce;
  announce.text = "系统公告";
  trelon::MSG_LOBBY_ANNOUNCE_NOTIFY2 markup;
  markup.markup = "<m><Red>红</Red></m>";
  Deliver(trumpet);
  // The clock counts milliseconds and receiveTime counts seconds, so 5000 here makes the later
  // entries 5 higher.
  env.clock.Advance(5000);
  Deliver(announce);
  Deliver(markup);

  ASSERT_EQ(queue().size(), 3u);
  const TRUMPET_DATA& player = queue().entries()[0];
  EXPECT_EQ(player.type, TRUMPET_DATA::Type_Player);
  // field1 arrives as the sender's number, and field4 below as senderValue.
  EXPECT_EQ(player.senderNumber, 99u);
  EXPECT_EQ(player.name, "张三");
  EXPECT_EQ(player.text, "大家好");
  EXPECT_EQ(player.senderValue, 7);
  EXPECT_EQ(player.receiveTime, 1700000000);
  EXPECT_EQ(queue().entries()[1].type, TRUMPET_DATA::Type_Announce);
  EXPECT_EQ(queue().entries()[1].text, "系统公告");
  EXPECT_EQ(queue().entries()[1].receiveTime, 1700000005);
  EXPECT_EQ(queue().entries()[2].type, TRUMPET_DATA::Type_Markup);
  EXPECT_EQ(queue().entries()[2].text, "<m><Red>红</Red></m>");
}

TEST_F(TrumpetQueueTest, BroadcastsBeforeTheQueueExistsAreNotKept) {
  trelon::MSG_LOBBY_ANNOUNCE_NOTIFY announce;
  announce.text = "早到的公告";
  Deliver(announce);
  // Get() only looks and returns null, whereas queue() on the next line creates the object, which
  // starts empty.
  EXPECT_EQ(Kestov::DynamicObjectT<TrumpetQueue>::Get(), nullptr);
  EXPECT_TRUE(queue().empty());
  Deliver(announce);
  EXPECT_EQ(queue().size(), 1u);
}

TEST_F(TrumpetQueueTest, ListenersGoWithTheQueue) {
  queue();
  // Destroying the queue must also take its listeners out, or the next delivery would call into
  // freed memory.
  Kestov::DynamicObjectT<TrumpetQueue>::Destroy();
  trelon::MSG_LOBBY_ANNOUNCE_NOTIFY announce;
  announce.text = "无人收听";
  Deliver(announce);  // ASan: nothing reaches the deleted queue
  EXPECT_EQ(Kestov::DynamicObjectT<TrumpetQueue>::Get(), nullptr);
  // This is a new queue, created after the delivery, so the message is not in it.
  EXPECT_TRUE(queue().empty());
}

}  // namespace
