/*
 * Exercises the lottery wheel from its details reply through a turn to the prize sheet, and the
 * ways it can fail. Details fill the slots and login gifts and make the wheel ready; a click on go
 * starts the spin and asks the server; the turn reply names a prize, and the pointer slows down
 * onto the slot that holds it. One fixture has no login and calls the handlers directly, the other
 * plays against a loopback server. Timeouts and animation run on the engine's clock, which the
 * tests advance by hand.
 */
#include "component/lottery/Lottery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "../ComponentTestKit.h"
#include "../NetTestKit.h"
#include "GameEngine/IUser.h"
#include "NetFixture.h"
#include "ServicesTestEnv.h"
#include "component/lottery/LotteryItem.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

using componenttest::DialogTexts;
using componenttest::FindAll;
using componenttest::Scene;

namespace {

trelon::TGD_GOODS_ITEM Goods(int type, int amount, int day = 0) {
  trelon::TGD_GOODS_ITEM goods;
  goods.type = type;
  goods.amount = amount;
  goods.day = day;
  goods.picture = 1;
  return goods;
}

// Twelve slots (or fewer): gold 100, 200, ... so that each is told apart.
trelon::MSG_LOBBY_ROULETTE_DETAIL_REPLY Details(int turnType, int slots = 12, int cost = 500) {
  trelon::MSG_LOBBY_ROULETTE_DETAIL_REPLY details;
  details.loginDays = 3;
  details.turnType = turnType;
  details.showCost = 1;
  details.cost = cost;
  // Slot k holds 100 * (k + 1) gold, so 500 can be found in slot 4 alone, and an amount like 999
  // in none.
  for (int k = 0; k < slots; ++k) details.wheelPrizes->goods.push_back(Goods(1, 100 * (k + 1)));
  for (int day : {1, 3, 5}) details.loginGifts->goods.push_back(Goods(1, 1000, day));
  return details;
}

// The prize is given as goods, not as a slot number; the wheel has to find the matching slot
// itself. The result is passed signed and stored unsigned, so failure codes with the top bit set
// keep their bits.
trelon::MSG_LOBBY_ROULETTE_TURN_REPLY Turn(int32_t result, int type, int amount, int nextTurnType = 2) {
  trelon::MSG_LOBBY_ROULETTE_TURN_REPLY turn;
  turn.result = static_cast<uint32_t>(result);
  turn.prize->goods.push_back(Goods(type, amount));
  turn.nextTurnType = nextTurnType;
  return turn;
}

// One item is worded differently by place: a slot shows 50000 gold as a bare "5万", the other texts
// add the unit. Type 100 is kept in hundredths, so 300 reads as 3, while type 101 is a plain
// count. The caller's suffix applies to type 102 only, which is why the gift and the win differ
// there.
TEST(LotteryTexts, SlotAndAmountLabels) {
  struct Case {
    int type, amount;
    const char *slot, *gift, *won;
  } cases[] = {
      {1, 50000, "5万", "5万金币", "5万金币"}, {1, 9999, "9999", "9999金币", "9999金币"},
      {100, 300, "3个", "3个", "3个"},         {102, 7, "7天", "7天会员", "7天"},
      {101, 2, "2个", "2个", "2个"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lottery::SlotText(Goods(c.type, c.amount)), c.slot) << c.type << " " << c.amount;
    EXPECT_EQ(lottery::AmountText(Goods(c.type, c.amount), "天会员"), c.gift);
    EXPECT_EQ(lottery::AmountText(Goods(c.type, c.amount), "天"), c.won);
  }
}

// Slots lie 30 degrees apart. At 95 degrees the pointer is just past slot 3 (90), and the second
// argument decides between lighting 3 and 4. At 355 the slot after the last one wraps round to 0.
TEST(LotteryPointer, LitSlotAndFinalTurn) {
  EXPECT_EQ(CLottery::LitSlotFor(95, 7), 4);
  EXPECT_EQ(CLottery::LitSlotFor(95, 2), 3);
  EXPECT_EQ(CLottery::LitSlotFor(355, 7), 0);
  // The last turn is one full circle plus the way to the slot. 725.6 is 5 whole degrees into its
  // circle and slot 4 is at 120, so 360 + 120 - 5 = 475. Starting on the target still gives a full
  // 360, never a stop on the spot.
  EXPECT_FLOAT_EQ(CLottery::FinalTurnDegrees(725.6f, 4), 475);
  EXPECT_FLOAT_EQ(CLottery::FinalTurnDegrees(0, 0), 360);
}

class LotteryTest : public ::testing::Test {
 protected:
  void SetUp() override { env.runScene(); }
  void TearDown() override { EXPECT_TRUE(engine::test::NoUnexpectedMissingResources()); }
  CLottery* Open() {
    CLottery* roulette = CLottery::create();
    Scene()->addChild(roulette);
    return roulette;
  }
  ServicesTestEnv env;
};

TEST_F(LotteryTest, DetailsFillTheWheelAndTheGifts) {
  CLottery* roulette = Open();
  trelon::MSG_LOBBY_ROULETTE_DETAIL_REPLY details = Details(0);
  // Three kinds of goods replace the gold in the first slots, so the labels show that wording
  // depends on the type.
  details.wheelPrizes->goods[0] = Goods(1, 50000);
  details.wheelPrizes->goods[1] = Goods(100, 300);
  details.wheelPrizes->goods[2] = Goods(102, 7);
  roulette->OnRouletteDetailReply(details);
  EXPECT_EQ(roulette->getState(), CLottery::FreeReady);
  EXPECT_EQ(roulette->getSlotLabel(0)->getString(), "5万");
  EXPECT_EQ(roulette->getSlotLabel(1)->getString(), "3个");
  EXPECT_EQ(roulette->getSlotLabel(2)->getString(), "7天");
  EXPECT_EQ(roulette->getSlotLabel(11)->getString(), "1200");
  EXPECT_EQ(roulette->getLoginDays()->getString(), "3");
  // Login days 3 with a free turn: day 1 taken, day 3 can be taken, day 5 neither.
  EXPECT_TRUE(roulette->getGift(0)->taken());
  EXPECT_TRUE(roulette->getGift(1)->canTake());
  EXPECT_FALSE(roulette->getGift(1)->taken());
  EXPECT_FALSE(roulette->getGift(2)->canTake() || roulette->getGift(2)->taken());
  // Moving on from the free turn marks the gift of the current day as taken. The wheel's own state
  // is not touched by this call, as the check at the end still finds it ready for a free turn.
  roulette->updateRightGift(CLottery::VipTurn);
  EXPECT_TRUE(roulette->getGift(1)->taken());
  EXPECT_FALSE(roulette->getGift(1)->canTake());
  EXPECT_EQ(static_cast<engine::Sprite*>(roulette->getStartBadge())->getDisplayFrameName(),
            "lottery_free_go.png");

  // Only the first details count.
  roulette->OnRouletteDetailReply(Details(2));
  EXPECT_EQ(roulette->getState(), CLottery::FreeReady);
}

TEST_F(LotteryTest, NoDetailsWithinThreeSecondsCloses) {
  CLottery* roulette = Open();
  int closed = 0;
  roulette->setCallback([&] { ++closed; });
  engine::Director::getInstance()->advance(3.0);
  EXPECT_EQ(closed, 1);
  // The scene is searched by type because the wheel may already be destroyed, which makes the old
  // pointer unusable.
  EXPECT_TRUE(FindAll<CLottery>(Scene()).empty());
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{"获取转盘数据失败，请重试..."});
}

