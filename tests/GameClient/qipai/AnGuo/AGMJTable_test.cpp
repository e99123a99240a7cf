// Anguo hands played through the real client against the loopback test
// server: the set-aside stages of the deal, claims, a gang chooser, auto play,
// a self-drawn win and its settlement, and a reconnect inside the phase.
#include <gtest/gtest.h>

#include <climits>

#include "AGMJDealer.h"
#include "AGMJGame.h"
#include "engine/Audio.h"
#include "util/Random.h"
#include "MJAutoPlayer.h"
#include "../MahjongCommon/MJRuleTableTest.h"

using namespace AGMJ;

namespace {

using Names = MJNames<trelon::MSG_AGMJ_GAMESTART, kGameId>;

// Dealt in stages of four: 01 02 03 04 | 11 12 13 14 | 21 22 23 24 | 31 31.
const std::string kHand("\x01\x02\x03\x04\x11\x12\x13\x14\x21\x22\x23\x24\x31\x31", 14);

// Joins the real Anguo game to the loopback server. The inherited helpers play single moves (Pick,
// Push, Offer, Notify), while the ones here send a set-aside stage and read its effect on the
// local hand. Stage(0) begins the phase and Stage(4) ends it, after which draws and claims can
// follow.
class AGMJTable : public MJRuleTable<CAGMJGame, Names, kGameId, &IGameModule_get6013> {
 protected:
  // The substring has no length, so it runs to the end of kHand: stage 0 carries all 14 tiles and
  // stage 3 the last two, and the client takes only the stage's share, four at stage 0. Other
  // values of k send no tiles, since an offset past 14, such as 4 * 4 = 16, makes substr throw. A
  // failed ASSERT leaves this helper only, not the calling test.
  void Stage(int k, int rule = 0, int bound = 0, bool answered = false) {
    trelon::MSG_AGMJ_GAMESTART m;
    m.banker = 0;
    m.remain = 83;
    m.stage = k;
    m.hand = k >= 0 && k < 4 ? kHand.substr(static_cast<size_t>(k) * 4) : std::string();
    m.rule = rule;
    m.bound = bound;
    m.answered = answered;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  MJFamilyB::Player0* Local() { return game->GetFamilySeat(); }

  int Aside() {
    int n = 0;
    for (BaseMJCard* tile : Local()->GetHandCards()) n += MJFamilyB::Player0::IsAside(tile) ? 1 : 0;
    return n;
  }

  // The marked tiles in hand order, one byte each, so a comparison checks which tiles are marked,
  // how often and in what order.
  std::string AsideTiles() {
    std::string out;
    for (BaseMJCard* tile : Local()->GetHandCards())
      if (MJFamilyB::Player0::IsAside(tile)) out.push_back(static_cast<char>(tile->GetCard()));
    return out;
  }

  // Taps kou and returns the request it sends. A function with a return value can only use EXPECT
  // here: when no request comes, the caller goes on with a default message.
  trelon::MSG_AGMJ_SENDKOUCARDDATE PressKou() {
    trelon::MSG_AGMJ_SENDKOUCARDDATE sent;
    engine::test::tapNode(game->GetKouButton());
    EXPECT_TRUE(env->WaitForClient(&sent));
    return sent;
  }
};

const auto Op = MJOp;

}  // namespace

TEST_F(AGMJTable, AWholeHandThroughTheSetAsidePhaseToASelfDrawnWin) {
  ASSERT_TRUE(env->WaitForClient(10070021));
  // Stage 0: four tiles to every hand, four candidates; kou with none chosen
  // sets all four aside (field 1 = 4).
  Stage(0);
  MJFamilyB::Player0* local = Local();
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->GetHandCards().size(), 4u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 4u);
  ASSERT_EQ(local->GetKouCards().size(), 4u);
  ASSERT_NE(game->GetKouButton(), nullptr);
  EXPECT_TRUE(game->GetKouButton()->isVisible());
  EXPECT_EQ(game->GetPrompt()->getString(), "请选择扣牌,第1手扣4张牌");
  trelon::MSG_AGMJ_SENDKOUCARDDATE first = PressKou();
  EXPECT_EQ(first.count, 4);
  EXPECT_TRUE(first.kou);
  EXPECT_EQ(first.cards.Get(), kHand.substr(0, 4));
  EXPECT_EQ(AsideTiles(), kHand.substr(0, 4));
  EXPECT_TRUE(local->GetKouCards().empty());
  ASSERT_NE(game->GetHint(), nullptr);
  // The counter shows the stage plus one, so stage 0 reads 1 and stage 2 below reads 3.
  EXPECT_EQ(game->GetStageCounter()->getString(), "1");
  trelon::MSG_AGMJ_SENDUSERKOUCARD accepted;
  accepted.chair = 0;
  ASSERT_TRUE(env->ServerSendsAndWait(accepted));

