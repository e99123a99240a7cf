// Two-player national-standard hands played through the real client against
// the loopback test server: the local player with one scripted opponent.
#include <gtest/gtest.h>

#include "GB2PMJGame.h"
#include "GB2PMJPanels.h"
#include "GameEngine/IGameEngine.h"
#include "component/headgold/HeadGold.h"
#include "UI/Button.h"
#include "engine/Director.h"
#include "engine/TestSupport.h"
#include "testkit/GameTableEnv.h"
#include "../MahjongCommon/MJRuleTableTest.h"
#include "util/StringFormat.h"

using namespace GB2PMJ;

namespace {

// The local player's tiles in most hands below. 0x21 is in it twice, so an opponent's discard of
// 0x21 can be taken as a peng, which is also the mission that Start sends.
const uint8_t kHand14[14] = {0x01, 0x02, 0x03, 0x05, 0x11, 0x12, 0x13,
                             0x15, 0x15, 0x15, 0x21, 0x21, 0x31, 0x32};

trelon::GB2PMJ_OPERATE Op(int op, int card) { return MJOpAs<trelon::GB2PMJ_OPERATE>(op, card); }
// A laid-out meld travels in the same op-and-card record as an offer entry, so this is Op under a
// name that reads better in meld lists.
trelon::GB2PMJ_OPERATE Meld(int op, int card) { return Op(op, card); }

// Builds one ting hint: the tile to discard and, as one byte each, the tiles that would then win.
// The three lists run in parallel, so the loop adds one fan count and one remaining count per
// tile: "\x14\x17" gives fans {2, 2} and remains {3, 3}.
trelon::GB2PMJ_TING_PARAM Ting(int discard, const std::string& tiles) {
  trelon::GB2PMJ_TING_PARAM t;
  t.discard = discard;
  t.tiles = tiles;
  for (size_t i = 0; i < tiles.size(); ++i) {
    t.fans.Get().push_back(2);
    t.remains.Get().push_back(3);
  }
  return t;
}

// The message types of this game, handed to the shared fixture template as its second argument.
struct Names {
  using GameStart = trelon::MSG_GB2PMJ_GAMESTART;
  using PushCard = trelon::MSG_GB2PMJ_PUSHCARD;
  using PickCard = trelon::MSG_GB2PMJ_PICKCARD;
  using Operate = trelon::MSG_GB2PMJ_OPERATE;
  using OperateNotify = trelon::MSG_GB2PMJ_OPERATE_NOTIFY;
  using DiscardRequest = trelon::MSG_GB2PMJ_PUSHCARD_REQUEST;
};

class GB2PMJTable : public MJRuleTableTest<GB2PMJGame, Names> {
 protected:
  void SetUp() override {
    ASSERT_NE(IGameModule_getModuleGuoBiao2P(), nullptr);  // links the module's registration in
    SeatAtTable(kGameId, 2);
  }

  // Deals kHand14 to the local player whoever the banker is. It does not move the clock, so a test
  // that needs the dealt hands must advance it afterwards, as Dealt does.
  void Start(int banker = 0) {
    trelon::MSG_GB2PMJ_GAMESTART start;
    start.banker = banker;
    start.remain = 100;
    // The bytes are not a terminated string, so the length has to be given.
    start.hand = std::string(reinterpret_cast<const char*>(kHand14), 14);
    trelon::GB2PMJ_MISSION mission;
    mission.op = 8;
    mission.card = 0x21;
    mission.multiple = 3;
    start.mission = mission;
    // A failed ASSERT in a helper leaves only the helper, and the calling test runs on; later
    // failures in a test may therefore stem from a message that was never delivered here.
    ASSERT_TRUE(env->ServerSendsAndWait(start));
  }

  void Dealt() {
    Start();
    env->Advance(8);
  }

