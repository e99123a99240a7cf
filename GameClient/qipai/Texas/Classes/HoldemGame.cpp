/*
 * Runs a nine-seat Hold'em table: incoming records update the seat arrays, and widgets and timed
 * animations follow from those arrays. onMsgHelloToMe rebuilds the table without animation,
 * onMsgPreDeliverStage starts a hand, and onMsgResultStage ends it with the payout. The player's
 * choices leave as requests and change the table only when the answering record arrives. Animation
 * steps are chained through After(), and SendAniFinished reports the end of the opening deal and
 * of the payout. Arrays are indexed by seat number, while screen places use view ids counted from
 * the local seat.
 */
#include "HoldemGame.h"

#include "GameEngine/IAgent.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/ITablePlayer.h"
#include "GameEngine/IUser.h"
#include "GameEngine/NetEvent.h"
#include "GameEngine/ServiceClock.h"
#include "HoldemText.h"
#include "UI/Button.h"
#include "component/gamerule/GameRulePanel.h"
#include "component/rewardeffect/LHTaskIcon.h"
#include "component/tablechat/ChatBubble.h"
#include "component/tablechat/PhraseChatDlg.h"
#include "component/trumpet/TrumpetPanel.h"
#include "engine/ActionInstant.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "net/SessionManager.h"
#include "util/ClientEvents.h"
#include "util/Random.h"
#include "util/StringFormat.h"

using namespace engine;
using namespace Holdem;

namespace {

// Enough face-down cards for a full table: two for each of the nine seats and five for the board,
// 18 + 5 = 23.
const int kDeckSize = 23;
const int kLobbyWidth = 1024;
const int kLobbyHeight = 768;

Size Win() { return Director::getInstance()->getWinSize(); }
Point Centre() { return Point(Win().width / 2, Win().height / 2); }

void Sound(const char* path) { IGameEngine::shareGameEngine()->PlaySndEffect(path); }

// Accepts null, so members can be passed unchecked. The retain and autorelease keep the node alive
// until the running callback has finished; the caller still clears its own pointer or list.
void RemoveSafely(Node* node) {
  if (node == nullptr) return;
  node->retain();
  node->removeFromParent();
  node->autorelease();
}

CButton* TableButton(Node* parent, const char* image, Point at, const std::function<void()>& click) {
  CButton* button = CButton::createOrNull(image);
  if (button == nullptr) return nullptr;
  button->m_nPressStyle = 2;
  button->setPosition(at);
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, [click](CButton::BtEvent) { click(); });
  parent->addChild(button);
  return button;
}

const char* const kRules =
    "1、基本玩法\n"
    "　　得州扑克使用1副扑克牌，去掉大小王，共52张牌。每个牌\n"
    "手发2张牌，然后再发5张公共牌，每个牌手在手里的2张和5张\n"
    "公共牌中，选出5张组合成最大的牌组，与其他人进行输赢比较。\n"
    "\n"
    "2、押注\n"
    "　　一共押四轮注：每人发2张牌后进行第一轮押注；发3张公\n"
    "共牌后押第二轮注；发第4张公共牌后押第三轮注；发第5张公\n"
    "共牌后押第四轮注。押注结束后所有剩余玩家进行比牌，最大\n"
    "者赢得底池。\n"
    "\n"
    "3、牌型大小：\n"
    "　　皇家同花顺>同花顺>四条>葫芦>同花>顺子>三条>两队>一\n"
    "对>单牌\n"
    "　　牌点从大到小为：A、K、Q、J、10、9、8、7、6、5、4、\n"
    "3、2，各花色不分大小。\n"
    "　　同种牌型，对子时比对子的大小，其它牌型比最大的牌张，\n"
    "如最大牌张相同则比第二大的牌张，以此类推，都相同时为相\n"
    "同。\n"
    "\n"
    "4、行牌过程\n"
    "庄家：首先确定庄家位置。第一局庄家位置系统随机指定，以\n"
    "　　　后每局庄家位置按照顺时针方向下移一位）。\n"
    "盲注：强制庄家左边的第一个人下一注（称小盲注），按钮左\n"
    "　　　边的第二个人下两注（称大盲注）。\n"
    "底牌：下盲注后从下大盲注玩家开始按顺时针方向每人发两张\n"
    "　　　牌，皆为暗牌，称底牌或起手牌。第一轮下注：发底牌\n"
    "　　　后，从大盲注左边的玩家开始，玩家可以选择：弃牌、\n"
    "　　　让牌、跟注、加。一人结束行动后按顺时针方向下一玩\n"
    "　　　家获得行动权，直到不再有人弃牌，且每人已向奖池投\n"
    "　　　入相同注额。已弃牌玩家不再有行动权。\n"
    "翻牌及第二轮下注：发三张牌到牌桌中央，称为“翻牌”，为公\n"
    "　　　　　　　　　共牌，所有人可见。\n"
    "转牌及第三轮下注：发一张牌到“翻牌”旁，称为“转牌”，为公\n"
    "　　　　　　　　　共牌，所有人可见。\n"
    "河牌及第四轮下注：发一张牌到“转牌”旁，称为“河牌”，为公\n"
    "　　　　　　　　　共牌，所有人可见。\n"
    "摊牌和比牌：四轮下注都完成后，若仍剩余两名或两名以上玩\n"
    "　　　　　　家，则进行比牌。\n"
    "　　每轮游戏中，从小盲注玩家按顺时针方向做同于第一轮的\n"
    "行动，直到不再有人弃牌，且每人已向奖池投入相同注额。已\n"
    "弃牌玩家不再有行动权。\n"
    "　　比牌时，每位玩家用手中2张底牌与5张公共牌中任选5张\n"
    "组成最大牌者进行比较大小。胜者赢得底池所有注码。若有多\n"
    "人获胜，则平分底池注码。";

// The seat state that shows a last action of a rebuilt hand.
int StateOfAction(int action) {
  // Used only when a hand in progress is rebuilt. A bet shows as HPS_BET here, whereas a live bet
  // shows as HPS_RAISE in onMsgActionExecuted. The -1 for other codes, such as the 0 of a seat
  // that has not acted, means that no label is set.
  switch (action) {
    case ACTION_CHECK:
      return HPS_CHECK;
    case ACTION_BET:
      return HPS_BET;
    case ACTION_CALL:
      return HPS_CALL;
    case ACTION_FOLD:
      return HPS_FOLD;
    case ACTION_ALL_IN:
      return HPS_ALL_IN;
    default:
      return -1;
  }
}

// Offsets from the table's centre, indexed by pot: the main pot alone on top, then two rows of
// four side pots. There have to be as many entries as the limit in ShowTableChipAni.
const Point kPotPlaces[9] = {{0, 110},    {-201, 71}, {-67, 71}, {67, 71},  {201, 71},
                             {-201, -60}, {-67, -60}, {67, -60}, {201, -60}};

}  // namespace

