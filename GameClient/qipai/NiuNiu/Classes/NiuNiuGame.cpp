/*
 * Runs the five-chair NiuNiu table by turning each server message into calls on the seats, the tip
 * and the sounds. The constructor wires one handler to each message type, and Layout builds the
 * scene that those handlers draw on. A hand normally goes from the deal through bids, banker, bets
 * and shown cards to the end, while Restore rebuilds the seats at one of these points from a
 * single message. A tied banker takes a detour: the chair and bet limit are stored, a timed spin
 * runs, and betting opens only when the spin finishes. The four local cards are likewise stored at
 * the deal and shown later by OnShowMyCard.
 */
#include "NiuNiuGame.h"

#include <cstdlib>

#include "GameEngine/IGameEngine.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/ServiceClock.h"
#include "NiuNiuProtocol.h"
#include "BankerTableWidgets.h"
#include "UI/Button.h"
#include "util/MyLog.h"
#include "util/StringFormat.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"

using engine::Point;

namespace {

// The start animation is not in this list; OnSendCardMsg loads it by itself before playing it.
const char* const kArmatureFiles[4] = {
    "game/niuniu/animset/niuniuAnimation/niuniuAnimation.csb",
    "game/niuniu/animset/winAnimation/winAnimation.csb",
    "game/niuniu/animset/loseAnimation/loseAnimation.csb",
    "game/niuniu/animset/selbankerAnimation/selbankerAnimation.csb",
};

}  // namespace

// kStyle below hands this text to the base, with the line breaks and tabs already in it.
const char* const CNiuNiuGame::kRulesText =
    "牌型介绍：\n"
    "\t\t\t1、没牛：三张相加不为10的倍数。\n"
    "\t\t\t2、有牛：三张牌相加为10的倍数，另外2张牌相加的余数。 \n"
    "\t\t\t3、牛牛：三张牌相加为10的倍数，另外2张牌相加为10的倍数。 \n"
    "\t\t\t4、五花牛：五张牌为花牌（JQK）。 \n"
    "\t\t\t5、炸弹：五张牌中有四张完全一样。 \n"
    "\t\t\t6、无小牛：五张牌均小于5，且相加小于10。 \n"
    "\t\t\t大小比较： \n"
    "\t\t\t1、基本牌型比较：无小牛>五花牛>炸弹>牛牛>有牛>没牛。\n"
    "\t\t\t2、有牛牌型比较：牛九>牛八>牛七>牛六>牛五>牛四>牛三>\n"
    "牛二>牛一。\n"
    "\t\t\t3、数字大小比较：K>Q>J>10>9>8>7>6>5>4>3>2>A。\n"
    "\t\t\t4、花色大小比较：黑桃>红桃>梅花>方块。";

// The array size is repeated in the header and as the 10 after kPhrases in kStyle, so a phrase
// added here needs all three changed.
const char* const CNiuNiuGame::kPhrases[10] = {
    "你的牌打得也太好了！",
    "和你合作真是太愉快了！",
    "快点吧！我等到花儿都谢了！",
    "不怕神一样的对手，就怕猪一样的队友！",
    "投降输一半，速度投降吧！",
    "吐了个槽的，真是一个悲剧呀！",
    "一手烂牌臭到底！",
    "怎么炸弹这么多，我都被炸晕了！",
    "不要吵啦，有什么好吵的，专心玩牌吧！",
    "大清早的，鸡都还没叫，慌什么嘛！",
};

namespace {

// The values are matched to the fields of TableStyle by position, so their order must not change.
// The 4 and the 10 are the lengths of kArmatureFiles and kPhrases, and the block of points has
// five rows, as many as the table has chairs.
const nnfamily::TableStyle kStyle = {
    trelon::PID_NIUNIU,
    "NiuNiu",
    false,
    false,
    kArmatureFiles,
    4,
    "GameSound/NN/bkMusic.mp3",
    "牛牛",
    CNiuNiuGame::kRulesText,
    "又赢了，人生真是寂寞如雪啊。还有挑战的没？",
    CNiuNiuGame::kPhrases,
    10,
    {
        {Point(-10, 74), Point(0, 0.5f), 0, 0},
        {Point(-103, 0), Point(1, 0.5f), 3, 1},
        {Point(-103, -13), Point(1, 0.5f), 3, 1},
        {Point(103, 13), Point(0, 0.5f), 0, 0},
        {Point(0, 74), Point(0, 0.5f), 0, 0},
    },
    "game/niuniu/game_head_goldIcon.png",
    "GameSound/NN/effect/coins.mp3",
    {"game/niuniu/start.png", "game/niuniu/changeTable.png", "game/niuniu/share.png"},
    0,
};

}  // namespace

