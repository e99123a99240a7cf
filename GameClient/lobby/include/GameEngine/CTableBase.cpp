// The core half of CTableBase: lifecycle, seats and view mapping, the framework
// listeners, ready and table matching, leave, re-login, background and foreground.
#include "GameEngine/CTableBase.h"

#include <algorithm>

#include "GameEngine/CTablePlayer.h"
#include "GameEngine/CTableScene.h"
#include "GameEngine/Catalogue.h"
#include "GameEngine/IAgent.h"
#include "GameEngine/IAudioRecorder.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/IUser.h"
#include "GameEngine/ServiceClock.h"
#include "GameEngine/ServiceUi.h"
#include "GameEngine/TableOverlayState.h"
#include "GameEngine/TableWidgets.h"
#include "UI/Animate/AnimatePacker.h"
#include "UI/TipDialog.h"
#include "UI/WaitingLayer.h"
#include "net/NetTypes.h"
#include "util/ClientEvents.h"
#include "util/MyLog.h"

namespace {

const char kLog[] = "TABLE";
const char kVoiceChatAnimations[] = "game/common/TableChat/VoiceChat.xml";
const int kPanelZ = 1000;
const float kLeaveThrottleSeconds = 3;

// Compares the low 32 bits only, so an id that arrives negative still matches: -1 and 4294967295
// are the same user.
bool IsLocalUser(int64_t userId) { return static_cast<uint32_t>(userId) == IUser::shareLocalUser()->getId(); }

}  // namespace

CTableBase::CTableBase() : m_overlay(new TableOverlayState) {
  Singleton<AnimatePacker>::getInstance()->loadAnimations(kVoiceChatAnimations);
  m_overlay->kmatchState.gameNumber = 1;
  m_lastLeaveTime = gameengine::NowSeconds();
}

CTableBase::~CTableBase() {
  // The framework listeners capture this and are registered under this host, so it is unlinked
  // before the players they work on are deleted.
  m_weakHost.Unlink();
  DeletePlayers(&m_seats);
  Singleton<AnimatePacker>::getInstance()->freeAnimations(kVoiceChatAnimations);
  IAudioRecorder::shareAudioRecorder()->ClearCache();
}

bool CTableBase::init(trelon::PID pid, int32_t chairCount) {
  engine::Layer::init();
  engine::Director::getInstance()->setAnimationInterval(1.0 / 30);
  m_gameId = pid;
  // m_seats has two layouts. For PID_TEXAS it is a list that grows as players arrive; for other
  // games it has one slot per chair, indexed by view id, with null for an empty view. Code that
  // touches the seats must handle both.
  if (pid != trelon::PID_TEXAS) {
    DeletePlayers(&m_seats);
    m_seats.assign(static_cast<size_t>(std::max(chairCount, 0)), nullptr);
  }
  m_chairCount = chairCount;
  m_tableId = -1;
  m_welcomeValue = 0;
  m_baseScore = IUser::shareLocalUser()->getSceneTableBase();
  scheduleUpdate();
  PumpKMatchWaiting();
  m_inMatch = GetGameType() == 1;
  return true;
}

// Network events are handled inside the frame update, so the listeners below run between frames
// and may change the scene graph directly.
void CTableBase::update(float) { INetManage::shareNetMgr()->DealNetMsg(); }

void CTableBase::onEnter() {
  KeyBackLayerT<engine::Layer>::onEnter();
  // Listeners go in before Resume. OnEnterSceneReply pauses dispatch before switching scenes, and
  // messages held back since then would find nobody listening if the order were reversed.
  RegisterFrameworkListeners();
  INetManage::shareNetMgr()->Resume();
  scheduleOnce(schedule_selector(CTableBase::startBKMusic), 1.0f);
}

void CTableBase::onExit() {
  KeyBackLayerT<engine::Layer>::onExit();
  DeletePlayers(&m_seats);
  // DeletePlayers leaves the vector empty, so the null slots are put back; other methods index
  // m_seats by view after checking only against m_chairCount.
  if (m_gameId != trelon::PID_TEXAS) m_seats.assign(static_cast<size_t>(std::max(m_chairCount, 0)), nullptr);
  m_weakHost.Unlink();
  IGameEngine::shareGameEngine()->StopBackgroundMusic();
}

