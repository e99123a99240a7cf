/*
 * Applies the server's messages to the table's bookkeeping and has the board show the result; the
 * player's touches and keys travel the other way, as requests. The constructor registers the
 * handlers and init makes the board they call, so a table is usable just after create has returned
 * it. Players are found through TYGLogic's shared slots, by chair or by view, which are rebuilt as
 * players enter or leave. Messages number doors from 1 while the arrays start at 0. Bets and
 * totals build up during betting and are cleared at the next start, on a stop and on a reconnect.
 */
#include "TYGMJGame.h"

#include <algorithm>

#include "GameEngine/IAgent.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/ITablePlayer.h"
#include "GameEngine/LayoutTraits.h"
#include "TYGChips.h"
#include "TYGScreen.h"
#include "UI/Button.h"
#include "UI/TipDialog.h"
#include "UI/Toast.h"
#include "component/gamerule/GameRulePanel.h"
#include "component/tablechat/ChatBubble.h"
#include "component/tablechat/PhraseChatDlg.h"
#include "component/trumpet/TrumpetPanel.h"
#include "util/Checked.h"
#include "util/MyLog.h"
#include "util/SingletonObject.h"

using engine::Point;

namespace TYG {

namespace {

const char* const kLog = "TYG";

// The running scene, where toasts and dialogs go; the table when there is none.
engine::Node* SceneOr(engine::Node* fallback) {
  engine::Node* scene = engine::Director::getInstance()->getRunningScene();
  return scene ? scene : fallback;
}

}  // namespace

// The index is the phrase id that PumpChatDlg hands to the dialog, so reordering the entries
// changes which phrase an id stands for. The length is repeated as 10 in the header and in
// PumpChatDlg's loop.
const char* const CTYGMJGame::kPhrases[10] = {
    "大家好，很高兴认识大家！",     "快！快！快！快点！",   "不要走！决战到天亮！", "墨迹什么？天都快亮了！",
    "坑啊，坑啊，都是坑！",         "我是出来打酱油的！",   "不好意思又赢了！",     "有胡就胡，大小都是肉！",
    "快放炮啊，我都等得不耐烦了！", "君子报仇，十盘不晚！",
};

const std::string& CTYGMJGame::RulesText() {
  static const char* const kLines[] = {
      "",
      "基本规则：",
      "1、多人同时可以参与的游戏，分为庄家和闲家，庄家为1人，",
      "闲家为多人。",
      "2、游戏比牌是庄家和闲家进行比较，牌型大者胜利。",
      "牌型介绍：",
      "1、主牌",
      "1)、皇上：大王+小王，加起来才算“至尊宝”，单一的话，大王算6",
      "点，小王算3点。",
      "2)、对天：红Q两张，单一的话算2点。",
      "3)、对地：红2两张。",
      "4)、对人：红8两张。",
      "5)、对鹅：红4两张。",
      "2、长牌",
      "1)、麻窝：黑10两张。",
      "2)、板凳：黑4两张。",
      "3)、铜锤：黑6两张。",
      "3、短牌",
      "1)、平十：红10两张。",
      "2)、长三：红6两张。",
      "3)、斧头：黑J两张。",
      "4)、高七：红7两张。",
      "4、杂牌",
      "1)、杂九：黑9两张。",
      "2)、杂五：黑5两张。",
      "3)、杂八：黑8两张。",
      "4)、杂七：黑7两张。",
      "5、特殊牌型",
      "1)、天杠：天牌Q一张+任何一张8。",
      "2)、地杠：地牌2一张+任何一张8。",
      "3)、天九王：天牌Q一张+任何一张9。",
      "6、牌型大小",
      "1)皇上>天九王>对天>对地>对人>对鹅>长牌>短牌>杂牌 >天杠>",
      "地杠>九点>点数",
      "2)、任何配合的点数以主>长>短>杂来比大小",
      "",
  };
  // Joined once, on the first call; later calls return the same string. The reference, and the
  // c_str() that init passes to the rules panel, therefore stay valid while the program runs.
  static const std::string text = [] {
    std::string joined;
    for (size_t i = 0; i < sizeof kLines / sizeof kLines[0]; ++i) {
      // The break goes before each line but the first, so three lines get two breaks.
      if (i) joined += "\n";
      joined += kLines[i];
    }
    return joined;
  }();
  return text;
}

}  // namespace TYG

// ---- the module ----