  // Stage 1, rule 1: at least one; the chosen candidate alone is set aside.
  Stage(1, 1);
  EXPECT_EQ(game->GetHint(), nullptr);
  EXPECT_EQ(game->GetPrompt()->getString(), "请选择扣牌:第2手最多扣4张");
  ASSERT_EQ(local->GetKouCards().size(), 4u);
  // The kou of stage 0 is already counted, so later checks compare with this baseline instead of
  // zero.
  const size_t kouSent = env->CountSent(60130063);
  engine::test::tapNode(game->GetKouButton());
  // A message that must not be sent cannot be waited for; a frame is run and the count compared.
  env->Frame();
  EXPECT_EQ(env->CountSent(60130063), kouSent);  // none chosen: the rule refuses
  // Only this stage's tiles 11 12 13 14 are candidates, so index 2 is 0x13.
  engine::test::tapNode(local->GetKouCards()[2]);
  EXPECT_EQ(local->GetKouCardSize(), 1);
  trelon::MSG_AGMJ_SENDKOUCARDDATE second = PressKou();
  EXPECT_EQ(second.count, 1);
  EXPECT_EQ(second.cards.Get(), "\x13");
  EXPECT_EQ(Aside(), 5);

  // Stage 2, rule 2 with bound 3; no kou sends nothing and shows the hint.
  Stage(2, 2, 3);
  // Under rule 2 the bound itself is excluded: bound 3 allows at most two.
  EXPECT_EQ(game->GetPrompt()->getString(), "请选择扣牌:第3手最多扣2张");
  engine::test::tapNode(game->GetNoKouButton());
  env->Frame();
  EXPECT_EQ(env->CountSent(60130063), kouSent + 1);
  EXPECT_EQ(game->GetPrompt()->getString(), "放弃扣牌.");
  ASSERT_NE(game->GetHint(), nullptr);
  EXPECT_TRUE(game->GetHint()->isVisible());
  EXPECT_EQ(game->GetStageCounter()->getString(), "3");

  // Stage 3: the last two local tiles, one more to each other hand.
  Stage(3, 3, 2);
  // The stages bring 4 + 4 + 4 + 2 = 14 tiles to the local hand, the banker's, and 4 + 4 + 4 + 1 =
  // 13 to another.
  EXPECT_EQ(local->GetHandCards().size(), 14u);
  EXPECT_EQ(game->GetSeat(2)->GetHandCards().size(), 13u);
  // The phase ends; the hand is closed, then opened sorted with the
  // set-aside tiles first behind their backs.
  Stage(4);
  EXPECT_EQ(game->GetKouButton(), nullptr);
  EXPECT_FALSE(local->GetKouState());
  env->Advance(0.7);
  ASSERT_NE(game->GetBK()->GetRemainLabel(), nullptr);
  EXPECT_EQ(game->GetBK()->GetRemainLabel()->getString(), "83");
  // Five tiles are set aside, 01 02 03 04 and 13, so index 0 is one of them and index 13 is an
  // open tile.
  EXPECT_TRUE(MJFamilyB::Player0::IsAside(local->GetHandCards()[0]));
  EXPECT_TRUE(local->GetHandCards()[0]->IsClosed());
  EXPECT_FALSE(local->GetHandCards()[13]->IsClosed());

  // A draw without 0x8000: family B may always discard after its draw.
  Pick(0, 0x25);
  EXPECT_TRUE(local->IsDiscardAllowed());
  EXPECT_EQ(local->GetOperBtn(), nullptr);
  EXPECT_EQ(Discard(0x25).card, 0x25);
  Push(0, 0x25);
  EXPECT_FALSE(local->IsDiscardAllowed());

  // A peng on seat 1's discard: the bar stays until the notice.
  Pick(1, 0);
  Push(1, 0x31);
  Offer(0, {Op(8, 0x31)});
  ASSERT_NE(local->GetOperBtn(), nullptr);
  const auto peng = Choose(MJCore::kBarPeng);
  EXPECT_EQ(peng.op, 8);
  EXPECT_EQ(peng.card, 0x31);
  EXPECT_NE(local->GetOperBtn(), nullptr);
  Notify(1, 0, 8, 0x31);
  EXPECT_EQ(local->GetOperBtn(), nullptr);
  EXPECT_EQ(local->GetOperCards().size(), 1u);
  // The draw and discard of 0x25 left 14 tiles; the peng lays down the two 0x31 with the claimed
  // one, so 12 stay.
  EXPECT_EQ(local->GetHandCards().size(), 12u);
  EXPECT_EQ(game->GetSeat(1)->GetPushCards().size(), 0u);
  // No draw follows a peng, so the call to discard comes as an offer of 0x8000, which opens no
  // bar.
  Offer(0, {Op(0x8000, 0)});
  EXPECT_EQ(Discard(0x24).card, 0x24);
  Push(0, 0x24);

