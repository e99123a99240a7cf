// Four-player national-standard hands played through the real client against
// the loopback test server: the local player with three scripted opponents,
// from the deal with its flowers and winds to the settlement, and a table
// rebuilt from a reconnect.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "../MJScriptedHand.h"
#include "GBMJDealer.h"
#include "GBMJTableTest.h"
#include "protocol/trelon_messages.h"
#include "engine/Audio.h"

using namespace GBMJ;
using namespace gbmjtest;

namespace {

using GBMJTable = GBMJTableTest;
const auto Op = MJOp;

engine::Size Win() { return engine::Director::getInstance()->getWinSize(); }

std::vector<std::string> Played(const char* op = "playEffect") {
  std::vector<std::string> out;
  for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf(op))
    out.push_back(call.path);
  engine::AudioEngine::getInstance()->clearCalls();
  return out;
}

size_t Count(const std::vector<std::string>& list, const std::string& what) {
  return static_cast<size_t>(std::count(list.begin(), list.end(), what));
}

}  // namespace

TEST_F(GBMJTable, AWholeHandWonOnADiscardToItsSettlement) {
  ASSERT_TRUE(env->WaitForClient(10070021));
  StartAndDeal(0, 2);
  ASSERT_NE(game->GetGBMJBK()->GetQuanFeng(), nullptr);
  EXPECT_EQ(game->GetGBMJBK()->GetQuanFeng()->getTextureSource(), "game/gbmj/Feng3.png");
  MJPlayer0* local = game->GetLocalSeat();
  EXPECT_EQ(local->GetHandCards().size(), 14u);
  for (int v = 1; v < 4; ++v) EXPECT_EQ(game->GetSeat(v)->GetHandCards().size(), 13u);
  EXPECT_NE(local->GetBankerMark(), nullptr);
  for (int v = 0; v < 4; ++v) EXPECT_EQ(FlowerText(v), "0") << v;

  // A flower replacement rebuilds the local hand (hand tiles) and counts.
  BuHua(0, Bytes(kHand14, 14), 2);
  EXPECT_EQ(FlowerText(0), "2");
  ASSERT_EQ(local->GetHandCards().size(), 14u);
  for (BaseMJCard* tile : local->GetHandCards()) EXPECT_EQ(tile->GetType(), MJCore::kHand);

  Offer(0, {Op(0x8000, 0)});
  EXPECT_EQ(local->GetOperBtn(), nullptr);  // a discard alone calls for no bar
  EXPECT_EQ(Discard(0x32).card, 0x32);
  Push(0, 0x32);
  EXPECT_EQ(local->GetHandCards().size(), 13u);

  // Seat 3 draws after a flower and throws 0x21: the local player chis it.
  Draw(3, 0, 1, {Meld(0x8000, 0)});
  EXPECT_EQ(FlowerText(3), "1");
  EXPECT_EQ(game->GetSeat(3)->GetHandCards().size(), 14u);
  Push(3, 0x21);
  Offer(0, {Op(1, 0x21)});
  ASSERT_NE(local->GetOperBtn(), nullptr);
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarChi));
  trelon::MSG_GBMJ_OPERATE_REQUEST chi;
  ASSERT_TRUE(env->WaitForClient(&chi));
  EXPECT_EQ(chi.op, 1);
  EXPECT_EQ(chi.card, 0x21);
  Notify(3, 0, 1, 0x21);
  EXPECT_EQ(local->GetOperCards().size(), 1u);
  EXPECT_EQ(local->GetHandCards().size(), 11u);
  EXPECT_TRUE(game->GetSeat(3)->GetPushCards().empty());  // the claimed discard left its row
  Offer(0, {Op(0x8000, 0)});
  Discard(0x31);
  Push(0, 0x31);

  // A pass on a gang-or-peng offer.
  Push(1, 0x15);
  Offer(0, {Op(16, 0x15), Op(8, 0x15)});
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarPass));
  trelon::MSG_GBMJ_OPERATE_REQUEST pass;
  ASSERT_TRUE(env->WaitForClient(&pass));
  EXPECT_EQ(pass.op, 0);
  Notify(1, 0, 0, 0);

  // A draw after a flower, and a concealed gang.
  Draw(0, 0x15, 1, {Meld(64, 0x15), Meld(0x8000, 0)});
  EXPECT_EQ(FlowerText(0), "3");
  EXPECT_TRUE(local->IsDiscardAllowed());
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarGang));
  trelon::MSG_GBMJ_OPERATE_REQUEST gang;
  ASSERT_TRUE(env->WaitForClient(&gang));
  EXPECT_EQ(gang.op, 64);
  Notify(0, 0, 64, 0x15);
  EXPECT_EQ(local->GetOperCards().size(), 2u);

  // Auto play on and left.
  trelon::MSG_GBMJ_AUTO autoOn;
  autoOn.chair = 0;
  autoOn.autoPlay = true;
  ASSERT_TRUE(env->ServerSendsAndWait(autoOn));
  ASSERT_NE(local->GetAutoButton(), nullptr);
  engine::test::tapNode(local->GetAutoButton());
  trelon::MSG_GBMJ_AUTO_REQUEST leaveAuto;
  ASSERT_TRUE(env->WaitForClient(&leaveAuto));
  EXPECT_FALSE(leaveAuto.autoPlay);

  // A win on seat 2's discard; the settlement 2 s later: five fans make two lines.
  Push(2, 0x14);
  Offer(0, {Op(128, 0x14)});
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarHu));
  trelon::MSG_GBMJ_OPERATE_REQUEST hu;
  ASSERT_TRUE(env->WaitForClient(&hu));
  EXPECT_EQ(hu.op, 128);
  trelon::MSG_GBMJ_GAMEEND end = WonEnd();
  end.fans.Get().clear();
  for (const char* name : {"平和", "断幺", "边张", "坎张", "花牌"}) end.fans.Get().push_back(Fan(name, 1));
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  // The winner's tiles lie open at once: two melds, seven tiles and the winning one.
  EXPECT_EQ(local->GetOperCards().size(), 2u);
  ASSERT_EQ(local->GetHandCards().size(), 8u);
  EXPECT_EQ(local->GetHandCards().back()->GetCard(), 0x14);
  for (BaseMJCard* tile : local->GetHandCards()) EXPECT_EQ(tile->GetType(), MJCore::kOper);
  env->Advance(1.9);
  ASSERT_NE(game->GetResultLayer(), nullptr);
  EXPECT_FALSE(game->GetResultLayer()->isVisible());
  env->Advance(0.2);
  MJGameEnd* result = game->GetResultLayer();
  ASSERT_NE(dynamic_cast<GBMJGameEnd*>(result), nullptr);
  EXPECT_TRUE(result->isVisible());
  EXPECT_EQ(result->GetFanLabel()->getString(), "平和1番   断幺1番   边张1番   坎张1番   \n花牌1番   ");
  const std::vector<MJPlaced> board = MJPlacedOn(result->GetScorePanel());
  for (const MJPlaced& p : {MJPlaced{"game/gbmj/result/HuMark.png", 317, 58},
                            MJPlaced{"game/gbmj/result/FangHuMark.png", 298, 139},
                            MJPlaced{"game/gbmj/result/ZhuangMark.png", 487, 58}})
    EXPECT_EQ(MJCountPlaced(board, p.what), 1u) << p;

  // Continue: the table resets (flowers, wind, settlement) and asks for the next hand.
  engine::test::tapNode(result->GetButton(MJGameEnd::Continue));
  env->Frame();
  EXPECT_TRUE(env->WaitForClient(10070021));
  EXPECT_EQ(game->GetResultLayer(), nullptr);
  EXPECT_EQ(game->GetGBMJBK()->GetQuanFeng(), nullptr);
  for (int v = 0; v < 4; ++v) EXPECT_EQ(FlowerText(v), "0") << v;
  EXPECT_EQ(game->GetFlowers(0), 0);
}

