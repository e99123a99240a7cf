// Langfang hands played through the real client against the loopback test
// server: the XiaGa choice before the deal, taken and declined.
#include <gtest/gtest.h>

#include "../MJScriptedHand.h"
#include "../MahjongCommon/MJRuleTableTest.h"
#include "LFMJDealer.h"
#include "LFMJGame.h"
#include "UI/Button.h"
#include "engine/TestSupport.h"

using namespace LFMJ;

namespace {

const uint8_t kHand14[14] = {0x01, 0x02, 0x03, 0x05, 0x11, 0x12, 0x13,
                             0x15, 0x15, 0x15, 0x21, 0x21, 0x31, 0x32};
const uint32_t kXiaGaRequest = 60070018;

class LFMJTable : public MJRuleTable<LFMJGame, MJNames<trelon::MSG_LFMJ_GAMESTART, kGameId>, kGameId,
                                     &IGameModule_getModuleLangFang> {
 protected:
  void Start() { MJRuleTableTest::Start(kHand14, 14); }

  bool XiaGaShown() const {
    return game->GetXiaGaButton()->isVisible() && game->GetNoXiaGaButton()->isVisible();
  }
};

}  // namespace

TEST_F(LFMJTable, XiaGaTakenThenADealAtFiveSecondsAndASelfDrawnWin) {
  ASSERT_TRUE(env->WaitForClient(10070021));
  Start();
  EXPECT_TRUE(XiaGaShown());
  EXPECT_TRUE(game->GetXiaGaBackdrop()->isVisible());
  EXPECT_EQ(game->GetLocalSeat()->GetBankerMark(), nullptr);  // marked with the deal
  EXPECT_TRUE(game->GetLocalSeat()->GetHandCards().empty());

  engine::test::tapNode(game->GetXiaGaButton());
  trelon::MSG_LFMJ_XIAGA_REQUEST request;
  ASSERT_TRUE(env->WaitForClient(&request));
  EXPECT_TRUE(request.xiaGa);
  EXPECT_FALSE(XiaGaShown());
  ASSERT_NE(GetXiaGaSign(game->GetLocalSeat()), nullptr);

  // The notice for the local chair adds no second sign; another chair's shows its own.
  trelon::MSG_LFMJ_XIAGA_NOTIFY notice;
  notice.chair = 0;
  ASSERT_TRUE(env->ServerSendsAndWait(notice));
  notice.chair = 2;
  ASSERT_TRUE(env->ServerSendsAndWait(notice));
  EXPECT_NE(GetXiaGaSign(game->GetPlayerByChairId(2)), nullptr);
  size_t signs = 0;
  for (int v = 0; v < 4; ++v) signs += GetXiaGaSign(game->GetSeat(v)) != nullptr;
  EXPECT_EQ(signs, 2u);

  // The time-out stops the countdown but does not deal.
  env->Advance(1.0);
  trelon::MSG_LFMJ_XIAGA_TIMEOUT timeout;
  ASSERT_TRUE(env->ServerSendsAndWait(timeout));
  EXPECT_FALSE(XiaGaShown());
  env->Advance(0.1);
  EXPECT_EQ(game->GetBK()->GetTimerLabel()->getString(), "00");
  env->Advance(4.1);  // 5.2 s after the game start
  EXPECT_TRUE(game->GetLocalSeat()->GetHandCards().empty());
  env->Advance(0.15);  // the deal's first tick at 5.3 s
  EXPECT_FALSE(game->GetLocalSeat()->GetHandCards().empty());
  EXPECT_NE(game->GetLocalSeat()->GetBankerMark(), nullptr);
  EXPECT_EQ(env->CountSent(kXiaGaRequest), 1u);
  env->Advance(8.0);
  EXPECT_FALSE(game->IsDealing());
  EXPECT_EQ(game->GetBK()->GetLaiZiCard()->GetCard(), 0x05);

  trelon::MSG_LFMJ_GAMEEND end;
  end.kind = 2;
  end.banker = 0;
  end.winner = 0;
  end.hand = std::string(reinterpret_cast<const char*>(kHand14), 13);
  end.winTile = 0x32;
  for (int c = 0; c < 4; ++c) {
    end.gold.Get().push_back(c == 0 ? 60 : -20);
    end.xiaGa.Get().push_back(c == 0 || c == 2);
  }
  end.fans.Get().push_back(0);
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  env->Advance(2.1);
  ASSERT_NE(game->GetResultLayer(), nullptr);
  EXPECT_TRUE(game->GetResultLayer()->isVisible());
  EXPECT_EQ(game->GetResultLayer()->GetFanLabel()->getString(), "提溜2番   ");

  // The next hand: declined, nothing is sent, the countdown runs on to the deal.
  engine::test::tapNode(game->GetResultLayer()->GetButton(MJGameEnd::Continue));
  env->Frame();
  EXPECT_EQ(GetXiaGaSign(game->GetLocalSeat()), nullptr);  // the reset took the signs
  Start();
  EXPECT_TRUE(XiaGaShown());
  engine::test::tapNode(game->GetNoXiaGaButton());
  EXPECT_FALSE(XiaGaShown());
  env->Advance(5.35);
  env->Drain();
  EXPECT_EQ(env->CountSent(kXiaGaRequest), 1u);
  EXPECT_EQ(GetXiaGaSign(game->GetLocalSeat()), nullptr);
  EXPECT_FALSE(game->GetLocalSeat()->GetHandCards().empty());
}