// ---- the module ----

IGameModule* IGameModule_get5002() {
  // The static is built on the first call and lives until the program ends, so the returned
  // pointer stays valid for whoever keeps it.
  static CTableModuleT<CNiuNiuGame> module(trelon::PID_NIUNIU);
  return &module;
}
// The registration passes the function, not its result, so this line alone does not build the
// module.
KESTOV_REGISTER_GAME_MODULE(trelon::PID_NIUNIU, IGameModule_get5002);

// ---- construction and layout ----

CNiuNiuGame::CNiuNiuGame() : CBankerTableT(kStyle) {
  Listen<trelon::MSG_NN_SENDCARD>([this](trelon::MSG_NN_SENDCARD& m) { OnSendCardMsg(m); });
  Listen<trelon::MSG_NN_QIANG>([this](trelon::MSG_NN_QIANG& m) { OnQiangMsg(m); });
  Listen<trelon::MSG_NN_BANKER>([this](trelon::MSG_NN_BANKER& m) { OnBankerMsg(m); });
  Listen<trelon::MSG_NN_DOWNCHIP>([this](trelon::MSG_NN_DOWNCHIP& m) { OnDownChipMsg(m); });
  Listen<trelon::MSG_NN_DOWNCHIP_FINISHED>(
      [this](trelon::MSG_NN_DOWNCHIP_FINISHED& m) { OnDownChipFinishedMsg(m); });
  Listen<trelon::MSG_NN_SHOWCARD>([this](trelon::MSG_NN_SHOWCARD& m) { OnShowCardMsg(m); });
  Listen<trelon::MSG_NN_GAMEEND>([this](trelon::MSG_NN_GAMEEND& m) { OnGameEndMsg(m); });
  Listen<trelon::MSG_NN_RECONNECT>([this](trelon::MSG_NN_RECONNECT& m) { OnReconnectMsg(m); });
  Listen<trelon::MSG_NN_GAMESTATE>([this](trelon::MSG_NN_GAMESTATE& m) { OnGameStateMsg(m); });
}

CNiuNiuGame::~CNiuNiuGame() = default;

// Children with the same z order are drawn in the order they are added, so the background must
// come first, then the corners, the table picture, the label and the card layers. The effects
// layer gets 10000 to stay above nodes added later with the default order.
void CNiuNiuGame::Layout() {
  const float s = S();
  const float sw = SW();
  const engine::Size win = Win();
  const float W = win.width, H = win.height;

  // The rectangle is divided by s because the sprite is scaled by s afterwards, which leaves a
  // width of sw * 1024 on screen. With sw = 1 and s = 0.5 it is 2048 wide and is drawn 1024 wide.
  engine::Sprite* background =
      engine::Sprite::create("game/niuniu/bk/tableBk.png", engine::Rect(0, 0, sw * 1024 / s, 1024));
  if (background) {
    // Horizontal repeat fills a rectangle wider than the picture with further copies, while the
    // vertical clamp keeps the top and bottom edges from blending into each other. OpenGL ES 2
    // allows repeat only for textures whose sides are powers of two.
    engine::TexParams params;
    params.minFilter = GL_LINEAR;
    params.magFilter = GL_LINEAR;
    params.wrapS = GL_REPEAT;
    params.wrapT = GL_CLAMP_TO_EDGE;
    background->getTexture()->setTexParameters(params);
    background->setAnchorPoint(Point(0, 0));
    background->setScale(s);
    addChild(background);
  }
  AddCorners("game/niuniu/bk/", s);
  if (engine::Sprite* table = engine::Sprite::create("game/niuniu/bk/table.png")) {
    table->setScale(s);
    table->setPosition(Point(W / 2, H / 2));
    addChild(table);
  }
  m_pBaseLabel =
      engine::LabelTTF::create(Kestov::string_format2_t("底分：%d", GetBaseScore()), "arial", 24 * s);
  m_pBaseLabel->setColor(engine::Color3B(122, 84, 24));
  m_pBaseLabel->setPosition(Point(W / 2, H / 2 - 115 * s));
  addChild(m_pBaseLabel);

  m_pDealLayer = engine::Layer::create();
  addChild(m_pDealLayer);
  m_pHandLayer = engine::Layer::create();
  addChild(m_pHandLayer);
  m_pEffectsLayer = engine::Layer::create();
  addChild(m_pEffectsLayer, 10000);

  AddSeats<CNiuNiuPlayer>(this, 0);

  AddSideButtons("Wood", {H - 55, H - 145, H / 2 - 100, H - 580});
  nnfamily::AddTaskIcon(this, Point(50, 200));

  MatchResData match;
  match.awardGamePicture = "game/niuniu/NNmatchName.png";
  CreateMatchPanel(Point(107 * s, H - 40 * s), match);
  nnfamily::AddTrumpet(this, Point(W / 2, H - 30), 20000);
}

