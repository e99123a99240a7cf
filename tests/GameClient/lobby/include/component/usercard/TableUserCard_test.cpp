/*
 * Checks a card that shows a table player's name, picture, gold and game record over a layer that
 * can be dimmed. The card opens with the data it is given, and a later role card reply updates it,
 * provided the reply succeeded and carries the same user id. Static text functions turn the counts
 * into the record and win rate lines, so they are tested with plain numbers as well as through the
 * labels.
 */
#include "component/usercard/TableUserCard.h"

#include "GameEngine/Catalogue.h"
#include "ServicesWidgetTest.h"
#include "component/userhead/AsynUserHead.h"
#include "engine/TestSupport.h"

namespace {

using component_test::ServicesWidgetTest;

// 1 win in 4 games gives 25%, which differs from the 33.33% of the replies used below, so an
// update is easy to tell.
TableUserData SampleUser() {
  TableUserData data;
  data.userId = 7001;
  data.vip = true;
  data.male = true;
  data.nickName = "玩家甲";
  data.headId = "0";
  data.gold = 3000;
  data.gamesPlayed = 4;
  data.gamesWon = 1;
  return data;
}

trelon::MSG_ROLE_CARD_REPLY CardReply(uint32_t userId, int32_t played, int32_t won, uint32_t result = 0) {
  trelon::MSG_ROLE_CARD_REPLY reply;
  reply.result = result;
  reply.card->userId = userId;
  reply.card->score = 55;
  reply.card->gamesPlayed = played;
  reply.card->gamesWon = won;
  // Derived so that the counts add up: 3 played and 1 won gives 2 lost, with none drawn.
  reply.card->gamesLost = played - won;
  reply.card->gamesDrawn = 0;
  return reply;
}

class TableUserCardTest : public ServicesWidgetTest {
 protected:
  CTableUserCard* open(const TableUserData& data = SampleUser(),
                       const engine::Point& at = engine::Point(0, 0), bool dim = true) {
    CTableUserCard* card = CTableUserCard::create(data, at, dim);
    scene->addChild(card, 1000);
    return card;
  }
  // Relies on the panel being the first child added to the card.
  static engine::Node* panelOf(CTableUserCard* card) { return card->getChildren().at(0); }
  static std::string record(CTableUserCard* card) { return card->GetRecordLabel()->getString(); }
  static std::string rate(CTableUserCard* card) { return card->GetWinRateLabel()->getString(); }
};

TEST_F(TableUserCardTest, RecordAndWinRate) {
  // The rate is cut, not rounded, to hundredths of a percent: 2 of 3 gives 20000 / 3 = 6666, shown
  // as 66.66%. Zeros at the end are dropped, so 25.00 becomes 25%. No games played gives 0% and
  // must not lead to a division by zero.
  struct Case {
    int32_t played, won;
    const char *record, *rate;
  } cases[] = {
      {3, 1, "战绩：3局 1胜", "胜率：33.33%"},
      {4, 1, "战绩：4局 1胜", "胜率：25%"},
      {0, 0, "战绩：0局 0胜", "胜率：0%"},
      {1, 1, "战绩：1局 1胜", "胜率：100%"},
      {3, 2, "战绩：3局 2胜", "胜率：66.66%"},
      // Counts whose product with 10000 leaves 32 bits.
      {2000000000, 1999999999, "战绩：2000000000局 1999999999胜", "胜率：99.99%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CTableUserCard::RecordText(c.played, c.won), c.record);
    EXPECT_EQ(CTableUserCard::WinRateText(c.played, c.won), c.rate) << c.played << "/" << c.won;
  }
  CTableUserCard* card = open();
  EXPECT_EQ(record(card), "战绩：4局 1胜");
  EXPECT_EQ(rate(card), "胜率：25%");
}

TEST_F(TableUserCardTest, PanelSitsAtTheWindowCentreUnlessPlaced) {
  CTableUserCard* centred = open();
  EXPECT_EQ(centred->getOpacity(), 127);
  // The point (0, 0) stands for "not placed", so the panel goes to the centre instead of the
  // window's corner.
  EXPECT_EQ(panelOf(centred)->getPosition(), windowCentre());
  EXPECT_EQ(panelOf(centred)->getContentSize(), engine::Size(500, 250));

  CTableUserCard* placed = open(SampleUser(), engine::Point(300, 200), false);
  // Without dimming the layer is fully transparent, but the panel is still shown.
  EXPECT_EQ(placed->getOpacity(), 0);
  EXPECT_EQ(panelOf(placed)->getPosition(), engine::Point(300, 200));
}

TEST_F(TableUserCardTest, ShowsHeadSexNameVipAndGold) {
  CTableUserCard* card = open();
  engine::Node* panel = panelOf(card);
  std::vector<std::string> pictures;
  engine::LabelTTF* nick = nullptr;
  engine::Sprite* vip = nullptr;
  bool head = false;
  for (engine::Node* child : panel->getChildren()) {
    if (dynamic_cast<CAsynUserHead*>(child)) {
      head = true;
      EXPECT_EQ(child->getPosition(), engine::Point(120, 125));
    } else if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) {
      if (label->getString() == "玩家甲") nick = label;
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
      // rfind with position 0 can only match at the start, so this tests for a prefix.
      if (sprite->getTextureSource().rfind("common/tip/", 0) != 0)  // not the frame
        pictures.push_back(sprite->getTextureSource());
      if (sprite->getTextureSource() == "game/common/TableUserCard/vip.png") vip = sprite;
    }
  }
  EXPECT_TRUE(head);
  // The list follows the order of the panel's children, so adding the pictures in another order
  // fails here too.
  EXPECT_EQ(pictures, (std::vector<std::string>{"game/common/TableUserCard/spliceline.png",
                                                "game/common/TableUserCard/male.png",
                                                "game/common/TableUserCard/vip.png"}));
  ASSERT_NE(nick, nullptr);
  ASSERT_NE(vip, nullptr);
  // The badge is anchored at its left edge and stands 10 units after the nickname, so it moves
  // with the width of the name.
  EXPECT_EQ(vip->getPosition(), engine::Point(272 + nick->getContentSize().width + 10, 178));
  EXPECT_EQ(vip->getAnchorPoint(), engine::Point(0, 0.5f));
}

TEST_F(TableUserCardTest, ReplyForTheCardsUserRefreshesTheRecord) {
  CTableUserCard* card = open();
  trelon::MSG_ROLE_CARD_REPLY reply = CardReply(7001, 3, 1);
  Deliver(reply, netmsg::PROCPATH{0, 0, 1013});
  EXPECT_EQ(record(card), "战绩：3局 1胜");
  EXPECT_EQ(rate(card), "胜率：33.33%");
  // The score has no label check here; reading it from the user data shows that the reply is
  // stored and not just displayed.
  EXPECT_EQ(card->GetUserData().score, 55);
  EXPECT_EQ(card->GetUserData().gamesLost, 2);
}

TEST_F(TableUserCardTest, ReplyForAnotherUserOrAFailureLeavesTheCard) {
  CTableUserCard* card = open();
  // Each reply breaks one condition only: this one has the wrong user, the next the right user but
  // a failing result. Either would show 33.33% if it were applied.
  trelon::MSG_ROLE_CARD_REPLY other = CardReply(7002, 3, 1);
  trelon::MSG_ROLE_CARD_REPLY failed = CardReply(7001, 3, 1, 0x83031804u);
  Deliver(other);
  Deliver(failed);
  EXPECT_EQ(record(card), "战绩：4局 1胜");
  EXPECT_EQ(rate(card), "胜率：25%");
}

TEST_F(TableUserCardTest, TapOutsideThePanelClosesItAndATapInsideDoesNot) {
  CTableUserCard* card = open();
  card->retain();
  const engine::Point c = windowCentre();
  // The panel is 500 x 250, so it reaches 250 and 125 from the centre: (240, 120) is just inside
  // the corner, and 260 to the side is outside.
  engine::test::tap(engine::Point(c.x + 240, c.y + 120));
  EXPECT_NE(card->getParent(), nullptr);
  engine::test::tap(engine::Point(c.x + 260, c.y));
  EXPECT_EQ(card->getParent(), nullptr);
  card->release();
}

TEST_F(TableUserCardTest, ReplyAfterTheCardClosedReachesNobody) {
  CTableUserCard* card = open();
  // The test keeps no reference of its own, so the pointer must not be used after this.
  card->removeFromParentAndCleanup(true);
  advance(0.1);  // the pool frees it
  trelon::MSG_ROLE_CARD_REPLY reply = CardReply(7001, 3, 1);
  Deliver(reply);  // ASan: no use after free
  SUCCEED();
}

}  // namespace