TEST_F(LFMJTable, AReconnectInsideTheChoiceIsNeverDealtOnto) {
  Start();
  env->Advance(2.0);
  trelon::MSG_LFMJ_XIAGA_NOTIFY notice;  // a sign the reconnect does not confirm goes
  notice.chair = 3;
  ASSERT_TRUE(env->ServerSendsAndWait(notice));
  ASSERT_NE(GetXiaGaSign(game->GetPlayerByChairId(3)), nullptr);
  trelon::MSG_LFMJ_RECONNECT r;
  r.banker = 1;
  r.wild = 0x05;
  r.remain = 60;
  r.xiaGa.Get().push_back(false);
  r.xiaGa.Get().push_back(true);
  r.chairs.Get().resize(4);
  r.chairs[0].hand = std::string(reinterpret_cast<const char*>(kHand14), 13);
  for (int c = 1; c < 4; ++c) r.chairs[c].hand = std::string(13, '\0');
  r.turnChair = 1;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  EXPECT_FALSE(XiaGaShown());
  EXPECT_NE(GetXiaGaSign(game->GetPlayerByChairId(1)), nullptr);
  EXPECT_EQ(GetXiaGaSign(game->GetLocalSeat()), nullptr);
  EXPECT_EQ(GetXiaGaSign(game->GetPlayerByChairId(3)), nullptr);
  EXPECT_FALSE(game->IsXiaGaPending());
  env->Advance(6.0);
  EXPECT_FALSE(game->IsDealing());
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 13u);  // the kept start was not dealt
}

TEST_F(LFMJTable, ASecondGameStartInsideTheChoiceReplacesTheKeptOne) {
  Start();  // 14 tiles
  env->Advance(2.0);
  const uint8_t hand13[13] = {0x01, 0x02, 0x03, 0x05, 0x11, 0x12, 0x13, 0x15, 0x15, 0x15, 0x21, 0x21, 0x31};
  MJRuleTableTest::Start(hand13, 13, 1);
  env->Advance(3.4);  // past the first start's 5.3 s: its timer is gone
  EXPECT_TRUE(game->GetLocalSeat()->GetHandCards().empty());
  EXPECT_TRUE(game->IsXiaGaPending());
  env->Advance(5.0);
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 13u);  // dealt once, from the second
  EXPECT_NE(game->GetPlayerByChairId(1)->GetBankerMark(), nullptr);
  EXPECT_EQ(game->GetLocalSeat()->GetBankerMark(), nullptr);
}

TEST_F(LFMJTable, TheResetEventInsideTheChoiceCancelsTheDeal) {
  Start();
  env->Advance(1.0);
  game->OnEventResetGame();
  EXPECT_FALSE(XiaGaShown());
  EXPECT_FALSE(game->IsXiaGaPending());
  env->Advance(6.0);
  EXPECT_TRUE(game->GetLocalSeat()->GetHandCards().empty());
  EXPECT_FALSE(game->IsDealing());
}

TEST_F(LFMJTable, AnAutoPlayedHandAgainstTheScriptedDealer) {
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 7u, 3);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "结果: 自摸 赢家 0 金币 +30 -10 -10 -10");
}

// The next chair pengs the second discard: the tile leaves the player's discard
// row, and the player still discards its next draw and takes the hu.
TEST_F(LFMJTable, AClaimOfItsDiscardDoesNotStopTheAutoPlayedHand) {
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 7u, 3, 2);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("结果: 自摸"), std::string::npos) << lines.back();
  EXPECT_EQ(game->GetPlayerByChairId(1)->GetOperCards().size(), 1u);
}

TEST_F(LFMJTable, TheTableButtonsAndTheRulesText) {
  ExpectTableButtonsAndRules("game/common/TableButton/Green/", "廊坊麻将", 30u,
                             {{0, "基本规则："},
                              {3, "3、 游戏开始后可以选择是否“下噶”，下噶后结算翻倍。"},
                              {6, "6番"},
                              {29, "开杠为明杠。"}});
}
