// Bazhou hands played through the real client against the loopback test
// server: the local player with three scripted opponents.
#include <gtest/gtest.h>

#include <algorithm>

#include "BZMJDealer.h"
#include "BZMJGame.h"
#include "MJAutoPlayer.h"
#include "../MJScriptedHand.h"
#include "../MahjongCommon/MJRuleTableTest.h"
#include "component/gamerule/GameRulePanel.h"
#include "component/tablechat/ChatBubble.h"
#include "engine/Audio.h"
#include "testkit/GameTableEnv.h"
#include "UI/Button.h"
#include "engine/TestSupport.h"
#include "protocol/trelon_messages.h"

using namespace BZMJ;

namespace {

// The tiles are chosen for the steps below: 0x05 is the wild tile, the pair of 0x21 allows a peng,
// the three 0x15 become a concealed gang once the fourth is drawn, and 0x31 and 0x32 are there to
// be discarded.
const uint8_t kHand14[14] = {0x01, 0x02, 0x03, 0x05, 0x11, 0x12, 0x13,
                             0x15, 0x15, 0x15, 0x21, 0x21, 0x31, 0x32};

using Names = MJNames<trelon::MSG_BZMJ_GAMESTART, kGameId>;
const auto Op = MJOp;

using BZMJTable = MJRuleTable<BZMJGame, Names, kGameId, &IGameModule_getModuleBaZhou>;

}  // namespace