  // An offer and a draw with a win-or-double offer of `fan` fans.
  void OfferWinOrDouble(int chair, std::vector<trelon::GB2PMJ_OPERATE> ops, int fan, bool noDouble = false) {
    trelon::MSG_GB2PMJ_OPERATE m;
    m.chair = chair;
    m.operates.Get() = ops;
    // The panel's gold comes from this count: the tests expect it times the table's base score.
    m.guoHuFan = fan;
    m.noDouble = noDouble;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }
  void PickWinOrDouble(int chair, int card, std::vector<trelon::GB2PMJ_OPERATE> ops, int fan) {
    trelon::MSG_GB2PMJ_PICKCARD m;
    m.chair = chair;
    m.card = card;
    m.remain = 60;
    m.operates.Get() = ops;
    m.guoHuFan = fan;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  // Nothing of that opcode left the client since `before`.
  bool NothingSent(uint32_t opcode, size_t before) {
    // Draining first lets a request still under way reach the server's count; without it a late
    // message would go unseen and the check would pass wrongly. The caller must take `before`
    // ahead of the action it tests.
    env->Drain();
    return env->CountSent(opcode) == before;
  }
};

}  // namespace

// One hand played from deal to settlement in a single test, so each step starts from the state the
// last one left. The test plays the server too: after each client request it sends the matching
// discard or notice itself, since the table changes on the server's messages.
TEST_F(GB2PMJTable, AWholeHandWithFlowersDoublesATingAndAMission) {
  // The same opcode is counted again at the end, where pressing Continue must send another one.
  ASSERT_TRUE(env->WaitForClient(10070021));
  Start();
  EXPECT_EQ(game->GetMission().op, 8);
  EXPECT_EQ(game->GetMission().card, 0x21);
  EXPECT_EQ(game->GetMission().multiple, 3);
  env->Advance(8);
  MJPlayer0* local = game->GetLocalSeat();
  EXPECT_EQ(local->GetHandCards().size(), 14u);
  // The banker holds 14 tiles and the other player 13. With two chairs, seat 2 does not exist and
  // reads null.
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 13u);
  EXPECT_EQ(game->GetSeat(2), nullptr);

  // Flowers: the replacement rebuilds the local hand and counts at once; a
  // flying flower counts when it lands, one a second, the first after 2 s.
  trelon::MSG_GB2PMJ_BUHUA_DELIVER deliver;
  deliver.chair = 0;
  deliver.hand = std::string(reinterpret_cast<const char*>(kHand14), 14);
  deliver.flowers = 1;
  ASSERT_TRUE(env->ServerSendsAndWait(deliver));
  // The delivered hand replaces the old one; were it added, 28 tiles would stand here.
  EXPECT_EQ(local->GetHandCards().size(), 14u);
  EXPECT_EQ(game->GetFlowers(0), 1);
  trelon::MSG_GB2PMJ_BUHUA_ANIMATION flying;
  flying.chair = 1;
  flying.flowers = "\x51\x52";
  ASSERT_TRUE(env->ServerSendsAndWait(flying));
  EXPECT_EQ(game->GetSeat2P(1)->GetFlyingHua().size(), 2u);
  // Two flowers are in the air. At 1.9 s none has landed, at 2.1 s the first counts, and at 3.1 s
  // the second does.
  env->Advance(1.9);
  EXPECT_EQ(game->GetFlowers(1), 0);
  env->Advance(0.2);
  EXPECT_EQ(game->GetFlowers(1), 1);
  env->Advance(1.0);
  EXPECT_EQ(game->GetFlowers(1), 2);
  EXPECT_EQ(game->GetSeat(1)->GetHuaCounter()->getString(), "2");

  // The banker's discard on a 0x8000 entry.
  Offer(0, {Op(0x8000, 0)});
  // A 0x8000 entry alone only opens the hand for a discard; with nothing else to choose, no button
  // bar appears.
  EXPECT_TRUE(local->IsDiscardAllowed());
  EXPECT_EQ(local->GetOperBtn(), nullptr);
  // Discarding takes two taps on the same tile. LocalTile is asked again for the second one.
  engine::test::tapNode(LocalTile(0x32));
  engine::test::tapNode(LocalTile(0x32));
  trelon::MSG_GB2PMJ_PUSHCARD_REQUEST discard;
  ASSERT_TRUE(env->WaitForClient(&discard));
  EXPECT_EQ(discard.card, 0x32);
  EXPECT_FALSE(discard.ting);
  // The server's word on the discard, sent by the test, completes the turn that the request only
  // asked for.
  Push(0, 0x32);