IGameModule* IGameModule_get5008() {
  static CTableModuleT<CHoldemGame> module(trelon::PID_TEXAS);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(trelon::PID_TEXAS, IGameModule_get5008);

// A table whose init() fails is deleted here and the caller gets null. On success it is
// autoreleased, so the caller must add it to a parent or retain it.
CHoldemGame* CHoldemGame::create() {
  CHoldemGame* game = new CHoldemGame();
  if (game->init()) {
    game->autorelease();
    return game;
  }
  delete game;
  return nullptr;
}

// Adapts a member function taking bytes and a size to the listener interface. Events without a
// record or payload stop here, so the handlers need only check that their own Read succeeds. The
// listener is tied to the table's listener host.
template <class Handler>
void CHoldemGame::ListenRecord(uint32_t opcode, Handler handle) {
  INetManage::shareNetMgr()->AddListener(
      static_cast<int32_t>(opcode),
      [this, handle](int32_t, int32_t, int64_t a, int64_t) {
        const netmsg::SessionEventBuffer* event = gameengine::EventRecord(a);
        if (event == nullptr || event->payload == nullptr) return;
        (this->*handle)(event->payload, event->size);
      },
      GetListenerHost(), 0);
}

// Subscriptions are made in the constructor, before init() builds the widgets. Each record kind
// has one handler.
CHoldemGame::CHoldemGame() {
  ListenRecord(HelloToMe::kOpcode, &CHoldemGame::onMsgHelloToMe);
  ListenRecord(SitOnSeatResponse::kOpcode, &CHoldemGame::onMsgSitOnSeatResponse);
  ListenRecord(ChipPurchaseAsk::kOpcode, &CHoldemGame::onMsgChipPurchaseAsk);
  ListenRecord(ChipPurchaseResponse::kOpcode, &CHoldemGame::onMsgChipPurchaseResponse);
  ListenRecord(StandUpResponse::kOpcode, &CHoldemGame::onMsgStandUpResponse);
  ListenRecord(PreDeliverStage::kOpcode, &CHoldemGame::onMsgPreDeliverStage);
  ListenRecord(DeliverStage::kOpcode, &CHoldemGame::onMsgDeliverStage);
  ListenRecord(ResultStage::kOpcode, &CHoldemGame::onMsgResultStage);
  ListenRecord(NeedAction::kOpcode, &CHoldemGame::onMsgNeedAction);
  ListenRecord(ActionExecuted::kOpcode, &CHoldemGame::onMsgActionExecuted);
  ListenRecord(SetPotValue::kOpcode, &CHoldemGame::onMsgSetPotValue);
  ListenRecord(kInHandChipSync, &CHoldemGame::onMsgInHandChipSync);
  ListenRecord(kPlayerBestCardType, &CHoldemGame::onMsgPlayerBestCardType);
  ListenRecord(kCardTypeProbabilityResponse, &CHoldemGame::onMsgCardTypeProbabilityResponse);
  ListenRecord(kFoldGoldTotal, &CHoldemGame::onMsgFoldGoldTotal);
  ListenRecord(StartNextGameCountdown::kOpcode, &CHoldemGame::onMsgStartNextGameCountdown);
  ListenRecord(kTestDataResponse, &CHoldemGame::onMsgTestDataResponse);
  IAgent* agent = IAgent::sharedAgent();
  agent->AddListener(
      Kestov::AGENT_EVENT_TO_BACKGROUND,
      [this](int32_t, int32_t, int64_t, int64_t) { m_backgroundTime = gameengine::NowSeconds(); },
      GetListenerHost(), 0);
  agent->AddListener(
      Kestov::AGENT_EVENT_TO_FOREGROUND,
      [this](int32_t, int32_t, int64_t, int64_t) {
        // Only an absence of more than ten seconds calls Start() again: after 10 seconds nothing
        // happens, after 11 it does.
        if (gameengine::NowSeconds() - m_backgroundTime > 10) INetManage::shareNetMgr()->Start();
      },
      GetListenerHost(), 0);
}

CHoldemGame::~CHoldemGame() = default;

bool CHoldemGame::init() {
  // Has to precede the layout, since the positions below are computed from the window size that
  // this call sets.
  IGameEngine::shareGameEngine()->setDesignSizeAndSceenOrientation(1334, 750);
  if (!CTableBase::init(trelon::PID_TEXAS, kSeatCount)) return false;
  const Size win = Win();
  if (Sprite* bg = Sprite::create("game/holdem/bk/bg.png")) {
    if (Texture2D* texture = bg->getTexture()) {
      // Repeat wrapping together with a texture rectangle as large as the window tiles the picture
      // over the background.
      TexParams params = {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
      texture->setTexParameters(params);
    }
    bg->setTextureRect(Rect(0, 0, win.width, win.height));
    bg->setAnchorPoint(Point(0, 0));
    bg->setPosition(Point(0, 0));
    addChild(bg);
  }
  if (Sprite* table = Sprite::create("game/holdem/bk/table.png")) {
    table->setPosition(Centre());
    addChild(table);
  }
  m_girl = CHoldemGirl::create();
  if (m_girl != nullptr) {
    m_girl->setPosition(Point(win.width / 2, win.height / 2 + 236));
    addChild(m_girl, 2);
  }
  m_blinds = LabelTTF::create("", "arial", 24);
  m_blinds->setColor(Color3B(160, 250, 121));
  m_blinds->setPosition(Point(win.width / 2, win.height / 2 - 50));
  addChild(m_blinds);
  for (int i = 0; i < kSeatCount; ++i) {
    m_seats[i] = CHoldemPlayer::create(i, this);
    // A missing seat widget fails the whole table. The record handlers depend on this, as they use
    // m_seats without null checks.
    if (m_seats[i] == nullptr) return false;
    m_seats[i]->setVisible(false);
    m_seats[i]->SetClickHeadCallback([this](int chair) {
      if (chair < 0 || chair >= kSeatCount) return;
      // A click on an occupied seat opens the user's information; on an empty one it asks for that
      // seat. Both the array and the widget use the seat number, so turning the view does not
      // affect this test.
      if (m_userId[chair] != 0) {
        PumpUserInfoByUserId(static_cast<int32_t>(m_userId[chair]), Point(0, 0), 0);
      } else {
        requestSitdown(static_cast<uint8_t>(chair));
      }
    });
    addChild(m_seats[i], 1);
  }
  m_turnSign = Sprite::create("game/holdem/bk/turn_sign.png");
  if (m_turnSign != nullptr) {
    m_turnSign->setVisible(false);
    // The sign turns about its anchor, so anchoring it at the middle of the top edge makes it
    // swing around that point.
    m_turnSign->setAnchorPoint(Point(0.5f, 1));
    m_turnSign->setPosition(Point(win.width / 2, win.height / 2 + 80));
    addChild(m_turnSign, 1);
  }
  TableButton(this, "game/common/TableButton/Brown/Back.png", Point(win.width - 50, win.height - 55),
              [this] { SendLeaveSceneRequest(); });
  TableButton(this, "game/common/TableButton/Brown/Help.png", Point(win.width - 145, win.height - 55),
              [this] {
                if (CGameRulePanel* rules = CGameRulePanel::create("得州扑克", kRules)) addChild(rules, 1000);
              });
  TableButton(this, "game/common/TableButton/Brown/Chat.png", Point(win.width - 245, win.height - 55),
              [this] { PumpChatDlg(); });
  CreateVoiceChatBtn(Point(win.width - 50, 200), "game/common/TableButton/Brown/Voice1.png",
                     "game/common/TableButton/Brown/Voice2.png");
  if (CLHTaskIcon* coupons = CLHTaskIcon::create()) {
    coupons->setPosition(Point(50, 200));
    addChild(coupons);
  }
  MatchResData match;
  match.awardGamePicture = "game/holdem/matchName.png";
  CreateMatchPanel(Point(107, win.height - 40), match);
  if (TrumpetPanel* trumpet = TrumpetPanel::create(Size(760, 45))) {
    trumpet->setPosition(Point(win.width / 2, win.height - 30));
    addChild(trumpet, 3);
  }
  if (!IsLocalPlayerOnTable()) SendPeizhuoRequest();
  return true;
}

void CHoldemGame::onExit() {
  CTableBase::onExit();
  // The lobby the player returns to has its own design size.
  IGameEngine::shareGameEngine()->setDesignSizeAndSceenOrientation(kLobbyWidth, kLobbyHeight);
}

void CHoldemGame::startBKMusic(float) {
  IGameEngine::shareGameEngine()->PlayBackgroundMusic("GameSound/NN/bkMusic.mp3");
}

// The delay runs as an action of the table node itself, so stopAllActions() on the table drops the
// steps still waiting.
void CHoldemGame::After(float delay, std::function<void()> fn) {
  runAction(Sequence::create(DelayTime::create(delay), CallFunc::create(fn), nullptr));
}

// ---- sending ----

void CHoldemGame::SendRecord(const std::vector<uint8_t>& bytes) {
  INetManage::shareNetMgr()->SendToTable(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Stage 0 is reported for a table without a running hand and after the payout, the current stage
// after the opening deal.
void CHoldemGame::SendAniFinished(int stage) {
  AniFinishedNotify notify;
  notify.stage = stage;
  SendRecord(notify.Write());
}

// Only asks: the seat arrays change in onMsgSitOnSeatResponse, once the request has been accepted.
void CHoldemGame::requestSitdown(uint8_t seat) {
  SitDownRequest request;
  request.seat = seat;
  SendRecord(request.Write());
}

// Nothing is changed in advance. Chips, labels and the button bar follow when onMsgActionExecuted
// arrives.
void CHoldemGame::SendDoAction(int action, int amount) {
  DoActionRequest request;
  request.action = action;
  request.amount = amount;
  SendRecord(request.Write());
}

// ---- lookups ----

CHoldemPlayer* CHoldemGame::GetPlayerById(uint32_t userId) const {
  // Id 0 marks an empty seat, so without this test a search for 0 could return the first free
  // widget as a player.
  if (userId == 0) return nullptr;
  for (CHoldemPlayer* seat : m_seats)
    if (seat != nullptr && seat->GetUserId() == userId) return seat;
  return nullptr;
}

// Searches the seating taken from the records, while GetPlayerById asks the widgets. The two can
// differ, because InitPlayer leaves a widget empty when the table does not know the user.
int CHoldemGame::GetSeatIdByUserId(uint32_t userId) const {
  if (userId == 0) return -1;
  for (int i = 0; i < kSeatCount; ++i)
    if (m_userId[i] == userId) return i;
  return -1;
}

bool CHoldemGame::IsLocalPlayer(uint32_t userId) const {
  return userId != 0 && userId == IUser::shareLocalUser()->getId();
}

// m_bar holds one of two kinds of bar. The cast gives null when the other kind, or none, is
// showing.
CHoldemBtnInGame* CHoldemGame::GetActionBar() const { return dynamic_cast<CHoldemBtnInGame*>(m_bar); }
CHoldemBtnNotInGame* CHoldemGame::GetNotInGameBar() const {
  return dynamic_cast<CHoldemBtnNotInGame*>(m_bar);
}

void CHoldemGame::DownUserChip(int seat, int amount, bool animate) {
  if (CHoldemPlayer* player = GetSeat(seat)) player->OnUserDownChip(amount, animate);
}

// The chips become children of the table, stacked at one point. Animating and removing them is up
// to the caller. A missing image is skipped, so the list can be shorter than the one ChipImages
// gives.
std::vector<Sprite*> CHoldemGame::CreateChips(int amount, const Point& at) {
  std::vector<Sprite*> chips;
  for (int image : ChipImages(amount)) {
    Sprite* chip = Sprite::create(ChipImagePath(image));
    if (chip == nullptr) continue;
    chip->setPosition(at);
    addChild(chip, 5);
    chips.push_back(chip);
  }
  return chips;
}

// ---- resetting ----

void CHoldemGame::ClearDeckAndBoard() {
  // Cards are removed from the table before the lists are cleared, since the lists are the only
  // way to find them again. Cards already dealt to a seat are no longer in m_deck and are not
  // touched here.
  for (CHoldemCard* card : m_deck) RemoveSafely(card);
  for (CHoldemCard* card : m_boardCards) RemoveSafely(card);
  m_deck.clear();
  m_boardCards.clear();
}

// Clears what belongs to a single hand: bets, cards, pots, board and buttons. Seating, chips,
// blinds and the in-hand flags stay, so a handler must call this first and copy its record
// afterwards, or the copied bets and board would be wiped.
void CHoldemGame::ResetGame() {
  for (int i = 0; i < kSeatCount; ++i) {
    m_roundBet[i] = 0;
    m_lastAction[i] = 0;
    m_holeCards[i][0] = m_holeCards[i][1] = 0;
    m_showCards[i][0] = m_showCards[i][1] = 0;
  }
  for (uint8_t& card : m_board) card = 0;
  m_boardCount = 0;
  m_stage = 0;
  m_actingRoundBet = m_highestRoundBet = m_minRaise = 0;
  m_pots.clear();
  ClearDeckAndBoard();
  for (CHoldemGoldPool* pool : m_pools) RemoveSafely(pool);
  m_pools.clear();
  if (m_turnSign != nullptr) m_turnSign->setVisible(false);
  // An open buy-in dialog is dropped without calling its onClose, so the pointer has to be cleared
  // here.
  RemoveSafely(m_takein);
  m_takein = nullptr;
  RemoveButtonBar();
  for (CHoldemPlayer* seat : m_seats) seat->Reset();
}

void CHoldemGame::OnEventResetGame() {
  ResetGame();
  // Cancels the pending After() steps, which would otherwise go on dealing or paying on the
  // emptied table. ResetGame by itself leaves them running.
  stopAllActions();
  for (CHoldemPlayer* seat : m_seats) seat->OnUserLeave();
}

void CHoldemGame::RemoveButtonBar() {
  RemoveSafely(m_bar);
  m_bar = nullptr;
}

// ---- the whole table ----

void CHoldemGame::onMsgHelloToMe(const uint8_t* data, size_t size) {
  HelloToMe m;
  if (!m.Read(data, size)) return;
  // Comes before the copying because it zeroes the round bets, last actions, board and betting
  // limits that the record fills in.
  ResetGame();
  for (int i = 0; i < kSeatCount; ++i) {
    m_userId[i] = m.userId[i];
    m_inHand[i] = m.inHand[i] != 0;
    m_chips[i] = m.chips[i];
    m_roundBet[i] = m.roundBet[i];
    m_lastAction[i] = m.lastAction[i];
  }
  m_ownCards[0] = m.ownCards[0];
  m_ownCards[1] = m.ownCards[1];
  for (int i = 0; i < kBoardCards; ++i) m_board[i] = m.board[i];
  m_stage = m.stage;
  m_smallBlind = m.smallBlind;
  m_bigBlind = m.bigBlind;
  m_minBuyIn = m.minBuyIn;
  m_maxBuyIn = m.maxBuyIn;
  m_actingUserId = m.actingUserId;
  m_actingRoundBet = m.actingRoundBet;
  m_highestRoundBet = m.highestRoundBet;
  m_minRaise = m.minRaise;
  // A stage other than 0 means that a hand is running. Pots of 0 are left out, so the list holds
  // only pots to show; who takes part in them is left empty.
  if (m_stage != 0) {
    m_boardCount = m.BoardCount();
    for (int i = 0; i < m.potCount && i < kMaxPots; ++i)
      if (m.pot[i] != 0) m_pots.push_back(PotParams{m.pot[i], {}});
  }
  // Looks in m_userId, so it can only be asked after the seating has been copied.
  const int local = GetSeatIdByUserId(IUser::shareLocalUser()->getId());
  m_localSeat = local < 0 ? kNoSeat : static_cast<uint8_t>(local);
  // A dealer who holds no seat gets no marker.
  const int dealer = GetSeatIdByUserId(m.dealerUserId);
  m_dealerSeat = dealer < 0 ? kNoSeat : static_cast<uint8_t>(dealer);
  m_blinds->setString(Kestov::string_format2_t("盲注：%d/%d", m_smallBlind, m_bigBlind));
  for (int i = 0; i < kSeatCount; ++i) InitPlayer(i);
  for (int i = 0; i < kSeatCount; ++i) m_seats[i]->UpdateGold(m_chips[i]);
  // A running hand is drawn straight in its present state. Without one there is nothing to
  // animate, so the end of stage 0 is reported at once.
  if (m_stage != 0) {
    ResetGameData();
  } else {
    SendAniFinished(0);
  }
  // The seat was already filled by InitPlayer above, hence false; this call only turns the view to
  // the local seat and sets the buttons.
  if (m_localSeat != kNoSeat) OnUserSitDown(m_localSeat, false);
  requestAutoSit();
}

void CHoldemGame::InitPlayer(int seat) {
  CHoldemPlayer* widget = GetSeat(seat);
  if (widget == nullptr) return;
  const uint32_t userId = m_userId[seat];
  ITablePlayer* player = userId != 0 ? GetTablePlayerById(static_cast<int32_t>(userId)) : nullptr;
  // An empty seat and a user unknown to the table are treated alike: the widget is cleared if it
  // still shows someone. Visibility is switched on only for a known user and is otherwise left
  // alone.
  if (player == nullptr) {
    if (widget->IsUserExist()) widget->OnUserLeave();
    return;
  }
  widget->setVisible(true);
  widget->OnUserEnter(player, IsLocalPlayer(userId));
}

// Takes the card added last, which is the rightmost of the row. It remains a child of the table,
// so the receiver only moves it and must later remove it. An empty deck gives null.
CHoldemCard* CHoldemGame::TakeDeckCard() {
  if (m_deck.empty()) return nullptr;
  CHoldemCard* card = m_deck.back();
  m_deck.pop_back();
  return card;
}

// Five places 80 apart around the middle: n from 0 to 4 gives offsets -160, -80, 0, 80 and 160.
Point CHoldemGame::BoardPos(size_t n) const {
  return Point(Win().width / 2 - 160 + 80 * static_cast<float>(n), Win().height / 2 + 7);
}

void CHoldemGame::ResetGameData() {
  const Size win = Win();
  for (int k = 0; k < kDeckSize; ++k) {
    CHoldemCard* card = CHoldemCard::CreateCard(0);
    if (card == nullptr) continue;
    card->setScale(0.23f);
    // Each card lies 6 to the right of the one before, from -60 to +72. These are the places where
    // InitTableCardAni's cards come to rest.
    card->setPosition(Point(win.width / 2 - 60 + 6 * static_cast<float>(k), win.height / 2 + 150));
    addChild(card, 2);
    m_deck.push_back(card);
  }
  for (int i = 0; i < m_boardCount; ++i) {
    CHoldemCard* card = TakeDeckCard();
    if (card == nullptr) break;
    // The list's size before the push is the index of the next free board place. Taking the card
    // from the deck also leaves the deck as short as it would be after a real deal.
    card->setPosition(BoardPos(m_boardCards.size()));
    card->setScale(0.65f);
    card->ShowCard(m_board[i]);
    m_boardCards.push_back(card);
  }
  ShowTableChipAni();
  if (CHoldemPlayer* dealer = GetSeat(m_dealerSeat)) dealer->SetBanker(true);
  for (int i = 0; i < kSeatCount; ++i) {
    if (m_userId[i] == 0) continue;
    CHoldemPlayer* seat = m_seats[i];
    seat->UpdateGold(m_chips[i]);
    // Done before the in-hand test, because a player who has folded still has this round's chips
    // on the table.
    if (m_roundBet[i] != 0) DownUserChip(i, m_roundBet[i], false);
    if (!m_inHand[i]) continue;
    seat->OnStartGame();
    // The player whose turn it is gets no label from an earlier action.
    if (m_userId[i] != m_actingUserId) {
      const int state = StateOfAction(m_lastAction[i]);
      if (state >= 0) seat->SetPlayerState(state);
    }
    std::vector<CHoldemCard*> cards;
    if (i == m_localSeat) {
      for (int c = 0; c < 2; ++c) {
        // The local player's cards are new ones showing their faces, so two face-down cards are
        // thrown away to keep the deck count right. An empty deck is harmless, as RemoveSafely
        // accepts null.
        RemoveSafely(TakeDeckCard());
        if (CHoldemCard* card = CHoldemCard::CreateCard(m_ownCards[c])) {
          addChild(card, 2);
          cards.push_back(card);
        }
      }
      seat->SetHandCardValue(m_ownCards[0], m_ownCards[1]);
    } else {
      for (int c = 0; c < 2; ++c)
        if (CHoldemCard* card = TakeDeckCard()) cards.push_back(card);
    }
    seat->SendHandCard(cards);
  }
}

// ---- seating ----

void CHoldemGame::requestAutoSit() {
  // Asks for the lowest seat that has no user and is not in a hand, and sends one request at most.
  // A full table sends nothing.
  for (int i = 0; i < kSeatCount; ++i) {
    if (m_userId[i] == 0 && !m_inHand[i]) {
      requestSitdown(static_cast<uint8_t>(i));
      return;
    }
  }
}

void CHoldemGame::onMsgSitOnSeatResponse(const uint8_t* data, size_t size) {
  SitOnSeatResponse m;
  if (!m.Read(data, size)) return;
  // Result 1 leads to another attempt at a free seat; other refusals are ignored.
  if (m.result == 1) {
    requestAutoSit();
    return;
  }
  if (m.result != 0) return;
  m_userId[m.seat] = m.userId;
  // Must be set before OnUserSitDown, whose ShowButton call chooses the bar by m_localSeat.
  if (IsLocalPlayer(m.userId)) m_localSeat = m.seat;
  OnUserSitDown(m.seat, true);
}

void CHoldemGame::OnUserSitDown(int seat, bool fill) {
  if (seat < 0 || seat >= kSeatCount) return;
  if (fill) InitPlayer(seat);
  // Another player's arrival only fills the seat. The rest is for the local player sitting down,
  // when the whole table is turned.
  if (!IsLocalPlayer(m_userId[seat])) return;
  for (int i = 0; i < kSeatCount; ++i) {
    // A seated player cannot pick another seat, so the free ones are hidden.
    if (m_userId[i] == 0) m_seats[i]->setVisible(false);
    // The local seat becomes view 0 and the others follow in seat order. With local seat 3, seat 4
    // gets (4 + 9 - 3) % 9 = 1 and seat 2 gets 8.
    m_seats[i]->SetViewId((i + kSeatCount - seat) % kSeatCount);
  }
  ShowButton(true, -1);
}

void CHoldemGame::onMsgStandUpResponse(const uint8_t* data, size_t size) {
  StandUpResponse m;
  if (!m.Read(data, size)) return;
  if (m.result == 3) return;
  const bool local = IsLocalPlayer(m.userId);
  // The arrays and the local seat are cleared before ShowButton, which would otherwise still take
  // the player for seated.
  m_userId[m.seat] = 0;
  m_inHand[m.seat] = false;
  if (local) m_localSeat = kNoSeat;
  m_seats[m.seat]->OnUserLeave();
  m_seats[m.seat]->setVisible(false);
  if (local) {
    // Once the local player is up, free seats have to be visible to be clicked. For a watcher the
    // freed seat is shown again below, while for a seated player it stays hidden.
    for (CHoldemPlayer* seat : m_seats) seat->setVisible(true);
    ShowButton(true, -1);
  } else if (m_localSeat == kNoSeat) {
    m_seats[m.seat]->setVisible(true);
  }
}

// ---- buying in ----

void CHoldemGame::onMsgChipPurchaseAsk(const uint8_t* data, size_t size) {
  ChipPurchaseAsk m;
  if (!m.Read(data, size)) return;
  // Answers without asking the player: the amount comes from the buy-in limits and the gold held.
  // The manual flag of 0 tells it apart from the dialog's request, which sends 1.
  ChipPurchaseRequest request;
  request.amount = AutoBuyIn(m_minBuyIn, m_maxBuyIn, IUser::shareLocalUser()->getGold());
  request.manual = 0;
  SendRecord(request.Write());
}

void CHoldemGame::onMsgChipPurchaseResponse(const uint8_t* data, size_t size) {
  ChipPurchaseResponse m;
  if (!m.Read(data, size) || m.result != 0) return;
  // The record carries the seat's new total, so it replaces the old value and is not added to it.
  m_chips[m.seat] = m.chips;
  m_seats[m.seat]->UpdateGold(m.chips);
}

void CHoldemGame::OpenTakein() {
  // An older dialog is removed first, so that at most one is open.
  RemoveSafely(m_takein);
  m_takein = CHoldemTakein::create(m_minBuyIn, m_maxBuyIn, IUser::shareLocalUser()->getGold());
  if (m_takein == nullptr) return;
  m_takein->onConfirm = [this](int amount) {
    // The dialog removes itself after this callback. Only the pointer is dropped here, so that a
    // later ResetGame or OpenTakein does not touch a dialog that is gone.
    m_takein = nullptr;
    ChipPurchaseRequest request;
    request.amount = amount;
    request.manual = 1;
    SendRecord(request.Write());
  };
  m_takein->onClose = [this] { m_takein = nullptr; };
  m_takein->setPosition(Centre());
  addChild(m_takein, 2);
}

// ---- the button bars ----

void CHoldemGame::ShowButton(bool pre, int) {
  RemoveButtonBar();
  // Someone without a seat or out of the hand gets the not-in-game bar at any time. A player in
  // the hand gets the action bar only when pre is false, and no bar at all while others act.
  if (m_localSeat == kNoSeat || !m_inHand[m_localSeat]) {
    ShowButtonNotInGame();
  } else if (!pre) {
    ShowButtonInGame();
  }
}

void CHoldemGame::ShowButtonNotInGame() {
  RemoveButtonBar();
  CHoldemBtnNotInGame* bar = CHoldemBtnNotInGame::create(m_localSeat != kNoSeat);
  if (bar == nullptr) return;
  bar->setCallback([this](CHoldemBtnNotInGame::BTN_TYPE type) {
    switch (type) {
      case CHoldemBtnNotInGame::BTN_BUY_CHIP:
        OpenTakein();
        break;
      case CHoldemBtnNotInGame::BTN_STAND_UP:
        SendRecord(StandUpRequest().Write());
        break;
      case CHoldemBtnNotInGame::BTN_CHANGE_TABLE:
        SendChangeTableRequest();
        break;
    }
  });
  m_bar = bar;
  addChild(bar, 3);
}

void CHoldemGame::ShowButtonInGame() {
  if (m_localSeat == kNoSeat) return;
  // Counts the players in the hand who still have chips. ChooseActionBar is told when only one is
  // left, since then nobody else can put in more.
  int withChips = 0;
  for (int i = 0; i < kSeatCount; ++i)
    if (m_userId[i] != 0 && m_inHand[i] && m_chips[i] > 0) ++withChips;
  const ActionBar choice = ChooseActionBar(m_chips[m_localSeat], m_highestRoundBet, m_actingRoundBet,
                                           m_minRaise, m_bigBlind, withChips == 1);
  CHoldemBtnInGame* bar =
      CHoldemBtnInGame::create(choice.buttons, m_chips[m_localSeat], choice.betAmount, choice.callAmount);
  if (bar == nullptr) return;
  // Bet and raise are the same request on the wire. The amount is sent for a call and a bet or
  // raise; the other actions send 0.
  bar->onAction = [this](CHoldemBtnInGame::BTN_TYPE type, int amount) {
    switch (type) {
      case CHoldemBtnInGame::BTN_CHECK:
        SendDoAction(ACTION_CHECK, 0);
        break;
      case CHoldemBtnInGame::BTN_CALL:
        SendDoAction(ACTION_CALL, amount);
        break;
      case CHoldemBtnInGame::BTN_BET:
      case CHoldemBtnInGame::BTN_RAISE:
        SendDoAction(ACTION_BET, amount);
        break;
      case CHoldemBtnInGame::BTN_ALL_IN:
        SendDoAction(ACTION_ALL_IN, 0);
        break;
      case CHoldemBtnInGame::BTN_FOLD:
        SendDoAction(ACTION_FOLD, 0);
        break;
    }
  };
  m_bar = bar;
  addChild(bar, 3);
}

// ---- a new hand ----

void CHoldemGame::onMsgPreDeliverStage(const uint8_t* data, size_t size) {
  PreDeliverStage m;
  if (!m.Read(data, size)) return;
  // Clears the last hand before the new values are copied, since it also zeroes bets, hole cards
  // and stage.
  ResetGame();
  m_dealerSeat = m.dealerSeat;
  m_smallBlindSeat = m.smallBlindSeat;
  m_bigBlindSeat = m.bigBlindSeat;
  m_smallBlind = m.smallBlind;
  m_bigBlind = m.bigBlind;
  for (int i = 0; i < kSeatCount; ++i) {
    m_inHand[i] = m.inHand[i] != 0;
    m_chips[i] = m.chips[i];
    m_holeCards[i][0] = m.holeCards[i][0];
    m_holeCards[i][1] = m.holeCards[i][1];
  }
  // The animation takes the blinds off again.
  m_chips[m_smallBlindSeat] = AddAmount(m_chips[m_smallBlindSeat], m_smallBlind);
  // A big blind seat reported with 980 chips and a blind of 20 is shown with 1000 until
  // DownMangChipAni2 takes it back to 980.
  m_chips[m_bigBlindSeat] = AddAmount(m_chips[m_bigBlindSeat], m_bigBlind);
  // The blinds count as bets of the first round from the start. The blind animations therefore
  // change only the chips, never the round bets.
  m_roundBet[m_smallBlindSeat] = m_smallBlind;
  m_roundBet[m_bigBlindSeat] = m_bigBlind;
  m_stage = 1;
  m_highestRoundBet = m_bigBlind;
  m_blinds->setString(Kestov::string_format2_t("盲注：%d/%d", m_smallBlind, m_bigBlind));
  for (int i = 0; i < kSeatCount; ++i) {
    m_seats[i]->UpdateGold(m_chips[i]);
    // The seat learns its card values before any card is dealt to it; the cards themselves follow
    // in SendUserCardAni and SendUserCard2Ani.
    m_seats[i]->SetHandCardValue(m_holeCards[i][0], m_holeCards[i][1]);
    if (m_inHand[i]) m_seats[i]->OnStartGame();
  }
  StartGameAni();
}

// Starts a chain in which each step schedules the next: deck at once, small blind after 1.44 s,
// big blind 0.5 s later, first cards after another 0.5 s, then the second cards and the report to
// the server.
void CHoldemGame::StartGameAni() {
  if (CHoldemPlayer* dealer = GetSeat(m_dealerSeat)) dealer->SetBanker(true);
  if (m_girl != nullptr) m_girl->setGirlState(GIRL_INIT_CARD);
  InitTableCardAni();
  After(1.44f, [this] { DownMangChipAni(); });
}

void CHoldemGame::InitTableCardAni() {
  const Size win = Win();
  for (int k = 0; k < kDeckSize; ++k) {
    CHoldemCard* card = CHoldemCard::CreateCard(0);
    if (card == nullptr) continue;
    card->setScale(0.23f);
    card->setPosition(Point(win.width / 2 - 60, win.height / 2 + 150));
    addChild(card, 2);
    // All cards wait 0.5 s and then slide at 100 units a second, which spreads the pile out. The
    // last, k = 22, covers 132 units in 1.32 s and stops after 1.82 s, when the small blind is
    // already going down.
    const float dx = 6 * static_cast<float>(k);
    card->runAction(
        Sequence::create(DelayTime::create(0.5f), MoveBy::create(dx / 100, Point(dx, 0)), nullptr));
    m_deck.push_back(card);
  }
}

void CHoldemGame::DownMangChipAni() {
  const int seat = m_smallBlindSeat;
  m_seats[seat]->SetPlayerState(HPS_SMALL_BLIND);
  // Takes off what onMsgPreDeliverStage had added, so the seat ends with the chips the record
  // reported.
  m_chips[seat] = AddAmount(m_chips[seat], -static_cast<int64_t>(m_smallBlind));
  m_seats[seat]->UpdateGold(m_chips[seat]);
  DownUserChip(seat, m_smallBlind, true);
  After(0.5f, [this] { DownMangChipAni2(); });
}

void CHoldemGame::DownMangChipAni2() {
  const int seat = m_bigBlindSeat;
  m_seats[seat]->SetPlayerState(HPS_BIG_BLIND);
  m_chips[seat] = AddAmount(m_chips[seat], -static_cast<int64_t>(m_bigBlind));
  m_seats[seat]->UpdateGold(m_chips[seat]);
  DownUserChip(seat, m_bigBlind, true);
  After(0.5f, [this] { SendUserCardAni(); });
}

void CHoldemGame::SendUserCardAni() {
  if (m_girl != nullptr) m_girl->setGirlState(GIRL_SEND_CARD);
  float delay = 0.5f;
  int dealt = 0;
  for (int i = 0; i < kSeatCount; ++i) {
    // Dealing starts at the small blind and wraps around: from seat 7 the order is 7, 8, 0, 1 and
    // so on.
    const int seat = (i + m_smallBlindSeat) % kSeatCount;
    // A skipped seat adds neither delay nor count, so empty places cause no pause in the deal.
    if (m_userId[seat] == 0 || !m_inHand[seat] || m_deck.empty()) continue;
    m_seats[seat]->SendHandCard(TakeDeckCard(), delay);
    delay += 0.3f;
    ++dealt;
  }
  // Waits for the opening 0.5 s, 0.3 s for each card dealt and 0.6 s for the last to settle. With
  // six players that is 0.5 + 1.8 + 0.6 = 2.9 s.
  After(0.5f + 0.3f * static_cast<float>(dealt) + 0.6f, [this] { SendUserCard2Ani(); });
}

void CHoldemGame::SendUserCard2Ani() {
  if (m_girl != nullptr) m_girl->setGirlState(GIRL_SEND_CARD);
  float delay = 0.5f;
  int dealt = 0;
  for (int i = 0; i < kSeatCount; ++i) {
    // The second round starts at the seat after the dealer and not at m_smallBlindSeat. It is also
    // quicker, at 0.2 s a card: six players take 0.5 + 1.2 + 0.5 = 2.2 s in all.
    const int seat = (i + m_dealerSeat + 1) % kSeatCount;
    if (m_userId[seat] == 0 || !m_inHand[seat] || m_deck.empty()) continue;
    m_seats[seat]->SendHandCard(TakeDeckCard(), delay);
    delay += 0.2f;
    ++dealt;
  }
  After(0.5f + 0.2f * static_cast<float>(dealt) + 0.5f, [this] { OnStartGameAniFinished(); });
}

void CHoldemGame::OnStartGameAniFinished() { SendAniFinished(m_stage); }

// ---- turns and actions ----

void CHoldemGame::onMsgNeedAction(const uint8_t* data, size_t size) {
  NeedAction m;
  if (!m.Read(data, size)) return;
  for (int i = 0; i < kSeatCount; ++i) {
    // The record's chips overwrite the locally computed ones, so any difference is gone by the
    // next turn.
    m_chips[i] = m.chips[i];
    m_seats[i]->UpdateGold(m_chips[i]);
  }
  m_actingUserId = m.actingUserId;
  m_actingRoundBet = m.actingRoundBet;
  m_highestRoundBet = m.highestRoundBet;
  m_minRaise = m.minRaise;
  m_seats[m.actingSeat]->StartTimer();
  TurnToNextPlayer(m.actingSeat);
  // The limits above have to be stored first, because ShowButtonInGame chooses its buttons from
  // them. The other players' turns bring no bar.
  if (m.actingSeat == m_localSeat) ShowButton(false, m.actingSeat);
}

void CHoldemGame::TurnToNextPlayer(int seat) {
  if (m_turnSign == nullptr) return;
  // The angle depends on the view id and not on the seat number, because the sign points at places
  // on the screen.
  const float target = TurnAngle(m_seats[seat]->GetViewId());
  // A hidden sign jumps straight to its player and drops any turn still running. A visible one is
  // swept there in 0.3 s by the difference that TurnBy works out.
  if (!m_turnSign->isVisible()) {
    m_turnSign->stopAllActions();
    m_turnSign->setVisible(true);
    m_turnSign->setRotation(target);
    return;
  }
  m_turnSign->runAction(RotateBy::create(0.3f, TurnBy(m_turnSign->getRotation(), target)));
}

void CHoldemGame::onMsgActionExecuted(const uint8_t* data, size_t size) {
  ActionExecuted m;
  // A refused action leaves the table exactly as it was, timer included.
  if (!m.Read(data, size) || m.result != 0) return;
  const int seat = m.seat;
  CHoldemPlayer* player = m_seats[seat];
  player->StopTimer();
  // Stays -1 when there is no label to show; a voice of 0 likewise plays nothing.
  int state = -1;
  int voice = m.action;
  switch (m.action) {
    case ACTION_CHECK:
      state = HPS_CHECK;
      break;
    case ACTION_BET:
      state = HPS_RAISE;
      break;
    case ACTION_CALL:
      state = HPS_CALL;
      break;
    case ACTION_FOLD:
      state = HPS_FOLD;
      break;
    case ACTION_ALL_IN:
      break;
    default:
      voice = 0;
      break;
  }
  if (m.action == ACTION_BET || m.action == ACTION_CALL || m.action == ACTION_ALL_IN) {
    // The amount is what this action adds, not the round's total, so it goes onto the bet and
    // comes off the chips.
    m_roundBet[seat] = AddAmount(m_roundBet[seat], m.amount);
    m_chips[seat] = AddAmount(m_chips[seat], -static_cast<int64_t>(m.amount));
    if (m.action == ACTION_ALL_IN) {
      // What the table has always shown: an all-in with more left than it put in
      // is labelled and voiced as a raise.
      const bool raise = m_chips[seat] > m.amount;
      // The chips are already reduced here. From 1000, putting in 400 leaves 600, more than 400,
      // and counts as a raise; putting in 600 leaves 400 and counts as all-in.
      state = raise ? HPS_RAISE : HPS_ALL_IN;
      voice = raise ? ACTION_BET : ACTION_ALL_IN;
    }
    player->UpdateGold(m_chips[seat]);
    DownUserChip(seat, m.amount, true);
  } else if (m.action == ACTION_FOLD) {
    // Must come before ShowButton below, which then offers a local player who has folded the
    // not-in-game bar.
    m_inHand[seat] = false;
    player->Fold();
  }
  if (state >= 0) player->SetPlayerState(state);
  PlaySndEffect(player->IsMale(), voice);
  // With pre set to true, this takes the action bar away from a player who stays in the hand.
  ShowButton(true, seat);
}

void CHoldemGame::PlaySndEffect(bool male, int action) {
  // Each action except check has several numbered recordings, picked at random from 0 up to one
  // less than the divisor. Both the male and the female folder need the full set: add0 to add3,
  // for example.
  std::string file;
  switch (action) {
    case ACTION_CHECK:
      file = "look.mp3";
      break;
    case ACTION_BET:
      file = Kestov::string_format2_t("add%d.mp3", static_cast<int>(Kestov::RandomDraw() % 4));
      break;
    case ACTION_CALL:
      file = Kestov::string_format2_t("follow%d.mp3", static_cast<int>(Kestov::RandomDraw() % 6));
      break;
    case ACTION_FOLD:
      file = Kestov::string_format2_t("giveup%d.mp3", static_cast<int>(Kestov::RandomDraw() % 3));
      break;
    case ACTION_ALL_IN:
      file = Kestov::string_format2_t("allin%d.mp3", static_cast<int>(Kestov::RandomDraw() % 2));
      break;
    default:
      return;
  }
  Sound((std::string("GameSound/Holdem/") + (male ? "male/" : "female/") + file).c_str());
}

// ---- pots ----

void CHoldemGame::onMsgSetPotValue(const uint8_t* data, size_t size) {
  SetPotValue m;
  if (!m.Read(data, size)) return;
  if (m_turnSign != nullptr) m_turnSign->setVisible(false);
  m_pots.clear();
  for (int i = 0; i < m.potCount && i < kMaxPots; ++i) {
    if (m.pot[i] == 0) continue;
    PotParams pot;
    pot.amount = m.pot[i];
    // The zero pots skipped above still count in i, so each pot keeps its own seat list. With
    // fewer lists than pots, the seats stay empty.
    if (static_cast<size_t>(i) < m.seatLists.size()) pot.seats = m.seatLists[static_cast<size_t>(i)];
    m_pots.push_back(pot);
  }
  // Leaves time for the last bet's chips to land before they are gathered.
  After(1.5f, [this] { OnShowChipPool(); });
}

void CHoldemGame::OnShowChipPool() {
  const Point to(Win().width / 2, Win().height / 2 + 100);
  bool moved = false;
  for (CHoldemPlayer* seat : m_seats) {
    // TakeBetChips hands the chips over, so the table becomes responsible for them and removes
    // each one when its move ends.
    for (Sprite* chip : seat->TakeBetChips()) {
      chip->runAction(Sequence::create(MoveTo::create(0.5f, to), RemoveSelf::create(), nullptr));
      moved = true;
    }
  }
  if (moved) Sound("GameSound/Holdem/chip.mp3");
  // The same 0.5 s as the move, so the pot amounts change as the chips arrive.
  After(0.5f, [this] { ShowTableChipAni(); });
}

void CHoldemGame::ShowTableChipAni() {
  const Point centre = Centre();
  for (size_t i = 0; i < m_pots.size() && i < 9; ++i) {
    // The widget at index i belongs to pot i. An existing one only gets its new amount, and one is
    // created for each pot added since. On failure the loop stops, as skipping a pot would shift
    // the later widgets.
    if (i < m_pools.size()) {
      m_pools[i]->setGold(m_pots[i].amount);
    } else {
      CHoldemGoldPool* pool = CHoldemGoldPool::create(m_pots[i].amount, i > 0);
      if (pool == nullptr) break;
      addChild(pool, 2);
      m_pools.push_back(pool);
    }
    m_pools[i]->setPosition(centre + kPotPlaces[i]);
  }
}

// ---- board cards ----

void CHoldemGame::onMsgDeliverStage(const uint8_t* data, size_t size) {
  DeliverStage m;
  if (!m.Read(data, size)) return;
  if (m_turnSign != nullptr) m_turnSign->setVisible(false);
  // A new board card opens a new betting round, so each seat's bet starts again from 0.
  for (int& bet : m_roundBet) bet = 0;
  std::vector<uint8_t> dealt;
  // Adds the new cards to m_board and lists them in dealt. When it refuses them, neither the stage
  // nor the cards on the table change.
  if (!m.ApplyTo(m_board, m_boardCount, dealt)) return;
  m_stage = m.stage;
  SendTableCardAni(dealt.size());
  After(2.1f, [this] {
    if (m_girl != nullptr) m_girl->setGirlState(GIRL_SEND_CARD);
    for (CHoldemPlayer* seat : m_seats) seat->SetPlayerState(HPS_NAME);
  });
  After(2.9f, [this] {
    // The values are read from m_board when the step runs. Only cards still face down, holding 0,
    // are turned, so those of earlier rounds are not shown again.
    for (size_t i = 0; i < m_boardCards.size() && i < kBoardCards; ++i)
      if (m_boardCards[i]->GetCard() == 0) m_boardCards[i]->ShowCard(m_board[i]);
    ShowButton(true, m_localSeat);
  });
}

void CHoldemGame::SendTableCardAni(size_t count) {
  for (size_t i = 0; i < count && !m_deck.empty(); ++i) {
    CHoldemCard* card = TakeDeckCard();
    // The cards travel face down. The 0.5 and 2.4 add up to the 2.9 s after which
    // onMsgDeliverStage turns them over, so these times belong together.
    card->Move(BoardPos(m_boardCards.size()), 0.65f, 0, 255, 0.5f, 2.4f);
    m_boardCards.push_back(card);
  }
}

// ---- the showdown and the distribution ----

void CHoldemGame::onMsgResultStage(const uint8_t* data, size_t size) {
  ResultStage m;
  if (!m.Read(data, size)) return;
  // DoGameEnd reports this 0 as the finished stage once the payout is over.
  m_stage = 0;
  // Only undealt cards go; the board stays visible for the showdown.
  for (CHoldemCard* card : m_deck) RemoveSafely(card);
  m_deck.clear();
  if (m_turnSign != nullptr) m_turnSign->setVisible(false);
  m_potResults.clear();
  m_potResultIndex = 0;
  m_potResultCount = static_cast<int>(m.potResults.size());
  m_uncontested = m.uncontested != 0;
  for (int i = 0; i < kSeatCount; ++i) {
    m_handType[i] = m.handType[i];
    m_showCards[i][0] = m.holeCards[i][0];
    m_showCards[i][1] = m.holeCards[i][1];
  }
  for (const PotResult& pot : m.potResults) {
    // Pot results are stored flat: the number of winners, then an id and an amount for each. One
    // pot won by 7 for 300 and a second split by 7 and 9 at 50 each become 1, 7, 300, 2, 7, 50, 9,
    // 50.
    m_potResults.push_back(static_cast<int64_t>(pot.winners.size()));
    for (const PotWinner& winner : pot.winners) {
      m_potResults.push_back(winner.userId);
      m_potResults.push_back(winner.amount);
    }
  }
  After(2.0f, [this] { StartGameEnd(); });
}

void CHoldemGame::StartGameEnd() {
  // When the hand was won without a contest, nobody's cards or hand type are shown.
  if (!m_uncontested) {
    for (int i = 0; i < kSeatCount; ++i) {
      if (m_userId[i] == 0 || !m_inHand[i]) continue;
      m_seats[i]->ShowHandCard(m_showCards[i][0], m_showCards[i][1]);
      m_seats[i]->SetPlayerCardType(GetCardType(m_handType[i]));
    }
  }
  After(1.0f, [this] { DoGameEnd(); });
  RemoveButtonBar();
  // Called directly because players in the hand still have their in-hand flag set, and
  // ShowButton(true, ...) would leave them without a bar.
  ShowButtonNotInGame();
}

void CHoldemGame::DoGameEnd() {
  // The distribution ends with the pot results, and with the stored words when
  // they are fewer than the counts announce.
  const int64_t winners = m_potResults.empty() ? -1 : m_potResults.front();
  // A result with two winners needs 1 + 2 * 2 = 5 stored words. The check is made before any is
  // read, so a short list ends the payout instead of being read past its end.
  if (m_potResultIndex >= m_potResultCount || winners < 0 ||
      static_cast<size_t>(1 + 2 * winners) > m_potResults.size()) {
    SendAniFinished(m_stage);
    return;
  }
  const Point from(Win().width / 2, Win().height / 2 + 100);
  for (int64_t w = 0; w < winners; ++w) {
    const uint32_t userId = static_cast<uint32_t>(m_potResults[static_cast<size_t>(1 + 2 * w)]);
    const int amount = static_cast<int>(m_potResults[static_cast<size_t>(2 + 2 * w)]);
    const int seat = GetSeatIdByUserId(userId);
    CHoldemPlayer* player = GetPlayerById(userId);
    // A winner who has left the table since is passed over, and the others are still paid.
    if (player == nullptr || seat < 0) continue;
    const std::vector<Sprite*> chips = CreateChips(amount, from);
    // Chips set off 0.1 s apart, so a stack flies as a stream; each removes itself on reaching the
    // seat.
    for (size_t j = 0; j < chips.size(); ++j)
      chips[j]->runAction(Sequence::create(DelayTime::create(0.1f * static_cast<float>(j)),
                                           MoveTo::create(0.4f, player->getPosition()), RemoveSelf::create(),
                                           nullptr));
    m_chips[seat] = AddAmount(m_chips[seat], amount);
    player->UpdateGold(m_chips[seat]);
    player->SetPlayerCardType(m_uncontested
                                  ? std::string("赢")
                                  : Kestov::string_format2_t("%s%s", GetCardType(m_handType[seat]), "赢"));
  }
  Sound("GameSound/Holdem/chip.mp3");
  // Pot results can outnumber the widgets (a hand won before any pot was set).
  if (!m_pools.empty()) {
    RemoveSafely(m_pools.front());
    m_pools.erase(m_pools.begin());
  }
  // Drops the words of the pot just paid, so that the next pot's winner count is at the front
  // again. The call scheduled below relies on this.
  m_potResults.erase(m_potResults.begin(), m_potResults.begin() + static_cast<ptrdiff_t>(1 + 2 * winners));
  ++m_potResultIndex;
  // One pot is paid in each call. The call that finds none left sends the report and ends the
  // chain.
  After(1.5f, [this] { DoGameEnd(); });
}

void CHoldemGame::onMsgStartNextGameCountdown(const uint8_t* data, size_t size) {
  StartNextGameCountdown m;
  if (!m.Read(data, size)) return;
  if (CNextCountDown* countdown = CNextCountDown::create(3)) {
    countdown->setPosition(Point(Win().width / 2, Win().height / 2 + 116));
    addChild(countdown, 4);
  }
}

// ---- chat ----

void CHoldemGame::PumpChatDlg() {
  static const char* const kPhrases[] = {
      "大家好，很高兴认识大家！",     "快！快！快！快点！",  "不要走！决战到天亮！", "墨迹什么？天都快亮了！",
      "坑啊，坑啊，都是坑！",         "我是出来打酱油的！",  "不好意思又赢了！",     "有胡就胡，大小都是肉！",
      "快放炮啊，我都等得不耐烦了！", "君子报仇，十盘不晚！"};
  std::vector<Phrase> phrases;
  // The phrase's id is its position in the list, so reordering the texts changes what each id
  // says. The bound of 10 must match the number of texts.
  for (int i = 0; i < 10; ++i) phrases.push_back(Phrase{i, kPhrases[i]});
  CTableBase::PumpChatDlg(phrases);
}

namespace {

// Where a chat bubble sits beside a seat. The two numbers are the arrow place of a text bubble and
// the place code of a voice bubble, which use different codes for the same side.
struct BubblePlace {
  Point offset, anchor;
  int text, voice;
};

// Opens the bubble to the right for views 2 and 3, below for 4 and 5, to the left for 6 and 7, and
// above for the rest. The anchor is the edge facing the seat, so longer bubbles grow away from it.
BubblePlace PlaceForView(int view) {
  if (view == 2 || view == 3) return {Point(65, 0), Point(0, 0.5f), 0, 0};
  if (view == 4 || view == 5) return {Point(0, -85), Point(0.5f, 1), 6, 2};
  if (view == 6 || view == 7) return {Point(-65, 0), Point(1, 0.5f), 3, 1};
  return {Point(0, 85), Point(0.5f, 0), 9, 3};
}

}  // namespace

void CHoldemGame::AddBubble(CHoldemPlayer* seat, Node* bubble, bool) {
  // Null is accepted so that the callers can pass on what create() returned without a test.
  if (bubble == nullptr) return;
  const BubblePlace place = PlaceForView(seat->GetViewId());
  bubble->setAnchorPoint(place.anchor);
  bubble->setPosition(seat->getPosition() + place.offset);
  addChild(bubble, 1000);
}

void CHoldemGame::OnEventPhraseChat(ITablePlayer* player, int32_t, const char* text) {
  if (player == nullptr) return;
  CHoldemPlayer* seat = GetPlayerById(static_cast<uint32_t>(player->GetUserId()));
  // Someone who is only watching has no seat widget, and the phrase then shows no bubble.
  if (seat == nullptr) return;
  ChatBubbleData data;
  data.arrowPlace = PlaceForView(seat->GetViewId()).text;
  data.showArrow = true;
  data.arrowOffset = 0;
  data.fade = true;
  data.lifetime = 1.0f;
  AddBubble(seat, CTextChatBubble::create(data, text != nullptr ? text : ""), false);
}

void CHoldemGame::OnEventAudioChat(ITablePlayer* player, int32_t durationMs) {
  if (player == nullptr) return;
  CHoldemPlayer* seat = GetPlayerById(static_cast<uint32_t>(player->GetUserId()));
  if (seat == nullptr) return;
  VoiceChatBubbleData data;
  data.place = PlaceForView(seat->GetViewId()).voice;
  // The event gives milliseconds and the bubble takes seconds: 2500 becomes 2.5.
  data.duration = static_cast<float>(durationMs) / 1000;
  // A clip the bubble refuses (under 1 s) shows nothing.
  AddBubble(seat, CVoiceChatBubble::create(data), true);
}
