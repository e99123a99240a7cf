// Shijiazhuang hands played through the real client against the loopback
// test server: the whole hand dealt at once, a discard won by two players and
// its settlement, and a reconnect.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameEngine/IGameEngine.h"
#include "MJAutoPlayer.h"
#include "SJZMJDealer.h"
#include "engine/Audio.h"
#include "SJZMJGame.h"
#include "../MahjongCommon/MJRuleTableTest.h"

using namespace SJZMJ;

namespace {

using Names = MJNames<trelon::MSG_SJZMJ_GAMESTART, kGameId>;

// Four runs (1-2-3, 4-5-6, 0x11 to 0x13, 0x21 to 0x23) and two single tiles. Once 0x32 is thrown,
// a lone 0x31 is left and another 0x31 completes the pair, which the first test uses.
const std::string kHand("\x01\x02\x03\x04\x05\x06\x11\x12\x13\x21\x22\x23\x31\x32", 14);

using SJZMJTable = MJRuleTable<CSJZMJGame, Names, kGameId, &IGameModule_get6012>;

const auto Op = MJOp;

}  // namespace

TEST_F(SJZMJTable, AWholeHandWonOnOneDiscardByTwoPlayers) {
  // The start goes out only after the client has sent this message.
  ASSERT_TRUE(env->WaitForClient(10070021));
  Start(reinterpret_cast<const uint8_t*>(kHand.data()), static_cast<int>(kHand.size()));
  // The deal is still running here, yet every hand has its full size: 14 for the banker and 13 for
  // seat 1.
  env->Advance(1.25);
  MJPlayer0* local = game->GetLocalSeat();
  EXPECT_EQ(local->GetHandCards().size(), 14u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 13u);
  EXPECT_EQ(game->GetFamilySeat()->GetKouCards().size(), 0u);
  // 2.2 s in all. The other tests advance 2.5 s in one step to get past the same deal.
  env->Advance(0.95);  // the deal's fifth tick ends it; closed, and the wall shown as the hand opens
  ASSERT_NE(game->GetBK()->GetRemainLabel(), nullptr);
  EXPECT_EQ(game->GetBK()->GetRemainLabel()->getCharMapFile(), "game/sjzmj/remainCard/num.png");
  ASSERT_NE(game->GetBK()->GetWallCard(), nullptr);
  EXPECT_EQ(game->GetBankerView(), 0);

  // The banker's opening discard, then seat 1 draws and throws.
  Offer(0, {Op(0x8000, 0)});
  // The return value is the request the client sent; the hand moves on with the server's notice on
  // the next line.
  EXPECT_EQ(Discard(0x32).card, 0x32);
  Push(0, 0x32);
  // The draw of another chair is given as 0, since the local player is not told that tile.
  Pick(1, 0);
  Push(1, 0x31);
  // The local player and chair 2 win on it.
  Offer(0, {Op(128, 0x31)});
  // The request repeats both the op and the card of the offer.
  const auto hu = Choose(MJCore::kBarHu);
  EXPECT_EQ(hu.op, 128);
  EXPECT_EQ(hu.card, 0x31);

  trelon::MSG_SJZMJ_GAMEEND end;
  end.outcome = 2;
  // Chair 1 threw the winning tile. The message names a single winner, while won0 and won2 below
  // mark both.
  end.provider = 1;
  end.winner = 0;
  // The 14 dealt tiles without the last, 0x32, which was discarded. With winTile the shown hand is
  // 14 tiles again.
  end.hand0 = kHand.substr(0, 13);
  end.hand2 = std::string("\x07\x07\x07\x08\x08\x08\x09\x09\x09\x31\x14\x15\x16", 13);
  end.winTile = 0x31;
  for (int v : {0, 0, 0, 0}) end.firstRow.Get().push_back(v);
  // The thrower pays both winners: -16 is 8 + 8, and the row sums to zero.
  for (int v : {8, -16, 8, 0}) end.secondRow.Get().push_back(v);
  // Kinds and values are parallel lists; kind 10 with value 1 becomes the line 平胡1番.
  end.fanKinds0.Get().push_back(10);
  end.fanValues0.Get().push_back(1);
  // Two kinds against one value: the first line reads 清一色2番, and the second falls back to 0,
  // 一条龙0番.
  for (int k : {7, 8}) end.fanKinds2.Get().push_back(k);
  end.fanValues2.Get().push_back(2);  // a value short: 0
  end.won0 = true;
  end.won2 = true;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  EXPECT_EQ(game->GetLastGameEnd().kind, MJCore::kWonOnDiscard);
  EXPECT_EQ(local->GetHandCards().size(), 14u);
  ASSERT_EQ(game->GetSeat(2)->GetHandCards().size(), 14u);
  EXPECT_EQ(game->GetSeat(2)->GetHandCards()[0]->GetCard(), 0x07);
  // Chair 1 did not win, so its tiles must not be revealed: either no tiles remain or they show
  // value 0.
  EXPECT_TRUE(game->GetSeat(1)->GetHandCards().empty() ||
              game->GetSeat(1)->GetHandCards()[0]->GetCard() == 0);
  MJFamilyB::GameEndLayer* result = game->GetGameEndLayer();
  ASSERT_NE(result, nullptr);
  env->Advance(2.1);
  EXPECT_TRUE(result->isVisible());
  const std::vector<std::string> signs = result->GetSigns();
  // One hu sign for each of the two winners, but a single title, which speaks for the local player
  // only.
  EXPECT_EQ(std::count(signs.begin(), signs.end(), "game/sjzmj/GameEnd/sign_hu.png"), 2);
  EXPECT_EQ(std::count(signs.begin(), signs.end(), "game/common/mahjong/GameEnd/TitleWin.png"), 1);
  EXPECT_EQ(result->GetFanLabel(0)->getString(), "平胡1番  \n");
  EXPECT_EQ(result->GetFanLabel(2)->getString(), "清一色2番  \n一条龙0番  \n");
  // In a won game a column that did not win still has its label, with empty text. A game without a
  // winner has no labels at all, as a later test checks.
  EXPECT_EQ(result->GetFanLabel(1)->getString(), "");
  EXPECT_EQ(result->GetData().second[1], -16);

  // Game end: the wall tile and counter go.
  engine::test::tapNode(result->GetButton(MJGameEnd::Continue));
  // Lets one frame run after the tap before the wall and the counter are looked for.
  env->Frame();
  EXPECT_EQ(game->GetBK()->GetWallCard(), nullptr);
  EXPECT_EQ(game->GetBK()->GetRemainLabel(), nullptr);
}