void CTableBase::onBackKeyClicked() { SendLeaveSceneRequest(); }

// The handler gets the raw event argument and must parse it itself, as the On... methods do with
// ParseEventOrLog; Listen is the typed counterpart.
void CTableBase::ListenOpcode(int32_t opcode, std::function<void(int64_t a)> handle) {
  INetManage::shareNetMgr()->AddListener(
      opcode, [handle](int32_t, int32_t, int64_t a, int64_t) { handle(a); }, &m_weakHost, 0);
}

void CTableBase::RegisterFrameworkListeners() {
  using namespace trelon;
  ListenOpcode(MSG_LOBBY_ROLE_DATA_NOTIFY::kOpcode, [this](int64_t a) { OnRoleData(a); });
  ListenOpcode(MSG_LOBBY_ENTER_SCENE_REPLY::kOpcode, [this](int64_t a) { OnEnterSceneReply(a); });
  ListenOpcode(MSG_LOBBY_LEAVE_SCENE_REPLY::kOpcode, [this](int64_t a) { OnLeaveSceneReply(a); });
  Listen<MSG_SCENE_PEIZHUO_JOIN_REPLY>([this](MSG_SCENE_PEIZHUO_JOIN_REPLY& reply) {
    const int32_t code = reply.result.GetSigned();
    if (code < 0) {
      OnEventLocalUserPeizhuoFailed(code);
    } else {
      OnEventLocalUserPeizhuoSucc(code);
    }
  });
  Listen<MSG_SCENE_PEIZHUO_ABORT_NOTIFY>([this](MSG_SCENE_PEIZHUO_ABORT_NOTIFY& notify) {
    // A reason of 0 or more is ignored here, so the waiting tip stays up; a negative one takes the
    // same path as a failed join.
    if (notify.reason.GetSigned() < 0) OnEventLocalUserPeizhuoFailed(notify.reason.GetSigned());
  });
  Listen<MSG_SCENE_TABLE_LEAVE_REPLY>([](MSG_SCENE_TABLE_LEAVE_REPLY&) {});
  // The role card reply: the overlays' half registers it in its own order slot.
  RegisterOverlayCardListener();
  ListenOpcode(MSG_TABLE_WELCOME_NOTIFY::kOpcode, [this](int64_t a) { OnTableWelcome(a); });
  ListenOpcode(MSG_TABLE_PLAYER_ENTER_NOTIFY::kOpcode, [this](int64_t a) { OnPlayerEnter(a); });
  ListenOpcode(MSG_TABLE_PLAYER_LEAVE_NOTIFY::kOpcode, [this](int64_t a) { OnPlayerLeave(a); });
  ListenOpcode(MSG_TABLE_READY_NOTIFY::kOpcode, [this](int64_t a) { OnReady(a); });
  RegisterOverlayChatListeners();
  Listen<MSG_LOBBY_NOTICE_NOTIFY>([this](MSG_LOBBY_NOTICE_NOTIFY& notice) {
    CTipDialog* dialog = CTipDialog::create(notice.text.c_str(), 0x31, 400);
    if (dialog) addChild(dialog, kPanelZ);
  });
  Listen<MSG_LOBBY_DROP_COIN_NOTIFY>([](MSG_LOBBY_DROP_COIN_NOTIFY& drop) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (engine::Node* coins = TableWidgets().CreatePrizeCoin(drop.type, drop.amount)) scene->addChild(coins);
  });
  RegisterOverlayTimedMatchListeners();
  ListenOpcode(MSG_TABLE_GAME_BEGIN_NOTIFY::kOpcode, [this](int64_t) { OnGameBegin(); });
  ListenOpcode(MSG_TABLE_GAME_END_NOTIFY::kOpcode, [this](int64_t) { OnGameEndNotify(); });
  ListenOpcode(MSG_TABLE_PLAYER_REPLACE_NOTIFY::kOpcode, [this](int64_t a) { OnReplace(a); });
  RegisterOverlayKMatchListeners();

  INetManage::shareNetMgr()->AddListener(
      Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED,
      [this](int32_t, int32_t, int64_t, int64_t) { OnLoginSucceeded(); }, &m_weakHost, 0);
  IAgent* agent = IAgent::sharedAgent();
  agent->AddListener(
      Kestov::AGENT_EVENT_TO_BACKGROUND, [this](int32_t, int32_t, int64_t, int64_t) { OnToBackground(); },
      &m_weakHost, 0);
  agent->AddListener(
      Kestov::AGENT_EVENT_TO_FOREGROUND, [this](int32_t, int32_t, int64_t, int64_t) { OnToForeground(); },
      &m_weakHost, 0);
}

