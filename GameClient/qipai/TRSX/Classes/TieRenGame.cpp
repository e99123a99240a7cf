/*
 * Runs the game table: it builds the screen, turns server messages into calls on the seats and
 * drives the countdown for arranging cards. The constructor binds the message handlers, and a hand
 * passes from banker to deal, matching, shown groups with stage scores, and game end. The matching
 * phase starts the countdown, update runs it down and makes the local seat submit at zero, and a
 * shown group stops it. Two flags, cleared at the deal, keep the local cards and the show sound
 * from being presented twice. Reconnect and mid-game entry share Restore, which rebuilds the seats
 * from a snapshot.
 */
#include "TieRenGame.h"

#include "BankerTableWidgets.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/ServiceClock.h"
#include "TieRenProtocol.h"
#include "UI/Button.h"
#include "util/MyLog.h"
#include "util/StringFormat.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "util/Checked.h"

using engine::Point;

namespace TRSX {

namespace {

const char* const kArmatureFiles[5] = {
    "game/tierensanxiang/animset/niuniuAnimation/niuniuAnimation.csb",
    "game/tierensanxiang/animset/winAnimation/winAnimation.csb",
    "game/tierensanxiang/animset/pingjuAnimation/pingjuAnimation.csb",
    "game/tierensanxiang/animset/loseAnimation/loseAnimation.csb",
    "game/tierensanxiang/animset/selbankerAnimation/selbankerAnimation.csb",
};

}  // namespace

const char* const CTieRenGame::kRulesTitle = "铁人三项";

const char* const CTieRenGame::kRulesText =
    "基本规则：\n"
    "\t\t\t1、2-5人同时参加游戏，除去大小王，分为四种花色，共计52\n"
    "张牌。\n"
    "\t\t\t2、游戏开始每人发6张牌，玩家把6张牌分为三组：\n"
    "\t\t\t    1)第一组1张牌，根据点数比大小。\n"
    "\t\t\t    2)第二组2张牌，根据十点半规则比大小。\n"
    "\t\t\t    3)第三组3张牌，根据同花顺规则比大小。\n"
    "\t\t\t3、游戏比牌是由庄家和每个闲家进行比较，牌大加相应的分\n"
    "值，三组牌比较完毕合计分数进行结算。\n"
    "\t\t\t牌型大小： \n"
    "\t\t\t1、单牌大小：K>Q>J>10>9>8>7>6>5>4>3>2>A。\n"
    "\t\t\t2、十点半大小：两张牌数字相加接近或等于十点半为大，超\n"
    "过十点半为爆牌，也就是这组牌没有点数。\n"
    "\t\t\t3、同花顺大小：豹子〉同花顺〉金花〉顺子〉对子〉单张。";

const char* const CTieRenGame::kShareText =
    "勇气与智慧的较量，算法与竞技的争锋，不仅仅是游戏，更是谋略的战场。";

const char* const CTieRenGame::kPhrases[9] = {
    "大家好！",
    "别吵架，好好打牌！",
    "快出牌！",
    "打牌可要厚道啊！",
    "牌品好人品就好！",
    "我都想拜你为师了！",
    "这两天手气咋就这背呢！",
    "再来一把！",
    "别催了，都不知道打哪张牌了！",
};

namespace {

// Filled by position, so the values must follow the field order of TableStyle. The 5 and the 9 are
// the lengths of kArmatureFiles and kPhrases and must change with them.
const nnfamily::TableStyle kStyle = {
    trelon::PID_TRSX,
    "TRSX",
    true,
    true,
    kArmatureFiles,
    5,
    "GameSound/trsx/bkMusic.mp3",
    CTieRenGame::kRulesTitle,
    CTieRenGame::kRulesText,
    CTieRenGame::kShareText,
    CTieRenGame::kPhrases,
    9,
    {
        {Point(65, 65), Point(0, 0.5f), 0, 0},
        {Point(-70, 65), Point(1, 0.5f), 3, 1},
        {Point(-70, 65), Point(1, 0.5f), 3, 1},
        {Point(70, 65), Point(0, 0.5f), 0, 0},
        {Point(65, 65), Point(0, 0.5f), 0, 0},
    },
    "game/tierensanxiang/game_head_goldIcon.png",
    "GameSound/trsx/effect/coins.mp3",
    {"game/tierensanxiang/start.png", "game/tierensanxiang/changeTable.png", "game/tierensanxiang/share.png"},
    -210,
};

}  // namespace

}  // namespace TRSX