TEST_F(SJZMJTable, ReconnectShowsEveryHandAgain) {
  trelon::MSG_SJZMJ_RECONNECT r;
  r.banker = 2;
  r.remain = 40;
  // Three entries only: chair 3 is left out of the message and must come back with an empty hand.
  r.chairs.Get().resize(3);
  // 14 tiles together with the turn and mustDiscard put the local player right after a draw, so a
  // discard must be allowed at once.
  r.chairs[0].hand = kHand;
  r.chairs[0].discards = "\x33";
  r.chairs[1].hand = std::string(13, '\0');
  r.chairs[1].melds.Get().resize(1);
  r.chairs[1].melds[0].op = 8;
  r.chairs[1].melds[0].card = 0x21;
  r.chairs[2].hand = std::string(13, '\0');
  // The list is indexed by chair and stops after chair 0. The local player's entry is what brings
  // up the auto button.
  r.autoPlay.Get().push_back(true);
  r.turnChair = 0;
  r.mustDiscard = true;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  MJPlayer0* local = game->GetLocalSeat();
  EXPECT_EQ(local->GetHandCards().size(), 14u);
  EXPECT_EQ(local->GetPushCards().size(), 1u);
  EXPECT_TRUE(local->IsDiscardAllowed());
  EXPECT_NE(local->GetAutoButton(), nullptr);
  EXPECT_EQ(game->GetPlayerByChairId(1)->GetOperCards().size(), 1u);
  EXPECT_TRUE(game->GetPlayerByChairId(3)->GetHandCards().empty());
  EXPECT_EQ(game->GetBankerView(), 2);
  EXPECT_NE(game->GetPlayerByChairId(2)->GetBankerMark(), nullptr);
}

TEST_F(SJZMJTable, AnAutoPlayedHandAgainstTheScriptedDealer) {
  // Shared because the handler below captures the dealer by copy and is registered for three
  // opcodes, so the registered handlers keep it alive too.
  auto dealer = std::make_shared<MJCore::MJHandDealer>(MakeDealerRules(), 12u, 3);
  const MJCore::RuleTraits& t = Traits();
  const loopback::Route route = testkit::TableTestEnv::TableRoute();
  auto answer = [dealer, route](const loopback::ReceivedMessage& m, testkit::Replies* out) {
    for (auto& payload : dealer->OnClient(m.opcode, m.payload)) out->push_back({route, payload});
  };
  // The three requests a player can send during a hand all reach the same dealer, which answers
  // with the payloads it wants sent.
  for (int n : {t.numbers.pushCardRequest, t.numbers.operateRequest, t.numbers.autoRequest})
    env->Answer(t.Opcode(n), answer);
  // Sent only after the handlers are in place, so that the client's first request already finds an
  // answer.
  for (auto& payload : dealer->Start()) env->ServerSendsBytes(payload, route);
  MJAutoPlayer player([](const std::string&) {});
  // At most 1200 frames, so a hand that gets stuck fails the check below instead of looping for
  // ever.
  for (int frame = 0; frame < 30 * 40 && !player.SawResult(); ++frame) {
    // A frame first, then the waiting messages, then one step of the player, who thus decides on
    // the newest state of the table.
    env->Frame();
    env->Drain();
    player.Step(game);
  }
  ASSERT_TRUE(player.SawResult());
  EXPECT_TRUE(dealer->Finished());
}

