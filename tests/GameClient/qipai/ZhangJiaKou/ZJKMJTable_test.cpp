// Zhangjiakou hands played through the real client against the loopback test
// server: the staged deal with its set-aside and shown-wind answers, draws,
// claims of set-aside tiles, passes, a chi chooser, auto play, a win with its
// settlement, a reconnect with used set-aside and shown tiles, the scripted
// dealer's reconnect of its hand, and a second hand that sets nothing aside.
#include <gtest/gtest.h>

#include "UI/Button.h"
#include "ZJKMJDealer.h"
#include "ZJKMJGame.h"
#include "engine/Audio.h"
#include "engine/TestSupport.h"
#include "testkit/GameTableEnv.h"

using namespace ZJKMJ;

namespace {

const uint32_t kReady = 10070021;

trelon::ZJKMJ_OPERATE Op(int op, std::vector<Entry> cards = {}, int claimed = 0) {
  return MakeOperate(op, cards, claimed);
}

class ZJKMJTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(IGameModule_getModuleZhangJiaKou(), nullptr);  // links the module's registration in
    env = std::make_unique<testkit::GameTableEnv>();
    ASSERT_TRUE(env->loggedIn());
    ASSERT_TRUE(env->SeatAt(kGameId, testkit::GameTableEnv::Opponents(4, 0, 3)));
    game = dynamic_cast<ZJKMJGame*>(env->table());
    ASSERT_NE(game, nullptr);
  }

  void Start(int banker = 0) {
    trelon::MSG_ZJKMJ_GAMESTART m;
    m.banker = banker;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Deliver(int stage, const std::string& tiles, int limit = 0, int remain = 0) {
    trelon::MSG_ZJKMJ_DELIVER_KOU m;
    m.stage = stage;
    m.tiles = tiles;
    m.limit = limit;
    m.remain = remain;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Notify(int chair, const std::string& tiles, int kou = 0, const std::string& ming = "", int flowers = 0,
              int whites = 0, bool complete = false) {
    trelon::MSG_ZJKMJ_DELIVER_NOTIFY m;
    m.chair = chair;
    m.tiles = tiles;
    m.kouCount = kou;
    m.mingCards = ming;
    m.flowers = flowers;
    m.whites = whites;
    m.complete = complete;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Offer(int chair, std::vector<trelon::ZJKMJ_OPERATE> ops) {
    trelon::MSG_ZJKMJ_OPERATE m;
    m.chair = chair;
    m.operates.Get() = ops;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Push(int chair, int tile) {
    trelon::MSG_ZJKMJ_PUSHCARD m;
    m.chair = chair;
    m.card = tile;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Pick(int chair, int tile, std::vector<trelon::ZJKMJ_OPERATE> ops = {}, int flowers = 0,
            int whites = 0) {
    trelon::MSG_ZJKMJ_PICKCARD m;
    m.remain = 60;
    m.chair = chair;
    m.card = tile;
    m.flowers = flowers;
    m.whites = whites;
    m.operates.Get() = ops;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Made(int source, int chair, const trelon::ZJKMJ_OPERATE& op) {
    trelon::MSG_ZJKMJ_OPERATE_NOTIFY m;
    m.sourceChair = source;
    m.chair = chair;
    m.operate = op;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  CMJPlayer0* Local() { return game->GetZLocalSeat(); }
  ZJKMJPlayer* Z(int view) { return game->GetZSeat(view); }

  BaseMJCard* LocalTile(uint8_t tile) {
    for (BaseMJCard* t : Local()->GetHandCards())
      if (t->GetCard() == tile) return t;
    return nullptr;
  }

  // The staged deal of the first hand: stage 1 set aside with the East wind
  // shown, stage 2 two of four set aside, stage 3 nothing to ask, stage 4.
  void DealFirstHand() {
    Start(0);
    EXPECT_NE(game->GetSeat(0)->GetBankerMark(), nullptr);

    Deliver(1, "\x31\x05\x12\x23");
    ZJKMJKouPanel* panel = game->GetKouPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPrompt()->getString(), "请选择是否需要扣牌");
    EXPECT_FLOAT_EQ(game->GetBK()->GetRemainTime(), 10);
    engine::test::tapNode(panel->GetCards()[1]);  // all or nothing: no tile is picked
    EXPECT_TRUE(panel->GetSelection().empty());
    engine::test::tapNode(panel->GetYesButton());
    env->Frame();
    // A wind among the four: the shown-wind question first, nothing sent yet.
    ZJKMJKouPanel* winds = game->GetKouPanel();
    ASSERT_NE(winds, nullptr);
    EXPECT_EQ(winds->GetType(), ZJKMJKouPanel::Ming);
    EXPECT_EQ(winds->GetPrompt()->getString(), "请选择明风的牌");
    EXPECT_EQ(env->CountSent(trelon::MSG_ZJKMJ_KOU_REQUEST::kOpcode), 0u);
    engine::test::tapNode(winds->GetCards()[0]);
    engine::test::tapNode(winds->GetYesButton());
    trelon::MSG_ZJKMJ_KOU_REQUEST kou;
    ASSERT_TRUE(env->WaitForClient(&kou));
    EXPECT_EQ(kou.stage, 1);
    EXPECT_EQ(kou.kouCards.Get(), "\x31\x05\x12\x23");
    EXPECT_EQ(kou.mingCards.Get(), "\x31");
    // The panel stays after its answer but takes no second one.
    EXPECT_TRUE(winds->isVisible());
    engine::test::tapNode(winds->GetNoButton());
    env->Drain();
    EXPECT_EQ(env->CountSent(trelon::MSG_ZJKMJ_KOU_REQUEST::kOpcode), 1u);

    Notify(0, "", 3, "\x31");
    EXPECT_EQ(game->GetKouPanel(), nullptr);
    Notify(1, std::string(4, '\0'), 0, "", 1);
    Notify(2, std::string(4, '\0'), 0, "", 0, 1);
    Notify(3, std::string(4, '\0'));
    EXPECT_EQ(Z(0)->GetKouCards().size(), 3u);
    EXPECT_EQ(Z(0)->GetMingCards().size(), 1u);
    ASSERT_NE(Z(0)->GetKouCards()[0]->GetCornerMark(), nullptr);
    EXPECT_EQ(Z(0)->GetKouCards()[0]->GetCornerMark()->getTextureSource(), "game/zjkmj/kouMark.png");
    EXPECT_EQ(Z(1)->Seat()->GetHuaCount(), 1);
    EXPECT_EQ(Z(1)->Seat()->GetHuaCounter()->getString(), "1");
    EXPECT_EQ(Z(2)->GetBaiCards().size(), 1u);
    EXPECT_EQ(Z(2)->GetBaiCards()[0]->GetCard(), kWhiteTile);

    Deliver(2, "\x01\x02\x03\x04", 2);
    panel = game->GetKouPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetPrompt()->getString(), "请选择最多2张扣牌");
    for (int i : {0, 1, 2}) engine::test::tapNode(panel->GetCards()[i]);  // the third is one too many
    EXPECT_EQ(panel->SelectedTiles(), "\x01\x02");
    EXPECT_TRUE(panel->GetCards()[0]->IsClosed());
    EXPECT_FALSE(panel->GetCards()[2]->IsClosed());
    engine::test::tapNode(panel->GetCards()[1]);  // unpicked: room again
    EXPECT_FALSE(panel->GetCards()[1]->IsClosed());
    EXPECT_EQ(panel->GetCards()[1]->GetCornerMark(), nullptr);
    engine::test::tapNode(panel->GetCards()[3]);
    engine::test::tapNode(panel->GetYesButton());
    kou = trelon::MSG_ZJKMJ_KOU_REQUEST();
    ASSERT_TRUE(env->WaitForClient(&kou));
    EXPECT_EQ(kou.stage, 2);
    EXPECT_EQ(kou.kouCards.Get(), "\x01\x04");
    EXPECT_FALSE(panel->isVisible());
    Notify(0, "\x02\x03", 2);
    for (int c = 1; c < 4; ++c) Notify(c, std::string(4, '\0'));

    // Nothing to set aside: no panel, but the countdown runs.
    game->GetBK()->StartTimer(0);
    Deliver(3, "\x05\x15\x16\x17", 0);
    EXPECT_EQ(game->GetKouPanel(), nullptr);
    EXPECT_FLOAT_EQ(game->GetBK()->GetRemainTime(), 10);
    Notify(0, "\x05\x15\x16\x17");
    for (int c = 1; c < 4; ++c) Notify(c, std::string(4, '\0'));

    Deliver(4, "", 0, 83);
    EXPECT_NE(game->GetBK()->GetWallCard(), nullptr);
    EXPECT_EQ(game->GetBK()->GetRemainLabel()->getString(), "83");
    EXPECT_FLOAT_EQ(game->GetBK()->GetRemainTime(), 0);
    Notify(0, "\x33\x05", 0, "", 0, 0, true);
    for (int c = 1; c < 4; ++c) Notify(c, std::string(1, '\0'), 0, "", 0, 0, true);
    env->Advance(0.35);
    EXPECT_TRUE(Local()->GetHandCards()[0]->IsClosed());
    env->Advance(0.35);
    EXPECT_FALSE(Local()->GetHandCards()[0]->IsClosed());
    // Sorted but for the last tile dealt, which stands apart as a draw does;
    // five set aside, one wind shown.
    const uint8_t sorted[8] = {0x02, 0x03, 0x05, 0x15, 0x16, 0x17, 0x33, 0x05};
    ASSERT_EQ(Local()->GetHandCards().size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Local()->GetHandCards()[i]->GetCard(), sorted[i]);
    EXPECT_EQ(Z(0)->GetKouCards().size(), 5u);
    EXPECT_EQ(Z(0)->GetAllHandCardsCount(), 14);
    // The set-aside and shown tiles stand first in the row.
    EXPECT_LT(Z(0)->GetKouCards()[0]->getPositionX(), Local()->GetHandCards()[0]->getPositionX());
    EXPECT_EQ(Z(1)->GetAllHandCardsCount(), 13);
  }

  std::unique_ptr<testkit::GameTableEnv> env;
  ZJKMJGame* game = nullptr;
};

}  // namespace

TEST_F(ZJKMJTable, AWholeHandToItsSettlement) {
  ASSERT_TRUE(env->WaitForClient(kReady));
  DealFirstHand();

  // The banker's first turn: an offer of 0x8000 alone lets it discard without a bar.
  Offer(0, {Op(0x8000)});
  EXPECT_TRUE(Local()->IsDiscardAllowed());
  EXPECT_EQ(Local()->GetZBar(), nullptr);
  BaseMJCard* north = LocalTile(0x33);
  engine::test::tapNode(north);
  EXPECT_TRUE(north->IsSelected());
  engine::test::tapNode(north);
  trelon::MSG_ZJKMJ_PUSHCARD_REQUEST discard;
  ASSERT_TRUE(env->WaitForClient(&discard));
  EXPECT_EQ(discard.card, 0x33);
  Push(0, 0x33);
  EXPECT_EQ(Z(0)->GetAllHandCardsCount(), 13);
  EXPECT_FALSE(Local()->IsDiscardAllowed());

  // Seat 1 draws a flower and a white before its tile, then throws 0x05:
  // the local player pengs it with a hand tile and a set-aside one.
  Pick(1, 0, {}, 1, 1);
  EXPECT_EQ(Z(1)->Seat()->GetHuaCount(), 2);
  EXPECT_EQ(Z(1)->GetBaiCards().size(), 1u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 14u);
  Push(1, 0x05);
  const trelon::ZJKMJ_OPERATE peng = Op(8, {{0x05, kKouMark}, {0x05, kHandMark}}, 0x05);
  Offer(0, {peng});
  EXPECT_FALSE(Local()->IsDiscardAllowed());  // an offer without 0x8000
  ASSERT_NE(Local()->GetZBar(), nullptr);
  engine::test::tapNode(Local()->GetZBar()->GetButton(MJCore::kBarPeng));
  trelon::MSG_ZJKMJ_OPERATE_REQUEST request;
  ASSERT_TRUE(env->WaitForClient(&request));
  EXPECT_EQ(request.operate->op, 8);
  EXPECT_EQ(request.operate->card, 0x05);
  ASSERT_EQ(request.operate->cards.size(), 2u);
  EXPECT_EQ(request.operate->cards[0].mark, kKouMark);
  env->Frame();
  EXPECT_EQ(Local()->GetZBar(), nullptr);
  Made(1, 0, peng);
  ASSERT_EQ(Z(0)->GetMelds().size(), 1u);
  EXPECT_EQ(Z(0)->GetMelds()[0]->GetCards().size(), 2u);  // the claimed tile and the hand tile
  EXPECT_EQ(Z(0)->GetKouCards().size(), 5u);              // the set-aside tile stays
  EXPECT_TRUE(Z(0)->GetKouCards()[0]->IsUsed());
  EXPECT_EQ(Z(0)->GetAllHandCardsCount(), 11);
  EXPECT_TRUE(game->GetSeat(1)->GetPushCards().empty());

  // After the peng, a discard by drag above the line.
  Offer(0, {Op(0x8000)});
  engine::Point from = engine::test::centerOf(LocalTile(0x17));
  engine::test::pressMoveRelease(from, engine::Point(from.x, 400), 5);
  ASSERT_TRUE(env->WaitForClient(&discard));
  EXPECT_EQ(discard.card, 0x17);
  Push(0, 0x17);

  // A pass is an empty record; the local notice of it takes the bar.
  Push(2, 0x16);
  Offer(0, {Op(8, {{0x16, 0}, {0x16, 0}}, 0x16)});
  engine::test::tapNode(Local()->GetZBar()->GetButton(MJCore::kBarPass));
  request = trelon::MSG_ZJKMJ_OPERATE_REQUEST();
  ASSERT_TRUE(env->WaitForClient(&request));
  EXPECT_EQ(request.operate->op, 0);
  EXPECT_EQ(request.operate->cards.size(), 0u);
  Made(2, 0, Op(0));
  EXPECT_EQ(game->GetSeat(2)->GetPushCards().size(), 1u);
  // A remote pass changes nothing.
  Made(2, 1, Op(0));
  EXPECT_EQ(game->GetSeat(2)->GetPushCards().size(), 1u);

  // Two chi variants: the chooser shows both with their tiles; a second press closes it.
  Push(3, 0x04);
  const trelon::ZJKMJ_OPERATE low = Op(1, {{0x05, 0}, {0x06, 0}}, 0x04);
  const trelon::ZJKMJ_OPERATE mid = Op(2, {{0x03, 0}, {0x05, 0}}, 0x04);
  Offer(0, {low, mid});
  CButton* chi = Local()->GetZBar()->GetButton(MJCore::kBarChi);
  engine::test::tapNode(chi);
  ASSERT_NE(Local()->GetZBar()->GetChooser(), nullptr);
  engine::test::tapNode(chi);
  EXPECT_EQ(Local()->GetZBar()->GetChooser(), nullptr);
  engine::test::tapNode(chi);
  ZJKMJ::MJMultiSelectLayer* chooser = Local()->GetZBar()->GetChooser();
  ASSERT_NE(chooser, nullptr);
  ASSERT_EQ(chooser->GetEntries().size(), 2u);
  engine::test::tapNode(chooser->GetEntryButton(1));
  request = trelon::MSG_ZJKMJ_OPERATE_REQUEST();
  ASSERT_TRUE(env->WaitForClient(&request));
  EXPECT_EQ(request.operate->op, 2);
  EXPECT_EQ(request.operate->cards[0].tile, 0x03);
  Made(3, 0, mid);
  EXPECT_EQ(Z(0)->GetMelds().size(), 2u);
  EXPECT_EQ(Z(0)->GetAllHandCardsCount(), 8);  // a discard and two hand tiles gone
  EXPECT_TRUE(game->GetSeat(3)->GetPushCards().empty());

  // Auto play: on from the server, the button asks to leave it.
  trelon::MSG_ZJKMJ_AUTO autoOn;
  autoOn.chair = 0;
  autoOn.autoPlay = true;
  ASSERT_TRUE(env->ServerSendsAndWait(autoOn));
  ASSERT_NE(Local()->GetAutoButton(), nullptr);
  engine::test::tapNode(Local()->GetAutoButton());
  trelon::MSG_ZJKMJ_AUTO_REQUEST leave;
  ASSERT_TRUE(env->WaitForClient(&leave));
  EXPECT_FALSE(leave.autoPlay);
  trelon::MSG_ZJKMJ_AUTO autoOff;
  autoOff.chair = 0;
  ASSERT_TRUE(env->ServerSendsAndWait(autoOff));
  EXPECT_EQ(Local()->GetAutoButton(), nullptr);

  // A draw always lets the drawer discard, with no 0x8000 in sight.
  Pick(0, 0x18);
  EXPECT_TRUE(Local()->IsDiscardAllowed());
  EXPECT_EQ(Local()->GetZBar(), nullptr);
  engine::test::tapNode(LocalTile(0x18));
  engine::test::tapNode(LocalTile(0x18));
  ASSERT_TRUE(env->WaitForClient(&discard));
  Push(0, 0x18);

  // Seat 3 throws the winning tile: hu is sent as the type alone.
  Push(3, 0x02);
  Offer(0, {Op(128, {{0x02, 0}}, 0x02)});
  engine::test::tapNode(Local()->GetZBar()->GetButton(MJCore::kBarHu));
  request = trelon::MSG_ZJKMJ_OPERATE_REQUEST();
  ASSERT_TRUE(env->WaitForClient(&request));
  EXPECT_EQ(request.operate->op, 128);
  EXPECT_EQ(request.operate->cards.size(), 0u);
  EXPECT_EQ(request.operate->card, 0);
  engine::AudioEngine::getInstance()->clearCalls();
  Made(3, 0, Op(128, {}, 0x02));
  for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
    ADD_FAILURE() << call.path;  // the hu voice comes with the end

  trelon::MSG_ZJKMJ_GAMEEND end;
  end.outcome = 1;
  end.banker = 0;
  end.winner = 0;
  end.discarder = 3;
  end.melds.Get() = {peng, mid};
  end.hand = std::string("\x02\x03\x15\x16", 4);
  end.kouCards = std::string("\x12\x23", 2);
  end.mingCards = "\x31";
  end.winTile = 0x02;
  for (int g : {90, -10, -10, -70}) end.gold.Get().push_back(g);
  for (int p : {45, -5, -5, -35}) end.score.Get().push_back(p);
  end.fans.Get() = {0, 9};
  end.kouCount = 5;
  trelon::ZJKMJ_MINGFENG east, south;
  east.wind = 0x31;
  east.points = 20;
  south.wind = 0x32;
  south.points = 40;
  end.mingFeng.Get() = {east, south};
  end.flowers = 1;
  end.baoHu.Get() = {false, false, false, true};
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  bool huVoice = false;
  for (const engine::AudioCall& call : engine::AudioEngine::getInstance()->callsOf("playEffect"))
    huVoice = huVoice ||
              (call.path.find("GameSound/HeBeiMahjong/") == 0 && call.path.find("/hu_") != std::string::npos);
  EXPECT_TRUE(huVoice);
  // The winner's hand lies open: melds with their marks, then the tiles by byte, the winning tile last.
  EXPECT_EQ(Z(0)->GetMelds().size(), 2u);
  EXPECT_EQ(Z(0)->GetMelds()[0]->GetCards().size(), 3u);  // with its set-aside tile, revealed
  ASSERT_EQ(Local()->GetHandCards().size(), 8u);
  EXPECT_EQ(Local()->GetHandCards().back()->GetCard(), 0x02);
  ZJKMJGameEnd* layer = game->GetZGameEnd();
  ASSERT_NE(layer, nullptr);
  EXPECT_FALSE(layer->isVisible());
  env->Advance(2.1);
  EXPECT_TRUE(layer->isVisible());
  EXPECT_EQ(layer->GetFanLabel()->getString(),
            "起胡4分   点炮5分   扣牌10分   明东风20分   追南风40分   \n花牌2分   庄1分   四归一10分   ");
  EXPECT_EQ(layer->GetTitle()->getTextureSource(), "game/common/mahjong/GameEnd/TitleWin.png");
  EXPECT_EQ(layer->GetScore(0)->getString(), "+45");
  EXPECT_EQ(layer->GetGoldChange(3)->getString(), "-70");
  EXPECT_EQ(layer->GetName(0)->getString(), "玩家甲");
  std::vector<std::string> marks;
  for (const ZJKMJGameEnd::BoardMark& m : layer->GetMarks())
    marks.push_back(m.image + "@" + std::to_string(m.chair));
  EXPECT_EQ(marks, (std::vector<std::string>{
                       "game/zjkmj/result/HuMark.png@0", "game/zjkmj/result/FangHuMark.png@3",
                       "game/zjkmj/result/ZhuangMark.png@0", "game/zjkmj/result/BaoHuMark.png@3"}));

  // Continue: the table is cleared and asks to be ready.
  const size_t readies = env->CountSent(kReady);
  engine::test::tapNode(layer->GetButton(MJGameEnd::Continue));
  env->Frame();
  EXPECT_EQ(game->GetResultLayer(), nullptr);
  EXPECT_TRUE(Local()->GetHandCards().empty());
  EXPECT_TRUE(Z(0)->GetKouCards().empty());
  EXPECT_EQ(Z(1)->Seat()->GetHuaCounter()->getString(), "0");
  ASSERT_TRUE(env->PumpUntil([&] { return env->CountSent(kReady) > readies; }));

  // A second hand: no in the first stage sends the stage alone.
  Start(1);
  Deliver(1, "\x31\x32\x05\x06");
  ZJKMJKouPanel* panel = game->GetKouPanel();
  ASSERT_NE(panel, nullptr);
  engine::test::tapNode(panel->GetNoButton());
  trelon::MSG_ZJKMJ_KOU_REQUEST kou;
  ASSERT_TRUE(env->WaitForClient(&kou));
  EXPECT_EQ(kou.stage, 1);
  EXPECT_TRUE(kou.kouCards.Get().empty());
  EXPECT_TRUE(kou.mingCards.Get().empty());
  EXPECT_FALSE(panel->isVisible());
  Notify(0, "\x31\x32\x05\x06");
  EXPECT_EQ(game->GetKouPanel(), nullptr);
  EXPECT_EQ(Local()->GetHandCards().size(), 4u);
}

TEST_F(ZJKMJTable, ReconnectRebuildsUsedSetAsideAndShownTiles) {
  DealFirstHand();
  trelon::MSG_ZJKMJ_RECONNECT r;
  r.banker = 1;
  r.remain = 50;
  r.autoPlay.Get() = {true, false, false, false};
  trelon::MSG_ZJKMJ_RECONNECT_USERCARD me, right;
  me.discards = "\x33\x17";
  // A peng with one set-aside tile, a concealed gang with a shown wind.
  me.melds.Get() = {Op(8, {{0x05, kKouMark}, {0x05, kHandMark}}, 0x05),
                    Op(64, {{0x32, kMingMark}, {0x32, 0}, {0x32, 0}, {0x32, 0}})};
  me.hand = std::string("\x02\x03\x15\x16\x18", 5);
  me.kouCount = 4;
  me.mingCards = "\x31";
  me.flowers = 2;
  me.whites = 1;
  right.hand = std::string(13, '\x11');
  r.chairs.Get() = {me, right};  // chairs 2 and 3 left out: read empty
  r.turnChair = 0;
  r.mustDiscard = true;
  r.operates.Get() = {Op(128, {}, 0)};
  ASSERT_TRUE(env->ServerSendsAndWait(r));
  EXPECT_EQ(game->GetKouPanel(), nullptr);
  EXPECT_EQ(game->GetSeat(0)->GetBankerMark(), nullptr);
  EXPECT_NE(game->GetSeat(1)->GetBankerMark(), nullptr);
  EXPECT_EQ(game->GetBK()->GetRemainLabel()->getString(), "50");
  EXPECT_EQ(Local()->GetPushCards().size(), 2u);
  EXPECT_EQ(Local()->GetHandCards().size(), 5u);
  ASSERT_EQ(Z(0)->GetKouCards().size(), 5u);  // four free, one in the peng
  EXPECT_FALSE(Z(0)->GetKouCards()[3]->IsUsed());
  EXPECT_TRUE(Z(0)->GetKouCards()[4]->IsUsed());
  ASSERT_EQ(Z(0)->GetMingCards().size(), 2u);
  EXPECT_EQ(Z(0)->GetMingCards()[1]->GetCard(), 0x32);
  EXPECT_TRUE(Z(0)->GetMingCards()[1]->IsUsed());
  // The concealed gang without its shown wind: two backs, one face.
  ASSERT_EQ(Z(0)->GetMelds().size(), 2u);
  ASSERT_EQ(Z(0)->GetMelds()[1]->GetCards().size(), 3u);
  EXPECT_EQ(Z(0)->GetMelds()[1]->GetCards()[2]->GetCard(), 0x32);
  EXPECT_EQ(Z(0)->GetAllHandCardsCount(), 10);
  EXPECT_EQ(Z(0)->Seat()->GetHuaCount(), 2);
  EXPECT_EQ(Z(0)->GetBaiCards().size(), 1u);
  EXPECT_NE(Local()->GetAutoButton(), nullptr);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 13u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards()[0]->GetCard(), 0);  // another chair's hand: its length only
  EXPECT_TRUE(game->GetSeat(2)->GetHandCards().empty());
  EXPECT_TRUE(Local()->IsDiscardAllowed());
  ASSERT_NE(Local()->GetZBar(), nullptr);
  EXPECT_NE(Local()->GetZBar()->GetButton(MJCore::kBarHu), nullptr);
}

TEST_F(ZJKMJTable, ANewOfferReplacesTheBarAndItsChooser) {
  DealFirstHand();
  Push(3, 0x04);
  Offer(0, {Op(1, {{0x05, 0}, {0x06, 0}}, 0x04), Op(2, {{0x03, 0}, {0x05, 0}}, 0x04)});
  engine::test::tapNode(Local()->GetZBar()->GetButton(MJCore::kBarChi));
  ASSERT_NE(Local()->GetZBar()->GetChooser(), nullptr);
  const int first = Local()->GetZBarSerial();
  Offer(0, {Op(8, {{0x05, 0}, {0x05, 0}}, 0x05)});
  env->Frame();
  EXPECT_NE(Local()->GetZBarSerial(), first);
  int bars = 0;
  for (engine::Node* child : game->getChildren()) bars += dynamic_cast<ZJKMJBtn*>(child) != nullptr ? 1 : 0;
  EXPECT_EQ(bars, 1);
  EXPECT_EQ(Local()->GetZBar()->GetChooser(), nullptr);
  EXPECT_EQ(Local()->GetZBar()->GetButton(MJCore::kBarChi), nullptr);
}

TEST_F(ZJKMJTable, AShortStageAndHostileCountsAreTakenAsSent) {
  Start(0);
  // Three tiles only: the panel shows three and the request names three.
  Deliver(1, "\x05\x12\x23");
  ZJKMJKouPanel* panel = game->GetKouPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetCards().size(), 3u);
  engine::test::tapNode(panel->GetYesButton());
  trelon::MSG_ZJKMJ_KOU_REQUEST kou;
  ASSERT_TRUE(env->WaitForClient(&kou));
  EXPECT_EQ(kou.kouCards.Get(), "\x05\x12\x23");
  // A stage outside 1..4 only removes the panel.
  Deliver(7, "\x01\x02\x03\x04", 2);
  EXPECT_EQ(game->GetKouPanel(), nullptr);
  // Counts no wall holds are refused; chairs outside the table are ignored.
  Notify(1, "", 1 << 30, "", -5, 1 << 20);
  EXPECT_TRUE(Z(1)->GetKouCards().empty());
  EXPECT_EQ(Z(1)->Seat()->GetHuaCount(), 0);
  Notify(9, "\x01");
  Pick(-1, 0x01);
  Made(0, 7, Op(8, {{1, 0}}, 1));
  trelon::MSG_ZJKMJ_GAMEEND end;  // no per-chair lists at all
  end.outcome = 2;
  end.winner = 5;
  end.banker = 9;
  ASSERT_TRUE(env->ServerSendsAndWait(end));
  env->Advance(2.1);
  ZJKMJGameEnd* layer = game->GetZGameEnd();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->GetMarks().empty());
  EXPECT_EQ(layer->GetScore(2)->getString(), "0");
  EXPECT_EQ(layer->GetTitle()->getTextureSource(), "game/common/mahjong/GameEnd/TitleLose.png");
}