// ---- the module ----

IGameModule* IGameModule_get5004() {
  // The function-local static is built on the first call and shared by all later ones, so callers
  // must not delete it.
  static CTableModuleT<TRSX::CTieRenGame> module(trelon::PID_TRSX);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(trelon::PID_TRSX, IGameModule_get5004);

namespace TRSX {

// ---- construction and layout ----

CTieRenGame::CTieRenGame() : CBankerTableT(kStyle) {
  using namespace trelon;
  // Each lambda captures this, so it may run only while the table is alive. MSG_TRSX_GREAT goes to
  // OnBoomMsg, and the last step of both the reconnect and the game state handler is Restore.
  Listen<MSG_TRSX_BANKER>([this](MSG_TRSX_BANKER& m) { OnBankerMsg(m); });
  Listen<MSG_TRSX_SENDCARD>([this](MSG_TRSX_SENDCARD& m) { OnSendCardMsg(m); });
  Listen<MSG_TRSX_MATCHINGCARD>([this](MSG_TRSX_MATCHINGCARD& m) { OnMatchingCardMsg(m); });
  Listen<MSG_TRSX_SHOWCARD>([this](MSG_TRSX_SHOWCARD& m) { OnShowCardMsg(m); });
  Listen<MSG_TRSX_SHOWFINISH>([this](MSG_TRSX_SHOWFINISH& m) { OnShowFinishMsg(m); });
  Listen<MSG_TRSX_GAMEEND>([this](MSG_TRSX_GAMEEND& m) { OnGameEndMsg(m); });
  Listen<MSG_TRSX_RECONNECT>([this](MSG_TRSX_RECONNECT& m) { OnReconnectMsg(m); });
  Listen<MSG_TRSX_GAMESTATE>([this](MSG_TRSX_GAMESTATE& m) { OnGameStateMsg(m); });
  Listen<MSG_TRSX_SHOWSTAGESCORE>([this](MSG_TRSX_SHOWSTAGESCORE& m) { OnShowStageScoreMsg(m); });
  Listen<MSG_TRSX_GREAT>([this](MSG_TRSX_GREAT& m) { OnBoomMsg(m); });
}

CTieRenGame::~CTieRenGame() = default;

void CTieRenGame::Layout() {
  const float s = S();
  const engine::Size win = Win();
  const float W = win.width, H = win.height;

  if (engine::Sprite* background = engine::Sprite::create("game/tierensanxiang/bk/table.png")) {
    background->setPosition(Point(W / 2, H / 2));
    // The table picture is only enlarged, each axis on its own: a width of 1638 gives a factor of
    // 1.2, while a width of 1000 leaves the picture at its own size.
    if (W / 1365 > 1) background->setScaleX(W / 1365);
    if (H / 768 > 1) background->setScaleY(H / 768);
    addChild(background);
  }
  AddCorners("game/tierensanxiang/bk/", 0.8f * s);
  m_pBaseGoldLabel =
      engine::LabelTTF::create(Kestov::string_format2_t("%d", GetBaseScore()), "arial", 28 * s);
  m_pBaseGoldLabel->setColor(engine::Color3B(54, 62, 90));
  m_pBaseGoldLabel->setAnchorPoint(Point(0, 0.5f));
  m_pBaseGoldLabel->setPosition(Point(W / 2 + 2 * s, H / 2 - 43 * s));
  addChild(m_pBaseGoldLabel);

  m_pTimerBK = engine::Sprite::create("game/tierensanxiang/timerbk.png");
  if (m_pTimerBK) {
    m_pTimerBK->setScale(s);
    m_pTimerBK->setPosition(Point(W / 2 + 5 * s, H / 2 + 170 * s));
    m_pTimerBK->setVisible(false);
    addChild(m_pTimerBK);
  }
  m_pTimerDigits = engine::LabelAtlas::create("00", "game/tierensanxiang/timerRes.png", 25, 37, '0');
  if (m_pTimerDigits) {
    m_pTimerDigits->setScale(s);
    m_pTimerDigits->setAnchorPoint(Point(0.5f, 0.5f));
    m_pTimerDigits->setPosition(Point(W / 2 + 5 * s, H / 2 + 155 * s));
    m_pTimerDigits->setVisible(false);
    addChild(m_pTimerDigits);
  }

  m_pMainLayer = engine::Layer::create();
  addChild(m_pMainLayer);
  m_pDealLayer = engine::Layer::create();
  m_pMainLayer->addChild(m_pDealLayer);
  // Added after the deal layer at the same z order, the half-transparent dimmer darkens what lies
  // there; the hand and effects layers use z order 1 and stay above it.
  m_pDimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 127));
  m_pDimLayer->setVisible(false);
  m_pMainLayer->addChild(m_pDimLayer);
  m_pHandLayer = engine::Layer::create();
  m_pMainLayer->addChild(m_pHandLayer, 1);

  AddSeats<CTieRenPlayer>(m_pMainLayer, 1);

  AddSideButtons("Brown", {H - 45, H - 125, H / 2 - 200, H - 205});
  m_pEffectsLayer = engine::Layer::create();
  m_pMainLayer->addChild(m_pEffectsLayer, 1);

  MatchResData match;
  match.awardGamePicture = "game/tierensanxiang/NNmatchName.png";
  CreateMatchPanel(Point(107 * s, H - 40 * s), match);
  nnfamily::AddTrumpet(this, Point(W / 2, H - 30), 0);
  nnfamily::AddTaskIcon(this, Point(65, H - 200));
}