// This fixture never logs in, so the click is refused before the spin starts and the wheel stays
// ready for another try.
TEST_F(LotteryTest, NoNetworkNoTurn) {
  CLottery* roulette = Open();
  roulette->OnRouletteDetailReply(Details(0));
  roulette->OnGoClick();
  EXPECT_EQ(roulette->getState(), CLottery::FreeReady);
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{"当前网络不可用，请检查网络后再试。"});
}

// ---- against the loopback server ----

class LotteryNetTest : public NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    StartLoginServer();
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a login.
    ASSERT_TRUE(StartAndLogIn());
  }
  // The details are handed over directly, so a test can go on at once without waiting for the
  // server to answer the wheel's own request.
  CLottery* Open(const trelon::MSG_LOBBY_ROULETTE_DETAIL_REPLY& details) {
    CLottery* roulette = CLottery::create();
    Scene()->addChild(roulette);
    roulette->OnRouletteDetailReply(details);
    return roulette;
  }
  size_t Sent(uint32_t opcode) {
    const auto sent = componenttest::SentOf(*server, opcode);
    for (const auto& m : sent) EXPECT_EQ(m.route, kLobbyRoute);
    return sent.size();
  }
  bool WaitForSent(uint32_t opcode, size_t n) { return componenttest::WaitForSent(*server, opcode, n); }
  static void frames(double seconds) { engine::Director::getInstance()->advance(seconds); }
};

