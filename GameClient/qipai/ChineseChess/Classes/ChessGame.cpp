/*
 * Runs the client side of a two-seat Chinese chess table, from the start menu and endgame list
 * through play to the result panel. Server messages reach the handlers registered in the
 * constructor, which turn a chair into a view and pass the stones, clocks and prompts to that
 * side's player view; view 0 is the local player. m_mode records which screen or kind of game is
 * up, m_setUp whether the table is built, and m_boardList the opening position that colour choice
 * and rematches lay out again. InitGaming has to build the views before a board message can be
 * shown, and leaving a table clears m_setUp before the next screen is made.
 */
#include "ChessGame.h"

#include <cstdio>

#include "ChessEndgames.h"
#include "ChessPanels.h"
#include "ChessPlayer.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/ITablePlayer.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "component/rewardeffect/LHTaskIcon.h"
#include "component/tablechat/ChatBubble.h"
#include "component/tablechat/PhraseChatDlg.h"
#include "component/trumpet/TrumpetPanel.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Types.h"
#include "util/Checked.h"
#include "util/MyLog.h"

namespace CCHESS {

namespace {

// These three are read on each call instead of being stored, so positions worked out after init
// sets the 720 by 1280 design size use the current values.
float S() { return uikit::ScreenScale(); }
float W() { return engine::Director::getInstance()->getWinSize().width; }
float H() { return engine::Director::getInstance()->getWinSize().height; }

void PlaySound(const char* file) { IGameEngine::shareGameEngine()->PlaySndEffect(file); }

// The constructor loads this list and the destructor releases it, so a sheet added here is covered
// at both ends.
const char* const kSheets[] = {
    "game/chinesechess/GameStart/GameStart0.plist",
    "game/chinesechess/GameStart/GameStart1.plist",
    "game/chinesechess/GameStart/GameStart2.plist",
    "game/chinesechess/GameStart/GameStart3.plist",
};

// The position in this table becomes the phrase id in PumpChatDlg, and OnEventPhraseChat builds a
// sound file name from an id. Reordering the lines therefore changes which id goes with which
// text.
const char* const kPhrases[] = {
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

// The rules as the help panel shows them; "1.5分钟" stands as the game has it.
const char kRulesText[] =
    "行棋计时：\n"
    "\t\t\t1、计时方式:\n"
    "\t\t\t   1.局时=20分钟。\n"
    "\t\t\t   2.步时=60秒。\n"
    "\t\t\t   3.读秒=30秒。\n"
    "\t\t\t2、在局时没有用完时，玩家每一步采用步时计算，即每\n"
    "一步不能超过步时1.5分钟。如果玩家局时用完，就采用\n"
    "读秒及时，每一步不能超过读秒的30秒，步时和读秒超时\n"
    "者为负。\n"
    "\t\t\t胜负判定：\n"
    "\t\t\t1、一方的帅（将）被对方吃掉。\n"
    "\t\t\t2、一方发出认输请求。\n"
    "\t\t\t3、一方超时。";

// Keys of the one-shot timers, needed to cancel them early: RemoveRule cancels the first,
// ResetGame the second and hiding a tip the third.
const char kRuleTimer[] = "CChessGame.rule";
const char kGameEndTimer[] = "CChessGame.gameEnd";
const char kTipTimer[] = "CChessGame.tip";

// The -1 that LocalChair returns without a local player and the 255 that some messages carry both
// fail this test.
bool IsChair(int32_t chair) { return chair == 0 || chair == 1; }

// A chair the table can compare with its own; any other is refused (logged).
bool KnownChair(int32_t chair, const char* what) {
  if (IsChair(chair)) return true;
  Kestov::MyLogError(kLogTag, "%s: chair %d refused", what, chair);
  return false;
}

// A move's points on the board of nine files and ten ranks; the opponent's view
// mirrors them (8 - x, 9 - y), so any other value is refused before that.
bool MoveOnBoard(const MSG_CHESS_MOVESTONE& m) {
  // Both ends of the move are tested, x against 0 to 8 and y against 0 to 9. A point on the board
  // stays on it when mirrored, as (0, 9) becomes (8, 0), while an x of 9 would become -1.
  const int32_t points[2][2] = {{m.fromX, m.fromY}, {m.toX, m.toY}};
  for (int i = 0; i < 2; ++i) {
    if (!Kestov::InRange(points[i][0], 0, 8) || !Kestov::InRange(points[i][1], 0, 9)) {
      Kestov::MyLogError(kLogTag, "move (%d, %d) to (%d, %d) off the board: refused",
                         static_cast<int>(m.fromX), static_cast<int>(m.fromY), static_cast<int>(m.toX),
                         static_cast<int>(m.toY));
      return false;
    }
  }
  return true;
}

}  // namespace

}  // namespace CCHESS

// ---- module ----

IGameModule* IGameModule_get7002() {
  // Built on the first call and shared by later ones; the caller gets a pointer to a static object
  // and must not delete it.
  static CTableModuleT<CCHESS::CChessGame> module(trelon::PID_CHINESE_CHESS);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(trelon::PID_CHINESE_CHESS, IGameModule_get7002);

namespace CCHESS {

// ---- construction ----

CChessGame* CChessGame::create() { return engine::createWith<CChessGame>(&CChessGame::init); }

// Runs before init, so the sheets are loaded and the handlers registered before the start menu is
// built. The handlers capture this and so depend on the table being alive when a message is
// delivered.
CChessGame::CChessGame() {
  for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  Listen<MSG_CHESS_INITSTONE>([this](MSG_CHESS_INITSTONE& m) { OnInitStoneMsg(m); });
  Listen<MSG_CHESS_SELECT>([this](MSG_CHESS_SELECT& m) { OnSelectColorMsg(m); });
  Listen<MSG_CHESS_ALLREADY>([this](MSG_CHESS_ALLREADY& m) { OnAllReadyMsg(m); });
  Listen<MSG_CHESS_GAMESTART>([this](MSG_CHESS_GAMESTART& m) { OnGameStartMsg(m); });
  Listen<MSG_CHESS_MOVESTONE>([this](MSG_CHESS_MOVESTONE& m) { OnMoveStoneMsg(m); });
  Listen<MSG_CHESS_GOBACK>([this](MSG_CHESS_GOBACK& m) { OnGoBackMsg(m); });
  Listen<MSG_CHESS_PEACE_OR_GIVEUP>([this](MSG_CHESS_PEACE_OR_GIVEUP& m) { OnPeaceOrGiveUpMsg(m); });
  Listen<MSG_CHESS_SHOW_MESSAGE>([this](MSG_CHESS_SHOW_MESSAGE& m) { OnShowMessageMsg(m); });
  Listen<MSG_CHESS_GAMEEND>([this](MSG_CHESS_GAMEEND& m) { OnGameEndMsg(m); });
  Listen<trelon::MSG_SCENE_PEIZHUO_ABORT_NOTIFY>(
      [this](trelon::MSG_SCENE_PEIZHUO_ABORT_NOTIFY& m) { OnUserPeiZhuoMsg(m); });
  Listen<trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY>(
      [this](trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY& m) { OnUserLeaveMsg(m); });
  Listen<MSG_CHESS_RECONNECT>([this](MSG_CHESS_RECONNECT& m) { OnReconnectMsg(m); });
}

CChessGame::~CChessGame() {
  for (const char* sheet : kSheets)
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
}

bool CChessGame::init() {
  // Set first, because the layout code measures the window through W and H.
  IGameEngine::shareGameEngine()->setDesignSizeAndSceenOrientation(720, 1280);
  if (!CTableBase::init(trelon::PID_CHINESE_CHESS, 2)) return false;
  InitMenu();
  return true;
}

void CChessGame::onEnter() {
  CTableBase::onEnter();
  // onExit passes the opposite value, so the two calls must stay paired.
  IGameEngine::shareGameEngine()->ChangeSceenOrientation(false);
}

void CChessGame::onExit() {
  CTableBase::onExit();
  IGameEngine::shareGameEngine()->ChangeSceenOrientation(true);
}

void CChessGame::startBKMusic(float) {
  IGameEngine::shareGameEngine()->PlayBackgroundMusic("GameSound/chinesechess/bg.mp3");
}

int32_t CChessGame::LocalChair() {
  // View 0 is the local side whatever chair it holds. The result is -1 while no local player is
  // seated, so callers test it before using it as an index.
  ITablePlayer* local = GetTablePlayerByViewId(0);
  return local != nullptr ? local->GetChairId() : -1;
}

// The cast is unchecked: slot 0 has to hold a CChessPlayer0. An empty slot gives null, which
// callers test.
CChessPlayer0* CChessGame::GetLocalView() const { return static_cast<CChessPlayer0*>(m_views[0]); }

CChessPlayer* CChessGame::GetPlayerById(int32_t userId) const {
  // A view outlives the user sitting in it, so a view without a user is skipped before its id is
  // compared.
  for (CChessPlayer* view : m_views)
    if (view != nullptr && view->IsUserExist() && view->GetUserId() == userId) return view;
  return nullptr;
}

CChessPlayer* CChessGame::GetPlayerByChairId(int32_t chair) const {
  for (CChessPlayer* view : m_views)
    if (view != nullptr && view->IsUserExist() && view->GetChairId() == chair) return view;
  return nullptr;
}

// Finds the view by seat position through CalcViewId, so unlike GetPlayerByChairId it does not ask
// whether a user is sitting there. Both ways of failing are logged with the caller's label and
// give null.
CChessPlayer* CChessGame::ViewOfChair(int32_t chair, const char* what) {
  if (!KnownChair(chair, what)) return nullptr;
  const int32_t viewId = CalcViewId(chair);
  CChessPlayer* view = GetView(viewId);
  if (view == nullptr) Kestov::MyLogError(kLogTag, "%s: chair %d has no side view; skipped", what, chair);
  return view;
}

// ---- start menu and modes ----

void CChessGame::InitMenu() {
  // Clears the previous screen first. Callers that leave a table must have cleared m_setUp by now,
  // or the board and its buttons would stay behind the menu.
  LayerBack();
  m_mode = kMenu;
  m_start = CChessGameStart::create();
  m_start->SetGameStart([this](int event) {
    switch (event) {
      case 0:
        InitCrackList();
        break;
      case 1:
        // -1 means that no board is known yet: the player takes up an endgame hosted by someone
        // else, and OnInitStoneMsg fills the board from the index in the message.
        InitGaming(-1);
        break;
      case 2:
        InitGaming(0);
        break;
      case 3:
        SendLeaveSceneRequest();
        break;
      default:
        break;
    }
  });
  addChild(m_start, 10);
}

void CChessGame::InitCrackList() {
  LayerBack();
  m_mode = kCrackList;
  m_crack = CChessCrack::create(this);
  m_crack->SetCarck([this](int event) {
    if (event == 0) CrackListBack();
  });
  addChild(m_crack, 10);
}

void CChessGame::CrackListBack() {
  Remove(m_crack);
  InitMenu();
}

void CChessGame::LayerBack() {
  // A table that is set up keeps its board and buttons, which is the case when a reconnect calls
  // InitGaming again. The code below still runs, so the board list ends up empty either way and
  // has to be refilled.
  if (!m_setUp) {
    Remove(m_bk);
    Remove(m_taskIcon);
    Remove(m_banner);
    Remove(m_chatBtn);
    Remove(m_helpBtn);
  }
  Remove(m_start);
  // The list removes itself before it starts an endgame.
  if (m_crack != nullptr && m_crack->getParent() == nullptr) m_crack = nullptr;
  Remove(m_crack);
  SetTipsWords(false, "");
  RemoveRule();
  m_boardList.clear();
}

void CChessGame::FillBoard(int boardIndex) {
  // Names reach further than boards: index 155 sets a title but leaves the list empty, while index
  // 200 empties the list and leaves the title as it was.
  m_boardList = EndgameBoard(boardIndex);
  if (m_bk != nullptr) {
    const char* name = EndgameName(boardIndex);
    if (name != nullptr) m_bk->SetTitleWords(name);
  }
}

CChessPlayer* CChessGame::MakeView(int viewId) {
  // Reuses a view that exists, so InitGaming and OnEventUserEnter may call this in either order.
  // The id indexes m_views directly and must be 0 or 1.
  if (m_views[viewId] != nullptr) return m_views[viewId];
  m_views[viewId] = CChessPlayer::create(viewId, this);
  m_views[viewId]->SetClickHeadCallback([this](int view) { PumpUserInfo(view, engine::Point(0, 0), true); });
  m_views[viewId]->Reset();
  addChild(m_views[viewId], 5);
  return m_views[viewId];
}

void CChessGame::InitGaming(int boardIndex) {
  LayerBack();
  m_changePending = false;
  // Index -1 takes up a hosted endgame, 0 is the regular game, and a positive index such as 37
  // hosts that endgame.
  m_mode = boardIndex == -1 ? kTakeUp : boardIndex == 0 ? kRegular : kHosting;
  if (!m_setUp) {
    m_setUp = true;
    m_boardIndex = boardIndex;
    Remove(m_start);
    Remove(m_bk);
    m_bk = CChessBK::create();
    // The mode in force when pressed: a reconnect may have named another board.
    m_bk->SetBkBack([this](int event) {
      if (event == 0) InGameBack(m_mode);
    });
    addChild(m_bk, 1);
    // For -1 the board, and the icons further down, wait for OnInitStoneMsg.
    if (boardIndex != -1) FillBoard(boardIndex);
    MakeView(0);
    MakeView(1);
    if (boardIndex != -1) InitDeskIcon(true);
  } else {
    // A reconnect into the table set up before: the board it names is the one
    // played, so the index follows the mode. LayerBack emptied the board list,
    // which the colour choice and the next game rebuild from.
    if (boardIndex != m_boardIndex) {
      m_boardIndex = boardIndex;
      if (boardIndex != -1) InitDeskIcon(true);
    }
    if (m_boardIndex != -1) FillBoard(m_boardIndex);
  }
  // A seated player, as after a reconnect, must not ask for another match. Otherwise board 37
  // sends kind 1, board 0 sends kind 0 and -1 sends kind 2.
  if (!IsLocalPlayerOnTable()) SendMatch(boardIndex > 0 ? 1 : boardIndex == -1 ? 2 : 0);
}

void CChessGame::SendMatch(int kind) { SendPeizhuoRequest2(kind); }

void CChessGame::OpenHelp() {
  if (CChessRulePanel* panel = CChessRulePanel::create("中国象棋", kRulesText)) addChild(panel, 1000);
}

const char* CChessGame::RulesText() { return kRulesText; }

void CChessGame::InitDeskIcon(bool show) {
  // False does nothing; it does not hide icons already shown. Each item below is made only when
  // its pointer is null, so repeated calls add no duplicates.
  if (!show) return;
  const float s = S(), w = W(), h = H();
  if (m_helpBtn == nullptr) {
    CButton* help = CButton::create("game/chinesechess/tableBtn/help.png");
    help->m_nPressStyle = 2;
    help->setPosition(155, h - 51);
    help->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OpenHelp(); });
    addChild(help, 20);
    m_helpBtn = help;
  }
  if (m_voiceBtn == nullptr) {
    m_voiceBtn =
        CreateVoiceChatBtn(engine::Point(w - 50 * s, 50 * s), "game/chinesechess/TableChat/voiceChatBtn.png",
                           "game/chinesechess/TableChat/voiceChatBtn1.png");
  } else {
    // LayerBack does not remove the voice button, so a later call can find it still there and
    // raises it by one instead of making a second.
    m_voiceBtn->setLocalZOrder(m_voiceBtn->getLocalZOrder() + 1);
  }
  if (m_chatBtn == nullptr) {
    CButton* chat = CButton::create("game/chinesechess/tableBtn/chat.png");
    chat->m_nPressStyle = 2;
    chat->setPosition(w - 150 * s, 50 * s);
    chat->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { PumpChatDlg(); });
    addChild(chat, 20);
    m_chatBtn = chat;
  }
  if (m_banner == nullptr) {
    m_banner = TrumpetPanel::create(engine::Size(400, 45));
    // A failed create leaves the pointer null, and the next call tries again; the task icon below
    // works the same way.
    if (m_banner != nullptr) {
      m_banner->setPosition(w / 2, h - 100);
      addChild(m_banner, 20);
    }
  }
  if (m_taskIcon == nullptr) {
    m_taskIcon = CLHTaskIcon::create();
    if (m_taskIcon != nullptr) {
      m_taskIcon->setPosition(55, h - 220);
      addChild(m_taskIcon, 20);
    }
  }
}