// ---- the matching timer ----

void CTieRenGame::update(float dt) {
  CTableBase::update(dt);
  if (m_fRemainingTime <= 0) return;
  // The whole seconds before and after the subtraction are compared so that the digits are
  // rewritten only when the shown number changes, not on each frame.
  const int before = Kestov::ClampTo<int>(m_fRemainingTime);
  m_fRemainingTime -= dt;
  // Even clock steps land on 0 exactly: that is the end of the countdown too.
  if (m_fRemainingTime <= 0) {
    // At zero the check at the top returns early from now on, so the time-out fires once per
    // countdown.
    m_fRemainingTime = 0;
    ShowTimer(false);
    if (IsInHand(m_seats[0])) GetLocalSeat()->OnTimeOverSendFinish();
  }
  const int now = Kestov::ClampTo<int>(m_fRemainingTime);
  if (now != before && m_pTimerDigits) m_pTimerDigits->setString(Kestov::string_format2_t("%02d", now));
}

void CTieRenGame::ShowTimer(bool show) {
  if (m_pTimerBK) m_pTimerBK->setVisible(show);
  if (m_pTimerDigits) m_pTimerDigits->setVisible(show);
}

// ---- framework events ----

void CTieRenGame::OnEventUpdateTableBaseGold() {
  if (m_pBaseGoldLabel) m_pBaseGoldLabel->setString(Kestov::string_format2_t("%d", GetBaseScore()));
}

void CTieRenGame::OnResetTable() {
  // Hiding the digits alone would leave update counting, and an old countdown could then submit
  // during the next hand.
  m_fRemainingTime = 0;
  ShowTimer(false);
}

// Ids up to 6 use the common folder and higher ones the poker folder: 7 with male set gives
// GameSound/HeBeiPhrase/poker/male/7.mp3.
std::string CTieRenGame::PhraseSound(int phraseId, bool male) const {
  return Kestov::string_format2_t(
      phraseId <= 6 ? "GameSound/HeBeiPhrase/common/%s/%d.mp3" : "GameSound/HeBeiPhrase/poker/%s/%d.mp3",
      male ? "male" : "female", phraseId);
}

// ---- banker, deal and arrangement ----

void CTieRenGame::OnBankerMsg(trelon::MSG_TRSX_BANKER& m) {
  const int banker = m.banker.Get();
  // The seats are reset before the banker is shown, so the reset cannot wipe the new mark; a chair
  // that yields no seat just skips the display.
  for (CTieRenPlayer* seat : Seats()) seat->Reset();
  if (CTieRenPlayer* seat = SeatOfChair(banker, "banker")) seat->ShowSelectBanker(true, true);
}

