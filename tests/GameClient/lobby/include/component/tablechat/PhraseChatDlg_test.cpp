/*
 * Checks the dialog that lists ready-made phrases at a table, from the touch to the request the
 * loopback server gets. A tap on a phrase sends it and closes the dialog, a longer drag scrolls
 * the list instead, and a tap outside or the back key closes without sending. Two tests show that
 * a touch sent nothing by following it with one that does send and expecting exactly one request.
 */
#include "component/tablechat/PhraseChatDlg.h"

#include "GameEngine/Catalogue.h"
#include "GameEngine/IUser.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"
#include "testkit/TableTestEnv.h"

namespace {

// The dialog of a seated player: logged in, in a room, at table 3.
class PhraseChatDlgTest : public ::testing::Test {
 protected:
  // Login, room and table are set up in this order, and the requests are later compared with the
  // route of that table. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(env.LogIn());
    ASSERT_TRUE(env.EnterRoom(5001, 1));
    IUser::shareLocalUser()->setTableId(3);
  }
  void TearDown() override { EXPECT_TRUE(engine::test::NoUnexpectedMissingResources()); }

  CPhraseChatDlg* open(const std::vector<Phrase>* phrases = nullptr) {
    CPhraseChatDlg* dialog = phrases ? CPhraseChatDlg::create(*phrases) : CPhraseChatDlg::create();
    // Set before the dialog joins the scene; the list and its items must end up with the same
    // priority, as the first test checks.
    dialog->setTouchPriority(-1000);
    engine::Director::getInstance()->getRunningScene()->addChild(dialog, 1000);
    return dialog;
  }
  static engine::Point centreOf(const engine::Node* node) { return engine::test::centerOf(node); }
  // The phrase requests the server got, waiting for the count given.
  std::vector<trelon::MSG_TABLE_PHRASE_REQUEST> sent(size_t count) {
    // Once the count is reached, all the phrase requests received so far are returned, so a
    // caller's size check also notices extra ones.
    EXPECT_TRUE(env.WaitForSent(trelon::MSG_TABLE_PHRASE_REQUEST::kOpcode, count));
    std::vector<trelon::MSG_TABLE_PHRASE_REQUEST> requests;
    for (const loopback::ReceivedMessage& m : env.Sent(trelon::MSG_TABLE_PHRASE_REQUEST::kOpcode)) {
      trelon::MSG_TABLE_PHRASE_REQUEST request;
      const uint8_t* p = m.payload.data();
      EXPECT_TRUE(request.Unserialize(p, p + m.payload.size()));
      EXPECT_EQ(m.route, env.TableRoute());
      requests.push_back(request);
    }
    return requests;
  }

  testkit::TableTestEnv env;
};

TEST_F(PhraseChatDlgTest, BuiltInPhrasesFirstOnTopAndTheListScrolls) {
  CPhraseChatDlg* dialog = open();
  const std::vector<CPhraseItem*>& items = dialog->GetItems();
  ASSERT_EQ(items.size(), 8u);
  const char* texts[8] = {"大家好，很高兴认识大家！", "快！快！快！快点！",   "不要走！决战到天亮！",
                          "墨迹什么？天都快亮了！",   "坑啊，坑啊，都是坑！", "我是出来打酱油的！",
                          "新人上位三把火。",         "你是哥哥，还是妹妹?"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(items[i]->GetPhrase().id, i + 1);
    EXPECT_EQ(items[i]->GetPhrase().text, texts[i]);
    // Rows are 60 apart, measured from the bottom of the 8 * 60 = 480 high container: the first
    // lies at 420, the last at 0.
    EXPECT_EQ(items[i]->getPositionY(), 480 - 60 * (i + 1));
  }
  engine::ScrollView* view = dialog->GetScrollView();
  EXPECT_EQ(view->getContainerSize(), engine::Size(550, 480));
  EXPECT_EQ(view->getViewSize(), engine::Size(550, 350));
  // The container is 130 higher than the view, so an offset of 0 would show its bottom rows.
  EXPECT_EQ(view->getContentOffset(), engine::Point(0, 350 - 480));  // the top shows
  EXPECT_EQ(view->getTouchPriority(), -1000);
  EXPECT_EQ(items[7]->getTouchPriority(), -1000);
}

