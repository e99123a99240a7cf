/*
 * Shows the loading picture and takes the player through the platform sign-in to the lobby. A
 * one-shot timer calls AgentLogin; its success, reported by the agent or assumed at once, only
 * sets a flag, and update acts on that flag in a later step. The agent's callback is taken in
 * onEnter and given back on success or in onExit, whichever comes first.
 */
#include "LoadingScene.h"

#include "GameEngine/IGameEngine.h"
#include "GameEngine/LayoutTraits.h"
#include "LobbySceneFactory.h"
#include "engine/engine.h"
#include "engine/extensions.h"
#include "util/MyLog.h"
#include "util/SingletonObject.h"

namespace {

const char kArmatureFile[] = "Loading/lunapaw.csb";
const char kNotice[] =
    "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健"
    "康生活。";

}  // namespace

engine::Sprite* CLoadingScene::addPicture(const char* file, const engine::Point& position, float scale) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  if (sprite == nullptr) return nullptr;
  sprite->setPosition(position);
  sprite->setScale(scale);
  addChild(sprite);
  return sprite;
}

engine::Scene* CLoadingScene::scene() {
  CLoadingScene* layer = CLoadingScene::create();
  if (layer == nullptr) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
}

CLoadingScene::CLoadingScene() {
  // Loaded in the constructor because init already builds the "lunapaw" armature from it; the
  // destructor takes the data out again.
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kArmatureFile);
}

CLoadingScene::~CLoadingScene() {
  engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kArmatureFile);
}

bool CLoadingScene::init() {
  if (!engine::Layer::init()) return false;
  Kestov::SingletonObjectT<LayoutTraits>::instance().setDesignSizeAndSceenOrientation(1024, 768);
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float w = win.width;
  const float h = win.height;

  // Added first, so the pictures that follow at the same z-order draw over the white.
  addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), w, h));

  // A picture that cannot be loaded is left out (and reported by the engine);
  // the scene still does its job.
  if (engine::Sprite* shadow = addPicture("Loading/shadow.png", engine::Point(w / 2, h / 2 - 130 * s), s)) {
    // ScaleBy is relative and can be reversed: the shadow grows by 1.3 and 2.0 and shrinks back to
    // its starting scale in 2 x 0.6 = 1.2 s, the time of one jump of the icon, so the two stay in
    // step.
    engine::ScaleBy* breathe = engine::ScaleBy::create(0.6f, 1.3f, 2.0f);
    shadow->runAction(
        engine::RepeatForever::create(engine::Sequence::createWithTwoActions(breathe, breathe->reverse())));
  }
  if (engine::Sprite* icon = addPicture("Loading/icon.png", engine::Point(w / 2, h / 2), s)) {
    icon->runAction(
        engine::RepeatForever::create(engine::JumpBy::create(1.2f, engine::Point(0, 0), 30 * s, 1)));
  }
  addPicture("Loading/text.png", engine::Point(w / 2, h / 2), s);

  if (engine::Armature* paw = engine::Armature::create("lunapaw")) {
    paw->setPosition(engine::Point(w / 2 - 250, h / 2 - 30));
    paw->setScale(0.6f);
    paw->getAnimation()->playWithIndex(0, -1, -1, -1, 10000);
    addChild(paw);
  }

  if (engine::Sprite* bar = engine::Sprite::create("Loading/bar.png")) {
    bar->setAnchorPoint(engine::Point(0.5f, 0));
    bar->setPosition(engine::Point(w / 2, 0));
    addChild(bar);
  }

  engine::LabelTTF* notice = engine::LabelTTF::create(kNotice, "arial", 18);
  notice->setColor(engine::Color3B(38, 32, 32));
  notice->setPosition(engine::Point(w / 2, 45));
  addChild(notice);

  scheduleUpdate();
  scheduleOnce(schedule_selector(CLoadingScene::AgentLogin), kLoginDelay);
  return true;
}

void CLoadingScene::onEnter() {
  engine::Layer::onEnter();
  // The callback is in place well before the timer of init can start a sign-in that answers
  // through it.
  IAgent::sharedAgent()->RegisterCallBack(this);
  m_bRegistered = true;
}

void CLoadingScene::onExit() {
  // The old scene exits before the new one enters, so this never drops the
  // next scene's registration.
  if (m_bRegistered) {
    IAgent::sharedAgent()->UnregisterCallBack();
    m_bRegistered = false;
  }
  engine::Layer::onExit();
}

void CLoadingScene::AgentLogin(float) {
  IAgent* agent = IAgent::sharedAgent();
  if (!agent->IsPlatformLoginSuccess() && agent->IsSupportPlatformLogin()) {
    agent->GoLogin();
  } else {
    // Calling the handler directly sends both cases down one path into the lobby.
    OnAgentLoginSuccess();
  }
}

void CLoadingScene::OnAgentLoginSuccess() {
  IAgent::sharedAgent()->UnregisterCallBack();
  // With the flag cleared, onExit does not unregister a second time.
  m_bRegistered = false;
  // The scene is not replaced here, since this may be running inside a call of the agent; update
  // does it.
  m_bLoginDone = true;
}

void CLoadingScene::update(float) {
  if (!m_bLoginDone) return;
  // The flag is cleared and the update stopped before the switch, so one sign-in builds one lobby.
  m_bLoginDone = false;
  unscheduleUpdate();
  engine::Scene* lobby = CreateLobbyScene();
  if (lobby != nullptr) engine::Director::getInstance()->replaceScene(lobby);
}