  // A pass on seat 2's discard: the bar is kept until the notice.
  Push(2, 0x22);
  Offer(0, {Op(8, 0x22)});
  const auto pass = Choose(MJCore::kBarPass);
  EXPECT_EQ(pass.op, 0);
  EXPECT_NE(local->GetOperBtn(), nullptr);
  Notify(2, 0, 0, 0);
  EXPECT_EQ(local->GetOperBtn(), nullptr);

  // Two concealed gangs: the gang button opens the chooser, the choice asks.
  Pick(0, 0x11, {Op(64, 0x11), Op(64, 0x21)});
  ASSERT_NE(local->GetOperBtn(), nullptr);
  auto* bar = dynamic_cast<MJFamilyB::Btn*>(local->GetOperBtn());
  ASSERT_NE(bar, nullptr);
  engine::test::tapNode(bar->GetButton(MJCore::kBarGang));
  ASSERT_NE(bar->GetGangLayer(), nullptr);
  // The frame grows by 243 for each gang bit offered: 243 * 2 + 30 = 516.
  EXPECT_EQ(bar->GetGangLayer()->getContentSize().width, 516);
  ASSERT_EQ(bar->GetGangLayer()->GetEntryButtons().size(), 2u);
  engine::test::tapNode(bar->GetGangLayer()->GetEntryButtons()[1]);
  trelon::MSG_AGMJ_OPERATE_REQUEST gang;
  ASSERT_TRUE(env->WaitForClient(&gang));
  EXPECT_EQ(gang.op, 64);
  EXPECT_EQ(gang.card, 0x21);
  EXPECT_EQ(bar->GetBarTile(), 0x21);
  Notify(0, 0, 64, 0x21);
  EXPECT_EQ(local->GetOperCards().size(), 2u);
  EXPECT_EQ(local->GetOperBtn(), nullptr);
  // The second concealed gang, the only one offered now: no chooser.
  Pick(0, 0x12, {Op(64, 0x12)});
  const auto gang2 = Choose(MJCore::kBarGang);
  EXPECT_EQ(gang2.op, 64);
  EXPECT_EQ(gang2.card, 0x12);
  Notify(0, 0, 64, 0x12);
  EXPECT_EQ(local->GetOperCards().size(), 3u);

  // Auto play: on from the server, the button asks to leave it.
  ASSERT_NO_FATAL_FAILURE(AutoPlayOnThenLeft());

  // A self-drawn win: outcome 1 in this family.
  ASSERT_NO_FATAL_FAILURE(TakeSelfDrawnHu(0x26));
  trelon::MSG_AGMJ_GAMEEND end;
  end.outcome = 1;
  end.provider = 0;
  end.winner = 0;
  end.hand = std::string("\x01\x02\x03\x04\x13\x23\x26", 7);
  end.winTile = 0x26;
  end.melds.Get().resize(1);
  end.melds[0].op = 8;
  end.melds[0].card = 0x31;
  // Kinds and values pair by index: kind 0 is worth 1 and kind 14 is worth 5, which gives the two
  // entries of the fan line below.
  for (int k : {0, 14}) end.fanKinds.Get().push_back(k);
  for (int v : {1, 5}) end.fanValues.Get().push_back(v);
  for (int v : {6, -2, -2, -2}) end.firstColumn.Get().push_back(v);
  for (int v : {600, -200, -200}) end.secondColumn.Get().push_back(v);  // a chair short: 0
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  EXPECT_EQ(game->GetLastGameEnd().kind, MJCore::kSelfDrawn);
  // The seven tiles of the message's final hand plus the winning tile make 8.
  EXPECT_EQ(local->GetHandCards().size(), 8u);
  MJFamilyB::GameEndLayer* result = game->GetGameEndLayer();
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(result->isVisible());
  // The settlement layer exists at once but hidden; it has to be visible 2.1 seconds later.
  env->Advance(2.1);
  EXPECT_TRUE(result->isVisible());
  EXPECT_EQ(result->GetFanLabel()->getString(), "自摸1嘴  扣牌5嘴  ");
  EXPECT_EQ(result->GetData().second[3], 0);
  EXPECT_EQ(result->GetData().first[1], -2);
  const std::vector<std::string> signs = result->GetSigns();
  EXPECT_NE(std::find(signs.begin(), signs.end(), "game/agmj/GameEnd/sign_zimo.png"), signs.end());
  EXPECT_EQ(std::find(signs.begin(), signs.end(), "game/agmj/GameEnd/sign_dianpao.png"), signs.end());
  EXPECT_EQ(result->GetWinnerTileCount(), 8u);
}