// Plays one hand from ready to settlement, and each step needs the state left by the one before.
// The local hand runs 14 as dealt, 13 after the first discard, 11 after the peng, 10 after the
// dragged discard, 11 after the draw, 7 after the concealed gang and 8 with the winning tile.
TEST_F(BZMJTable, AWholeHand) {
  // Seated without bit 11: the local player asks to be ready.
  ASSERT_TRUE(env->WaitForClient(10070021));

  // Drops the sounds recorded while sitting down, so that the count below covers this deal alone.
  engine::AudioEngine::getInstance()->clearCalls();
  Start(kHand14, 14);
  // The deal gives four tiles a tick with one sound each, so fourteen tiles take four ticks (4, 4,
  // 4, 2), and 1.25 s is enough for them.
  env->Advance(1.25);
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 14u);
  int dealSounds = 0;
  for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
    if (call.path == "GameSound/HeBeiMahjong/effect/sendCard.mp3") ++dealSounds;
  EXPECT_EQ(dealSounds, 4);
  for (int v = 1; v < 4; ++v) EXPECT_EQ(game->GetSeat(v)->GetHandCards().size(), 13u);
  EXPECT_NE(game->GetSeat(0)->GetBankerMark(), nullptr);
  env->Advance(1.2);  // closed, opened sorted, reveal running
  ASSERT_NE(game->GetReveal(), nullptr);
  // The reveal removes itself when it ends. After that the wild tile is on show on the table and
  // stands first in the hand, ahead of 0x01.
  env->Advance(5.6);
  EXPECT_EQ(game->GetReveal(), nullptr);
  ASSERT_NE(game->GetBK()->GetLaiZiCard(), nullptr);
  EXPECT_EQ(game->GetBK()->GetLaiZiCard()->GetCard(), 0x05);
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards()[0]->GetCard(), 0x05);  // the wild tile first
  EXPECT_TRUE(game->GetLocalSeat()->GetHandCards()[0]->IsLaiZi());

  // The banker discards on an offer of its own 0x8000 entry: no bar.
  trelon::MJ_TING_RECORD ting;
  ting.discard = 0x32;
  ting.tiles = "\x31";
  Offer(0, {Op(0x8000, 0)}, {ting});
  MJPlayer0* local = game->GetLocalSeat();
  EXPECT_TRUE(local->IsDiscardAllowed());
  EXPECT_EQ(local->GetOperBtn(), nullptr);
  EXPECT_FALSE(LocalTile(0x32)->HasTingArrow());  // not a VIP

  // Tap raises, a second tap discards.
  BaseMJCard* east = LocalTile(0x32);
  engine::test::tapNode(east);
  EXPECT_TRUE(east->IsSelected());
  engine::test::tapNode(east);
  trelon::MSG_BZMJ_PUSHCARD_REQUEST discard;
  ASSERT_TRUE(env->WaitForClient(&discard));
  EXPECT_EQ(discard.card, 0x32);
  // The server answers the request with the discard itself. After it the tile lies in the discard
  // row, and discarding is closed until another offer opens it.
  Push(0, 0x32);
  EXPECT_EQ(local->GetHandCards().size(), 13u);
  EXPECT_EQ(local->GetPushCards().size(), 1u);
  EXPECT_FALSE(local->IsDiscardAllowed());

  // Seat 1 draws (shown as the byte came) and discards 0x21, a face-down tile
  // leaving its hand: the local player pengs.
  Pick(1, 0x13);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 14u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().back()->GetCard(), 0x13);
  Push(1, 0x21);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 13u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().back()->GetCard(), 0x13);
  Offer(0, {Op(8, 0x21)});
  ASSERT_NE(local->GetOperBtn(), nullptr);
  const auto peng = Choose(MJCore::kBarPeng);
  EXPECT_EQ(peng.op, 8);
  EXPECT_EQ(peng.card, 0x21);
  // The bar goes within a frame of the choice, before the server has answered.
  env->Frame();
  EXPECT_EQ(local->GetOperBtn(), nullptr);
  // The first chair gave the tile and the second one acts. Two tiles leave the local hand for the
  // meld, and the claimed tile leaves the discard row of seat 1.
  Notify(1, 0, 8, 0x21);
  EXPECT_EQ(local->GetOperCards().size(), 1u);
  EXPECT_EQ(local->GetHandCards().size(), 11u);
  EXPECT_TRUE(game->GetSeat(1)->GetPushCards().empty());

  // After the peng, a discard by drag above the line.
  Offer(0, {Op(0x8000, 0)});
  BaseMJCard* south = LocalTile(0x31);
  engine::Point from = engine::test::centerOf(south);
  // A release at height 400 is above the line and sends the same request as the second tap does.
  engine::test::pressMoveRelease(from, engine::Point(from.x, 400), 5);
  ASSERT_TRUE(env->WaitForClient(&discard));
  EXPECT_EQ(discard.card, 0x31);
  Push(0, 0x31);

  // A pass: the bar goes, nothing else changes.
  Push(2, 0x13);
  Offer(0, {Op(8, 0x13)});
  const auto pass = Choose(MJCore::kBarPass);
  EXPECT_EQ(pass.op, 0);
  // Operation 0 claims nothing, so the tile stays in the discard row of seat 2.
  Notify(2, 0, 0, 0);
  EXPECT_EQ(game->GetSeat(2)->GetPushCards().size(), 1u);

  // A draw with a concealed gang and a discard allowed at once.
  Pick(0, 0x15, {Op(64, 0x15), Op(0x8000, 0)});
  EXPECT_TRUE(local->IsDiscardAllowed());
  const auto gang = Choose(MJCore::kBarGang);
  EXPECT_EQ(gang.op, 64);
  Notify(0, 0, 64, 0x15);
  EXPECT_EQ(local->GetOperCards().size(), 2u);
  EXPECT_EQ(local->GetHandCards().size(), 7u);

  // Auto play: the server turns it on, the button asks to leave it.
  ASSERT_NO_FATAL_FAILURE(AutoPlayOnThenLeft());

  // A self-drawn win and the settlement 2 s later; continue resets and asks to be ready.
  ASSERT_NO_FATAL_FAILURE(TakeSelfDrawnHu(0x14));
  trelon::MSG_BZMJ_GAMEEND end;
  end.kind = 2;
  end.banker = 0;
  end.winner = 0;
  end.winTile = 0x14;
  // The hand leaves out the winning tile: these seven tiles and 0x14 make the eight checked below,
  // with 0x14 last. The two melds repeat those already on the table, so the meld count must stay
  // at 2 rather than grow to 4.
  end.hand = std::string("\x01\x02\x03\x05\x11\x12\x13", 7);
  end.substitutes = "\x14";
  end.melds.Get().resize(2);
  end.melds[0].op = 8;
  end.melds[0].card = 0x21;
  end.melds[1].op = 64;
  end.melds[1].card = 0x15;
  for (int g : {30, -10, -10, -10}) end.gold.Get().push_back(g);
  end.fans.Get().push_back(0);
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  ASSERT_NE(game->GetResultLayer(), nullptr);
  // The layer exists as soon as the game end arrives but stays hidden until its delay has run,
  // which the 2.1 s below cover.
  EXPECT_FALSE(game->GetResultLayer()->isVisible());
  EXPECT_EQ(local->GetOperCards().size(), 2u);
  EXPECT_EQ(local->GetHandCards().size(), 8u);
  EXPECT_EQ(local->GetHandCards().back()->GetCard(), 0x14);
  env->Advance(2.1);
  EXPECT_TRUE(game->GetResultLayer()->isVisible());
  EXPECT_EQ(game->GetResultLayer()->GetFanLabel()->getString(), "自摸1番   ");
  // A ready request already went out when the player sat down, so the test counts them and waits
  // for one more than before.
  const size_t readies = env->CountSent(10070021);
  engine::test::tapNode(game->GetResultLayer()->GetButton(MJGameEnd::Continue));
  env->Frame();
  EXPECT_EQ(game->GetResultLayer(), nullptr);
  EXPECT_TRUE(local->GetHandCards().empty());
  ASSERT_TRUE(env->PumpUntil([&] { return env->CountSent(10070021) > readies; }));
}

