// Chengde hands played through the real client against the loopback test
// server: the local player with three scripted opponents.
#include <gtest/gtest.h>

#include <algorithm>

#include "CDMJDealer.h"
#include "CDMJGame.h"
#include "GameEngine/IGameEngine.h"
#include "component/headgold/HeadGold.h"
#include "engine/Audio.h"
#include "../MahjongCommon/MJRuleTableTest.h"
#include "../MJScriptedHand.h"

using namespace CDMJ;

namespace {

using Names = MJDeclaringNames<trelon::MSG_CDMJ_GAMESTART, kGameId>;
const auto& kHand14 = kMJHand14;

using CDMJTable = MJRuleTable<CDMJGame, Names, kGameId, &IGameModule_getModuleChengDe>;

// Operate codes used below: 4 is a run (chi), 8 a peng, 128 a win, 256 ting, 512 xiao and 0x8000
// the right to discard. The second argument is the tile concerned, or 0 where the offer names
// none.
const auto Op = MJOp;

}  // namespace

// The steps build on each other, so the local hand's size can be followed: 14 dealt, a draw and a
// discard leave 14, the peng takes two for 12, a discard leaves 11, the run takes two for 9. Pick,
// Push, Offer and Notify speak as the server; Discard and Choose act as the player and return the
// request the client sent.
TEST_F(CDMJTable, AWholeHandWithTingXiaoAndAWinOnADiscard) {
  ASSERT_TRUE(env->WaitForClient(10070021));
  Start(kHand14, 14);
  env->Advance(1.25);
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 14u);
  env->Advance(1.2);  // closed, opened sorted, reveal running
  ASSERT_NE(game->GetReveal(), nullptr);
  env->Advance(5.6);
  EXPECT_EQ(game->GetReveal(), nullptr);
  ASSERT_NE(game->GetBK()->GetLaiZiCard(), nullptr);
  EXPECT_EQ(game->GetBK()->GetLaiZiCard()->GetCard(), 0x05);
  // The wild tile 0x05 comes first, ahead of 0x01, because a marked tile sorts by key 0 and not by
  // its byte.
  EXPECT_TRUE(game->GetLocalSeat()->GetHandCards()[0]->IsLaiZi());
  MJPlayer0* local = game->GetLocalSeat();

  // The banker's own draw carries {0x8000, 0}: it may discard, with no bar.
  Pick(0, 0x22, {Op(0x8000, 0)});
  EXPECT_TRUE(local->IsDiscardAllowed());
  EXPECT_EQ(local->GetOperBtn(), nullptr);
  trelon::MSG_CDMJ_PUSHCARD_REQUEST plain = Discard(0x22);
  EXPECT_EQ(plain.card, 0x22);
  EXPECT_FALSE(plain.ting);
  EXPECT_FALSE(plain.xiao);
  Push(0, 0x22);
  EXPECT_FALSE(local->IsDiscardAllowed());

  // Seat 1 throws 0x21: the local player pengs.
  Pick(1, 0x13);
  Push(1, 0x21);
  Offer(0, {Op(8, 0x21)});
  ASSERT_NE(local->GetOperBtn(), nullptr);
  const auto peng = Choose(MJCore::kBarPeng);
  EXPECT_EQ(peng.op, 8);
  // The first chair is the one whose tile is taken, the second the one that acts: chair 0 takes
  // chair 1's 0x21. A chair's own declaration names it twice.
  Notify(1, 0, 8, 0x21);
  EXPECT_EQ(local->GetOperCards().size(), 1u);
  EXPECT_EQ(local->GetHandCards().size(), 12u);
  // Kai-kou: the peng takes every wild mark off the hand; discards keep theirs.
  ASSERT_NE(LocalTile(0x05), nullptr);
  EXPECT_FALSE(LocalTile(0x05)->IsLaiZi());
  EXPECT_EQ(LocalTile(0x05)->GetSortKey(), 0x05);
  Offer(0, {Op(0x8000, 0)});
  EXPECT_EQ(Discard(0x31).card, 0x31);
  Push(0, 0x31);

  // Seat 3 throws 中 (0x37): the local player runs 中发白 (0x35 0x36 0x37).
  Push(3, 0x37);
  Offer(0, {Op(4, 0x37)});
  const auto chi = Choose(MJCore::kBarChi);
  EXPECT_EQ(chi.op, 4);
  EXPECT_EQ(chi.card, 0x37);
  Notify(3, 0, 4, 0x37);
  EXPECT_EQ(local->GetOperCards().size(), 2u);
  EXPECT_EQ(local->GetHandCards().size(), 9u);

  // A ting offered with the discard: the bar turns into cancel alone, the
  // discard declares, and the server's notice follows.
  trelon::MJ_TING_RECORD ting;
  // The record pairs the tile to throw with the tiles the hand then waits for: throw 0x15, wait
  // for 0x14, which seat 1 throws at the end.
  ting.discard = 0x15;
  ting.tiles = "\x14";
  Offer(0, {Op(256, 0), Op(0x8000, 0)}, {ting});
  ASSERT_NE(local->GetOperBtn(), nullptr);
  // Taken before the tap because the peng and the run have already sent requests; only an
  // unchanged count shows that the ting button sent none.
  const size_t operateRequests = env->CountSent(60180051);
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarTing));
  env->Frame();
  EXPECT_EQ(env->CountSent(60180051), operateRequests);  // nothing sent yet
  EXPECT_EQ(game->GetDeclaring(), 256);
  ASSERT_NE(game->GetCancelBar(), nullptr);
  EXPECT_NE(game->GetCancelBar()->GetButton(MJCore::kBarPass), nullptr);
  // Only the hint's discard may go while declaring; the rest is dim.
  EXPECT_TRUE(LocalTile(0x15)->IsSelectable());
  EXPECT_FALSE(LocalTile(0x01)->IsSelectable());
  EXPECT_EQ(LocalTile(0x01)->getOpacity(), 128);
  EXPECT_EQ(game->GetCancelBar()->GetButton(MJCore::kBarTing), nullptr);
  EXPECT_TRUE(local->IsDiscardAllowed());
  trelon::MSG_CDMJ_PUSHCARD_REQUEST declared = Discard(0x15);
  EXPECT_EQ(declared.card, 0x15);
  EXPECT_TRUE(declared.ting);
  EXPECT_FALSE(declared.xiao);
  // Declaring is the choice pending on the client and ends with its discard, checked a frame
  // later. Declared is the state the server confirms, checked after its Notify.
  env->Frame();
  EXPECT_EQ(game->GetDeclaring(), 0);
  EXPECT_EQ(game->GetCancelBar(), nullptr);
  Push(0, 0x15);
  Notify(0, 0, 256, 0x15);
  EXPECT_EQ(game->GetDeclared(0), 256);
  ASSERT_NE(game->GetTingButton(), nullptr);
  EXPECT_TRUE(game->GetTingButton()->isVisible());  // now the ting icon

  // Seat 2 declares xiao: its hand lies open.
  ASSERT_NO_FATAL_FAILURE(
      TakeRemoteXiao(2, 0x29, std::string("\x01\x01\x02\x02\x03\x03\x24\x24\x24\x27\x28\x29\x33", 13)));
  // The open hand's draw shows face up and its discard leaves by its byte:
  // the hand does not grow.
  Pick(2, 0x27);
  EXPECT_EQ(game->GetSeat(2)->GetHandCards().back()->GetCard(), 0x27);
  Push(2, 0x27);
  EXPECT_EQ(game->GetSeat(2)->GetHandCards().size(), 13u);

  // A pass on seat 2's discard.
  Offer(0, {Op(8, 0x29)});
  const auto pass = Choose(MJCore::kBarPass);
  EXPECT_EQ(pass.op, 0);
  Notify(2, 0, 0, 0);

  // Auto play: on from the server, the button asks to leave it.
  trelon::MSG_CDMJ_AUTO autoOn;
  autoOn.chair = 0;
  autoOn.autoPlay = true;
  ASSERT_TRUE(env->ServerSendsAndWait(autoOn));
  ASSERT_NE(local->GetAutoButton(), nullptr);
  engine::test::tapNode(local->GetAutoButton());
  trelon::MSG_CDMJ_AUTO_REQUEST leaveAuto;
  ASSERT_TRUE(env->WaitForClient(&leaveAuto));
  EXPECT_FALSE(leaveAuto.autoPlay);

  // A win on seat 1's discard and the settlement.
  Push(1, 0x14);
  Offer(0, {Op(128, 0x14)});
  const auto hu = Choose(MJCore::kBarHu);
  EXPECT_EQ(hu.op, 128);
  trelon::MSG_CDMJ_GAMEEND end;
  end.kind = 1;
  end.banker = 0;
  end.winner = 0;
  end.discarder = 1;
  end.winTile = 0x14;
  end.hand = std::string("\x01\x02\x03\x05\x11\x12\x13", 7);
  end.melds.Get().resize(3);
  end.melds[0].op = 8;
  end.melds[0].card = 0x21;
  end.melds[1].op = 4;
  end.melds[1].card = 0x37;
  end.melds[2].op = 128;  // a meld the meld view refuses: never added
  for (int g : {30, -30, 0, 0}) end.gold.Get().push_back(g);
  for (bool k : {true, false, false, false}) end.kaiKou.Get().push_back(k);
  end.fans.Get().push_back(3);
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  ASSERT_NE(game->GetResultLayer(), nullptr);
  EXPECT_EQ(local->GetHandCards().size(), 8u);
  EXPECT_EQ(local->GetOperCards().size(), 2u);
  env->Advance(2.1);
  EXPECT_TRUE(game->GetResultLayer()->isVisible());
  // Winner 0 is the banker, has opened and won on a discard; fan code 3 then adds 单吊. Four items
  // do not fill a row of five, so there is no line break.
  EXPECT_EQ(game->GetResultLayer()->GetFanLabel()->getString(), "庄2番   开口2番   吃炮2番   单吊2番   ");
}

