// The game lists and a game's room screen: layout, the recommended room, the
// entry texts, paging snaps, and the knock-out rounds tab with its fetch,
// refresh and details requests against the loopback server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEngine/IGlobalData.h"
#include "GameEngine/IUser.h"
#include "GameEngine/RoomList.h"
#include "GameEngine/ServiceClock.h"
#include "GameLayer.h"
#include "LobbyTestEnv.h"
#include "RoomContainer.h"
#include "RoomItem.h"
#include "RoomLayer.h"
#include "component/KMatch/KMatchInfo.h"
#include "engine/ImageFile.h"
#include "engine/TestSupport.h"
#include "loopback_server/Messages.h"
#include "util/SingletonObject.h"

namespace {

using testkit::TableTestEnv;

// Checks the game lists and room screens at two levels. Static functions that choose a room or
// format a text run through tables of cases without a scene, while layers and items are built and
// driven by taps, drags and pushed replies. Layers draw on the shared RoomList, so tests that need
// rooms or stored rounds put them there before opening the list or tab. Tests of the match tab
// also log in first, since it talks to the server, and some silence the server's answer to push
// their own.
RoomList& Rooms() { return Kestov::SingletonObjectT<RoomList>::instance(); }

// Builds a room that the poker list accepts through kind 2. A maxGold of 0 means no upper limit.
trelon::TGD_ROOM Room(int32_t minGold, int32_t maxGold, int32_t base, int32_t grade = 1,
                      trelon::PID game = 5001) {
  trelon::TGD_ROOM room;
  room.gameId = game;
  room.name = "场";
  room.grade = grade;
  room.baseScore = base;
  room.minGold = minGold;
  room.maxGold = maxGold;
  room.kind = 2;
  return room;
}

// Builds a knock-out round for 100 players. Start type 1 begins when the round is full and ignores
// startTime; type 2 begins at startTime, in seconds since 1970 UTC.
trelon::TGD_KMATCH_ROUND_LIST_Item Round(int32_t id, int32_t startType, uint32_t startTime = 0,
                                         int32_t count = 0) {
  trelon::TGD_KMATCH_ROUND_LIST_Item round;
  round.roundId = id;
  round.name = "百人赛";
  round.fullCount = 100;
  round.startType = startType;
  round.startTime = startTime;
  round.signedCount = count;
  round.brief = "冠军奖1000金币";
  return round;
}

// Fills the shared room list. Call it before ShowRooms or CGameLayer::create, which lay out their
// items from it.
void StoreRooms(const std::vector<trelon::TGD_ROOM>& rooms) {
  trelon::TGD_ROOM_LIST list;
  for (const auto& room : rooms) list.rooms.push_back(room);
  Rooms().Reset(list);
}

// Puts a running scene on the stage without a lobby, so that a layer can be tested alone. A test
// that wants the lobby calls ShowLoggedIn itself.
class RoomListsTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    env_->runScene();
  }
  // Adds the layer to the running scene, where touches reach it. The scene keeps it alive, so the
  // returned pointer is good only while the layer stays in the tree.
  CRoomLayer* ShowRooms(trelon::PID game) {
    CRoomLayer* layer = CRoomLayer::create(game);
    testkit::RunningScene()->addChild(layer);
    return layer;
  }
};