TEST_F(AGMJTable, AReconnectInsideThePhaseMarksTheSetAsideTilesAndTheNextStageGoesOn) {
  trelon::MSG_AGMJ_RECONNECT r;
  r.banker = 0;
  r.remain = 83;
  r.stages = 2;
  r.chairs.Get().resize(2);  // chairs 2 and 3 missing: they read empty
  r.chairs[0].hand = kHand.substr(0, 8);
  // Each listed byte marks one unmarked tile of that face. The second 0x13 finds none left, so six
  // bytes mark five tiles.
  r.chairs[0].kouCards = std::string("\x01\x02\x03\x04\x13\x13", 6);  // one 0x13 in the hand
  r.chairs[0].kouCount = 6;
  r.chairs[1].hand = std::string(8, '\0');
  r.turnChair = -1;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  MJFamilyB::Player0* local = Local();
  EXPECT_EQ(local->GetHandCards().size(), 8u);
  EXPECT_EQ(AsideTiles(), std::string("\x01\x02\x03\x04\x13", 5));
  EXPECT_EQ(local->Getopcount(), 2);
  EXPECT_TRUE(game->GetSeat(2)->GetHandCards().empty());
  // The server already has this stage's answer: the hint, no candidates.
  Stage(2, 2, 3, true);
  EXPECT_TRUE(local->GetKouCards().empty());
  ASSERT_NE(game->GetHint(), nullptr);
  EXPECT_EQ(game->GetStageCounter()->getString(), "3");
  EXPECT_FALSE(game->GetKouButton()->isVisible());
  // The 8 restored tiles plus this stage's four: a later stage adds to the hand and does not deal
  // it anew.
  EXPECT_EQ(local->GetHandCards().size(), 12u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 12u);
}

TEST_F(AGMJTable, StagesAtTheEdgesOfAnIntShowAndEndThePhaseWithoutOverflow) {
  for (bool answered : {true, false}) {
    SCOPED_TRACE(answered);
    Stage(0);
    // The counter shows the stage plus one, which an int cannot hold for INT_MAX. Such a stage
    // lies past the last one, so it ends the phase and leaves no counter, whether or not it is
    // marked as answered.
    Stage(INT_MAX, 0, 0, answered);
    EXPECT_FALSE(Local()->GetKouState());
    EXPECT_EQ(game->GetStageCounter(), nullptr);
  }
  // The second stage's prompt names the bound less one, whatever the bound.
  Stage(0);
  // One less than INT_MIN does not fit an int either; the smallest int is shown as it is.
  Stage(2, 2, INT_MIN);
  ASSERT_NE(game->GetPrompt(), nullptr);
  EXPECT_EQ(game->GetPrompt()->getString(), "请选择扣牌:第3手最多扣-2147483648张");
  // A negative stage does not end the phase: INT_MIN + 1 = -2147483647 is shown.
  Stage(INT_MIN, 0, 0, true);
  ASSERT_NE(game->GetStageCounter(), nullptr);
  EXPECT_EQ(game->GetStageCounter()->getString(), "-2147483647");
}

