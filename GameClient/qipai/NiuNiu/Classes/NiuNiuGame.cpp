#include "NiuNiuGame.h"

#include <cstdlib>

#include "GameEngine/IGameEngine.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/ServiceClock.h"
#include "NiuNiuProtocol.h"
#include "BankerTableWidgets.h"
#include "UI/Button.h"
#include "component/gamerule/GameRulePanel.h"
#include "component/tablechat/PhraseChatDlg.h"
#include "util/MyLog.h"
#include "util/StringFormat.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"

using engine::Point;

namespace {

const char* const kArmatureFiles[4] = {
    "game/niuniu/animset/niuniuAnimation/niuniuAnimation.csb",
    "game/niuniu/animset/winAnimation/winAnimation.csb",
    "game/niuniu/animset/loseAnimation/loseAnimation.csb",
    "game/niuniu/animset/selbankerAnimation/selbankerAnimation.csb",
};

float S() { return IGameEngine::shareGameEngine()->GetScreenScale(); }
float SW() { return IGameEngine::shareGameEngine()->GetScreenScaleW(); }
engine::Size Win() { return engine::Director::getInstance()->getWinSize(); }
void Effect(const std::string& file) { IGameEngine::shareGameEngine()->PlaySndEffect(file.c_str()); }

CButton* AddButton(engine::Node* parent, const char* image, const Point& at, engine::Ref* target,
                   engine::SEL_MenuHandler handler) {
  CButton* button = CButton::create(image);
  button->m_nPressStyle = 2;
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, target, handler);
  button->setPosition(at);
  parent->addChild(button);
  return button;
}

// Plays an armature's movement once; it stops and leaves its parent when done.
engine::Armature* PlayOnce(const char* name, const char* movement) {
  engine::Armature* armature = engine::Armature::create(name);
  armature->getAnimation()->setMovementEventCallFunc(
      [](engine::Armature* a, engine::MovementEventType type, const std::string&) {
        if (type != engine::MovementEventType::COMPLETE) return;
        a->getAnimation()->stop();
        a->runAction(engine::RemoveSelf::create());
      });
  armature->getAnimation()->play(movement, -1, -1, 0);
  return armature;
}

}  // namespace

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

// ---- the module ----

namespace {

class MyGameModule : public IGameModule {
 public:
  CTableBase* CreateTable(trelon::PID pid) override {
    return pid == trelon::PID_NIUNIU ? CNiuNiuGame::create() : nullptr;
  }
};

}  // namespace

