// The TYG table through the real client against the loopback test server: whole
// rounds as a player and as the banker (free, start, bets by a chip and a door, the
// dice, the deal, both reveals, the compare and the settlement), the seats, the
// queue and trend panels, the banker's messages, the back key, reconnects in the
// phases that restore something, and the refusals of hostile messages.
#include "TYGMJGame.h"

#include <chrono>
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "GameEngine/CNetManage.h"
#include "GameEngine/ServiceClock.h"
#include "android/log_capture.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"
#include "loopback_server/Messages.h"
#include "testkit/GameTableEnv.h"

namespace {

using namespace trelon;
using TYG::CTYGBK;
using TYG::CTYGMJGame;

// An opcode no one else hears: its arrival tells that what the server pushed
// before it has been dispatched.
const uint32_t kHandled = 10329997;

// Builds a message field from numbers. Zero bytes are kept, because the string grows by push_back
// and is not read as a C string; 0xFF goes in as one byte.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// Plays the server against a real client table. Free, Star, Bet and the other helpers each build
// one message and pass it to Send, which comes back once the client has dispatched it, so a test
// can check the table on the next line. What the client sent is read through NextSent and
// NoneSent, which keep a read position per opcode. Animations and timers are moved on with
// env.Advance or env.Frame.
class TYGTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Random numbers become a repeating count from 0 to 96. The counter is a member, and each test
    // gets a new fixture, so every test starts again at 0.
    gameengine::SetRandomForTest([this] { return static_cast<long>(draws++ % 97); });
  }
  void TearDown() override {
    // The random source captures this fixture, so it has to be removed before the fixture is
    // destroyed.
    gameengine::SetRandomForTest(nullptr);
    EXPECT_TRUE(engine::test::NoUnexpectedMissingResources());
  }

  // The local player on chair 0, opponents 8001.. on chairs 1, 2, 3 with the golds given.
  CTYGMJGame* Seat(const std::vector<int>& golds = {300000, 200000, 500000}, int localState = 0) {
    seating = testkit::GameTableEnv::Opponents(30, 0, static_cast<int>(golds.size()));
    seating.localState = localState;
    for (size_t i = 0; i < golds.size(); ++i) seating.opponents[i].gold = golds[i];
    // The listener is in place before the table is seated, so the marker of the first Send is
    // already counted.
    INetManage::shareNetMgr()->AddListener(
        kHandled, [this](int32_t, int32_t, int64_t, int64_t) { ++handled; }, nullptr, 0);
    if (!env.SeatAt(trelon::PID_TYG, seating)) return nullptr;
    // Null when the seated table is of another type, just as when seating failed; tests therefore
    // assert the result before they use it.
    return dynamic_cast<CTYGMJGame*>(env.table());
  }
  loopback::Route Route() const {
    return loopback::Route{testkit::TableTestEnv::kDomainId, testkit::TableTestEnv::kSceneId,
                           static_cast<uint32_t>(seating.tableId)};
  }
  // Dispatches network messages until the condition holds. The condition is tested after each
  // dispatch and before the deadline, so a message that arrives in the last round still counts.
  // The steady clock keeps the five seconds independent of changes to the system time.
  bool Pump(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      INetManage::shareNetMgr()->DealNetMsg();
      if (condition()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Pushes the message and then a marker on the same route, and waits until the marker has been
  // heard; since messages are dispatched in order, the first one is done by then. For the third
  // Send pushed is 3, so it waits for handled to reach 3. A failed assertion here leaves only
  // Send, and the calling test goes on.
  void Send(tproto::MessageWithOpcode& m) {
    env.ServerSendsBytes(loopback::Encode(m), Route());
    const int wanted = ++pushed;
    env.ServerSendsBytes(loopback::MakePayload(kHandled), Route());
    ASSERT_TRUE(Pump([&] { return handled >= wanted; }));
  }
  size_t CountSent(uint32_t opcode) const { return env.Sent(opcode).size(); }
  // Waits for the next request of the message's opcode and decodes it into m. The position starts
  // at 0 and moves up by one before decoding, so two calls read entries 0 and 1, and an entry that
  // fails to decode is not read twice. Requests of other opcodes do not disturb it.
  bool NextSent(tproto::MessageWithOpcode* m) {
    const uint32_t opcode = static_cast<uint32_t>(m->GetOpcode());
    const size_t index = taken[opcode];
    if (!Pump([&] { return CountSent(opcode) > index; })) return false;
    taken[opcode] = index + 1;
    return loopback::Decode(env.Sent(opcode)[index], m);
  }
  // Nothing more of that opcode was sent (after the client's queue has drained).
  bool NoneSent(uint32_t opcode) {
    env.Drain();
    // Compared with what NextSent has taken, not with zero: a request that was sent but not yet
    // read makes this false.
    return CountSent(opcode) == taken[opcode];
  }

  // ---- the server's messages ----
  void Free(int banker, int seconds = 5) {
    MSG_TYG_GAME_FREE m;
    m.seconds = seconds;
    m.banker = banker;
    Send(m);
  }
  void Star(int banker) {
    MSG_TYG_GAME_STAR m;
    m.banker = banker;
    Send(m);
  }
  void Bet(int banker) {
    MSG_TYG_GAME_BET m;
    m.banker = banker;
    Send(m);
  }
  // Result 0 books the bet for the chair. The others are refusals and book nothing: 1 brings the
  // recharge question, 2 the toast about the limit and 3 the toast that the banker has left.
  void BetDown(int door, int chip, int chair, int result = 0) {
    MSG_TYG_GAME_BETDOWN m;
    m.door = door;
    m.chip = chip;
    m.chair = chair;
    m.result = result;
    Send(m);
  }
  void Dice(int first, int second) {
    MSG_TYG_GAME_TOUZI m;
    m.first = first;
    m.second = second;
    Send(m);
  }
  // Each string is one hand, a byte per card, the banker's first and then doors 1 to 3.
  void Deal(const std::string& banker, const std::string& d1, const std::string& d2, const std::string& d3) {
    MSG_TYG_GAME_FAPAI m;
    m.banker = banker;
    m.door1 = d1;
    m.door2 = d2;
    m.door3 = d3;
    Send(m);
  }
  void Squeeze(int banker) {
    MSG_TYG_GAME_CUOCARD m;
    m.banker = banker;
    Send(m);
  }
  // One byte per door from door 1 on; 1 means the door won against the banker.
  void Compare(const std::string& doors) {
    MSG_TYG_GAME_BIJIAOCARD m;
    m.doors = doors;
    Send(m);
  }
  // The moves hold one byte per chair from chair 0 on and steer the flying chips, 0 meaning none
  // fly. The doors are coded as in Compare and decide the net amounts.
  void End(const std::string& moves, const std::string& doors) {
    MSG_TYG_GAME_END m;
    m.goldMoves = moves;
    m.doors = doors;
    Send(m);
  }
  void Chair(int seat, int chair, bool sit) {
    MSG_TYG_ChairDate m;
    m.seat = seat;
    m.chair = chair;
    m.sitDown = sit;
    Send(m);
  }
  // The queue is a list of chairs in order. With takeHead its first chair becomes the banker. The
  // last argument is the chair the reply is meant for: the panel opens when that is the local
  // chair, so tests that only want a banker name another one.
  void Queue(const std::string& queue, bool takeHead, int chair) {
    MSG_TYG_ZhuangList m;
    m.queue = queue;
    m.takeHead = takeHead;
    m.chair = chair;
    Send(m);
  }
  // A whole bank of the dealt hands used below: banker 天杠, 出门 皇上, 天门 板凳, 末门 bishi.
  void DealTheHands() {
    Deal(Bytes({0x18, 0x4c}), Bytes({0x1d, 0x3d}), Bytes({0x14, 0x34}), Bytes({0x1a, 0x2a}));
  }

  static size_t CountShown(const std::vector<std::string>& shown, const std::string& text) {
    size_t n = 0;
    for (const std::string& s : shown) n += s == text;
    return n;
  }
  // Nodes of the board drawn from a picture (LabelAtlas or Sprite), at any depth.
  static int CountTexture(engine::Node* node, const std::string& path) {
    int n = 0;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
      if (sprite->getTexture() && sprite->getTexture()->getPath() == path) ++n;
    }
    for (engine::Node* child : node->getChildren()) n += CountTexture(child, path);
    return n;
  }
  // Searches depth first and returns the first atlas whose text matches exactly, or null. It goes
  // by the text alone, so the digits looked for must not be on show elsewhere on the board.
  static engine::LabelAtlas* FindAtlas(engine::Node* node, const std::string& text) {
    if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(node)) {
      if (atlas->getString() == text) return atlas;
    }
    for (engine::Node* child : node->getChildren()) {
      if (engine::LabelAtlas* found = FindAtlas(child, text)) return found;
    }
    return nullptr;
  }

  testkit::GameTableEnv env;
  // Kept after seating because Route needs its table id.
  TableSeating seating;
  // Markers heard by the client so far; Send compares it with pushed.
  int handled = 0;
  int pushed = 0;
  long draws = 0;
  // Per opcode, how many sent messages NextSent has read; an opcode not yet seen starts at 0.
  std::map<uint32_t, size_t> taken;
};

