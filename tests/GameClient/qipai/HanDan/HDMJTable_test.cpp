// Handan hands played through the real client against the loopback test
// server: a discard won by two players and a self-drawn win.
#include <gtest/gtest.h>

#include <algorithm>

#include "../MJScriptedHand.h"
#include "../MahjongCommon/MJRuleTableTest.h"
#include "HDMJDealer.h"
#include "HDMJGame.h"
#include "engine/Audio.h"
#include "engine/TestSupport.h"

using namespace HDMJ;

namespace {

// Thirteen tiles with no winning tile among them, so a hand dealt from this array still has size
// 13 until a game end adds to it. Both Deal() and the reconnect test pass the length 13 by hand; a
// change of size has to reach those places too.
const uint8_t kHand13[13] = {0x01, 0x02, 0x03, 0x05, 0x11, 0x12, 0x13, 0x15, 0x15, 0x15, 0x21, 0x21, 0x31};

// Builds one entry of a game end's winner list. The winning tile is not part of `hand`: the table
// adds it when it opens the tiles, so a 13-byte hand is expected to show 14. Each winner built
// here carries the single fan code 1.
trelon::HDMJ_WINNER_INFO Winner(int chair, const std::string& hand, int winTile) {
  trelon::HDMJ_WINNER_INFO w;
  w.chair = chair;
  w.hand = hand;
  w.winTile = winTile;
  w.fans.Get().push_back(1);
  return w;
}

class HDMJTable : public MJRuleTable<HDMJGame, MJNames<trelon::MSG_HDMJ_GAMESTART, kGameId>, kGameId,
                                     &IGameModule_getModuleHanDan> {
 protected:
  // Lets 2.5 s of game time pass after the start, so that the messages a test sends next meet
  // dealt hands and not a running deal.
  void Deal() {
    Start(kHand13, 13);
    env->Advance(2.5);
  }

  // Lists the effect paths logged since the last clearCalls(). The audio engine is a shared
  // instance, so a test that counts sounds has to clear the log after the deal and before the
  // message it is about.
  std::vector<std::string> Played() {
    std::vector<std::string> played;
    for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
      played.push_back(call.path);
    return played;
  }
};

}  // namespace

TEST_F(HDMJTable, ADiscardWonByTwoPlayers) {
  Deal();
  EXPECT_EQ(game->GetBK()->GetRemainLabel()->getString(), "83");
  EXPECT_EQ(game->GetBK()->GetLaiZiCard(), nullptr);
  trelon::MSG_HDMJ_PUSHCARD push;
  push.chair = 0;
  push.card = 0x27;
  ASSERT_TRUE(env->ServerSendsAndWait(push));

  // Cleared after the discard, so the count below sees the sounds of the game end alone.
  engine::AudioEngine::getInstance()->clearCalls();
  trelon::MSG_HDMJ_GAMEEND end;
  end.kind = 1;
  end.banker = 0;
  end.discarder = 0;
  end.winners.Get().push_back(Winner(1, std::string(13, '\x11'), 0x27));
  // Ten tiles instead of thirteen: the opened hand has to follow the length of the server's
  // string, here 10 + 1 = 11.
  end.winners.Get().push_back(Winner(3, std::string(10, '\x22'), 0x27));
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  MJPlayer* first = game->GetPlayerByChairId(1);
  MJPlayer* second = game->GetPlayerByChairId(3);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // 13 tiles from the message plus the winning 0x27 make 14, with the winning tile at the back.
  EXPECT_EQ(first->GetHandCards().size(), 14u);
  EXPECT_EQ(first->GetHandCards()[0]->GetCard(), 0x11);  // opened face up
  EXPECT_EQ(first->GetHandCards().back()->GetCard(), 0x27);
  EXPECT_EQ(second->GetHandCards().size(), 11u);
  EXPECT_EQ(second->GetHandCards().back()->GetCard(), 0x27);
  const std::vector<std::string> played = Played();
  // Two winners, yet one hu voice: it is played once for the game end, not once for each winner.
  EXPECT_EQ(std::count_if(played.begin(), played.end(),
                          [](const std::string& p) { return p.find("/hu_") != std::string::npos; }),
            1);
  env->Advance(2.1);
  MJGameEnd* result = game->GetResultLayer();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->isVisible());
  // Both winners carry fan code 1, but its text appears once, after the title for a double win.
  EXPECT_EQ(result->GetFanLabel()->getString(), "一炮双响   点炮2番   ");
}

