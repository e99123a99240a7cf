// Xingtai hands played through the real client against the loopback test
// server: the local player with three scripted opponents.
#include <gtest/gtest.h>

#include "../MJScriptedHand.h"
#include "../MahjongCommon/MJRuleTableTest.h"
#include "XTMJDealer.h"
#include "XTMJGame.h"
#include "engine/TestSupport.h"

using namespace XTMJ;

namespace {

const uint8_t kHand13[13] = {0x01, 0x02, 0x03, 0x05, 0x11, 0x12, 0x13, 0x15, 0x15, 0x15, 0x21, 0x21, 0x31};

using XTMJTable = MJRuleTable<XTMJGame, MJNames<trelon::MSG_XTMJ_GAMESTART, kGameId>, kGameId,
                              &IGameModule_getModuleXingTai>;

}  // namespace

TEST_F(XTMJTable, AHandWonOnADiscard) {
  ASSERT_TRUE(env->WaitForClient(10070021));
  Start(kHand13, 13, 1);
  env->Advance(2.3);
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 13u);
  EXPECT_EQ(game->GetBK()->GetWallCard(), nullptr);  // the counter waits for the deal's end
  env->Advance(0.2);
  EXPECT_EQ(game->GetReveal(), nullptr);  // no reveal, ever
  ASSERT_NE(game->GetBK()->GetRemainLabel(), nullptr);
  EXPECT_EQ(game->GetBK()->GetRemainLabel()->getString(), "83");
  EXPECT_EQ(game->GetBK()->GetLaiZiCard(), nullptr);
  EXPECT_EQ(game->GetBK()->GetLaiZiPlate(), nullptr);
  for (BaseMJCard* tile : game->GetLocalSeat()->GetHandCards()) EXPECT_FALSE(tile->IsLaiZi());

  // Chair 1 (the banker, view 1) discards 0x21: the local player is offered a hu and takes it.
  Push(1, 0x21);
  Offer(0, {MJOp(128, 0x21)});
  ASSERT_NE(game->GetLocalSeat()->GetOperBtn(), nullptr);

  trelon::MSG_XTMJ_GAMEEND end;
  end.kind = 1;
  end.banker = 1;
  end.winner = 0;
  end.discarder = 1;
  end.hand = std::string(reinterpret_cast<const char*>(kHand13), 13);
  end.winTile = 0x21;
  for (int c = 0; c < 4; ++c) {
    end.gold.Get().push_back(c == 0 ? 30 : c == 1 ? -30 : 0);
    end.score.Get().push_back(c == 0 ? 3 : c == 1 ? -3 : 0);
    end.gang.Get().push_back(c == 2 ? 1 : 0);
  }
  end.fans.Get().push_back(1);
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 14u);
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().back()->GetCard(), 0x21);  // field 7, apart
  EXPECT_FALSE(game->GetResultLayer()->isVisible());
  env->Advance(2.1);
  MJGameEnd* result = game->GetResultLayer();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->isVisible());
  ASSERT_NE(result->GetFanLabel(), nullptr);
  EXPECT_EQ(result->GetFanLabel()->getString(), "平胡1番   ");
}

TEST_F(XTMJTable, ReconnectShowsNoWildPlate) {
  trelon::MSG_XTMJ_RECONNECT r;
  r.banker = 0;
  r.remain = 40;
  r.chairs.Get().resize(4);
  r.chairs[0].hand = std::string(reinterpret_cast<const char*>(kHand13), 13);
  r.chairs[0].discards = "\x31";
  for (int c = 1; c < 4; ++c) r.chairs[c].hand = std::string(13, '\0');
  r.turnChair = 2;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 13u);
  EXPECT_EQ(game->GetLocalSeat()->GetPushCards().size(), 1u);
  EXPECT_EQ(game->GetBK()->GetRemainLabel()->getString(), "40");
  EXPECT_EQ(game->GetBK()->GetLaiZiCard(), nullptr);
  EXPECT_NE(game->GetSeat(0)->GetBankerMark(), nullptr);
}

TEST_F(XTMJTable, AnAutoPlayedHandAgainstTheScriptedDealer) {
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 20u, 3);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "结果: 自摸 赢家 0 金币 +30 -10 -10 -10");
}

// The next chair pengs the second discard: the tile leaves the player's discard
// row, and the player still discards its next draw and takes the hu.
TEST_F(XTMJTable, AClaimOfItsDiscardDoesNotStopTheAutoPlayedHand) {
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 20u, 3, 2);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("结果: 自摸"), std::string::npos) << lines.back();
  EXPECT_EQ(game->GetPlayerByChairId(1)->GetOperCards().size(), 1u);
}

TEST_F(XTMJTable, TheTableButtonsAndTheRulesText) {
  ExpectTableButtonsAndRules(
      "game/common/TableButton/Brown/", "邢台麻将", 15u,
      {{0, "番型介绍："}, {1, "4番"}, {11, "胡牌。"}, {14, "5、 捉五魁：手中有4万和6万，胡5万。"}});
}