TEST_F(GBMJTable, ADrawCountsItsFlowersAndAnotherSeatsReplacementOnlyItsCounter) {
  StartAndDeal();
  Draw(1, 0, 2);
  EXPECT_EQ(FlowerText(1), "2");
  EXPECT_EQ(game->GetFlowers(1), 2);
  BuHua(2, Bytes(kHand14, 14), 3);
  EXPECT_EQ(FlowerText(2), "3");
  EXPECT_EQ(game->GetSeat(2)->GetHandCards().size(), 13u);  // still its face-down hand
  for (BaseMJCard* tile : game->GetSeat(2)->GetHandCards()) EXPECT_EQ(tile->GetCard(), 0);
  // A server's count below 1 adds nothing; a huge one never wraps.
  BuHua(2, "", -4);
  EXPECT_EQ(game->GetFlowers(2), 3);
  BuHua(2, "", INT_MAX);
  BuHua(2, "", 5);
  EXPECT_EQ(game->GetFlowers(2), INT_MAX);
  // A chair nobody holds: refused.
  BuHua(7, Bytes(kHand14, 14), 1);
  Draw(-1, 0x11, 1);
  EXPECT_EQ(game->GetFlowers(0), 0);
}

TEST_F(GBMJTable, ReconnectRebuildsTheSeatViewsAndAddsToTheSeatsAsTheyAre) {
  StartAndDeal(0, 0);
  BuHua(0, Bytes(kHand14, 14), 2);

  trelon::MSG_GBMJ_RECONNECT r;
  r.banker = 2;
  r.wind = 1;
  r.remain = 40;
  r.autoPlay.Get().push_back(true);  // chairs 1..3 read off
  r.chairs.Get().resize(3);          // a chair short: it reads empty
  r.chairs[0].discards = "\x31\x32";
  r.chairs[0].hand = std::string("\x01\x02\x03", 3);
  r.chairs[0].melds.Get().push_back(Meld(8, 0x22));
  r.chairs[0].flowers = 3;
  r.chairs[1].hand = std::string("\x11\x12", 2);     // another chair's bytes: face down
  r.chairs[1].melds.Get().push_back(Meld(3, 0x22));  // no meld view for op 3: not added
  r.chairs[1].melds.Get().push_back(Meld(32, 0x27));
  r.chairs[2].discards = "\x05";
  r.chairs[2].flowers = 1;
  r.turnChair = 0;
  r.mustDiscard = false;
  r.operates.Get().push_back(Meld(8, 0x21));
  ASSERT_TRUE(env->ServerSendsAndWait(r));

  MJPlayer0* local = game->GetLocalSeat();
  EXPECT_EQ(local->GetHandCards().size(), 17u);  // the dealt 14 and the 3 sent
  EXPECT_EQ(local->GetOperCards().size(), 1u);
  EXPECT_EQ(local->GetPushCards().size(), 2u);
  EXPECT_EQ(FlowerText(0), "5");
  ASSERT_NE(local->GetOperBtn(), nullptr);
  MJPlayer* right = game->GetSeat(1);
  EXPECT_EQ(right->GetHandCards().size(), 15u);
  for (BaseMJCard* tile : right->GetHandCards()) EXPECT_EQ(tile->GetCard(), 0);
  ASSERT_EQ(right->GetOperCards().size(), 1u);
  EXPECT_EQ(right->GetOperCards()[0].op, 32);
  EXPECT_NE(local->GetAutoButton(), nullptr);
  EXPECT_EQ(FlowerText(2), "1");
  EXPECT_EQ(game->GetSeat(3)->GetHandCards().size(), 13u);  // chair 3 sent nothing: as it was
  EXPECT_NE(game->GetSeat(2)->GetBankerMark(), nullptr);
  ASSERT_NE(game->GetGBMJBK()->GetQuanFeng(), nullptr);
  EXPECT_EQ(game->GetGBMJBK()->GetQuanFeng()->getTextureSource(), "game/gbmj/Feng2.png");
  for (int i = 0; i < 4; ++i) {
    engine::Sprite* marker = game->GetBK()->GetChair(i);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->getPosition(), GBMJBK::MenFengPoint((2 + i) % 4)) << i;
  }
}