TEST_F(BZMJTable, ThirteenTilesAndAResetStopsTheDealAndTheReveal) {
  const uint8_t hand13[13] = {0x01, 0x02, 0x03, 0x05, 0x11, 0x12, 0x13, 0x15, 0x15, 0x15, 0x21, 0x21, 0x31};
  Start(hand13, 13, 1);
  env->Advance(0.65);  // two ticks
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 8u);
  // Eight of the thirteen tiles are out by now. A first deal still running would add its other
  // five and take the hand past 13.
  Start(hand13, 13, 1);  // a new game start resets: the old deal does not go on
  env->Advance(1.25);
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 13u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 13u);
  env->Advance(1.2);
  ASSERT_NE(game->GetReveal(), nullptr);
  trelon::MSG_BZMJ_GAMESTART again;  // within the reveal
  again.hand = std::string(reinterpret_cast<const char*>(hand13), 13);
  ASSERT_TRUE(env->ServerSendsAndWait(again));
  EXPECT_EQ(game->GetReveal(), nullptr);
  env->Advance(1.25);
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 13u);
  // Long enough for the last deal, the opening of the hand and the whole reveal. The wall card is
  // set at the end even though there is no wild tile to show.
  env->Advance(7);
  EXPECT_EQ(game->GetBK()->GetLaiZiPlate(), nullptr);  // wild 0: no plate
  EXPECT_NE(game->GetBK()->GetWallCard(), nullptr);
}