void CTieRenGame::OnSendCardMsg(trelon::MSG_TRSX_SENDCARD& m) {
  m_bShowSoundPlayed = false;
  m_bLocalCardsShown = false;
  const int players = StartHand();
  const std::string cards = ReadHand(m.cards.Get(), "deal");
  // The bytes are kept because the cards are dealt face down; OnShowMyCard reads them later.
  for (size_t i = 0; i < kHandSize; ++i) m_localCards[i] = static_cast<uint8_t>(cards[i]);

  DealFaceDown(6, players);
  Effect("GameSound/trsx/effect/Start.mp3");
}

void CTieRenGame::OnShowMyCard() {
  // Once only a deal: the cards may since lie arranged in another order.
  if (m_bLocalCardsShown) return;
  m_bLocalCardsShown = true;
  GetLocalSeat()->ShowHandCard(std::string(m_localCards, m_localCards + kHandSize));
}

void CTieRenGame::OnMatchingCardMsg(trelon::MSG_TRSX_MATCHINGCARD& m) {
  ShowTimer(true);
  StartTimer(20);
  // The phase may begin before the deal has turned the local cards up: they turn
  // now, so that the board opens over them and the time-out has a hand to send.
  OnShowMyCard();
  // Each seat in the hand gets this call, unlike in Restore, which calls StartMakeNiu for the
  // local seat alone.
  for (CTieRenPlayer* seat : Seats()) {
    if (IsInHand(seat)) seat->StartMakeNiu(0, m.cards.Get(), false);
  }
}

void CTieRenGame::OnShowCardMsg(trelon::MSG_TRSX_SHOWCARD& m) {
  CTieRenPlayer* seat = SeatOfChair(m.chair.Get(), "shown group");
  if (!seat) return;
  // The show has begun: the countdown stops without a time-out.
  m_fRemainingTime = 0;
  ShowTimer(false);
  m_pDimLayer->setVisible(true);
  seat->ShowNiu(m.jhType.Get(), ReadHand(m.cards.Get(), "shown group"), m.stage.Get());
  // Later groups of the same hand stay silent until the next deal clears the flag.
  if (!m_bShowSoundPlayed) {
    Effect("GameSound/trsx/effect/finishShow.mp3");
    m_bShowSoundPlayed = true;
  }
}

void CTieRenGame::OnShowFinishMsg(trelon::MSG_TRSX_SHOWFINISH& m) {
  CTieRenPlayer* seat = SeatOfChair(m.chair.Get(), "finished");
  if (!seat) return;
  seat->ShowFinish(m.finished.Get());
  Effect("GameSound/trsx/effect/finish.mp3");
}

void CTieRenGame::OnShowStageScoreMsg(trelon::MSG_TRSX_SHOWSTAGESCORE& m) {
  CTieRenPlayer* seat = SeatOfChair(m.chair.Get(), "stage score");
  if (!seat) return;
  seat->ShowScoreNum(m.score.Get(), m.stage.Get(), m.chair.Get());
}

void CTieRenGame::OnBoomMsg(trelon::MSG_TRSX_GREAT& m) {
  const float s = S();
  for (int chair = 0; chair < kChairCount; ++chair) {
    // amountsByChair is indexed by server chair while seats are looked up by view, so CalcViewId
    // has to translate first.
    CTieRenPlayer* seat = GetSeat(CalcViewId(chair));
    if (!seat || !IsInHand(seat)) continue;
    engine::Node* text = CreateScoreText(ListAt(m.amountsByChair, chair), 23 * s);
    text->setPosition(seat->GetWinLoseGoldPos());
    m_pMainLayer->addChild(text, 1);
    // The text removes itself after rising for one second, whereas AddScoreText leaves its text on
    // the effects layer.
    text->runAction(engine::Sequence::create(engine::MoveBy::create(1.0f, Point(0, 100 * s)),
                                             engine::RemoveSelf::create()));
  }
}

// ---- game end ----

void CTieRenGame::OnGameEndMsg(trelon::MSG_TRSX_GAMEEND& m) {
  // TRSX shows no phase banner; the game end removes one all the same.
  int scores[5];
  // The loop writes kChairCount entries into a fixed array of five, so the array must grow with
  // that constant.
  for (int i = 0; i < kChairCount; ++i) scores[i] = ListAt(m.scoresByChair, i);
  EndHand(scores, m.banker.Get());
}