// Xiao is offered without a hint, chosen, then taken back. The bar that returns comes from the
// offer the client kept, as the server sends no second one, and the discard that follows must not
// carry the xiao flag.
TEST_F(CDMJTable, CancelBringsTheSavedOfferBack) {
  Start(kHand14, 14);
  // Long enough to pass the deal and the reveal, which the first test steps through in 1.25 + 1.2
  // + 5.6 = 8.05 seconds.
  env->Advance(8.1);
  MJPlayer0* local = game->GetLocalSeat();
  Offer(0, {Op(512, 0), Op(0x8000, 0)});
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarXiao));
  env->Frame();
  EXPECT_EQ(game->GetDeclaring(), 512);
  ASSERT_NE(game->GetCancelBar(), nullptr);
  // No hint names a discard: no tile may go, only cancel leads back.
  for (BaseMJCard* tile : local->GetHandCards()) EXPECT_FALSE(tile->IsSelectable());
  const size_t operateRequests = env->CountSent(60180051);
  engine::test::tapNode(game->GetCancelBar()->GetButton(MJCore::kBarPass));
  env->Frame();
  EXPECT_EQ(env->CountSent(60180051), operateRequests);  // a cancel is not a pass
  EXPECT_EQ(game->GetDeclaring(), 0);
  EXPECT_EQ(game->GetCancelBar(), nullptr);
  ASSERT_NE(local->GetOperBtn(), nullptr);
  EXPECT_NE(local->GetOperBtn()->GetButton(MJCore::kBarXiao), nullptr);
  trelon::MSG_CDMJ_PUSHCARD_REQUEST plain = Discard(0x31);
  EXPECT_FALSE(plain.xiao);
}