TEST_F(BZMJTable, TingHintsAreForAVip) {
  // The VIP state is set before the deal. AWholeHand sends a like offer without it and gets no
  // arrow.
  ASSERT_NO_FATAL_FAILURE(SeatLocalVip());
  Start(kHand14, 14);
  env->Advance(8);
  trelon::MJ_TING_RECORD ting;
  ting.discard = 0x32;
  ting.tiles = "\x31\x14";
  // Fans and remaining counts run beside the tiles but are one entry short here: two waits, one
  // fan, one count. The panel still has to open.
  ting.fans.Get().push_back(2);
  ting.remains.Get().push_back(3);
  Offer(0, {Op(0x8000, 0)}, {ting});
  EXPECT_TRUE(LocalTile(0x32)->HasTingArrow());
  EXPECT_FALSE(LocalTile(0x31)->HasTingArrow());
  // Raising the tile shows its waits; raising another takes them away.
  engine::test::tapNode(LocalTile(0x32));
  ASSERT_NE(game->GetHuPanel(), nullptr);
  EXPECT_FALSE(game->GetHuPanel()->IsModal());
  engine::test::tapNode(LocalTile(0x31));
  EXPECT_EQ(game->GetHuPanel(), nullptr);
  // An offer without 0x8000 leaves the hints; a hu on a draw suppresses the arrows.
  Offer(0, {Op(8, 0x21)});
  EXPECT_TRUE(LocalTile(0x32)->HasTingArrow());
  trelon::MSG_BZMJ_PICKCARD pick;
  pick.chair = 0;
  pick.card = 0x14;
  pick.operates.Get().push_back(Op(128, 0x14));
  pick.tings.Get().push_back(ting);
  ASSERT_TRUE(env->ServerSendsAndWait(pick));
  EXPECT_FALSE(LocalTile(0x32)->HasTingArrow());
  // The list that came with the draw is kept although its arrow is held back, and it replaces the
  // earlier one: one entry, not two added together.
  EXPECT_EQ(game->GetTingList().size(), 1u);
  // After the player's own discard, the ting button opens the waits, modal.
  trelon::MSG_BZMJ_PUSHCARD push;
  push.chair = 0;
  push.card = 0x32;
  // The discard notice itself carries the waits of the hand that is left, and they are what brings
  // up the ting button.
  push.ting->discard = 0x32;
  push.ting->tiles = "\x31\x14";
  ASSERT_TRUE(env->ServerSendsAndWait(push));
  ASSERT_TRUE(game->GetTingButton()->isVisible());
  engine::test::tapNode(game->GetTingButton());
  ASSERT_NE(game->GetHuPanel(), nullptr);
  EXPECT_TRUE(game->GetHuPanel()->IsModal());
  EXPECT_FALSE(game->GetTingButton()->isVisible());
  // The button is hidden while the modal panel is up, so closing the panel has to bring it back
  // for another look.
  engine::test::tap(engine::Point(30, 700));  // outside its frame
  env->Frame();
  EXPECT_EQ(game->GetHuPanel(), nullptr);
  EXPECT_TRUE(game->GetTingButton()->isVisible());
}

TEST_F(BZMJTable, ANonVipSeesTheTingButtonButNoPanel) {
  Start(kHand14, 14);
  env->Advance(8);
  Push(0, 0x32);
  trelon::MSG_BZMJ_PUSHCARD push;
  push.chair = 0;
  push.card = 0x31;
  // The waits alone make the button visible. The VIP check comes with the tap, which then opens
  // nothing.
  push.ting->tiles = "\x14";
  ASSERT_TRUE(env->ServerSendsAndWait(push));
  ASSERT_TRUE(game->GetTingButton()->isVisible());
  engine::test::tapNode(game->GetTingButton());
  EXPECT_EQ(game->GetHuPanel(), nullptr);
}