// ---- seats and tips ----

void CNiuNiuGame::ShowNNTipMsg(int type, bool flag) {
  HideNNTipMsg();
  CNiuNiuTip* tip = CNiuNiuTip::create(type, flag);
  m_pTip = tip;
  if (tip) addChild(tip);
}

// ---- framework events ----

void CNiuNiuGame::OnEventUpdateTableBaseGold() {
  // The label exists only once Layout has run, so an earlier change of the stake is skipped here;
  // Layout reads the current stake itself.
  if (m_pBaseLabel) m_pBaseLabel->setString(Kestov::string_format2_t("底分：%d", GetBaseScore()));
}

void CNiuNiuGame::OnResetTable() {
  // Removing with cleanup also stops the shade's actions, so neither DoSelectBanker nor
  // OnSelectBankerFinished fires afterwards. The pointer is cleared because IsSpinning and the
  // next removal test it.
  if (m_pSpinShade) m_pSpinShade->removeFromParentAndCleanup(true);
  m_pSpinShade = nullptr;
}

// The phrase number goes straight into the file name: phrase 3 in a male voice gives
// GameSound/PuTongHuaPhrase/poker/male/3.mp3.
std::string CNiuNiuGame::PhraseSound(int phraseId, bool male) const {
  return Kestov::string_format2_t("GameSound/PuTongHuaPhrase/poker/%s/%d.mp3", male ? "male" : "female",
                                  phraseId);
}

// ---- the deal and the bids ----

void CNiuNiuGame::OnSendCardMsg(trelon::MSG_NN_SENDCARD& m) {
  const int players = StartHand();
  const std::string cards = niuniu::ReadCards(m.cards.Get(), 4, "deal");
  // Kept until OnShowMyCard turns the local cards up, as the message is gone by then.
  for (int i = 0; i < 4; ++i) m_localCards[i] = static_cast<uint8_t>(cards[i]);

  // The armature data must be loaded before PlayOnce can build the animation by name.
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      "game/niuniu/animset/startAnimation/startAnimation.csb");
  engine::Armature* start = nnfamily::PlayOnce("startAnimation", "play");
  start->setPosition(Point(Win().width / 2, Win().height / 2));
  start->setScale(S());
  addChild(start);

  DealFaceDown(5, players);
  Effect("GameSound/NN/effect/Start.mp3");
}

// Turns up the four stored cards and opens the bidding for the local player, so OnSendCardMsg has
// to have filled m_localCards for this hand.
void CNiuNiuGame::OnShowMyCard() {
  GetLocalSeat()->ShowHandCard(std::string(m_localCards, m_localCards + 4));
  GetLocalSeat()->StartCallBank();
  ShowNNTipMsg(CNiuNiuTip::NN_TIP_QIANG, false);
}

// The format must hold exactly two %s, first the voice folder and then the name. Sounds with only
// one, such as those for bids, call Effect directly.
void CNiuNiuGame::PlaySexSound(const char* format, const char* name, bool male) {
  Effect(Kestov::string_format2_t(format, male ? "male" : "female", name));
}