TEST_F(AGMJTable, AnAutoPlayedHandAgainstTheScriptedDealer) {
  // Shared, since the answer function below keeps its own copy inside env, which outlives this
  // test body.
  auto dealer = std::make_shared<AGMJHandDealer>(13u, 3);
  const MJCore::RuleTraits& t = Traits();
  const loopback::Route route = testkit::TableTestEnv::TableRoute();
  auto answer = [dealer, route](const loopback::ReceivedMessage& m, testkit::Replies* out) {
    for (auto& payload : dealer->OnClient(m.opcode, m.payload)) out->push_back({route, payload});
  };
  for (int n : {t.numbers.pushCardRequest, t.numbers.operateRequest, t.numbers.autoRequest, 63})
    env->Answer(t.Opcode(n), answer);
  for (auto& payload : dealer->Start()) env->ServerSendsBytes(payload, route);
  MJAutoPlayer player([](const std::string&) {});
  // 30 * 60 = 1800 frames at most, so a hand that stops moving fails the test instead of hanging
  // it.
  for (int frame = 0; frame < 30 * 60 && !player.SawResult(); ++frame) {
    env->Frame();
    env->Drain();
    // The set-aside stages: one candidate more while the rule wants it.
    MJFamilyB::Player0* local = Local();
    // The button is gone after the phase and hidden in a stage already answered; in both cases
    // there is nothing to answer.
    if (game->GetKouButton() != nullptr && game->GetKouButton()->isVisible() &&
        !local->GetKouCards().empty()) {
      // The count chosen so far is put to the stage's rule. When it is refused, as 0 is under rule
      // 1, a candidate is tapped first; then kou is called, which also serves with none chosen
      // when the rule allows that.
      if (!local->GetIsKouCard(local->GetKouCardSize())) engine::test::tapNode(local->GetKouCards()[0]);
      game->CallBackOnKou(1);
    }
    player.Step(game);
  }
  ASSERT_TRUE(player.SawResult());
  EXPECT_TRUE(dealer->Finished());
  EXPECT_EQ(dealer->Stage(), 4);
}

TEST_F(AGMJTable, StageZeroMarksExactlyTheTilesTheRequestNames) {
  Stage(0);
  MJFamilyB::Player0* local = Local();
  engine::test::tapNode(local->GetKouCards()[0]);
  engine::test::tapNode(local->GetKouCards()[3]);
  trelon::MSG_AGMJ_SENDKOUCARDDATE sent = PressKou();
  EXPECT_EQ(sent.count, 2);
  EXPECT_EQ(sent.cards.Get(), "\x01\x04");
  EXPECT_EQ(AsideTiles(), "\x01\x04");
  // A set-aside tile is never raised nor discarded.
  Stage(1);
  Stage(2);
  Stage(3);
  Stage(4);
  env->Advance(0.7);
  Pick(0, 0x25);
  // No later stage was answered, so the sorted hand begins with the two tiles marked in stage 0.
  BaseMJCard* aside = local->GetHandCards()[0];
  ASSERT_TRUE(MJFamilyB::Player0::IsAside(aside));
  const size_t discards = env->CountSent(60130050);
  engine::test::tapNode(aside);
  engine::test::tapNode(aside);
  env->Frame();
  EXPECT_EQ(env->CountSent(60130050), discards);
  EXPECT_FALSE(aside->IsSelected());
}

TEST_F(AGMJTable, TheAnswerRulesOfAStage) {
  struct Case {
    int rule, bound, n;
    bool accepted;
  };
  // Rule 0 takes both counts tried, 0 and 4. Rule 1 wants at least one. Rule 2 wants at least one
  // and fewer than the bound: with bound 3, one and two pass while 0 and 3 do not. Under rule 3
  // the bound is excluded too, so bound 2 lets one through and refuses two. Rules 4 and -1 are
  // unknown and refuse even one tile under bound 9.
  const Case cases[] = {{0, 0, 0, true},  {0, 0, 4, true},  {1, 0, 0, false}, {1, 0, 1, true},
                        {2, 3, 0, false}, {2, 3, 1, true},  {2, 3, 2, true},  {2, 3, 3, false},
                        {3, 2, 1, true},  {3, 2, 2, false}, {4, 9, 1, false}, {-1, 9, 1, false}};
  MJFamilyB::Player0* local = Local();
  for (const Case& c : cases) {
    local->Set_counthand(c.rule);
    local->Set_beforekou(c.bound);
    EXPECT_EQ(local->GetIsKouCard(c.n), c.accepted) << c.rule << " " << c.bound << " " << c.n;
  }
}

TEST_F(AGMJTable, ChairsNoSeatHoldsChangeNoSeatAndTheSettlementStillOpens) {
  trelon::MSG_AGMJ_GAMESTART start;
  // 7 here, and 9 and -3 further down, lie outside the four chairs. They must turn into no seat,
  // view -1, because using them as an index would read outside the seats.
  start.banker = 7;
  start.remain = 83;
  start.hand = kHand;
  ASSERT_TRUE(env->ServerSendsAndWait(start));
  for (int v = 0; v < 4; ++v) EXPECT_EQ(game->GetSeat(v)->GetBankerMark(), nullptr);
  EXPECT_EQ(game->GetBankerView(), -1);
  trelon::MSG_AGMJ_AUTO autoOn;
  autoOn.chair = 9;
  autoOn.autoPlay = true;
  ASSERT_TRUE(env->ServerSendsAndWait(autoOn));
  EXPECT_EQ(Local()->GetAutoButton(), nullptr);
  trelon::MSG_AGMJ_SENDUSERKOUCARD accepted;
  accepted.chair = -3;
  ASSERT_TRUE(env->ServerSendsAndWait(accepted));
  trelon::MSG_AGMJ_GAMEEND end;
  end.outcome = 1;
  end.provider = 9;
  end.winner = 9;
  end.hand = "\x01\x02";
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  env->Advance(2.1);
  MJFamilyB::GameEndLayer* result = game->GetGameEndLayer();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->isVisible());
  EXPECT_EQ(result->GetData().winnerView, -1);
  EXPECT_EQ(result->GetData().providerView, -1);
}

