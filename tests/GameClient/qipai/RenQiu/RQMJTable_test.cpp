// Renqiu hands played through the real client against the loopback test
// server: the four-winds gang and the XianMeng panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "../MJScriptedHand.h"
#include "../MahjongCommon/MJRuleTableTest.h"
#include "RQMJDealer.h"
#include "RQMJGame.h"
#include "UI/Button.h"
#include "engine/Audio.h"
#include "engine/TestSupport.h"

using namespace RQMJ;

namespace {

// The tiles 0x31 to 0x34 occur once each and the rest lie below 0x31, so a test can tell from the
// values alone that the op 256 meld took just those four.
const uint8_t kHand14[14] = {0x01, 0x02, 0x03, 0x05, 0x11, 0x12, 0x13,
                             0x15, 0x15, 0x31, 0x32, 0x33, 0x34, 0x21};

// The record type is a parameter because an offer carries MJ_OPERATE_RECORD while a reconnect's
// melds carry the default RQMJ_OPERATE; both have op and card.
template <class Record = trelon::RQMJ_OPERATE>
Record Op(int op, int card) {
  Record r;
  r.op = op;
  r.card = card;
  return r;
}

class RQMJTable : public MJRuleTable<RQMJGame, MJNames<trelon::MSG_RQMJ_GAMESTART, kGameId>, kGameId,
                                     &IGameModule_getModuleRenQiu> {
 protected:
  void Start() { MJRuleTableTest::Start(kHand14, 14); }

  // A win by chair 0, who is also the banker. The meng entries 2 and 7 are zero-based positions in
  // the twelve xianMeng tiles, and the tests expect a stamp at each.
  trelon::MSG_RQMJ_GAMEEND WonEnd() {
    trelon::MSG_RQMJ_GAMEEND end;
    end.kind = 2;
    end.banker = 0;
    end.winner = 0;
    end.hand = std::string("\x01\x02\x03\x11\x12\x13\x15\x15", 8);
    end.winTile = 0x21;
    end.xianMeng = std::string("\x01\x11\x21\x31\x02\x12\x22\x32\x03\x13\x23\x33", 12);
    end.meng.Get().push_back(2);
    end.meng.Get().push_back(7);
    end.fans.Get().push_back(0);
    return end;
  }
};

}  // namespace

TEST_F(RQMJTable, TheFourWindsGangAndAWonGameWithXianMeng) {
  Start();
  env->Advance(10);  // the deal and the reveal
  MJPlayer0* local = game->GetLocalSeat();
  ASSERT_EQ(local->GetHandCards().size(), 14u);

  // The offer of op 256 shows its button; choosing it sends {256, 0}.
  trelon::MSG_RQMJ_OPERATE offer;
  // The offer names 0x31, but the request sent for it is expected to carry card 0, so the two must
  // not be compared with each other.
  offer.chair = 0;
  offer.operates.Get().push_back(Op<trelon::MJ_OPERATE_RECORD>(256, 0x31));
  ASSERT_TRUE(env->ServerSendsAndWait(offer));
  ASSERT_NE(local->GetOperBtn(), nullptr);
  ASSERT_NE(local->GetOperBtn()->GetButton(MJCore::kBarTing), nullptr);
  const auto request = Choose(MJCore::kBarTing);
  EXPECT_EQ(request.op, 256);
  EXPECT_EQ(request.card, 0);

  // Made: the four winds leave the hand as one meld, a gang voice, no banner.
  engine::AudioEngine::getInstance()->clearCalls();
  // Counted before the notification, so that a banner added to the table would show as one child
  // more.
  const size_t children = game->getChildren().size();
  trelon::MSG_RQMJ_OPERATE_NOTIFY made;
  made.sourceChair = 0;
  made.chair = 0;
  made.op = 256;
  made.card = 0x31;
  ASSERT_TRUE(env->ServerSendsAndWait(made));
  // 14 tiles less the four winds leaves 10.
  EXPECT_EQ(local->GetHandCards().size(), 10u);
  for (BaseMJCard* tile : local->GetHandCards()) EXPECT_LT(tile->GetCard(), 0x31);
  ASSERT_EQ(local->GetOperCards().size(), 1u);
  EXPECT_EQ(local->GetOperCards()[0].op, 256);
  bool gangVoice = false;
  for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
    gangVoice = gangVoice || call.path.find("/gang_") != std::string::npos;
  EXPECT_TRUE(gangVoice);
  EXPECT_EQ(game->getChildren().size(), children);  // no banner

  // A won game: the XianMeng panel from 2 s to 5 s, then the settlement.
  trelon::MSG_RQMJ_GAMEEND won = WonEnd();
  ASSERT_TRUE(env->ServerSendsAndWait(won));
  RQMJXianMeng* panel = game->GetXianMeng();
  ASSERT_NE(panel, nullptr);
  // The panel exists as soon as the message is handled but stays hidden, so its tiles and stamps
  // can be checked before any time passes.
  EXPECT_FALSE(panel->isVisible());
  ASSERT_EQ(panel->GetTiles().size(), 12u);
  // Tiles stand 64 apart from 38 on, so the twelfth is at 38 + 704 = 742.
  EXPECT_FLOAT_EQ(panel->GetTiles()[11]->getPosition().x, 38 + 64 * 11);
  ASSERT_EQ(panel->GetStamps().size(), 2u);
  // A stamp's place comes from its meng index with the same step of 64: index 2 gives 52 + 128 =
  // 180, which is 14 to the right of tile 2.
  EXPECT_FLOAT_EQ(panel->GetStamps()[0]->getPosition().x, 52 + 64 * 2);
  EXPECT_FLOAT_EQ(panel->GetStamps()[1]->getPosition().x, 52 + 64 * 7);
  // Just past the 2 s mark. The result layer has been made by now but must wait behind the panel.
  env->Advance(2.1);
  EXPECT_TRUE(panel->isVisible());
  ASSERT_NE(game->GetResultLayer(), nullptr);
  EXPECT_FALSE(game->GetResultLayer()->isVisible());
  // 5.1 s in all since the game end, just past the 5 s mark where panel and settlement change
  // places.
  env->Advance(3.0);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(game->GetResultLayer()->isVisible());
  // Chair 0 is banker and winner, hence 庄1番, and the two meng entries make 梦2番.
  EXPECT_EQ(game->GetResultLayer()->GetFanLabel()->getString(), "庄1番   梦2番   自摸1番   ");
}