// The scripted dealer restores no staged deal; once it is over, its reconnect
// is the hand as it stands, the set-aside tile apart from the hand, and the
// client puts the player back at its turn to discard.
TEST_F(ZJKMJTable, TheScriptedDealersReconnectRestoresItsHand) {
  ZJKMJDealer dealer(6016u);
  EXPECT_TRUE(dealer.Reconnect().empty());
  std::string kou;
  auto answer = [&dealer](int stage, const std::string& tiles) {
    trelon::MSG_ZJKMJ_KOU_REQUEST request;
    request.stage = stage;
    request.kouCards = tiles;
    MJCore::Payload payload(static_cast<size_t>(request.GetSerializedSize()));
    request.Serialize(payload.data());
    return dealer.OnClient(trelon::MSG_ZJKMJ_KOU_REQUEST::kOpcode, payload);
  };
  ASSERT_FALSE(dealer.Start().empty());
  ASSERT_FALSE(answer(1, "").empty());
  EXPECT_TRUE(dealer.Reconnect().empty());  // still dealing
  for (const MJCore::Payload& p : answer(2, "")) {
    trelon::MSG_ZJKMJ_DELIVER_KOU stage;
    if (stage.Unserialize(p.data(), p.data() + p.size()) && stage.stage == 3)
      kou = stage.tiles.Get().substr(0, 1);
  }
  ASSERT_EQ(kou.size(), 1u);
  ASSERT_FALSE(answer(3, kou).empty());
  ASSERT_EQ(dealer.Stage(), 5);

  const MJCore::Payload state = dealer.Reconnect();
  trelon::MSG_ZJKMJ_RECONNECT r;
  ASSERT_TRUE(r.Unserialize(state.data(), state.data() + state.size()));
  ASSERT_EQ(r.chairs.size(), 4u);
  EXPECT_EQ(r.chairs[0].hand.Get().size(), 13u);
  EXPECT_EQ(r.chairs[0].kouCount, 1);
  EXPECT_EQ(r.chairs[1].hand.Get().size(), 13u);
  EXPECT_EQ(r.turnChair, 0);
  EXPECT_TRUE(r.mustDiscard);

  ASSERT_TRUE(env->ServerSendsAndWait(r));
  EXPECT_EQ(Local()->GetHandCards().size(), 13u);
  EXPECT_EQ(Z(0)->GetKouCards().size(), 1u);
  EXPECT_EQ(game->GetSeat(1)->GetHandCards().size(), 13u);
  EXPECT_TRUE(Local()->IsDiscardAllowed());
}