TEST_F(SJZMJTable, ANoWinnerGameAndChairsNoSeatHolds) {
  Start(reinterpret_cast<const uint8_t*>(kHand.data()), static_cast<int>(kHand.size()));
  env->Advance(2.5);
  trelon::MSG_SJZMJ_GAMEEND end;
  end.outcome = 0;
  // Neither 7 nor -4 is a chair of the four-seat table, so both must decode to view -1 instead of
  // indexing a seat.
  end.provider = 7;
  end.winner = -4;
  for (int v : {5, 5, 5, 5}) end.firstRow.Get().push_back(v);  // no winner: the first row stays 0
  end.secondRow.Get().push_back(-3);                           // the other chairs read 0
  // Fan kinds are sent although nobody won; they must not produce a label.
  end.fanKinds1.Get().push_back(3);
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  env->Advance(2.1);
  MJFamilyB::GameEndLayer* result = game->GetGameEndLayer();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->isVisible());
  const MJFamilyB::GameEndData& d = result->GetData();
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(d.first[v], 0);
    EXPECT_EQ(result->GetFanLabel(v), nullptr);
  }
  // The short row gives chair 0 its -3 and leaves the rest at 0.
  EXPECT_EQ(d.second[0], -3);
  EXPECT_EQ(d.second[1], 0);
  EXPECT_EQ(d.providerView, -1);
  EXPECT_EQ(d.winnerView, -1);
  const std::vector<std::string> signs = result->GetSigns();
  // A title of its own for a game without a winner, and no hu sign on any column.
  EXPECT_EQ(std::count(signs.begin(), signs.end(), "game/common/mahjong/GameEnd/TitleHuang.png"), 1);
  EXPECT_EQ(std::count(signs.begin(), signs.end(), "game/sjzmj/GameEnd/sign_hu.png"), 0);
  // The local hand stays as it was: nobody shows a winning hand.
  EXPECT_EQ(game->GetLocalSeat()->GetHandCards().size(), 14u);
}

TEST_F(SJZMJTable, AWinnerColumnWithoutFansSaysSoAndTheWinnersFlagDecidesTheTitle) {
  trelon::MSG_SJZMJ_GAMEEND end;
  // A win by chair 3 alone on its own draw: outcome 1, with provider and winner the same chair.
  // The three others pay 2 each, 6 together.
  end.outcome = 1;
  end.provider = 3;
  end.winner = 3;
  end.won3 = true;
  end.hand3 = std::string("\x01\x01", 2);
  end.winTile = 0x01;
  for (int v : {-2, -2, -2, 6}) end.secondRow.Get().push_back(v);
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  MJFamilyB::GameEndLayer* result = game->GetGameEndLayer();
  ASSERT_NE(result, nullptr);
  // The settlement's columns are indexed by view and not by chair, so the winner's chair is
  // converted first.
  const int view = game->GetPlayerByChairId(3)->GetViewId();
  // All fan lists are empty. The winner's column then says 无番, while a column that did not win
  // stays blank.
  EXPECT_EQ(result->GetFanLabel(view)->getString(), "无番");
  EXPECT_EQ(result->GetFanLabel(0)->getString(), "");
  const std::vector<std::string> signs = result->GetSigns();
  // won0 was not set, so the local player gets the losing title.
  EXPECT_EQ(std::count(signs.begin(), signs.end(), "game/common/mahjong/GameEnd/TitleLose.png"), 1);
  EXPECT_EQ(std::count(signs.begin(), signs.end(), "game/sjzmj/GameEnd/sign_zimo.png"), 1);
  // The two tiles of hand3 and the winning tile.
  EXPECT_EQ(game->GetPlayerByChairId(3)->GetHandCards().size(), 3u);
}