  // The opponent draws with {0x8000, 0} and discards 0x21: a peng, which meets the mission.
  Pick(1, 0, {Op(0x8000, 0)});
  Push(1, 0x21);
  Offer(0, {Op(8, 0x21)});
  ASSERT_NE(local->GetOperBtn(), nullptr);
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarPeng));
  trelon::MSG_GB2PMJ_OPERATE_REQUEST operate;
  // The request must name both the operation and the tile of the offer entry behind the tapped
  // button.
  ASSERT_TRUE(env->WaitForClient(&operate));
  EXPECT_EQ(operate.op, 8);
  EXPECT_EQ(operate.card, 0x21);
  // The first chair is where the tile came from and the second is the one that melds it: chair 0
  // takes chair 1's 0x21.
  Notify(1, 0, 8, 0x21);
  EXPECT_EQ(local->GetOperCards().size(), 1u);
  // Completion is a message of its own, sent after the peng notice. It sets the mission's chair
  // and puts the stamp on the panel.
  trelon::MSG_GB2PMJ_MISSIONCOMPLETE mission;
  mission.chair = 0;
  ASSERT_TRUE(env->ServerSendsAndWait(mission));
  EXPECT_EQ(game->GetMissionChair(), 0);
  ASSERT_NE(game->GetMissionPanel(), nullptr);
  EXPECT_NE(game->GetMissionPanel()->GetStamp(), nullptr);
  // Having melded, the local player owes a discard without a draw, so the server offers 0x8000
  // again.
  Offer(0, {Op(0x8000, 0)});
  engine::test::tapNode(LocalTile(0x31));
  engine::test::tapNode(LocalTile(0x31));
  ASSERT_TRUE(env->WaitForClient(&discard));
  EXPECT_EQ(discard.card, 0x31);
  Push(0, 0x31);

  // The opponent doubles, then shows its hand.
  trelon::MSG_GB2PMJ_GUOHU doubled;
  // The two effects of a double differ in length: the animation is gone after 1.1 s, while the fan
  // panel keeps its number until the hand ends. Only the doubling chair's panel is shown.
  doubled.chair = 1;
  doubled.fan = 8;
  ASSERT_TRUE(env->ServerSendsAndWait(doubled));
  EXPECT_EQ(game->GetGuoHuFan(1), 8);
  EXPECT_TRUE(game->GetFanPanel(1)->isVisible());
  EXPECT_EQ(game->GetFanPanel(1)->GetNumber()->getString(), "8");
  EXPECT_FALSE(game->GetFanPanel(0)->isVisible());
  ASSERT_NE(game->GetSeat2P(1)->GetGuoHuAnimation(), nullptr);
  env->Advance(1.1);
  EXPECT_EQ(game->GetSeat2P(1)->GetGuoHuAnimation(), nullptr);
  trelon::MSG_GB2PMJ_SHOWCARDS shown;
  shown.chair = 1;
  // A meld of three and ten hand tiles make up the opponent's 13. The hand now has real tile
  // values, so its first tile can be checked by value.
  shown.melds.Get().push_back(Meld(8, 0x27));
  shown.hand = std::string("\x01\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10);
  ASSERT_TRUE(env->ServerSendsAndWait(shown));
  EXPECT_EQ(game->GetSeat(1)->GetOperCards().size(), 1u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 10u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards()[0]->GetCard(), 0x01);

  // A win-or-double offer on the draw: doubling sends nothing while an entry
  // remains; the player's discard answers it.
  PickWinOrDouble(0, 0x14, {Op(128, 0x14), Op(0x8000, 0)}, 3);
  // The 128 entry comes with a fan count, so the panel opens and the button bar is held back,
  // although there are entries to offer.
  ASSERT_NE(game->GetGuoHuPanel(), nullptr);
  EXPECT_EQ(local->GetOperBtn(), nullptr);
  EXPECT_EQ(game->GetGuoHuPanel()->GetGoldLabel()->getString(),
            Kestov::string_format2_t("%d", 3 * game->GetBaseScore()));
  // Counted before the tap, since the peng has already sent a request of this opcode.
  const size_t operates = env->CountSent(trelon::MSG_GB2PMJ_OPERATE_REQUEST::kOpcode);
  engine::test::tapNode(game->GetGuoHuPanel()->GetJiaBeiButton());
  env->Frame();
  EXPECT_EQ(game->GetGuoHuPanel(), nullptr);
  EXPECT_TRUE(NothingSent(trelon::MSG_GB2PMJ_OPERATE_REQUEST::kOpcode, operates));
  // With the hu turned down, the 0x8000 entry is what remains of the offer, and it opens the hand.
  EXPECT_TRUE(local->IsDiscardAllowed());
  engine::test::tapNode(LocalTile(0x14));
  engine::test::tapNode(LocalTile(0x14));
  ASSERT_TRUE(env->WaitForClient(&discard));
  EXPECT_EQ(discard.card, 0x14);
  // The message object is used again with new values. The local panel shows its own 3 and is
  // independent of the opponent's 8.
  doubled.chair = 0;
  doubled.fan = 3;
  ASSERT_TRUE(env->ServerSendsAndWait(doubled));
  EXPECT_TRUE(game->GetFanPanel(0)->isVisible());
  EXPECT_EQ(game->GetFanPanel(0)->GetNumber()->getString(), "3");
  Push(0, 0x14);
  // The opponent's draw and discard only bring the turn round to the local player again.
  Pick(1, 0, {Op(0x8000, 0)});
  Push(1, 0x27);

  // A ting declared with the discard: only the hinted tile may go, and its
  // request carries the flag.
  Pick(0, 0x16, {Op(256, 0), Op(0x8000, 0)}, {Ting(0x16, "\x14\x17")});
  ASSERT_NE(local->GetOperBtn(), nullptr);
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarTing));
  env->Frame();
  // Tapping the button only marks the declaration as pending: GetDeclaring reads 256 while the
  // tile is being chosen, and GetDeclared reads 256 after the server's notice.
  EXPECT_EQ(game->GetDeclaring(), 256);
  EXPECT_NE(game->GetCancelBar(), nullptr);
  // While the choice is open, only a tile that a hint names as its discard can be selected; the
  // hint here names 0x16.
  EXPECT_FALSE(LocalTile(0x01)->IsSelectable());
  EXPECT_TRUE(LocalTile(0x16)->IsSelectable());
  engine::test::tapNode(LocalTile(0x16));
  engine::test::tapNode(LocalTile(0x16));
  ASSERT_TRUE(env->WaitForClient(&discard));
  EXPECT_EQ(discard.card, 0x16);
  EXPECT_TRUE(discard.ting);
  Notify(0, 0, 256, 0);
  EXPECT_EQ(game->GetDeclared(0), 256);
  EXPECT_EQ(Banners(BaseMJEffect::Ting), 1);
  Push(0, 0x16);
  // The limit on selection ends with the declared discard, so the other tiles can be tapped again.
  EXPECT_TRUE(LocalTile(0x01)->IsSelectable());
  Pick(1, 0, {Op(0x8000, 0)});
  Push(1, 0x28);

  // The win {128, t} from the panel, and the settlement with its fans.
  PickWinOrDouble(0, 0x14, {Op(128, 0x14)}, 5);
  ASSERT_NE(game->GetGuoHuPanel(), nullptr);
  engine::test::tapNode(game->GetGuoHuPanel()->GetHuButton());
  ASSERT_TRUE(env->WaitForClient(&operate));
  // The win repeats the offer's entry, tile included, so the server can match the answer to it.
  EXPECT_EQ(operate.op, 128);
  EXPECT_EQ(operate.card, 0x14);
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
  // One double makes a factor of 2, which is the number the second summary line must show; a count
  // of 2 would make it 4.
  end.doubles = 1;
  end.mission = 3;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  const MJCore::GameEnd& e = game->GetLastGameEnd();
  EXPECT_EQ(e.gold[0], 48);
  EXPECT_EQ(e.gold[1], 0);
  // The fan panels go as soon as the hand ends, before the settlement is on screen.
  EXPECT_FALSE(game->GetFanPanel(0)->isVisible());
  // The settlement appears about two seconds after the message, so the clock has to pass that
  // point first.
  env->Advance(2.1);
  ASSERT_NE(game->GetResultLayer(), nullptr);
  EXPECT_TRUE(game->GetResultLayer()->isVisible());
  auto* settlement = dynamic_cast<GB2PMJGameEnd*>(game->GetResultLayer());
  ASSERT_NE(settlement, nullptr);
  ASSERT_EQ(settlement->GetSummary().size(), 4u);  // hu fans, one double, the mission, the total
  EXPECT_EQ(settlement->GetSummary()[1]->getString(), "加倍：   ×2倍（加倍1次）");
  EXPECT_EQ(settlement->GetGoldDigits()->getString(), "48");
  // The peng counts as a single entry in this list: 1 + 10 + 1 makes 12.
  EXPECT_EQ(settlement->GetTiles().size(), 12u);  // the peng, ten hand tiles, the winning tile
  // A ready was sent on sitting down, so the last check looks for a higher count and not merely
  // for one message.
  const size_t readies = env->CountSent(10070021);
  engine::test::tapNode(game->GetResultLayer()->GetButton(MJGameEnd::Continue));
  env->Frame();
  EXPECT_EQ(game->GetResultLayer(), nullptr);
  // Continue clears what belongs to the hand: flowers, the mission with its panel, and the
  // opponent's fan panel, which would otherwise carry over into the next deal.
  EXPECT_EQ(game->GetFlowers(1), 0);
  EXPECT_EQ(game->GetMissionChair(), -1);
  EXPECT_EQ(game->GetMissionPanel(), nullptr);
  EXPECT_FALSE(game->GetFanPanel(1)->isVisible());
  ASSERT_TRUE(env->PumpUntil([&] { return env->CountSent(10070021) > readies; }));
}