float CTieRenGame::StartGameEnd(int localScore) { return DoGameEndAni(localScore); }

// The returned 2.83 covers the wait of 2.0 before PlayGameEnd and leaves about 0.83 after it, so
// the two figures must change together.
float CTieRenGame::DoGameEndAni(int score) {
  After(2.0f, [this, score] { PlayGameEnd(score); });
  return 2.8333333f;
}

void CTieRenGame::PlayGameEnd(int score) {
  // A score of exactly 0 is a draw with its own animation. The three names match files listed in
  // kArmatureFiles.
  const char* name = score > 0 ? "winAnimation" : score == 0 ? "pingjuAnimation" : "loseAnimation";
  PlayEndAnimation(name);
}

void CTieRenGame::AddScoreText(nnfamily::CBankerSeat* seat, int score) {
  engine::Node* text = CreateScoreText(score, 23);
  text->setPosition(seat->GetWinLoseGoldPos());
  m_pEffectsLayer->addChild(text);
  text->runAction(engine::MoveBy::create(1.0f, Point(0, 100 * S())));
}

// ---- reconnect and a seat taken mid-game ----

template <class Message>
void CTieRenGame::Restore(const Message& m, bool reconnect) {
  // ReadRestore brings both message types into one HandRestore, so the rest depends only on the
  // phase and the reconnect flag.
  const HandRestore r = ReadRestore(m);
  m_bLocalCardsShown = true;  // the restored cards come face up or stay face-down
  const std::string faceDown(kHandSize, '\0');
  // Once any chair's next group is out, every stage score before it has been shown.
  bool stageBegun[3] = {false, false, false};
  for (const ChairState& c : r.chairs) {
    // If one chair has shown group 2, stageBegun[1] is true and each restored seat gets its stage
    // 1 score, even a seat that has not shown that group yet.
    for (int k = 0; k < 3; ++k) stageBegun[k] = stageBegun[k] || c.shown[k];
  }
  for (int i = 0; i < kChairCount; ++i) {
    const ChairState& c = r.chairs[i];
    auto* seat = static_cast<CTieRenPlayer*>(RestartSeat(i, c.playing));
    if (!seat) continue;
    // Phase 4 is restored alike for both messages: the cards are handed over first, then the
    // groups already shown in stage order, then the scores.
    if (r.phase == 4) {
      if (i == r.banker) seat->SetBanker(true);
      if (c.finished) seat->ShowFinish(true);
      seat->SendHandCard(c.cards, 6);
      for (int k = 0; k < 3; ++k) {
        if (c.shown[k]) seat->ShowNiu(c.jhType, c.cards, k + 1);
      }
      if (stageBegun[1]) seat->ShowScoreNum(c.score1, 1);
      if (stageBegun[2]) seat->ShowScoreNum(c.score2, 2);
    } else if (reconnect && r.phase == 3) {
      if (i == r.banker) seat->SetBanker(true);
      // The other seats get zero bytes, which are face-down cards; only the local seat goes on to
      // the timer and its real cards.
      if (seat != m_seats[0]) {
        seat->SendHandCard(faceDown, 6);
        if (c.finished) seat->ShowFinish(true);
        continue;
      }
      ShowTimer(true);
      StartTimer(static_cast<float>(r.remainingMs / 1000));
      seat->SendHandCard(r.localCards, 6);
      // A hand already finished is not opened for arranging again. An unfinished one goes back to
      // StartMakeNiu with the restored card type and true as the last argument, where the live
      // matching message passes 0 and false.
      if (c.finished) {
        seat->ShowHandReconnect();
      } else {
        seat->StartMakeNiu(r.cardType, r.localCards, true);
      }
    } else if (!reconnect) {
      // A seat taken mid-game sees face-down cards at each playing chair, the local view included;
      // on a reconnect outside phases 3 and 4 nothing follows RestartSeat.
      if (i == r.banker) seat->SetBanker(true);
      seat->SendHandCard(faceDown, 6);
      if (c.finished) seat->ShowFinish(true);
    }
  }
}

void CTieRenGame::OnReconnectMsg(trelon::MSG_TRSX_RECONNECT& m) { Restore(m, true); }

void CTieRenGame::OnGameStateMsg(trelon::MSG_TRSX_GAMESTATE& m) { Restore(m, false); }

}  // namespace TRSX