TEST(RecommendedRoom, TheFoldPrefersTheHigherStakeOnlyWithTwiceItsMinimum) {
  struct Case {
    std::vector<trelon::TGD_ROOM> rooms;
    int32_t gold;
    int expected;  // index, -1 none
  };
  // The first room whose limits admit the gold becomes the candidate. A later admitted room
  // replaces it if its stake is at least as high and the gold is at least twice its minimum: with
  // minimum 1000, gold 1500 keeps room 0 and gold 2000 moves to room 1. The first candidate needs
  // no doubled minimum, which is why 5000 gold is enough for the single room from 5000.
  const Case cases[] = {
      {{Room(100, 0, 1), Room(1000, 0, 5)}, 1500, 0},
      {{Room(100, 0, 1), Room(1000, 0, 5)}, 2000, 1},
      {{Room(100, 0, 5), Room(200, 0, 5)}, 400, 1},    // equal stakes: the later one
      {{Room(100, 0, 5), Room(300, 0, 5)}, 500, 0},    // ... unless the gold is under twice its minimum
      {{Room(100, 500, 9), Room(100, 0, 1)}, 600, 1},  // over a maximum: never
      {{Room(5000, 0, 9)}, 5000, 0},                   // a single eligible room, whatever its stake
      {{Room(5000, 0, 9), Room(6000, 0, 9)}, 100, -1},
      {{Room(100, 0, 1), Room(9000, 0, 9), Room(9000, 0, 9)}, 1000, 0},  // ineligible ones keep the candidate
      {{Room(100, 0, 1), Room(200, 0, 2), Room(300, 0, 3)}, 10000, 2},
  };
  for (const Case& c : cases) {
    const trelon::TGD_ROOM* got = CRoomContainer::TuiJianRoomFor(c.rooms, c.gold);
    // The function returns a pointer into the vector it was given, so the subtraction yields the
    // index. A pointer to a copy would make it meaningless.
    const int index = got ? static_cast<int>(got - c.rooms.data()) : -1;
    EXPECT_EQ(index, c.expected) << "gold " << c.gold;
  }
}

TEST(RoomTexts, EntryRangesAndStartRules) {
  EXPECT_EQ(CRoomItemNormal::GetReqGoldText(9999, 0), "准入：9999金币以上");
  // From 10000 on, amounts are given in whole units of 10000, rounded down: 15000 reads 1万, while
  // 9999 above stays in full.
  EXPECT_EQ(CRoomItemNormal::GetReqGoldText(100, 15000), "准入：100-1万金币");
  EXPECT_EQ(CRoomItemNormal::GetReqGoldText(10000, 250000), "准入：1万-25万金币");

  // The device in UTC+8: 2026-12-26 10:00 local is 02:00 UTC.
  const int64_t west = -8 * 3600;
  const int64_t now = 1798250400;  // 2026-12-26 02:00:00 UTC
  struct Case {
    int32_t type;
    int64_t start;
    const char* text;
  };
  // The day words follow the local calendar, not spans of 24 hours. From 10:00, 13 h 59 min later
  // is still today at 23:59, and one minute more is already tomorrow at 00:00. Days beyond the day
  // after tomorrow and past days get a date, and type 3 gives an empty text.
  const Case cases[] = {
      {1, 0, "满100人开赛"},
      {2, now + 8 * 3600 + 30 * 60, "18:30"},
      {2, now + 13 * 3600 + 59 * 60, "23:59"},
      {2, now + 14 * 3600, "明天 00:00"},
      {2, now + 23 * 3600 + 5 * 60, "明天 09:05"},
      {2, now + 2 * 86400, "后天 10:00"},
      {2, now + 5 * 86400, "12月31日 10:00"},
      {2, now - 86400, "12月25日 10:00"},
      {3, now, ""},
  };
  for (const Case& c : cases) {
    const auto round = Round(1, c.type, static_cast<uint32_t>(c.start));
    EXPECT_EQ(CRoomItemMatch::MatchRuleAt(&round, now, west), c.text) << c.start - now;
  }
  // A missing round yields an empty text instead of a crash.
  EXPECT_EQ(CRoomItemMatch::MatchRuleAt(nullptr, now, west), "");
}

TEST_F(RoomListsTest, ANormalItemShowsItsRoom) {
  auto room = Room(10000, 0, 20, 2, 5007);
  room.name = "高手场";
  CRoomItemNormal* item = CRoomItemNormal::create(room);
  ASSERT_NE(item, nullptr);
  // The shown stake is twice the room's base score: 20 becomes 40.
  EXPECT_EQ(testkit::Texts(item), (std::vector<std::string>{"高手场", "底分40金币", "准入：1万金币以上"}));
  // The two ids are the game and the grade, the same pair that a tap on a room reports to the
  // layer's callback.
  EXPECT_EQ(item->GetFirstId(), 5007);
  EXPECT_EQ(item->GetSecondId(), 2);
  EXPECT_FALSE(item->IsRecommended());
}

