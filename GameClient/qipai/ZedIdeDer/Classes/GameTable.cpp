/*
 * Joins the board, the two player views, the dialogs and the table server for one two-player game.
 * The constructor wires two inputs: server messages, and local events raised by the board, the
 * dialogs and the result panel. Local events end in requests through Send, while server messages
 * change the board and the turn clocks, so a confirmed draw or surrender ends nothing by itself.
 * Chairs are turned into views with CalcViewId and points cross between the server's frame and the
 * view frame by m_localChair, which must be set before moves are translated. The status tip is
 * derived from the board phase and the seating, so updateStatus runs after these change.
 */
#include "GameTable.h"

#include <cstdio>

#include "BottomMenu.h"
#include "Chessboard.h"
#include "ChessboardTables.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/ITablePlayer.h"
#include "GameEngine/IUser.h"
#include "GameLogic.h"
#include "MoveAnimation.h"
#include "MyDialog.h"
#include "PlayerNode.h"
#include "ResultPanel.h"
#include "UI/Button.h"
#include "UI/Toast.h"
#include "ZHZCommon.h"
#include "component/tablechat/ChatBubble.h"
#include "component/tablechat/PhraseChatDlg.h"
#include "component/trumpet/TrumpetPanel.h"
#include "util/MyLog.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"

namespace ZedIdeDer {

namespace {

// The position is the phrase's identity: entry i is offered as id i + 1, and OnEventPhraseChat
// builds the name of the recording from the id. Moving an entry pairs its text with another sound,
// and a new length must also be changed in the loop of PumpChatDlg.
const char* const kPhrases[10] = {"首长好，很高兴见到各位!",
                                  "快点吧，坦克没油了吗？",
                                  "打的真好，你的军队出神入化！",
                                  "我们联盟吧，能告诉我你的联系方式吗？",
                                  "不好意思，后勤除了问题我要离开一会儿。",
                                  "又断线了，雷达信号怎么这么差啊！",
                                  "你是女兵，还是男兵？",
                                  "下次再战吧，我要撤兵了。",
                                  "再见了，我的战友。",
                                  "不要走打光最后一颗子弹！"};

// Any view other than 1 reads as the local player, so callers must reject an invalid view first.
const char* ViewWord(int view) { return view == 1 ? "对方" : "您"; }

}  // namespace

}  // namespace ZedIdeDer