void CChessGame::RemoveViews() {
  // Taken by reference so that Remove works on the slots themselves and not on copies. MakeView
  // builds a new view only for a null slot.
  for (CChessPlayer*& view : m_views) Remove(view);
}

void CChessGame::InGameBack(int mode) {
  // The order matters. The flag is cleared first so that LayerBack, called by the next screen,
  // takes the table down, and the views are reset before they are removed. The mode comes in by
  // value because the next screen overwrites m_mode.
  m_setUp = false;
  OnEventResetGame();
  SendLeaveTableRequest();
  RemoveViews();
  if (mode == kHosting) {
    InitCrackList();
  } else {
    InitMenu();
  }
}

void CChessGame::PairFailBack() {
  // The way out after a failed pairing: it cleans up locally and, unlike InGameBack, sends no
  // leave-table request.
  m_setUp = false;
  Remove(m_require);
  ResetGame();
  RemoveViews();
  InitMenu();
}

void CChessGame::onBackKeyClicked() {
  switch (m_mode) {
    case kMenu:
      SendLeaveSceneRequest();
      break;
    case kCrackList:
      CrackListBack();
      break;
    case kNoHost:
      PairFailBack();
      break;
    default:
      // The remaining modes are the three kinds of game, which leave just as the board's own back
      // button does.
      InGameBack(m_mode);
      break;
  }
}