// Follows a single turn in order: request, spin, reply, slow-down, stop, prize sheet. Gold that
// arrives during the spin must stay hidden until the sheet closes, or the counter would give the
// prize away.
TEST_F(LotteryNetTest, AWholeTurnStopsOnThePrizeSlot) {
  CLottery* roulette = Open(Details(0));
  ASSERT_TRUE(WaitForSent(10030110, 1)) << "the details request";
  roulette->OnGoClick();
  EXPECT_EQ(roulette->getState(), CLottery::Spinning);
  ASSERT_TRUE(WaitForSent(10030112, 1));
  engine::test::backKey();
  EXPECT_EQ(roulette->getParent(), Scene()) << "the back key does nothing while it spins";

  const int32_t goldBefore = IUser::shareLocalUser()->getGold();
  IUser::shareLocalUser()->setGold(goldBefore + 500);  // the server's coin update arrives early
  EXPECT_EQ(IUser::shareLocalUser()->getGold(), goldBefore) << "held back until the prize is shown";
  trelon::MSG_LOBBY_ROULETTE_TURN_REPLY turn = Turn(0, 1, 500);  // slot 4
  PushAndHandle(turn);
  // The moment of slowing down is not fixed, so the clock moves one frame at a time, for 20 s at
  // most. One long step could run past the phase the next check wants to see.
  for (int i = 0; i < 30 * 20 && roulette->getPhase() != CLottery::SlowingDown; ++i) frames(1.0 / 30);
  ASSERT_EQ(roulette->getPhase(), CLottery::SlowingDown);
  EXPECT_EQ(roulette->getTargetSlot(), 4);
  frames(3.1);
  EXPECT_EQ(roulette->getState(), CLottery::FreeReady);
  EXPECT_EQ(roulette->getPhase(), CLottery::Stopped);
  // The rotation keeps adding up over the whole spin, so it is reduced to one circle first: 4 * 30
  // = 120.
  EXPECT_EQ(static_cast<int>(roulette->getPointer()->getRotation()) % 360, 120) << "on slot 4";
  EXPECT_EQ(roulette->getTurnType(), CLottery::PaidTurn) << "the next turn type of the result";
  EXPECT_EQ(FindAll<CLotteryPrize>(roulette).size(), 1u);
  EXPECT_EQ(IUser::shareLocalUser()->getGold(), goldBefore);
  // The prize sheet closes by itself within this time, with no tap.
  frames(2.6);
  EXPECT_TRUE(FindAll<CLotteryPrize>(roulette).empty());
  EXPECT_EQ(IUser::shareLocalUser()->getGold(), goldBefore + 500) << "the prize sheet's close unlocks it";
}

// One gold short is refused and the wheel stays ready; exactly the cost is enough. The cost is
// taken from the local amount at the click, before any reply, so 500 drops to 0 while the wheel
// spins.
TEST_F(LotteryNetTest, PaidTurnNeedsTheWholeCost) {
  IUser::shareLocalUser()->setGold(499);
  CLottery* roulette = Open(Details(2, 12, 500));
  roulette->OnGoClick();
  EXPECT_EQ(roulette->getState(), CLottery::PaidReady);
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{"您的金币不足，是否快速充值？"});

  IUser::shareLocalUser()->setGold(500);
  roulette->OnGoClick();
  EXPECT_EQ(roulette->getState(), CLottery::Spinning);
  EXPECT_EQ(IUser::shareLocalUser()->getGold(), 0);
}