// The module is a function-local static: it is built on the first call, and later calls return the
// address of the same object.
IGameModule* IGameModule_get7001() {
  static CTableModuleT<ZedIdeDer::GameTable> module(trelon::PID_ZEDIDEDER);
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(trelon::PID_ZEDIDEDER, IGameModule_get7001);

namespace ZedIdeDer {

// ---- life cycle ----

GameTable* GameTable::create() {
  // Construction and init are separate steps because init can fail; the half-made table is then
  // deleted and the caller gets null. On success the table is autoreleased, so the caller has to
  // attach or retain it to keep it.
  GameTable* table = new GameTable();
  if (table->init()) {
    table->autorelease();
    return table;
  }
  delete table;
  return nullptr;
}

GameTable::GameTable() {
  Listen<MSG_ZHZ_READY_NOTIFY>([this](MSG_ZHZ_READY_NOTIFY& m) { OnReadyNotify(m); });
  Listen<MSG_ZHZ_MOVE_NOTIFY>([this](MSG_ZHZ_MOVE_NOTIFY& m) { OnMoveNotify(m); });
  Listen<MSG_ZHZ_MOVE_TIMEOUT>([this](MSG_ZHZ_MOVE_TIMEOUT& m) { OnMoveTimeout(m); });
  Listen<MSG_ZHZ_DRAW_REPLY>([this](MSG_ZHZ_DRAW_REPLY& m) { OnDrawReply(m); });
  Listen<MSG_ZHZ_DRAW_ASK>([this](MSG_ZHZ_DRAW_ASK& m) { OnDrawAsk(m); });
  Listen<MSG_ZHZ_NOTIFY_BEGIN>([this](MSG_ZHZ_NOTIFY_BEGIN& m) { OnNotifyGameBegin(m); });
  Listen<MSG_ZHZ_NOTIFY_END>([this](MSG_ZHZ_NOTIFY_END& m) { OnNotifyGameEnd(m); });
  Listen<MSG_ZHZ_NOTIFY_LEADER_DEAD>([this](MSG_ZHZ_NOTIFY_LEADER_DEAD& m) { OnNotifyLeaderDead(m); });
  Listen<MSG_ZHZ_NOTIFY_NEED_FIGHT>([this](MSG_ZHZ_NOTIFY_NEED_FIGHT& m) { OnNotifyNeedFight(m); });
  Listen<MSG_ZHZ_NOTIFY_GAME_STATES>([this](MSG_ZHZ_NOTIFY_GAME_STATES& m) { OnNotifyGameStates(m); });
  Listen<trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY>(
      [this](trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY& m) { OnPlayerLeaveNotify(m); });

  // A new table hears nothing an earlier one registered.
  Kestov::EventDispatcher& events = Events();
  events.reset();
  Kestov::WeakHost* host = GetListenerHost();
  // Of the values an event carries, only the third reaches the handler. Its meaning depends on the
  // event: a view number for a tapped head, an address for a completed move, and unused by the
  // rest.
  auto on = [&events, host](int32_t id, std::function<void(int64_t)> handle) {
    events.AddListener(
        id, [handle](int32_t, int32_t, int64_t a, int64_t) { handle(a); }, host, 0);
  };
  on(EVENT_LAYOUT_COMPLETED, [this](int64_t) { OnLayoutCompleted(); });
  // The argument is the address of the sender's path, so it is valid only while the event is being
  // delivered. OnMoveCompleted therefore converts the points into its own vector at once and keeps
  // no reference; 0 means no path and is skipped.
  on(EVENT_MOVE_COMPLETED, [this](int64_t a) {
    if (a != 0) OnMoveCompleted(*reinterpret_cast<const std::vector<SMALL_POINT>*>(a));
  });
  on(EVENT_RESULT_EXIT, [this](int64_t) { OnClickExit(); });
  on(EVENT_RESULT_PEIZHUO, [this](int64_t) { OnClickPeizhuo(); });
  on(EVENT_RESULT_CONTINUE, [this](int64_t) { OnClickContinue(); });
  on(EVENT_DRAW, [this](int64_t) { OnClickDraw(); });
  on(EVENT_DRAW_CONFIRM, [this](int64_t) { OnClickDrawConfirm(); });
  on(EVENT_DRAW_AGREE, [this](int64_t) { OnClickDrawAgree(); });
  on(EVENT_DRAW_REFUSE, [this](int64_t) { OnClickDrawRefuse(); });
  on(EVENT_GIVEUP, [this](int64_t) { OnClickGiveup(); });
  on(EVENT_GIVEUP_CONFIRM, [this](int64_t) { OnClickGiveupConfirm(); });
  on(EVENT_HEAD_TAPPED,
     [this](int64_t view) { PumpUserInfo(static_cast<int32_t>(view), engine::Point(0, 0), true); });
}

GameTable::~GameTable() {
  // Gives back the reference taken by retain in initUI. A view may be detached from the table at
  // this point, so removal of the children alone would not account for it.
  for (PlayerNode*& node : m_players) {
    if (node != nullptr) node->release();
    node = nullptr;
  }
}

bool GameTable::init() { return CTableBase::init(trelon::PID_ZEDIDEDER, 2); }

// The order matters: the design size is set before initUI computes positions, initUI creates the
// board that Layout_begin needs and the views that showLocalPlayer fills, and updateStatus reads
// the phase only after the layout has begun.
void GameTable::onEnter() {
  CTableBase::onEnter();
  IGameEngine::shareGameEngine()->setDesignSizeAndSceenOrientation(720, 1280);
  initUI();
  m_board->Layout_begin(false);
  showLocalPlayer();
  MyDialogBase::removeByMask(255);
  updateStatus();
  const Screen s = ZHZ_screen();
  if (TrumpetPanel* banner = TrumpetPanel::create(engine::Size(s.W - 30, 45))) {
    banner->setPosition(s.cx, s.H - 130);
    addChild(banner);
  }
}

void GameTable::onExit() {
  CTableBase::onExit();
  IGameEngine::shareGameEngine()->ChangeSceenOrientation(true);
}

void GameTable::startBKMusic(float) {
  IGameEngine::shareGameEngine()->PlayBackgroundMusic(sound_path("bg.mp3").c_str());
}

void GameTable::initUI() {
  // An existing board marks the interface as built. Without this test, entering again would add a
  // second board and overwrite the retained player views without releasing them.
  if (m_board != nullptr) return;
  const Screen s = ZHZ_screen();
  if (engine::Sprite* background = engine::Sprite::create(ZHZ_resPath("bg.jpg"))) {
    background->setAnchorPoint(engine::Point(0, 0));
    const engine::Size size = background->getContentSize();
    // The sizes are divisors, so an image reporting zero width or height stays unscaled. Width and
    // height scale separately: the picture fills the screen even if its proportions change.
    if (size.width > 0 && size.height > 0) {
      background->setScaleX(s.W / size.width);
      background->setScaleY(s.H / size.height);
    }
    addChild(background, -1);
  }
  // View 0 sits low on the left and view 1 high on the right. With W = 720 and cx = 360 the x
  // values are 87 - 3 = 84 and 720 - (87 - 7) = 640; a wider screen moves both inward by half the
  // growth of cx.
  const engine::Point places[2] = {engine::Point(87 + (s.cx - 366) / 2, s.cy - 477),
                                   engine::Point(s.W - (87 + (s.cx - 374) / 2), s.cy + 230)};
  for (int view = 0; view < 2; ++view) {
    // Without its head frame a view is not built: that player goes unshown.
    PlayerNode* node = PlayerNode::create();
    if (node == nullptr) {
      Kestov::MyLogError(kTableLogTag, "no view for the player at view %d", view);
      continue;
    }
    // The views are not added to the table here; showPlayer attaches them and hidePlayer detaches
    // them. This extra reference keeps a view alive while it has no parent, so it can be shown
    // again.
    node->retain();
    node->setViewId(view);
    node->setPosition(places[view]);
    m_players[view] = node;
  }
  m_board = Chessboard::create();
  addChild(m_board, 1);
  initTopMenu();
  CreateVoiceChatBtn(engine::Point(s.W - (40 + (s.cx - 320) / 2), s.cy - 320));
}

void GameTable::initTopMenu() {
  const Screen s = ZHZ_screen();
  // Buttons go to layer 2, above the board on layer 1. The click handler is captured by value
  // because the button outlives this call.
  auto button = [this](const char* image, const engine::Point& at, std::function<void()> click) {
    CButton* b = CButton::create(ZHZ_resPath(image).c_str());
    b->m_nPressStyle = 2;
    b->setPosition(at);
    b->setButtonEvent(CButton::BtEvent_ReleasedInside, [click](CButton::BtEvent) { click(); });
    addChild(b, 2);
  };
  button("menu/exit.png", engine::Point(72, s.H - 64), [this] { OnClickExit(); });
  button("menu/chat.png", engine::Point(s.W - 72, s.H - 64), [this] { PumpChatDlg(); });
  button("menu/setting.png", engine::Point(s.W - 189, s.H - 64), [this] { PumpSettingDlg(); });
}

void GameTable::Send(tproto::MessageWithOpcode& message) { INetManage::shareNetMgr()->SendToTable(message); }

// ---- seats ----

void GameTable::OnEventUserEnter(ITablePlayer* player, bool, bool playing, bool, bool isLocal) {
  if (player == nullptr) return;
  if (isLocal) {
    // A finished layout at this point means the player completed it before being seated, when
    // OnLayoutCompleted could only ask for an opponent, so the ready request goes out now.
    // Otherwise a new layout begins, unless a game is running or the player is still arranging
    // pieces, whose work would be lost.
    if (m_board != nullptr && m_board->phase() == Chessboard::PHASE_LAYOUT_DONE) {
      SendReadyRequest();
    } else if (!playing && m_board != nullptr && m_board->phase() != Chessboard::PHASE_LAYOUT) {
      m_board->Layout_begin(true);
    }
    // This chair decides whether points are turned between the view and the server's frame, so
    // moves and restored boards depend on it.
    m_localChair = player->GetChairId();
  }
  showPlayer(player->GetViewId(), player);
  updateStatus();
}

void GameTable::OnEventUserGoldUpdate(ITablePlayer* player) {
  if (player == nullptr) return;
  if (PlayerNode* node = playerNode(player->GetViewId())) node->setGold(player->GetGold());
}

void GameTable::showPlayer(int view, ITablePlayer* player) {
  PlayerNode* node = playerNode(view);
  if (node == nullptr) return;
  node->reset(player);
  node->setViewId(view);
  // A view without a parent counts as hidden, and updateStatus uses the same test to see whether
  // an opponent is present. Testing first also avoids adding a node that is already attached.
  if (node->getParent() == nullptr) addChild(node, 0);
}

void GameTable::showPlayer(int view, IUser* localUser) {
  PlayerNode* node = playerNode(view);
  if (node == nullptr) return;
  node->reset(localUser);
  node->setViewId(view);
  if (node->getParent() == nullptr) addChild(node, 0);
}

void GameTable::hidePlayer(int view) {
  PlayerNode* node = playerNode(view);
  if (node != nullptr && node->getParent() != nullptr) node->removeFromParentAndCleanup(true);
}

void GameTable::updatePlayer(int view) {
  if (ITablePlayer* player = GetTablePlayerByViewId(view)) {
    showPlayer(view, player);
  } else {
    hidePlayer(view);
  }
}

void GameTable::showLocalPlayer() { showPlayer(0, IUser::shareLocalUser()); }

void GameTable::showCountdown(int view, float seconds) {
  // At most one clock runs: starting one view's countdown stops the other's. A view that matches
  // neither, such as the -1 passed at the end of a game, stops both.
  for (int v = 0; v < 2; ++v) {
    if (m_players[v] == nullptr) continue;
    if (v == view) {
      m_players[v]->showCountdown(seconds);
    } else {
      m_players[v]->hideCountdown();
    }
  }
}

// Hands the turn to a chair. The board is told on the opponent's turn as well, with false, so that
// it learns that the local player is not to move.
void GameTable::showMoveState(int chair, int seconds) {
  const int view = CalcViewId(chair);
  showCountdown(view, static_cast<float>(seconds));
  if (m_board != nullptr) m_board->Move_begin(view == 0);
}

// ---- status and tips ----

void GameTable::setStatus(const std::string& text) {
  // Empty text removes the tip, and the pointer is cleared with it because the parent held the
  // node. The next non-empty text then creates a new tip instead of writing to a removed one.
  if (text.empty()) {
    if (m_status != nullptr) m_status->removeFromParent();
    m_status = nullptr;
    return;
  }
  if (m_status == nullptr) {
    m_status = StatusTip::create();
    if (m_status == nullptr) return;
    addChild(m_status, 1);
  }
  m_status->setText(text);
}

// The tests run from the earliest obstacle to the latest: no table yet, no opponent shown,
// opponent's layout not finished. Once none applies, or in any phase other than the two layout
// ones, the text stays empty and setStatus takes the tip away.
void GameTable::updateStatus() {
  if (m_board == nullptr) return;
  std::string text;
  if (m_board->phase() == Chessboard::PHASE_LAYOUT) {
    text = "正在布局。。。";
  } else if (m_board->phase() == Chessboard::PHASE_LAYOUT_DONE) {
    if (IUser::shareLocalUser()->getTableId() < 1) {
      text = "正在配桌。。。";
    } else if (m_players[1] == nullptr || m_players[1]->getParent() == nullptr) {
      text = "等待对手加入。。。";
    } else if (!m_board->Layout_isCompletedByViewId(1)) {
      text = "等待对方完成布局。。。";
    }
  }
  setStatus(text);
}

std::string GameTable::TimeoutTipText(int view, int count, int limit) {
  char text[160];
  // View 1 with count 2 and limit 5 gives "对方已超时2次，超时5次自动认输". snprintf cuts a longer text to the
  // buffer and still terminates it.
  std::snprintf(text, sizeof text, "%s已超时%d次，超时%d次自动认输", ViewWord(view), count, limit);
  return text;
}

std::string GameTable::NeedFightTipText(int view, int count, int limit) {
  char text[200];
  std::snprintf(text, sizeof text, "%s已连续%d步没有碰到对方的棋子，连续%d步则自动认输", ViewWord(view),
                count, limit);
  return text;
}

namespace {

void ShowTableToast(engine::Node* table, int view, const std::string& text) {
  const Screen s = ZHZ_screen();
  // The place shows whom the message concerns: 100 above the centre for the opponent, 100 below it
  // for the local player.
  CToast::makeText(table, text.c_str(), engine::Size(0, 0),
                   engine::Point(s.cx, view == 1 ? s.cy + 100 : s.cy - 100), engine::Color3B(255, 255, 255),
                   30, 0, CToast::FadeRise, 2.0f);
}

}  // namespace

void GameTable::showTimeoutTip(int view, int count, int limit) {
  // CalcViewId can yield a negative view for a bad chair, and ViewWord would word that as the
  // local player.
  if (view != 0 && view != 1) return;
  ShowTableToast(this, view, TimeoutTipText(view, count, limit));
}

void GameTable::showNeedFightTip(int view, int count, int limit) {
  if (view != 0 && view != 1) return;
  ShowTableToast(this, view, NeedFightTipText(view, count, limit));
}

void GameTable::showAlert(bool up) {
  const Screen s = ZHZ_screen();
  const engine::Point at(up ? s.cx - 269 : s.cx + 269, up ? s.cy + 409 : s.cy - 409);
  // Each call builds a separate sequence, because the sprite and the label each need their own
  // running action. A node stays for 5 seconds, fades for 0.5 and then removes itself, so no
  // pointer to it is kept.
  auto fade = [] {
    return engine::Sequence::create(engine::DelayTime::create(5.0f), engine::FadeOut::create(0.5f),
                                    engine::RemoveSelf::create());
  };
  engine::Sprite* alert = nullptr;
  // The sprite comes back through the first argument. If it stays null only the picture is left
  // out; the label and the sound still give the warning.
  engine::Animation* animation = effect_createAnimation(alert, "alert", 1, 5);
  if (alert != nullptr) {
    animation->setDelayPerUnit(0.1f);
    // The count only has to outlast the 5.5 seconds of the fade. At 0.1 seconds a frame, even a
    // single-frame loop repeated 1000 times lasts 100 seconds.
    alert->runAction(engine::Repeat::create(engine::Animate::create(animation), 1000));
    alert->setPosition(at);
    alert->runAction(fade());
    addChild(alert, 2);
  }
  engine::LabelTTF* label = engine::LabelTTF::create("警报！敌方入侵！", "arial", 26);
  label->setColor(engine::Color3B(255, 0, 0));
  label->setPosition(at.x, up ? s.cy + 452 : s.cy - 452);
  label->runAction(fade());
  addChild(label, 2);
  sound_play("alert.mp3");
  // The second sound is scheduled on the table itself, not on the sprite, which may be absent.
  runAction(engine::Sequence::create(engine::DelayTime::create(2.5f),
                                     engine::CallFunc::create([] { sound_play("alert.mp3"); })));
}

void GameTable::showBeginAnimation() {
  const Screen s = ZHZ_screen();
  sound_play("game_begin.mp3");
  if (engine::Sprite* strip = engine::Sprite::create(ZHZ_resPath("effect/strip.png"))) {
    strip->setPosition(s.cx, s.cy);
    // Strip and title disappear together: 1.0 + 0.3 seconds here and 0.7 + 0.3 + 0.3 for the
    // title, 1.3 in both cases. A change to one duration needs a matching change in the other.
    strip->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f),
        engine::Spawn::create(engine::ScaleTo::create(0.3f, 0.7f), engine::FadeOut::create(0.3f)),
        engine::RemoveSelf::create()));
    addChild(strip, 2);
  }
  if (engine::Sprite* begin = engine::Sprite::create(ZHZ_resPath("effect/begin.png"))) {
    begin->setPosition(s.cx, s.cy);
    // Starts at nothing so that the elastic scale to 1 makes the title spring out.
    begin->setScale(0);
    begin->runAction(engine::Sequence::create(
        engine::EaseElasticOut::create(engine::ScaleTo::create(0.7f, 1)), engine::DelayTime::create(0.3f),
        engine::Spawn::create(engine::ScaleTo::create(0.3f, 0.7f), engine::FadeOut::create(0.3f)),
        engine::RemoveSelf::create()));
    addChild(begin, 2);
  }
}