IGameModule* IGameModule_get5003() {
  // Built on the first call and shared from then on, so each caller gets the same address and none
  // may delete it.
  static CTableModuleT<TYG::CTYGMJGame> module(trelon::PID_TYG);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(trelon::PID_TYG, IGameModule_get5003);

namespace TYG {

// ---- construction ----

CTYGMJGame* CTYGMJGame::create() {
  CTYGMJGame* game = new CTYGMJGame();
  if (!game->init()) {
    // Nothing else owns the object before autorelease, so a failed init has to be undone by hand
    // here. After autorelease the caller must add the table to a parent or retain it to keep it.
    delete game;
    return nullptr;
  }
  game->autorelease();
  return game;
}

CTYGMJGame::CTYGMJGame() {
  using namespace trelon;
  // The lambdas hold a bare this, so a registration must not outlive the table. The handlers use
  // m_board without testing it, which relies on init having succeeded first.
  Listen<MSG_TYG_GAME_FREE>([this](MSG_TYG_GAME_FREE& m) { OnGameFree(m); });
  Listen<MSG_TYG_GAME_STAR>([this](MSG_TYG_GAME_STAR& m) { OnGameStar(m); });
  Listen<MSG_TYG_GAME_BET>([this](MSG_TYG_GAME_BET& m) { OnGameBet(m); });
  Listen<MSG_TYG_GAME_TOUZI>([this](MSG_TYG_GAME_TOUZI& m) { OnTouZi(m); });
  Listen<MSG_TYG_GAME_FAPAI>([this](MSG_TYG_GAME_FAPAI& m) { OnFaPai(m); });
  Listen<MSG_TYG_GAME_CUOCARD>([this](MSG_TYG_GAME_CUOCARD& m) { OnCuoCard(m); });
  Listen<MSG_TYG_GAME_BIJIAOCARD>([this](MSG_TYG_GAME_BIJIAOCARD& m) { OnBiJiao(m); });
  Listen<MSG_TYG_GAME_END>([this](MSG_TYG_GAME_END& m) { OnGameEnd(m); });
  Listen<MSG_TYG_ZhuangList>([this](MSG_TYG_ZhuangList& m) { OnZhuangList(m); });
  Listen<MSG_TYG_RECONNECT>([this](MSG_TYG_RECONNECT& m) { OnReconnect(m); });
  Listen<MSG_TYG_TongJiList>([this](MSG_TYG_TongJiList& m) { OnTongJiList(m); });
  Listen<MSG_TYG_GAME_BETDOWN>([this](MSG_TYG_GAME_BETDOWN& m) { OnBetDown(m); });
  Listen<MSG_TYG_ChairDate>([this](MSG_TYG_ChairDate& m) { OnChairDate(m); });
  Listen<MSG_TYG_updateViewChair>([this](MSG_TYG_updateViewChair& m) { OnUpdateViewChair(m); });
  Listen<MSG_TYG_isBankerWin>([this](MSG_TYG_isBankerWin& m) { OnBankerWin(m); });
  Listen<MSG_TYG_UpDateGold>([this](MSG_TYG_UpDateGold& m) { OnUpDateGold(m); });
  Listen<MSG_TYG_StopGame>([this](MSG_TYG_StopGame& m) { OnStopGame(m); });
  Listen<MSG_TYG_BESTDOWN>([this](MSG_TYG_BESTDOWN& m) { OnBestDown(m); });
  Listen<MSG_TYG_userleave>([this](MSG_TYG_userleave& m) { OnUserLeaveReply(m); });
  ReseteDate();
}

// The slots are static and hold plain player pointers, so they would survive this table if they
// were not emptied here.
CTYGMJGame::~CTYGMJGame() { TYGLogic::initPlayer(); }

bool CTYGMJGame::init() {
  if (!CTableBase::init(trelon::PID_TYG, kPlayerSlots)) return false;
  TYGLogic::initPlayer();
  for (int& occupant : m_occupants) occupant = kNoChair;
  m_toastCooldown = 0;
  m_phase = 0;

  const engine::Size win = Win();
  const float s = S();
  m_board = CTYGBK::create();
  // The board is the one child the table can't do without: its absence fails init, while a missing
  // button or trumpet panel is just left out.
  if (!m_board) return false;
  m_board->SetBaseGold(GetBaseScore());
  addChild(m_board);

  CButton* back = CButton::create("game/common/TableButton/Brown/Back.png");
  if (back) {
    back->m_nPressStyle = 2;
    back->setPriority(2);
    back->setPosition(Point(win.width - 50 * s, win.height - 50 * s));
    // This button calls SendLeaveSceneRequest at once. The back key takes the longer way, through
    // onBackKeyClicked and the server's answer in OnUserLeaveReply.
    back->setButtonEvent(CButton::BtEvent_ReleasedInside,
                         [this](CButton::BtEvent) { SendLeaveSceneRequest(); });
    addChild(back);
  }
  CButton* help = CButton::create("game/common/TableButton/Brown/Help.png");
  if (help) {
    help->m_nPressStyle = 2;
    help->setPriority(2);
    // Help moves left by the height of Back. With a width of 1280, a scale of 1 and a Back 80
    // high, Back sits at x 1230 and Help at 1150. Without Back the shift is 0 and Help takes the
    // corner itself.
    const float backHeight = back ? back->getContentSize().height : 0;
    help->setPosition(Point(win.width - backHeight - 50 * s, win.height - 50 * s));
    help->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) {
      if (CGameRulePanel* rules = CGameRulePanel::create("推一锅", RulesText().c_str()))
        addChild(rules, 1000);
    });
    addChild(help);
  }
  if (TrumpetPanel* trumpet = TrumpetPanel::create(engine::Size(760, 45))) {
    trumpet->setPosition(Point(win.width / 2, win.height - 30));
    addChild(trumpet);
  }
  if (!IsLocalPlayerOnTable()) SendPeizhuoRequest();
  // This one-second tick is what runs the toast cooldown down; without it RefusalToast would show
  // one message and then stay silent.
  schedule(schedule_selector(CTYGMJGame::timeOnce), 1.0f);
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  return true;
}

void CTYGMJGame::onExit() {
  CTableBase::onExit();
  // The base deleted the players: no slot may keep one.
  TYGLogic::initPlayer();
  unscheduleAllSelectors();
}