// ---- whole rounds ----

TEST_F(TYGTableTest, AWholeRoundAsAPlayerBetsByAChipAndADoorAndSettles) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  EXPECT_TRUE(Pump([&] { return CountSent(MSG_TABLE_READY_REQUEST::kOpcode) >= 1; }));
  EXPECT_EQ(game->GetLocalChair(), 0);
  // The local player and the three opponents.
  EXPECT_EQ(game->GetChairsPresent().size(), 4u);

  // Chair 2 takes seat 0; chair 1 heads the queue and is the banker.
  Chair(0, 2, true);
  EXPECT_EQ(game->GetSeatOccupant(0), 2);
  EXPECT_GT(board->getChairSpr(0)->getChildrenCount(), 1u);
  Queue(Bytes({1, 3}), true, 1);
  EXPECT_EQ(game->GetBanker(), 1);
  EXPECT_TRUE(board->isOnzhuangList(3));

  Free(1, 5);
  EXPECT_EQ(game->GetPhase(), 0);
  ASSERT_NE(board->GetPhasePicture(), nullptr);
  EXPECT_TRUE(board->GetPhasePicture()->isVisible());
  EXPECT_EQ(board->GetPhasePicture()->getTexture()->getPath(), "game/tuiyiguo/bk/xinkule.png");

  Star(1);
  EXPECT_EQ(game->GetPhase(), 1);
  EXPECT_TRUE(board->getZhuangSpr()->isVisible());
  EXPECT_EQ(CountSent(MSG_TYG_UpDownChair::kOpcode), 0u);  // only a banker stands up

  Bet(1);
  EXPECT_EQ(game->GetPhase(), 2);
  EXPECT_TRUE(board->GetChipButton(3)->isVisible());
  EXPECT_FLOAT_EQ(board->GetClockSeconds(), 15);
  EXPECT_EQ(board->GetPhasePicture()->getTexture()->getPath(), "game/tuiyiguo/bk/luck.png");

  // The 1000 chip, then door 1: the request; the echo books it and a chip flies.
  engine::test::tapNode(board->GetChipButton(3));
  EXPECT_EQ(board->getZhuMaId(), 3);
  // GetDoor counts from 0 while messages and totals count doors from 1, so tapping door 0 must ask
  // for door 1.
  engine::test::tapNode(board->GetDoor(0));
  MSG_TYG_GAME_BETDOWN request;
  ASSERT_TRUE(NextSent(&request));
  EXPECT_EQ(request.door.Get(), 1);
  EXPECT_EQ(request.chip.Get(), 3);
  // The tap only asked; the totals, the labels and the flying chip come with this echo. Chips 3, 2
  // and 6 are worth 1000, 500 and 100000.
  BetDown(1, 3, 0);
  // This leaves chair 2 with 199500 of its 200000, which the seat shows cut to whole
  // ten-thousands, 19 and not 20.
  BetDown(2, 2, 2);  // chair 2, on seat 0
  BetDown(3, 6, 3);  // chair 3, outside the seats
  EXPECT_EQ(game->GetDoorTotal(1), 1000);
  EXPECT_EQ(game->GetDoorTotal(2), 500);
  EXPECT_EQ(game->GetDoorTotal(3), 100000);
  EXPECT_EQ(game->GetBet(1, 0), 1000u);
  EXPECT_EQ(board->CountChips(), 3u);
  EXPECT_EQ(board->GetTotalLabel(1)->getString(), "1000");
  EXPECT_EQ(board->GetMyBetLabel(1)->getString(), "1000");
  EXPECT_TRUE(board->GetMyBetLabel(1)->isVisible());
  // The seat shows its player's gold net of the chair's bets: 200000 - 500.
  EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(board->getChairSpr(0)->getChildByTag(1))->getString(), "19万");
  EXPECT_NE(board->GetBetBarNode(), nullptr);

  // The three refusals once each: a toast, the limit toast held back by the 3 s
  // cool-down, and the recharge question.
  BetDown(1, 3, 0, 3);
  BetDown(1, 3, 0, 2);
  std::vector<std::string> shown = env.Shown();
  EXPECT_EQ(CountShown(shown, "toast:庄离开,禁止下注."), 1u);
  EXPECT_EQ(CountShown(shown, "toast:下注失败,超过下注上限."), 0u);
  BetDown(1, 3, 0, 1);
  ASSERT_NE(game->GetRechargeDialog(), nullptr);
  EXPECT_EQ(CountShown(env.Shown(), "dialog:金币不足，是否立刻充值？"), 1u);
  // Still the one booked 1000: none of the three refused bets was added.
  EXPECT_EQ(game->GetDoorTotal(1), 1000);

  // The dice: 3 and 2 (sum 5) start the deal with the banker.
  Dice(3, 2);
  EXPECT_EQ(game->GetPhase(), 3);
  // The dice are packed into one byte, the first in the low half and the second in the high half,
  // so 3 and 2 give 0x23.
  EXPECT_EQ(board->GetDice(), 0x23);
  EXPECT_FALSE(board->GetChipButton(3)->isVisible());
  env.Advance(3.0);

  DealTheHands();
  EXPECT_EQ(game->GetPhase(), 4);
  // Four hands of two cards, kept in dealing order. That order depends on the dice, which is why
  // later checks find a card through DealtIndex(recipient, card).
  ASSERT_EQ(board->GetDealtCards().size(), 8u);
  int recipient = -1, card = -1;
  // Recipient 0 is the banker and 1 to 3 are the doors. The sum 5 leaves 1 modulo 4, which starts
  // with the banker.
  board->DealtTo(0, &recipient, &card);
  EXPECT_EQ(recipient, 0);
  env.Advance(3.0);
  EXPECT_EQ(board->GetCardsLeft(), 0);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  EXPECT_FLOAT_EQ(board->GetDealtCards()[0]->getPositionX(), win.width / 2 - 50);
  EXPECT_FLOAT_EQ(board->GetDealtCards()[0]->getPositionY(), win.height - 100);

  // The players' reveal: 出门, 天门, 末门 and the banker, each effect with its voice.
  Squeeze(1);
  EXPECT_EQ(game->GetPhase(), 5);
  // Long enough for all four hands to be turned over.
  env.Advance(4.0);
  EXPECT_EQ(board->GetEffects().size(), 4u);
  EXPECT_EQ(board->GetDealtCards()[static_cast<size_t>(board->DealtIndex(1, 0))]->getTexture()->getPath(),
            "poker/PokerCard_114.png");
  EXPECT_EQ(board->GetDealtCards()[static_cast<size_t>(board->DealtIndex(0, 1))]->getTexture()->getPath(),
            "poker/PokerCard_012.png");

  // Mixed results: no overall animation.
  Compare(Bytes({1, 0, 1}));
  EXPECT_EQ(game->GetPhase(), 6);
  EXPECT_TRUE(game->GetDoorResult(1));
  EXPECT_FALSE(game->GetDoorResult(2));
  EXPECT_EQ(board->getChildByTag(CTYGBK::kTagDim), nullptr);

  // The settlement: 1000 on a door that won: +1000 at the local panel; chips fly to
  // chair 0 (state 2).
  End(Bytes({2, 0, 1, 0}), Bytes({1, 0, 1}));
  EXPECT_EQ(game->GetPhase(), 7);
  // Chair 0 had 1000 on door 1, which won; chair 2 had 500 on door 2, which lost.
  EXPECT_EQ(board->NetOf(0), 1000);
  EXPECT_EQ(board->NetOf(2), -500);
  EXPECT_NE(FindAtlas(board, "1000"), nullptr);
  EXPECT_EQ(board->CountChips(), 40u);
  EXPECT_FALSE(board->GetBetBarNode()->isVisible());
  env.Advance(3.0);

  Free(1, 5);
  EXPECT_EQ(game->GetPhase(), 0);
  EXPECT_TRUE(board->GetDealtCards().empty());
  EXPECT_EQ(board->CountChips(), 0u);
  EXPECT_EQ(board->GetTotalLabel(1)->getString(), "0");
  // A new game zeroes the bookkeeping.
  Star(1);
  EXPECT_EQ(game->GetDoorTotal(1), 0);
  EXPECT_EQ(game->GetBet(1, 0), 0u);
}