// ---- seating ----

void CChessGame::OnEventUserEnter(ITablePlayer* player, bool ready, bool playing, bool, bool isLocal) {
  if (player == nullptr) return;
  const int32_t viewId = player->GetViewId();
  // The id is about to index the two view slots, so other seats are ignored.
  if (viewId != 0 && viewId != 1) return;
  CChessPlayer* view = MakeView(viewId);
  view->OnUserEnter(player);
  if (ready) view->SetIsReady(true);
  // The local player reports ready as soon as it is seated, without a button press, unless a game
  // is already running.
  if (isLocal && !playing) SendReadyRequest();
}

void CChessGame::OnEventUserLeave(int32_t viewId, int32_t) {
  // The view stays in its slot, so MakeView hands it to the next player who sits there.
  if (CChessPlayer* view = GetView(viewId)) view->OnUserLeave();
}

void CChessGame::OnEventUserReady(ITablePlayer* player) {
  if (player == nullptr) return;
  CChessPlayer* view = GetPlayerById(player->GetUserId());
  if (view == nullptr) return;
  view->SetIsReady(true);
  // GameEndContinue reads this mark to learn whether chair 0 is prepared for another game.
  view->SetStandby(true);
  // Ends the wait begun in GameEndContinue: the local player held back its own ready request until
  // chair 0 was ready.
  if (view->GetChairId() == 0 && m_waitChair0) {
    m_waitChair0 = false;
    SetTipsWords(false, "");
    SendReadyRequest();
  }
}