void CTYGMJGame::startBKMusic(float) {
  IGameEngine::shareGameEngine()->PlayBackgroundMusic("GameSound/tuiyiguo/bksound.mp3");
}

void CTYGMJGame::timeOnce(float) {
  // Stops at 0, the value RefusalToast waits for.
  if (m_toastCooldown > 0) --m_toastCooldown;
}

// Totals and bets are cleared together because OnBetDown adds the same amounts to both; clearing
// one alone would leave the door labels and the seats' gold telling different stories.
void CTYGMJGame::ReseteDate() {
  for (int& total : m_totals) total = 0;
  for (auto& door : m_bets)
    for (unsigned int& bet : door) bet = 0;
}

// ---- players ----

void CTYGMJGame::SyncSlots(int skipView) {
  // The slots mirror the framework's seats, so that none outlives its player.
  TYGLogic::initPlayer();
  // The index into the seats is the view number. Each player is filed twice: one on chair 12 shown
  // at view 3 goes to slot 12 through setIPlayer and to slot 3 through setTestIPlayer.
  const std::vector<ITablePlayer*>& seats = GetSeats();
  for (size_t view = 0; view < seats.size(); ++view) {
    ITablePlayer* player = seats[view];
    // The leave event names a view whose player may still be listed in the seats, so that view is
    // passed over. A skipView of -1 matches no index and keeps everybody.
    if (!player || static_cast<int>(view) == skipView) continue;
    TYGLogic::setIPlayer(player, static_cast<unsigned short>(player->GetChairId()));
    TYGLogic::setTestIPlayer(player, static_cast<unsigned short>(view));
  }
}

void CTYGMJGame::OnEventUserEnter(ITablePlayer* player, bool, bool playing, bool, bool isLocal) {
  if (!player) return;
  const int chair = player->GetChairId();
  // An enter event may come again for a chair already listed; the search keeps each chair in the
  // list once.
  if (std::find(m_chairs.begin(), m_chairs.end(), chair) == m_chairs.end()) m_chairs.push_back(chair);
  SyncSlots(-1);
  // View 0 is the local player. m_localChair is set here and nowhere else, and until then it is
  // -1, which LocalIsBanker and RefreshMyBets both allow for.
  if (player->GetViewId() == 0) {
    m_localChair = chair;
    m_board->SetLocalChair(chair);
    m_board->addMyself(player);
  }
  m_board->setChangWai();
  if (isLocal && !playing) SendReadyRequest();
}

void CTYGMJGame::OnEventUserLeave(int32_t viewId, int32_t) {
  // The leaving player's chair has to be read by view before SyncSlots drops that slot; afterwards
  // there would be no way to tell which chair to remove from m_chairs. A view out of range gives
  // chair -1 and leaves the list alone.
  ITablePlayer* player = viewId >= 0 && viewId < kPlayerSlots
                             ? TYGLogic::getTestIPlayer(static_cast<unsigned short>(viewId))
                             : nullptr;
  const int chair = player ? player->GetChairId() : -1;
  SyncSlots(viewId);
  m_board->setChangWai();
  if (chair >= 0) m_chairs.erase(std::remove(m_chairs.begin(), m_chairs.end(), chair), m_chairs.end());
}

void CTYGMJGame::OnEventUserGoldUpdate(ITablePlayer* player) {
  if (!player) return;
  m_board->updateAllUserGameGold(m_bets, m_occupants, m_localChair);
  m_board->updateAllUserGole(m_localChair);
  // The player's gold is also redrawn on the seat they occupy, if they have one. The board counts
  // these places from 1, hence seat + 1.
  for (int seat = 0; seat < kSeats; ++seat) {
    if (m_occupants[seat] == player->GetChairId()) m_board->addChairDate(player, seat + 1);
  }
}

// Gives the bubble's position and, through the pointers, its anchor and styles. Views 1 and 2 are
// anchored at their right edge so that the bubble grows inwards. On a 1280 by 720 window at scale
// 1, view 1 lands at (1175, 510) and view 3 at (105, 510). Any other view falls back to the origin
// with style 0.
Point CTYGMJGame::ChatPlace(int view, Point* anchor, int* textStyle, int* voiceStyle) const {
  const engine::Size win = Win();
  const float s = S();
  *textStyle = 0;
  *voiceStyle = 0;
  switch (view) {
    case 0:
      *anchor = Point(0, 0.5f);
      return Point(210 * s, 180 * s);
    case 1:
      *anchor = Point(1, 0.5f);
      *textStyle = 3;
      *voiceStyle = 1;
      return Point(win.width - 105 * s, win.height / 2 + 150 * s);
    case 2:
      *anchor = Point(1, 0.5f);
      *textStyle = 3;
      *voiceStyle = 1;
      return Point(win.width - 275 * SW(), win.height - 60 * s);
    case 3:
      *anchor = Point(0, 0.5f);
      return Point(105 * s, win.height / 2 + 150 * s);
    default:
      *anchor = Point(0, 0);
      return Point(0, 0);
  }
}