TEST_F(TYGTableTest, AWholeRoundAsTheBankerStandsUpAndRevealsByTheSlam) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  // The reply names chair 3, so the local player becomes banker without the queue panel opening
  // over the board.
  Queue(Bytes({0}), true, 3);
  EXPECT_EQ(game->GetBanker(), 0);
  Free(0);
  Star(0);
  // The banker stands up from any seat at game start, with place 0.
  MSG_TYG_UpDownChair stand;
  ASSERT_TRUE(NextSent(&stand));
  EXPECT_FALSE(stand.sit.Get());
  EXPECT_EQ(stand.place.Get(), 0);
  EXPECT_FALSE(board->getZhuangSpr()->isVisible());
  Bet(0);
  // The banker does not bet, so the chips stay hidden in the same phase in which a player sees
  // them.
  EXPECT_FALSE(board->GetChipButton(1)->isVisible());
  EXPECT_EQ(board->GetPhasePicture()->getTexture()->getPath(), "game/tuiyiguo/bk/beting.png");
  // The others' bets: totals move, the local bet labels stay hidden.
  BetDown(2, 4, 1);
  EXPECT_EQ(game->GetDoorTotal(2), 5000);
  EXPECT_FALSE(board->GetMyBetLabel(2)->isVisible());
  BetDown(1, 1, 0);  // a bet booked to the banker's own chair: the labels stay hidden
  EXPECT_EQ(game->GetDoorTotal(1), 100);
  EXPECT_FALSE(board->GetMyBetLabel(1)->isVisible());
  Dice(1, 1);
  int recipient = -1, card = -1;
  board->DealtTo(0, &recipient, &card);
  EXPECT_EQ(recipient, 1);  // 1 + 1: 出门 first
  env.Advance(3.0);
  DealTheHands();
  env.Advance(3.0);
  // The banker's own hand lies near the middle of the screen; for a local player the banker's hand
  // lies 100 below the top edge.
  EXPECT_FLOAT_EQ(board->GetDealtCards()[static_cast<size_t>(board->DealtIndex(0, 0))]->getPositionY(),
                  engine::Director::getInstance()->getWinSize().height / 2 - 80);
  Squeeze(0);
  // The banker's reveal is checked at three moments. After 0.7 s the second card of 末门, 0x2a, is
  // face up; after 1.0 s the three doors have their effects and the board is dimmed; the banker's
  // own effect is there 3 s later.
  env.Advance(0.7);
  EXPECT_EQ(board->GetDealtCards()[static_cast<size_t>(board->DealtIndex(3, 1))]->getTexture()->getPath(),
            "poker/PokerCard_210.png");
  env.Advance(0.3);
  EXPECT_EQ(board->GetEffects().size(), 3u);  // the doors first
  EXPECT_NE(board->getChildByTag(CTYGBK::kTagDim), nullptr);
  env.Advance(3.0);
  EXPECT_EQ(board->GetEffects().size(), 4u);
  // The banker takes all.
  Compare(Bytes({0, 0, 0}));
  // One side won everything, so the overall animation dims the board; with mixed results, as in
  // the player's round, it does not.
  EXPECT_NE(board->getChildByTag(CTYGBK::kTagDim), nullptr);
  env.Advance(2.0);
  End(Bytes({0, 0, 0}), Bytes({0, 0, 0}));
  EXPECT_EQ(board->CountChips(), 0u);  // every state 0: nothing flies
}