TEST_F(RoomListsTest, TheNormalTabLaysOutPagesOfEightAndMarksTheRecommendedRoom) {
  std::vector<trelon::TGD_ROOM> rooms;
  for (int i = 0; i < 9; ++i) rooms.push_back(Room(100 * (i + 1), 0, i + 1, i + 1));
  StoreRooms(rooms);
  IUser::shareLocalUser()->setGold(1000);
  CRoomLayer* layer = ShowRooms(5001);
  CRoomContainer* container = layer->GetContainer();
  ASSERT_NE(container, nullptr);
  EXPECT_FALSE(container->IsMatch());
  const auto& items = container->GetItems();
  ASSERT_EQ(items.size(), 9u);
  // Two columns 440 apart and four rows 120 apart, filled row by row. The ninth room opens the
  // second page, 900 to the right of the first: 231 + 900 = 1131.
  const engine::Point expected[] = {{231, 433}, {671, 433}, {231, 313}, {671, 313}, {231, 193},
                                    {671, 193}, {231, 73},  {671, 73},  {1131, 433}};
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->getPosition(), expected[i]) << i;
  EXPECT_EQ(container->getContainerSize(), engine::Size(1800, 500));
  // Gold 1000: rooms 1 to 9 admit it from 100 to 900 gold; room 5 (500) is the
  // highest it has twice the minimum of.
  for (size_t i = 0; i < items.size(); ++i) {
    // Stakes rise with the index, so the choice moves up as long as the doubled minimum fits: room
    // 5 needs 1000, room 6 would need 1200.
    EXPECT_EQ(static_cast<CRoomItemNormal*>(items[i])->IsRecommended(), i == 4) << i;
  }

  trelon::PID game = 0;
  trelon::SceneGrade grade = 0;
  layer->SetGameCallback([&](trelon::PID g, trelon::SceneGrade s) {
    game = g;
    grade = s;
  });
  env_->Tap(items[2]);
  EXPECT_EQ(game, 5001);
  // The rooms were numbered from grade 1, so the item at index 2 has grade 3. A callback that
  // passed the index would fail here.
  EXPECT_EQ(grade, 3);
}

TEST_F(RoomListsTest, AnEmptyNormalTabIsOnePageWide) {
  CRoomLayer* layer = ShowRooms(5001);
  EXPECT_TRUE(layer->GetContainer()->GetItems().empty());
  // Without rooms the container keeps the width of one page, 900, rather than shrinking to
  // nothing.
  EXPECT_EQ(layer->GetContainer()->getContainerSize(), engine::Size(900, 500));
}

TEST_F(RoomListsTest, ADragSnapsToTheNearestPage) {
  struct Case {
    // Horizontal drags made one after the other, each starting from the page where the last one
    // came to rest.
    std::vector<float> drags;
    float page;
  };
  // Three pages (-1800 to 0); half a page counts toward the next one; a drag
  // past the first page bounces back by itself.
  const Case cases[] = {
      {{-300}, 0}, {{-560}, -900}, {{-850}, -900}, {{200}, 0}, {{-600, -500}, -1800}, {{-600, 500}, 0},
  };
  std::vector<trelon::TGD_ROOM> rooms;
  // Twenty rooms at eight to a page make three pages, hence the width of 2700 asserted below.
  for (int i = 0; i < 20; ++i) rooms.push_back(Room(0, 0, 1, i + 1));
  StoreRooms(rooms);
  for (const Case& c : cases) {
    CRoomLayer* layer = ShowRooms(5001);
    CRoomContainer* container = layer->GetContainer();
    ASSERT_EQ(container->getContainerSize().width, 2700);
    for (float drag : c.drags) {
      // Starts on the side that leaves room for the whole drag: 850 to the left from 900 ends at
      // 50.
      const engine::Point from(drag < 0 ? 900 : 100, 300);
      engine::test::pressMoveRelease(from, from + engine::Point(drag, 0), 100);
      // Lets the snap come to rest before the next drag or the check.
      env_->Advance(2.0);
    }
    EXPECT_EQ(container->getContentOffset(), engine::Point(c.page, 0)) << c.drags[0];
    // Takes the layer off the stage so that the next case's layer alone receives the touches.
    layer->removeFromParentAndCleanup(true);
  }
}