TEST_F(GBMJTable, AReconnectWithoutABankerShowsNoSeatWinds) {
  trelon::MSG_GBMJ_RECONNECT r;
  r.banker = -1;
  r.wind = 7;
  r.turnChair = 2;
  r.mustDiscard = true;
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(game->GetBK()->GetChair(i)->isVisible()) << i;
  for (int v = 0; v < 4; ++v) EXPECT_EQ(game->GetSeat(v)->GetBankerMark(), nullptr) << v;
  EXPECT_EQ(game->GetGBMJBK()->GetQuanFeng(), nullptr);
  EXPECT_TRUE(game->GetBK()->GetLight(2)->isVisible());
}

TEST_F(GBMJTable, AWindOutsideTheFourShowsNone) {
  for (int wind : {-1, 4, 99}) {
    StartAndDeal(0, wind);
    EXPECT_EQ(game->GetGBMJBK()->GetQuanFeng(), nullptr) << wind;
  }
  StartAndDeal(0, 3);
  ASSERT_NE(game->GetGBMJBK()->GetQuanFeng(), nullptr);
  EXPECT_EQ(game->GetGBMJBK()->GetQuanFeng()->getTextureSource(), "game/gbmj/Feng4.png");
  EXPECT_EQ(game->GetGBMJBK()->GetQuanFeng()->getPosition(), engine::Point(Win().width / 2 + 300, 130));
  EXPECT_EQ(game->GetGBMJBK()->GetQuanFeng()->getAnchorPoint(), engine::Point(0.5f, 0));
}