// A single message has to rebuild hands, declarations and the right to discard. The chair to play
// holds 14 tiles, the two others sent hold 13, and the missing fourth chair reads as no tiles and
// no declaration.
TEST_F(CDMJTable, ReconnectWithDeclarations) {
  trelon::MSG_CDMJ_RECONNECT r;
  r.banker = 1;
  r.wild = 0x05;
  r.remain = 40;
  r.chairs.Get().resize(3);  // a chair short: it reads empty
  r.chairs[0].hand = std::string("\x01\x02\x03\x05\x11\x12\x13\x15\x15\x15\x21\x21\x31\x32", 14);
  r.chairs[0].declaration = 256;
  r.chairs[1].hand = std::string("\x01\x01\x02\x02\x03\x03\x24\x24\x24\x27\x28\x29\x33", 13);
  r.chairs[1].declaration = 512;
  // Zero bytes stand for tiles whose value this client is not told: the count is right while each
  // tile reads 0. The count form is needed, since a plain literal would end at its first zero
  // byte.
  r.chairs[2].hand = std::string(13, '\0');
  r.turnChair = 0;
  r.mustDiscard = true;
  r.operates.Get().resize(1);
  r.operates[0].op = 0x8000;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  EXPECT_EQ(game->GetDeclared(0), 256);
  EXPECT_EQ(game->GetDeclared(1), 512);
  EXPECT_EQ(game->GetDeclared(3), 0);
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 14u);
  EXPECT_TRUE(game->GetLocalSeat()->IsDiscardAllowed());
  EXPECT_TRUE(game->GetSeat(3)->GetHandCards().empty());
  // The xiao hand lies open, the ting hand stays face down.
  MJPlayer* xiao = game->GetPlayerByChairId(1);
  ASSERT_NE(xiao, nullptr);
  ASSERT_EQ(xiao->GetHandCards().size(), 13u);
  EXPECT_EQ(xiao->GetHandCards()[0]->GetCard(), 0x01);
  EXPECT_TRUE(xiao->IsHandOpened());
  EXPECT_NE(game->GetTingIcon(xiao->GetViewId()), nullptr);
  EXPECT_TRUE(game->GetTingButton()->isVisible());  // the local chair declared ting
  EXPECT_EQ(game->GetPlayerByChairId(2)->GetHandCards()[0]->GetCard(), 0);
}

