// Four-player national-standard hands played through the real client against
// the loopback test server: the local player with three scripted opponents.
#include <gtest/gtest.h>

#include "GBMJGame.h"
#include "UI/Button.h"
#include "engine/TestSupport.h"
#include "testkit/GameTableEnv.h"

using namespace GBMJ;

namespace {

const uint8_t kHand14[14] = {0x01, 0x02, 0x03, 0x05, 0x11, 0x12, 0x13,
                             0x15, 0x15, 0x15, 0x22, 0x23, 0x31, 0x32};

trelon::MJ_OPERATE_RECORD Op(int op, int card) {
  trelon::MJ_OPERATE_RECORD r;
  r.op = op;
  r.card = card;
  return r;
}

trelon::GBMJ_OPERATE Meld(int op, int card) {
  trelon::GBMJ_OPERATE r;
  r.op = op;
  r.card = card;
  return r;
}

class GBMJTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(IGameModule_getModuleGuoBiao(), nullptr);  // links the module's registration in
    env = std::make_unique<testkit::GameTableEnv>();
    ASSERT_TRUE(env->loggedIn());
    ASSERT_TRUE(env->SeatAt(kGameId, testkit::GameTableEnv::Opponents(4, 0, 3)));
    game = dynamic_cast<GBMJGame*>(env->table());
    ASSERT_NE(game, nullptr);
  }

  void Start(int wind) {
    trelon::MSG_GBMJ_GAMESTART start;
    start.banker = 0;
    start.remain = 83;
    start.hand = std::string(reinterpret_cast<const char*>(kHand14), 14);
    start.wind = wind;
    ASSERT_TRUE(env->ServerSendsAndWait(start));
  }

  void Offer(int chair, std::vector<trelon::MJ_OPERATE_RECORD> ops) {
    trelon::MSG_GBMJ_OPERATE m;
    m.chair = chair;
    m.operates.Get() = ops;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Push(int chair, int card) {
    trelon::MSG_GBMJ_PUSHCARD m;
    m.chair = chair;
    m.card = card;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Pick(int chair, int card, int flowers, std::vector<trelon::GBMJ_OPERATE> ops = {}) {
    trelon::MSG_GBMJ_PICKCARD m;
    m.chair = chair;
    m.card = card;
    m.remain = 60;
    m.flowers = flowers;
    m.operates.Get() = ops;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Notify(int source, int chair, int op, int card) {
    trelon::MSG_GBMJ_OPERATE_NOTIFY m;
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
  GBMJGame* game = nullptr;
};

}  // namespace

TEST_F(GBMJTable, AWholeHandWonOnADiscard) {
  ASSERT_TRUE(env->WaitForClient(10070021));
  Start(2);
  EXPECT_EQ(game->GetWind(), 2);
  ASSERT_NE(game->GetWindImage(), nullptr);
  env->Advance(8);
  MJPlayer0* local = game->GetLocalSeat();
  EXPECT_EQ(local->GetHandCards().size(), 14u);

  // A flower replacement rebuilds the local hand and counts.
  trelon::MSG_GBMJ_BUHUA buhua;
  buhua.chair = 0;
  buhua.hand = std::string(reinterpret_cast<const char*>(kHand14), 14);
  buhua.flowers = 2;
  ASSERT_TRUE(env->ServerSendsAndWait(buhua));
  EXPECT_EQ(game->GetFlowers(0), 2);
  EXPECT_EQ(local->GetHandCards().size(), 14u);

  Offer(0, {Op(0x8000, 0)});
  engine::test::tapNode(LocalTile(0x32));
  engine::test::tapNode(LocalTile(0x32));
  trelon::MSG_GBMJ_PUSHCARD_REQUEST discard;
  ASSERT_TRUE(env->WaitForClient(&discard));
  EXPECT_EQ(discard.card, 0x32);
  Push(0, 0x32);

  // Seat 3 draws after a flower and discards 0x21: the local player chis it.
  Pick(3, 0, 1, {Meld(0x8000, 0)});
  EXPECT_EQ(game->GetFlowers(3), 1);
  EXPECT_EQ(game->GetSeat(3)->GetHandCards().size(), 14u);
  Push(3, 0x21);
  Offer(0, {Op(1, 0x21)});
  ASSERT_NE(local->GetOperBtn(), nullptr);
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarChi));
  trelon::MSG_GBMJ_OPERATE_REQUEST chi;
  ASSERT_TRUE(env->WaitForClient(&chi));
  EXPECT_EQ(chi.op, 1);
  EXPECT_EQ(chi.card, 0x21);
  Notify(3, 0, 1, 0x21);
  EXPECT_EQ(local->GetOperCards().size(), 1u);
  EXPECT_EQ(local->GetHandCards().size(), 11u);
  Offer(0, {Op(0x8000, 0)});
  engine::test::tapNode(LocalTile(0x31));
  engine::test::tapNode(LocalTile(0x31));
  ASSERT_TRUE(env->WaitForClient(&discard));
  Push(0, 0x31);

  // A pass on a peng offer.
  Push(1, 0x15);
  Offer(0, {Op(16, 0x15), Op(8, 0x15)});
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarPass));
  trelon::MSG_GBMJ_OPERATE_REQUEST pass;
  ASSERT_TRUE(env->WaitForClient(&pass));
  EXPECT_EQ(pass.op, 0);
  Notify(1, 0, 0, 0);

  // A draw with a flower and a concealed gang.
  Pick(0, 0x15, 1, {Meld(64, 0x15), Meld(0x8000, 0)});
  EXPECT_EQ(game->GetFlowers(0), 3);
  EXPECT_TRUE(local->IsDiscardAllowed());
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarGang));
  trelon::MSG_GBMJ_OPERATE_REQUEST gang;
  ASSERT_TRUE(env->WaitForClient(&gang));
  EXPECT_EQ(gang.op, 64);
  Notify(0, 0, 64, 0x15);
  EXPECT_EQ(local->GetOperCards().size(), 2u);

  // Auto play on and left.
  trelon::MSG_GBMJ_AUTO autoOn;
  autoOn.chair = 0;
  autoOn.autoPlay = true;
  ASSERT_TRUE(env->ServerSendsAndWait(autoOn));
  ASSERT_NE(local->GetAutoButton(), nullptr);
  engine::test::tapNode(local->GetAutoButton());
  trelon::MSG_GBMJ_AUTO_REQUEST leaveAuto;
  ASSERT_TRUE(env->WaitForClient(&leaveAuto));
  EXPECT_FALSE(leaveAuto.autoPlay);

  // A win on seat 2's discard and the settlement: five fans make two lines.
  Push(2, 0x14);
  Offer(0, {Op(128, 0x14)});
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarHu));
  trelon::MSG_GBMJ_OPERATE_REQUEST hu;
  ASSERT_TRUE(env->WaitForClient(&hu));
  EXPECT_EQ(hu.op, 128);
  trelon::MSG_GBMJ_GAMEEND end;
  end.kind = 1;
  end.banker = 0;
  end.winner = 0;
  end.discarder = 2;
  end.winTile = 0x14;
  end.hand = std::string("\x01\x02\x03\x05\x11\x12\x13", 7);
  end.melds.Get().push_back(Meld(1, 0x21));
  end.melds.Get().push_back(Meld(64, 0x15));
  for (int g : {30, 0, -30}) end.gold.Get().push_back(g);  // chair 3 missing: 0
  for (int s : {8, 0, -8, 0}) end.score.Get().push_back(s);
  for (const char* name : {"平和", "断幺", "边张", "坎张", "花牌"}) {
    trelon::GBMJ_FAN fan;
    fan.name = name;
    fan.count = 1;
    end.fans.Get().push_back(fan);
  }
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  env->Advance(2.1);
  ASSERT_NE(game->GetResultLayer(), nullptr);
  EXPECT_TRUE(game->GetResultLayer()->isVisible());
  EXPECT_EQ(game->GetResultLayer()->GetFanLabel()->getString(),
            "平和1番   断幺1番   边张1番   坎张1番   \n花牌1番   ");
  EXPECT_EQ(game->GetLastGameEnd().gold[3], 0);
  EXPECT_EQ(game->GetLastGameEnd().discarder, 2);
}