TEST_F(LotteryNetTest, AnErrorResultFailsAtOnce) {
  CLottery* roulette = Open(Details(0));
  roulette->OnGoClick();
  // The prize is one the wheel really holds, so it is the result code alone that makes the turn
  // fail. The code is shown in hexadecimal without a sign.
  trelon::MSG_LOBBY_ROULETTE_TURN_REPLY turn = Turn(static_cast<int32_t>(0x83031001u), 1, 500);
  PushAndHandle(turn);
  EXPECT_TRUE(FindAll<CLottery>(Scene()).empty());
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{"抽奖失败, ERRORCODE=83031001"});
}

// Eight slots hold 100 to 800, so 999 matches none of them. The wheel goes on spinning without a
// target until the request times out, and then closes with a message.
TEST_F(LotteryNetTest, APrizeOnNoSlotOfAShortWheelTimesOut) {
  CLottery* roulette = Open(Details(0, 8));
  roulette->OnGoClick();
  trelon::MSG_LOBBY_ROULETTE_TURN_REPLY turn = Turn(0, 1, 999);
  PushAndHandle(turn);
  frames(2.0);
  EXPECT_NE(roulette->getPhase(), CLottery::SlowingDown) << "never toward slot 8, which is not there";
  frames(10.0);
  EXPECT_TRUE(FindAll<CLottery>(Scene()).empty());
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{"请求超时，请重试！！"});
}

}  // namespace

namespace {

// Details and turn results of any shape (short, long and empty wheels, unknown
// goods and turn types, results for slots that are not there): the wheel stops
// or closes, never spins on.
TEST_F(LotteryNetTest, HostileRepliesNeverLeaveTheWheel) {
  // A fixed seed makes the rounds repeat from run to run, so a failure can be reproduced.
  std::mt19937 random(15);
  std::uniform_int_distribution<int> small(-2, 16);
  std::uniform_int_distribution<int> amount(-100000, 100000);
  for (int round = 0; round < 12; ++round) {
    trelon::MSG_LOBBY_ROULETTE_DETAIL_REPLY details;
    details.loginDays = small(random);
    // The remainder keeps the sign of the draw, so turn types from -2 to 3 come up, including
    // negative ones.
    details.turnType = small(random) % 4;
    details.showCost = small(random) % 2;
    details.cost = amount(random);
    // Draws below 0 become an empty wheel, and the largest, 16, is more than the usual twelve
    // slots.
    const int slots = std::max(0, small(random));
    for (int k = 0; k < slots; ++k)
      details.wheelPrizes->goods.push_back(Goods(small(random) * 10, amount(random)));
    // The limit is drawn anew before each pass, so the number of gifts is irregular, but it cannot
    // go beyond 16.
    for (int k = 0; k < std::max(0, small(random)); ++k) {
      details.loginGifts->goods.push_back(Goods(small(random), amount(random), small(random)));
    }
    // The largest cost that can be drawn is 100000, so a paid turn is never refused for lack of
    // gold.
    IUser::shareLocalUser()->setGold(100000);
    engine::RefPtr<CLottery> roulette = CLottery::create();
    Scene()->addChild(roulette.get());
    roulette->OnRouletteDetailReply(details);
    roulette->OnGoClick();
    trelon::MSG_LOBBY_ROULETTE_TURN_REPLY turn;
    turn.result = static_cast<uint32_t>(small(random) < 0 ? -1 : 0);
    if (slots > 0 && small(random) > 4) {
      // The draw plus 2 is 0 or more, and the remainder keeps it inside the wheel; the test for
      // slots > 0 comes first, so there is no division by zero. If neither branch runs, the reply
      // carries no prize at all.
      turn.prize->goods.push_back(details.wheelPrizes->goods[static_cast<size_t>(small(random) + 2) % slots]);
    } else if (small(random) > 0) {
      turn.prize->goods.push_back(Goods(small(random), amount(random)));
    }
    turn.nextTurnType = small(random);
    roulette->OnRouletteTurnReply(turn);
    // 480 frames are 16 s, longer than the 12 s within which a turn without a matching slot is
    // known to time out.
    for (int frame = 0; frame < 30 * 16; ++frame) frames(1.0 / 30);
    EXPECT_TRUE(roulette->getParent() == nullptr || roulette->getState() != CLottery::Spinning)
        << "never left spinning";
    // Sheets and dialogs of this round are taken away, so the next one starts from an empty scene.
    Scene()->removeAllChildren();
    engine::Director::getInstance()->stepFrame();
  }
}

}  // namespace