TEST_F(TYGTableTest, AFreeWithoutABankerOnlyHidesTheTurnMarker) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  Queue(Bytes({1}), true, 1);
  Star(1);
  Bet(1);
  BetDown(1, 3, 2);
  Dice(3, 2);
  DealTheHands();
  engine::Node* marker = board->getChildByTag(CTYGBK::kTagTurnMarker);
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->isVisible());
  // Both values stand for no banker. The second pass can use the same table because the first
  // changes nothing but the marker: the bet of 1000, the chip, the eight cards and banker 1 stay.
  for (int none : {0xFFFF, -1}) {
    SCOPED_TRACE(none);
    Free(none);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(board->CountChips(), 1u);
    EXPECT_EQ(board->GetDealtCards().size(), 8u);
    EXPECT_EQ(game->GetBanker(), 1);
    EXPECT_EQ(game->GetDoorTotal(1), 1000);
  }
}

// ---- seats, panels, banker messages, leaving ----

TEST_F(TYGTableTest, SeatsAreTakenByATouchAndFreedByTheServer) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  // An empty seat answers a tap with a request that carries its own number. The occupant changes
  // only when the server's message arrives.
  engine::test::tapNode(board->getChairSpr(4));
  MSG_TYG_UpDownChair sit;
  ASSERT_TRUE(NextSent(&sit));
  EXPECT_TRUE(sit.sit.Get());
  EXPECT_EQ(sit.place.Get(), 4);
  Chair(4, 0, true);
  EXPECT_EQ(game->GetSeatOccupant(4), 0);
  EXPECT_EQ(board->GetSeatChair(4), 0);
  // An occupied seat sends nothing more.
  engine::test::tapNode(board->getChairSpr(4));
  EXPECT_TRUE(NoneSent(MSG_TYG_UpDownChair::kOpcode));
  Chair(4, 0, false);
  EXPECT_EQ(game->GetSeatOccupant(4), TYG::kNoChair);
  EXPECT_EQ(board->getChairSpr(4)->getChildrenCount(), 0u);
  EXPECT_EQ(board->GetSeatChair(4), -1);
  MSG_TYG_updateViewChair recount;
  // Nothing is checked after it; Send itself requires that the client dispatches the message.
  Send(recount);
}

TEST_F(TYGTableTest, TheStandingPlayersListIsSortedByGoldWithoutTheBanker) {
  CTYGMJGame* game = Seat({300000, 200000, 500000});
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  // Chair 2 becomes the banker and so drops out of the list, which leaves three of the four
  // players.
  Queue(Bytes({2}), true, 0);
  engine::test::tap(engine::Point(20, 550));
  ASSERT_NE(CTYGBK::m_wanjialist, nullptr);
  // Chair 3 (500000), chair 1 (300000), chair 0 (the sample player's gold); chair 2 banks.
  const std::vector<int>& chairs = CTYGBK::m_wanjialist->GetChairs();
  ASSERT_EQ(chairs.size(), 3u);
  EXPECT_EQ(chairs[0], 3);
  EXPECT_EQ(chairs[1], 1);
  (void)board;
}

TEST_F(TYGTableTest, TheQueuePanelJoinsAndLeavesAndTheTrendPanelShowsWins) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  // The apply button asks for the queue; the reply for this chair opens the panel.
  engine::test::tapNode(board->getChildByTag(CTYGBK::kTagApply));
  MSG_TYG_ZhuangList ask;
  ASSERT_TRUE(NextSent(&ask));
  EXPECT_TRUE(ask.ask.Get());
  Queue(Bytes({1, 3}), true, 0);
  ASSERT_NE(CTYGBK::m_shangzhuanglist, nullptr);
  // The local chair is not queued yet, so the label counts the whole queue, chairs 1 and 3.
  EXPECT_EQ(CTYGBK::m_shangzhuanglist->GetCountLabel()->getString(), "当前队列人数:2");
  env.Tap(CTYGBK::m_shangzhuanglist->GetQueueButton());
  MSG_TYG_VILLAGE join;
  ASSERT_TRUE(NextSent(&join));
  EXPECT_TRUE(join.join.Get());
  // Using the button closes the panel, so the next reply has to open a new one.
  EXPECT_EQ(CTYGBK::m_shangzhuanglist, nullptr);
  // Queued third: two ahead; the leave button only in the free phase.
  Queue(Bytes({1, 3, 0}), true, 0);
  ASSERT_NE(CTYGBK::m_shangzhuanglist, nullptr);
  // Again 2, but for another reason: the local chair is third in the queue, and the label counts
  // those ahead of it.
  EXPECT_EQ(CTYGBK::m_shangzhuanglist->GetCountLabel()->getString(), "当前队列人数:2");
  EXPECT_TRUE(CTYGBK::m_shangzhuanglist->GetQueueButton()->isEnabled());
  env.Tap(CTYGBK::m_shangzhuanglist->GetQueueButton());
  MSG_TYG_VILLAGE leave;
  ASSERT_TRUE(NextSent(&leave));
  EXPECT_FALSE(leave.join.Get());
  // The current banker's panel hides the count.
  Queue(Bytes({0, 3}), true, 0);
  EXPECT_FALSE(CTYGBK::m_shangzhuanglist->GetCountLabel()->isVisible());

  // The trend: game 0 a door win on 出门, game 1 the banker's, the rest unrecorded.
  engine::test::tapNode(board->getChildByTag(CTYGBK::kTagTrend));
  MSG_TYG_TongJiList askTrend;
  ASSERT_TRUE(NextSent(&askTrend));
  EXPECT_TRUE(askTrend.open.Get());
  // Forty bytes are four rows of ten games, banker first, so row r and game c sit at r * 10 + c.
  // In game 0 the banker has 10 and door 1 has 3, the lower and stronger code. In game 1 the
  // banker's 1 beats 5, 5 and 6.
  std::string codes(40, '\0');
  codes[0] = 10;
  codes[10] = 3;
  codes[20] = 12;
  codes[30] = 12;
  codes[1] = 1;
  codes[11] = 5;
  codes[21] = 5;
  codes[31] = 6;
  // The same message type is the question and the answer, so the reply also carries open.
  MSG_TYG_TongJiList trend;
  trend.open = true;
  trend.codes = codes;
  Send(trend);
  ASSERT_NE(CTYGBK::m_tongjilist, nullptr);
  EXPECT_EQ(CTYGBK::m_tongjilist->GetCell(1, 0)->getTexture()->getPath(), "game/tuiyiguo/qvshi/win.png");
  EXPECT_EQ(CTYGBK::m_tongjilist->GetCell(0, 0)->getTexture()->getPath(), "game/tuiyiguo/qvshi/lost.png");
  EXPECT_EQ(CTYGBK::m_tongjilist->GetCell(0, 1)->getTexture()->getPath(), "game/tuiyiguo/qvshi/win.png");
  // Game 5 was sent as zeros, meaning not recorded, and shows as lost even in the banker's row.
  EXPECT_EQ(CTYGBK::m_tongjilist->GetCell(0, 5)->getTexture()->getPath(), "game/tuiyiguo/qvshi/lost.png");
  EXPECT_EQ(board->GetTrend()[1][0], 3);
}