// A hand that nobody wins: kind 0 with winner -1 must decode to an empty winner list, and the
// settlement then shows its drawn animation.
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
  auto* settlement = dynamic_cast<GB2PMJGameEnd*>(game->GetResultLayer());
  ASSERT_NE(settlement, nullptr);
  EXPECT_NE(settlement->GetDrawnAnimation(), nullptr);
}

// A reconnect builds the whole table from one message, with no game start before it. This one also
// checks that a short chair list and an out-of-range mission chair do no harm.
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
  // A peng entry without a fan count opens the ordinary button bar and not the win-or-double
  // panel.
  r.operates.Get().push_back(Meld(8, 0x21));
  r.missionChair = 7;  // out of range: nobody
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  MJPlayer0* local = game->GetLocalSeat();
  EXPECT_EQ(local->GetHandCards().size(), 11u);
  EXPECT_EQ(local->GetPushCards().size(), 2u);
  EXPECT_EQ(local->GetOperCards().size(), 1u);
  EXPECT_NE(local->GetOperBtn(), nullptr);
  EXPECT_TRUE(game->GetSeat(1)->GetHandCards().empty());
  // The banker comes from the message's own field, so the mark appears even though that chair's
  // entry is missing.
  EXPECT_NE(game->GetSeat(1)->GetBankerMark(), nullptr);
  EXPECT_EQ(game->GetFlowers(0), 2);
  EXPECT_EQ(game->GetFlowers(1), 0);
  // Decoding the message directly checks the record itself: the flag becomes the same 256 that a
  // declaration made in play leaves.
  EXPECT_EQ(Decode(r).chairs[0].declaration, 256);  // the ting flag
  EXPECT_EQ(Decode(r).chairs[1].declaration, 0);
  EXPECT_EQ(game->GetMissionChair(), -1);
}