TEST_F(RoomListsTest, TheBackButtonNamesTheGame) {
  CRoomLayer* layer = ShowRooms(6007);
  trelon::PID back = 0;
  layer->SetBackCallback([&](trelon::PID game) { back = game; });
  env_->Tap(ButtonOf(layer, "lobby/gameRoom/roomBack.png"));
  EXPECT_EQ(back, 6007);
}

TEST_F(RoomListsTest, TheMatchTabFetchesExpiredRoundsAndRebuildsOnTheReply) {
  // Keeps the server silent, so the tab can be examined between the request and the reply that is
  // pushed below.
  env_->Answer(trelon::MSG_KMATCH_ROUND_LIST_REQUEST::kOpcode, nullptr);
  ASSERT_TRUE(env_->LogIn());
  CRoomLayer* layer = ShowRooms(5001);
  layer->OnTabClick(CRoomLayer::Room_Match);
  EXPECT_TRUE(layer->GetTabLabel(CRoomLayer::Room_Match)->isVisible());
  EXPECT_FALSE(layer->GetTabLabel(CRoomLayer::Room_Normal)->isVisible());
  CRoomContainer* container = layer->GetContainer();
  ASSERT_TRUE(container->IsMatch());
  ASSERT_TRUE(env_->WaitForSent(trelon::MSG_KMATCH_ROUND_LIST_REQUEST::kOpcode));
  const auto sent = env_->Sent(trelon::MSG_KMATCH_ROUND_LIST_REQUEST::kOpcode);
  EXPECT_EQ(sent[0].route, (loopback::Route{0, 0, 1014}));
  EXPECT_EQ(container->GetEmptySprite(), nullptr);  // a list is on its way

  trelon::MSG_KMATCH_ROUND_LIST_REPLY reply;
  reply.gameId = 5001;
  reply.roundList->rounds.push_back(Round(31, 1, 0, 12));
  reply.roundList->rounds.push_back(Round(32, 2, 1700000000u + 3600, 3));
  ASSERT_TRUE(env_->PushAndHandle(reply));
  // The container is the one fetched before the reply: the reply replaces its items and leaves the
  // container itself in place.
  ASSERT_EQ(container->GetItems().size(), 2u);
  auto* first = static_cast<CRoomItemMatch*>(container->GetItems()[0]);
  EXPECT_EQ(first->GetCountLabel()->getString(), "12");
  EXPECT_EQ(first->GetRuleLabel()->getString(), "满100人开赛");
  // The icon stands 5 to the left of the count, measured by the label's width, so it has to move
  // when the number gains a digit.
  const float iconX =
      first->GetCountLabel()->getPositionX() - first->GetCountLabel()->getContentSize().width - 5;
  EXPECT_EQ(first->GetPeopleIcon()->getPositionX(), iconX);

  // Reopened within 600 s: the stored rounds, no new request.
  layer->OnTabClick(CRoomLayer::Room_Normal);
  layer->OnTabClick(CRoomLayer::Room_Match);
  // Read through the layer again, because the tab changes may have put another container in place.
  EXPECT_EQ(layer->GetContainer()->GetItems().size(), 2u);
  // A second request would need a moment to reach the server, so the count is taken only after
  // half a second.
  env_->Advance(0.5);
  EXPECT_EQ(env_->Sent(trelon::MSG_KMATCH_ROUND_LIST_REQUEST::kOpcode).size(), 1u);
}