TEST_F(GBMJTable, AnAutoPlayedHandAgainstTheScriptedDealer) {
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 30u, 3);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("结果"), std::string::npos) << lines.back();
}

// The next chair pengs the second discard: the tile leaves the player's discard
// row, and the player still discards its next draw and takes the hu.
TEST_F(GBMJTable, AClaimOfItsDiscardDoesNotStopTheAutoPlayedHand) {
  std::vector<std::string> lines = PlayScriptedHand(*env, game, MakeDealerRules(), 30u, 3, 2);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("结果: 自摸"), std::string::npos) << lines.back();
  EXPECT_EQ(game->GetPlayerByChairId(1)->GetOperCards().size(), 1u);
}

TEST_F(GBMJTable, TheNationalStandardVoicesMusicAndPhrases) {
  engine::AudioEngine::getInstance()->clearCalls();
  game->startBKMusic(0);
  EXPECT_EQ(Played("playBackgroundMusic"), std::vector<std::string>{"GameSound/Mahjong/bkMusic.mp3"});

  // Four dealing ticks of a 14-tile hand, one sound each.
  StartAndDeal();
  EXPECT_EQ(Count(Played(), "GameSound/Mahjong/sendCard.mp3"), 4u);

  // Chair 1 is a man: his discard, his peng, a pass, his win.
  Push(1, 0x27);
  EXPECT_EQ(Played(), std::vector<std::string>{"GameSound/Mahjong/male/card_27.mp3"});
  Notify(2, 1, 8, 0x13);
  EXPECT_EQ(Played(), std::vector<std::string>{"GameSound/Mahjong/male/peng.mp3"});
  EXPECT_EQ(Banners(BaseMJEffect::Peng), 1);
  Notify(2, 1, 0, 0);
  EXPECT_TRUE(Played().empty());
  Notify(2, 1, 16, 0x14);
  EXPECT_EQ(Played(), std::vector<std::string>{"GameSound/Mahjong/male/gang.mp3"});
  Notify(2, 1, 128, 0x14);
  EXPECT_TRUE(Played().empty());  // a win has no operation voice, only its banner
  EXPECT_EQ(Banners(BaseMJEffect::Hu), 1);
  Notify(2, 1, 256, 0x14);  // no ting in this game: neither voice nor banner
  EXPECT_TRUE(Played().empty());
  EXPECT_EQ(Banners(BaseMJEffect::Ting), 0);
  trelon::MSG_GBMJ_GAMEEND end = WonEnd();
  end.winner = 1;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  EXPECT_EQ(Played(), std::vector<std::string>{"GameSound/Mahjong/male/hu.mp3"});
  end.kind = 0;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  EXPECT_TRUE(Played().empty());  // a drawn hand is silent

  trelon::MSG_TABLE_PHRASE_NOTIFY phrase;
  phrase.userId = 8001;
  phrase.phraseId = 11;
  phrase.text = "再见了，我会想念大家的！";
  ASSERT_TRUE(env->ServerSendsAndWait(phrase, testkit::TableTestEnv::TableRoute()));
  EXPECT_EQ(Played(), std::vector<std::string>{"GameSound/Phrase/common/male/11.mp3"});
  const std::vector<std::string>& phrases = MJCore::CommonPhrases();
  ASSERT_EQ(phrases.size(), 12u);
  EXPECT_EQ(phrases[0], "大家好！很高兴见到各位！");
  EXPECT_EQ(phrases[11], "再见了，我会想念大家的！");
}

TEST_F(GBMJTable, ANewOfferTakesThePlaceOfTheEarlierBar) {
  StartAndDeal();
  Offer(0, {Op(8, 0x15)});
  MJPlayer0* local = game->GetLocalSeat();
  ASSERT_NE(local->GetOperBtn(), nullptr);
  const int first = local->GetBarSerial();
  Offer(0, {Op(1, 0x21)});
  ASSERT_NE(local->GetOperBtn(), nullptr);
  EXPECT_NE(local->GetBarSerial(), first);
  int bars = 0;
  for (engine::Node* child : game->getChildren()) bars += dynamic_cast<BaseMJBtn*>(child) != nullptr;
  EXPECT_EQ(bars, 1);
  engine::test::tapNode(local->GetOperBtn()->GetButton(MJCore::kBarChi));
  trelon::MSG_GBMJ_OPERATE_REQUEST chi;
  ASSERT_TRUE(env->WaitForClient(&chi));
  EXPECT_EQ(chi.op, 1);
}