// The same entry point with a fan count set: the offer must come back as the panel, not as the
// bar, and answering it must work as it does in play.
TEST_F(GB2PMJTable, ReconnectWithAnOpenWinOrDoubleOffer) {
  trelon::MSG_GB2PMJ_RECONNECT r;
  r.banker = 0;
  r.remain = 30;
  r.chairs.Get().resize(2);
  r.chairs[0].hand = std::string(reinterpret_cast<const char*>(kHand14), 14);
  // Thirteen zero bytes are thirteen face-down tiles; the client knows their number but not their
  // values.
  r.chairs[1].hand = std::string(13, '\0');
  r.chairs[1].flowers = 3;
  r.turnChair = 0;
  r.mustDiscard = true;
  r.operates.Get() = {Op(128, 0x32), Op(0x8000, 0)};
  r.tings.Get().push_back(Ting(0x31, "\x32"));
  r.guoHuFan = 2;
  r.noDouble = true;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  MJPlayer0* local = game->GetLocalSeat();
  EXPECT_EQ(local->GetOperBtn(), nullptr);
  ASSERT_NE(game->GetGuoHuPanel(), nullptr);
  EXPECT_TRUE(game->GetGuoHuPanel()->IsOwn());
  // noDouble leaves the button in place but disabled, so the pointer can be used here.
  EXPECT_FALSE(game->GetGuoHuPanel()->GetJiaBeiButton()->isEnabled());
  // Both entries are kept, the hu and the 0x8000, because what follows a double depends on what is
  // left besides the hu.
  EXPECT_EQ(game->GetGuoHuList().size(), 2u);
  EXPECT_EQ(game->GetFlowers(1), 3);
  EXPECT_EQ(game->GetTingList().size(), 1u);
  EXPECT_FALSE(LocalTile(0x31)->HasTingArrow());  // the hu entry suppresses the arrows
  engine::test::tapNode(game->GetGuoHuPanel()->GetHuButton());
  trelon::MSG_GB2PMJ_OPERATE_REQUEST hu;
  ASSERT_TRUE(env->WaitForClient(&hu));
  // The tile 0x32 comes from the 128 entry of the reconnect message.
  EXPECT_EQ(hu.op, 128);
  EXPECT_EQ(hu.card, 0x32);
}