TEST_F(BZMJTable, ReconnectMidHand) {
  trelon::MSG_BZMJ_RECONNECT r;
  r.banker = 2;
  r.wild = 0x05;
  r.remain = 40;
  r.autoPlay.Get().push_back(true);
  r.chairs.Get().resize(3);  // a chair short: it reads empty
  r.chairs[0].discards = "\x31\x32";
  // Eleven tiles and a meld of three make fourteen, so the local player is due to discard; the
  // turn chair, mustDiscard and the 0x8000 operation below say the same. No separate offer
  // follows, so this one message has to restore the turn.
  r.chairs[0].hand = std::string("\x01\x02\x03\x05\x11\x12\x13\x15\x15\x15\x21", 11);
  r.chairs[0].melds.Get().resize(1);
  r.chairs[0].melds[0].op = 8;
  r.chairs[0].melds[0].card = 0x22;
  // The length is given explicitly because a literal of zero bytes would end at the first one.
  r.chairs[1].hand = std::string(13, '\0');
  r.chairs[2].hand = std::string(14, '\x27');  // another chair's bytes are not shown
  r.turnChair = 0;
  r.mustDiscard = true;
  r.operates.Get().resize(1);
  r.operates[0].op = 0x8000;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  MJPlayer0* local = game->GetLocalSeat();
  EXPECT_EQ(local->GetHandCards().size(), 11u);
  EXPECT_EQ(local->GetHandCards()[0]->GetCard(), 0x05);
  EXPECT_EQ(local->GetPushCards().size(), 2u);
  EXPECT_EQ(local->GetOperCards().size(), 1u);
  EXPECT_NE(local->GetAutoButton(), nullptr);
  EXPECT_TRUE(local->IsDiscardAllowed());
  EXPECT_EQ(game->GetSeat(2)->GetHandCards().size(), 14u);
  EXPECT_EQ(game->GetSeat(2)->GetHandCards()[0]->GetCard(), 0);
  EXPECT_NE(game->GetSeat(2)->GetBankerMark(), nullptr);
  EXPECT_TRUE(game->GetSeat(3)->GetHandCards().empty());
  EXPECT_EQ(game->GetBK()->GetLaiZiCard()->GetCard(), 0x05);
  EXPECT_EQ(game->GetBK()->GetRemainLabel()->getString(), "40");
  EXPECT_TRUE(game->GetBK()->GetLight(0)->isVisible());
}

TEST_F(BZMJTable, APayloadThatDoesNotParseIsDropped) {
  // A payload is the opcode in four bytes, lowest first, then the body: 60110011 goes out as BB 34
  // 95 03.
  auto payload = [](uint32_t opcode, std::vector<uint8_t> body) {
    loopback::Bytes out = {uint8_t(opcode), uint8_t(opcode >> 8), uint8_t(opcode >> 16),
                           uint8_t(opcode >> 24)};
    out.insert(out.end(), body.begin(), body.end());
    return out;
  };
  // A discard cut off inside its chair, a game start whose hand runs past the end.
  env->ServerSendsBytes(payload(60110011, {0x08}), testkit::TableTestEnv::TableRoute());
  // 0x2A opens the hand field and 0x10 promises sixteen bytes, but one follows.
  env->ServerSendsBytes(payload(60110010, {0x2A, 0x10, 0x01}), testkit::TableTestEnv::TableRoute());
  // The checks below look for things that did not happen, so both payloads must have arrived
  // first, and the second after it gives a wrongly started deal time to show tiles.
  ASSERT_TRUE(env->Drain());
  env->Advance(1.0);
  EXPECT_FALSE(game->IsDealing());
  for (int v = 0; v < 4; ++v) {
    EXPECT_TRUE(game->GetSeat(v)->GetPushCards().empty());
    EXPECT_TRUE(game->GetSeat(v)->GetHandCards().empty());
  }
}

TEST_F(BZMJTable, HostileChairsTouchNoSeat) {
  Start(kHand14, 14);
  env->Advance(8);
  // Valid chairs are 0 to 3. The calls try values above, below and just past that range, and in
  // the Notify the acting chair is the bad one while the giver is valid.
  Push(7, 0x11);
  Push(-1, 0x11);
  Pick(4, 0x11);
  Notify(0, 9, 8, 0x11);
  trelon::MSG_BZMJ_AUTO a;
  a.chair = -3;
  a.autoPlay = true;
  ASSERT_TRUE(env->ServerSendsAndWait(a));
  for (int v = 0; v < 4; ++v) {
    EXPECT_TRUE(game->GetSeat(v)->GetPushCards().empty());
    EXPECT_TRUE(game->GetSeat(v)->GetOperCards().empty());
  }
  EXPECT_EQ(game->GetLocalSeat()->GetAutoButton(), nullptr);
  trelon::MSG_BZMJ_GAMEEND end;
  end.kind = 1;
  // Winner, banker and discarder all lie outside the range, so no seat can be looked up for them,
  // yet the player must still get a settlement to leave the hand by.
  end.winner = 11;
  end.banker = -2;
  end.discarder = 4;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  ASSERT_NE(game->GetResultLayer(), nullptr);  // the settlement still opens
}