TEST_F(AGMJTable, ANewOfferTakesThePlaceOfTheEarlierBar) {
  Stage(0);
  Stage(4);
  Offer(0, {Op(8, 0x31)});
  BaseMJBtn* first = Local()->GetOperBtn();
  ASSERT_NE(first, nullptr);
  engine::test::tapNode(first->GetButton(MJCore::kBarPass));
  trelon::MSG_AGMJ_OPERATE_REQUEST pass;
  ASSERT_TRUE(env->WaitForClient(&pass));
  EXPECT_EQ(Local()->GetOperBtn(), first);  // kept until the notice
  Offer(0, {Op(128, 0x31)});
  ASSERT_NE(Local()->GetOperBtn(), nullptr);
  // Only the address of the first bar is compared; the object may already be freed and must not be
  // used.
  EXPECT_NE(Local()->GetOperBtn(), first);
  size_t bars = 0;
  // The seat's pointer shows the newest bar only, so the game's children are counted: an earlier
  // bar left on the table would make two.
  for (engine::Node* child : game->getChildren()) bars += dynamic_cast<BaseMJBtn*>(child) != nullptr ? 1 : 0;
  EXPECT_EQ(bars, 1u);
}

TEST_F(AGMJTable, ADrawBeforeAnyDealAndAKouWithoutItsTilesTouchOnlyWhatExists) {
  Pick(0, 0x11);  // a draw into an empty hand
  EXPECT_EQ(Local()->GetHandCards().size(), 1u);
  // Called directly with one tile in the hand and no candidates; both calls have to cope with what
  // is missing.
  Local()->SetLastCard();
  Local()->op_koutohand(false);
  // A stage whose tiles are fewer than its count deals what there is.
  trelon::MSG_AGMJ_GAMESTART short_;
  short_.stage = 0;
  short_.hand = "\x01\x02";
  ASSERT_TRUE(env->ServerSendsAndWait(short_));
  // Two, not three: stage 0 starts the hand anew and drops the earlier draw.
  EXPECT_EQ(Local()->GetHandCards().size(), 2u);
  EXPECT_EQ(Local()->GetKouCards().size(), 2u);
  trelon::MSG_AGMJ_SENDKOUCARDDATE sent = PressKou();
  EXPECT_EQ(sent.count, 4);  // an empty kou names 4 whatever the stage dealt
  EXPECT_EQ(sent.cards.Get(), "\x01\x02");
  EXPECT_EQ(Aside(), 2);
}

TEST_F(AGMJTable, ANonVipGetsNoTingButtonAfterItsDiscard) {
  Stage(0);
  Stage(4);
  trelon::MSG_AGMJ_PUSHCARD push;
  push.chair = 0;
  push.card = 0x01;
  push.ting->discard = 0x02;
  push.ting->tiles = "\x14";
  ASSERT_TRUE(env->ServerSendsAndWait(push));
  // This is the test's precondition: for a VIP such a push shows the button, as the next test
  // checks.
  ASSERT_FALSE(game->LocalIsVip());
  EXPECT_TRUE(game->GetTingButton() == nullptr || !game->GetTingButton()->isVisible());
}