// ---- virtual defaults ----

void CTableBase::startBKMusic(float) {}

void CTableBase::OnEventLeaveFailed(int32_t code) {
  // Only a leave refused because of a running game is explained to the player; other codes pass
  // silently unless a game overrides this.
  if (code != trelon::RESULT_CANNOT_LEAVE_DURING_GAME) return;
  if (CTipDialog* dialog = CTipDialog::create("请在游戏结束后退出房间。", 0x39, 400))
    addChild(dialog, kPanelZ);
}

void CTableBase::OnEventUserReplace(ITablePlayer*) {}

void CTableBase::OnEventLocalUserStartPeizhuo() { OnPumpPeizhuoTip(); }

void CTableBase::OnEventLocalUserPeizhuoSucc(int32_t) {}

void CTableBase::OnEventLocalUserPeizhuoFailed(int32_t code) {
  // The waiting tip goes first so that it does not stay behind the dialog. Too little gold leads
  // to the recharge question instead of a plain message.
  OnReleasePeizhuoTip();
  if (code == trelon::RESULT_ALREADY_AT_TABLE) {
    CTipDialog::popupWithOK(this, "配桌失败，您已经在桌子上。", nullptr, 0, 0, 0);
  } else if (code == trelon::RESULT_GOLD_TOO_LOW) {
    ShowRechargeQuestion();
  } else {
    CTipDialog::popupWithOK(this, "配桌失败", nullptr, 0, 0, 0);
  }
}

void CTableBase::OnEventLocalUserPeizhuoFinished() { OnReleasePeizhuoTip(); }

void CTableBase::PumpSettingDlg() {
  if (engine::Node* panel = TableWidgets().CreateSettingPanel(-1000)) addChild(panel, kPanelZ);
}

void CTableBase::OnPumpPeizhuoTip() {
  if (GetGameType() == 1) return;
  const char* text = "正在配桌请稍候...";
  // Matching can be asked for again while the tip is up, so the existing layer is reused and a
  // second one is not stacked on it.
  if (m_tipLayer) {
    m_tipLayer->setText(text);
    return;
  }
  m_tipLayer = CWaitingLayer::create(text);
  if (m_tipLayer) addChild(m_tipLayer, kPanelZ);
}

void CTableBase::OnReleasePeizhuoTip() {
  if (!m_tipLayer) return;
  m_tipLayer->removeFromParentAndCleanup(true);
  // Cleared because the null pointer is what makes the next OnPumpPeizhuoTip create a fresh layer,
  // and what makes a repeated release harmless.
  m_tipLayer = nullptr;
}

void CTableBase::OnGameEnd() {}

// ---- plain operations ----

void CTableBase::SendReadyRequest() {
  // Without a table there is nothing to be ready for, so the same call asks to be matched to one.
  // AutoReady comes through here as well.
  if (!IsLocalPlayerOnTable()) {
    SendPeizhuoRequest();
    return;
  }
  trelon::MSG_TABLE_READY_REQUEST request;
  INetManage::shareNetMgr()->SendToTable(request);
}

void CTableBase::SendPeizhuoRequest2(int32_t mode) {
  trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST request;
  request.mode = mode;
  INetManage::shareNetMgr()->SendToScene(request);
  // The default handler shows the waiting tip, which stays until a table welcome, a failure or a
  // new login removes it.
  OnEventLocalUserStartPeizhuo();
}

void CTableBase::SendLeaveSceneRequest() {
  if (m_inMatch) {
    CTipDialog::popupWithOKCancel(
        this, "您确定要放弃本场比赛吗?",
        [this](CTipDialog::EventType event) {
          if (event == CTipDialog::OK) SendLeaveSceneRequestUnasked();
        },
        kPanelZ, 0, 400);
    return;
  }
  SendLeaveSceneRequestUnasked();
}