void CChessGame::OnEventUserGoldUpdate(ITablePlayer* player) {
  // Gold is not refreshed on the menu screens or while a change of table is pending.
  if (player == nullptr || m_mode == kMenu || m_mode == kCrackList || m_mode == kNoHost || m_changePending)
    return;
  if (CChessPlayer* view = GetPlayerById(player->GetUserId())) view->UpdateGold();
}

void CChessGame::OnEventResetGame() {
  Remove(m_end);
  for (CChessPlayer* view : m_views) {
    if (view == nullptr) continue;
    view->OnUserLeave();
    view->Reset();
  }
}

void CChessGame::OnEventLocalUserPeizhuoFailed(int32_t code) {
  OnReleasePeizhuoTip();
  // Other failure codes only close the pairing tip. This one switches to kNoHost, so the back key
  // also leaves through PairFailBack.
  if (code != kNoEndgameHost) return;
  m_mode = kNoHost;
  Remove(m_require);
  m_require = CChessRequire::create();
  m_require->SetRequire(
      [this](int event) {
        if (event != CChessRequire::kBack) return;
        Remove(m_require);
        PairFailBack();
      },
      6, "暂无等待残局，请返回！");
  addChild(m_require, 1000);
}

void CChessGame::OnUserPeiZhuoMsg(trelon::MSG_SCENE_PEIZHUO_ABORT_NOTIFY&) {}

void CChessGame::OnUserLeaveMsg(trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY& msg) {
  if (!m_gameStarted || m_end != nullptr || m_views[0] == nullptr) return;
  const int32_t local = LocalChair();
  if (local != 0 && (msg.chair == local || msg.chair == 0) && m_waitChair0) {
    m_waitChair0 = false;
    SetTipsWords(false, "");
    SendMatch(m_mode == kRegular ? 0 : 2);
  } else if (m_mode == kRegular && local == 0 && msg.chair == 1) {
    SendMatch(0);
  }
}

// ---- board and colours ----