TEST_F(GBMJTable, AWindOutsideTheFourShowsNone) {
  for (int wind : {-1, 4, 99}) {
    Start(wind);
    EXPECT_EQ(game->GetWind(), -1) << wind;
    EXPECT_EQ(game->GetWindImage(), nullptr) << wind;
  }
  EXPECT_EQ(WindImage(3), std::string("game/gbmj/Feng4.png"));
  EXPECT_EQ(WindImage(4), nullptr);
}

TEST_F(GBMJTable, ReconnectMidHand) {
  trelon::MSG_GBMJ_RECONNECT r;
  r.banker = 2;
  r.wind = 1;
  r.remain = 40;
  r.chairs.Get().resize(3);  // a chair short: it reads empty
  r.chairs[0].discards = "\x31\x32";
  r.chairs[0].hand = std::string("\x01\x02\x03\x05\x11\x12\x13\x15\x15\x15\x21", 11);
  r.chairs[0].melds.Get().push_back(Meld(8, 0x22));
  r.chairs[0].flowers = 3;
  r.chairs[1].hand = std::string(13, '\0');
  r.turnChair = 0;
  r.mustDiscard = false;
  r.operates.Get().push_back(Meld(8, 0x21));
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  MJPlayer0* local = game->GetLocalSeat();
  EXPECT_EQ(local->GetHandCards().size(), 11u);
  EXPECT_EQ(local->GetOperCards().size(), 1u);
  EXPECT_NE(local->GetOperBtn(), nullptr);
  EXPECT_TRUE(game->GetSeat(3)->GetHandCards().empty());
  EXPECT_EQ(game->GetFlowers(0), 3);
  EXPECT_EQ(game->GetFlowers(3), 0);
  EXPECT_EQ(game->GetWind(), 1);
}

TEST(GBMJRules, AGameEndsMarksAreForChairsZeroToThree) {
  trelon::MSG_GBMJ_GAMEEND m;
  m.kind = 1;
  m.banker = 9;
  m.winner = 0;
  m.discarder = -2;
  const MJCore::GameEnd e = Decode(m);
  for (const MJCore::MarkPlace& mark : MJCore::SettlementMarks(e, Traits().marks)) {
    EXPECT_GE(mark.chair, 0);
    EXPECT_LT(mark.chair, 4);
  }
}