TEST_F(RoomListsTest, RoundsStoredTenMinutesAgoShowAtOnceAndAreFetchedAgain) {
  env_->Answer(trelon::MSG_KMATCH_ROUND_LIST_REQUEST::kOpcode, nullptr);
  trelon::TGD_KMATCH_ROUND_LIST stored;
  stored.rounds.push_back(Round(31, 1, 0, 12));
  // Stored before the clock moves, so the rounds are exactly 600 s old when the tab opens. That
  // age already counts as expired.
  Rooms().Reset(5001, stored);
  env_->clock.Advance(600 * 1000);  // before the connection, which it would time out
  ASSERT_TRUE(env_->LogIn());
  CRoomLayer* layer = ShowRooms(5001);
  layer->OnTabClick(CRoomLayer::Room_Match);
  // The old rounds must be visible at once, before any reply, while the new list is being fetched.
  EXPECT_EQ(layer->GetContainer()->GetItems().size(), 1u);
  ASSERT_TRUE(env_->WaitForSent(trelon::MSG_KMATCH_ROUND_LIST_REQUEST::kOpcode));
  // A reply for another game leaves this list alone.
  trelon::MSG_KMATCH_ROUND_LIST_REPLY other;
  other.gameId = 6007;
  other.roundList->rounds.push_back(Round(40, 1));
  ASSERT_TRUE(env_->PushAndHandle(other));
  EXPECT_EQ(layer->GetContainer()->GetItems().size(), 1u);
  trelon::MSG_KMATCH_ROUND_LIST_REPLY reply;
  reply.gameId = 5001;
  reply.roundList->rounds.push_back(Round(31, 1, 0, 12));
  reply.roundList->rounds.push_back(Round(33, 1, 0, 2));
  ASSERT_TRUE(env_->PushAndHandle(reply));
  // Two items, not three: the reply replaces the stored rounds, so round 31 does not appear twice.
  EXPECT_EQ(layer->GetContainer()->GetItems().size(), 2u);
}

TEST_F(RoomListsTest, AnEmptyRoundListShowsTheEmptyPicture) {
  ASSERT_TRUE(env_->LogIn());
  CRoomLayer* layer = ShowRooms(5001);
  layer->OnTabClick(CRoomLayer::Room_Match);
  trelon::MSG_KMATCH_ROUND_LIST_REPLY reply;
  reply.gameId = 5001;
  ASSERT_TRUE(env_->PushAndHandle(reply));
  ASSERT_NE(layer->GetContainer()->GetEmptySprite(), nullptr);
  // The middle of a page of 900 x 500.
  EXPECT_EQ(layer->GetContainer()->GetEmptySprite()->getPosition(), engine::Point(450, 250));
}

TEST_F(RoomListsTest, ASignedRoundShowsTheWholeOfItsSignedPicture) {
  // The signed pictures differ in size from the unsigned ones (442 x 123, 30 x 30).
  auto writePng = [this](const std::string& file, int width, int height) {
    // Four bytes per pixel, all 0xff, so the picture is plain opaque white. Only its size matters
    // here.
    const std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 0xff);
    const std::vector<uint8_t> png = engine::encodePng(rgba.data(), width, height, true);
    env_->writeResource(file, std::string(png.begin(), png.end()));
  };
  writePng("lobby/gameRoom/matchBtn1.png", 400, 100);
  writePng("lobby/gameRoom/people1.png", 24, 20);
  // Compares the texture rectangle as well as the content size. Exchanging the texture alone would
  // keep the old rectangle, such as 442 x 123 on a picture of 400 x 100, and this would catch it.
  auto whole = [](const engine::Sprite* sprite, float width, float height) {
    return sprite->getTextureRect().equals(engine::Rect(0, 0, width, height)) &&
           sprite->getContentSize().equals(engine::Size(width, height));
  };
  // Signed up before the item is created, so that the first check covers a picture chosen at
  // creation and the later ones cover UpdateData.
  Rooms().MatchSignup(5001, 31, 0, 0);
  trelon::TGD_KMATCH_ROUND_LIST stored;
  stored.rounds.push_back(Round(31, 1, 0, 12));
  Rooms().Reset(5001, stored);
  CRoomItemMatch* item = CRoomItemMatch::create(5001, stored.rounds[0]);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(whole(item->getPicture(), 400, 100));
  EXPECT_TRUE(whole(item->GetPeopleIcon(), 24, 20));
  Rooms().MatchSignoff(5001, 31);
  item->UpdateData();
  EXPECT_TRUE(whole(item->getPicture(), 442, 123));
  EXPECT_TRUE(whole(item->GetPeopleIcon(), 30, 30));
  // Changes the existing item back from the larger picture to the smaller one, the direction that
  // creation alone would not test.
  Rooms().MatchSignup(5001, 31, 0, 0);
  item->UpdateData();
  EXPECT_TRUE(whole(item->getPicture(), 400, 100));
  EXPECT_TRUE(whole(item->GetPeopleIcon(), 24, 20));
  // Takes the sign-up out of the shared list again so that it does not stay behind.
  Rooms().MatchSignoff(5001, 31);
}