// A bid of 0 has its own sound, and any other amount shares one. The waiting tip appears only when
// the bid is the local player's, so another player's bid leaves the local prompt alone.
void CNiuNiuGame::OnQiangMsg(trelon::MSG_NN_QIANG& m) {
  CNiuNiuPlayer* seat = SeatOfChair(m.chair.Get(), "bid");
  if (!seat) return;
  seat->OnUserCallBank(m.bid.Get());
  Effect(
      Kestov::string_format2_t(m.bid.Get() == 0 ? "GameSound/NN/%s/qiang_0.mp3" : "GameSound/NN/%s/qiang.mp3",
                               seat->IsMale() ? "male" : "female"));
  if (seat == m_seats[0]) ShowNNTipMsg(CNiuNiuTip::NN_TIP_QIANG_WAIT, false);
}

// ---- the banker ----

void CNiuNiuGame::ShowBankerTip() {
  if (m_seats[0]->IsBanker()) {
    ShowNNTipMsg(CNiuNiuTip::NN_TIP_DOWNCHIP_WAIT, true);
  } else {
    ShowNNTipMsg(CNiuNiuTip::NN_TIP_DOWNCHIP, false);
  }
}

// Either settles the banker at once or, for a random pick with tied bidders, stores the result and
// leaves the seats to OnSelectBankerFinished. Both ways end with one banker marked, StartDownChip
// called on the other seats in the hand and the matching tip shown.
void CNiuNiuGame::OnBankerMsg(trelon::MSG_NN_BANKER& m) {
  const int banker = m.banker.Get();
  if (!niuniu::IsChair(banker)) {
    Kestov::MyLogError("NiuNiu", "banker: refused chair %d", banker);
    return;
  }
  const uint8_t limit = static_cast<uint8_t>(m.betLimit.Get());
  if (m.random.Get()) {
    // The spin ends long after this message is gone, so the chair and the limit are kept in
    // members for OnSelectBankerFinished.
    m_cBankerChair = static_cast<uint8_t>(banker);
    m_cBetLimit = limit;
    // OnSelectBanker divides by the number of tied chairs, so it may be entered only when at least
    // one is marked.
    bool anyTied = false;
    for (int chair = 0; chair < 5; ++chair)
      anyTied = anyTied || niuniu::ByteAt(m.tiedByChair.Get(), chair) != 0;
    if (anyTied) {
      OnSelectBanker(m.tiedByChair.Get());
      HideNNTipMsg();
      // Leaving here keeps the betting closed while the spin runs.
      return;
    }
    // A random pick among no tied bidder: nothing to spin over; the banker stands.
    Kestov::MyLogError("NiuNiu", "banker: a random pick that marks no tied bidder; chair %d taken", banker);
  }
  for (CNiuNiuPlayer* seat : Seats()) {
    if (!IsInHand(seat)) continue;
    if (seat->GetChairId() == banker) {
      seat->SetBanker(true);
      seat->ShowSelectBanker(true, true);
    } else {
      seat->CleanQiangSign();
      seat->StartDownChip(limit);
    }
  }
  ShowBankerTip();
}

// Lists the tied seats and runs the highlight over them on a timer. At least one of the five
// chairs must be marked, because the step count divides by the size of the list.
void CNiuNiuGame::OnSelectBanker(const std::string& tiedByChair) {
  m_spinList.clear();
  m_nSpinCounter = 0;
  for (int chair = 0; chair < 5; ++chair) {
    if (niuniu::ByteAt(tiedByChair, chair) == 0) continue;
    // Seats are compared by view in DoSelectBanker, so chairs are converted here. The list holds
    // bytes, hence a negative view is stored as 0xFF.
    const int view = CalcViewId(chair);
    m_spinList.push_back(static_cast<uint8_t>(view < 0 ? 0xFF : view));
  }
  // A spin still running is stopped with its shade; otherwise its finish would also fire and open
  // the betting a second time.
  if (m_pSpinShade) m_pSpinShade->removeFromParentAndCleanup(true);
  engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 127));
  addChild(shade);
  m_pSpinShade = shade;
  // Whole rounds come first, as many as fit in 20 steps, and then the chair number is added. Three
  // tied bidders give 3 * 6 = 18 steps, and banker chair 2 makes it 20.
  const unsigned n = static_cast<unsigned>(m_spinList.size());
  // The spin's length follows the banker's chair number, not its place in the list.
  const unsigned steps = n * (20 / n) + m_cBankerChair;
  // The highlight moves before the wait, so the first seat lights up without delay.
  engine::FiniteTimeAction* step = engine::Sequence::create(
      engine::CallFunc::create([this] { DoSelectBanker(); }), engine::DelayTime::create(0.1f));
  // The ease changes the pace but not the length: 20 steps still take 2 seconds, quick at first
  // and slower towards the end. The finish callback belongs to the shade, so it is lost if the
  // shade is removed early.
  shade->runAction(
      engine::Sequence::create(engine::EaseOut::create(engine::Repeat::create(step, steps), 2.0f),
                               engine::CallFunc::create([this, shade] { OnSelectBankerFinished(shade); })));
}

