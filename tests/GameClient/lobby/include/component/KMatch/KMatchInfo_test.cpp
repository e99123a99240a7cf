/*
 * Checks the sign-up sheet of a knock-out match round in two settings. The first fixture opens the
 * sheet on a running scene and hands server replies straight to its handlers, then reads labels,
 * toasts, dialogs and the button picture. The second logs in to a loopback server and checks what
 * a tap sends, where it is routed and how timeouts and late replies end. The signed rounds, the
 * server time, the user's gold and the time of the last states request live outside the sheet, so
 * tests set or reset them before relying on them.
 */
#include "component/KMatch/KMatchInfo.h"

#include <gtest/gtest.h>

#include "../ComponentTestKit.h"
#include "../NetTestKit.h"
#include "GameEngine/IGlobalData.h"
#include "GameEngine/IUser.h"
#include "GameEngine/RoomList.h"
#include "GameEngine/ServiceClock.h"
#include "NetFixture.h"
#include "ServicesTestEnv.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"
#include "util/SingletonObject.h"

using componenttest::DialogTexts;
using componenttest::HasText;
using componenttest::ToastTexts;
using componenttest::WaitingLayers;

namespace {

constexpr int kRound = 4711;
constexpr int kGame = 5001;
const char* kSignIn = "lobby/gameRoom/matchSignIn.png";
const char* kSignOff = "lobby/gameRoom/matchSignOff.png";

RoomList& Rooms() { return Kestov::SingletonObjectT<RoomList>::instance(); }

// Start type 1 begins when fullCount players have signed up, type 2 at startTime. The fee list is
// left without coins, and the signed count of 5 differs from the counts the replies bring, so a
// changed label proves that a reply was applied.
trelon::TGD_KMATCH_ROUND_INFO Round(int startType, uint32_t startTime = 0) {
  trelon::TGD_KMATCH_ROUND_INFO info;
  info.roundId = kRound;
  info.name = "周末大奖赛";
  info.ruleText = "每桌三人，打满三局。";
  info.gameId = kGame;
  info.startType = startType;
  info.fullCount = 8;
  info.startTime = startTime;
  info.signedCount = 5;
  return info;
}

void AddGoldFee(trelon::TGD_KMATCH_ROUND_INFO& info, int amount) {
  trelon::TGD_MATCH_COIN coin;
  coin.name = "金币";
  coin.amount = amount;
  info.fee->coins.push_back(coin);
}

// The result comes in signed and is cast back to unsigned, which keeps the bits: 0x83031b03 turns
// negative in the parameter and is 0x83031b03 again in the reply.
template <class Reply>
Reply SignReply(int32_t result, int32_t count) {
  Reply reply;
  reply.result = static_cast<uint32_t>(result);
  reply.roundId = kRound;
  reply.startTime = 0u;
  reply.signedCount = count;
  return reply;
}

class KMatchInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.runScene();
    // The request time is static and outlives a sheet, so a request from an earlier test could
    // otherwise hold back one here.
    CKMatchInfo::ResetStatesRequestTimeForTest();
  }
  void TearDown() override { EXPECT_TRUE(engine::test::NoUnexpectedMissingResources()); }

  CKMatchInfo* Open(const trelon::TGD_KMATCH_ROUND_INFO& info) {
    CKMatchInfo* sheet = CKMatchInfo::create(info);
    componenttest::Scene()->addChild(sheet);
    return sheet;
  }

  ServicesTestEnv env;
};

TEST_F(KMatchInfoTest, InformationTabShowsConditionFeeAndCount) {
  trelon::TGD_KMATCH_ROUND_INFO info = Round(1);
  AddGoldFee(info, 3000);
  CKMatchInfo* sheet = Open(info);
  EXPECT_EQ(sheet->getTab(), CKMatchInfo::TabInfo);
  EXPECT_EQ(sheet->getLaunchLabel()->getString(), "满8人开赛");
  EXPECT_TRUE(HasText(sheet, "周末大奖赛"));
  // The two trailing spaces belong to the text: each fee entry ends with them.
  EXPECT_TRUE(HasText(sheet, "3000金币  "));
  EXPECT_TRUE(HasText(sheet, "5人"));
  ASSERT_NE(sheet->getSignButton(), nullptr);
  EXPECT_EQ(sheet->getSignButton()->getNormalSprite()->getTextureSource(), kSignIn);
}

