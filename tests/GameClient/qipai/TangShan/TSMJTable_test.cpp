// Tangshan hands played through the real client against the loopback test
// server: the local player with three scripted opponents.
#include <gtest/gtest.h>

#include <algorithm>

#include "TSMJDealer.h"
#include "TSMJGame.h"
#include "../MahjongCommon/MJRuleTableTest.h"
#include "../MJScriptedHand.h"

using namespace TSMJ;

namespace {

using Names = MJDeclaringNames<trelon::MSG_TSMJ_GAMESTART, kGameId>;
const auto& kHand14 = kMJHand14;

using TSMJTable = MJRuleTable<TSMJGame, Names, kGameId, &IGameModule_getModuleTangShan>;

const auto Op = MJOp;

}  // namespace

// One hand is carried through all the steps, so each step relies on the tiles and declarations the
// earlier ones left behind. Moving or dropping one changes what the later ones find.
TEST_F(TSMJTable, AWholeHandWhereWildTilesStayUnlessDeclaringTing) {
  ASSERT_TRUE(env->WaitForClient(10070021));
  Start(kHand14, 14);
  env->Advance(1.25);  // four dealing ticks
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 14u);
  env->Advance(1.2);  // closed, opened sorted, the reveal running
  ASSERT_NE(game->GetReveal(), nullptr);
  // The three waits add up to 8.1 seconds, after which the reveal is gone and the wild tile is
  // known. A test that only needs the finished deal can advance by 8.1 at once.
  env->Advance(5.65);
  EXPECT_EQ(game->GetReveal(), nullptr);
  ASSERT_NE(game->GetBK()->GetLaiZiCard(), nullptr);
  EXPECT_EQ(game->GetBK()->GetLaiZiCard()->GetCard(), 0x05);
  BaseMJCard* wild = LocalTile(0x05);
  ASSERT_NE(wild, nullptr);
  EXPECT_TRUE(wild->IsLaiZi());
  EXPECT_FALSE(wild->IsSelectable());

  // A wild tile is refused as a discard: a tap does nothing.
  Pick(0, 0x22, {Op(0x8000, 0)});
  // Counted before the taps, so that the check compares against the discards already sent and does
  // not depend on an absolute number.
  const size_t discards = env->CountSent(60150050);
  engine::test::tapNode(wild);
  engine::test::tapNode(wild);
  env->Frame();
  EXPECT_EQ(env->CountSent(60150050), discards);
  EXPECT_FALSE(wild->IsSelected());
  EXPECT_EQ(Discard(0x22).card, 0x22);
  // Discard yields the request the client sent; the discard itself is then played to the table as
  // a separate step.
  Push(0, 0x22);

  // A peng keeps the wild marks (no kai-kou rule here).
  Push(1, 0x21);
  Offer(0, {Op(8, 0x21)});
  Choose(MJCore::kBarPeng);
  Notify(1, 0, 8, 0x21);
  EXPECT_TRUE(LocalTile(0x05)->IsLaiZi());
  EXPECT_FALSE(LocalTile(0x05)->IsSelectable());

  // Declaring ting with the wild tile as the hint's discard: it may go, with the flag.
  trelon::MJ_TING_RECORD ting;
  // This hint pairs the wild tile as the discard with 0x14 as the tile waited for, the same 0x14
  // that wins the hand further down.
  ting.discard = 0x05;
  ting.tiles = "\x14";
  ChooseDeclaration(256, ting);
  // Choosing ting only puts the client into a declaring state, which is enough to make the wild
  // tile selectable. The declaration is on record for the chair, as GetDeclared shows, once the
  // notice below has come.
  EXPECT_EQ(game->GetDeclaring(), 256);
  EXPECT_TRUE(LocalTile(0x05)->IsSelectable());
  trelon::MSG_TSMJ_PUSHCARD_REQUEST declared = Discard(0x05);
  EXPECT_EQ(declared.card, 0x05);
  // The declaration travels inside the discard request as this flag, not only as a choice on the
  // bar.
  EXPECT_TRUE(declared.ting);
  Push(0, 0x05);
  Notify(0, 0, 256, 0x05);
  EXPECT_EQ(game->GetDeclared(0), 256);
  EXPECT_EQ(Banners(BaseMJEffect::Ting), 1);

  // Seat 2 declares xiao: the notice and its banner, then its hand lies open.
  ASSERT_NO_FATAL_FAILURE(
      TakeRemoteXiao(2, 0x29, std::string("\x01\x01\x02\x02\x03\x03\x24\x24\x24\x27\x28\x29\x33", 13)));
  EXPECT_EQ(Banners(BaseMJEffect::Xiao), 1);

  // A pass on seat 2's discard, and auto play on and left.
  Offer(0, {Op(8, 0x29)});
  // A pass is sent as operation 0, and after the notice of it the operation buttons must be gone.
  EXPECT_EQ(Choose(MJCore::kBarPass).op, 0);
  Notify(2, 0, 0, 0);
  EXPECT_EQ(game->GetLocalSeat()->GetOperBtn(), nullptr);
  ASSERT_NO_FATAL_FAILURE(AutoPlayOnThenLeft());

  // A self-drawn win and the 15-field settlement.
  ASSERT_NO_FATAL_FAILURE(TakeSelfDrawnHu(0x14));
  trelon::MSG_TSMJ_GAMEEND end;
  end.kind = 2;
  end.banker = 0;
  end.winner = 0;
  // Winner and discarder are the same chair, which goes with the self-drawn win of kind 2.
  end.discarder = 0;
  end.winTile = 0x14;
  // Ten tiles in hand, three in the peng below and the winning 0x14 make the full fourteen.
  end.hand = std::string("\x01\x02\x03\x11\x12\x13\x15\x15\x35\x36", 10);
  end.melds.Get().resize(1);
  end.melds[0].op = 8;
  end.melds[0].card = 0x21;
  for (int g : {30, -10, -10, -10}) end.gold.Get().push_back(g);
  for (int g : {2, -2, 0, 0}) end.gang.Get().push_back(g);
  for (int f : {1, 2}) end.fans.Get().push_back(f);
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  env->Advance(2.1);
  ASSERT_NE(game->GetResultLayer(), nullptr);
  EXPECT_TRUE(game->GetResultLayer()->isVisible());
  // Two fans stay under the five that fill a line, so no line break follows them.
  EXPECT_EQ(game->GetResultLayer()->GetFanLabel()->getString(), "自摸2番   庄2番   ");
  EXPECT_EQ(game->GetLastGameEnd().gang[1], -2);
  std::vector<MJPlaced> board = MJPlacedOn(game->GetResultLayer()->GetScorePanel());
  const MJPlaced zimo{"game/tsmj/result/ZiMoMark.png", 298, 58};
  EXPECT_NE(std::find(board.begin(), board.end(), zimo), board.end());
  // A self-drawn win carries its own mark in place of the ordinary hu mark, so the latter must not
  // appear at all.
  EXPECT_EQ(MJCountPlaced(board, "game/tsmj/result/HuMark.png"), 0u);
}