TEST_F(BZMJTable, AGameEndWithoutAHuNoticeDropsTheHeldTile) {
  // A hostile order: the local player holds a tile when a game end names it
  // the winner; the hand is rebuilt under the finger.
  Start(kHand14, 14);
  env->Advance(8);
  Offer(0, {Op(0x8000, 0)});
  MJPlayer0* local = game->GetLocalSeat();
  ASSERT_TRUE(local->IsDiscardAllowed());
  const engine::Point from = engine::test::centerOf(local->GetHandCards()[3]);
  // The touch is left down on purpose, so the tile is in mid-drag when the game end arrives.
  engine::test::touchBegin(from);
  ASSERT_NE(local->GetDragCard(), nullptr);
  trelon::MSG_BZMJ_GAMEEND end;
  end.kind = 2;
  end.winner = 0;
  end.winTile = 0x14;
  end.hand = std::string("\x01\x02\x03", 3);
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  env->Frame();
  // The rebuild replaces the card nodes, so the drag has to let go of its card too; otherwise the
  // moves below would reach a card no longer in the hand.
  EXPECT_EQ(local->GetDragCard(), nullptr);
  // The finger then lifts 300 higher, as a discarding drag would, so an unchanged count shows that
  // the drag ended with the rebuild.
  const size_t discards = env->CountSent(Names::DiscardRequest::kOpcode);
  engine::test::touchMove(engine::Point(from.x, from.y + 300));
  engine::test::touchEnd(engine::Point(from.x, from.y + 300));
  ASSERT_TRUE(env->Drain());
  EXPECT_EQ(env->CountSent(Names::DiscardRequest::kOpcode), discards);
}

TEST_F(BZMJTable, SettlementButtons) {
  trelon::MSG_BZMJ_GAMEEND end;
  end.kind = 0;
  end.banker = 1;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  env->Advance(2.1);
  MJGameEnd* result = game->GetResultLayer();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetCardPanel(), nullptr);  // drawn: no card panel
  // Share keeps the settlement open, while the two buttons tried after it leave it.
  engine::test::tapNode(result->GetButton(MJGameEnd::Share));
  EXPECT_EQ(game->GetResultLayer(), result);
  const size_t matches = env->CountSent(10060001);
  engine::test::tapNode(result->GetButton(MJGameEnd::ChangeTable));
  env->Frame();
  EXPECT_EQ(game->GetResultLayer(), nullptr);
  ASSERT_TRUE(env->PumpUntil([&] { return env->CountSent(10060001) > matches; }));
  // The layer behind result is gone, so a second game end opens a new one, and its Back button is
  // reached through the game rather than the old pointer.
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  env->Advance(2.1);
  engine::test::tapNode(game->GetResultLayer()->GetButton(MJGameEnd::Back));
  ASSERT_TRUE(env->WaitForClient(10030012));
}

// An empty fixture, because the test has to set the scene category before it seats its own table.
class BZMJMatchTable : public ::testing::Test {};

