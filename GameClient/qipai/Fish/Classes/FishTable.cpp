/*
 * Carries one fish table from entering the stage to leaving it: it builds the game's managers,
 * turns events into network messages and dialogs, and tears everything down again. Requests from
 * the game's widgets arrive as bus events, and the handlers registered in onEnter pass them to the
 * server, to a dialog or to the base table. The server's list of fish kinds comes back through a
 * network listener set in the constructor. The managers receive a plain pointer to the table, so
 * they must not outlive the span between onEnter and onExit.
 */
#include "FishTable.h"

#include "FireManager.h"
#include "FishData.h"
#include "FishManager.h"
#include "FishTrack.h"
#include "FishUi.h"
#include "FishViews.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/INetManage.h"
#include "MatchLayer.h"
#include "PaoManager.h"
#include "UI/Toast.h"
#include "component/tablechat/ChatBubble.h"
#include "component/trumpet/TrumpetPanel.h"

namespace Fish {

namespace {

// onEnter loads this list and onExit drops the same list, so a sheet added here is covered on both
// sides. The sheets have to be in the cache before the managers make sprites by frame name.
const char* const kSheets[] = {"game/fish/img/panel.plist", "game/fish/img/fly_gold.plist",
                               "game/fish/img/misc.plist", "game/fish/shot/shot1.plist",
                               "game/fish/img/match.plist"};
// These names must match the ones passed to SharedAnimation. If one stayed in the cache, the next
// table would get the old animation back instead of building it from its newly loaded frames.
const char* const kAnimations[] = {"fish_Fire", "fish_FlyingGold", "fish_FlyingSilver"};

class FishModule : public IGameModule {
 public:
  CTableBase* CreateTable(trelon::PID pid) override {
    return pid == trelon::PID_FISH ? GameTable::create() : nullptr;
  }
};

}  // namespace

GameTable* GameTable::create() {
  GameTable* table = new GameTable();
  // On failure the table is deleted directly, because it has not been handed to the autorelease
  // pool yet. On success the caller gets an autoreleased object and has to retain it or add it to
  // a parent to keep it.
  if (!table->init()) {
    delete table;
    return nullptr;
  }
  table->autorelease();
  return table;
}

GameTable::GameTable() {
  // Registered at construction, so the handler is in place before OnClickKinds can send its
  // request.
  Listen<MSG_FISH_KIND_LIST_REPLY>([this](MSG_FISH_KIND_LIST_REPLY& reply) { onKindListReply(reply); });
}

GameTable::~GameTable() = default;

bool GameTable::init() {
  if (!CTableBase::init(trelon::PID_FISH, kChairCount)) return false;
  // Fish swim smoothly at 60 frames a second; the next table's init sets 30 again.
  engine::Director::getInstance()->setAnimationInterval(1.0 / 60);
  return true;
}

void GameTable::startBKMusic(float) {
  IGameEngine::shareGameEngine()->PlayBackgroundMusic("game/fish/snd/bg1.mp3");
}

void GameTable::onEnter() {
  CTableBase::onEnter();
  IGameEngine::shareGameEngine()->setDesignSizeAndSceenOrientation(769, 768);
  for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  // This comes before the stores and managers because they register their listeners from here on;
  // a reset further down would take those away again.
  Bus().reset();
  MyData::instance().init();
  MyKmatch::instance().init();
  m_stageManager.reset(new StageManager(this));
  m_playerManager.reset(new PlayerManager(this));
  m_paoManager.reset(new PaoManager(this));
  // These three are nodes held by plain pointers, with no retain here, which is why onExit sets
  // them to null once they are removed.
  m_fishManager = FishManager::create(this);
  m_fireManager = FireManager::create(this);
  m_matchLayer = MatchLayer::create(this);
  initUI();
  SendPeizhuoRequest();
  Kestov::WeakHost* host = GetListenerHost();
  OnBus(kEvtMenuLeave, host, [this](int64_t, int64_t) { onClickExit(); });
  OnBus(kEvtMenuSetting, host, [this](int64_t, int64_t) { OnClickSetting(); });
  OnBus(kEvtMenuChangeTable, host, [this](int64_t, int64_t) { OnClickPeizhuo(); });
  OnBus(kEvtMenuStats, host, [this](int64_t, int64_t) { OnClickStats(); });
  OnBus(kEvtMenuKinds, host, [this](int64_t, int64_t) { OnClickKinds(); });
  OnBus(kEvtAskPaoSize, host, [this](int64_t a, int64_t) { onAdjustPaoSizeRequest(a); });
  OnBus(kEvtFireWanted, host, [this](int64_t a, int64_t) { onFireRequest(a); });
  OnBus(kEvtCaptureWanted, host, [this](int64_t a, int64_t) { onCaptureRequest(a); });
  OnBus(kEvtLockWanted, host, [this](int64_t a, int64_t) { onLockRequest(a); });
  // The event carries a seat number, while the user info popup wants the position as seen by the
  // local player. The seat is checked before it is narrowed and converted.
  OnBus(kEvtPanelTapped, host, [this](int64_t chair, int64_t) {
    if (IsChair(chair, "panel tap"))
      PumpUserInfo(CalcViewId(static_cast<int32_t>(chair)), engine::Point(0, 0), 1);
  });
}

void GameTable::initUI() {
  m_leftMenu = LeftMenu::create(this);
  if (m_leftMenu) addChild(m_leftMenu, 10);
  m_rightMenu.init(this);
  const LayoutTraits& layout = Layout();
  // The banner is 400 narrower than the table: a width of 1365 leaves 965.
  if (TrumpetPanel* banner = TrumpetPanel::create(engine::Size(layout.stretchedWidth - 400, 45))) {
    banner->setPosition(engine::Point(layout.centerX, layout.stretchedHeight - 170));
    addChild(banner, 12);
  }
}

void GameTable::onExit() {
  CTableBase::onExit();
  // The managers go before the caches and stores below, since their nodes may still be using
  // tracks, profile animations and seat data.
  m_stageManager.reset();
  m_playerManager.reset();
  m_paoManager.reset();
  for (engine::Node* node :
       {static_cast<engine::Node*>(m_fishManager), static_cast<engine::Node*>(m_fireManager),
        static_cast<engine::Node*>(m_matchLayer)}) {
    if (node) node->removeFromParentAndCleanup(true);
  }
  m_fishManager = nullptr;
  m_fireManager = nullptr;
  m_matchLayer = nullptr;
  TrackData::clear();
  FishProfile::clear();
  MyKmatch::instance().clear();
  MyData::instance().clear();
  Bus().reset();
  for (const char* sheet : kSheets)
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
  for (const char* name : kAnimations) engine::AnimationCache::getInstance()->removeAnimationByName(name);
}

void GameTable::onBackKeyClicked() {
  // The back key opens or closes the left menu instead of leaving; leaving goes through the menu's
  // own event.
  if (m_leftMenu) m_leftMenu->switchState();
}

void GameTable::OnEventUserGoldUpdate(ITablePlayer* player) {
  if (!player) return;
  // With head show type 1 the number shown for a player is the match score, otherwise the gold.
  // Both go through the same store call.
  const int value = player->GetHeadShowType() == 1 ? player->GetMatchScore() : player->GetGold();
  MyData::instance().onPlayerGoldChanged(player->GetChairId(), value);
}

void GameTable::OnEventAudioChat(ITablePlayer* player, int32_t durationMs) {
  if (!player || !m_playerManager || !IsChair(player->GetChairId(), "voice")) return;
  // The bubble hangs on the speaker's panel, so a seat without a panel shows nothing.
  PlayerPanel* panel = m_playerManager->panel(MyData::instance().viewIdFromSeatId(player->GetChairId()));
  if (!panel) return;
  VoiceChatBubbleData data;
  data.place = 0;
  // The cast comes before the division to keep the fraction: 1500 ms becomes 1.5 s.
  data.duration = static_cast<float>(durationMs) / 1000;
  CVoiceChatBubble* bubble = CVoiceChatBubble::create(data);
  if (!bubble) return;
  bubble->setPosition(engine::Point(panel->getPosition().x + 40, panel->getPosition().y + 20));
  bubble->setScale(0.7f);
  addChild(bubble, 9);
}

void GameTable::showTip(const std::string& text) {
  // The toast belongs to the running scene, not to the table; without a scene the text is dropped.
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  const LayoutTraits& layout = Layout();
  CToast::makeText(scene, text.c_str(), engine::Size(0, 0),
                   engine::Point(layout.centerX, layout.centerY - 110), engine::Color3B(255, 243, 110), 26, 0,
                   2, 2);
}

void GameTable::onClickExit() { SendLeaveSceneRequest(); }

void GameTable::OnClickSetting() { PumpSettingDlg(); }

void GameTable::OnClickPeizhuo() {
  if (MyKmatch::instance().inMatch()) {
    showTip("比赛时不允许换桌！");
    return;
  }
  SendPeizhuoRequest();
}

void GameTable::OnClickStats() { DlgStats::createAndShow(this, 13); }

void GameTable::OnClickKinds() {
  // With the kinds already in the store the dialog opens at once. Otherwise the click just sends a
  // request, and onKindListReply opens the dialog when the answer arrives.
  if (!MyData::instance().kinds().empty()) {
    DlgKinds::createAndShow(this, 13);
    return;
  }
  MSG_FISH_KIND_LIST_REQUEST request;
  INetManage::shareNetMgr()->SendToTable(request);
}

void GameTable::onKindListReply(const MSG_FISH_KIND_LIST_REPLY& reply) {
  MyData::instance().setFishKinds(reply);
  // Two quick clicks can bring two replies, but createAndShow makes no second dialog while one is
  // open.
  DlgKinds::createAndShow(this, 13);
}

void GameTable::onAdjustPaoSizeRequest(int64_t size) {
  MSG_FISH_ADJUST_PAO_REQUEST request;
  request.size = static_cast<int>(size);
  INetManage::shareNetMgr()->SendToTable(request);
}

void GameTable::onFireRequest(int64_t angle) {
  MSG_FISH_FIRE_REQUEST request;
  request.angle = static_cast<int>(angle);
  INetManage::shareNetMgr()->SendToTable(request);
}

void GameTable::onCaptureRequest(int64_t address) {
  // The event's integer is the address of a MSG_FISH_CAPTURE_REQUEST. Whoever raises the event
  // must pass a valid one and keep it alive until the dispatch has returned.
  INetManage::shareNetMgr()->SendToTable(
      *reinterpret_cast<MSG_FISH_CAPTURE_REQUEST*>(static_cast<intptr_t>(address)));
}

void GameTable::onLockRequest(int64_t fishId) {
  MSG_FISH_LOCK_REPORT report;
  report.fishId = static_cast<int>(fishId);
  INetManage::shareNetMgr()->SendToTable(report);
}

}  // namespace Fish

IGameModule* IGameModule_getFish() {
  // Built on the first call and shared by later callers. It lives until the program ends, so the
  // returned pointer must not be deleted.
  static Fish::FishModule module;
  return &module;
}
KESTOV_REGISTER_GAME_MODULE(trelon::PID_FISH, IGameModule_getFish);