IGameModule* IGameModule_get5002() {
  static MyGameModule module;
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(trelon::PID_NIUNIU, IGameModule_get5002);

// ---- construction and layout ----

CNiuNiuGame* CNiuNiuGame::create() {
  CNiuNiuGame* game = new CNiuNiuGame();
  if (!game->init()) {
    delete game;
    return nullptr;
  }
  game->autorelease();
  return game;
}

CNiuNiuGame::CNiuNiuGame() {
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

bool CNiuNiuGame::init() {
  if (!CTableBase::init(trelon::PID_NIUNIU, 5)) return false;
  Layout();
  if (!IsLocalPlayerOnTable()) SendPeizhuoRequest();
  return true;
}

void CNiuNiuGame::Layout() {
  const float s = S();
  const float sw = SW();
  const engine::Size win = Win();
  const float W = win.width, H = win.height;

  engine::Sprite* background =
      engine::Sprite::create("game/niuniu/bk/tableBk.png", engine::Rect(0, 0, sw * 1024 / s, 1024));
  if (background) {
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
  struct Corner {
    const char* file;
    Point anchor;
    Point at;
  } const corners[4] = {
      {"game/niuniu/bk/zhuangshi_lt.png", Point(0, 1), Point(0, H)},
      {"game/niuniu/bk/zhuangshi_lb.png", Point(0, 0), Point(0, 0)},
      {"game/niuniu/bk/zhuangshi_rt.png", Point(1, 1), Point(W, H)},
      {"game/niuniu/bk/zhuangshi_rb.png", Point(1, 0), Point(W, 0)},
  };
  for (const Corner& c : corners) {
    engine::Sprite* corner = engine::Sprite::create(c.file);
    if (!corner) continue;
    corner->setScale(s);
    corner->setAnchorPoint(c.anchor);
    corner->setPosition(c.at);
    addChild(corner);
  }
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

  for (int view = 0; view < 5; ++view) {
    CNiuNiuPlayer* seat = CNiuNiuPlayer::create(view);
    seat->SetCardLayers(m_pDealLayer, m_pHandLayer);
    seat->SetClickHeadCallback([this](int viewId) { PumpUserInfo(viewId, Point(0, 0), true); });
    addChild(seat);
    m_seats[view] = seat;
  }

  AddButton(this, "game/common/TableButton/Wood/Back.png", Point(W - 50, H - 55), this,
            menu_selector(CNiuNiuGame::OnBackClick));
  AddButton(this, "game/common/TableButton/Wood/Help.png", Point(W - 50, H - 145), this,
            menu_selector(CNiuNiuGame::OnHelpClick));
  CreateVoiceChatBtn(Point(W - 50 * s, H / 2 - 100), "game/common/TableButton/Wood/Voice1.png",
                     "game/common/TableButton/Wood/Voice2.png");
  nnfamily::AddTaskIcon(this, Point(50, 200));
  AddButton(this, "game/common/TableButton/Wood/Chat.png", Point(W - 50, H - 580), this,
            menu_selector(CNiuNiuGame::OnChatClick));

  MatchResData match;
  match.awardGamePicture = "game/niuniu/NNmatchName.png";
  CreateMatchPanel(Point(107 * s, H - 40 * s), match);
  nnfamily::AddTrumpet(this, Point(W / 2, H - 30), 20000);
}

void CNiuNiuGame::OnBackClick(engine::Ref*) { SendLeaveSceneRequest(); }

void CNiuNiuGame::OnHelpClick(engine::Ref*) {
  if (CGameRulePanel* rules = CGameRulePanel::create("牛牛", kRulesText)) addChild(rules, 1000);
}

void CNiuNiuGame::OnChatClick(engine::Ref*) { PumpChatDlg(); }

void CNiuNiuGame::onEnter() {
  CTableBase::onEnter();
  for (const char* file : kArmatureFiles)
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
}

void CNiuNiuGame::onExit() {
  CTableBase::onExit();
  for (const char* file : kArmatureFiles)
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);
}

void CNiuNiuGame::startBKMusic(float) {
  IGameEngine::shareGameEngine()->PlayBackgroundMusic("GameSound/NN/bkMusic.mp3");
}

// ---- seats and tips ----

CNiuNiuPlayer* CNiuNiuGame::GetPlayerByChairId(int chair) {
  for (CNiuNiuPlayer* seat : m_seats) {
    if (seat->GetChairId() == chair) return seat;
  }
  return nullptr;
}

CNiuNiuPlayer* CNiuNiuGame::GetPlayerById(int32_t userId) {
  for (CNiuNiuPlayer* seat : m_seats) {
    if (seat->GetUserId() == userId) return seat;
  }
  return nullptr;
}

CNiuNiuPlayer* CNiuNiuGame::SeatOfChair(int chair, const char* message) {
  if (!niuniu::IsChair(chair)) {
    Kestov::MyLogError("NiuNiu", "%s: refused chair %d", message, chair);
    return nullptr;
  }
  return GetPlayerByChairId(chair);
}

void CNiuNiuGame::ShowNNTipMsg(int type, bool flag) {
  HideNNTipMsg();
  m_pTip = CNiuNiuTip::create(type, flag);
  if (m_pTip) addChild(m_pTip);
}

void CNiuNiuGame::HideNNTipMsg() {
  if (m_pTip) m_pTip->removeFromParentAndCleanup(true);
  m_pTip = nullptr;
}

void CNiuNiuGame::After(float delay, std::function<void()> f) {
  runAction(
      engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(f))));
}

// ---- framework events ----

void CNiuNiuGame::OnEventUserEnter(ITablePlayer* player, bool ready, bool playing, bool, bool isLocal) {
  if (!player) return;
  CNiuNiuPlayer* seat = GetSeat(player->GetViewId());
  if (!seat) return;
  seat->OnUserEnter(player);
  seat->SetIsReady(ready);
  if (isLocal && !playing) SendReadyRequest();
}

void CNiuNiuGame::OnEventUserLeave(int32_t viewId, int32_t) {
  if (CNiuNiuPlayer* seat = GetSeat(viewId)) seat->OnUserLeave();
}

void CNiuNiuGame::OnEventUserGoldUpdate(ITablePlayer* player) {
  if (!player) return;
  if (CNiuNiuPlayer* seat = GetSeat(player->GetViewId())) seat->UpdateGold(player->GetGold());
}