TEST_F(RQMJTable, AStampBeyondTheTilesIsStillDrawn) {
  trelon::MSG_RQMJ_GAMEEND end = WonEnd();
  // One tile against three stamps, at 2, 7 and 5. Stamps are placed by index and not by looking up
  // a tile, so the third still lands at 52 + 320 = 372.
  end.xianMeng = "\x01";
  end.meng.Get().push_back(5);
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  ASSERT_NE(game->GetXianMeng(), nullptr);
  EXPECT_EQ(game->GetXianMeng()->GetTiles().size(), 1u);
  ASSERT_EQ(game->GetXianMeng()->GetStamps().size(), 3u);
  EXPECT_FLOAT_EQ(game->GetXianMeng()->GetStamps()[2]->getPosition().x, 52 + 64 * 5);
}

TEST_F(RQMJTable, AGameStartWithinFiveSecondsRemovesBothLayers) {
  trelon::MSG_RQMJ_GAMEEND won = WonEnd();
  ASSERT_TRUE(env->ServerSendsAndWait(won));
  // Still before the panel's 2 s mark, so both later steps, at 2 s and 5 s, are pending when the
  // new hand starts.
  env->Advance(1.0);
  Start();
  EXPECT_EQ(game->GetXianMeng(), nullptr);
  EXPECT_EQ(game->GetResultLayer(), nullptr);
  // Runs past both marks. The steps must cope with layers that are already gone, and must not
  // create new ones.
  env->Advance(5.0);  // the pending steps find nothing
  EXPECT_EQ(game->GetXianMeng(), nullptr);
  EXPECT_EQ(game->GetResultLayer(), nullptr);
}

TEST_F(RQMJTable, ADrawnGameHasNoXianMengAndASettlementAfterTwoSeconds) {
  trelon::MSG_RQMJ_GAMEEND end;
  // The kind and the winner keep their defaults, which is what makes this a drawn game.
  end.banker = 1;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  EXPECT_EQ(game->GetXianMeng(), nullptr);
  // With no panel to show first, the settlement opens at 2 s instead of 5 s.
  env->Advance(2.1);
  ASSERT_NE(game->GetResultLayer(), nullptr);
  EXPECT_TRUE(game->GetResultLayer()->isVisible());
}

TEST_F(RQMJTable, ReconnectLaysAFourWindsMeld) {
  trelon::MSG_RQMJ_RECONNECT r;
  r.banker = 0;
  r.wild = 0x05;
  r.remain = 50;
  // The list must have its four entries before chairs are indexed below.
  r.chairs.Get().resize(4);
  r.chairs[1].melds.Get().push_back(Op(256, 0x31));
  // Nine tiles sent as zero bytes, which with the meld of four make 13. The string is built by
  // count because a literal would end at its first zero.
  r.chairs[1].hand = std::string(9, '\0');
  r.chairs[0].hand = std::string(reinterpret_cast<const char*>(kHand14), 13);
  r.turnChair = 1;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  MJPlayer* seat = game->GetPlayerByChairId(1);
  ASSERT_NE(seat, nullptr);
  ASSERT_EQ(seat->GetOperCards().size(), 1u);
  EXPECT_EQ(seat->GetOperCards()[0].op, 256);
  EXPECT_EQ(game->GetBK()->GetLaiZiCard()->GetCard(), 0x05);
}

TEST_F(RQMJTable, AnAutoPlayedHandAgainstTheScriptedDealer) {
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 14u, 3);
  ASSERT_FALSE(lines.empty());
  // The winner's +30 is the sum of the 10 each of the other three pays.
  EXPECT_EQ(lines.back(), "结果: 自摸 赢家 0 金币 +30 -10 -10 -10");
}

// The next chair pengs the second discard: the tile leaves the player's discard
// row, and the player still discards its next draw and takes the hu.
TEST_F(RQMJTable, AClaimOfItsDiscardDoesNotStopTheAutoPlayedHand) {
  // The extra last argument, 2, asks for the claim of the second discard.
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 14u, 3, 2);
  ASSERT_FALSE(lines.empty());
  // Only the self-drawn result is looked for, not the whole line with its coins as in the test
  // above.
  EXPECT_NE(lines.back().find("结果: 自摸"), std::string::npos) << lines.back();
  // Proves that the claim took place: chair 1 holds the peng as its one meld.
  EXPECT_EQ(game->GetPlayerByChairId(1)->GetOperCards().size(), 1u);
}

TEST_F(RQMJTable, TheTableButtonsAndTheRulesText) {
  ExpectTableButtonsAndRules("game/common/TableButton/Brown/", "任丘麻将", 25u,
                             {{0, "基本规则："},
                              {5, "4、 掀梦：玩家胡牌后，继续抓12张牌，12张牌中有与自己"},
                              {24, "6、 梦：掀梦后有几张梦牌算几番。"}});
}