TEST_F(PhraseChatDlgTest, TapSendsThePhraseToTheTableAndCloses) {
  const std::vector<Phrase> phrases = {{11, "出牌啊"}, {12, "再来一局"}};
  CPhraseChatDlg* dialog = open(&phrases);
  dialog->retain();
  engine::test::tap(centreOf(dialog->GetItems()[1]));
  EXPECT_EQ(dialog->getParent(), nullptr);
  dialog->release();
  const auto requests = sent(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].phraseId.Get(), 12);
  EXPECT_EQ(requests[0].text.Get(), "再来一局");
}

TEST_F(PhraseChatDlgTest, DragOfMoreThanThirtyPixelsScrollsInsteadOfSending) {
  CPhraseChatDlg* dialog = open();
  const engine::Point first = centreOf(dialog->GetItems()[0]);
  // 31 is one past the limit of 30, so the item gives up its press and its highlight and the
  // dialog stays open.
  engine::test::pressMoveRelease(first, engine::Point(first.x, first.y - 31), 3);
  EXPECT_NE(dialog->getParent(), nullptr);
  EXPECT_FALSE(dialog->GetItems()[0]->IsPressed());
  EXPECT_EQ(dialog->GetItems()[0]->getOpacity(), 0);

  env.Advance(1);  // the list settles
  const engine::Point second = centreOf(dialog->GetItems()[1]);
  // Exactly 30 still counts as a tap.
  engine::test::pressMoveRelease(second, engine::Point(second.x, second.y + 30), 3);
  const auto requests = sent(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].phraseId.Get(), 2);  // only the short drag sent
}

TEST_F(PhraseChatDlgTest, PhraseScrolledOutOfTheViewCannotBeTapped) {
  CPhraseChatDlg* dialog = open();
  // The seventh phrase lies below the view, still inside the dialog.
  CPhraseItem* hidden = dialog->GetItems()[6];
  const engine::Point at = centreOf(hidden);
  // The seventh row lies at 480 - 60 * 7 = 60 in the container, which is 60 - 130 = -70 in the
  // view, under its lower edge at 0.
  ASSERT_FALSE(dialog->GetScrollView()->isPointInViewRect(at));
  engine::test::tap(at);
  EXPECT_NE(dialog->getParent(), nullptr);
  engine::test::tap(centreOf(dialog->GetItems()[0]));
  const auto requests = sent(1);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].phraseId.Get(), 1);
}

TEST_F(PhraseChatDlgTest, PressedPhraseIsHighlighted) {
  CPhraseChatDlg* dialog = open();
  CPhraseItem* item = dialog->GetItems()[2];
  engine::test::touchBegin(centreOf(item));
  EXPECT_TRUE(item->IsPressed());
  EXPECT_EQ(item->getOpacity(), 10);
  // Ends the touch, so none is left open when the test finishes.
  engine::test::touchCancel();
}

TEST_F(PhraseChatDlgTest, TapOutsideOrTheBackKeyCloses) {
  CPhraseChatDlg* dialog = open();
  dialog->retain();
  engine::test::tap(engine::Point(512, 384 + 220));  // inside, off the list
  EXPECT_NE(dialog->getParent(), nullptr);
  // The dialog's upper edge lies between 220 and 230 above (512, 384).
  engine::test::tap(engine::Point(512, 384 + 230));
  EXPECT_EQ(dialog->getParent(), nullptr);
  dialog->release();

  CPhraseChatDlg* again = open();
  again->retain();
  env.Advance(0.1);
  env.clock.Advance(100);
  engine::test::backKey();
  EXPECT_EQ(again->getParent(), nullptr);
  again->release();
  EXPECT_TRUE(env.Sent(trelon::MSG_TABLE_PHRASE_REQUEST::kOpcode).empty());
}

}  // namespace