TEST_F(BZMJMatchTable, AMatchGameOpensTheHandButMakesNoSettlement) {
  ASSERT_NE(IGameModule_getModuleBaZhou(), nullptr);
  testkit::GameTableEnv env;
  TableSeating seating = testkit::GameTableEnv::Opponents(4, 1, 3);
  // This category makes it a match table, where the winner's hand is opened but no settlement
  // layer is created.
  seating.sceneCategory = 9;
  ASSERT_TRUE(env.SeatAt(kGameId, seating));
  auto* game = dynamic_cast<BZMJGame*>(env.table());
  ASSERT_NE(game, nullptr);
  trelon::MSG_BZMJ_GAMEEND end;
  end.kind = 1;
  end.winner = 2;
  end.discarder = 1;
  end.hand = "\x11\x11";
  end.winTile = 0x11;
  ASSERT_TRUE(env.ServerSendsAndWait(end));
  env.Advance(2.5);
  EXPECT_EQ(game->GetResultLayer(), nullptr);
  MJPlayer* winner = game->GetPlayerByChairId(2);
  ASSERT_NE(winner, nullptr);
  // Views count from the local chair, so chair 2 is the next seat, view 1. Its hand is the two
  // tiles sent plus the winning tile, three in all.
  EXPECT_EQ(winner->GetViewId(), 1);
  EXPECT_EQ(winner->GetHandCards().size(), 3u);
  EXPECT_EQ(winner->GetHandCards()[0]->GetCard(), 0x11);
}

TEST_F(BZMJTable, AnAutoPlayedHandAgainstTheScriptedDealer) {
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 11u, 3);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "结果: 自摸 赢家 0 金币 +30 -10 -10 -10");
  // substr counts bytes: the character takes three in UTF-8 and the space one.
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 4), "胡 ");
  EXPECT_EQ(lines[0].substr(0, 4), "出 ");  // the banker throws first
  EXPECT_EQ(lines[1].substr(0, 4), "摸 ");
  // A turn puts the draw and the discard on one line with two characters per tile, so the length
  // alone checks the layout without fixing the tiles.
  EXPECT_EQ(lines[1].size(), std::string("摸 xx 出 xx").size());
}

// The next chair pengs the second discard: the tile leaves the player's discard
// row, and the player still discards its next draw and takes the hu.
TEST_F(BZMJTable, AClaimOfItsDiscardDoesNotStopTheAutoPlayedHand) {
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 11u, 3, 2);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("结果: 自摸"), std::string::npos) << lines.back();
  // One meld on chair 1 proves that the claim took place and the hand was not simply played as
  // before.
  EXPECT_EQ(game->GetPlayerByChairId(1)->GetOperCards().size(), 1u);
}

TEST_F(BZMJTable, PhrasesPlayTheirVoiceAndShowABubble) {
  engine::AudioEngine::getInstance()->clearCalls();
  trelon::MSG_TABLE_PHRASE_NOTIFY phrase;
  phrase.userId = 8001;  // the opponent on chair 1, a man
  phrase.phraseId = 7;
  phrase.text = "大家别点炮啊，我要自摸！";
  ASSERT_TRUE(env->ServerSendsAndWait(phrase, testkit::TableTestEnv::TableRoute()));
  // The text is left as it was: the voice file follows the phrase number. Phrase 7 comes from the
  // mahjong folder and phrase 2 from the common one.
  phrase.phraseId = 2;
  ASSERT_TRUE(env->ServerSendsAndWait(phrase, testkit::TableTestEnv::TableRoute()));
  std::vector<std::string> played;
  for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
    played.push_back(call.path);
  EXPECT_NE(std::find(played.begin(), played.end(), "GameSound/HeBeiPhrase/mahjong/male/7.mp3"),
            played.end());
  EXPECT_NE(std::find(played.begin(), played.end(), "GameSound/HeBeiPhrase/common/male/2.mp3"), played.end());
  int bubbles = 0;
  for (engine::Node* child : game->getChildren())
    if (dynamic_cast<CTextChatBubble*>(child) != nullptr) ++bubbles;
  EXPECT_EQ(bubbles, 2);
}

TEST_F(BZMJTable, ANullReadyAndARefusedVoiceBubbleChangeNothing) {
  const size_t children = game->getChildrenCount();
  game->OnEventUserReady(nullptr);
  ITablePlayer* opponent = game->GetSeat(1)->GetPlayer();
  ASSERT_NE(opponent, nullptr);
  // The length is in milliseconds; 500 adds no child to the table, while 2500 below adds exactly
  // one bubble.
  game->OnEventAudioChat(opponent, 500);  // under a second: the bubble refuses it
  EXPECT_EQ(game->getChildrenCount(), children);
  game->OnEventAudioChat(opponent, 2500);
  EXPECT_EQ(game->getChildrenCount(), children + 1);
}