void CTableBase::SendLeaveSceneRequestUnasked() {
  const int64_t now = gameengine::NowSeconds();
  // Both conditions are needed. With a request sent at 100 and no reply, a repeat at 102 is
  // dropped, while one at 103 goes out because 3 < 3 is false. A reply clears m_leavePending, so
  // the next request need not wait.
  if (m_leavePending && now - m_lastLeaveTime < kLeaveThrottleSeconds) {
    MyLog(kLog, "leave request pending since %lld: not sent again", static_cast<long long>(m_lastLeaveTime));
    return;
  }
  m_leavePending = true;
  m_lastLeaveTime = now;
  trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST request;
  INetManage::shareNetMgr()->SendToLobby(request);
}

void CTableBase::SendLeaveTableRequest() {
  trelon::MSG_SCENE_TABLE_LEAVE_REQUEST request;
  INetManage::shareNetMgr()->SendToScene(request);
}

// The chair comes from the seated players, not from the user record, so the result is -1 until the
// local player has been seated. CalcViewId depends on this.
int32_t CTableBase::LocalChair() {
  const uint32_t localId = IUser::shareLocalUser()->getId();
  for (ITablePlayer* player : m_seats) {
    if (player && static_cast<uint32_t>(player->GetUserId()) == localId) return player->GetChairId();
  }
  return -1;
}

int32_t CTableBase::CalcViewId(int32_t chair) {
  if (m_chairCount <= 0 || chair < 0 || chair >= m_chairCount) {
    MyLogError(kLog, "chair %d outside [0, %d): refused", chair, m_chairCount);
    return -1;
  }
  const int32_t local = LocalChair();
  if (local < 0 || local >= m_chairCount) return -1;
  // Turns the table so that the local player is view 0. With 4 chairs and the local player on
  // chair 3, chair 3 gives (3 + 4 - 3) % 4 = 0, chair 0 gives 1 and chair 2 gives 3. Adding
  // m_chairCount keeps the left side of % from going negative.
  return (chair + m_chairCount - local) % m_chairCount;
}

ITablePlayer* CTableBase::GetTablePlayerById(int32_t userId) {
  for (ITablePlayer* player : m_seats) {
    if (player && player->GetUserId() == userId) return player;
  }
  return nullptr;
}

ITablePlayer* CTableBase::GetTablePlayerByChairId(int32_t chair) {
  for (ITablePlayer* player : m_seats) {
    if (player && player->GetChairId() == chair) return player;
  }
  return nullptr;
}

ITablePlayer* CTableBase::GetTablePlayerByViewId(int32_t viewId) {
  for (ITablePlayer* player : m_seats) {
    if (player && player->GetViewId() == viewId) return player;
  }
  return nullptr;
}

bool CTableBase::IsLocalPlayerOnTable() { return IUser::shareLocalUser()->getTableId() != 0; }

// Returns 1 for a match scene and 0 otherwise, including when there is no local user. Value 1
// suppresses the matching tip and turns on the automatic ready after a game.
int32_t CTableBase::GetGameType() {
  IUser* user = IUser::shareLocalUser();
  return user->IsLocalUserExist() && user->getSceneCategory() == trelon::SCENE_CATEGORY_MATCH ? 1 : 0;
}

// ---- seats ----

void CTableBase::DeletePlayers(std::vector<ITablePlayer*>* players) {
  for (ITablePlayer*& player : *players) {
    delete player;
    player = nullptr;
  }
  players->clear();
}

// Takes the players off their seats without deleting them: they move to retired, and the caller
// frees them once the new players are in place, since the game may still hold the old pointers
// until its enter and leave handlers have run.
void CTableBase::ClearSeats(bool localSeatedAgain, std::vector<ITablePlayer*>* retired) {
  for (size_t i = 0; i < m_seats.size(); ++i) {
    ITablePlayer* player = m_seats[i];
    if (!player) continue;
    // The game lets go of the others' views here, as on a leave; the local view
    // is taken over by the new local player's OnEventUserEnter, and let go of
    // too when the new table seats no local player (the game would hold a
    // player freed with the old table).
    if (m_gameId != trelon::PID_TEXAS && (i != 0 || !localSeatedAgain))
      OnEventUserLeave(static_cast<int32_t>(i), 0);
    m_seats[i] = nullptr;
    retired->push_back(player);
  }
  if (m_gameId == trelon::PID_TEXAS) m_seats.clear();
}