TEST_F(CDMJTable, AnAutoPlayedHandAgainstTheScriptedDealer) {
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 18u, 3);
  ASSERT_FALSE(lines.empty());
  // The last line of the log is the settlement: chair 0 wins on its own draw and collects 10 from
  // each of the other three, 3 * 10 = 30.
  EXPECT_EQ(lines.back(), "结果: 自摸 赢家 0 金币 +30 -10 -10 -10");
}

// The next chair pengs the second discard: the tile leaves the player's discard
// row, and the player still discards its next draw and takes the hu.
TEST_F(CDMJTable, AClaimOfItsDiscardDoesNotStopTheAutoPlayedHand) {
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 18u, 3, 2);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("结果: 自摸"), std::string::npos) << lines.back();
  EXPECT_EQ(game->GetPlayerByChairId(1)->GetOperCards().size(), 1u);
}

// Each expected entry is an image or text with its x and its distance down the panel. Chairs fill
// the rows in order: chair 0's kai-kou mark is at 53 and chair 2's, two rows of 40.5 lower, at
// 134. Chair 1 is false and chair 3 missing, so there are two marks in all.
TEST_F(CDMJTable, TheSettlementColumnsAndTheKaiKouMarksPerChair) {
  auto end = MJColumnsGameEnd<trelon::MSG_CDMJ_GAMEEND>();
  for (bool k : {true, false, true}) end.kaiKou.Get().push_back(k);  // chair 3 missing: not opened
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  ASSERT_NE(dynamic_cast<CDMJGameEnd*>(game->GetResultLayer()), nullptr);
  std::vector<MJPlaced> board = MJPlacedOn(game->GetResultLayer()->GetScorePanel());
  const MJPlaced kExpected[] = {{"game/cdmj/result/NicknameText.png", 343, 2},
                                {"game/cdmj/result/KaiKouText.png", 500, 2},
                                {"game/cdmj/result/GangText.png", 600, 2},
                                {"game/cdmj/result/ScoreText.png", 700, 3},
                                {"game/cdmj/result/GoldText.png", 820, 4},
                                {"+30", 890, 62},
                                {"+3", 755, 62},
                                {"+2", 640, 62},
                                {"-2", 640, 143},
                                {"game/cdmj/result/HuMark.png", 277, 58},
                                {"game/cdmj/result/FangHuMark.png", 258, 99},
                                {"game/cdmj/result/ZhuangMark.png", 447, 139},
                                {"game/cdmj/result/KaiKouMark.png", 500, 53},
                                {"game/cdmj/result/KaiKouMark.png", 500, 134}};
  for (const MJPlaced& p : kExpected) EXPECT_NE(std::find(board.begin(), board.end(), p), board.end()) << p;
  EXPECT_EQ(MJCountPlaced(board, "game/cdmj/result/KaiKouMark.png"), 2u);
  for (const MJPlaced& p : board) {
    if (p.d == 61) {
      EXPECT_EQ(p.x, 315) << p;  // the names
    }
  }

  // A drawn hand: no gang column and no kai-kou marks, the banker mark still.
  end.kind = 0;
  // The same message with kind 0 still carries its gang and kai-kou values, so their absence below
  // comes from the kind alone. The panel is read afresh, as the old board describes the first
  // settlement.
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  env->Frame();
  board = MJPlacedOn(game->GetResultLayer()->GetScorePanel());
  for (const MJPlaced& p : board) EXPECT_NE(p.x, 640) << p;
  EXPECT_EQ(MJCountPlaced(board, "game/cdmj/result/KaiKouMark.png"), 0u);
  EXPECT_EQ(MJCountPlaced(board, "game/cdmj/result/HuMark.png"), 0u);
  EXPECT_EQ(MJCountPlaced(board, "game/cdmj/result/ZhuangMark.png"), 1u);
}