// Goes through the answers to an offer and the events that end it. What a double does depends on
// the other entries: with none it sends a pass, with others it leaves them to be answered.
TEST_F(GB2PMJTable, WinOrDoubleChoices) {
  Dealt();
  const uint32_t kOperate = trelon::MSG_GB2PMJ_OPERATE_REQUEST::kOpcode;
  MJPlayer0* local = game->GetLocalSeat();
  trelon::MSG_GB2PMJ_OPERATE_REQUEST sent;

  // Doubling on a hu alone passes.
  OfferWinOrDouble(0, {Op(128, 0x21)}, 4);
  ASSERT_NE(game->GetGuoHuPanel(), nullptr);
  EXPECT_EQ(game->GetGuoHuPanel()->GetQuestion()->getString(), "合计 4 番，您要加倍吗？");
  EXPECT_TRUE(game->GetGuoHuPanel()->GetJiaBeiButton()->isEnabled());
  game->GetGuoHuPanel()->OnJiaBeiClicked();
  ASSERT_TRUE(env->WaitForClient(&sent));
  // Op 0 with tile 0 is the pass. The server is waiting for an answer, and with no entry left
  // nothing else would give one.
  EXPECT_EQ(sent.op, 0);
  EXPECT_EQ(sent.card, 0);
  EXPECT_EQ(game->GetGuoHuPanel(), nullptr);

  // Doubling on an offer with a peng besides shows the bar for the rest.
  OfferWinOrDouble(0, {Op(128, 0x21), Op(8, 0x21)}, 4);
  size_t before = env->CountSent(kOperate);
  game->GetGuoHuPanel()->OnJiaBeiClicked();
  EXPECT_TRUE(NothingSent(kOperate, before));
  ASSERT_NE(local->GetOperBtn(), nullptr);
  // Of {128, 8} only the peng is left: the hu must not be offered a second time on the bar after
  // it was turned down.
  EXPECT_EQ(local->GetOperBtn()->GetOffers().size(), 1u);
  EXPECT_EQ(local->GetOperBtn()->GetOffers()[0].op, 8);

  // An own offer takes the place of that bar; a win without a hu entry sends tile 0.
  OfferWinOrDouble(0, {Op(0x8000, 0)}, 2);
  EXPECT_EQ(local->GetOperBtn(), nullptr);
  game->GetGuoHuPanel()->OnHuClicked();
  ASSERT_TRUE(env->WaitForClient(&sent));
  EXPECT_EQ(sent.op, 128);
  EXPECT_EQ(sent.card, 0);

  // The opponent's offer is watched: its gold, no buttons; the next offer
  // removes it, and the earlier panel chooses nothing any more.
  OfferWinOrDouble(1, {Op(128, 0x05)}, 6);
  GB2PMJGuoHuPanel* watched = game->GetGuoHuPanel();
  ASSERT_NE(watched, nullptr);
  EXPECT_FALSE(watched->IsOwn());
  // Only the player who holds the offer gets buttons, so a watcher has nothing to tap.
  EXPECT_EQ(watched->GetHuButton(), nullptr);
  EXPECT_EQ(watched->GetGoldLabel()->getString(), Kestov::string_format2_t("%d", 6 * game->GetBaseScore()));
  OfferWinOrDouble(0, {Op(128, 0x05)}, 6);
  GB2PMJGuoHuPanel* stale = game->GetGuoHuPanel();
  // The table drops the panel on the next offer. The extra reference keeps the object alive so
  // that its handlers can still be called, as by a click that comes too late; release below gives
  // it back.
  stale->retain();
  Offer(0, {Op(8, 0x05)});
  EXPECT_EQ(game->GetGuoHuPanel(), nullptr);
  EXPECT_NE(local->GetOperBtn(), nullptr);
  // The count is taken afresh, because the choices above have already sent requests.
  before = env->CountSent(kOperate);
  stale->OnHuClicked();
  stale->OnJiaBeiClicked();
  EXPECT_TRUE(NothingSent(kOperate, before));
  stale->release();

  // A server's fan count past what the gold can hold shows the most an int holds.
  OfferWinOrDouble(0, {Op(128, 0x05)}, INT32_MAX);
  // Widened before multiplying, since the product can exceed an int. With a base score of 1 it is
  // exactly INT32_MAX and is shown as it is; with 2 it would be cut back to INT32_MAX.
  const int64_t gold = static_cast<int64_t>(INT32_MAX) * game->GetBaseScore();
  EXPECT_EQ(game->GetGuoHuPanel()->GetGoldLabel()->getString(),
            Kestov::string_format2_t("%d", gold > INT32_MAX ? INT32_MAX : static_cast<int>(gold)));

  // A draw, a discard and a notice each close an open panel.
  OfferWinOrDouble(0, {Op(128, 0x05)}, 6);
  // The panel may be the player's own or a watched one; both kinds are opened here and must close
  // when play moves on.
  Pick(1, 0, {Op(0x8000, 0)});
  EXPECT_EQ(game->GetGuoHuPanel(), nullptr);
  OfferWinOrDouble(1, {Op(128, 0x05)}, 6);
  Push(1, 0x05);
  EXPECT_EQ(game->GetGuoHuPanel(), nullptr);
  OfferWinOrDouble(1, {Op(128, 0x05)}, 6);
  Notify(1, 1, 0, 0);  // a pass leaves it
  EXPECT_NE(game->GetGuoHuPanel(), nullptr);
  // A meld by the opponent, unlike the pass just before it, closes the panel.
  Notify(0, 1, 8, 0x05);
  EXPECT_EQ(game->GetGuoHuPanel(), nullptr);
}