TEST_F(BZMJTable, AReconnectDuringTheDealStopsItAndTheResetEventClearsTheSeats) {
  Start(kHand14, 14);
  env->Advance(0.65);  // two ticks dealt
  ASSERT_TRUE(game->IsDealing());
  trelon::MSG_BZMJ_RECONNECT r;
  r.chairs.Get().resize(4);
  r.chairs[0].hand = std::string("\x11\x12\x13", 3);
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  EXPECT_FALSE(game->IsDealing());
  // The size is taken right after the reconnect and compared ten seconds later, time enough for a
  // leftover deal to add tiles or start its reveal.
  const size_t local = game->GetLocalSeat()->GetHandCards().size();
  env->Advance(10);
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), local);
  EXPECT_EQ(game->GetReveal(), nullptr);
  Start(kHand14, 14);
  env->Advance(2.5);  // the reveal is running
  ASSERT_NE(game->GetReveal(), nullptr);
  // Unlike a new game start, this event also takes the players off their seats, so the local seat
  // has no player afterwards.
  game->OnEventResetGame();
  EXPECT_FALSE(game->IsDealing());
  EXPECT_EQ(game->GetReveal(), nullptr);
  EXPECT_TRUE(game->GetLocalSeat()->GetHandCards().empty());
  EXPECT_EQ(game->GetLocalSeat()->GetPlayer(), nullptr);
  env->Advance(8);
  EXPECT_EQ(game->GetBK()->GetWallCard(), nullptr);  // the stopped reveal never finishes
}

TEST_F(BZMJTable, TappingAHeadOpensThePlayersCard) {
  MJPlayer* right = game->GetSeat(1);
  ASSERT_NE(right->GetHeadBK(), nullptr);
  env->Tap(right->GetHeadBK());
  ASSERT_TRUE(env->WaitForClient(10130008));  // the role card request of that player
}

TEST_F(BZMJTable, TheHelpButtonShowsTheRulesAndBackLeaves) {
  // Finds a button by the image of its normal sprite among the direct children of the table, and
  // gives null when none matches.
  auto button = [&](const char* image) -> CButton* {
    for (engine::Node* child : game->getChildren())
      if (auto* b = dynamic_cast<CButton*>(child))
        if (b->getNormalSprite() != nullptr && b->getNormalSprite()->getTextureSource() == image) return b;
    return nullptr;
  };
  CButton* help = button("game/common/TableButton/Brown/Help.png");
  ASSERT_NE(help, nullptr);
  env->Tap(help);
  CGameRulePanel* rules = nullptr;
  // The z-order is checked along with the type, so the sheet has to be above the table's own
  // nodes.
  for (engine::Node* child : game->getChildren())
    if (dynamic_cast<CGameRulePanel*>(child) != nullptr && child->getZOrder() == 1000)
      rules = static_cast<CGameRulePanel*>(child);
  ASSERT_NE(rules, nullptr);
  rules->removeFromParent();  // the sheet is modal: it takes every tap while it is up
  CButton* back = button("game/common/TableButton/Brown/Back.png");
  ASSERT_NE(back, nullptr);
  env->Tap(back);
  ASSERT_TRUE(env->WaitForClient(10030012));
}

TEST_F(BZMJTable, TheTableButtonsAndTheRulesText) {
  // The rules have 22 lines, and each pair pins one by its index from 0, so 21 is the last.
  ExpectTableButtonsAndRules("game/common/TableButton/Brown/", "霸州麻将", 22u,
                             {{0, "基本规则："}, {5, "2嘴"}, {11, "替算假风。"}, {21, "摸才算混吊。"}});
}