TEST_F(SJZMJTable, AReconnectAfterTheDealKeepsOneWallPairAndTheResetRemovesIt) {
  Start(reinterpret_cast<const uint8_t*>(kHand.data()), static_cast<int>(kHand.size()));
  env->Advance(2.5);
  // Keeps the pointer, so the check after the reconnect can tell a reused node from a new one in
  // its place.
  engine::Node* wall = game->GetBK()->GetWallCard();
  ASSERT_NE(wall, nullptr);
  trelon::MSG_SJZMJ_RECONNECT r;
  r.remain = 70;
  r.chairs.Get().resize(1);
  r.chairs[0].hand = kHand;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  // The reconnect keeps the wall node made by the deal and only updates the counter, to 70.
  EXPECT_EQ(game->GetBK()->GetWallCard(), wall);
  EXPECT_EQ(game->GetBK()->GetRemainLabel()->getString(), "70");
  size_t counters = 0;
  for (engine::Node* child : game->GetBK()->getChildren())
    counters += dynamic_cast<engine::LabelAtlas*>(child) == game->GetBK()->GetRemainLabel();
  EXPECT_EQ(counters, 1u);
  // Called directly, without a server message or a game end before it.
  game->OnResetGame();
  EXPECT_EQ(game->GetBK()->GetWallCard(), nullptr);
  EXPECT_EQ(game->GetBK()->GetRemainLabel(), nullptr);
}

TEST_F(SJZMJTable, TheTableButtonsAndTheRulesText) {
  ExpectTableButtonsAndRules("game/common/TableButton/Green/", "石家庄麻将", 26u,
                             {{0, "基本规则："},
                              {2, "2、 一炮多响，一局游戏可多人同时胡牌。"},
                              {4, "番型介绍："},
                              {25, "1、 屁胡：由顺子、刻字或杠组成的牌。"}});
}

TEST_F(SJZMJTable, AWinFlagOfAnEmptyChairChangesNoSeatAndTheSettlementStillOpens) {
  // The view must be read while chair 3 is still taken: afterwards the lookup by chair gives null,
  // and both the leave event and the checks below need the view.
  const int view = game->GetPlayerByChairId(3)->GetViewId();
  game->OnEventUserLeave(view, 0);
  ASSERT_EQ(game->GetPlayerByChairId(3), nullptr);
  trelon::MSG_SJZMJ_GAMEEND end;
  end.outcome = 2;
  end.provider = 1;
  end.winner = 3;
  end.won3 = true;
  end.hand3 = std::string("\x01\x01", 2);
  end.winTile = 0x01;
  for (int v : {0, -6, 0, 6}) end.secondRow.Get().push_back(v);
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  // The seat object outlives its player. hand3 is in the message, but no tile may be laid there.
  EXPECT_TRUE(game->GetSeat(view)->GetHandCards().empty());
  env->Advance(2.1);
  MJFamilyB::GameEndLayer* result = game->GetGameEndLayer();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->isVisible());
  // The scores do not depend on a seated player: the column of the empty seat still shows 6.
  EXPECT_EQ(result->GetData().second[view], 6);
}

TEST_F(SJZMJTable, TheGameEndSpeaksInTheVoiceOfTheWinnerItNames) {
  // Chair 2, a woman, is the winner the message names; the flags list chair 0 first.
  trelon::MSG_TABLE_PLAYER_ENTER_NOTIFY enter;
  TableSeat her;
  her.userId = 8002;
  her.chair = 2;
  her.nickName = "对手2";
  her.sex = 1;
  // The enter notification seats this player on chair 2, and sex 1 must read as not male.
  enter.player = testkit::GameTableEnv::PlayerRecord(her);
  ASSERT_TRUE(env->ServerSendsAndWait(enter));
  ASSERT_FALSE(game->GetPlayerByChairId(2)->GetPlayer()->IsMale());
  // Drops what has sounded so far, so that only the game end's voices are collected.
  engine::AudioEngine::getInstance()->clearCalls();
  trelon::MSG_SJZMJ_GAMEEND end;
  end.outcome = 2;
  end.provider = 1;
  // Chair 0 has its flag set too and comes first. Taking the first flag instead of this field
  // would pick another player's voice.
  end.winner = 2;
  end.won0 = true;
  end.won2 = true;
  end.hand0 = kHand.substr(0, 13);
  end.hand2 = kHand.substr(0, 13);
  end.winTile = 0x31;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  std::vector<std::string> voices;
  // A find at position 0 only, which tests whether the path begins with this folder; other effects
  // are left out.
  for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
    if (call.path.rfind("GameSound/HeBeiMahjong/", 0) == 0) voices.push_back(call.path);
  // One voice, although two players won.
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].rfind("GameSound/HeBeiMahjong/female/hu_", 0), 0u) << voices[0];
}