// Delayed effects against removed nodes: the flowers and the double animation both end on timers,
// and the hand or the table may be cleared before those run out.
TEST_F(GB2PMJTable, NothingLandsOrEndsOnARemovedNode) {
  Dealt();
  trelon::MSG_GB2PMJ_BUHUA_ANIMATION flying;
  flying.chair = 0;
  flying.flowers = "\x51\x52\x53";
  ASSERT_TRUE(env->ServerSendsAndWait(flying));
  trelon::MSG_GB2PMJ_GUOHU doubled;
  doubled.chair = 0;
  doubled.fan = 2;
  ASSERT_TRUE(env->ServerSendsAndWait(doubled));
  // The landings are due at 2, 3 and 4 s, so after 2.5 s one flower has counted and two are still
  // flying.
  env->Advance(2.5);
  EXPECT_EQ(game->GetFlowers(0), 1);
  // A replacement clears the hand: the two flowers in the air go and never count.
  trelon::MSG_GB2PMJ_BUHUA_DELIVER deliver;
  deliver.chair = 0;
  deliver.hand = std::string(reinterpret_cast<const char*>(kHand14), 14);
  ASSERT_TRUE(env->ServerSendsAndWait(deliver));
  EXPECT_TRUE(game->GetSeat2P(0)->GetFlyingHua().empty());
  // Well past the 3 s and 4 s landings of the removed flowers; a timer that had survived would
  // have raised the count by now.
  env->Advance(3);
  EXPECT_EQ(game->GetFlowers(0), 1);
  // A reset before the double's second is over takes the animation first.
  ASSERT_TRUE(env->ServerSendsAndWait(flying));
  ASSERT_TRUE(env->ServerSendsAndWait(doubled));
  // A new game start serves as the reset, with three flowers and the animation still running.
  Start();
  EXPECT_EQ(game->GetSeat2P(0)->GetGuoHuAnimation(), nullptr);
  EXPECT_EQ(game->GetFlowers(0), 0);
  // The last landing would have been at 4 s, so five seconds cover all three.
  env->Advance(5);
  EXPECT_EQ(game->GetFlowers(0), 0);
  EXPECT_EQ(game->GetSeat(0)->GetHuaCounter()->getString(), "0");
}

TEST_F(GB2PMJTable, TheOpponentSitsAtTheTopWithItsFlowerCounter) {
  Dealt();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  MJPlayer* top = game->GetSeat(1);
  ASSERT_NE(top->GetHeadBK(), nullptr);
  EXPECT_EQ(top->GetHeadBKPos(), engine::Point(win.width / 2 + 332, win.height - 90));
  const engine::Size head = top->GetHeadBK()->getContentSize();
  // The top left corner of the head background, half its size away from its centre, with y growing
  // upwards. The flower icon and sign are placed from this corner, not from the centre.
  const engine::Point corner(win.width / 2 + 332 - head.width / 2, win.height - 90 + head.height / 2);
  ASSERT_NE(top->GetHuaIcon(), nullptr);
  EXPECT_EQ(top->GetHuaIcon()->getPosition(), engine::Point(corner.x - 34, corner.y - 26));
  EXPECT_EQ(top->GetHuaSign()->getPosition(), engine::Point(corner.x - 32, corner.y - 54));
  // Its hand runs leftwards along the top, its tiles the top seat's.
  ASSERT_EQ(top->GetHandCards().size(), 13u);
  // Neighbouring tiles step to smaller x, the opposite way to reading order on screen.
  EXPECT_GT(top->GetHandCards()[0]->getPositionX(), top->GetHandCards()[1]->getPositionX());
  EXPECT_GT(top->GetHandCards()[0]->getPositionY(), win.height / 2);
  EXPECT_NE(top->GetHandCards()[0]->GetBackground()->getTextureSource().find("bg_p2_hand_b"),
            std::string::npos);
}