TEST_F(AGMJTable, AVipSeesTingArrowsOnlyOnTilesItMayThrowAndTheButtonAfterItsDiscard) {
  ASSERT_NO_FATAL_FAILURE(SeatLocalVip());
  Stage(0);
  PressKou();  // 01 02 03 04 set aside
  // The later stages are not answered, so only the first four tiles stay set aside and 0x22 stays
  // open.
  for (int k = 1; k <= 4; ++k) Stage(k);
  env->Advance(0.7);
  trelon::MJ_TING_RECORD asideHint, openHint;
  asideHint.discard = 0x01;
  asideHint.tiles = "\x05";
  openHint.discard = 0x22;
  openHint.tiles = "\x05";
  // Both hints name tiles in the hand; only the one for the open tile 0x22 may put up an arrow.
  Pick(0, 0x25, {}, {asideHint, openHint});
  EXPECT_FALSE(LocalTile(0x01)->HasTingArrow());
  EXPECT_TRUE(LocalTile(0x22)->HasTingArrow());
  trelon::MSG_AGMJ_PUSHCARD push;
  push.chair = 0;
  push.card = 0x22;
  push.ting->discard = 0x22;
  push.ting->tiles = "\x05";
  ASSERT_TRUE(env->ServerSendsAndWait(push));
  ASSERT_NE(game->GetTingButton(), nullptr);
  EXPECT_TRUE(game->GetTingButton()->isVisible());
  // The family's own place, unscaled, jumping up to 5 above it.
  EXPECT_GE(game->GetTingButton()->getPosition().y, 140);
  EXPECT_LE(game->GetTingButton()->getPosition().y, 145.01);
  ASSERT_NE(game->GetLocalSeat()->GetNameLabel(), nullptr);
  const engine::Color3B red = game->GetLocalSeat()->GetNameLabel()->getColor();
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0) << "a VIP's name in the family's red";
  EXPECT_EQ(red.b, 0);
  // The VIP sign from the head background: (-80, 30) times s on the local seat.
  MJPlayer0* local = game->GetLocalSeat();
  ASSERT_NE(local->GetVipMark(), nullptr);
  ASSERT_NE(local->GetHeadBK(), nullptr);
  const engine::Point from = local->GetVipMark()->getPosition() - local->GetHeadBK()->getPosition();
  // Dividing by the mark's own scale removes s, so the offset can be checked at whatever scale the
  // seat uses.
  EXPECT_NEAR(from.x / local->GetVipMark()->getScale(), -80, 0.01);
  EXPECT_NEAR(from.y / local->GetVipMark()->getScale(), 30, 0.01);
}

TEST_F(AGMJTable, AReconnectMarksEachSetAsideByteOnce) {
  trelon::MSG_AGMJ_RECONNECT r;
  r.banker = 0;
  r.remain = 60;
  r.stages = 4;
  r.chairs.Get().resize(1);
  // Three 0x11 stand against one listed 0x11: marking by face instead of by byte would lock all
  // three.
  r.chairs[0].hand = std::string("\x11\x11\x11\x12\x13\x14\x15\x16\x17\x18\x19\x21\x22", 13);
  r.chairs[0].kouCards = std::string("\x11\x15", 2);
  r.turnChair = 0;
  r.mustDiscard = true;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  EXPECT_EQ(AsideTiles(), "\x11\x15");
  // The other two 0x11 may still be thrown.
  EXPECT_TRUE(Local()->GetHandCards()[2]->IsSelectable());
  EXPECT_TRUE(Local()->IsDiscardAllowed());
}

TEST_F(AGMJTable, AReconnectLaysEveryHandOutEvenly) {
  trelon::MSG_AGMJ_RECONNECT r;
  r.banker = 0;
  r.remain = 60;
  r.stages = 4;
  r.chairs.Get().resize(2);
  r.chairs[0].hand = std::string("\x01\x02\x03\x04\x11\x12\x13\x14\x21\x22\x23\x24\x31\x32", 14);
  r.chairs[1].hand = std::string(14, '\0');
  r.turnChair = 0;
  r.mustDiscard = true;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  for (int chair : {0, 1}) {
    const std::vector<BaseMJCard*>& hand = game->GetPlayerByChairId(chair)->GetHandCards();
    ASSERT_EQ(hand.size(), 14u) << chair;
    // The step to the last tile has to equal the one before it; a 14th tile set apart from the
    // rest would show here. Both axes are compared, as the two seats' hands need not run the same
    // way.
    const engine::Point last = hand[13]->getPosition() - hand[12]->getPosition();
    const engine::Point step = hand[12]->getPosition() - hand[11]->getPosition();
    EXPECT_FLOAT_EQ(last.x, step.x) << chair;
    EXPECT_FLOAT_EQ(last.y, step.y) << chair;
  }
}