// The sign button and launch label exist only while the information tab shows; on the rule tab
// both getters give null. The test goes back to the information tab before it opens the award tab.
TEST_F(KMatchInfoTest, TabsSwitchAndComeBack) {
  CKMatchInfo* sheet = Open(Round(1));
  engine::test::tapNode(componenttest::ButtonShowing(sheet, "lobby/gameRoom/matchRule.png"));
  EXPECT_EQ(sheet->getTab(), CKMatchInfo::TabRule);
  EXPECT_TRUE(HasText(sheet, "每桌三人，打满三局。"));
  EXPECT_EQ(sheet->getSignButton(), nullptr);
  EXPECT_EQ(sheet->getLaunchLabel(), nullptr);
  engine::test::tapNode(componenttest::ButtonShowing(sheet, "lobby/gameRoom/matchInfoBack.png"));
  EXPECT_EQ(sheet->getTab(), CKMatchInfo::TabInfo);
  engine::test::tapNode(componenttest::ButtonShowing(sheet, "lobby/gameRoom/matchAward.png"));
  EXPECT_EQ(sheet->getTab(), CKMatchInfo::TabAward);
}

// A start time of 0 on a timed round counts as over, so there is no button to sign up with.
TEST_F(KMatchInfoTest, TimedRoundWithoutStartTimeHasEnded) {
  CKMatchInfo* sheet = Open(Round(2, 0));
  EXPECT_EQ(sheet->getLaunchLabel()->getString(), "报名已结束");
  EXPECT_EQ(sheet->getSignButton(), nullptr);
}

TEST_F(KMatchInfoTest, GoldFeeAboveTheGoldAsksToRecharge) {
  // One gold short of the fee of 3000, so the tap must stop at the recharge question before any
  // request goes out.
  IUser::shareLocalUser()->setGold(2999);
  trelon::TGD_KMATCH_ROUND_INFO info = Round(1);
  AddGoldFee(info, 3000);
  CKMatchInfo* sheet = Open(info);
  engine::test::tapNode(sheet->getSignButton());
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{"您的随身金币不足以报名此比赛，\n是否进行快速充值？"});
  EXPECT_EQ(WaitingLayers(), 0u) << "nothing is sent";

  // Gold equal to the fee is enough. The same sheet now passes, so the check reads the user's gold
  // when it runs and not when the sheet was created.
  IUser::shareLocalUser()->setGold(3000);
  EXPECT_TRUE(sheet->checkSignupFee());
}

// Results 0 and 0x83031b03 both leave the round signed, show the new count of 9 and switch the
// button to sign-off, but only 0 raises a toast. The other codes open a dialog and leave mark,
// count and button as they were; a code without its own text is printed in hex.
TEST_F(KMatchInfoTest, SignUpRepliesByResult) {
  struct Case {
    uint32_t result;
    bool applied;
    std::vector<std::string> toasts;
    std::vector<std::string> dialogs;
  } cases[] = {
      {0, true, {"报名成功"}, {}},
      {0x83031b03u, true, {}, {}},
      {0x83031b05u, false, {}, {"报名失败, 未找到比赛场次。"}},
      {0x83031b01u, false, {}, {"报名失败, 比赛已经开始。"}},
      {0x83031003u, false, {}, {"报名失败, ERRORCODE=83031003"}},
  };
  for (const Case& c : cases) {
    // Toasts and dialogs of the previous case would be read again if they stayed on the scene.
    componenttest::Scene()->removeAllChildren();
    // A case that was applied leaves the round marked as signed, which would make the next refused
    // case look applied.
    Rooms().MatchSignoff(kGame, kRound);
    CKMatchInfo* sheet = Open(Round(1));
    sheet->OnKMatchSignupReply(SignReply<trelon::MSG_KMATCH_SIGNUP_REPLY>(static_cast<int32_t>(c.result), 9));
    EXPECT_EQ(ToastTexts(), c.toasts) << std::hex << c.result;
    EXPECT_EQ(DialogTexts(), c.dialogs) << std::hex << c.result;
    EXPECT_EQ(Rooms().IsMatchIdSigned(kRound), c.applied) << std::hex << c.result;
    EXPECT_EQ(HasText(sheet, "9人"), c.applied) << std::hex << c.result;
    EXPECT_EQ(sheet->getSignButton()->getNormalSprite()->getTextureSource(), c.applied ? kSignOff : kSignIn);
  }
}