void CNiuNiuGame::OnEventUserReady(ITablePlayer* player) {
  // The framework passes null for a ready notification of a user not seated here.
  if (!player) return;
  if (CNiuNiuPlayer* seat = GetPlayerById(player->GetUserId())) seat->SetIsReady(true);
}

void CNiuNiuGame::OnEventUpdateTableBaseGold() {
  if (m_pBaseLabel) m_pBaseLabel->setString(Kestov::string_format2_t("底分：%d", GetBaseScore()));
}

void CNiuNiuGame::CleanTable() {
  if (m_pEndButtons) m_pEndButtons->removeFromParentAndCleanup(true);
  m_pEndButtons = nullptr;
  m_pEffectsLayer->removeAllChildren();
  m_pHandLayer->removeAllChildren();
  m_pDealLayer->removeAllChildren();
}

void CNiuNiuGame::OnEventResetGame() {
  stopAllActions();
  // A spin under way would name a banker over the new table.
  if (m_pSpinShade) m_pSpinShade->removeFromParentAndCleanup(true);
  m_pSpinShade = nullptr;
  for (CNiuNiuPlayer* seat : m_seats) {
    seat->OnUserLeave();
    seat->Reset();
  }
  HideNNTipMsg();
  CleanTable();
  if (!IsLocalPlayerOnTable()) SendPeizhuoRequest();
}

// ---- chat ----

engine::Point CNiuNiuGame::ChatAnchor(int viewId, Point* anchor, int* arrowPlace, int* voicePlace) {
  struct Place {
    Point offset;
    Point anchor;
    int arrow;
    int voice;
  } const places[5] = {
      {Point(-10, 74), Point(0, 0.5f), 0, 0},   {Point(-103, 0), Point(1, 0.5f), 3, 1},
      {Point(-103, -13), Point(1, 0.5f), 3, 1}, {Point(103, 13), Point(0, 0.5f), 0, 0},
      {Point(0, 74), Point(0, 0.5f), 0, 0},
  };
  const Place& p = places[viewId];
  *anchor = p.anchor;
  *arrowPlace = p.arrow;
  *voicePlace = p.voice;
  return m_seats[viewId]->GetWinLoseGoldPos() + p.offset * S();
}

void CNiuNiuGame::OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) {
  if (!player || !GetSeat(player->GetViewId())) return;
  Effect(Kestov::string_format2_t("GameSound/PuTongHuaPhrase/poker/%s/%d.mp3",
                                  player->IsMale() ? "male" : "female", phraseId));
  Point anchor;
  int arrow = 0, voice = 0;
  const Point at = ChatAnchor(player->GetViewId(), &anchor, &arrow, &voice);
  nnfamily::AddTextBubble(this, text ? text : "", at, anchor, arrow, S());
}

void CNiuNiuGame::OnEventAudioChat(ITablePlayer* player, int32_t durationMs) {
  if (!player || !GetSeat(player->GetViewId())) return;
  Point anchor;
  int arrow = 0, voice = 0;
  const Point at = ChatAnchor(player->GetViewId(), &anchor, &arrow, &voice);
  nnfamily::AddVoiceBubble(this, voice, durationMs / 1000.0f, at, anchor, S());
}

void CNiuNiuGame::PumpChatDlg() {
  std::vector<Phrase> phrases;
  for (int id = 0; id < 10; ++id) phrases.push_back(Phrase{id, kPhrases[id]});
  CTableBase::PumpChatDlg(phrases);
}

// ---- the deal and the bids ----

void CNiuNiuGame::OnSendCardMsg(trelon::MSG_NN_SENDCARD& m) {
  int players = 0;
  for (CNiuNiuPlayer* seat : m_seats) {
    if (!seat->IsUserExist()) continue;
    seat->SetIsReady(false);
    seat->Reset();
    seat->OnGameStart();
    ++players;
  }
  const std::string cards = niuniu::ReadCards(m.cards.Get(), 4, "deal");
  for (int i = 0; i < 4; ++i) m_localCards[i] = static_cast<uint8_t>(cards[i]);

  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
      "game/niuniu/animset/startAnimation/startAnimation.csb");
  engine::Armature* start = PlayOnce("startAnimation", "play");
  start->setPosition(Point(Win().width / 2, Win().height / 2));
  start->setScale(S());
  addChild(start);

  float delay = 1.0f;
  float offset = 5.0f * players;
  int dealt = 0;
  for (int pass = 0; pass < 5; ++pass) {
    for (CNiuNiuPlayer* seat : m_seats) {
      if (!IsInHand(seat)) continue;
      seat->SendHandCard(0, delay, offset);
      delay += 0.1f;
      offset -= 1;
      ++dealt;
    }
  }
  After(1.0f + 0.1f * dealt + 0.15f, [this] { OnShowMyCard(); });
  Effect("GameSound/NN/effect/Start.mp3");
}