TEST_F(HDMJTable, ASelfDrawnWinOpensTheOneHand) {
  Deal();
  trelon::MSG_HDMJ_GAMEEND end;
  end.kind = 2;
  end.banker = 0;
  // The thirteen equal tiles need not form a legal hand; the client shows what the server sends,
  // and the test looks at the sizes only.
  end.winners.Get().push_back(Winner(2, std::string(13, '\x05'), 0x05));
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  MJPlayer* winner = game->GetPlayerByChairId(2);
  ASSERT_NE(winner, nullptr);
  EXPECT_EQ(winner->GetHandCards().size(), 14u);
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 13u);  // the others stay as they are
}

TEST_F(HDMJTable, AWonGameWithAnEmptyWinnerListOpensNothing) {
  Deal();
  engine::AudioEngine::getInstance()->clearCalls();
  trelon::MSG_HDMJ_GAMEEND end;
  end.kind = 1;
  end.banker = 0;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  const std::vector<std::string> played = Played();
  // Comparing with 0 requires the path to begin with this folder, so the check covers the voice
  // chosen as well as the number of sounds.
  EXPECT_EQ(
      std::count_if(played.begin(), played.end(),
                    [](const std::string& p) { return p.find("GameSound/HeBeiMahjong/male/hu_") == 0; }),
      1);  // the male voice without a first winner
  env->Advance(2.1);
  ASSERT_NE(game->GetResultLayer(), nullptr);
  EXPECT_EQ(game->GetResultLayer()->GetFanLabel()->getString(), "");
  // Views 1 to 3 are the other players; none of them may gain a fourteenth tile when no winner is
  // named.
  for (int v = 1; v < 4; ++v) EXPECT_EQ(game->GetSeat(v)->GetHandCards().size(), 13u);
}

TEST_F(HDMJTable, ReconnectRebuildsTheChairs) {
  // There is no Deal() before this message: it has to build the hands, the counter and the turn by
  // itself.
  trelon::MSG_HDMJ_RECONNECT r;
  r.banker = 1;
  r.remain = 30;
  // One entry for four chairs, so the list is shorter than the table, as the chair list below is.
  r.autoPlay.Get().push_back(false);
  r.chairs.Get().resize(2);  // chairs 2 and 3 missing: they read empty
  r.chairs[0].hand = std::string(reinterpret_cast<const char*>(kHand13), 13);
  // The string keeps all thirteen zero bytes, so its length still tells how many tiles the chair
  // holds.
  r.chairs[1].hand = std::string(13, '\0');
  r.turnChair = 0;
  r.mustDiscard = true;
  r.operates.Get().resize(1);
  r.operates[0].op = 0x8000;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 13u);
  EXPECT_TRUE(game->GetLocalSeat()->IsDiscardAllowed());
  EXPECT_EQ(game->GetBK()->GetRemainLabel()->getString(), "30");
  EXPECT_TRUE(game->GetPlayerByChairId(2)->GetHandCards().empty());
}

TEST_F(HDMJTable, AnAutoPlayedHandAgainstTheScriptedDealer) {
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 17u, 3);
  // Stops the test here when nothing was logged, because back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "结果: 自摸 赢家 0 金币 +30 -10 -10 -10");
}

// The next chair pengs the second discard: the tile leaves the player's discard
// row, and the player still discards its next draw and takes the hu.
TEST_F(HDMJTable, AClaimOfItsDiscardDoesNotStopTheAutoPlayedHand) {
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 17u, 3, 2);
  ASSERT_FALSE(lines.empty());
  // Only the kind of win is compared; winner and gold are left open, unlike the exact line of the
  // unclaimed hand above.
  EXPECT_NE(lines.back().find("结果: 自摸"), std::string::npos) << lines.back();
  // One set laid out at chair 1 proves that the claim really took place; without it the test could
  // pass on an undisturbed hand.
  EXPECT_EQ(game->GetPlayerByChairId(1)->GetOperCards().size(), 1u);
}

TEST_F(HDMJTable, TheTableButtonsAndTheRulesText) {
  // The help text gives 七小对 4 fans where the fan table says 七对2番: both kept.
  ExpectTableButtonsAndRules("game/common/TableButton/Wood/", "邯郸麻将", 19u,
                             {{0, "基本规则："},
                              {2, "2、 一炮多响，一局游戏可多人同时胡牌。"},
                              {5, "4番"},
                              {6, "1、 七小对：由7个对子组成的和牌。"},
                              {18, "5、 捉五魁：手中有4万和6万，胡5万。"}});
}