void CChessGame::OnInitStoneMsg(MSG_CHESS_INITSTONE& msg) {
  // 255 is dropped silently as an expected value, while another bad chair is logged.
  if (msg.chair == 255 || !KnownChair(msg.chair, "board")) return;
  CChessPlayer0* local = GetLocalView();
  if (local == nullptr) return;
  m_changePending = false;
  // Chair 0 owns the board: it lays out its own list and sends it to the table. The other chair
  // gets only an index and looks the board up itself.
  if (msg.chair == 0) {
    local->InitStone(m_boardList, true);
    SetTipsWords(true, "等待对手加入，请稍等!");
    MSG_CCHESS_BOARDDATA_REQUEST board;
    std::string cells;
    // One byte per cell. A cell of -3 would travel as byte 253; OnReconnectMsg reads bytes as
    // signed char, which turns 253 back into -3.
    for (int v : m_boardList) cells.push_back(static_cast<char>(v));
    board.boardList = cells;
    board.boardIndex = m_boardIndex;
    board.taken = m_boardIndex == -1;
    INetManage::shareNetMgr()->SendToTable(board);
    return;
  }
  // An empty list means that this player joined without a board, so the icons InitGaming left out
  // are added as well. Otherwise the list of the earlier game is replaced.
  if (m_boardList.empty()) {
    FillBoard(msg.boardIndex);
    local->InitStone(m_boardList, false);
    InitDeskIcon(true);
  } else {
    m_boardList.clear();
    SetTipsWords(false, "");
    FillBoard(msg.boardIndex);
    local->InitStone(m_boardList, false);
  }
  local->OnNextCall();
  for (CChessPlayer* view : m_views)
    if (view != nullptr) view->SetIsReady(false);
}

void CChessGame::OnAllReadyMsg(MSG_CHESS_ALLREADY& msg) {
  if (msg.chair == 255 || !KnownChair(msg.chair, "all ready")) return;
  for (CChessPlayer* view : m_views)
    if (view != nullptr) view->SetIsReady(false);
  if (msg.chair == 0) SetTipsWords(true, "等待对手选择!");
}

engine::Armature* CChessGame::PlayArmature(const char* file, const char* armature, const char* movement) {
  // The file has to be registered before create, which looks the armature up by name. A name that
  // is not found gives null, and no effect is shown.
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
  engine::Armature* effect = engine::Armature::create(armature);
  if (effect == nullptr) return nullptr;
  effect->setPosition(W() / 2, H() / 2);
  effect->setScale(S());
  // Set before play, so the end of the movement reaches animationEvent, which removes the effect.
  effect->getAnimation()->setMovementEventCallFunc(
      [this](engine::Armature* a, engine::MovementEventType type, const std::string& name) {
        animationEvent(a, type, name);
      });
  effect->getAnimation()->play(movement);
  addChild(effect, 10);
  return effect;
}

void CChessGame::OnSelectColorMsg(MSG_CHESS_SELECT& msg) {
  // When this effect ends, animationEvent opens the rule panel.
  PlayArmature("game/chinesechess/Ani/BeginWar.csb", "BeginWar", "beginwar");
  if (!KnownChair(msg.chair, "colours")) return;
  CChessPlayer* view = GetView(0);
  if (view == nullptr) return;
  if (msg.chair == 0) SetTipsWords(false, "");
  // Swapped colours lay the stones out again with the flag reversed: OnInitStoneMsg gives chair 0
  // true, and here chair 0 gets false.
  if (msg.changed) view->InitStone(m_boardList, msg.chair != 0);
}

void CChessGame::animationEvent(engine::Armature* armature, engine::MovementEventType type,
                                const std::string& name) {
  // Effects are cleaned up when a movement ends or completes a loop, not when it starts.
  if (type == engine::MovementEventType::START) return;
  if (name == "beginwar") {
    // Clears an earlier panel and its timer first, so two never overlap. The new one goes after 4
    // seconds or when it reports event 0, whichever comes first.
    RemoveRule();
    m_rule = CChessTop::create();
    m_rule->SetRule([this](int event) {
      if (event == 0) RemoveRule();
    });
    addChild(m_rule, 10);
    scheduleOnce([this](float) { RemoveRule(); }, 4, kRuleTimer);
  }
  if (name == "beginwar" || name == "chi" || name == "jiang" || name == "jiangsi" || name == "juesha") {
    armature->getAnimation()->stop();
    // Nothing may use the armature after this, since leaving its parent can destroy it.
    armature->removeFromParent();
  }
}

void CChessGame::RemoveRule() {
  // Cancelled first, so a timer left from one panel cannot close the next one early.
  unschedule(kRuleTimer);
  if (m_rule != nullptr) m_rule->stopAllActions();
  Remove(m_rule);
}

void CChessGame::OnGameStartMsg(MSG_CHESS_GAMESTART& msg) {
  for (CChessPlayer* view : m_views) {
    if (view == nullptr) continue;
    view->OnGameStart();
    view->OnNextPushCard(false);
  }
  m_gameStarted = true;
  // Red has the first move, so only that side's view is given the turn.
  if (CChessPlayer* red = ViewOfChair(msg.redChair, "game start")) {
    red->SetIsRed(true);
    red->OnMoveStone();
  }
}

// ---- moves ----