// Checks the head group relative to each seat's own background, so the two seats may stand
// anywhere as long as the offsets inside the group agree.
TEST_F(GB2PMJTable, BothSeatsLayTheirHeadGroupOutAlike) {
  Start();
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  for (int v = 0; v < 2; ++v) {
    MJPlayer* seat = game->GetSeat(v);
    ASSERT_NE(seat->GetHeadBK(), nullptr) << v;
    const engine::Point p = seat->GetHeadBK()->getPosition();
    EXPECT_EQ(seat->GetHeadBK()->getTextureSource(), "game/gb2pmj/head_bk.png");
    ASSERT_NE(seat->GetNameLabel(), nullptr) << v;
    EXPECT_EQ(seat->GetNameLabel()->getPosition(), engine::Point(p.x, p.y - 28 * s)) << v;
    EXPECT_EQ(seat->GetNameLabel()->getAnchorPoint(), engine::Point(0.5f, 0.5f)) << v;
    ASSERT_NE(seat->GetGold(), nullptr) << v;
    EXPECT_EQ(seat->GetGold()->getPosition(), engine::Point(p.x, p.y - 54 * s)) << v;
    // The avatar's centre is 30 above the background's, times the screen scale, while the mark's
    // 37 is not scaled. At a scale of 1 the mark stands at p.x - 37, p.y + 67.
    const engine::Point avatar(p.x, p.y + 30 * s);
    ASSERT_NE(seat->GetVipMark(), nullptr) << v;
    EXPECT_EQ(seat->GetVipMark()->getPosition(), engine::Point(avatar.x - 37, avatar.y + 37)) << v;
  }
  // Start was called without an argument, so chair 0 is the banker and carries the mark.
  MJPlayer* banker = game->GetSeat(0);
  ASSERT_NE(banker->GetBankerMark(), nullptr);
  const engine::Point p = banker->GetHeadBK()->getPosition();
  EXPECT_EQ(banker->GetBankerMark()->getPosition(), engine::Point(p.x + 30 * s, p.y + 10 * s));
}

TEST_F(GB2PMJTable, ReconnectShowsTheOpponentsHandAsTheRecordHasIt) {
  trelon::MSG_GB2PMJ_RECONNECT r;
  r.banker = 0;
  r.remain = 40;
  r.chairs.Get().resize(2);
  r.chairs[0].hand = std::string("\x01\x02\x03\x05", 4);
  // The length is needed because the first byte is 0 and would end a plain string at once.
  r.chairs[1].hand = std::string("\x00\x27\x00\x00", 4);  // 0 a face-down tile
  r.turnChair = 1;
  r.mustDiscard = true;
  r.missionChair = -1;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  std::vector<int> shown;
  for (BaseMJCard* tile : game->GetSeat(1)->GetHandCards()) shown.push_back(tile->GetCard());
  // The bytes arrive as 0, 0x27, 0, 0 and stand sorted, which puts the known tile last.
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0x27}));
  Push(1, 0x27);  // the shown tile is the one that goes
  shown.clear();
  for (BaseMJCard* tile : game->GetSeat(1)->GetHandCards()) shown.push_back(tile->GetCard());
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0}));
}

TEST_F(GB2PMJTable, ATingHasItsBannerAndAXiaoNone) {
  Dealt();
  // The opponent's declaration raises the banner too, not just the local player's.
  Notify(1, 1, 256, 0);
  EXPECT_EQ(Banners(BaseMJEffect::Ting), 1);
  Notify(1, 1, 512, 0);  // no xiao in this game
  EXPECT_EQ(Banners(BaseMJEffect::Xiao), 0);
}

TEST_F(GB2PMJTable, TheChatButtonStandsLowerAndOpensTheTwelvePhrases) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  CButton* chat = nullptr;
  // The button is recognised by its place among the table's children, so moving it in the layout
  // makes this search come back empty.
  for (engine::Node* child : game->getChildren())
    if (auto* button = dynamic_cast<CButton*>(child))
      if (button->getPosition() == engine::Point(win.width - 50, win.height - 630)) chat = button;
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(MJCore::CommonPhrases().size(), 12u);
  ASSERT_NE(OpenRules(), nullptr);
  EXPECT_EQ(MJLines(Traits().rulesText).front(), "44番：");
}

TEST_F(GB2PMJTable, TheLocalChairsShownHandChangesNothing) {
  Dealt();
  trelon::MSG_GB2PMJ_SHOWCARDS shown;
  shown.chair = 0;
  // The local hand already lies open with its real tiles; if this were applied, two tiles would
  // replace the fourteen.
  shown.hand = "\x01\x02";
  ASSERT_TRUE(env->ServerSendsAndWait(shown));
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 14u);
}

TEST_F(GB2PMJTable, OutOfRangeChairsAreRefused) {
  Start();
  env->Advance(8);
  trelon::MSG_GB2PMJ_BUHUA_DELIVER deliver;
  // With two chairs, 2 is the first index past the end; -1 and 5 below cover the negative and the
  // far side.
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
  // Reading a chair that does not exist gives 0, and the refused messages leave the local hand as
  // it was dealt.
  EXPECT_EQ(game->GetFlowers(2), 0);
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 14u);
}