// Everything hangs on the head background's centre: the name 28 below, the gold 54 below, the
// banker mark 30 to the right and 10 up. Positions and offsets alike are multiplied by the screen
// scale, so an offset left unscaled would drift whenever the scale is not 1.
TEST_F(CDMJTable, EverySeatLaysItsHeadGroupOutAlike) {
  Start(kHand14, 14);
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  MJPlayer* local = game->GetLocalSeat();
  ASSERT_NE(local->GetHeadBK(), nullptr);
  const engine::Point p = local->GetHeadBK()->getPosition();
  EXPECT_FLOAT_EQ(p.x, 53 * s);
  EXPECT_FLOAT_EQ(p.y, 211 * s);
  EXPECT_EQ(local->GetHeadBK()->getTextureSource(), "game/cdmj/head_bk.png");
  ASSERT_NE(local->GetNameLabel(), nullptr);
  EXPECT_FLOAT_EQ(local->GetNameLabel()->getPositionX(), p.x);
  EXPECT_FLOAT_EQ(local->GetNameLabel()->getPositionY(), p.y - 28 * s);
  ASSERT_NE(local->GetGold(), nullptr);
  EXPECT_FLOAT_EQ(local->GetGold()->getPositionY(), p.y - 54 * s);
  ASSERT_NE(local->GetBankerMark(), nullptr);
  EXPECT_FLOAT_EQ(local->GetBankerMark()->getPositionX(), p.x + 30 * s);
  EXPECT_FLOAT_EQ(local->GetBankerMark()->getPositionY(), p.y + 10 * s);
  EXPECT_EQ(local->GetBankerMark()->getTextureSource(), "game/cdmj/banker.png");
}