bool CTableBase::ChairFits(const trelon::TGD_TABLE_PLAYER& record) const {
  return m_gameId == trelon::PID_TEXAS || (record.chair >= 0 && record.chair < m_chairCount);
}

// Seats one player and tells the game. Anyone displaced goes to retired, so the caller must delete
// that list after its last SeatPlayer call.
void CTableBase::SeatPlayer(const trelon::TGD_TABLE_PLAYER& record, std::vector<ITablePlayer*>* retired) {
  const bool isLocal = IsLocalUser(record.userId);
  if (!ChairFits(record)) {
    MyLogError(kLog, "player %u on chair %d outside [0, %d): refused", static_cast<uint32_t>(record.userId),
               static_cast<int32_t>(record.chair), m_chairCount);
    return;
  }
  CTablePlayer* player = new CTablePlayer;
  player->SetUserId(static_cast<int32_t>(static_cast<uint32_t>(record.userId)));
  player->SetChairId(record.chair);
  player->SetState(record.state);
  player->SetNickName(record.nickName.c_str());
  player->SetSex(record.sex);
  player->SetHead(record.headUrl.c_str());
  player->SetLevel(record.level);
  player->SetVip(record.vipLevel);
  player->SetGold(record.gold);

  if (m_gameId == trelon::PID_TEXAS) {
    // The local player's arrival starts a new list, so at a welcome this record must come first;
    // seated later, it would retire the players added before it.
    if (isLocal) {
      for (ITablePlayer* old : m_seats) retired->push_back(old);
      m_seats.clear();
    }
    m_seats.push_back(player);
  } else {
    int32_t view;
    // CalcViewId cannot serve here, because it looks for the local player among the seats, where
    // this record has not been put yet. View 0 is therefore given directly.
    if (isLocal) {
      player->SetHeadLocal(IUser::shareLocalUser()->getFaceLocalAddr());
      view = 0;
    } else {
      view = CalcViewId(record.chair);
    }
    // Another player has no view while the local player is not seated, since CalcViewId then
    // returns -1. The new object is in no list at this point, so it must be deleted here.
    if (view < 0 || view >= m_chairCount) {
      MyLog(kLog, "player %u on chair %d has no view yet: not seated", static_cast<uint32_t>(record.userId),
            static_cast<int32_t>(record.chair));
      delete player;
      return;
    }
    player->SetViewId(view);
    if (isLocal) {
      // The local player owns view 0 whatever stood there; a stale record of
      // the local user on another view goes too.
      for (size_t i = 0; i < m_seats.size(); ++i) {
        if (m_seats[i] && i != 0 && IsLocalUser(static_cast<uint32_t>(m_seats[i]->GetUserId()))) {
          OnEventUserLeave(static_cast<int32_t>(i), 0);
          retired->push_back(m_seats[i]);
          m_seats[i] = nullptr;
        }
      }
    }
    if (m_seats[view]) retired->push_back(m_seats[view]);
    m_seats[view] = player;
  }
  const int32_t state = record.state;
  // Raised after the seat is filled, so the handler can already look the player up by user, chair
  // or view id.
  OnEventUserEnter(player, (state & TABLE_PLAYER_STATE_READY) != 0, (state & TABLE_PLAYER_STATE_PLAYING) != 0,
                   (state & TABLE_PLAYER_STATE_BIT0) != 0, isLocal);
}

void CTableBase::OnTableWelcome(int64_t a) {
  trelon::MSG_TABLE_WELCOME_NOTIFY welcome;
  if (!gameengine::ParseEventOrLog(a, welcome)) return;
  m_tableId = welcome.tableId;
  m_baseScore = welcome.baseScore;
  m_welcomeValue = welcome.field3;
  // The tip is removed and the game reset while the old players still exist; the seats change only
  // afterwards.
  OnEventLocalUserPeizhuoFinished();
  OnEventUpdateTableBaseGold();
  OnEventResetGame();

  std::vector<ITablePlayer*> retired;
  const uint32_t localId = IUser::shareLocalUser()->getId();
  const trelon::TGD_TABLE_PLAYER* local = welcome.playersByUid.Find(localId);
  // A record of the local user (under whatever key) takes view 0 when its chair
  // fits; the others take a view only after it.
  bool localSeated = false;
  for (const auto& entry : welcome.playersByUid)
    localSeated = localSeated || (IsLocalUser(entry.second.userId) && ChairFits(entry.second));
  ClearSeats(localSeated, &retired);
  // The local player goes first because the other views are counted from that chair. In the other
  // order CalcViewId would return -1 and the others would be refused.
  if (local) SeatPlayer(*local, &retired);
  for (const auto& entry : welcome.playersByUid) {
    if (entry.first != localId) SeatPlayer(entry.second, &retired);
  }
  // Freed last, after the leave and enter handlers have had the chance to drop the old pointers.
  DeletePlayers(&retired);
}