// ---- requests ----

void GameTable::SendReadyRequest() {
  if (m_board == nullptr) return;
  MSG_ZHZ_READY_REQUEST request;
  // The layout goes out unturned: its bytes follow the order of LAYOUT_POINTS and are not board
  // points, so ViewToLogic does not apply.
  request.layout = m_board->Layout_getData();
  Send(request);
}

void GameTable::OnLayoutCompleted() {
  // A seated player reports ready at once. Otherwise pairing is requested first, and
  // OnEventUserEnter sends the ready request when the seat arrives.
  if (IsLocalPlayerOnTable()) {
    SendReadyRequest();
  } else {
    SendPeizhuoRequest();
  }
  updateStatus();
}

void GameTable::OnMoveCompleted(const std::vector<SMALL_POINT>& path) {
  std::vector<SMALL_POINT> logic;
  logic.reserve(path.size());
  // The server expects its own frame. For chair 1 the board is turned by half, so row 3 of the
  // view becomes row 13; for chair 0 the points stay as they are.
  for (SMALL_POINT p : path) logic.push_back(GameLogic::ViewToLogic(m_localChair, p));
  MSG_ZHZ_MOVE_REQUEST request;
  request.path = GameLogic::EncodePath(logic);
  Send(request);
}

// The ids are the events the buttons stand for, which lead back to the handlers registered in the
// constructor; the cancel buttons pass 0 instead. A null second face gives a dialog with one
// button.
void GameTable::ShowDialog(const std::string& text, const char* face1, int kind1, int id1, const char* face2,
                           int kind2, int id2) {
  MyDialog* dialog = MyDialog::create();
  if (dialog == nullptr) return;
  dialog->setText(text);
  dialog->addButton(face1, kind1, id1);
  if (face2 != nullptr) dialog->addButton(face2, kind2, id2);
  addChild(dialog, 3);
}