void CTYGMJGame::OnEventPhraseChat(ITablePlayer* player, int32_t, const char* text) {
  if (!player) return;
  Point anchor;
  int textStyle = 0, voiceStyle = 0;
  const Point at = ChatPlace(player->GetViewId(), &anchor, &textStyle, &voiceStyle);
  ChatBubbleData data;
  data.arrowPlace = textStyle;
  // The text that came with the event is shown, not the entry of kPhrases for its id; a null text
  // becomes an empty one.
  CTextChatBubble* bubble = CTextChatBubble::create(data, text ? text : "");
  if (!bubble) return;
  bubble->setScale(S());
  bubble->setAnchorPoint(anchor);
  bubble->setPosition(at);
  addChild(bubble);
}

void CTYGMJGame::OnEventAudioChat(ITablePlayer* player, int32_t durationMs) {
  if (!player) return;
  Point anchor;
  int textStyle = 0, voiceStyle = 0;
  const Point at = ChatPlace(player->GetViewId(), &anchor, &textStyle, &voiceStyle);
  VoiceChatBubbleData data;
  data.place = voiceStyle;
  // Milliseconds to seconds; the float divisor keeps the fraction, so 2500 gives 2.5 and not 2.
  data.duration = durationMs / 1000.0f;
  // A clip the bubble refuses (too short) adds nothing.
  CVoiceChatBubble* bubble = CVoiceChatBubble::create(data);
  if (!bubble) return;
  bubble->setScale(S());
  bubble->setAnchorPoint(anchor);
  bubble->setPosition(at);
  addChild(bubble);
}

void CTYGMJGame::PumpChatDlg() {
  std::vector<Phrase> phrases;
  for (int id = 0; id < 10; ++id) phrases.push_back(Phrase{id, kPhrases[id]});
  CTableBase::PumpChatDlg(phrases);
}

// ---- requests ----

void CTYGMJGame::OnStand() {
  trelon::MSG_TYG_UpDownChair request;
  request.sit = false;
  request.place = m_localChair;
  Send(request);
}

void CTYGMJGame::onBackKeyClicked() {
  OnStand();
  // The table leaves only when the server allows it (userleave).
  trelon::MSG_TYG_userleave request;
  // The field is the server's to fill in. OnUserLeaveReply leaves if the answer has it set, and
  // otherwise tells the player that a banker can't go.
  request.mayLeave = false;
  Send(request);
}

// ---- touches: the player cards and the standing players ----

namespace {
// A seat counts as taken when its sprite has more than one child. A further permanent child on the
// seat sprite would make empty seats claim touches as well.
bool OnSeatWithPlayer(engine::Sprite* seat, const Point& at) {
  return seat && seat->getChildrenCount() > 1 && HitRect(seat, at, Point(0, 0));
}
}  // namespace

// In one-by-one mode the engine reports the end of a touch just to a layer that claimed its
// beginning. An area that onTouchEnded acts on must therefore be claimed here too, and the two
// methods have to change together.
bool CTYGMJGame::onTouchBegan(engine::Touch* touch, engine::Event*) {
  const Point at = touch->getLocation();
  for (int seat = 0; seat < kSeats; ++seat) {
    if (OnSeatWithPlayer(m_board->getChairSpr(seat), at)) return true;
  }
  if (HitRect(m_board->getMySpr(), at, Point(0.5f, 0.5f))) return true;
  engine::Sprite* banker = m_board->getZhuangSpr();
  if (banker && banker->isVisible() && IsChair(m_banker) && m_banker != m_localChair &&
      HitRect(banker, at, Point(0.5f, 1)))
    return true;
  engine::Sprite* first = m_board->getChairSpr(0);
  if (first) {
    const engine::Size size = first->getContentSize();
    // This area has no sprite of its own: it starts at the fixed point (10, 540) and borrows the
    // size of seat 0. For a seat 100 by 120 it reaches to (110, 660). onTouchEnded repeats the
    // same numbers.
    if (engine::Rect(10, 540, size.width, size.height).containsPoint(at)) return true;
  }
  return false;
}

void CTYGMJGame::onTouchEnded(engine::Touch* touch, engine::Event*) {
  const Point at = touch->getLocation();
  for (int seat = 0; seat < kSeats; ++seat) {
    // The child count tells just that something is drawn on the seat, so the occupant is checked
    // as well before it serves as a slot index.
    if (!OnSeatWithPlayer(m_board->getChairSpr(seat), at) || !IsChair(m_occupants[seat])) continue;
    // PumpUserInfo wants a view, while seats store chairs; the player object links the two. The
    // slot is null when the chair's player has gone.
    if (ITablePlayer* player = TYGLogic::getIPlayer(static_cast<unsigned short>(m_occupants[seat])))
      PumpUserInfo(player->GetViewId(), Point(0, 0), 0);
  }
  if (HitRect(m_board->getMySpr(), at, Point(0.5f, 0.5f))) PumpUserInfo(0, Point(0, 0), 0);
  engine::Sprite* banker = m_board->getZhuangSpr();
  if (banker && banker->isVisible() && IsChair(m_banker) && HitRect(banker, at, Point(0.5f, 1))) {
    if (ITablePlayer* player = TYGLogic::getIPlayer(static_cast<unsigned short>(m_banker)))
      PumpUserInfo(player->GetViewId(), Point(0, 0), 0);
  }
  engine::Sprite* first = m_board->getChairSpr(0);
  if (first) {
    const engine::Size size = first->getContentSize();
    if (engine::Rect(10, 540, size.width, size.height).containsPoint(at)) {
      std::vector<int> standing;
      // Starts from the chairs present and leaves out the banker; occupants of the seats are not
      // filtered out here.
      for (int chair : m_chairs) {
        if (chair != m_banker) standing.push_back(chair);
      }
      std::sort(standing.begin(), standing.end(), compare);
      m_board->CreateUserList(standing);
    }
  }
}