TEST_F(RoomListsTest, RoundStatesAreAskedEverySixtySecondsAndFollowed) {
  ASSERT_TRUE(env_->LogIn());
  trelon::TGD_KMATCH_ROUND_LIST stored;
  stored.rounds.push_back(Round(31, 1, 0, 12));
  Rooms().Reset(5001, stored);
  CRoomLayer* layer = ShowRooms(5001);
  layer->OnTabClick(CRoomLayer::Room_Match);
  auto* item = static_cast<CRoomItemMatch*>(layer->GetContainer()->GetItems().at(0));
  // Taken before the long wait, so that a reconnect can be recognised by a higher number.
  const int connections = env_->server().Connections();
  // 59 s stay below the interval of 60 s, and the 1.5 s that follow cross it.
  env_->Advance(59.0);
  EXPECT_TRUE(env_->Sent(trelon::MSG_KMATCH_ROUND_STATES_REQUEST::kOpcode).empty());
  env_->Advance(1.5);
  ASSERT_TRUE(env_->WaitForSent(trelon::MSG_KMATCH_ROUND_STATES_REQUEST::kOpcode));

  trelon::MSG_KMATCH_ROUND_STATES_REPLY states;
  states.gameId = 5001;
  auto& state = states.states.Add();
  state.roundId = 31;
  state.signedCount = 57;
  // A minute without messages from the server dropped the connection: the
  // client is back on a new one.
  // The drop and the new login run on the I/O threads: wait for the new
  // connection itself, not only a login flag the old one may still show, and
  // allow for a slow (sanitized, loaded) machine.
  ASSERT_TRUE(env_->PumpUntil(
      [&] { return env_->server().Connections() > connections && INetManage::shareNetMgr()->IsLogined(); },
      30000));
  // The last argument picks the connection by index. The newest one is the count minus one; the
  // dropped one would not deliver the message.
  ASSERT_TRUE(env_->PushAndHandle(states, TableTestEnv::LobbyRoute(), env_->server().Connections() - 1));
  // The item pointer dates from before the reconnect, so the states must update the item in place
  // rather than rebuild the list.
  EXPECT_EQ(item->GetCountLabel()->getString(), "57");
}

TEST_F(RoomListsTest, RoundDetailsWaitThreeSecondsAndALateReplyOpensTheSheet) {
  ASSERT_TRUE(ShowLoggedIn());
  // Silenced after the login, so the request for details goes unanswered until the test pushes a
  // reply.
  env_->Answer(trelon::MSG_KMATCH_ROUND_INFO_REQUEST::kOpcode, nullptr);
  trelon::TGD_KMATCH_ROUND_LIST stored;
  stored.rounds.push_back(Round(31, 1, 0, 12));
  Rooms().Reset(5001, stored);
  IGlobalData::sharedGlobalData()->SetLobbyGameId(5001);
  lobby_->OnGameRoomClick(5001);
  env_->Advance(1.0);
  CRoomLayer* layer = testkit::FindAll<CRoomLayer>(lobby_).at(0);
  layer->OnTabClick(CRoomLayer::Room_Match);
  env_->Tap(layer->GetContainer()->GetItems().at(0));
  ASSERT_TRUE(env_->WaitForSent(trelon::MSG_KMATCH_ROUND_INFO_REQUEST::kOpcode));
  // The request is addressed by the round: 31 is the first field of the route.
  EXPECT_EQ(env_->Sent(trelon::MSG_KMATCH_ROUND_INFO_REQUEST::kOpcode)[0].route, (loopback::Route{31, 0, 0}));
  EXPECT_TRUE(testkit::HasText("正在获取比赛详情..."));
  // Just past the limit of three seconds, after which the waiting layer gives way to a message.
  env_->Advance(3.1);
  EXPECT_EQ(testkit::WaitingLayers(), 0u);
  EXPECT_EQ(testkit::DialogTexts(), std::vector<std::string>{"获取比赛详情超时，请重试!"});

  trelon::MSG_KMATCH_ROUND_INFO_REPLY late;
  late.info->roundId = 31;
  late.info->gameId = 5001;
  late.info->name = "百人赛";
  ASSERT_TRUE(env_->PushAndHandle(late));
  // The time-out only ends the waiting. A reply that still arrives opens the sheet over the lobby.
  EXPECT_EQ(testkit::FindAll<CKMatchInfo>(lobby_).size(), 1u);
}