// The control goes through four states: visible and enabled while the hand waits, disabled by the
// next draw, enabled again by a discard reported with a ting record, and at the settlement
// replaced by the plain button, hidden. It is fetched anew after each event for that reason.
TEST_F(CDMJTable, TheTingIconIsDisabledUntilTheNextWaitingDiscardAndRebuiltAtTheEnd) {
  Start(kHand14, 14);
  env->Advance(8.1);
  trelon::MJ_TING_RECORD ting;
  ting.discard = 0x31;
  ting.tiles = "\x14";
  ChooseDeclaration(256, ting);
  Discard(0x31);
  Push(0, 0x31, ting);
  Notify(0, 0, 256, 0x31);
  CButton* icon = game->GetTingButton();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getNormalSprite()->getTextureSource(), "game/common/mahjong/MJHuPanel/TingIcon.png");
  EXPECT_TRUE(icon->isVisible());
  EXPECT_TRUE(icon->isEnabled());

  Pick(0, 0x22, {Op(0x8000, 0)});
  EXPECT_TRUE(game->GetTingButton()->isVisible());
  EXPECT_FALSE(game->GetTingButton()->isEnabled());
  Discard(0x22);
  Push(0, 0x22, ting);  // the hand waits again
  EXPECT_TRUE(game->GetTingButton()->isVisible());
  EXPECT_TRUE(game->GetTingButton()->isEnabled());

  trelon::MSG_CDMJ_GAMEEND end;
  end.kind = 0;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  ASSERT_NE(game->GetTingButton(), nullptr);
  EXPECT_EQ(game->GetTingButton()->getNormalSprite()->getTextureSource(),
            "game/common/mahjong/MJHuPanel/TingButton.png");
  EXPECT_FALSE(game->GetTingButton()->isVisible());
}

TEST_F(CDMJTable, AnOpenHandsDrawOfTheWildTileIsMarkedOnARemoteSeat) {
  Start(kHand14, 14);
  env->Advance(8.1);
  trelon::MSG_CDMJ_XIAO xiao;
  xiao.chair = 1;
  xiao.hand = std::string("\x01\x01\x02\x02\x03\x03\x24\x24\x24\x27\x28\x29\x33", 13);
  xiao.melds.Get().push_back(MJOp(128, 0x11));  // a meld the meld view refuses: never added
  ASSERT_TRUE(env->ServerSendsAndWait(xiao));
  MJPlayer* open = game->GetSeat(1);
  EXPECT_TRUE(open->GetOperCards().empty());
  Pick(1, 0x05);
  // The drawn tile is last in the row although its key 0 would sort it first: a draw is appended,
  // not sorted in.
  BaseMJCard* drawn = open->GetHandCards().back();
  EXPECT_EQ(drawn->GetCard(), 0x05);
  EXPECT_TRUE(drawn->IsLaiZi());
  EXPECT_EQ(drawn->GetSortKey(), 0);
}

// The deal and the reveal run in timed steps that lead to the wild tile's plate. The reconnect
// puts up a plate itself, so steps left running could add a second one or mark the hand again.
TEST_F(CDMJTable, AReconnectDuringTheRevealLeavesOnePlateAndNoSecondMarks) {
  Start(kHand14, 14);
  env->Advance(2.5);  // the reveal is running
  ASSERT_NE(game->GetReveal(), nullptr);
  trelon::MSG_CDMJ_RECONNECT r;
  r.wild = 0x05;
  r.remain = 40;
  r.chairs.Get().resize(4);
  r.chairs[0].hand = std::string("\x01\x02\x03\x11", 4);
  r.chairs[0].melds.Get().resize(1);  // {0, 0}: refused by the meld view
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  EXPECT_EQ(game->GetReveal(), nullptr);
  EXPECT_TRUE(game->GetLocalSeat()->GetOperCards().empty());
  BaseMJCard* plate = game->GetBK()->GetLaiZiCard();
  ASSERT_NE(plate, nullptr);
  // Ten seconds is more than the 8.05 - 2.5 = 5.55 the reveal still had to run, so a step left
  // alive would have fired by now.
  env->Advance(10);  // the stopped steps never come back
  EXPECT_EQ(game->GetBK()->GetLaiZiCard(), plate);
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 4u);
}

// Indices count from zero: discard 23 is the twenty-fourth and the last with a place of its own,
// while 24, 25 and 26 lie on one spot. All 27 are still kept as tiles.
TEST_F(CDMJTable, DiscardsPastTheTwentyFourthShareOnePlace) {
  trelon::MSG_CDMJ_RECONNECT r;
  r.wild = 0x05;
  r.chairs.Get().resize(4);
  r.chairs[1].discards = std::string(27, '\x11');
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  const std::vector<BaseMJCard*>& discards = game->GetPlayerByChairId(1)->GetPushCards();
  ASSERT_EQ(discards.size(), 27u);
  EXPECT_NE(discards[23]->getPosition(), discards[24]->getPosition());
  EXPECT_EQ(discards[24]->getPosition(), discards[25]->getPosition());
  EXPECT_EQ(discards[24]->getPosition(), discards[26]->getPosition());
}