// ---- bookkeeping shown ----

void CTYGMJGame::ResetTotals(const int totals[kDoors]) { m_board->addAllBetxinxi(totals); }

void CTYGMJGame::RefreshMyBets(bool shown) {
  // Zeros are shown while the local chair is unknown, since -1 must not index m_bets.
  unsigned int mine[kDoors] = {0, 0, 0};
  if (IsChair(m_localChair)) {
    for (int door = 0; door < kDoors; ++door) mine[door] = m_bets[door][m_localChair];
  }
  m_board->adduserBetxinxi(mine, shown);
}

void CTYGMJGame::RefreshSeatsGold() { m_board->updateAllUserGameGold(m_bets, m_occupants, m_localChair); }

void CTYGMJGame::Toast(const char* text) {
  const Point centre = Kestov::SingletonObjectT<LayoutTraits>::instance().centerPoint();
  CToast::makeText(SceneOr(this), text, engine::Size(0, 0), centre + Point(0, -110),
                   engine::Color3B(255, 255, 255), 26, 0, 2, 2.0f);
}

void CTYGMJGame::RefusalToast(const char* text) {
  // Refusals that arrive during the cooldown are dropped, not queued. It starts at 3 and loses 1
  // per tick, so the next toast can appear after two to three seconds, depending on where in the
  // second the first one fell.
  if (m_toastCooldown != 0) return;
  m_toastCooldown = 3;
  Toast(text);
}

void CTYGMJGame::OpenRecharge() {
  // m_recharge doubles as the "already open" mark, so repeated refusals don't stack dialogs. The
  // callback clears it whatever the answer was, which lets a later refusal ask again.
  if (m_recharge) return;
  m_recharge = CTipDialog::create("金币不足，是否立刻充值？", 51, 400);
  if (!m_recharge) return;
  m_recharge->setCallback([this](CTipDialog::EventType event) {
    if (event == CTipDialog::OK) IAgent::sharedAgent()->GoPay();
    m_recharge = nullptr;
  });
  m_recharge->setTouchOrder(-1000);
  SceneOr(this)->addChild(m_recharge, 1000);
}

// ---- the phases ----

void CTYGMJGame::OnGameFree(trelon::MSG_TYG_GAME_FREE& m) {
  m_phase = 0;
  const int banker = m.banker.Get();
  // Without a banker the phase still becomes 0, but m_banker and the figures shown stay as they
  // were.
  if (IsNoChair(banker)) {
    m_board->moveIdx(false, false);
    return;
  }
  m_banker = banker;
  // ResetTotals merely displays the array it is given. The labels go to zero here, while m_totals
  // and m_bets keep the last game's amounts until OnGameStar clears them.
  const int zero[kDoors] = {0, 0, 0};
  ResetTotals(zero);
  const unsigned int none[kDoors] = {0, 0, 0};
  m_board->adduserBetxinxi(none, false);
  m_board->ResetView();
  m_board->ResetDate();
  m_board->clearPickCard();
  m_board->setGameStaDate(1, m.seconds.Get(), true);
  m_board->setXiaZhuang(m_board->isOnzhuangList(m_localChair));
}

void CTYGMJGame::OnGameStar(trelon::MSG_TYG_GAME_STAR& m) {
  m_phase = 1;
  ReseteDate();
  m_board->ResetDate();
  m_board->ResetView();
  m_board->clearPickCard();
  m_board->setGameStaDate(0, 0, false);
  // Must come before the calls to LocalIsBanker below, which compare m_banker with the local
  // chair; with the old value the wrong player would get the banker's layout.
  m_banker = m.banker.Get();
  m_board->setBanker(m_banker);
  if (LocalIsBanker()) {
    m_board->moveMenToZhuang();
  } else {
    m_board->moveMenToNoZhuang(m_banker);
  }
  m_board->moveIdx(LocalIsBanker(), true);
  if (LocalIsBanker()) {
    // As the server expects it: a banker stands up with place 0 at game start.
    trelon::MSG_TYG_UpDownChair request;
    request.sit = false;
    request.place = 0;
    Send(request);
  }
}

void CTYGMJGame::OnGameBet(trelon::MSG_TYG_GAME_BET& m) {
  m_phase = 2;
  m_board->ResetView();
  m_board->clearPickCard();
  m_board->ResetDate();
  // The banker places no bets, so the chip bar and the opening animation go to the other players;
  // the banker gets a state display of their own. The 15 seconds are fixed here, whereas
  // OnReconnect passes the server's figure in the same argument.
  if (m.banker.Get() != m_localChair) {
    m_board->showAnimationEffects(CTYGBK::kStartBetting, true);
    m_board->setZhuMaVis(true);
    m_board->setGameStaDate(2, 15, true);
  } else {
    m_board->setGameStaDate(3, 15, true);
  }
  m_board->upDateprogress(0, true, m_localChair);
}