void CTableBase::OnPlayerEnter(int64_t a) {
  trelon::MSG_TABLE_PLAYER_ENTER_NOTIFY notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  std::vector<ITablePlayer*> retired;
  SeatPlayer(*notify.player, &retired);
  DeletePlayers(&retired);
}

void CTableBase::OnPlayerLeave(int64_t a) {
  trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  const bool isLocal = IsLocalUser(notify.userId);
  if (m_gameId == trelon::PID_TEXAS) {
    if (!isLocal) {
      auto it = std::find_if(m_seats.begin(), m_seats.end(), [&](ITablePlayer* p) {
        return static_cast<uint32_t>(p->GetUserId()) == static_cast<uint32_t>(notify.userId);
      });
      if (it != m_seats.end()) {
        ITablePlayer* gone = *it;
        // Taken out of the list before deletion, so m_seats does not hold a freed pointer. A
        // notice about the local user leaves the list alone and at most raises the recharge
        // question.
        m_seats.erase(it);
        delete gone;
      }
    } else if (notify.reason.GetSigned() == trelon::RESULT_GOLD_TOO_LOW) {
      ShowRechargeQuestion();
    }
    return;
  }
  // The leaving player is found by chair, not by user id. View 0 is the local player, who stays
  // seated here until a welcome or the exit replaces the seats.
  const int32_t view = CalcViewId(notify.chair);
  if (view < 0 || view >= m_chairCount) return;
  if (view != 0) {
    // The game is told before the delete, so its handler can still use the player object.
    OnEventUserLeave(view, 0);
    delete m_seats[view];
    m_seats[view] = nullptr;
  } else if (notify.reason.GetSigned() == trelon::RESULT_GOLD_TOO_LOW) {
    ShowRechargeQuestion();
  }
}

void CTableBase::OnReady(int64_t a) {
  trelon::MSG_TABLE_READY_NOTIFY notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  // The lookup gives null for a user who is not seated, and that null is passed on, so overrides
  // must be ready for it.
  OnEventUserReady(GetTablePlayerById(static_cast<int32_t>(static_cast<uint32_t>(notify.userId))));
}

void CTableBase::OnReplace(int64_t a) {
  trelon::MSG_TABLE_PLAYER_REPLACE_NOTIFY notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  if (m_gameId != trelon::PID_TEXAS && (notify.chair < 0 || notify.chair >= m_chairCount)) {
    MyLogError(kLog, "replace on chair %d outside [0, %d): refused", static_cast<int32_t>(notify.chair),
               m_chairCount);
    return;
  }
  auto* player = static_cast<CTablePlayer*>(GetTablePlayerByChairId(notify.chair));
  // The seat must still hold the user being replaced; a notice that no longer matches is ignored.
  // Only the user id changes afterwards, while name, head, gold and view stay with the seat.
  if (!player || static_cast<uint32_t>(player->GetUserId()) != static_cast<uint32_t>(notify.oldUserId))
    return;
  player->SetUserId(static_cast<int32_t>(static_cast<uint32_t>(notify.newUserId)));
  OnEventUserReplace(player);
}

void CTableBase::OnRoleData(int64_t a) {
  trelon::MSG_LOBBY_ROLE_DATA_NOTIFY notify;
  if (!gameengine::ParseEventOrLog(a, notify)) return;
  uint32_t userId = notify.userId;
  // An id of 0 stands for the local user.
  if (userId == 0) userId = IUser::shareLocalUser()->getId();
  auto* player = static_cast<CTablePlayer*>(GetTablePlayerById(static_cast<int32_t>(userId)));
  if (!player) return;
  for (const auto& entry : notify.recordsByKind) {
    if (entry.first != trelon::ROLE_DATA_COINS) continue;
    trelon::TGD_COIN_COLLECTION coins;
    const uint8_t* cursor = reinterpret_cast<const uint8_t*>(entry.second.data());
    // A coin record that cannot be parsed ends the loop with the old gold kept; the update event
    // below is raised all the same.
    if (!coins.Unserialize(cursor, cursor + entry.second.size(), tproto::WIRETYPE_NONE)) break;
    player->SetGold(coins.amountByCurrency.At(trelon::CURRENCY_GOLD));
  }
  OnEventUserGoldUpdate(player);
}