// One step of the spin: lights the seat whose turn it is and unlights the others in the hand. The
// counter only grows and is wrapped by the list size, so with two tied seats the calls light
// entries 0, 1, 0, 1 and so on.
void CNiuNiuGame::DoSelectBanker() {
  if (m_spinList.empty()) return;
  const uint8_t c = m_spinList[m_nSpinCounter % m_spinList.size()];
  ++m_nSpinCounter;
  for (CNiuNiuPlayer* seat : Seats()) {
    if (IsInHand(seat)) seat->ShowSelectBanker(seat->GetViewId() == c, false);
  }
}

// Marks the banker from m_cBankerChair, not from the seat where the highlight stopped, and so
// always shows the server's choice. It then does for the other seats what OnBankerMsg does when
// there is no spin, using the stored limit.
void CNiuNiuGame::OnSelectBankerFinished(engine::Node* layer) {
  const int bv = CalcViewId(m_cBankerChair);
  for (CNiuNiuPlayer* seat : Seats()) {
    if (!IsInHand(seat)) continue;
    if (seat->GetViewId() == bv) {
      seat->ShowSelectBanker(true, true);
      seat->SetBanker(true);
    } else {
      seat->ShowSelectBanker(false, false);
      seat->CleanQiangSign();
      seat->StartDownChip(m_cBetLimit);
    }
  }
  ShowBankerTip();
  // Clearing the pointer now ends IsSpinning and keeps OnResetTable from touching a node that is
  // about to remove itself.
  m_pSpinShade = nullptr;  // it fades out on its own
  layer->runAction(engine::Sequence::create(engine::FadeTo::create(0.5f, 1), engine::DelayTime::create(0.01f),
                                            engine::RemoveSelf::create()));
}

// ---- bets and declarations ----

void CNiuNiuGame::OnDownChipMsg(trelon::MSG_NN_DOWNCHIP& m) {
  CNiuNiuPlayer* seat = SeatOfChair(m.chair.Get(), "bet");
  if (!seat) return;
  seat->OnUserDownChip(m.bet.Get());
  if (seat == m_seats[0]) ShowNNTipMsg(CNiuNiuTip::NN_TIP_DOWNCHIP_WAIT, false);
}

// The full five cards arrive here together with their type, and both are passed alike to each seat
// in the hand. The old tip is taken down before the seats change over to declaring.
void CNiuNiuGame::OnDownChipFinishedMsg(trelon::MSG_NN_DOWNCHIP_FINISHED& m) {
  HideNNTipMsg();
  const std::string cards = niuniu::ReadCards(m.cards.Get(), 5, "fifth card");
  for (CNiuNiuPlayer* seat : Seats()) {
    if (IsInHand(seat)) seat->StartMakeNiu(m.cardType.Get(), cards, false);
  }
  ShowNNTipMsg(CNiuNiuTip::NN_TIP_SELNIU, false);
}

void CNiuNiuGame::OnShowCardMsg(trelon::MSG_NN_SHOWCARD& m) {
  CNiuNiuPlayer* seat = SeatOfChair(m.chair.Get(), "shown cards");
  if (!seat) return;
  const int type = m.cardType.Get();
  seat->ShowNiu(type, niuniu::ReadCards(m.cards.Get(), 5, "shown cards"));
  // Indexed by hand type: 0 to 9 by number, 10 for niu niu, then the three special hands. Type 10
  // in a male voice plays GameSound/NN/male/niu_niu.mp3.
  static const char* const kNames[14] = {"0", "1", "2", "3",   "4",      "5",     "6",
                                         "7", "8", "9", "niu", "zhadan", "wuhua", "wuxiao"};
  // The range test protects the array; a type outside 0 to 13 still shows its cards but plays no
  // sound.
  if (type >= 0 && type <= 13) PlaySexSound("GameSound/NN/%s/niu_%s.mp3", kNames[type], seat->IsMale());
}