void CChessGame::OnMoveStoneMsg(MSG_CHESS_MOVESTONE& msg) {
  if (!KnownChair(msg.chair, "move: mover") || !MoveOnBoard(msg)) return;
  for (int32_t chair = 0; chair < 2; ++chair) {
    CChessPlayer* view = GetView(CalcViewId(chair));
    if (view == nullptr) continue;
    // Each view is told the move from its own side of the board. A move from (1, 9) to (2, 7) goes
    // to the mover unchanged and to the other view as (7, 0) to (6, 2).
    if (chair == msg.chair) {
      view->MoveStone(msg.fromX, msg.fromY, msg.toX, msg.toY, msg.capture, true);
    } else {
      view->MoveStone(8 - msg.fromX, 9 - msg.fromY, 8 - msg.toX, 9 - msg.toY, msg.capture, false);
    }
  }
  CChessPlayer* mover = GetView(CalcViewId(msg.chair));
  // Without a view for the mover the male voice is used.
  const char* sex = mover == nullptr || mover->IsMale() ? "male" : "female";
  char file[80];
  const char* animation = nullptr;
  if (msg.capture) {
    std::snprintf(file, sizeof file, "GameSound/chinesechess/%s/eat.mp3", sex);
    PlaySound(file);
    animation = "chi";
  }
  const bool flags[3] = {msg.jiang, msg.jiangsi, msg.juesha};
  const char* const names[3] = {"jiang", "jiangsi", "juesha"};
  // Later entries overwrite the animation, so juesha wins over jiangsi, jiang and a plain capture.
  // A capture that also sets jiang plays both eat.mp3 and jiangjun.mp3 but shows only the jiang
  // effect.
  for (int i = 0; i < 3; ++i) {
    if (!flags[i]) continue;
    std::snprintf(file, sizeof file, "GameSound/chinesechess/%s/jiangjun.mp3", sex);
    PlaySound(file);
    animation = names[i];
  }
  if (animation == nullptr) {
    PlaySound("GameSound/chinesechess/go.mp3");
  } else {
    PlayArmature("game/chinesechess/Ani/ChiJang.csb", "ChiJang", animation);
  }
  // 255 means that nobody moves next; returning here keeps ViewOfChair from logging it as a bad
  // chair.
  if (msg.nextChair == 255) return;
  if (CChessPlayer* next = ViewOfChair(msg.nextChair, "move: next mover")) next->OnMoveStone();
}

// ---- requests ----

void CChessGame::OnShowMessageMsg(MSG_CHESS_SHOW_MESSAGE& msg) {
  CChessPlayer* local = GetView(0);
  if (local == nullptr || !KnownChair(msg.chair, "request")) return;
  // The side that made the request only waits for an answer; the other side is shown the matching
  // prompt below.
  if (msg.chair == LocalChair()) {
    SetTipsWords(true, "等待对手回应!");
    return;
  }
  switch (msg.kind) {
    case 5:
      local->OnShowGoBackMsg(true);
      break;
    case 4:
      local->OnShowPeaceMsg();
      break;
    case 3:
      local->OnShowGiveUpMsg();
      break;
    default:
      Kestov::MyLogError(kLogTag, "request of kind %d refused", int(msg.kind));
      break;
  }
}

void CChessGame::OnGoBackMsg(MSG_CHESS_GOBACK& msg) {
  CChessPlayer* local = GetView(0);
  if (local == nullptr || !KnownChair(msg.chair, "take-back answer")) return;
  const int32_t chair = LocalChair();
  if (msg.accepted) {
    SetTipsWords(false, "");
    local->OnGoBackMove(chair, msg.twoMoves, msg.history);
    // The message carries the chair that answered. Once the take-back is accepted, the other
    // chair, which asked for it, has the turn again.
    if (chair == msg.chair) {
      local->SetGoBack();
    } else {
      local->OnMoveStone();
    }
    return;
  }
  // The side that refused can play on at once, while the side that asked first sees a tip for two
  // seconds.
  if (chair == msg.chair) {
    local->SetCanClick();
    return;
  }
  // The waiting tip has to go first, because showing a tip while one is up does nothing.
  SetTipsWords(false, "");
  SetTipsWords(true, "对手不同意悔棋!");
  scheduleOnce(
      [this](float) {
        SetTipsWords(false, "");
        // The view is looked up again, as it may have been removed during the two seconds.
        if (CChessPlayer* view = GetView(0)) view->SetCanClick();
      },
      2, kTipTimer);
}

void CChessGame::OnPeaceOrGiveUpMsg(MSG_CHESS_PEACE_OR_GIVEUP& msg) {
  CChessPlayer* local = GetView(0);
  if (local == nullptr || !KnownChair(msg.chair, "draw or give-up answer")) return;
  if (msg.kind == 3) {
    local->SetGoBack();
    return;
  }
  // As with take-backs, the message carries the chair that answered, not the one that asked.
  const bool answering = msg.chair == LocalChair();
  if (msg.agreed) {
    // Agreement only takes down the waiting tip here; the result panel comes from OnGameEndMsg.
    if (!answering) SetTipsWords(false, "");
    return;
  }
  if (answering) {
    local->SetCanClick();
    return;
  }
  SetTipsWords(false, "");
  SetTipsWords(true, msg.kind == 4 ? "对手不同意您和棋!" : "对手不同意认输!");
  scheduleOnce(
      [this](float) {
        SetTipsWords(false, "");
        if (CChessPlayer* view = GetView(0)) view->SetCanClick();
      },
      2, kTipTimer);
}

// ---- game end ----