TEST_F(RoomListsTest, GameListsLayOutTheirButtonsAndTheArrow) {
  struct Case {
    int games;
    bool arrow;
  };
  // Three games are already 16 wider than the window, 1040 against 1024, but show no arrow; it
  // appears with the fourth.
  const Case cases[] = {{0, false}, {1, false}, {3, false}, {4, true}};
  const trelon::PID ids[] = {5001, 5002, 5003, 5004};
  for (const Case& c : cases) {
    Reset();
    env_->runScene();
    std::vector<trelon::TGD_ROOM> rooms;
    for (int i = 0; i < c.games; ++i) rooms.push_back(Room(0, 0, 1, 1, ids[i]));
    StoreRooms(rooms);
    CGameLayer* list = CGameLayer::create(trelon::GAME_KIND_POKER);
    ASSERT_NE(list, nullptr);
    testkit::RunningScene()->addChild(list);
    ASSERT_EQ(list->GetButtons().size(), static_cast<size_t>(c.games));
    // n x 280 + (n - 1) x 50 + 2 x 50, at least the window.
    const float width = c.games == 4 ? 1370 : c.games == 3 ? 1040 : 1024;
    EXPECT_EQ(list->getContainerSize(), engine::Size(width, 768)) << c.games;
    if (c.games == 1) {
      EXPECT_EQ(list->GetButtons()[0]->getPosition(), engine::Point(512, 384));
    }
    // The arrow may not exist at all, and a null pointer counts as not shown.
    EXPECT_EQ(list->GetArrow() != nullptr && list->GetArrow()->isVisible(), c.arrow) << c.games;
    if (c.arrow) {
      // Scrolling by 10 is enough to hide the arrow.
      list->setContentOffset(engine::Point(-10, 0));
      EXPECT_FALSE(list->GetArrow()->isVisible());
    }
  }
}

TEST_F(RoomListsTest, AGameWithoutItsPictureLeavesNoGap) {
  // Has to happen before the list is created, since the list leaves out a game whose picture it
  // cannot load.
  engine::Resources::getInstance()->removePath("lobby/gameIcon/NiuNiu.png");
  StoreRooms({Room(0, 0, 1, 1, 5001), Room(0, 0, 1, 1, 5002), Room(0, 0, 1, 1, 5003)});
  CGameLayer* list = CGameLayer::create(trelon::GAME_KIND_POKER);
  ASSERT_EQ(list->GetButtons().size(), 2u);
  // 5003 moves up into the place of 5002, so a button's index does not match the index in the room
  // list.
  EXPECT_EQ(list->GetButtons()[1]->GetGameId(), 5003);
  int clicked = 0;
  list->SetCallback([&](int game, int zero) {
    clicked = game;
    EXPECT_EQ(zero, 0);
  });
  testkit::RunningScene()->addChild(list);
  env_->Tap(list->GetButtons()[1]);
  // The tap must report the button's own game id, not one worked out from its position.
  EXPECT_EQ(clicked, 5003);
}

}  // namespace