// Success is result 1 here, while a sign-up succeeds with 0. Result 0x83031b04 passes without
// toast or dialog.
TEST_F(KMatchInfoTest, SignOffRepliesByResult) {
  struct Case {
    uint32_t result;
    std::vector<std::string> toasts;
    std::vector<std::string> dialogs;
  } cases[] = {
      {1, {"退赛成功"}, {}},
      {0x83031b04u, {}, {}},
      {0x83031b05u, {}, {"退赛失败, 未找到比赛场次。"}},
      {0x83031b01u, {}, {"退赛失败, 比赛已经开始。"}},
      {0x80000001u, {}, {"退赛失败, ERRORCODE=80000001"}},
  };
  for (const Case& c : cases) {
    componenttest::Scene()->removeAllChildren();
    CKMatchInfo* sheet = Open(Round(1));
    sheet->OnKMatchSignoffReply(
        SignReply<trelon::MSG_KMATCH_SIGNOFF_REPLY>(static_cast<int32_t>(c.result), 4));
    EXPECT_EQ(ToastTexts(), c.toasts) << std::hex << c.result;
    EXPECT_EQ(DialogTexts(), c.dialogs) << std::hex << c.result;
  }
}

TEST_F(KMatchInfoTest, RoundStatesOfAnotherGameOrRoundChangeNothing) {
  CKMatchInfo* sheet = Open(Round(1));
  trelon::MSG_KMATCH_ROUND_STATES_REPLY states;
  // One id is wrong at a time: first game 5002 with the right round, then the right game with
  // round 4712. Only when both match does the count go from 5 to 33.
  states.gameId = 5002;
  trelon::MSG_KMATCH_ROUND_STATES_REPLY_Item item;
  item.roundId = kRound;
  item.startTime = 0u;
  item.signedCount = 33;
  states.states.push_back(item);
  sheet->OnKMatchRoundStatesReply(states);
  EXPECT_FALSE(HasText(sheet, "33人"));
  states.gameId = kGame;
  states.states[0].roundId = kRound + 1;
  sheet->OnKMatchRoundStatesReply(states);
  EXPECT_FALSE(HasText(sheet, "33人"));
  states.states[0].roundId = kRound;
  sheet->OnKMatchRoundStatesReply(states);
  EXPECT_TRUE(HasText(sheet, "33人"));
}

TEST_F(KMatchInfoTest, TimedRoundCountsDownEverySecond) {
  // Server and local time start out equal, so the 125 seconds are not shifted by an offset.
  IGlobalData::sharedGlobalData()->setServerTime(gameengine::NowSeconds());
  const uint32_t start = static_cast<uint32_t>(gameengine::NowSeconds() + 125);
  CKMatchInfo* sheet = Open(Round(2, start));
  EXPECT_EQ(sheet->getLaunchLabel()->getString(), "125秒");
  // The countdown follows the service clock, 125 - 5 = 120. The director's one second only lets
  // the periodic refresh run and is not subtracted.
  env.clock.Advance(5000);
  engine::Director::getInstance()->advance(1.0);
  EXPECT_EQ(sheet->getLaunchLabel()->getString(), "120秒");
  // The start is on the server's clock: one a minute ahead leaves a minute less.
  IGlobalData::sharedGlobalData()->setServerTime(gameengine::NowSeconds() + 60);
  // 120 seconds remain on the local clock and the server is 60 ahead, which leaves 60.
  engine::Director::getInstance()->advance(1.0);
  EXPECT_EQ(sheet->getLaunchLabel()->getString(), "60秒");
}

TEST_F(KMatchInfoTest, BackKeyDuringARequestTakesTheWaitingLayerAlong) {
  CKMatchInfo* sheet = Open(Round(1));
  engine::test::tapNode(sheet->getSignButton());
  EXPECT_EQ(WaitingLayers(), 1u);
  engine::test::backKey();
  EXPECT_EQ(sheet->getParent(), nullptr);
  // The sheet leaves its parent at once, but the waiting layer is checked only after one more
  // frame.
  engine::Director::getInstance()->stepFrame();
  EXPECT_EQ(WaitingLayers(), 0u) << "a left-over waiting layer would swallow every touch";
}

// ---- against the loopback server ----