void CTYGMJGame::ShowBet(int door, int chipId, int chair) {
  // Widened before adding, because each total may stand at the top of an int: three times
  // 2147483647 is 6442450941, which an int can't hold.
  const long long total = static_cast<long long>(m_totals[0]) + m_totals[1] + m_totals[2];
  if (chair == m_localChair) {
    m_board->addMyNoteYards(door, chipId, chair, m_localChair);
    ResetTotals(m_totals);
    m_board->upDateprogress(total, true, m_localChair);
  } else {
    m_board->addMyNoteYardsOther(door, chipId, chair, m_localChair, 0);
    m_board->upDateprogress(total, true, m_localChair);
    ResetTotals(m_totals);
  }
}

void CTYGMJGame::OnBetDown(trelon::MSG_TYG_GAME_BETDOWN& m) {
  // Result 0 alone goes on to the bookkeeping. The refusals return before door, chip and chair are
  // read, so those fields don't matter for them.
  switch (m.result.Get()) {
    case 3:
      RefusalToast("庄离开,禁止下注.");
      return;
    case 2:
      RefusalToast("下注失败,超过下注上限.");
      return;
    case 1:
      OpenRecharge();
      return;
    case 0:
      break;
    default:
      Kestov::MyLogError(kLog, "bet: refused result %d", m.result.Get());
      return;
  }
  const int door = m.door.Get(), chip = m.chip.Get(), chair = m.chair.Get();
  // These values index the arrays below, so they are checked before anything changes; a bad one
  // leaves totals, bets and board untouched.
  if (!IsDoor(door) || !IsChipId(chip) || !IsChair(chair)) {
    Kestov::MyLogError(kLog, "bet: refused door %d, chip %d, chair %d", door, chip, chair);
    return;
  }
  const int value = GetChipValue(chip);
  // A total the server restored may already stand at the top of an int: it stays there.
  m_totals[door - 1] = Kestov::SaturatingAdd(m_totals[door - 1], value);
  // Say chair 7 puts a chip worth 100 on door 2: m_totals[1] and m_bets[1][7] both grow by 100.
  m_bets[door - 1][chair] += static_cast<unsigned int>(value);
  // The three calls from here draw from m_bets and m_totals, so they have to follow the additions
  // above; earlier, they would show the state before this bet.
  RefreshMyBets(!LocalIsBanker());
  RefreshSeatsGold();
  ShowBet(door, chip, chair);
  if (!EffectsMuted()) Sound("GameSound/tuiyiguo/xiazhu.mp3");
}

void CTYGMJGame::OnTouZi(trelon::MSG_TYG_GAME_TOUZI& m) {
  m_phase = 3;
  m_board->showAnimationEffects(CTYGBK::kStartDealing, true);
  ResetTotals(m_totals);
  m_board->ResetView();
  m_board->clearPickCard();
  m_board->setGameStaDate(0, 0, false);
  ResetTotals(m_totals);
  const int first = m.first.Get(), second = m.second.Get();
  if (!IsDie(first) || !IsDie(second)) {
    Kestov::MyLogError(kLog, "dice: refused %d and %d", first, second);
    return;
  }
  // Two dice in one byte, the second in the high four bits and the first in the low four: 3 and 5
  // become 0x53. OnReconnect takes the byte apart the same way.
  m_board->runTouZi(static_cast<uint8_t>(second << 4 | (first & 0xF)));
}

void CTYGMJGame::OnFaPai(trelon::MSG_TYG_GAME_FAPAI& m) {
  m_phase = 4;
  m_board->ResetView();
  m_board->setGameStaDate(0, 0, false);
  m_board->setBanker(m_banker);
  // The banker field is a hand of cards in this message, not a chair as in OnGameStar or
  // OnCuoCard. The banker's chair is still the one kept in m_banker.
  m_board->pickCard(0, ReadHand(m.banker.Get()), ReadHand(m.door1.Get()), ReadHand(m.door2.Get()),
                    ReadHand(m.door3.Get()), m_localChair);
}

void CTYGMJGame::OnCuoCard(trelon::MSG_TYG_GAME_CUOCARD& m) {
  m_phase = 5;
  m_board->ResetView();
  m_board->setGameStaDate(0, 0, false);
  if (m.banker.Get() == m_localChair) {
    m_board->opCardToZhuang();
  } else {
    m_board->opCardToNoZhuang();
  }
}

void CTYGMJGame::OnBiJiao(trelon::MSG_TYG_GAME_BIJIAOCARD& m) {
  m_phase = 6;
  m_board->ResetView();
  ReadDoorsNonZero(m.doors.Get(), m_doorResults);
  // A true entry is a door the banker pays. Both animations need all three doors to agree; with
  // two doors paid and one lost, neither plays.
  const bool all = m_doorResults[0] && m_doorResults[1] && m_doorResults[2];
  const bool none = !m_doorResults[0] && !m_doorResults[1] && !m_doorResults[2];
  if (all) m_board->showAnimationEffects(CTYGBK::kBankerPaysAll, true);
  if (none) m_board->showAnimationEffects(CTYGBK::kBankerTakesAll, true);
  m_board->setGameStaDate(0, 0, false);
}