void GameTable::OnClickExit() { SendLeaveSceneRequest(); }

void GameTable::OnClickDraw() {
  ShowDialog("您是否要向对方请求和局？", "ui/cancel.png", BUTTON_GREEN, 0, "ui/ok.png", BUTTON_ORANGE,
             EVENT_DRAW_CONFIRM);
}

void GameTable::OnClickDrawConfirm() {
  MSG_ZHZ_DRAW_REQUEST request;
  Send(request);
  if (m_board != nullptr) m_board->hideAllButtion();
}

void GameTable::OnClickDrawAgree() {
  MSG_ZHZ_DRAW_ANSWER answer;
  answer.agree = true;
  Send(answer);
}

void GameTable::OnClickDrawRefuse() {
  MSG_ZHZ_DRAW_ANSWER answer;
  answer.agree = false;
  Send(answer);
}

void GameTable::OnClickGiveup() {
  ShowDialog("您是否要认输？", "ui/cancel.png", BUTTON_GREEN, 0, "ui/ok.png", BUTTON_ORANGE,
             EVENT_GIVEUP_CONFIRM);
}

void GameTable::OnClickGiveupConfirm() {
  MSG_ZHZ_GIVEUP_REQUEST request;
  Send(request);
  if (m_board != nullptr) m_board->hideAllButtion();
}