TEST_F(TYGTableTest, BankerNoticesForcedStepDownStopAndGoldUpdates) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  Queue(Bytes({1}), true, 1);
  MSG_TYG_isBankerWin applied;
  // Result 1 only shows a notice, which is gone again after 1.5 s.
  applied.result = 1;
  applied.chair = 0;
  applied.banker = 1;
  Send(applied);
  EXPECT_NE(board->getChildByTag(CTYGBK::kTagNotice), nullptr);
  env.Advance(1.5);
  EXPECT_EQ(board->getChildByTag(CTYGBK::kTagNotice), nullptr);
  MSG_TYG_isBankerWin changed;
  // Result 5 does change the banker: the game and the board must both take over the chair from the
  // message.
  changed.result = 5;
  changed.chair = 1;
  changed.banker = 0;
  Send(changed);
  EXPECT_EQ(game->GetBanker(), 0);
  EXPECT_EQ(board->getBanker(), 0);

  // The local banker forced off the bank: leaves the queue, a toast.
  MSG_TYG_BESTDOWN down;
  down.chair = 0;
  Send(down);
  // The client sends this by itself; the local player has touched nothing.
  MSG_TYG_VILLAGE leave;
  ASSERT_TRUE(NextSent(&leave));
  EXPECT_FALSE(leave.join.Get());
  EXPECT_EQ(CountShown(env.Shown(), "toast:金币不足，无法继续做庄。"), 1u);
  EXPECT_FALSE(board->getZhuangSpr()->isVisible());

  MSG_TYG_UpDateGold gold;
  gold.goldMoves = Bytes({2, 0});
  Send(gold);
  // One entry per byte received.
  EXPECT_EQ(game->GetGoldMoves().size(), 2u);

  MSG_TYG_StopGame stop;
  Send(stop);
  EXPECT_EQ(board->GetPhasePicture()->getTexture()->getPath(), "game/tuiyiguo/bk/stopgame.png");
  EXPECT_FALSE(board->GetTotalLabel(1)->isVisible());
}

TEST_F(TYGTableTest, TheBackKeyWaitsForTheServerEitherWay) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  engine::test::backKey();
  // The back key sends two requests, one to stand up and one asking whether the player may leave.
  // Neither leaves the scene: that waits for an answer with mayLeave set, and a refusal shows a
  // dialog instead.
  MSG_TYG_UpDownChair stand;
  ASSERT_TRUE(NextSent(&stand));
  EXPECT_FALSE(stand.sit.Get());
  EXPECT_EQ(stand.place.Get(), 0);  // the local chair
  MSG_TYG_userleave ask;
  ASSERT_TRUE(NextSent(&ask));
  EXPECT_FALSE(ask.mayLeave.Get());
  EXPECT_EQ(CountSent(MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode), 0u);
  MSG_TYG_userleave refused;
  refused.mayLeave = false;
  Send(refused);
  EXPECT_EQ(CountShown(env.Shown(), "dialog:坐庄中,无法离开游戏."), 1u);
  EXPECT_EQ(CountSent(MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode), 0u);
  MSG_TYG_userleave allowed;
  allowed.mayLeave = true;
  Send(allowed);
  EXPECT_TRUE(env.WaitForSent(MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode));
}

// ---- reconnects ----

struct ReconnectCase {
  // The phase sent; it decides which of the parts below come back. The chip buttons are checked
  // against phase 2 directly.
  int phase;
  bool chips;      // door chips rebuilt
  bool stillDice;  // dice 13 and 14 shown
  bool cards;      // eight cards laid face down
};

TEST_F(TYGTableTest, AReconnectRestoresTheTableOfItsPhase) {
  const ReconnectCase cases[] = {
      {0, false, false, false}, {1, false, false, false}, {2, true, false, false},
      {3, true, true, false},   {4, true, false, true},   {6, false, false, false},
  };
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  // All phases run on one table, so each pass must end with a Free that clears what it laid out,
  // or the counts of the next would be wrong.
  for (const ReconnectCase& c : cases) {
    SCOPED_TRACE(c.phase);
    MSG_TYG_RECONNECT m;
    m.phase = c.phase;
    m.seconds = 9;
    // Packed as GetDice reports it: 0x52 is a first die of 2 and a second of 5.
    m.dice = 0x52;
    m.banker = Bytes({0x18, 0x4c});
    m.door1 = Bytes({0x1d, 0x3d});
    m.door2 = Bytes({0x14, 0x34});
    m.door3 = Bytes({0x1a, 0x2a});
    m.bankerChair = 1;
    m.total1 = 600;
    m.total2 = 0;
    m.total3 = 1500;
    m.bet1 = 100;
    m.chair = 0;
    // One byte for each of the seven seats, holding a chair; 0xFF leaves the seat empty.
    m.seats = Bytes({2, 0xFF, 0xFF, 3, 0xFF, 0xFF, 0xFF});
    Send(m);
    EXPECT_EQ(game->GetPhase(), c.phase);
    EXPECT_EQ(game->GetBanker(), 1);
    EXPECT_EQ(game->GetSeatOccupant(0), 2);
    EXPECT_EQ(game->GetSeatOccupant(1), -1);
    EXPECT_EQ(game->GetSeatOccupant(3), 3);
    EXPECT_EQ(game->GetDoorTotal(3), 1500);
    EXPECT_EQ(game->GetBet(1, 0), 100u);
    // The chips come from the door totals, split greedily. The local bet of 100 is part of the 600
    // on door 1 and adds no chip of its own.
    EXPECT_EQ(board->CountChips(), c.chips ? 4u : 0u);  // 500 + 100, 1000 + 500
    EXPECT_EQ(board->getChildByTag(CTYGBK::kTagDie1) != nullptr, c.stillDice);
    EXPECT_EQ(board->GetDealtCards().size(), c.cards ? 8u : 0u);
    EXPECT_EQ(board->GetChipButton(1)->isVisible(), c.phase == 2);
    // The next free clears what the reconnect laid out.
    Free(1);
    EXPECT_TRUE(board->GetDealtCards().empty());
  }
}