TEST_F(AGMJTable, AfterTheLocalPlayerLeavesTheVipGateFindsNoPlayer) {
  ASSERT_NO_FATAL_FAILURE(SeatLocalVip());
  Stage(0);
  Stage(4);
  env->Advance(0.7);
  // The player leaves but the seat keeps its tiles, so the calls below meet a hand without a
  // player behind it, and the VIP gate has to answer no instead of reading a player that is gone.
  game->OnEventUserLeave(0, 0);
  EXPECT_FALSE(game->LocalIsVip());
  // The hand is still on the table: hints name one of its tiles.
  ASSERT_NE(LocalTile(0x02), nullptr);
  MJTingParam hint;
  hint.discard = 0x02;
  hint.tiles = "\x05";
  game->ApplyTingParamsOnPickCard({hint}, false);
  for (BaseMJCard* tile : Local()->GetHandCards()) EXPECT_FALSE(tile->HasTingArrow());
  game->OnPlayerSelectCard(LocalTile(0x02));
  game->OnTingButtonClicked();
  EXPECT_EQ(game->GetHuPanel(), nullptr);
}

TEST_F(AGMJTable, TheHeadShowsTheWholeNickname) {
  const std::string nick = "一二三四五六七八九十甲乙";  // longer than the core cuts
  ASSERT_NO_FATAL_FAILURE(SeatLocalVip(nick));
  ASSERT_NE(game->GetLocalSeat()->GetNameLabel(), nullptr);
  EXPECT_EQ(game->GetLocalSeat()->GetNameLabel()->getString(), nick);
}

TEST_F(AGMJTable, TheReadySignStandsOverItsSeat) {
  MJPlayer* seat = game->GetSeat(1);
  // Set to false first, so that true is a change whatever the seat held before.
  seat->SetIsReady(false);
  seat->SetIsReady(true);
  ASSERT_NE(seat->GetReadyMark(), nullptr);
  EXPECT_EQ(seat->GetReadyMark()->getZOrder(), 255);
}

TEST_F(AGMJTable, VoicesInFourVariantsForPengGangAndTheGameEnd) {
  long draw = 0;
  // A counting source takes the place of chance: four plays draw 0, 1, 2, 3 and so name each
  // variant once, in order. It refers to the local variable draw, so it has to be taken back
  // before the test returns.
  Kestov::SetRandomSource([&draw] { return draw++; });
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  MJPlayer* seat = game->GetSeat(0);
  struct Case {
    bool end;
    int what;
    const char* word;  // null: silent
  };
  const Case cases[] = {{false, 8, "peng"},
                        {false, 16, "gang"},
                        {false, 32, "gang"},
                        {false, 64, "gang"},
                        {false, 128, nullptr},
                        {false, 1, nullptr},
                        {true, MJCore::kSelfDrawn, "zimo"},
                        {true, MJCore::kWonOnDiscard, "hu"},
                        {true, MJCore::kDrawn, nullptr}};
  for (const Case& c : cases) {
    audio->clearCalls();
    for (int i = 0; i < 4; ++i)
      c.end ? game->PlayGameEndSndEffect(c.what, seat) : game->PlayOperSndEffect(c.what, seat);
    std::vector<std::string> heard;
    for (const engine::AudioCall& call : audio->callsOf("playEffect")) heard.push_back(call.path);
    std::vector<std::string> expected;
    // A silent case expects an empty list, so one played effect is enough to fail it.
    for (int r = 0; c.word != nullptr && r < 4; ++r)
      expected.push_back(std::string("GameSound/HeBeiMahjong/male/") + c.word + "_" + std::to_string(r) +
                         ".mp3");
    EXPECT_EQ(heard, expected) << c.what;
    // The next case starts at 0 again, as its expected names begin with the suffix _0.
    draw = 0;
  }
  Kestov::SetRandomSource(nullptr);
}

TEST_F(AGMJTable, TheTableButtonsAndTheRulesText) {
  ExpectTableButtonsAndRules("game/common/TableButton/Brown/", "安国麻将", 28u,
                             {{0, "基本规则"},
                              {2, "2、 每局开牌时每四张牌可以选择扣牌，第一手必须扣4张，"},
                              {7, "番型介绍"},
                              {27, "胡牌。"}});
}

TEST_F(AGMJTable, OnlyBitsUpToHuCallForABar) {
  Stage(0);
  Stage(4);
  struct Case {
    int op;
    bool bar;
  };
  // 128 is the highest bit here that opens a bar; 256, 512 and 0x8000 open none.
  const Case cases[] = {{8, true}, {64, true}, {128, true}, {256, false}, {512, false}, {0x8000, false}};
  for (const Case& c : cases) {
    // The second entry, 0x8000, keeps the discard allowed in each case, with or without a bar.
    Offer(0, {Op(c.op, 0x11), Op(0x8000, 0)});
    EXPECT_EQ(Local()->GetOperBtn() != nullptr, c.bar) << c.op;
    EXPECT_TRUE(Local()->IsDiscardAllowed());
    // Cleared so that the bar of one case is not taken for the next one's.
    Local()->ClearOperBtn();
  }
}