void CTableBase::ShowRechargeQuestion() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  CTipDialog* dialog =
      CTipDialog::create("您的金币已经不足以在当前房间进行游戏，\r\n是否需要快速充值？", 0x33, 400);
  if (!scene || !dialog) return;
  dialog->setCallback([this](CTipDialog::EventType event) {
    if (event == CTipDialog::OK) {
      IAgent::sharedAgent()->GoPay();
    } else if (event == CTipDialog::Cancel) {
      SendLeaveSceneRequest();
    }
  });
  dialog->setTouchOrder(-1000);
  scene->addChild(dialog, kPanelZ);
}

// ---- lobby replies and client events ----

void CTableBase::OnEnterSceneReply(int64_t a) {
  trelon::MSG_LOBBY_ENTER_SCENE_REPLY reply;
  if (!gameengine::ParseEventOrLog(a, reply)) return;
  if (reply.result.GetSigned() < 0) {
    const std::string text = std::string("进入房间失败!") + reply.resultText.Get();
    CTipDialog::popupWithOK(this, text.c_str(), nullptr, kPanelZ, 0, 400);
    return;
  }
  // Pausing ends the current DealNetMsg loop after this event, so messages meant for the new table
  // wait until its onEnter has registered listeners and resumed dispatch.
  INetManage::shareNetMgr()->Pause();
  engine::Director::getInstance()->replaceScene(CTableScene::scene(reply.profile->gameId));
}

void CTableBase::OnLeaveSceneReply(int64_t a) {
  trelon::MSG_LOBBY_LEAVE_SCENE_REPLY reply;
  if (!gameengine::ParseEventOrLog(a, reply)) return;
  // Cleared for a refusal too, so the player can ask again without waiting out the throttle.
  m_leavePending = false;
  if (reply.result.GetSigned() < 0) {
    OnEventLeaveFailed(reply.result.GetSigned());
    return;
  }
  gameengine::ServiceUi().ShowLobbyScene();
}

void CTableBase::OnLoginSucceeded() {
  OnReleasePeizhuoTip();
  OnEventResetGame();
  IUser* user = IUser::shareLocalUser();
  if (user->getDomainId() != 0) {
    // After a reconnect the user may still be in a scene but have lost the table, and is then
    // matched again. With a table id nothing is sent, and without a domain the scene is gone, so
    // the lobby is shown.
    if (user->getTableId() == 0) SendPeizhuoRequest();
  } else {
    gameengine::ServiceUi().ShowLobbyScene();
  }
}

void CTableBase::OnGameBegin() {
  // A game can begin before the 3 seconds set in OnGameEndNotify are over; the pending automatic
  // ready would then fire in the middle of it.
  unschedule(schedule_selector(CTableBase::AutoReady));
  m_overlay->RemoveKMatchWaitingTip();
}

void CTableBase::OnGameEndNotify() {
  PumpKMatchWaitingNext();
  if (GetGameType() == 1) scheduleOnce(schedule_selector(CTableBase::AutoReady), 3.0f);
}

void CTableBase::AutoReady(float) { SendReadyRequest(); }

void CTableBase::OnToBackground() {
  IGameEngine* services = IGameEngine::shareGameEngine();
  services->StopBackgroundMusic();
  // This switch is separate from the player's mute setting, which therefore survives a trip to the
  // background unchanged. EnableEffects turns it on again one second after the return.
  services->SetSndEffectEnabled(false);
}

void CTableBase::OnToForeground() {
  scheduleOnce(schedule_selector(CTableBase::startBKMusic), 1.0f);
  scheduleOnce(schedule_selector(CTableBase::EnableEffects), 1.0f);
}

void CTableBase::EnableEffects(float) { IGameEngine::shareGameEngine()->SetSndEffectEnabled(true); }