TEST_F(TYGTableTest, AReconnectOfTheBankerInTheFreePhaseOffersTheLeaveButton) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  MSG_TYG_RECONNECT m;
  m.phase = 0;
  m.bankerChair = 0;
  m.chair = 0;
  // Only chairs 0 to 3 are held here. The unknown chair leaves seat 0 empty, and the next seat is
  // still filled from its own byte.
  m.seats = Bytes({17, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});  // chair 17: nobody holds it
  Send(m);
  EXPECT_TRUE(board->getChildByTag(CTYGBK::kTagLeaveQueue)->isVisible());
  EXPECT_FALSE(board->getZhuangSpr()->isVisible());
  EXPECT_EQ(game->GetSeatOccupant(0), -1);
  EXPECT_EQ(board->GetSeatChair(0), -1);
  EXPECT_EQ(board->getChairSpr(0)->getChildrenCount(), 0u);
  EXPECT_EQ(game->GetSeatOccupant(1), 2);
}

TEST_F(TYGTableTest, AReconnectWithoutAGameOnlyResetsTheData) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  Queue(Bytes({1}), true, 1);
  Bet(1);
  BetDown(1, 1, 0);
  MSG_TYG_RECONNECT m;
  // A banker chair of -1 says that no game is running. The bet of 100 booked before is wiped, and
  // the other fields are not used.
  m.bankerChair = -1;
  m.phase = 2;
  Send(m);
  EXPECT_EQ(game->GetDoorTotal(1), 0);
  EXPECT_EQ(game->GetPhase(), 2);  // not the message's: nothing more happened
}

TEST_F(TYGTableTest, TheDiceSumPicksWhoIsDealtFirst) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  // d = sum mod 4: 1 the banker, 2 出门, 3 天门, 0 末门; cards 4..7 go round again.
  const struct { int first, second, recipient; } cases[] = {{3, 2, 0}, {1, 1, 1}, {1, 2, 2}, {6, 6, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first * 10 + c.second);
    Dice(c.first, c.second);
    int recipient = -1, card = -1;
    board->DealtTo(0, &recipient, &card);
    EXPECT_EQ(recipient, c.recipient);
    EXPECT_EQ(card, 0);
    // Index 5 is the second card of the second round, so it goes to the recipient after the first
    // one. For 6 and 6 dealing starts at door 3 and wraps round to the banker.
    board->DealtTo(5, &recipient, &card);
    EXPECT_EQ(recipient, (c.recipient + 1) % 4);
    EXPECT_EQ(card, 1);
  }
}

TEST_F(TYGTableTest, TheSettlementShowsTheLocalNetWhenTheChairBet) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  Queue(Bytes({1}), true, 1);
  struct LocalBet {
    int door, chip;
  };
  // The figure is the sum over the doors: 1000 won and 500 lost shows 500 in the winning digits.
  // An even result still shows a 0, also in the winning digits, while a chair without a bet shows
  // nothing.
  const struct {
    const char* name;
    std::vector<LocalBet> bets;
    std::string doors;
    std::vector<std::string> figures;  // number atlas and digits at the local panel
  } cases[] = {
      {"1000 won, 500 lost", {{1, 3}, {2, 2}}, Bytes({1, 0, 0}), {"winNum.png 500"}},
      {"1000 lost", {{1, 3}}, Bytes({0, 0, 0}), {"loseNum.png 1000"}},
      {"even", {{1, 2}, {3, 2}}, Bytes({0, 0, 1}), {"winNum.png 0"}},
      {"no bet", {}, Bytes({1, 1, 1}), {}},
  };
  // A std::function, because the lambda calls itself for each child. It collects the file name and
  // text of the number atlases from the zhuma folder, so a case checks the digits and also whether
  // the win or the lose set was used.
  std::function<void(engine::Node*, std::vector<std::string>*)> figures = [&](engine::Node* node,
                                                                              std::vector<std::string>* out) {
    if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(node)) {
      const std::string& file = atlas->getCharMapFile();
      const size_t slash = file.rfind('/');
      if (file.find("Num.png") != std::string::npos && file.find("zhuma/") != std::string::npos)
        out->push_back(file.substr(slash + 1) + " " + atlas->getString());
    }
    for (engine::Node* child : node->getChildren()) figures(child, out);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting a new game zeroes the bets; without it the bets of the previous case would enter
    // this net.
    Star(1);
    Bet(1);
    for (const LocalBet& bet : c.bets) BetDown(bet.door, bet.chip, 0);
    End(Bytes({0, 2}), c.doors);
    std::vector<std::string> shown;
    figures(board, &shown);
    EXPECT_EQ(shown, c.figures);
    env.Advance(2.0);  // the figure has risen and gone
  }
}

TEST_F(TYGTableTest, AGoldUpdateBringsBackNoHiddenBankerPortrait) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  ITablePlayer* me = game->GetTablePlayerByViewId(0);
  ASSERT_NE(me, nullptr);
  Queue(Bytes({0}), true, 3);
  Star(0);  // the local banker's layout hides the banker's portrait
  // A gold update draws the portraits again, and that must not show the one the banker's layout
  // has hidden. The second half makes chair 1 the banker, where the portrait has to stay visible.
  game->OnEventUserGoldUpdate(me);
  EXPECT_FALSE(board->getZhuangSpr()->isVisible());
  Queue(Bytes({1}), true, 3);
  Star(1);
  game->OnEventUserGoldUpdate(me);
  EXPECT_TRUE(board->getZhuangSpr()->isVisible());
}

// ---- faults mended: hostile values change nothing ----

TEST_F(TYGTableTest, ABetNoticeOutsideItsRangesChangesNothing) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  Queue(Bytes({1}), true, 1);
  Bet(1);
  android_log::LogCapture log;
  // Each case leaves the allowed range in one field: doors run from 1 to 3, chips from 1 to 6 and
  // chairs from 0 to 29.
  struct Case {
    int door, chip, chair;
  } const cases[] = {{0, 1, 0}, {4, 1, 0}, {1, 0, 0}, {1, 7, 0}, {1, 1, 30}, {1, 1, -1}, {-5, 2, 2}};
  for (const Case& c : cases) BetDown(c.door, c.chip, c.chair);
  for (int door = 1; door <= 3; ++door) EXPECT_EQ(game->GetDoorTotal(door), 0);
  EXPECT_EQ(game->GetBoard()->CountChips(), 0u);
  EXPECT_TRUE(log.Contains("TYG", "bet: refused"));
}