void GameTable::OnClickContinue() {
  showLocalPlayer();
  // The opponent may have left while the result was on screen; updatePlayer then hides the view
  // instead of refreshing it.
  updatePlayer(1);
  if (m_board != nullptr) m_board->Layout_begin(true);
  updateStatus();
}

// Leaves for another opponent. The old pieces and the opponent's view go at once, without waiting
// for a notice from the server, and a new layout begins; its completion then leads to the next
// request through OnLayoutCompleted.
void GameTable::OnClickPeizhuo() {
  if (m_board != nullptr) {
    m_board->clearAllChess();
    m_board->Layout_begin(true);
  }
  showLocalPlayer();
  hidePlayer(1);
  SendLeaveTableRequest();
  updateStatus();
}

// ---- server messages ----

void GameTable::OnReadyNotify(const MSG_ZHZ_READY_NOTIFY& m) {
  const int view = CalcViewId(m.chair);
  if (m_board == nullptr || view < 0) return;
  // Both seats' layouts come through here, each placed by its view. The opponent's ranks can be
  // hidden, and updateStatus afterwards drops the waiting text once that layout counts as
  // complete.
  m_board->Layout_putData(view, m.layout);
  updateStatus();
}

void GameTable::OnNotifyGameBegin(const MSG_ZHZ_NOTIFY_BEGIN& m) {
  MyDialogBase::removeByMask(255);
  // Move_begin is reached through this call, so updateStatus further down sees the board after the
  // layout phase and not before it.
  showMoveState(m.chair, m.seconds);
  showBeginAnimation();
  updateStatus();
}