// No hand is started first: the wild tile, the hands and the declarations must all come from the
// one reconnect message.
TEST_F(TSMJTable, ReconnectWithDeclarationsMarksTheWildTilesUnplayable) {
  trelon::MSG_TSMJ_RECONNECT r;
  r.banker = 0;
  r.wild = 0x05;
  r.remain = 40;
  // Three entries are sent for a table of four, so chair 3 has none.
  r.chairs.Get().resize(3);
  r.chairs[0].hand = std::string("\x01\x02\x03\x05\x11\x12\x13\x15\x15\x15\x21\x21\x31\x32", 14);
  // Thirteen zero bytes stand for tiles whose faces are not known; the check on chair 2 below
  // reads such a tile back as card 0.
  r.chairs[1].hand = std::string(13, '\0');
  r.chairs[1].declaration = 512;
  r.chairs[2].hand = std::string(13, '\0');
  r.chairs[2].declaration = 256;
  r.turnChair = 0;
  r.mustDiscard = true;
  r.operates.Get().resize(1);
  r.operates[0].op = 0x8000;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  EXPECT_EQ(game->GetDeclared(1), 512);
  EXPECT_EQ(game->GetDeclared(0), 0);
  // The ting chair shows the icon beside a face-down hand.
  EXPECT_EQ(game->GetDeclared(2), 256);
  MJPlayer* ting = game->GetPlayerByChairId(2);
  ASSERT_NE(ting, nullptr);
  EXPECT_NE(game->GetTingIcon(ting->GetViewId()), nullptr);
  EXPECT_EQ(ting->GetHandCards()[0]->GetCard(), 0);
  ASSERT_NE(LocalTile(0x05), nullptr);
  EXPECT_FALSE(LocalTile(0x05)->IsSelectable());
  // An ordinary tile of the same hand serves as the counterpart, showing that the wild tile alone
  // is held back and not the whole hand.
  EXPECT_TRUE(LocalTile(0x31)->IsSelectable());
}

TEST_F(TSMJTable, AnAutoPlayedHandNeverThrowsAWildTile) {
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 15u, 4);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back(), "(no result)");
  for (BaseMJCard* tile : game->GetLocalSeat()->GetPushCards()) EXPECT_NE(tile->GetCard(), game->GetLaiZi());
}

// The next chair pengs the second discard: the tile leaves the player's discard
// row, and the player still discards its next draw and takes the hu.
TEST_F(TSMJTable, AClaimOfItsDiscardDoesNotStopTheAutoPlayedHand) {
  // The call differs from the one in the test above only in the last argument, 2, which picks the
  // discard to be claimed.
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 15u, 4, 2);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("结果: 自摸"), std::string::npos) << lines.back();
  // The single open group at chair 1 proves that the claim really took place.
  EXPECT_EQ(game->GetPlayerByChairId(1)->GetOperCards().size(), 1u);
}