TEST_F(SJZMJTable, TheFamilysSeatsLayOutAsTheirOwn) {
  // Dealt 13 tiles with a pair of 0x01, not the banker.
  const std::string dealt("\x01\x01\x03\x04\x05\x06\x11\x12\x13\x21\x22\x23\x31", 13);
  // The last argument makes chair 1 the banker, so the local player holds 13 tiles without a drawn
  // one.
  Start(reinterpret_cast<const uint8_t*>(dealt.data()), 13, 1);
  env->Advance(2.5);
  // Tile widths grow with the screen scale, while the extra gap checked below is a fixed 10.
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  MJPlayer0* local = game->GetLocalSeat();
  ASSERT_EQ(local->GetHandCards().size(), 13u);

  // The latest discard's pop-up stands high on the table.
  Push(1, 0x01);
  MJPlayer* discarder = game->GetPlayerByChairId(1);
  ASSERT_NE(discarder->GetPushCardPanel(), nullptr);
  EXPECT_EQ(discarder->GetPushCardPanel()->getZOrder(), 200);

  // After a peng of 0x01, 11 tiles: the last one apart.
  Notify(1, 0, 8, 0x01);
  // The peng takes two tiles of 0x01 from the hand and the discard as the third, so 13 becomes 11,
  // with a discard due.
  const std::vector<BaseMJCard*>& hand = local->GetHandCards();
  ASSERT_EQ(hand.size(), 11u);
  // The last tile stands 10 further than the usual step of 70 * s, and its neighbours keep that
  // step.
  EXPECT_FLOAT_EQ(hand[10]->getPositionX() - hand[9]->getPositionX(), 70 * s + 10);
  EXPECT_FLOAT_EQ(hand[9]->getPositionX() - hand[8]->getPositionX(), 70 * s);

  // A winner on another seat shows its hand in the order it was sent.
  const std::string sent("\x21\x07\x13\x02\x09\x31\x15", 7);
  trelon::MSG_SJZMJ_GAMEEND end;
  end.outcome = 1;
  end.provider = 3;
  end.winner = 3;
  end.won3 = true;
  // Seven tiles that are deliberately out of order, 0x21 before 0x07, so any sorting on the way
  // would change the result.
  end.hand3 = sent;
  end.winTile = 0x01;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  std::string shown;
  for (BaseMJCard* tile : game->GetPlayerByChairId(3)->GetHandCards())
    shown.push_back(static_cast<char>(tile->GetCard()));
  // The winning tile comes last and is not sorted in, although 0x01 is the lowest value.
  EXPECT_EQ(shown, sent + "\x01");
}

TEST_F(SJZMJTable, TheWaitingTilesOpenWhenATileIsRaisedNotWhenItIsTouched) {
  // A fatal assertion inside a helper leaves only the helper; the wrapper makes it end this test
  // too.
  ASSERT_NO_FATAL_FAILURE(SeatLocalVip());
  // The first 13 tiles of kHand with chair 1 as banker. The local player gets a fourteenth from
  // the draw below, and the last of the 13 is 0x31.
  Start(reinterpret_cast<const uint8_t*>(kHand.data()), 13, 1);
  env->Advance(2.5);
  trelon::MJ_TING_RECORD hint;
  // Says that throwing 0x31 would leave the hand waiting for 0x14; the hint arrives with the draw
  // of 0x33.
  hint.discard = 0x31;
  hint.tiles = "\x14";
  Pick(0, 0x33, {}, {hint});
  BaseMJCard* tile = LocalTile(0x31);
  ASSERT_NE(tile, nullptr);
  // Taken before the drag and used again for the tap, so the tile has to be back in its place by
  // then.
  const engine::Point at = engine::test::centerOf(tile);
  // A drag that ends low, back on nothing: no panel at any step.
  engine::test::touchBegin(at);
  EXPECT_EQ(game->GetHuPanel(), nullptr);
  // Moves sideways at the same height, so the release neither throws the tile nor ends on it.
  engine::test::touchMove(engine::Point(at.x + 500, at.y));
  engine::test::touchEnd(engine::Point(at.x + 500, at.y));
  EXPECT_EQ(game->GetHuPanel(), nullptr);
  // A tap raises the tile: now its waiting tiles.
  engine::test::touchBegin(at);
  EXPECT_EQ(game->GetHuPanel(), nullptr);
  // The panel depends on the release, which raises the tile; the touch before it changed nothing.
  engine::test::touchEnd(at);
  EXPECT_TRUE(tile->IsSelected());
  EXPECT_NE(game->GetHuPanel(), nullptr);
}