void GameTable::OnMoveNotify(const MSG_ZHZ_MOVE_NOTIFY& m) {
  if (m_board == nullptr) return;
  std::vector<SMALL_POINT> path;
  // A refused path plays nothing; the turn still passes.
  if (GameLogic::DecodePath(m.path, path)) {
    // The points are turned before they are used, since both the board and the headquarters test
    // below work in the view frame.
    for (SMALL_POINT& p : path) p = GameLogic::LogicToView(m_localChair, p);
  }
  const int view = CalcViewId(m.chair);
  m_board->Move_performAndShowPath(view, path, m.result);
  showMoveState(m.nextChair, m.seconds);
  // The last point is where the move ends. The alert shows at the top when the local player moved,
  // towards the opponent's headquarters, and at the bottom when the opponent did. The empty test
  // must come first because back() needs an element.
  if (!path.empty() && (TraitsAt(path.back()) & BOARD_HEADQUARTERS) != 0) showAlert(view == 0);
}

void GameTable::OnMoveTimeout(const MSG_ZHZ_MOVE_TIMEOUT& m) {
  showMoveState(m.nextChair, m.seconds);
  // The 5 is only the limit named in the text; the count comes from the server and nothing is
  // enforced here. The 25 in OnNotifyNeedFight works the same way.
  showTimeoutTip(CalcViewId(m.chair), m.count, 5);
}