void CNiuNiuGame::OnShowMyCard() {
  GetLocalSeat()->ShowHandCard(std::string(m_localCards, m_localCards + 4));
  GetLocalSeat()->StartCallBank();
  ShowNNTipMsg(CNiuNiuTip::NN_TIP_QIANG, false);
}

void CNiuNiuGame::PlaySexSound(const char* format, const char* name, bool male) {
  Effect(Kestov::string_format2_t(format, male ? "male" : "female", name));
}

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

void CNiuNiuGame::OnBankerMsg(trelon::MSG_NN_BANKER& m) {
  const int banker = m.banker.Get();
  if (!niuniu::IsChair(banker)) {
    Kestov::MyLogError("NiuNiu", "banker: refused chair %d", banker);
    return;
  }
  const uint8_t limit = static_cast<uint8_t>(m.betLimit.Get());
  if (m.random.Get()) {
    m_cBankerChair = static_cast<uint8_t>(banker);
    m_cBetLimit = limit;
    bool anyTied = false;
    for (int chair = 0; chair < 5; ++chair)
      anyTied = anyTied || niuniu::ByteAt(m.tiedByChair.Get(), chair) != 0;
    if (anyTied) {
      OnSelectBanker(m.tiedByChair.Get());
      HideNNTipMsg();
      return;
    }
    // A random pick among no tied bidder: nothing to spin over; the banker stands.
    Kestov::MyLogError("NiuNiu", "banker: a random pick that marks no tied bidder; chair %d taken", banker);
  }
  for (CNiuNiuPlayer* seat : m_seats) {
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

void CNiuNiuGame::OnSelectBanker(const std::string& tiedByChair) {
  m_spinList.clear();
  m_nSpinCounter = 0;
  for (int chair = 0; chair < 5; ++chair) {
    if (niuniu::ByteAt(tiedByChair, chair) == 0) continue;
    const int view = CalcViewId(chair);
    m_spinList.push_back(static_cast<uint8_t>(view < 0 ? 0xFF : view));
  }
  if (m_pSpinShade) m_pSpinShade->removeFromParentAndCleanup(true);
  engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 127));
  addChild(shade);
  m_pSpinShade = shade;
  const unsigned n = static_cast<unsigned>(m_spinList.size());
  // The spin's length follows the banker's chair number, not its place in the list.
  const unsigned steps = n * (20 / n) + m_cBankerChair;
  engine::FiniteTimeAction* step = engine::Sequence::create(
      engine::CallFunc::create([this] { DoSelectBanker(); }), engine::DelayTime::create(0.1f));
  shade->runAction(
      engine::Sequence::create(engine::EaseOut::create(engine::Repeat::create(step, steps), 2.0f),
                               engine::CallFunc::create([this, shade] { OnSelectBankerFinished(shade); })));
}

void CNiuNiuGame::DoSelectBanker() {
  if (m_spinList.empty()) return;
  const uint8_t c = m_spinList[m_nSpinCounter % m_spinList.size()];
  ++m_nSpinCounter;
  for (CNiuNiuPlayer* seat : m_seats) {
    if (IsInHand(seat)) seat->ShowSelectBanker(seat->GetViewId() == c, false);
  }
}