void CChessGame::OnGameEndMsg(MSG_CHESS_GAMEEND& msg) {
  if (m_mode != kTakeUp && m_mode != kRegular && m_mode != kHosting) return;
  // After a change of table is requested, a late result of the old game is ignored.
  if (m_changePending) return;
  OnGameEnd();
  for (CChessPlayer* view : m_views)
    if (view != nullptr) view->OnGameEnd();
  m_gameStarted = false;
  const int32_t chair = LocalChair();
  // The chair is checked first because -1 cast to size_t would be a huge index. The views have
  // already ended the game by now, so only the result panel is skipped.
  if (!IsChair(chair) || static_cast<size_t>(chair) >= msg.resultByChair.size()) {
    Kestov::MyLogError(kLogTag, "game end: no result for chair %d of %zu", chair, msg.resultByChair.size());
    return;
  }
  const int result = msg.resultByChair[chair];
  if (GetGameType() == 1) return;
  ChessEndData data;
  for (int view = 0; view < 2; ++view) {
    if (m_views[view] != nullptr) data.names[view] = m_views[view]->GetNickName();
    // View 0 is the local chair and view 1 the other one: for local chair 1, results[0] comes from
    // entry 1 and results[1] from entry 0.
    const int32_t other = view == 0 ? chair : 1 - chair;
    if (static_cast<size_t>(other) < msg.resultByChair.size()) data.results[view] = msg.resultByChair[other];
  }
  // The message names the board played: a player who took up a hosted endgame
  // holds no index of its own.
  data.boardIndex = msg.boardIndex;
  Remove(m_end);
  m_end = CChessGameEnd::create();
  m_end->SetGameEnd(data, [this](int event) {
    switch (event) {
      case 0:
        GameEndContinue(0);
        break;
      case 4:
        GameEndContinue(2);
        break;
      case 2:
        ChangeTable(false);
        break;
      case 1:
        InGameBack(m_mode);
        break;
      default:
        break;
    }
  });
  // Added hidden, then shown by OnShowGameEnd after data.delay seconds, unless ResetGame cancels
  // the timer.
  m_end->setVisible(false);
  addChild(m_end, 10);
  PlayGameEndEffect(result > 0);
  scheduleOnce([this](float) { OnShowGameEnd(); }, data.delay, kGameEndTimer);
}

void CChessGame::PlayGameEndEffect(bool win) {
  PlaySound(win ? "GameSound/chinesechess/win.mp3" : "GameSound/chinesechess/lose.mp3");
}

void CChessGame::OnShowGameEnd() {
  // OnEventResetGame removes the panel without stopping its timer, so the timer may find nothing
  // to show.
  if (m_end != nullptr) m_end->setVisible(true);
}

// Prepares the same table for another game: unlike OnEventResetGame it leaves the users in their
// views, and it also clears timers, tips and the wait for chair 0.
void CChessGame::ResetGame() {
  unschedule(kGameEndTimer);
  Remove(m_end);
  SetTipsWords(false, "");
  RemoveRule();
  for (CChessPlayer* view : m_views)
    if (view != nullptr) view->Reset();
  m_waitChair0 = false;
}

void CChessGame::GameEndContinue(int kind) {
  ResetGame();
  // Chair 0 supplies the board, so another chair cannot simply go ahead. If chair 0 is empty, a
  // new match is requested; if it is taken but not standing by, the ready request waits for
  // OnEventUserReady.
  if (LocalChair() != 0) {
    CChessPlayer* chair0 = GetPlayerByChairId(0);
    if (chair0 == nullptr) {
      SendMatch(kind);
      return;
    }
    if (!chair0->GetStandby()) {
      m_waitChair0 = true;
      SetTipsWords(true, "正在请求，请等待!");
      return;
    }
  }
  if (IsLocalPlayerOnTable()) {
    SendReadyRequest();
  } else {
    SendMatch(kind);
  }
}

void CChessGame::ChangeTable(bool pending) {
  // While this is set, gold updates and game-end messages are ignored. OnInitStoneMsg or
  // InitGaming clears it once a new table begins.
  m_changePending = pending;
  SendMatch(m_mode == kRegular ? 0 : 2);
  OnEventResetGame();
}

// ---- reconnect ----

void CChessGame::OnReconnectMsg(MSG_CHESS_RECONNECT& msg) {
  // Phase 2 restores the colour choice and phase 3 a running game; others are ignored. The chairs
  // checked below are tested before InitGaming, so a refused message leaves the present screen
  // alone.
  if (msg.phase != 2 && msg.phase != 3) return;
  const int32_t chair = LocalChair();
  if (!KnownChair(chair, "reconnect: local")) return;
  if (msg.phase == 3 && !KnownChair(msg.redChair, "reconnect: red side")) return;
  if (msg.phase == 2) {
    InitGaming(msg.boardIndex);
    // Used without a null test because InitGaming guarantees the view: it makes both views when it
    // sets m_setUp, and RemoveViews is called only after that flag is cleared.
    CChessPlayer* local = GetView(0);
    std::vector<int> list;
    // The signed cast keeps negative cells negative, whether or not plain char is signed on the
    // platform.
    for (char c : msg.boardList.Get()) list.push_back(static_cast<signed char>(c));
    if (chair == 0) {
      SetTipsWords(true, "等待对手选择!");
      local->InitStone(list, true);
    } else {
      local->OnNextCall();
      local->InitStone(list, false);
    }
    // After the colour bar: the server's countdown wins over the bar's own.
    if (CChessPlayer* chooser = ViewOfChair(msg.selectChair, "reconnect: colour chooser"))
      chooser->SetSelectColorTimer(static_cast<float>(msg.seconds));
    return;
  }
  stopAllActions();
  InitGaming(msg.boardIndex);
  CChessPlayer* local = GetView(0);
  local->OnNextPushCard(false);
  // The stones come from the message, as the game has moved on from the opening board that
  // FillBoard loaded.
  local->ReconnectInitStone(msg.stones, chair == msg.redChair);
  local->SetIsRed(chair == msg.redChair);
  const int32_t other = 1 - chair;
  auto gameTime = [&msg](int32_t c) -> float {
    if (static_cast<size_t>(c) < msg.gameTimeByChair.size())
      return static_cast<float>(msg.gameTimeByChair[c]);
    Kestov::MyLogError(kLogTag, "reconnect: no game time for chair %d", c);
    // A missing clock falls back to 1200 seconds, the full 20 minutes named in the rules text.
    return 1200;
  };
  local->SetRoundAndStepTimer(gameTime(chair), static_cast<float>(msg.seconds));
  if (CChessPlayer* opponent = GetView(1)) {
    opponent->SetRoundAndStepTimer(gameTime(other), 60);
    opponent->SetIsRed(other == msg.redChair);
  }
  m_gameStarted = true;
  if (CChessPlayer* mover = ViewOfChair(msg.moveChair, "reconnect: mover")) {
    // Both clocks are read before OnMoveStone so that they can be put back after it.
    const float game = mover->GetGameTime();
    const float step = mover->GetStepTime();
    mover->OnMoveStone();
    // The turn keeps the clocks the server gave.
    mover->SetRoundAndStepTimer(game, step);
  }
}

