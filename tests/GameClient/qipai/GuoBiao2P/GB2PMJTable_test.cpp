// Two-player national-standard hands played through the real client against
// the loopback test server: the local player with one scripted opponent.
#include <gtest/gtest.h>

#include "GB2PMJGame.h"
#include "GB2PMJPanels.h"
#include "UI/Button.h"
#include "engine/TestSupport.h"
#include "testkit/GameTableEnv.h"

using namespace GB2PMJ;

namespace {

const uint8_t kHand14[14] = {0x01, 0x02, 0x03, 0x05, 0x11, 0x12, 0x13,
                             0x15, 0x15, 0x15, 0x21, 0x21, 0x31, 0x32};

trelon::MJ_OPERATE_RECORD Op(int op, int card) {
  trelon::MJ_OPERATE_RECORD r;
  r.op = op;
  r.card = card;
  return r;
}

trelon::GB2PMJ_OPERATE Meld(int op, int card) {
  trelon::GB2PMJ_OPERATE r;
  r.op = op;
  r.card = card;
  return r;
}

class GB2PMJTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(IGameModule_getModuleGuoBiao2P(), nullptr);  // links the module's registration in
    env = std::make_unique<testkit::GameTableEnv>();
    ASSERT_TRUE(env->loggedIn());
    ASSERT_TRUE(env->SeatAt(kGameId, testkit::GameTableEnv::Opponents(2, 0, 1)));
    game = dynamic_cast<GB2PMJGame*>(env->table());
    ASSERT_NE(game, nullptr);
  }

  void Start(int banker = 0) {
    trelon::MSG_GB2PMJ_GAMESTART start;
    start.banker = banker;
    start.remain = 100;
    start.hand = std::string(reinterpret_cast<const char*>(kHand14), 14);
    trelon::GB2PMJ_MISSION mission;
    mission.op = 8;
    mission.card = 0x21;
    mission.multiple = 3;
    start.mission = mission;
    ASSERT_TRUE(env->ServerSendsAndWait(start));
  }

  void Offer(int chair, std::vector<trelon::MJ_OPERATE_RECORD> ops) {
    trelon::MSG_GB2PMJ_OPERATE m;
    m.chair = chair;
    m.operates.Get() = ops;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Push(int chair, int card) {
    trelon::MSG_GB2PMJ_PUSHCARD m;
    m.chair = chair;
    m.card = card;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Pick(int chair, int card, std::vector<trelon::MJ_OPERATE_RECORD> ops = {}) {
    trelon::MSG_GB2PMJ_PICKCARD m;
    m.chair = chair;
    m.card = card;
    m.remain = 60;
    m.operates.Get() = ops;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Notify(int source, int chair, int op, int card) {
    trelon::MSG_GB2PMJ_OPERATE_NOTIFY m;
    m.sourceChair = source;
    m.chair = chair;
    m.op = op;
    m.card = card;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  BaseMJCard* LocalTile(uint8_t card) {
    for (BaseMJCard* tile : game->GetLocalSeat()->GetHandCards())
      if (tile->GetCard() == card) return tile;
    return nullptr;
  }

  std::unique_ptr<testkit::GameTableEnv> env;
  GB2PMJGame* game = nullptr;
};

}  // namespace

TEST_F(GB2PMJTable, AWholeHandWithFlowersADoubleAndAMission) {
  ASSERT_TRUE(env->WaitForClient(10070021));
  Start();
  EXPECT_EQ(game->GetMission().op, 8);
  EXPECT_EQ(game->GetMission().card, 0x21);
  EXPECT_EQ(game->GetMission().multiple, 3);
  env->Advance(8);
  MJPlayer0* local = game->GetLocalSeat();
  EXPECT_EQ(local->GetHandCards().size(), 14u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 13u);
  EXPECT_EQ(game->GetSeat(2), nullptr);

  // Flowers: the replacement rebuilds the local hand and counts, and so does each flying flower.
  trelon::MSG_GB2PMJ_BUHUA_DELIVER deliver;
  deliver.chair = 0;
  deliver.hand = std::string(reinterpret_cast<const char*>(kHand14), 14);
  deliver.flowers = 1;
  ASSERT_TRUE(env->ServerSendsAndWait(deliver));
  EXPECT_EQ(local->GetHandCards().size(), 14u);
  trelon::MSG_GB2PMJ_BUHUA_ANIMATION flying;
  flying.chair = 1;
  flying.flowers = "\x51\x52";
  ASSERT_TRUE(env->ServerSendsAndWait(flying));
  EXPECT_EQ(game->GetFlowers(0), 1);
  EXPECT_EQ(game->GetFlowers(1), 2);

  // The banker's discard on a 0x8000 entry.
  Offer(0, {Op(0x8000, 0)});
  EXPECT_TRUE(local->IsDiscardAllowed());
  EXPECT_EQ(local->GetOperBtn(), nullptr);
  engine::test::tapNode(LocalTile(0x32));
  engine::test::tapNode(LocalTile(0x32));
  trelon::MSG_GB2PMJ_PUSHCARD_REQUEST discard;
  ASSERT_TRUE(env->WaitForClient(&discard));
  EXPECT_EQ(discard.card, 0x32);
  EXPECT_FALSE(discard.ting);
  Push(0, 0x32);

  // The opponent draws with {0x8000, 0} and discards 0x21: a peng, which meets the mission.
  Pick(1, 0, {Op(0x8000, 0)});
  Push(1, 0x21);
  Offer(0, {Op(8, 0x21)});
  ASSERT_NE(local->GetOperBtn(), nullptr);
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarPeng));
  trelon::MSG_GB2PMJ_OPERATE_REQUEST peng;
  ASSERT_TRUE(env->WaitForClient(&peng));
  EXPECT_EQ(peng.op, 8);
  EXPECT_EQ(peng.card, 0x21);
  Notify(1, 0, 8, 0x21);
  EXPECT_EQ(local->GetOperCards().size(), 1u);
  trelon::MSG_GB2PMJ_MISSIONCOMPLETE mission;
  mission.chair = 0;
  ASSERT_TRUE(env->ServerSendsAndWait(mission));
  EXPECT_EQ(game->GetMissionChair(), 0);
  ASSERT_NE(game->GetMissionPanel(), nullptr);
  EXPECT_NE(game->GetMissionPanel()->GetStamp(), nullptr);
  Offer(0, {Op(0x8000, 0)});
  engine::test::tapNode(LocalTile(0x31));
  engine::test::tapNode(LocalTile(0x31));
  ASSERT_TRUE(env->WaitForClient(&discard));
  EXPECT_EQ(discard.card, 0x31);
  Push(0, 0x31);

  // The opponent doubles, then shows its hand.
  trelon::MSG_GB2PMJ_GUOHU doubled;
  doubled.chair = 1;
  doubled.fan = 8;
  ASSERT_TRUE(env->ServerSendsAndWait(doubled));
  EXPECT_EQ(game->GetGuoHuFan(1), 8);
  EXPECT_TRUE(game->GetFanPanel(1)->isVisible());
  EXPECT_EQ(game->GetFanPanel(1)->GetNumber()->getString(), "8");
  EXPECT_FALSE(game->GetFanPanel(0)->isVisible());
  trelon::MSG_GB2PMJ_SHOWCARDS shown;
  shown.chair = 1;
  shown.melds.Get().push_back(Meld(8, 0x27));
  shown.hand = std::string("\x01\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10);
  ASSERT_TRUE(env->ServerSendsAndWait(shown));
  EXPECT_EQ(game->GetSeat(1)->GetOperCards().size(), 1u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 10u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards()[0]->GetCard(), 0x01);

  // A self-drawn win {128, t} and the settlement with its fans.
  Pick(0, 0x14, {Op(128, 0x14), Op(0x8000, 0)});
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarHu));
  trelon::MSG_GB2PMJ_OPERATE_REQUEST hu;
  ASSERT_TRUE(env->WaitForClient(&hu));
  EXPECT_EQ(hu.op, 128);
  EXPECT_EQ(hu.card, 0x14);
  trelon::MSG_GB2PMJ_GAMEEND end;
  end.kind = 2;
  end.winner = 0;
  end.winTile = 0x14;
  end.hand = std::string("\x01\x02\x03\x05\x11\x12\x13\x15\x15\x15", 10);
  end.melds.Get().push_back(Meld(8, 0x21));
  end.gold.Get().push_back(48);  // a chair short: the opponent's reads 0
  for (auto f : {std::make_pair("自摸", 1), std::make_pair("门前清", 2)}) {
    trelon::GB2PMJ_FAN fan;
    fan.name = f.first;
    fan.count = f.second;
    end.fans.Get().push_back(fan);
  }
  end.doubles = 1;
  end.mission = 3;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  const MJCore::GameEnd& e = game->GetLastGameEnd();
  EXPECT_EQ(e.gold[0], 48);
  EXPECT_EQ(e.gold[1], 0);
  env->Advance(2.1);
  ASSERT_NE(game->GetResultLayer(), nullptr);
  EXPECT_TRUE(game->GetResultLayer()->isVisible());
  EXPECT_EQ(game->GetResultLayer()->GetFanLabel()->getString(), "自摸1番   门前清2番   ");
  const size_t readies = env->CountSent(10070021);
  engine::test::tapNode(game->GetResultLayer()->GetButton(MJGameEnd::Continue));
  env->Frame();
  EXPECT_EQ(game->GetResultLayer(), nullptr);
  EXPECT_EQ(game->GetFlowers(1), 0);
  EXPECT_EQ(game->GetMissionChair(), -1);
  EXPECT_EQ(game->GetMissionPanel(), nullptr);
  EXPECT_FALSE(game->GetFanPanel(1)->isVisible());
  ASSERT_TRUE(env->PumpUntil([&] { return env->CountSent(10070021) > readies; }));
}