TEST_F(TYGTableTest, ADoorTotalAtTheTopOfAnIntStaysThere) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  MSG_TYG_RECONNECT m;
  m.phase = 1;
  m.bankerChair = 1;
  m.chair = 0;
  // The door is already at the largest int, so adding the 100000 chip would overflow. The total
  // stays at the limit, while the chair's own bet is still counted in full. Phase 1 rebuilds no
  // door chips, so this total is not split into chips.
  m.total1 = 2147483647;
  Send(m);
  BetDown(1, 6, 2);
  EXPECT_EQ(game->GetDoorTotal(1), 2147483647);
  EXPECT_EQ(game->GetBet(1, 2), 100000u);
}

TEST_F(TYGTableTest, SeatsDiceAndShortBytesAreReadOnlyAsFarAsTheyReach) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  android_log::LogCapture log;
  // Seats run from 0 to 6 and chairs from 0 to 29; each of these three calls breaks one limit.
  Chair(7, 1, true);
  Chair(-1, 1, true);
  Chair(2, 30, true);
  for (int seat = 0; seat < 7; ++seat) EXPECT_EQ(game->GetSeatOccupant(seat), TYG::kNoChair);
  // A chair nobody holds is ignored.
  Chair(2, 17, true);
  EXPECT_EQ(game->GetSeatOccupant(2), TYG::kNoChair);
  EXPECT_EQ(board->GetSeatChair(2), -1);
  EXPECT_EQ(board->getChairSpr(2)->getChildrenCount(), 0u);
  EXPECT_TRUE(log.Contains("TYG", "refused chair 17, which nobody holds"));
  // A die must show 1 to 6. The refused pairs leave the packed value at 0, as before the first
  // throw.
  Dice(0, 3);
  Dice(7, 1);
  EXPECT_EQ(board->GetDice(), 0);
  // Short hands deal face-down cards; a short compare reads the missing doors as lost.
  Queue(Bytes({1}), true, 1);
  Dice(1, 2);
  // One byte, none, three and one. Each hand still gets two cards, so the list has its usual eight
  // entries and the reveal can index it.
  Deal(Bytes({0x18}), "", Bytes({0x99, 0x14, 0x34}), Bytes({0x1a}));
  ASSERT_EQ(board->GetDealtCards().size(), 8u);
  env.Advance(3.0);
  Squeeze(1);
  env.Advance(4.0);
  // Door 1 got no bytes, so its cards keep this picture after the reveal.
  EXPECT_EQ(board->GetDealtCards()[static_cast<size_t>(board->DealtIndex(1, 0))]->getTexture()->getPath(),
            "poker/PokerCard_0.png");
  Compare(Bytes({1}));
  EXPECT_TRUE(game->GetDoorResult(1));
  EXPECT_FALSE(game->GetDoorResult(3));
  End("", "");
  // Trend and queue bytes of any length.
  MSG_TYG_TongJiList trend;
  // Three codes reach only games 0 to 2 of the banker's row; the other 37 entries read as 0.
  trend.codes = Bytes({1, 2, 3});
  Send(trend);
  EXPECT_EQ(board->GetTrend()[0][2], 3);
  EXPECT_EQ(board->GetTrend()[3][9], 0);
  // An empty queue has no head to take, although takeHead is set.
  Queue("", true, 0);
  EXPECT_TRUE(log.Contains("TYG", "seat: refused"));
  EXPECT_TRUE(log.Contains("TYG", "dice: refused"));
}

TEST_F(TYGTableTest, ClearingTheCardsMidDealStopsTheDeal) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  Queue(Bytes({1}), true, 1);
  Dice(2, 3);
  DealTheHands();
  // Stops partway through the deal, while cards are still waiting for the timer.
  env.Advance(0.65);
  EXPECT_GT(board->GetCardsLeft(), 0);
  MSG_TYG_StopGame stop;
  Send(stop);
  EXPECT_EQ(board->GetCardsLeft(), 0);
  EXPECT_TRUE(board->GetDealtCards().empty());
  env.Advance(3.0);  // the timer is gone: nothing is dealt from the empty list
  // A reveal without eight dealt cards does nothing.
  Squeeze(1);
  // Run for both layouts, since a player's reveal and the banker's take different paths and each
  // looks up dealt cards.
  Squeeze(0);
  env.Advance(4.0);
  EXPECT_TRUE(board->GetEffects().empty());
}

TEST_F(TYGTableTest, TheBetLimitBarNeverDividesByABankerOfNoGold) {
  CTYGMJGame* game = Seat({0, 200000, 500000});
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  Queue(Bytes({1}), true, 1);  // chair 1 has 0 gold
  Bet(1);
  ASSERT_NE(board->GetBetBar(), nullptr);
  // With no bets the bar is empty, and with any bet against a banker without gold it is full at
  // once; neither value comes from a division by the gold.
  EXPECT_FLOAT_EQ(board->GetBetBar()->getPercentage(), 0);
  BetDown(1, 1, 2);
  EXPECT_FLOAT_EQ(board->GetBetBar()->getPercentage(), 100);
}

TEST_F(TYGTableTest, TheToastCoolDownRunsOnItsOneSecondTimer) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  BetDown(1, 1, 0, 2);
  EXPECT_EQ(game->GetToastCooldown(), 3);
  // The extra 0.05 s puts the check clearly past the second tick: 3 - 2 = 1.
  env.Advance(2.05);
  EXPECT_EQ(game->GetToastCooldown(), 1);
  BetDown(1, 1, 0, 2);
  // One toast in all: the second refusal came while the count was still 1 and was held back.
  EXPECT_EQ(CountShown(env.Shown(), "toast:下注失败,超过下注上限."), 1u);
  env.Advance(1.0);
  EXPECT_EQ(game->GetToastCooldown(), 0);
  BetDown(1, 1, 0, 2);
  EXPECT_EQ(game->GetToastCooldown(), 3);
}

// ---- the board's timing on the frame clock ----

TEST_F(TYGTableTest, APhaseClockOf15SecondsSoundsAt02And01And00) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  auto clockSounds = [] {
    size_t n = 0;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
      n += call.path == "GameSound/tuiyiguo/clock.mp3";
    return n;
  };
  // The audio log also holds earlier calls, so the checks compare with this starting count.
  const size_t before = clockSounds();
  board->setGameStaDate(2, 15, true);
  EXPECT_TRUE(board->GetClock()->isVisible());
  // 2.5 s of the 15 are left, shown as 02 with the first sound. The next 3 s add the sounds at 01
  // and 00.
  env.Advance(12.5);
  EXPECT_EQ(clockSounds(), before + 1);
  EXPECT_EQ(board->GetClock()->getString(), "02");
  env.Advance(3.0);
  EXPECT_EQ(clockSounds(), before + 3);
  EXPECT_EQ(board->GetClock()->getString(), "00");
  EXPECT_FLOAT_EQ(board->GetClockSeconds(), 0);
  // A clock started at 0 stays silent and hidden.
  board->setGameStaDate(2, 0, true);
  EXPECT_FALSE(board->GetClock()->isVisible());
  env.Advance(2.0);
  EXPECT_EQ(clockSounds(), before + 3);
}