// ---- game end ----

void CNiuNiuGame::OnGameEndMsg(trelon::MSG_NN_GAMEEND& m) {
  int scores[5];
  for (int i = 0; i < 5; ++i) scores[i] = niuniu::ListAt(m.scoresByChair, i);
  EndHand(scores, m.banker.Get());
}

// A score of exactly 0 counts as not won and plays the losing animation.
float CNiuNiuGame::StartGameEnd(int localScore) { return DoGameEndAni(localScore > 0); }

// The result is a time in seconds, handed back to the caller of StartGameEnd; it is a fixed
// number, so a change to either animation's length does not alter it.
float CNiuNiuGame::DoGameEndAni(bool win) {
  PlayEndAnimation(win ? "winAnimation" : "loseAnimation");
  return 0.8333333f;
}

// The text starts at the seat's win or lose position and climbs 40 scaled units in one second, on
// the effects layer so that cards do not cover it.
void CNiuNiuGame::AddScoreText(nnfamily::CBankerSeat* seat, int score) {
  engine::Node* text = nnfamily::CreateScoreText("game/niuniu/gameend/", score, 23);
  text->setPosition(seat->GetWinLoseGoldPos());
  m_pEffectsLayer->addChild(text);
  text->runAction(engine::MoveBy::create(1.0f, Point(0, 40 * S())));
}

// ---- reconnect and a seat taken mid-hand ----

template <class Message>
void CNiuNiuGame::Restore(const Message& m) {
  const niuniu::HandRestore r = niuniu::ReadRestore(m);
  const int p = r.phase, b = r.banker;
  // The length is given because the bytes are zero; the string must still count as five cards.
  const std::string faceDown(5, '\0');
  for (int i = 0; i < 5; ++i) {
    const niuniu::ChairState& c = r.chairs[i];
    auto* seat = static_cast<CNiuNiuPlayer*>(RestartSeat(i, c.playing));
    if (!seat) continue;
    // Shown cards win over the local hand, so a local player who has already declared sees the
    // declared hand and not the plain one.
    if (p == 3 && c.hasShown) {
      seat->ShowNiu(c.shownType, c.shownCards);
    } else if (seat == m_seats[0] && r.hasLocalHand) {
      seat->SendHandCard(r.localCards, 5);
    } else {
      seat->SendHandCard(faceDown, 5);
    }
    // During bidding there is no banker yet, so r.banker is used only in the later phases.
    if (p != 1 && i == b) seat->SetBanker(true);
    // While bidding, each bid made so far is shown; later only the banker's bid remains. In phase
    // 2 with banker chair 1, chair 1 shows its bid, and chair 3 shows a bet if it has one.
    if ((p == 1 && c.hasBid) || (p != 1 && i == b)) seat->OnUserCallBank(c.bid);
    if ((p == 2 && c.hasBet) || (p == 3 && i != b)) seat->OnUserDownChip(c.bet);
  }
  // Without a local hand the player is only watching, so no controls are opened.
  if (!r.hasLocalHand) return;
  const int local = m_seats[0]->GetChairId();
  // The chair is used as an index into r.chairs on the next line, so it must be 0 to 4.
  if (!niuniu::IsChair(local)) return;
  const niuniu::ChairState& mine = r.chairs[local];
  // At most one branch opens controls, and none does when the step is already done. The banker
  // never bets, hence the extra test in phase 2.
  if (p == 1 && !mine.hasBid) {
    GetLocalSeat()->StartCallBank();
  } else if (p == 2 && !mine.hasBet && local != b) {
    GetLocalSeat()->StartDownChip(25);
  } else if (p == 3 && !mine.hasShown) {
    GetLocalSeat()->StartMakeNiu(r.localType, r.localCards, true);
  }
}

void CNiuNiuGame::OnReconnectMsg(trelon::MSG_NN_RECONNECT& m) { Restore(m); }

void CNiuNiuGame::OnGameStateMsg(trelon::MSG_NN_GAMESTATE& m) { Restore(m); }
