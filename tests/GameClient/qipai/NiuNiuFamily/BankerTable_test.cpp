// The table both games share, through each game's table at the loopback test
// server: ready notifications, the chat bubbles at a seat and a tap on a head.
#include "BankerTable.h"

#include <gtest/gtest.h>

#include "BankerTableFixture.h"
#include "NiuNiuGame.h"
#include "TieRenGame.h"
#include "component/tablechat/ChatBubble.h"

namespace {

using namespace trelon;

// What the cases need of a game: its table, its id, whether the local player is
// a VIP in its tests, and one of its phrases.
struct NiuNiuTable {
  typedef CNiuNiuGame Game;
  static constexpr trelon::PID kPid = trelon::PID_NIUNIU;
  static constexpr bool kVip = true;
  static constexpr int kPhrase = 2;
};
struct TieRenTable {
  typedef TRSX::CTieRenGame Game;
  static constexpr trelon::PID kPid = trelon::PID_TRSX;
  static constexpr bool kVip = false;
  static constexpr int kPhrase = 7;
};

template <class Table>
class BankerTableTest : public banker_test::BankerTableTest {
 protected:
  typename Table::Game* Seat(int localChair, const std::vector<int>& others) {
    return dynamic_cast<typename Table::Game*>(SeatAt(Table::kPid, localChair, others, Table::kVip, 0));
  }
};

typedef ::testing::Types<NiuNiuTable, TieRenTable> Tables;
TYPED_TEST_SUITE(BankerTableTest, Tables);

TYPED_TEST(BankerTableTest, AReadyNotificationForAnUnseatedUserIsIgnored) {
  auto* game = this->Seat(0, {1});
  ASSERT_NE(game, nullptr);
  game->GetSeat(1)->SetIsReady(false);
  game->OnEventUserReady(nullptr);
  MSG_TABLE_READY_NOTIFY ready;
  ready.userId = 4242;
  this->Send(ready);
  EXPECT_EQ(game->GetSeat(1)->GetReadyMark(), nullptr);
  ready.userId = 8001;
  this->Send(ready);
  EXPECT_NE(game->GetSeat(1)->GetReadyMark(), nullptr);
}

TYPED_TEST(BankerTableTest, PhrasesAndVoiceClipsShowBubblesAndAClipUnderASecondShowsNone) {
  auto* game = this->Seat(0, {1, 3});
  ASSERT_NE(game, nullptr);
  auto bubbles = [game](bool voice) {
    int n = 0;
    for (engine::Node* child : game->getChildren()) {
      n += voice ? dynamic_cast<CVoiceChatBubble*>(child) != nullptr
                 : dynamic_cast<CTextChatBubble*>(child) != nullptr;
    }
    return n;
  };
  ITablePlayer* right = game->GetTablePlayerById(8001);  // chair 1, view 1
  ASSERT_NE(right, nullptr);
  game->OnEventAudioChat(right, 999);  // the bubble refuses a clip under 1 s: nothing is added
  EXPECT_EQ(bubbles(true), 0);
  game->OnEventAudioChat(right, 1500);
  EXPECT_EQ(bubbles(true), 1);
  game->OnEventPhraseChat(right, TypeParam::kPhrase, TypeParam::Game::kPhrases[TypeParam::kPhrase]);
  ASSERT_EQ(bubbles(false), 1);
  for (engine::Node* child : game->getChildren()) {
    if (auto* bubble = dynamic_cast<CTextChatBubble*>(child)) {
      EXPECT_EQ(bubble->GetData().arrowPlace, 3);
      EXPECT_EQ(bubble->getAnchorPoint(), engine::Point(1, 0.5f));
    }
  }
  game->OnEventPhraseChat(nullptr, 2, "x");
  game->OnEventAudioChat(nullptr, 3000);
  EXPECT_EQ(bubbles(true), 1);
}

TYPED_TEST(BankerTableTest, ATapOnAHeadOpensThatPlayersCard) {
  auto* game = this->Seat(0, {1, 3});
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->GetSeat(3)->GetHeadFrame(), nullptr);
  engine::test::tapNode(game->GetSeat(3)->GetHeadFrame());
  trelon::MSG_ROLE_CARD_REQUEST card;
  ASSERT_TRUE(this->NextSent(&card));
  EXPECT_EQ(card.userId.Get(), 8002u);
  engine::test::tap(game->GetSeat(2)->GetHeadBKPos());  // an empty seat: no card
  EXPECT_EQ(this->CountSent(trelon::MSG_ROLE_CARD_REQUEST::kOpcode), 1u);
}

}  // namespace