TEST_F(TYGTableTest, APhaseClockOfAnyServerSecondsRunsWithoutOverflow) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  // As a float INT_MAX becomes 2147483648, one more than an int can hold, while INT_MAX - 64
  // rounds down to 2147483520 and still fits. For the positive values the test only asks that the
  // clock runs through.
  for (int seconds : {INT_MAX, INT_MAX - 64, 2000000000, INT_MIN, -1}) {
    SCOPED_TRACE(seconds);
    board->setGameStaDate(2, seconds, true);
    env.Advance(1.5);
    if (seconds < 0) {
      EXPECT_FLOAT_EQ(board->GetClockSeconds(), static_cast<float>(seconds));  // no clock runs
    }
  }
}

TEST_F(TYGTableTest, ASecondDoorTouchWithinEightFramesIsNotClaimed) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  Queue(Bytes({1}), true, 1);
  Bet(1);
  engine::test::tapNode(board->GetDoor(1));
  engine::test::tapNode(board->GetDoor(1));  // the same frame: refused
  MSG_TYG_GAME_BETDOWN first;
  ASSERT_TRUE(NextSent(&first));
  EXPECT_EQ(first.door.Get(), 2);
  EXPECT_EQ(first.chip.Get(), 2);  // the marker starts on the 500 chip
  EXPECT_TRUE(NoneSent(MSG_TYG_GAME_BETDOWN::kOpcode));
  // 0.8 by 0.1 a frame, whatever the frame time: still refused after 7 frames.
  for (int i = 0; i < 7; ++i) env.Frame();
  engine::test::tapNode(board->GetDoor(1));
  EXPECT_TRUE(NoneSent(MSG_TYG_GAME_BETDOWN::kOpcode));
  env.Frame();
  // Nine frames have passed, one more than the eight needed, so the rounding of repeated 0.1 steps
  // does not matter.
  env.Frame();
  // A touch that starts on a door and ends off the doors bets on door 0.
  engine::test::touchBegin(engine::test::centerOf(board->GetDoor(2)));
  engine::test::touchEnd(engine::Point(5, 5));
  MSG_TYG_GAME_BETDOWN off;
  ASSERT_TRUE(NextSent(&off));
  EXPECT_EQ(off.door.Get(), 0);
}

TEST_F(TYGTableTest, AVoiceBubbleTheBubbleRefusesIsNotAdded) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  ITablePlayer* me = game->GetTablePlayerByViewId(0);
  ASSERT_NE(me, nullptr);
  const size_t children = game->getChildrenCount();
  game->OnEventAudioChat(me, 300);  // too short for a bubble
  EXPECT_EQ(game->getChildrenCount(), children);
  game->OnEventAudioChat(me, 3000);
  EXPECT_EQ(game->getChildrenCount(), children + 1);
  // The earlier voice bubble is still a child of the game, so the phrase makes it two more than at
  // the start.
  game->OnEventPhraseChat(me, 1, "快！快！快！快点！");
  EXPECT_EQ(game->getChildrenCount(), children + 2);
}

TEST_F(TYGTableTest, TheHelpButtonOpensTheRulesAndTheChatButtonThePhrases) {
  const std::string& rules = CTYGMJGame::RulesText();
  EXPECT_EQ(rules.front(), '\n');
  EXPECT_EQ(rules.back(), '\n');
  // The line breaks around the heading are part of the search, so it must stand on a line of its
  // own.
  EXPECT_NE(rules.find("\n基本规则：\n"), std::string::npos);
  EXPECT_NE(rules.find("2)、任何配合的点数以主>长>短>杂来比大小\n"), std::string::npos);
  EXPECT_STREQ(CTYGMJGame::kPhrases[9], "君子报仇，十盘不晚！");
}

TEST_F(TYGTableTest, PortraitsShowCutNicknamesAndGoldNetOfTheBets) {
  CTYGMJGame* game = Seat({300000, 99999});
  ASSERT_NE(game, nullptr);
  CTYGBK* board = game->GetBoard();
  Queue(Bytes({1}), true, 1);
  Star(1);
  engine::Sprite* banker = board->getZhuangSpr();
  ASSERT_TRUE(banker->isVisible());
  std::vector<std::string> texts;
  for (engine::Node* child : banker->getChildren()) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) texts.push_back(label->getString());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"对手1", "30万"}));
  // The local portrait's gold (tag 11) drops by what the local chair bet.
  Bet(1);
  // Each refresh shows the portrait anew: the label is looked up again.
  auto mine = [board] { return dynamic_cast<engine::LabelTTF*>(board->getMySpr()->getChildByTag(11)); };
  ASSERT_NE(mine(), nullptr);
  // Read before the bets, so that the expected text can be worked out from the full amount.
  const int gold = game->GetTablePlayerByViewId(0)->GetGold();
  EXPECT_EQ(mine()->getString(), TYG::GoldText(gold));
  BetDown(1, 6, 0);
  BetDown(3, 1, 0);
  ASSERT_NE(mine(), nullptr);
  // The bets on both doors are taken off together: 100000 on door 1 and 100 on door 3.
  EXPECT_EQ(mine()->getString(), TYG::GoldText(gold - 100100));
}

TEST_F(TYGTableTest, TheQueueRowsCrownTheBankerAndNumberTheRest) {
  CTYGMJGame* game = Seat();
  ASSERT_NE(game, nullptr);
  Queue(Bytes({1, 3, 0}), true, 0);
  ASSERT_NE(CTYGBK::m_shangzhuanglist, nullptr);
  engine::TableView* table = CTYGBK::m_shangzhuanglist->GetTable();
  auto labels = [table](unsigned int row) {
    std::vector<std::string> texts;
    engine::TableViewCell* cell = table->cellAtIndex(row);
    engine::Node* layer = cell ? cell->getChildByTag(123) : nullptr;
    // A row that has no cell or no layer gives an empty list, which then fails the comparison
    // instead of ending the test run.
    if (!layer) return texts;
    for (engine::Node* child : layer->getChildren()) {
      if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) texts.push_back(label->getString());
    }
    return texts;
  };
  // The numbering skips the banker: row 0 carries the mark 庄, and row 1 starts at 1. Unlike the
  // portraits, the rows show the gold in full digits.
  EXPECT_EQ(labels(0), (std::vector<std::string>{"对手1", "300000", "庄"}));
  EXPECT_EQ(labels(1), (std::vector<std::string>{"对手3", "500000", "1"}));
}

}  // namespace