void CTYGMJGame::OnGameEnd(trelon::MSG_TYG_GAME_END& m) {
  m_phase = 7;
  const std::string& states = m.goldMoves.Get();
  // A copy is kept for GetGoldMoves, as the message's own string is not the table's to hold on to.
  // The board is given the string directly below.
  m_goldMoves.assign(states.begin(), states.end());
  bool doors[kDoors];
  // Read into a local array, so m_doorResults keeps what OnBiJiao stored.
  ReadDoorsOne(m.doors.Get(), doors);
  m_board->setGoldChang(doors);
  // The game's bets are still complete at this point, because ReseteDate waits for the next start
  // or a stop.
  m_board->setAllBet(m_bets);
  m_board->setGameStaDate(0, 0, false);
  m_board->setBanker(m_banker);
  m_board->showMoveGold(states, m_localChair);
  m_board->ResetView();
  if (m_board->GetBetBarNode()) m_board->GetBetBarNode()->setVisible(false);
}

void CTYGMJGame::OnStopGame(trelon::MSG_TYG_StopGame&) {
  m_board->setGameStaDate(4, 0, true);
  m_board->hideZhuangDate();
  // Clears bets and totals; the phase and the banker keep their values.
  ReseteDate();
  m_board->ResetView();
  m_board->clearPickCard();
  m_board->setXiaZhuang(false);
}

void CTYGMJGame::OnUpDateGold(trelon::MSG_TYG_UpDateGold& m) {
  const std::string& states = m.goldMoves.Get();
  // Stores the new moves without playing them; showMoveGold runs from OnGameEnd.
  m_goldMoves.assign(states.begin(), states.end());
  m_board->ResetDate();
}

void CTYGMJGame::OnZhuangList(trelon::MSG_TYG_ZhuangList& m) {
  const std::vector<uint16_t> queue = ReadQueue(m.queue.Get());
  m_board->SetShangZhuangDate(queue);
  // Without this flag the message just refreshes the queue, and the banker stays as it is.
  if (!m.takeHead.Get()) return;
  if (!queue.empty()) {
    // The head of the queue becomes the banker. Its first byte is read as a signed number, so 0x05
    // is chair 5 and 0xFF is -1.
    m_banker = static_cast<int8_t>(m.queue.Get()[0]);
    m_board->setBanker(m_banker);
  }
  if (m.chair.Get() == m_localChair) {
    m_board->CreateZhuangList(m.chair.Get(), m_phase);
    m_board->setZhuanglistMychair(m.chair.Get());
  }
}

void CTYGMJGame::OnTongJiList(trelon::MSG_TYG_TongJiList& m) {
  uint16_t codes[kTrendRows][kTrendColumns];
  ReadTrend(m.codes.Get(), codes);
  m_board->SetTongJiListDate(codes);
  // The trend data is stored either way; the list opens just when the message asks for it.
  if (m.open.Get()) m_board->CreateTjList();
}

ITablePlayer* CTYGMJGame::SeatedPlayer(int seat, int chair) const {
  // An invalid chair is the normal mark of an empty place and passes without a log line, unlike a
  // valid chair that has no player.
  if (!IsChair(chair)) return nullptr;
  ITablePlayer* player = TYGLogic::getIPlayer(static_cast<unsigned short>(chair));
  if (!player) Kestov::MyLogError(kLog, "seat %d: refused chair %d, which nobody holds", seat, chair);
  return player;
}

void CTYGMJGame::OnChairDate(trelon::MSG_TYG_ChairDate& m) {
  const int seat = m.seat.Get(), chair = m.chair.Get();
  if (!IsSeat(seat)) {
    Kestov::MyLogError(kLog, "seat: refused seat %d", seat);
    return;
  }
  if (m.sitDown.Get()) {
    // Checked here as well because SeatedPlayer returns null for such a chair without logging, and
    // in a sit-down message it deserves a log line.
    if (!IsChair(chair)) {
      Kestov::MyLogError(kLog, "seat %d: refused chair %d", seat, chair);
      return;
    }
    ITablePlayer* player = SeatedPlayer(seat, chair);
    // Returning before any change leaves the seat with its earlier occupant.
    if (!player) return;
    // A seat is recorded in three places that must change together. For seat 2 these are
    // m_occupants[2], place 3 in addChairDate, which counts from 1, and seat 2 in setChairUser,
    // which counts from 0.
    m_occupants[seat] = chair;
    m_board->addChairDate(player, seat + 1);
    m_board->setChairUser(seat, chair);
  } else {
    m_occupants[seat] = kNoChair;
    m_board->moverChairDate(seat + 1);
    m_board->setChairUser(seat, -1);
  }
  m_board->setChangWai();
}

void CTYGMJGame::OnUpdateViewChair(trelon::MSG_TYG_updateViewChair&) { m_board->setChangWai(); }

void CTYGMJGame::OnBankerWin(trelon::MSG_TYG_isBankerWin& m) {
  const int result = m.result.Get(), chair = m.chair.Get(), banker = m.banker.Get();
  if (result == 1) {
    // The new banker is recorded whoever the message names, but the notice, marker and button
    // change just for the player on the named chair.
    m_banker = banker;
    if (chair == m_localChair) {
      m_board->upBankernotice(1);
      m_board->setBanker(banker);
      m_board->setZhuangButton(true, chair);
      m_board->setChangWai();
    }
  } else if (result == 0) {
    m_board->upBankernotice(2);
  } else {
    // Needs the banker who is stepping down, so it has to run before m_banker takes the new value
    // below.
    m_board->moveMenToNoZhuang(m_banker);
    m_board->setZhuangButton(false, chair);
    m_board->setXiaZhuang(false);
    m_banker = banker;
    m_board->setBanker(banker);
  }
}