class KMatchInfoNetTest : public NetFixture {
 protected:
  // The server has to be up before the login. If the login fails, the fatal assertion in SetUp
  // makes gtest skip the test body.
  void SetUp() override {
    NetFixture::SetUp();
    CKMatchInfo::ResetStatesRequestTimeForTest();
    StartLoginServer();
    ASSERT_TRUE(StartAndLogIn());
  }
  std::vector<loopback::ReceivedMessage> Sent(uint32_t opcode) {
    return componenttest::SentOf(*server, opcode);
  }
  bool WaitForSent(uint32_t opcode, size_t count) {
    return componenttest::WaitForSent(*server, opcode, count);
  }
};

TEST_F(KMatchInfoNetTest, SignUpGoesToTheRoundAndALateReplyStillCounts) {
  // Starts from an unsigned round, so that the first tap signs up instead of signing off.
  Rooms().MatchSignoff(kGame, kRound);
  CKMatchInfo* sheet = CKMatchInfo::create(Round(1));
  componenttest::Scene()->addChild(sheet);
  engine::test::tapNode(sheet->getSignButton());
  ASSERT_TRUE(WaitForSent(10090107, 1));
  const auto sent = Sent(10090107);
  EXPECT_EQ(sent[0].route, (loopback::Route{static_cast<uint32_t>(kRound), 0, 0}));
  trelon::MSG_KMATCH_SIGNUP_REQUEST request;
  ASSERT_TRUE(ParseReceived(sent[0], request));
  EXPECT_EQ(request.roundId, kRound);
  EXPECT_EQ(WaitingLayers(), 1u);

  // The reply never comes in time.
  engine::Director::getInstance()->advance(3.0);
  EXPECT_EQ(WaitingLayers(), 0u);
  EXPECT_EQ(DialogTexts(), std::vector<std::string>{"请求超时了，请重试..."});

  trelon::MSG_KMATCH_SIGNUP_REPLY reply = SignReply<trelon::MSG_KMATCH_SIGNUP_REPLY>(0, 6);
  // The request has already timed out, yet the reply still marks the round and turns the button to
  // sign-off.
  PushAndHandle(reply, loopback::Route{static_cast<uint32_t>(kRound), 0, 0});
  EXPECT_TRUE(Rooms().IsMatchIdSigned(kRound));
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{"报名成功"});
  EXPECT_EQ(sheet->getSignButton()->getNormalSprite()->getTextureSource(), kSignOff);

  // The timeout dialog is still on the scene and is cleared before the button is tapped again.
  for (CTipDialog* dialog : componenttest::FindAll<CTipDialog>(componenttest::Scene()))
    dialog->removeFromParent();
  // The same button now sends the sign-off opcode, routed to the same round.
  engine::test::tapNode(sheet->getSignButton());
  ASSERT_TRUE(WaitForSent(10090109, 1));
  EXPECT_EQ(Sent(10090109)[0].route, (loopback::Route{static_cast<uint32_t>(kRound), 0, 0}));
}

TEST_F(KMatchInfoNetTest, RoundStatesAreAskedAtMostEveryTenSeconds) {
  IGlobalData::sharedGlobalData()->setServerTime(gameengine::NowSeconds());
  CKMatchInfo* sheet = CKMatchInfo::create(Round(2, static_cast<uint32_t>(gameengine::NowSeconds() + 3600)));
  componenttest::Scene()->addChild(sheet);
  // One second passes on the service clock, on the scene and in the network queue together; the
  // throttle test needs all three in step.
  auto second = [this] {
    env.clock.Advance(1000);
    engine::Director::getInstance()->advance(1.0);
    net()->DealNetMsg();
  };
  second();  // the first refresh: the clock of the throttle starts here
  for (int i = 0; i < 9; ++i) second();
  EXPECT_TRUE(Sent(10090105).empty()) << "9 s after the first refresh";
  // This is the tenth second after the first refresh, when the first request may go out.
  second();
  ASSERT_TRUE(WaitForSent(10090105, 1));
  const auto sent = Sent(10090105);
  EXPECT_EQ(sent[0].route, (loopback::Route{0, 0, 1014}));
  trelon::MSG_KMATCH_ROUND_STATES_REQUEST request;
  ASSERT_TRUE(ParseReceived(sent[0], request));
  EXPECT_EQ(request.gameId, kGame);
  for (int i = 0; i < 5; ++i) second();
  // Waits a limited time for one message more than has arrived, so that a surplus request still
  // under way would be counted below.
  server->WaitForMessages(server->Received().size() + 1, 100);
  EXPECT_EQ(Sent(10090105).size(), 1u);
}

}  // namespace