void CNiuNiuGame::OnSelectBankerFinished(engine::Node* layer) {
  const int bv = CalcViewId(m_cBankerChair);
  for (CNiuNiuPlayer* seat : m_seats) {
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

void CNiuNiuGame::OnDownChipFinishedMsg(trelon::MSG_NN_DOWNCHIP_FINISHED& m) {
  HideNNTipMsg();
  const std::string cards = niuniu::ReadCards(m.cards.Get(), 5, "fifth card");
  for (CNiuNiuPlayer* seat : m_seats) {
    if (IsInHand(seat)) seat->StartMakeNiu(m.cardType.Get(), cards, false);
  }
  ShowNNTipMsg(CNiuNiuTip::NN_TIP_SELNIU, false);
}

void CNiuNiuGame::OnShowCardMsg(trelon::MSG_NN_SHOWCARD& m) {
  CNiuNiuPlayer* seat = SeatOfChair(m.chair.Get(), "shown cards");
  if (!seat) return;
  const int type = m.cardType.Get();
  seat->ShowNiu(type, niuniu::ReadCards(m.cards.Get(), 5, "shown cards"));
  static const char* const kNames[14] = {"0", "1", "2", "3",   "4",      "5",     "6",
                                         "7", "8", "9", "niu", "zhadan", "wuhua", "wuxiao"};
  if (type >= 0 && type <= 13) PlaySexSound("GameSound/NN/%s/niu_%s.mp3", kNames[type], seat->IsMale());
}

// ---- game end ----

void CNiuNiuGame::OnGameEndMsg(trelon::MSG_NN_GAMEEND& m) {
  int scores[5];
  for (int i = 0; i < 5; ++i) scores[i] = niuniu::ListAt(m.scoresByChair, i);
  const int banker = m.banker.Get();
  HideNNTipMsg();
  const int localChair = m_seats[0]->GetChairId();
  const bool win = niuniu::IsChair(localChair) && scores[localChair] > 0;
  float t = DoGameEndAni(win);
  t = DoLoseGold(t, scores, banker);
  t = DoWinGold(t, scores, banker);
  DoGameEndGoldText(scores);
  After(t, [this] { OnGameEndStart(); });
}

float CNiuNiuGame::DoGameEndAni(bool win) {
  engine::Armature* armature = PlayOnce(win ? "winAnimation" : "loseAnimation", "playAnimation");
  armature->setPosition(Point(Win().width / 2, Win().height / 2 + 30 * S()));
  armature->setScale(S());
  m_pEffectsLayer->addChild(armature);
  return 0.8333333f;
}

void CNiuNiuGame::FlyCoins(CNiuNiuPlayer* from, CNiuNiuPlayer* to, int count, float t) {
  nnfamily::FlyCoins(m_pEffectsLayer, "game/niuniu/game_head_goldIcon.png", from->GetWinLoseGoldPos(),
                     to->GetWinLoseGoldPos(), count, t, S());
}

float CNiuNiuGame::DoLoseGold(float t, const int scores[5], int banker) {
  CNiuNiuPlayer* bankerSeat = niuniu::IsChair(banker) ? GetPlayerByChairId(banker) : nullptr;
  bool flew = false;
  for (int i = 0; i < 5 && bankerSeat; ++i) {
    if (i == banker || scores[i] >= 0) continue;
    CNiuNiuPlayer* seat = GetPlayerByChairId(i);
    if (!seat) continue;  // coins fly only between seats that hold a player
    FlyCoins(seat, bankerSeat, 15, t);
    flew = true;
  }
  if (!flew) return t;
  After(t, [] { Effect("GameSound/NN/effect/coins.mp3"); });
  return t + 0.8f;
}

float CNiuNiuGame::DoWinGold(float t, const int scores[5], int banker) {
  CNiuNiuPlayer* bankerSeat = niuniu::IsChair(banker) ? GetPlayerByChairId(banker) : nullptr;
  bool flew = false;
  for (int i = 0; i < 5 && bankerSeat; ++i) {
    if (i == banker || scores[i] <= 0) continue;
    CNiuNiuPlayer* seat = GetPlayerByChairId(i);
    if (!seat) continue;
    FlyCoins(bankerSeat, seat, 10, t);
    flew = true;
  }
  if (!flew) return t;
  After(t, [] { Effect("GameSound/NN/effect/coins.mp3"); });
  return t + 0.8f;
}

void CNiuNiuGame::AddScoreText(CNiuNiuPlayer* seat, int score) {
  const float s = S();
  const bool plus = score > 0;
  engine::Node* text = engine::Node::create();
  text->setCascadeOpacityEnabled(true);
  engine::Sprite* sign =
      engine::Sprite::create(plus ? "game/niuniu/gameend/jia.png" : "game/niuniu/gameend/jian.png");
  float width = 0;
  if (sign) {
    sign->setAnchorPoint(Point(0, 0));
    sign->setPosition(Point(0, 0));
    text->addChild(sign);
    width += sign->getContentSize().width;
  }
  // The magnitude in 64 bits: a hostile INT_MIN has no positive int.
  const long long magnitude = std::llabs(static_cast<long long>(score));
  engine::LabelAtlas* digits = engine::LabelAtlas::create(
      Kestov::string_format2_t("%lld", magnitude),
      plus ? "game/niuniu/gameend/winNum.png" : "game/niuniu/gameend/loseNum.png", 23, 31, '0');
  if (digits) {
    digits->setAnchorPoint(Point(0, 0));
    digits->setPosition(Point(23, 0));
    text->addChild(digits);
    width += digits->getContentSize().width;
  }
  text->setContentSize(engine::Size(width, 31));
  text->setAnchorPoint(Point(0.5f, 0.5f));
  text->setScale(s);
  text->setPosition(seat->GetWinLoseGoldPos());
  m_pEffectsLayer->addChild(text);
  text->runAction(engine::MoveBy::create(1.0f, Point(0, 40 * s)));
}

void CNiuNiuGame::DoGameEndGoldText(const int scores[5]) {
  for (CNiuNiuPlayer* seat : m_seats) {
    if (!IsInHand(seat) || !niuniu::IsChair(seat->GetChairId())) continue;
    AddScoreText(seat, scores[seat->GetChairId()]);
  }
}

void CNiuNiuGame::OnGameEndStart() {
  if (m_pEndButtons) m_pEndButtons->removeFromParentAndCleanup(true);
  const float s = S();
  m_pEndButtons = engine::Node::create();
  m_pEndButtons->setPosition(Point(Win().width / 2, Win().height / 2 - 100 * s));
  m_pEndButtons->setScale(s);
  addChild(m_pEndButtons, 1);
  AddButton(m_pEndButtons, "game/niuniu/start.png", Point(200, 0), this,
            menu_selector(CNiuNiuGame::OnStartClick));
  AddButton(m_pEndButtons, "game/niuniu/changeTable.png", Point(0, 0), this,
            menu_selector(CNiuNiuGame::OnChangeTableClick));
  AddButton(m_pEndButtons, "game/niuniu/share.png", Point(-200, 0), this,
            menu_selector(CNiuNiuGame::OnShareClick));
  for (CNiuNiuPlayer* seat : m_seats) seat->OnGameEnd();
}

void CNiuNiuGame::OnStartClick(engine::Ref*) {
  for (CNiuNiuPlayer* seat : m_seats) seat->Reset();
  CleanTable();
  SendReadyRequest();  // the table-match request while the local player has no table
}

void CNiuNiuGame::OnChangeTableClick(engine::Ref*) {
  for (CNiuNiuPlayer* seat : m_seats) seat->Reset();
  CleanTable();
  SendChangeTableRequest();
}

void CNiuNiuGame::OnShareClick(engine::Ref*) {
  IGameEngine::shareGameEngine()->Share("又赢了，人生真是寂寞如雪啊。还有挑战的没？");
}

// ---- reconnect and a seat taken mid-hand ----

template <class Message>
void CNiuNiuGame::Restore(const Message& m) {
  const niuniu::HandRestore r = niuniu::ReadRestore(m);
  const int p = r.phase, b = r.banker;
  const std::string faceDown(5, '\0');
  for (int i = 0; i < 5; ++i) {
    const niuniu::ChairState& c = r.chairs[i];
    CNiuNiuPlayer* seat = GetSeat(CalcViewId(i));
    if (!seat || !seat->IsUserExist() || !c.playing) continue;
    // The seat shows this message's state only, also after an earlier restore.
    seat->Reset();
    seat->OnGameStart();
    if (p == 3 && c.hasShown) {
      seat->ShowNiu(c.shownType, c.shownCards);
    } else if (seat == m_seats[0] && r.hasLocalHand) {
      seat->SendHandCard(r.localCards, 5);
    } else {
      seat->SendHandCard(faceDown, 5);
    }
    if (p != 1 && i == b) seat->SetBanker(true);
    if ((p == 1 && c.hasBid) || (p != 1 && i == b)) seat->OnUserCallBank(c.bid);
    if ((p == 2 && c.hasBet) || (p == 3 && i != b)) seat->OnUserDownChip(c.bet);
  }
  if (!r.hasLocalHand) return;
  const int local = m_seats[0]->GetChairId();
  if (!niuniu::IsChair(local)) return;
  const niuniu::ChairState& mine = r.chairs[local];
  if (p == 1 && !mine.hasBid) {
    m_seats[0]->StartCallBank();
  } else if (p == 2 && !mine.hasBet && local != b) {
    m_seats[0]->StartDownChip(25);
  } else if (p == 3 && !mine.hasShown) {
    m_seats[0]->StartMakeNiu(r.localType, r.localCards, true);
  }
}

void CNiuNiuGame::OnReconnectMsg(trelon::MSG_NN_RECONNECT& m) { Restore(m); }

void CNiuNiuGame::OnGameStateMsg(trelon::MSG_NN_GAMESTATE& m) { Restore(m); }