TEST_F(TSMJTable, TheSettlementColumns) {
  auto end = MJColumnsGameEnd<trelon::MSG_TSMJ_GAMEEND>();
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  // The layer must be this game's own class; the cast gives null for any other result layer.
  ASSERT_NE(dynamic_cast<TSMJGameEnd*>(game->GetResultLayer()), nullptr);
  std::vector<MJPlaced> board = MJPlacedOn(game->GetResultLayer()->GetScorePanel());
  // Headings and values have separate x positions: gang 546 and 590, score 680 and 740, gold 821
  // and 880. The winner's +2 at y 62 and the -2 at y 143 stand in different rows of one column.
  const MJPlaced kExpected[] = {{"game/tsmj/result/NicknameText.png", 383, 2},
                                {"game/tsmj/result/GangText.png", 546, 2},
                                {"game/tsmj/result/ScoreText.png", 680, 3},
                                {"game/tsmj/result/GoldText.png", 821, 4},
                                {"+30", 880, 62},
                                {"+3", 740, 62},
                                {"+2", 590, 62},
                                {"-2", 590, 143},
                                {"game/tsmj/result/HuMark.png", 317, 58},
                                {"game/tsmj/result/FangHuMark.png", 298, 99},
                                {"game/tsmj/result/ZhuangMark.png", 487, 139}};
  for (const MJPlaced& p : kExpected) EXPECT_NE(std::find(board.begin(), board.end(), p), board.end()) << p;
  for (const MJPlaced& p : board) {
    if (p.d == 61) {
      EXPECT_EQ(p.x, 355) << p;  // the names
    }
    EXPECT_EQ(p.what.find("KaiKou"), std::string::npos) << p;
  }
  // A drawn hand shows no gang column.
  end.kind = 0;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  env->Frame();
  // 590 is the x at which the gang values stood above. The same message is sent again with only
  // the kind changed, so their absence comes from the drawn hand.
  for (const MJPlaced& p : MJPlacedOn(game->GetResultLayer()->GetScorePanel())) EXPECT_NE(p.x, 590) << p;
}

TEST_F(TSMJTable, AWildTileAnOpenHandDrawsIsMarkedAndUnplayableOnAnySeat) {
  Start(kHand14, 14);
  env->Advance(8.1);
  trelon::MSG_TSMJ_XIAO xiao;
  xiao.chair = 3;
  // The opened hand holds no 0x05, so the wild tile looked at below can only be the one drawn
  // afterwards.
  xiao.hand = std::string("\x01\x01\x02\x02\x03\x03\x24\x24\x24\x27\x28\x29\x33", 13);
  ASSERT_TRUE(env->ServerSendsAndWait(xiao));
  Pick(3, 0x05);
  BaseMJCard* drawn = game->GetSeat(3)->GetHandCards().back();
  EXPECT_EQ(drawn->GetCard(), 0x05);
  EXPECT_TRUE(drawn->IsLaiZi());
  // Sort key 0 is expected of wild tiles on both the remote and the local seat.
  EXPECT_EQ(drawn->GetSortKey(), 0);
  EXPECT_FALSE(drawn->IsSelectable());
  // The local draw of a wild tile: marked and refused as a discard.
  Pick(0, 0x05, {Op(0x8000, 0)});
  int wild = 0;
  for (BaseMJCard* mine : game->GetLocalSeat()->GetHandCards()) {
    if (mine->GetCard() != 0x05) continue;
    ++wild;
    EXPECT_TRUE(mine->IsLaiZi());
    EXPECT_EQ(mine->GetSortKey(), 0);
    EXPECT_FALSE(mine->IsSelectable());
  }
  // One wild tile was dealt and one drawn. The count also keeps the loop from passing without
  // having met a wild tile.
  EXPECT_EQ(wild, 2);
}

TEST_F(TSMJTable, TheRulesPanelTextLineByLine) {
  ASSERT_NE(OpenRules(), nullptr);
  EXPECT_STREQ(Traits().title, "唐山麻将");
  const std::vector<std::string> lines = MJLines(Traits().rulesText);
  // Asserted before the lines are indexed, since the table below reads up to index 47, the last of
  // the 48.
  ASSERT_EQ(lines.size(), 48u);
  const struct {
    size_t line;
    const char* text;
  } kLines[] = {{0, "基本规则："},
                {2, "2. 杠分独立结算，黄庄黄杠。"},
                {8, "8番"},
                {21, "可再换牌，只能胡自摸。"},
                {38, "11. 杠上开花：当本家开杠时，从尾敦摸得牌和手上的牌构"},
                {47, "1. 吃炮：任意玩家打出的牌，导致其他玩家胡牌。"}};
  for (const auto& l : kLines) EXPECT_EQ(lines[l.line], l.text) << l.line;
}