TEST_F(GB2PMJTable, ADrawnHand) {
  Start(1);
  env->Advance(8);
  trelon::MSG_GB2PMJ_GAMEEND end;
  end.kind = 0;
  end.winner = -1;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  env->Advance(2.1);
  ASSERT_NE(game->GetResultLayer(), nullptr);
  EXPECT_TRUE(game->GetLastGameEnd().winners.empty());
}

TEST_F(GB2PMJTable, ReconnectWithAnOpenOffer) {
  trelon::MSG_GB2PMJ_RECONNECT r;
  r.banker = 1;
  r.remain = 40;
  r.chairs.Get().resize(1);  // the opponent's entry is missing: it reads empty
  r.chairs[0].discards = "\x31\x32";
  r.chairs[0].hand = std::string("\x01\x02\x03\x05\x11\x12\x13\x15\x15\x15\x21", 11);
  r.chairs[0].melds.Get().push_back(Meld(8, 0x22));
  r.chairs[0].flowers = 2;
  r.chairs[0].ting = true;
  r.turnChair = 0;
  r.mustDiscard = false;
  r.operates.Get().push_back(Meld(8, 0x21));
  r.missionChair = 7;  // out of range: nobody
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  MJPlayer0* local = game->GetLocalSeat();
  EXPECT_EQ(local->GetHandCards().size(), 11u);
  EXPECT_EQ(local->GetPushCards().size(), 2u);
  EXPECT_EQ(local->GetOperCards().size(), 1u);
  EXPECT_NE(local->GetOperBtn(), nullptr);
  EXPECT_TRUE(game->GetSeat(1)->GetHandCards().empty());
  EXPECT_NE(game->GetSeat(1)->GetBankerMark(), nullptr);
  EXPECT_EQ(game->GetFlowers(0), 2);
  EXPECT_EQ(game->GetFlowers(1), 0);
  EXPECT_EQ(Decode(r).chairs[0].declaration, 256);  // the ting flag
  EXPECT_EQ(Decode(r).chairs[1].declaration, 0);
  EXPECT_EQ(game->GetMissionChair(), -1);
}

TEST_F(GB2PMJTable, OutOfRangeChairsAreRefused) {
  Start();
  env->Advance(8);
  trelon::MSG_GB2PMJ_BUHUA_DELIVER deliver;
  deliver.chair = 2;
  deliver.flowers = 1;
  ASSERT_TRUE(env->ServerSendsAndWait(deliver));
  trelon::MSG_GB2PMJ_GUOHU doubled;
  doubled.chair = -1;
  ASSERT_TRUE(env->ServerSendsAndWait(doubled));
  trelon::MSG_GB2PMJ_SHOWCARDS shown;
  shown.chair = 5;
  shown.hand = "\x01";
  ASSERT_TRUE(env->ServerSendsAndWait(shown));
  EXPECT_EQ(game->GetFlowers(2), 0);
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 14u);
}

TEST(GB2PMJRules, TheDoublesFactorIsClamped) {
  const struct {
    int doubles, factor;
  } cases[] = {{-3, 1}, {0, 1}, {1, 2}, {13, 8192}, {30, 1 << 30}, {31, 1 << 30}, {1000, 1 << 30}};
  for (const auto& c : cases) EXPECT_EQ(DoubleFactor(c.doubles), c.factor) << c.doubles;
}