TEST_F(CDMJTable, TheRulesPanelTextLineByLine) {
  CGameRulePanel* rules = OpenRules();
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->getZOrder(), 1000);
  EXPECT_STREQ(Traits().title, "承德麻将");
  const std::vector<std::string> lines = MJLines(Traits().rulesText);
  // Must hold before the table below reads by index: its highest index, 37, is the last line.
  ASSERT_EQ(lines.size(), 38u);
  const struct {
    size_t line;
    const char* text;
  } kLines[] = {{0, "基本规则："},
                {2, "2. 混，发牌后选定，可以当作任意牌使用。但玩家碰、明杠"},
                {8, "番型介绍"},
                {9, "32番"},
                {21, "2番"},
                {22, "1. 庄家：当前坐庄的人。"},
                {37, "13. 潇洒：门清听牌后，不可再换牌，只可自摸。"}};
  for (const auto& l : kLines) EXPECT_EQ(lines[l.line], l.text) << l.line;
}

// Declaring normally ends with the player's own discard. Here the server reports 0x22 and not the
// hinted 0x31, and the client must drop the pending choice by itself, cancel bar and dimming
// included, or the hand would stay locked to a hint that no longer holds.
TEST_F(CDMJTable, ADiscardReportedWhileDeclaringEndsItAndEachDeclarationHasItsBanner) {
  Start(kHand14, 14);
  env->Advance(8.1);
  trelon::MJ_TING_RECORD ting;
  ting.discard = 0x31;
  ting.tiles = "\x14";
  ChooseDeclaration(256, ting);
  ASSERT_EQ(game->GetDeclaring(), 256);
  Push(0, 0x22);  // thrown for the player (auto play), not the declaring discard
  env->Frame();
  EXPECT_EQ(game->GetDeclaring(), 0);
  EXPECT_EQ(game->GetCancelBar(), nullptr);
  for (BaseMJCard* tile : game->GetLocalSeat()->GetHandCards()) {
    EXPECT_EQ(tile->getOpacity(), 255);
    EXPECT_TRUE(tile->IsSelectable());
  }

  // Empties the log so that sounds from the deal and the discard before are not counted.
  engine::AudioEngine::getInstance()->clearCalls();
  Notify(1, 1, 256, 0x29);
  int voices = 0;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // whatever follows ting_ in the file name is left open.
  for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
    voices += call.path.rfind("GameSound/HeBeiMahjong/male/ting_", 0) == 0;
  EXPECT_EQ(voices, 1);
  EXPECT_EQ(Banners(BaseMJEffect::Ting), 1);
  engine::AudioEngine::getInstance()->clearCalls();
  Notify(1, 1, 512, 0x29);  // a xiao has no voice, but its banner
  EXPECT_TRUE(engine::AudioEngine::getInstance()->callsOf("playEffect").empty());
  EXPECT_EQ(Banners(BaseMJEffect::Xiao), 1);
}

TEST_F(CDMJTable, AWildDiscardIsMarkedOnEverySeat) {
  Start(kHand14, 14);
  env->Advance(8.1);
  for (int chair = 1; chair < 4; ++chair) {
    // Another player's draw arrives as byte 0, its value not told; the tile is named only by the
    // discard. The wild mark and the sort key 0 therefore have to be set at the discard.
    Pick(chair, 0);
    Push(chair, 0x05);
    const std::vector<BaseMJCard*>& discards = game->GetPlayerByChairId(chair)->GetPushCards();
    ASSERT_EQ(discards.size(), 1u);
    EXPECT_TRUE(discards[0]->IsLaiZi()) << chair;
    EXPECT_EQ(discards[0]->GetSortKey(), 0) << chair;
  }
}