// ---- tip, chat ----

void CChessGame::SetTipsWords(bool show, const std::string& text) {
  if (!show) {
    unschedule(kTipTimer);
    Remove(m_tip);
    // The label is a child of the tip sprite and goes with it, so the pointer must not be kept.
    m_tipLabel = nullptr;
    return;
  }
  // A tip already showing keeps its text, so a caller that wants new words hides the old tip
  // first.
  if (m_tip != nullptr) return;
  m_tip = engine::Sprite::create("game/chinesechess/tishidikuang.png");
  if (m_tip == nullptr) return;
  m_tip->setPosition(W() / 2, H() / 2);
  m_tipLabel = engine::LabelTTF::create(text, "arial", 24 * S());
  m_tipLabel->setColor(engine::Color3B(225, 253, 214));
  m_tipLabel->setPosition(223, 55);
  m_tip->addChild(m_tipLabel);
  addChild(m_tip, 10);
}

std::string CChessGame::GetTipsText() const { return m_tipLabel != nullptr ? m_tipLabel->getString() : ""; }

void CChessGame::PumpChatDlg() {
  std::vector<Phrase> phrases;
  for (size_t i = 0; i < sizeof kPhrases / sizeof kPhrases[0]; ++i) {
    Phrase phrase;
    // The id is the index into kPhrases, so ids run from 0 to 9.
    phrase.id = static_cast<int>(i);
    phrase.text = kPhrases[i];
    phrases.push_back(phrase);
  }
  CTableBase::PumpChatDlg(phrases);
}

void CChessGame::ShowBubble(engine::Node* bubble, int viewId) {
  const float s = S();
  bubble->setScale(s);
  // The local bubble grows to the right from its lower left corner, the opponent's to the left
  // from its lower right corner, so long text stays away from the near edge.
  bubble->setAnchorPoint(viewId == 0 ? engine::Point(0, 0) : engine::Point(1, 0));
  bubble->setPosition(viewId == 0 ? engine::Point(130, 120) : engine::Point(W() - 139, H() - 230 * s));
  addChild(bubble, 1000);
}

void CChessGame::OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) {
  if (player == nullptr) return;
  const int32_t viewId = player->GetViewId();
  if (viewId != 0 && viewId != 1) return;
  char file[96];
  // Even the longest 32-bit id gives a name of at most 54 characters, well inside the 96 bytes.
  std::snprintf(file, sizeof file, "GameSound/PuTongHuaPhrase/poker/%s/%d.mp3",
                player->IsMale() ? "male" : "female", phraseId);
  PlaySound(file);
  ChatBubbleData data;
  data.arrowPlace = viewId == 0 ? 0 : 3;
  data.showArrow = true;
  data.arrowOffset = 0;
  data.fade = true;
  data.lifetime = 1.0f;
  if (CTextChatBubble* bubble = CTextChatBubble::create(data, text != nullptr ? text : ""))
    ShowBubble(bubble, viewId);
}

void CChessGame::OnEventAudioChat(ITablePlayer* player, int32_t durationMs) {
  if (player == nullptr) return;
  const int32_t viewId = player->GetViewId();
  if (viewId != 0 && viewId != 1) return;
  VoiceChatBubbleData data;
  data.place = viewId == 0 ? VoiceChatBubbleData::Left : VoiceChatBubbleData::Right;
  // Divided as a float so that part seconds survive: 2500 ms becomes 2.5.
  data.duration = durationMs / 1000.0f;
  // A clip the bubble refuses (under 1 s) shows nothing.
  if (CVoiceChatBubble* bubble = CVoiceChatBubble::create(data)) ShowBubble(bubble, viewId);
}

// At scale 1 on a 720 by 1280 window, view 0 gets (60, 260), view 1 (655, 1060) and view 2 (65,
// 1060); another id gets the origin.
engine::Point CChessGame::GetKMatchScorePos(int32_t viewId) {
  const float s = S();
  switch (viewId) {
    case 0:
      return engine::Point(60 * s, 260 * s);
    case 1:
      return engine::Point(W() - 65 * s, H() - 220 * s);
    case 2:
      return engine::Point(65 * s, H() - 220 * s);
    default:
      return engine::Point(0, 0);
  }
}

}  // namespace CCHESS