void CTYGMJGame::OnBestDown(trelon::MSG_TYG_BESTDOWN& m) {
  // The player named withdraws as banker and is told why; the two board calls at the end run for
  // everybody who gets the message. Toast is called directly, so a running cooldown can't swallow
  // this notice.
  if (m.chair.Get() == m_localChair) {
    trelon::MSG_TYG_VILLAGE request;
    request.join = false;
    Send(request);
    m_board->setZhuMaVis(false);
    Toast("金币不足，无法继续做庄。");
    m_board->ResetDate();
    m_board->ResetView();
  }
  m_board->hideZhuangDate();
  m_board->moveIdx(false, true);
}

void CTYGMJGame::OnUserLeaveReply(trelon::MSG_TYG_userleave& m) {
  if (m.mayLeave.Get()) {
    SendLeaveSceneRequest();
    return;
  }
  CTipDialog::popupWithOK(
      SceneOr(this), "坐庄中,无法离开游戏.", [](CTipDialog::EventType) {}, 1000, -1000, 400);
}

void CTYGMJGame::OnReconnect(trelon::MSG_TYG_RECONNECT& m) {
  // The message brings bets for the local chair alone, so the bets of other chairs stay at 0 after
  // this until new bet notices arrive.
  ReseteDate();
  const int bankerChair = m.bankerChair.Get();
  // With no banker there is no game to restore; bets and totals are already cleared, and the phase
  // keeps its value.
  if (IsNoChair(bankerChair)) return;
  m_board->ResetView();
  m_banker = bankerChair;
  m_board->setBanker(bankerChair);
  m_board->StartTimer(static_cast<float>(m.seconds.Get()));
  int seats[kSeats];
  ReadSeats(m.seats.Get(), seats);
  for (int seat = 0; seat < kSeats; ++seat) {
    // A chair nobody holds leaves the seat empty.
    ITablePlayer* player = SeatedPlayer(seat, seats[seat]);
    const int chair = player ? seats[seat] : -1;
    m_board->setChairUser(seat, chair);
    m_occupants[seat] = chair;
    if (player) {
      m_board->addChairDate(player, seat + 1);
    } else {
      m_board->moverChairDate(seat + 1);
    }
  }
  const int receiver = m.chair.Get();
  // Guards the index: the local chair is -1 until the local player has entered.
  if (IsChair(m_localChair)) {
    m_bets[0][m_localChair] = static_cast<unsigned int>(m.bet1.Get());
    m_bets[1][m_localChair] = static_cast<unsigned int>(m.bet2.Get());
    m_bets[2][m_localChair] = static_cast<unsigned int>(m.bet3.Get());
  }
  // Taken over as the server sends them, in place of adding up bets, since the other chairs' bets
  // are not known here.
  m_totals[0] = m.total1.Get();
  m_totals[1] = m.total2.Get();
  m_totals[2] = m.total3.Get();
  ITablePlayer* receiving =
      IsChair(receiver) ? TYGLogic::getIPlayer(static_cast<unsigned short>(receiver)) : nullptr;
  if (!receiving) Kestov::MyLogError(kLog, "reconnect: chair %d holds nobody", receiver);
  // Decided from the chair the message is addressed to. If nobody holds that chair the answer is
  // false, and the view is restored as for a player who is not the banker.
  const bool localIsBanker = receiving && receiving->GetChairId() == bankerChair;
  const int phase = m.phase.Get();
  if (phase != 1) m_board->setViewIsBanker(receiver);
  if (localIsBanker) {
    m_board->hideZhuangDate();
  } else {
    m_board->setViewIsBanker(receiver);
  }
  if (phase != 0) {
    m_board->moveIdx(localIsBanker, true);
    m_board->setGameStaDate(0, 0, false);
  }
  // From phase 5 on, the restored amounts stay in the arrays but are not put on the labels.
  if (phase <= 4) {
    ResetTotals(m_totals);
    RefreshMyBets(!localIsBanker);
    m_board->upDateprogress(static_cast<long long>(m_totals[0]) + m_totals[1] + m_totals[2], true, receiver);
  }
  m_phase = phase;
  const int dice = m.dice.Get();
  // Adds what the phase needs beyond the common part above; phases 1, 5, 6 and 7 need nothing
  // more.
  switch (phase) {
    case 0:
      if (localIsBanker) m_board->setXiaZhuang(true);
      break;
    case 2:
      m_board->setZhuMaVis(true);
      m_board->setGameStaDate(2, m.seconds.Get(), true);
      m_board->addZhuMaSpr(m_totals);
      break;
    case 3:
      m_board->addZhuMaSpr(m_totals);
      // The board gets the packed byte and also the two dice: 0x53 shows 3 as the first and 5 as
      // the second, matching the packing in OnTouZi.
      m_board->SetDiceByte(static_cast<uint8_t>(dice));
      m_board->showTouZi(dice & 0xF, (dice >> 4) & 0xF);
      break;
    case 4:
      m_board->addZhuMaSpr(m_totals);
      m_board->SetDiceByte(static_cast<uint8_t>(dice));
      m_board->setCardDate(ReadHand(m.banker.Get()), ReadHand(m.door1.Get()), ReadHand(m.door2.Get()),
                           ReadHand(m.door3.Get()), localIsBanker);
      break;
    default:
      break;
  }
  m_board->setChangWai();
}

}  // namespace TYG