void GameTable::OnNotifyNeedFight(const MSG_ZHZ_NOTIFY_NEED_FIGHT& m) {
  showNeedFightTip(CalcViewId(m.chair), m.count, 25);
}

void GameTable::OnNotifyLeaderDead(const MSG_ZHZ_NOTIFY_LEADER_DEAD& m) {
  const int view = CalcViewId(m.chair);
  SMALL_POINT cell;
  const CHESS piece = static_cast<CHESS>(m.chess);
  const int arm = ChessSuitOf(piece);
  // The range is tested on the message's integer, because the cast to CHESS could turn a larger
  // number into a known piece. Only arms 1 to 3 have a leader to mark, and the animation needs the
  // player's view as its target.
  if (view < 0 || m_players[view] == nullptr || m.chess < 0 || m.chess > 255 || !IsKnownChess(piece) ||
      arm < 1 || arm > 3 || !GameLogic::MakePoint(m.x, m.y, cell)) {
    Kestov::MyLogError(kTableLogTag, "leader death of chair %d, piece %d at (%d, %d) refused", int(m.chair),
                       int(m.chess), int(m.x), int(m.y));
    return;
  }
  cell = GameLogic::LogicToView(m_localChair, cell);
  // The message can arrive while the deciding move is still being played, so the death waits for
  // the time that animation has left.
  const float delay = m_board != nullptr ? m_board->Move_getAnimationLeftTime() : 0;
  DeadAnimation::create(this, delay, m_players[view], view, piece, cell.x, cell.y);
}

void GameTable::OnDrawAsk(const MSG_ZHZ_DRAW_ASK& m) {
  ShowDialog(m.nickName.Get() + " 请求和局，您是否同意？", "ui/refuse.png", BUTTON_GREEN, EVENT_DRAW_REFUSE,
             "ui/agree.png", BUTTON_ORANGE, EVENT_DRAW_AGREE);
}

void GameTable::OnDrawReply(const MSG_ZHZ_DRAW_REPLY& m) {
  // An agreed draw needs no dialog here; only a refusal is reported.
  if (m.agreed) return;
  // OK asks for a draw again, as the game always did.
  ShowDialog("对方拒绝和局！", "ui/ok.png", BUTTON_ORANGE, EVENT_DRAW_CONFIRM);
}

void GameTable::OnNotifyGameEnd(const MSG_ZHZ_NOTIFY_END& m) {
  ResultPanel::create(m.outcome, m.stamp, m.kills, m.losses, m.score)->delayShow(0.7f);
  if (m_board != nullptr) m_board->Game_end();
  // No view is numbered -1, so this stops both clocks.
  showCountdown(-1, 0);
  updateStatus();
}

// Rebuilds the table from a full snapshot. The views are refreshed and the board emptied before
// the seats are read, so that pieces and dead-leader marks from the message land on a fresh state;
// the turn is set last, on the finished board.
void GameTable::OnNotifyGameStates(const MSG_ZHZ_NOTIFY_GAME_STATES& m) {
  if (m_board == nullptr) return;
  updatePlayer(1);
  showLocalPlayer();
  m_board->clearAllChess();
  const auto& seats = m.seats.Get();
  // The index in the list is the chair number, so the order of the seats carries meaning.
  for (size_t chair = 0; chair < seats.size(); ++chair) {
    const int view = CalcViewId(static_cast<int32_t>(chair));
    if (view < 0) {
      Kestov::MyLogError(kTableLogTag, "game state of chair %zu refused", chair);
      continue;
    }
    const MSG_ZHZ_NOTIFY_GAME_STATES_SeatInfo& seat = seats[chair];
    PlayerNode* node = m_players[view];
    for (const MSG_ZHZ_NOTIFY_GAME_STATES_ChessInfo& info : seat.chesses.Get()) {
      SMALL_POINT p;
      // A bad entry is skipped by itself and the remaining pieces are still placed. The range test
      // precedes the cast for the same reason as in OnNotifyLeaderDead.
      if (info.chess < 0 || info.chess > 255 || !GameLogic::MakePoint(info.x, info.y, p)) {
        Kestov::MyLogError(kTableLogTag, "piece %d at (%d, %d) refused", int(info.chess), int(info.x),
                           int(info.y));
        continue;
      }
      m_board->putChess(view, GameLogic::LogicToView(m_localChair, p), static_cast<CHESS>(info.chess));
    }
    const std::string& dead = seat.deadLeaders.Get();
    // Byte j stands for arm j + 1 and any non-zero value means its leader is dead: the bytes 0, 1,
    // 0 mark arm 2 alone. Zero bytes beyond the third are ignored silently, non-zero ones are
    // logged.
    for (size_t j = 0; j < dead.size(); ++j) {
      if (dead[j] == 0) continue;
      if (j >= 3) {
        Kestov::MyLogError(kTableLogTag, "dead leader of arm %zu refused", j + 1);
        continue;
      }
      if (node != nullptr) node->markDeadOfLeader(static_cast<int>(j) + 1);
    }
  }
  showMoveState(m.chair, m.seconds);
  updateStatus();
}

void GameTable::OnPlayerLeaveNotify(const trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY& m) {
  const int view = CalcViewId(m.chair);
  // When the opponent leaves, the view and that side's pieces go. When the local player leaves,
  // only the opponent's view is hidden and the pieces stay on the board.
  if (view == 1) {
    hidePlayer(1);
    if (m_board != nullptr) m_board->clearOnesChess(1);
  } else if (view == 0) {
    hidePlayer(1);
  }
  updateStatus();
}

// ---- chat ----

void GameTable::PumpChatDlg() {
  std::vector<Phrase> phrases;
  for (int i = 0; i < 10; ++i) {
    Phrase phrase;
    phrase.id = i + 1;
    phrase.text = kPhrases[i];
    phrases.push_back(phrase);
  }
  CTableBase::PumpChatDlg(phrases);
}

// Places a bubble beside the head, on the side facing the middle of the table, and anchors it by
// its near edge so that it grows inward. A head at x = 84 that is 100 wide gives view 0 the point
// 84 + 15 + 50 = 149. On false, both outputs are left untouched.
bool GameTable::BubblePoint(int view, float width, engine::Point* at, engine::Point* anchor) const {
  PlayerNode* node = playerNode(view);
  if (node == nullptr || node->headFrame() == nullptr) return false;
  const engine::Point head = node->getHeadPosition();
  const float w = node->headFrame()->getContentSize().width;
  (void)width;
  *anchor = view == 0 ? engine::Point(0, 0.5f) : engine::Point(1, 0.5f);
  *at = engine::Point(view == 0 ? head.x + (15 + w / 2) : head.x - (15 + w / 2), head.y);
  return true;
}

void GameTable::OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) {
  if (player == nullptr) return;
  const int view = player->GetViewId();
  if (view != 0 && view != 1) return;
  ChatBubbleData data;
  data.arrowPlace = view == 0 ? 0 : 3;
  data.showArrow = true;
  data.arrowOffset = 0;
  data.fade = true;
  data.lifetime = 1.0f;
  engine::Point at, anchor;
  CTextChatBubble* bubble = nullptr;
  // Without a player view to point at, the phrase is only heard.
  if (BubblePoint(view, 0, &at, &anchor)) bubble = CTextChatBubble::create(data, text != nullptr ? text : "");
  if (bubble != nullptr) {
    bubble->setPosition(at);
    bubble->setAnchorPoint(anchor);
    addChild(bubble, 2);
  }
  char name[48];
  // The first number selects the voice, 2 for a male player and 1 otherwise, and the second is the
  // phrase id: a male player's phrase 3 plays phrase_2_3.mp3.
  std::snprintf(name, sizeof name, "phrase_%d_%d.mp3", player->IsMale() ? 2 : 1, phraseId);
  sound_play(name);
}

void GameTable::OnEventAudioChat(ITablePlayer* player, int32_t durationMs) {
  if (player == nullptr) return;
  const int view = player->GetViewId();
  if (view != 0 && view != 1) return;
  VoiceChatBubbleData data;
  data.place = view == 0 ? VoiceChatBubbleData::Left : VoiceChatBubbleData::Right;
  // Milliseconds become seconds, and the float divisor keeps the fraction: 2500 gives 2.5.
  data.duration = durationMs / 1000.0f;
  engine::Point at, anchor;
  if (!BubblePoint(view, 0, &at, &anchor)) return;
  if (CVoiceChatBubble* bubble = CVoiceChatBubble::create(data)) {
    bubble->setPosition(at);
    bubble->setAnchorPoint(anchor);
    addChild(bubble, 2);
  }
}

}  // namespace ZedIdeDer
