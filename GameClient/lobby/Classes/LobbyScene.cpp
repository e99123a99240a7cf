/*
 * Runs the lobby: a top bar, a centre and a bottom bar, each rebuilt from m_nState. A screen
 * change goes through OnRoomClick, which saves the new state in the global data, where the next
 * lobby's constructor finds it, then moves the old pieces out and the rebuilt ones in. onEnter
 * attaches the listeners and begins the sign-in; update hands in the network messages that drive
 * them. EnterRoom or a match prompt sends a request, and a good reply leads to StartGame, which
 * empties the lobby and replaces its scene.
 */
#include "LobbyScene.h"

#include "FireParticle.h"
#include "GameEngine/CTableScene.h"
#include "GameEngine/GameTraits.h"
#include "GameEngine/IDataStorage.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/IGlobalData.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/IUser.h"
#include "GameEngine/LayoutTraits.h"
#include "GameEngine/NetEvent.h"
#include "GameEngine/RoomList.h"
#include "GameEngine/ServiceUi.h"
#include "GameLayer.h"
#include "HuodongLayer.h"
#include "LobbySceneFactory.h"
#include "MissionLayer.h"
#include "RoomLayer.h"
#include "SettingLayer.h"
#include "ShopLayer.h"
#include "ShouChongLayer.h"
#include "UI/Button.h"
#include "UI/TipDialog.h"
#include "UserHead.h"
#include "UserInfo.h"
#include "VipLayer.h"
#include "ZhushouLayer.h"
#include "component/KMatch/KMatchInfo.h"
#include "component/rewardeffect/PrizeCoin.h"
#include "component/trumpet/TrumpetPanel.h"
#include "engine/Action.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Types.h"
#include "engine/extensions.h"
#include "update/UpdateChecker.h"
#include "util/ClientEvents.h"
#include "util/MyLog.h"
#include "util/SingletonObject.h"
#include "util/Time.h"

using engine::Point;

namespace {

constexpr uint32_t kLobbyService = 1003;
constexpr float kDialogWidth = 400;

RoomList& Rooms() { return Kestov::SingletonObjectT<RoomList>::instance(); }

CLobbyScene::GameSceneBuilder& GameSceneBuilderSlot() {
  // A local static is built on first use, so a builder may be set during static initialisation,
  // whatever order the files come in.
  static CLobbyScene::GameSceneBuilder builder;
  return builder;
}

engine::Size WinSize() { return engine::Director::getInstance()->getWinSize(); }
float Scale() { return IGameEngine::shareGameEngine()->GetScreenScale(); }
float ScaleW() { return IGameEngine::shareGameEngine()->GetScreenScaleW(); }

CButton* MakeButton(const char* file, float scale) {
  CButton* button = CButton::create(file);
  button->m_nPressStyle = 2;
  button->setScale(scale);
  return button;
}

CButtonWithRedSign* MakeSignButton(const char* file, float scale) {
  CButtonWithRedSign* button = CButtonWithRedSign::create(file);
  button->m_nPressStyle = 2;
  button->setScale(scale);
  return button;
}

engine::ActionInterval* Forever(engine::ActionInterval* action) {
  return engine::RepeatForever::create(action);
}

// A clipping node whose stencil sweeps across the category's text: wait, move
// 300 to the right over 1 s, jump back, wait again.
engine::ClippingNode* Sweep(const char* text, float before, float after) {
  engine::Sprite* stencil = engine::Sprite::create("lobby/btn_stencil.png");
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
  if (stencil) {
    stencil->setPosition(Point(-150, 0));
    std::vector<engine::FiniteTimeAction*> steps;
    // Wait, 1 s of movement and second wait add up to 4 s for the three categories: 0 + 1 + 3, 0.8
    // + 1 + 2.2 and 1.6 + 1 + 1.4. The cycles therefore stay in step, and the sweep starts 0.8 s
    // later from one button to the next.
    if (before > 0) steps.push_back(engine::DelayTime::create(before));
    steps.push_back(engine::MoveBy::create(1.0f, Point(300, 0)));
    steps.push_back(engine::Place::create(Point(-150, 0)));
    steps.push_back(engine::DelayTime::create(after));
    stencil->runAction(Forever(engine::Sequence::create(steps)));
  }
  if (engine::Sprite* words = engine::Sprite::create(text)) clip->addChild(words);
  return clip;
}

// A picture that flashes once per cycle: wait, fade in 0.4 s, hold 0.2 s, fade
// out 0.4 s, wait.
engine::Sprite* Flash(const char* file, float before, float after) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  if (!sprite) return nullptr;
  std::vector<engine::FiniteTimeAction*> steps;
  if (before > 0) steps.push_back(engine::DelayTime::create(before));
  // Fade, hold and fade take 0.4 + 0.2 + 0.4 = 1 s, the length of a sweep, so with the same waits
  // the icon flashes while the text is swept.
  steps.push_back(engine::FadeIn::create(0.4f));
  steps.push_back(engine::DelayTime::create(0.2f));
  steps.push_back(engine::FadeOut::create(0.4f));
  steps.push_back(engine::DelayTime::create(after));
  sprite->runAction(Forever(engine::Sequence::create(steps)));
  return sprite;
}

engine::Sprite* Glow(const char* file) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  if (!sprite) return nullptr;
  // Four steps of 1 s, so the glow repeats every 4 s like the sweep and the flash.
  sprite->runAction(
      Forever(engine::Sequence::create(engine::FadeIn::create(1.0f), engine::DelayTime::create(1.0f),
                                       engine::FadeOut::create(1.0f), engine::DelayTime::create(1.0f))));
  return sprite;
}

// The product's lobby: registered as soon as the lobby screens are linked in
// (the Android library links them whole); a host may register its own after.
const bool kLobbyRegistered = (CLobbyScene::RegisterLobbyScene(), true);

}  // namespace

engine::Scene* CLobbyScene::scene() {
  CLobbyScene* layer = CLobbyScene::create();
  if (!layer) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
}

void CLobbyScene::RegisterLobbyScene() {
  // Two hooks are set: the first returns the scene and leaves the switch to its caller, the second
  // puts the lobby on the stage itself and keeps the running scene when none can be built.
  SetLobbySceneBuilder([] { return CLobbyScene::scene(); });
  gameengine::SetLobbySceneFactory([] {
    if (engine::Scene* lobby = CLobbyScene::scene()) engine::Director::getInstance()->replaceScene(lobby);
  });
}

void CLobbyScene::SetGameSceneBuilder(GameSceneBuilder builder) {
  // An empty builder brings back the default, since StartGame then turns to CTableScene.
  GameSceneBuilderSlot() = std::move(builder);
}

CLobbyScene::CLobbyScene() {
  m_nState = IGlobalData::sharedGlobalData()->GetLobbyState();
  m_nGameId = IGlobalData::sharedGlobalData()->GetLobbyGameId();
  // A state outside the known range falls back to the main screen; otherwise m_nState - 1 could
  // index past the tables of kinds and titles.
  if (m_nState < State_Main || m_nState > State_Rooms) m_nState = State_Main;
}

CLobbyScene::~CLobbyScene() {
  // The listeners added in onEnter capture this lobby and are tied to this host, so it is unlinked
  // before anything else goes.
  m_weakHost.Unlink();
  if (m_bAgentRegistered) IAgent::sharedAgent()->UnregisterCallBack();
}

bool CLobbyScene::init() {
  if (!engine::Layer::init()) return false;
  Kestov::SingletonObjectT<LayoutTraits>::instance().setDesignSizeAndSceenOrientation(1024, 768);
  const float s = Scale();
  const float sw = ScaleW();
  const engine::Size win = WinSize();

  if (engine::Sprite* bk = engine::Sprite::create("lobby/bk.jpg")) {
    bk->setPosition(Point(win.width / 2, win.height / 2));
    bk->setScaleX(2 * sw);
    bk->setScaleY(2 * s);
    addChild(bk);
  }
  // Created before InitTop runs, because InitTop moves it to the place that suits the current
  // state.
  m_pTrumpet = TrumpetPanel::create(engine::Size(760 * s, 45 * s));
  if (m_pTrumpet) {
    m_pTrumpet->setPosition(Point(win.width / 2, 630 * s));
    addChild(m_pTrumpet, 2);
  }
  InitRoomButton();
  InitBottom();
  InitTop();
  scheduleUpdate();
  return true;
}

// Network messages are taken in here, once a frame, so the listeners below run inside this call.
// One of them can end in StartGame, which is why that method holds a reference to the lobby while
// it works.
void CLobbyScene::update(float) { INetManage::shareNetMgr()->DealNetMsg(); }

// ---- centre ----

void CLobbyScene::InitRoomButton() {
  const engine::Size win = WinSize();
  // The layer is made once and only its children change, because the actions of OnRoomClick keep
  // fading this same node before and after a rebuild.
  if (!m_pCenterLayer) {
    m_pCenterLayer = engine::Sprite::create();
    m_pCenterLayer->setCascadeOpacityEnabled(true);
    m_pCenterLayer->setAnchorPoint(Point(0, 0));
    addChild(m_pCenterLayer, 1);
  }
  m_pCenterLayer->removeAllChildrenWithCleanup(true);
  switch (m_nState) {
    case State_Main: {
      const float sw = ScaleW();
      AddCategoryButton("lobby/room1.png", Point(win.width / 2 - 320 * sw, win.height / 2), Btn_Mahjong);
      AddCategoryButton("lobby/room2.png", Point(win.width / 2, win.height / 2), Btn_Poker);
      AddCategoryButton("lobby/room3.png", Point(win.width / 2 + 320 * sw, win.height / 2), Btn_Casino);
      break;
    }
    case State_Mahjong:
    case State_Poker:
    case State_Casino: {
      // m_nState - 1 picks the kind here and the title in InitTop, so State_Mahjong, State_Poker
      // and State_Casino must stay 1, 2 and 3 in this order.
      static const trelon::GameKind kKinds[] = {trelon::GAME_KIND_MAHJONG, trelon::GAME_KIND_POKER,
                                                trelon::GAME_KIND_CASINO};
      CGameLayer* games = CGameLayer::create(kKinds[m_nState - 1]);
      if (!games) break;
      games->SetCallback([this](int gameId, int) { OnGameRoomClick(gameId); });
      m_pCenterLayer->addChild(games);
      break;
    }
    case State_Rooms: {
      // The room list is built for m_nGameId, which must be set before this state is entered;
      // OnGameRoomClick does so, and a new lobby reads it from the global data.
      CRoomLayer* rooms = CRoomLayer::create(m_nGameId);
      if (!rooms) break;
      rooms->SetBackCallback([this](trelon::PID gameId) { BackToGameList(gameId); });
      rooms->SetGameCallback(
          [this](trelon::PID gameId, trelon::SceneGrade grade) { EnterRoom(gameId, grade); });
      m_pCenterLayer->addChild(rooms);
      break;
    }
  }
}

void CLobbyScene::AddCategoryButton(const char* file, const Point& position, int type) {
  CButton* button = MakeButton(file, Scale());
  button->setCascadeOpacityEnabled(true);
  button->setPosition(position);
  button->setButtonEvent(CButton::BtEvent_ReleasedInside,
                         [this, type](CButton::BtEvent) { OnRoomClick(type); });
  m_pCenterLayer->addChild(button);
  DecorateCategory(button, type);
}

engine::Node* CLobbyScene::AddDecoration(engine::Node* button, engine::Node* node, int zOrder) {
  // Null passes straight through, so a factory's result can be handed over unchecked and the
  // caller tests only what comes back.
  if (!node) return nullptr;
  button->addChild(node, zOrder);
  // The list keeps bare pointers for OnRoomClick, which takes the decorations away before the
  // buttons that own them are rebuilt.
  m_decorations.push_back(node);
  return node;
}

void CLobbyScene::DecorateCategory(engine::Node* button, int index) {
  switch (index) {
    case Btn_Mahjong: {
      const Point spot(250, 255);
      if (FireParticle1* glow = FireParticle1::createWithTotalParticles(30)) {
        // init had put the system at the middle of the window; as a child of the button it needs a
        // point in the button's own coordinates.
        glow->setPosition(spot);
        AddDecoration(button, glow);
      }
      if (engine::Sprite* ball = engine::Sprite::create("lobby/ball.png")) {
        ball->setPosition(spot);
        ball->runAction(Forever(engine::JumpBy::create(2.0f, Point(0, 0), 5, 1)));
        AddDecoration(button, ball);
      }
      if (FireParticle2* fire = FireParticle2::createWithTotalParticles(500)) {
        fire->setPosition(spot);
        // If this picture cannot be loaded, the system keeps the texture that its init gave it.
        if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("lobby/fire.png")) {
          fire->setTexture(texture);
          fire->setTextureFile("lobby/fire.png");
        }
        fire->setScale(2.1f);
        AddDecoration(button, fire, 10);
      }
      if (engine::Node* sweep = AddDecoration(button, Sweep("lobby/room1_text.png", 0, 3.0f))) {
        sweep->setPosition(Point(144, 58));
      }
      if (engine::Node* icon = AddDecoration(button, Flash("lobby/room1_icon.png", 0, 3.0f))) {
        icon->setPosition(Point(144, 58));
      }
      if (engine::Node* light = AddDecoration(button, Glow("lobby/room1_light.png")))
        light->setPosition(Point(144, 58));
      break;
    }
    case Btn_Poker: {
      if (engine::Sprite* star = engine::Sprite::create("lobby/room2_star.png")) {
        star->setPosition(Point(38, 292));
        star->runAction(Forever(engine::RotateBy::create(3.0f, 360)));
        // This runs beside the rotation as a second action. Its three steps of 1 s match the 3 s
        // turn, so the star has the same brightness at the same angle on each round.
        star->runAction(Forever(engine::Sequence::create(engine::FadeTo::create(1.0f, 255),
                                                         engine::DelayTime::create(1.0f),
                                                         engine::FadeTo::create(1.0f, 127))));
        AddDecoration(button, star);
      }
      if (engine::Node* sweep = AddDecoration(button, Sweep("lobby/room2_text.png", 0.8f, 2.2f))) {
        sweep->setPosition(Point(150, 57));
      }
      if (engine::Node* icon = AddDecoration(button, Flash("lobby/room2_icon.png", 0.8f, 2.2f))) {
        icon->setPosition(Point(150, 57));
      }
      if (engine::Node* light = AddDecoration(button, Glow("lobby/room2_light.png")))
        light->setPosition(Point(144, 58));
      break;
    }
    case Btn_Casino: {
      if (engine::Node* sweep = AddDecoration(button, Sweep("lobby/room3_text.png", 1.6f, 1.4f))) {
        sweep->setPosition(Point(150, 57));
      }
      if (engine::Node* icon = AddDecoration(button, Flash("lobby/room3_icon.png", 1.6f, 1.4f))) {
        icon->setPosition(Point(150, 57));
      }
      if (engine::Node* light = AddDecoration(button, Glow("lobby/room3_light.png")))
        light->setPosition(Point(150, 57));
      if (engine::Sprite* eye = engine::Sprite::create("lobby/room3_eye.png")) {
        eye->setAnchorPoint(Point(0, 0));
        eye->setPosition(Point(0, 0));
        eye->runAction(Forever(engine::Blink::create(0.5f, 2)));
        AddDecoration(button, eye);
      }
      break;
    }
  }
}

// ---- top bar ----

void CLobbyScene::InitTop() {
  const engine::Size win = WinSize();
  if (!m_pTopLayer) {
    m_pTopLayer = engine::Layer::create();
    addChild(m_pTopLayer, 3);
  }
  m_pTopLayer->removeAllChildrenWithCleanup(true);
  // The buttons have just been removed with the layer's children. UpdateButtonSignState tests
  // these pointers, so they must be null before any path leaves this method, including the early
  // return for the room list.
  m_pUserHead = nullptr;
  m_pZhushouBtn = nullptr;
  if (m_nState == State_Rooms) {
    // The room list has no top bar, so the trumpet panel moves up to the window's edge.
    if (m_pTrumpet) m_pTrumpet->setPosition(Point(win.width / 2, win.height - 30));
    return;
  }
  if (m_pTrumpet) m_pTrumpet->setPosition(Point(win.width / 2, 630));
  const char* title = nullptr;
  if (m_nState == State_Main) {
    m_pUserHead = CUserHead::create();
    if (m_pUserHead) {
      m_pUserHead->setPosition(Point(0, win.height - 110));
      m_pUserHead->setEvent(CUserHead::Event_Head, [this] { OnHeadClick(); });
      m_pUserHead->setEvent(CUserHead::Event_Gold, [] { IAgent::sharedAgent()->GoPay(); });
      m_pUserHead->update();
      m_pTopLayer->addChild(m_pUserHead);
    }
    title = "lobby/title.png";
  } else {
    CButton* back = MakeButton("lobby/back.png", 1);
    back->setPosition(Point(50, win.height - 50));
    back->setButtonEvent(CButton::BtEvent_ReleasedInside,
                         [this](CButton::BtEvent) { OnRoomClick(Btn_Back); });
    m_pTopLayer->addChild(back);
    static const char* const kTitles[] = {"lobby/title_mj.png", "lobby/title_poker.png",
                                          "lobby/title_casino.png"};
    title = kTitles[m_nState - 1];
  }
  if (engine::Sprite* sprite = engine::Sprite::create(title)) {
    sprite->setAnchorPoint(Point(0.5f, 1));
    sprite->setPosition(Point(win.width / 2, win.height - 10));
    m_pTopLayer->addChild(sprite);
  }
  struct TopButton {
    const char* file;
    void (CLobbyScene::*open)();
  };
  static const TopButton kButtons[] = {{"lobby/btn_lanhe.png", &CLobbyScene::OnLanheClick},
                                       {"lobby/btn_setting.png", &CLobbyScene::OpenSetting},
                                       {"lobby/btn_zhushou.png", &CLobbyScene::OpenZhushou}};
  for (int i = 0; i < 3; ++i) {
    CButtonWithRedSign* button = MakeSignButton(kButtons[i].file, 1);
    // Placed from the right edge inwards: in a window 1024 wide the centres are at x = 974, 874
    // and 774.
    button->setPosition(Point(win.width - 50 - 100 * i, win.height - 50));
    // The member pointer is copied, so the handler does not depend on the loop variable.
    auto open = kButtons[i].open;
    button->setButtonEvent(CButton::BtEvent_ReleasedInside,
                           [this, open](CButton::BtEvent) { (this->*open)(); });
    m_pTopLayer->addChild(button);
    if (i == 2) {
      m_pZhushouBtn = button;
      button->SetSignPos(Point(75, 70));
      button->SetSignScale(0.6f);
    }
  }
  // A rebuilt button knows nothing of the current flags, so its sign is set again at once.
  UpdateButtonSignState();
}

// ---- bottom bar ----

void CLobbyScene::InitBottom() {
  const engine::Size win = WinSize();
  const float s = Scale();
  const float sw = ScaleW();
  // As in the centre, the layer outlives its children: OnRoomClick moves it out, has it refilled
  // and moves it back.
  if (!m_pBottomLayer) {
    m_pBottomLayer = engine::Layer::create();
    addChild(m_pBottomLayer, 3);
  }
  m_pBottomLayer->removeAllChildrenWithCleanup(true);
  m_pMissionBtn = nullptr;
  if (m_nState == State_Rooms) return;
  if (engine::Sprite* bottom = engine::Sprite::create("lobby/bottom.png")) {
    bottom->setAnchorPoint(Point(0, 0));
    bottom->setPosition(Point(0, 0));
    bottom->setScaleX(sw);
    bottom->setScaleY(s);
    m_pBottomLayer->addChild(bottom);
  }
  CButtonWithRedSign* huodong = MakeSignButton("lobby/btn_huodong.png", s);
  // Five controls share the bar in steps of 200 x sw around the middle: -400, -200, 0, 200 and
  // 400.
  huodong->setPosition(Point(win.width / 2 - 400 * sw, 60 * s));
  huodong->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OpenHuodong(); });
  m_pBottomLayer->addChild(huodong);
  m_pMissionBtn = MakeSignButton("lobby/btn_mission.png", s);
  m_pMissionBtn->setPosition(Point(win.width / 2 - 200 * sw, 60 * s));
  m_pMissionBtn->SetSignPos(Point(80, 90));
  m_pMissionBtn->SetSignScale(0.8f);
  m_pMissionBtn->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OpenMission(); });
  m_pBottomLayer->addChild(m_pMissionBtn);
  UpdateButtonSignState();

  CButton* quick = MakeButton("lobby/btn_quickstart.png", s);
  quick->setPosition(Point(win.width / 2, 30 * s));
  quick->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnQuickStartClick(); });
  // A point in the button's own coordinates, shared by both lights and the words so that the
  // turning light stays centred on them.
  const Point middle(98, 98);
  if (engine::Sprite* light = engine::Sprite::create("lobby/btn_quickstart_light.png")) {
    light->setPosition(middle);
    light->runAction(Forever(engine::RotateBy::create(3.0f, 360)));
    quick->addChild(light);
  }
  if (engine::Sprite* light = engine::Sprite::create("lobby/btn_quickstart_light1.png")) {
    light->setPosition(middle);
    light->runAction(
        Forever(engine::Sequence::create(engine::FadeIn::create(1.5f), engine::FadeOut::create(1.5f))));
    quick->addChild(light);
  }
  if (engine::Sprite* words = engine::Sprite::create("lobby/ksks_z.png")) {
    words->setPosition(middle);
    quick->addChild(words);
  }
  engine::LabelTTF* name = engine::LabelTTF::create(
      GameTraits::GetGameName(IGlobalData::sharedGlobalData()->GetQuickStartRoom()), "arial", 21);
  name->setColor(engine::Color3B(221, 147, 234));
  name->setPosition(Point(98, 83));
  quick->addChild(name);
  m_pBottomLayer->addChild(quick);

  CButton* vip = MakeButton("lobby/btn_vip.png", s);
  vip->setPosition(Point(win.width / 2 + 200 * sw, 60 * s));
  vip->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OpenVip(); });
  m_pBottomLayer->addChild(vip);
  CButton* charge = MakeButton("lobby/btn_charge.png", s);
  charge->setPosition(Point(win.width / 2 + 400 * sw, 60 * s));
  charge->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OpenShop(); });
  m_pBottomLayer->addChild(charge);
}

// ---- red signs and the first-charge offer ----

void CLobbyScene::UpdateButtonSignState() {
  IUser* user = IUser::shareLocalUser();
  const trelon::TGD_FLAGS& flags = user->getTipFlags();
  // Either button may be missing: the two bars are built one after the other, and the room list
  // has neither.
  if (m_pZhushouBtn) {
    // Relief counts only while the gold is below the limit. With a limit of 1000, for example, 999
    // gold lights the sign and 1000 does not, so a change of coins has to come through here as
    // well as a change of flags.
    const bool relief =
        flags.reliefClaimable && user->getGold() < IDataStorage::shareDataStorage()->getJiuJiLimit();
    m_pZhushouBtn->EnableRedSign(flags.assistantTip || relief);
  }
  if (m_pMissionBtn) m_pMissionBtn->EnableRedSign(flags.taskRewardWaiting);
}

void CLobbyScene::UpdateShouChongState() {
  const bool open = IUser::shareLocalUser()->getTipFlags().firstChargeOpen;
  if (open) {
    // The flags can be reported many times while the offer is open; the check keeps it to one
    // button.
    if (!m_pShouChongBtn) CreateShouChongBtn();
    return;
  }
  if (m_pShouChongBtn) {
    m_pShouChongBtn->removeFromParentAndCleanup(true);
    m_pShouChongBtn = nullptr;
  }
  if (m_pShouChongLayer) {
    // The panel is taken out directly, not through its own closing, so the pointer is cleared here
    // instead of being left to the closed callback.
    m_pShouChongLayer->removeFromParentAndCleanup(true);
    m_pShouChongLayer = nullptr;
  }
}

void CLobbyScene::CreateShouChongBtn() {
  const engine::Size win = WinSize();
  CButton* button = MakeButton("lobby/btn_shouchong.png", Scale());
  button->setAnchorPoint(Point(0, 0.5f));
  button->setPosition(Point(0, win.height / 2));
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, [this](CButton::BtEvent) { OnShouChongClick(); });
  if (engine::Sprite* light = engine::Sprite::create("lobby/btn_shouchong_light.png")) {
    light->setAnchorPoint(Point(0, 0));
    light->setVisible(false);
    light->runAction(
        Forever(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::Blink::create(0.7f, 2))));
    button->addChild(light);
  }
  // Added to the lobby and not to one of the bars, so the offer's button stays in place when a
  // screen change rebuilds them.
  addChild(button, 3);
  m_pShouChongBtn = button;
}

void CLobbyScene::OnShouChongClick() {
  if (m_pShouChongLayer) return;
  m_pShouChongLayer = CShouChongLayer::create();
  if (!m_pShouChongLayer) return;
  // Clearing the pointer lets the next click open a new panel; until then the check at the top
  // refuses a second one.
  m_pShouChongLayer->SetClosedCallback([this] { m_pShouChongLayer = nullptr; });
  addChild(m_pShouChongLayer, 10);
}

// ---- panels ----

void CLobbyScene::OnHeadClick() {
  if (CUserInfo* info = CUserInfo::create()) addChild(info, 10);
}

void CLobbyScene::OnLanheClick() { IAgent::sharedAgent()->OnPlatformButton(0); }

void CLobbyScene::OpenSetting() {
  if (CSettingLayer* panel = CSettingLayer::create()) addChild(panel, 10);
}

void CLobbyScene::OpenZhushou() {
  CZhushouLayer* panel = CZhushouLayer::create();
  if (!panel) return;
  // The flags or the gold may have changed while the panel was open, so the signs are worked out
  // again when it closes.
  panel->SetClosedCallback([this] { UpdateButtonSignState(); });
  addChild(panel, 10);
}

void CLobbyScene::OpenHuodong() {
  if (CHuodongLayer* panel = CHuodongLayer::create()) addChild(panel, 10);
}

void CLobbyScene::OpenMission() {
  CMissionLayer* panel = CMissionLayer::create();
  if (!panel) return;
  panel->setCloseCallback([this] { UpdateButtonSignState(); });
  addChild(panel, 10);
}

void CLobbyScene::OpenVip() {
  CVipLayer* panel = CVipLayer::create();
  if (!panel) return;
  panel->setCloseCallback([] {});
  addChild(panel, 10);
}

void CLobbyScene::OpenShop() {
  if (CShopLayer* panel = CShopLayer::create()) addChild(panel, 10);
}

// ---- screen changes ----

void CLobbyScene::OnRoomClick(int type) {
  // StartGame sets these pointers to null, so a screen change asked for after that does nothing.
  if (!m_pTopLayer || !m_pBottomLayer || !m_pCenterLayer) return;
  int32_t state;
  switch (type) {
    case Btn_Mahjong:
      state = State_Mahjong;
      break;
    case Btn_Poker:
      state = State_Poker;
      break;
    case Btn_Casino:
      state = State_Casino;
      break;
    case Btn_Back:
      state = State_Main;
      break;
    case Btn_Rooms:
      state = State_Rooms;
      break;
    default:
      return;
  }
  m_nState = state;
  IGlobalData* global = IGlobalData::sharedGlobalData();
  // The game is stored only on the way to its room list; the other screens leave the last stored
  // one alone. Both values are saved before the movement starts, so a lobby built in the meantime
  // opens on the new screen.
  if (type == Btn_Rooms) global->SetLobbyGameId(m_nGameId);
  global->SetLobbyState(m_nState);

  // The decorations are children of the centre's buttons. They must go, and the list be emptied,
  // while those buttons still exist, because the rebuild 0.3 s later frees the buttons and would
  // leave bare pointers to freed nodes.
  for (engine::Node* node : m_decorations) node->removeFromParentAndCleanup(true);
  m_decorations.clear();
  // The three bars are animated by actions of the lobby itself, so that a change
  // made while the previous one runs cancels it instead of rebuilding twice.
  stopAllActions();
  const float s = Scale();
  auto rebuild = [this](void (CLobbyScene::*build)()) {
    return engine::CallFunc::create([this, build] { (this->*build)(); });
  };
  // Each part takes 0.3 s to go and 0.6 s to return, 0.9 s in all, and the three run together. The
  // rebuild stands between the two, when the centre is faded out and the bars are moved away, and
  // it reads the m_nState set above.
  engine::FiniteTimeAction* centre = engine::TargetedAction::create(
      m_pCenterLayer,
      engine::Sequence::create(engine::FadeOut::create(0.3f), rebuild(&CLobbyScene::InitRoomButton),
                               engine::EaseExponentialOut::create(engine::FadeIn::create(0.6f))));
  // MoveTo aims at fixed points, so a bar that was stopped halfway by an earlier change still ends
  // at (0, 0).
  engine::FiniteTimeAction* bottom = engine::TargetedAction::create(
      m_pBottomLayer, engine::Sequence::create(
                          engine::MoveTo::create(0.3f, Point(0, -130 * s)), rebuild(&CLobbyScene::InitBottom),
                          engine::EaseExponentialOut::create(engine::MoveTo::create(0.6f, Point(0, 0)))));
  engine::FiniteTimeAction* top = engine::TargetedAction::create(
      m_pTopLayer, engine::Sequence::create(
                       engine::MoveTo::create(0.3f, Point(0, 100 * s)), rebuild(&CLobbyScene::InitTop),
                       engine::EaseExponentialOut::create(engine::MoveTo::create(0.6f, Point(0, 0)))));
  runAction(engine::Spawn::create(centre, bottom, top));
}

void CLobbyScene::OnGameRoomClick(trelon::PID gameId) {
  // Set first, because OnRoomClick stores this id and the room list is later built from it.
  m_nGameId = gameId;
  OnRoomClick(Btn_Rooms);
}

void CLobbyScene::BackToGameList(trelon::PID gameId) {
  switch (Rooms().GetKindIdByGameId(gameId)) {
    case trelon::GAME_KIND_POKER:
      OnRoomClick(Btn_Poker);
      break;
    case trelon::GAME_KIND_CASINO:
      OnRoomClick(Btn_Casino);
      break;
    // Covers mahjong as well as a game whose kind is neither poker nor casino, so the player lands
    // on a list in every case.
    default:
      OnRoomClick(Btn_Mahjong);
      break;
  }
}

void CLobbyScene::onBackKeyClicked() {
  // Each press goes one screen back: from the rooms to the list of the game's kind, from there to
  // the main screen, and from the main screen to the question whether to quit.
  switch (m_nState) {
    case State_Main:
      CTipDialog::popupWithOKCancel(
          this, "您确定要离开游戏吗？",
          [](CTipDialog::EventType event) {
            if (event == CTipDialog::OK) Kestov::Exit();
          },
          0, 0, kDialogWidth);
      break;
    case State_Rooms:
      BackToGameList(m_nGameId);
      break;
    default:
      OnRoomClick(Btn_Back);
      break;
  }
}

// ---- the stage ----

void CLobbyScene::onEnter() {
  KeyBackLayerT<engine::Layer>::onEnter();
  INetManage* net = INetManage::shareNetMgr();
  IAgent* agent = IAgent::sharedAgent();
  // Once per lobby: the listeners live until the lobby goes (weak host).
  if (!m_bListening) {
    m_bListening = true;
    gameengine::ListenTyped<trelon::MSG_LOBBY_ENTER_SCENE_REPLY>(
        *net, &m_weakHost, [this](trelon::MSG_LOBBY_ENTER_SCENE_REPLY& reply) { OnEnterSceneReply(reply); });
    gameengine::ListenTyped<trelon::MSG_KMATCH_ROUND_INFO_REPLY>(
        *net, &m_weakHost, [this](trelon::MSG_KMATCH_ROUND_INFO_REPLY& reply) {
          if (CKMatchInfo* info = CKMatchInfo::create(*reply.info)) addChild(info, 10);
        });
    gameengine::ListenTyped<trelon::MSG_KMATCH_NOTIFY_PROMPT>(
        *net, &m_weakHost, [this](trelon::MSG_KMATCH_NOTIFY_PROMPT& prompt) { OnMatchPrompt(prompt); });
    gameengine::ListenTyped<trelon::MSG_LOBBY_NOTICE_NOTIFY>(
        *net, &m_weakHost, [this](trelon::MSG_LOBBY_NOTICE_NOTIFY& notice) {
          CTipDialog::popup(this, notice.text.c_str(), 0x31, nullptr, 0, 0, kDialogWidth);
        });
    gameengine::ListenTyped<trelon::MSG_LOBBY_DROP_COIN_NOTIFY>(
        *net, &m_weakHost, [](trelon::MSG_LOBBY_DROP_COIN_NOTIFY& drop) {
          // The prize is shown on whatever scene is running, not on the lobby, and at order 1000
          // so that it lies above the panels.
          engine::Scene* running = engine::Director::getInstance()->getRunningScene();
          if (!running) return;
          if (CPrizeCoin* prize = CPrizeCoin::create(drop.type, drop.amount, nullptr))
            running->addChild(prize, 1000);
        });
    net->AddListener(
        Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED,
        [this](int32_t, int32_t, int64_t, int64_t) { OnLoginSuccess(); }, &m_weakHost, 0);
    net->AddListener(
        Kestov::CLIENT_EVENT_LOGIN_FAILED, [](int32_t, int32_t, int64_t, int64_t) {}, &m_weakHost, 0);
    net->AddListener(
        Kestov::CLIENT_EVENT_TIPFLAGS_CHANGED,
        [this](int32_t, int32_t, int64_t, int64_t) {
          UpdateShouChongState();
          UpdateButtonSignState();
        },
        &m_weakHost, 0);
    net->AddListener(
        Kestov::CLIENT_EVENT_COINS_CHANGED,
        [this](int32_t, int32_t, int64_t, int64_t) { UpdateButtonSignState(); }, &m_weakHost, 0);
    agent->AddListener(
        Kestov::AGENT_EVENT_TO_BACKGROUND,
        [](int32_t, int32_t, int64_t, int64_t) { IGameEngine::shareGameEngine()->StopBackgroundMusic(); },
        &m_weakHost, 0);
    agent->AddListener(
        Kestov::AGENT_EVENT_TO_FOREGROUND,
        [this](int32_t, int32_t, int64_t, int64_t) {
          scheduleOnce(schedule_selector(CLobbyScene::StartBKMusic), 1.0f);
        },
        &m_weakHost, 0);
  }
  // Registered before GoLogin, so that an answer given during that call already finds the lobby.
  agent->RegisterCallBack(this);
  m_bAgentRegistered = true;
  GoLogin();
  agent->StartLobby();
  UpdateChecker::getInstance()->CheckToShow();
  scheduleOnce(schedule_selector(CLobbyScene::StartBKMusic), 1.0f);
}

void CLobbyScene::onExit() {
  KeyBackLayerT<engine::Layer>::onExit();
  if (m_bAgentRegistered) {
    IAgent::sharedAgent()->UnregisterCallBack();
    // The lobby may be destroyed after the next scene has entered and registered itself. With the
    // flag cleared here, the destructor leaves that registration alone.
    m_bAgentRegistered = false;
  }
  INetManage::shareNetMgr()->RemoveWaitingLayer();
  IGameEngine::shareGameEngine()->StopBackgroundMusic();
}

void CLobbyScene::StartBKMusic(float) {
  IGameEngine::shareGameEngine()->PlayBackgroundMusic("GameSound/bkMusic.mp3");
}

// ---- sign-in ----

void CLobbyScene::GoLogin() {
  // The game state is 2 from here, becomes 3 in OnLoginSuccess and 4 when a room is asked for.
  IGlobalData::sharedGlobalData()->SetGameState(2);
  IAgent* agent = IAgent::sharedAgent();
  if (!agent->IsPlatformLoginSuccess()) {
    // An anonymous sign-in is not waited for: control falls through to the network manager below,
    // unlike the platform's own sign-in, which returns and comes back later.
    if (agent->IsSupportAnonymousLogin()) {
      agent->GoAnonymousLogin();
    } else {
      // The platform's own sign-in answers through OnAgentLoginSuccess, which
      // comes back here; without one the network manager is never started.
      if (agent->IsSupportPlatformLogin()) agent->GoLogin();
      return;
    }
  }
  INetManage* net = INetManage::shareNetMgr();
  // A lobby built after a game can find the connection already signed in. No sign-in event need
  // follow then, so the signs and the offer are refreshed directly.
  if (net->IsLogined()) {
    UpdateShouChongState();
    UpdateButtonSignState();
  } else {
    net->Start();
  }
}

void CLobbyScene::OnLoginSuccess() {
  IGlobalData* global = IGlobalData::sharedGlobalData();
  global->SetGameState(3);
  UpdateShouChongState();
  UpdateButtonSignState();
  IUser* user = IUser::shareLocalUser();
  // A non-zero domain id means the user still counts as being in a scene. With a table, or in a
  // match, the game is resumed at once; otherwise a leave request clears the leftover. A domain id
  // of 0 needs neither.
  if (user->getDomainId() != 0) {
    if (user->getTableId() != 0 || user->getSceneCategory() == trelon::SCENE_CATEGORY_MATCH) {
      INetManage::shareNetMgr()->Pause();
      StartGame(user->getGameId());
    } else {
      trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST leave;
      INetManage::shareNetMgr()->SendToLobby(leave);
    }
  }
  // Records the day of the sign-in offer (the lobby has no control that opens it).
  if (user->getCanSign()) global->IsPumpSigninToday();
}

// ---- entering a room ----

void CLobbyScene::EnterRoom(trelon::PID gameId, trelon::SceneGrade grade) {
  const trelon::TGD_ROOM* room = Rooms().GetGameInfoFromId(gameId, grade);
  const int32_t gold = IUser::shareLocalUser()->getGold();
  // A room the list does not know skips both gold checks, and its request carries a base score of
  // 0.
  if (room) {
    // Both limits are inclusive. With a minimum of 1000 and a maximum of 50000, 999 gold brings
    // the offer to recharge, 1000 and 50000 get in, and 50001 is turned away. A maximum of 0 means
    // there is none.
    if (gold < room->minGold) {
      CTipDialog::popupWithOKCancel(
          this, "您的金币不足进入此房间，是否快速充值？",
          [](CTipDialog::EventType event) {
            if (event == CTipDialog::OK) IAgent::sharedAgent()->GoPay();
          },
          0, 0, kDialogWidth);
      return;
    }
    if (room->maxGold != 0 && gold > room->maxGold) {
      CTipDialog::popupWithOK(this, "您的金币超出房间的最高限制，请选择其他房间。", nullptr, 0, 0,
                              kDialogWidth);
      return;
    }
  }
  // Set after the checks, so a refused attempt leaves the current game as it was.
  m_nGameId = gameId;
  IGlobalData::sharedGlobalData()->SetGameState(4);
  trelon::MSG_LOBBY_ENTER_SCENE_REQUEST request;
  request.gameId = gameId;
  request.grade = grade;
  request.baseScore = room ? room->baseScore.Get() : 0;
  SendEnterScene(request);
}

void CLobbyScene::OnQuickStartClick() { EnterRoom(IGlobalData::sharedGlobalData()->GetQuickStartRoom(), 0); }

void CLobbyScene::OnMatchPrompt(const trelon::MSG_KMATCH_NOTIFY_PROMPT& prompt) {
  Rooms().MatchSignoff(prompt.gameId, prompt.roundId);
  m_nGameId = prompt.gameId;
  IGlobalData::sharedGlobalData()->SetGameState(4);
  trelon::MSG_LOBBY_ENTER_SCENE_REQUEST request;
  // A match is entered by its round: no grade or base score is filled in, and the gold limits of
  // EnterRoom are not applied.
  request.roundId = prompt.roundId.Get();
  request.gameId = prompt.gameId.Get();
  SendEnterScene(request);
}

void CLobbyScene::SendEnterScene(trelon::MSG_LOBBY_ENTER_SCENE_REQUEST& request) {
  INetManage::shareNetMgr()->Send(kLobbyService, request);
  // A second request replaces the waiting layer of the first, so there is never more than one to
  // remove.
  RemoveWaiting();
  m_pWaitingLayer = CWaitingLayer::create("进入游戏中。");
  // Order 100 puts it above the panels, which are added at 10.
  addChild(m_pWaitingLayer, 100);
  scheduleOnce(schedule_selector(CLobbyScene::OnEnterSceneTimeout), kEnterSceneTimeout);
}

void CLobbyScene::RemoveWaiting() {
  if (!m_pWaitingLayer) return;
  m_pWaitingLayer->removeFromParentAndCleanup(true);
  m_pWaitingLayer = nullptr;
}

void CLobbyScene::OnEnterSceneReply(const trelon::MSG_LOBBY_ENTER_SCENE_REPLY& reply) {
  // Any reply stops the timer first; otherwise the timeout message could still appear after a
  // refusal.
  unschedule(schedule_selector(CLobbyScene::OnEnterSceneTimeout));
  // Only a negative result is a failure; zero and positive values go on to the game. The profile
  // is read after this check.
  if (reply.result.GetSigned() < 0) {
    RemoveWaiting();
    const std::string text = std::string("进入房间失败!") + reply.resultText.Get();
    CTipDialog::popupWithOK(this, text.c_str(), nullptr, 0, 0, 0);
    return;
  }
  const trelon::PID gameId = reply.profile->gameId;
  // The game just entered becomes the one that the quick-start button names and opens next time.
  IGlobalData::sharedGlobalData()->SetQuickStartRoom(gameId);
  INetManage::shareNetMgr()->Pause();
  StartGame(gameId);
}

void CLobbyScene::OnEnterSceneTimeout(float) {
  // The timeout ends the waiting but does not withdraw the request: the reply listener stays, so a
  // good reply that comes later still starts the game.
  RemoveWaiting();
  CTipDialog::popupWithOK(this, "进入房间超时，请检查您的网络，或者\n换一个房间试试!", nullptr, 0, 0, 0);
}

void CLobbyScene::StartGame(trelon::PID gameId) {
  // The lobby goes with its scene; nothing of it may act in between.
  retain();
  // The children go first because their sprites hold textures. Once they are released,
  // removeUnusedTextures can drop those pictures before the table scene loads its own.
  removeAllChildrenWithCleanup(true);
  // The pointers named parts that have just been removed, and the listeners may still be called
  // until the lobby itself goes. Null makes checks such as those in UpdateButtonSignState and
  // OnRoomClick pass them by.
  m_pTopLayer = m_pBottomLayer = nullptr;
  m_pCenterLayer = nullptr;
  m_pTrumpet = nullptr;
  m_pUserHead = nullptr;
  m_pZhushouBtn = m_pMissionBtn = nullptr;
  m_pShouChongBtn = nullptr;
  m_pShouChongLayer = nullptr;
  m_pWaitingLayer = nullptr;
  m_decorations.clear();
  engine::TextureCache* textures = engine::TextureCache::getInstance();
  textures->removeUnusedTextures();
  engine::log("%s", textures->dumpCachedTextureInfo().c_str());
  // A builder set from outside takes precedence over the standard table scene.
  engine::Scene* table = GameSceneBuilderSlot() ? GameSceneBuilderSlot()(gameId) : CTableScene::scene(gameId);
  if (table) {
    engine::Director::getInstance()->replaceScene(table);
  } else {
    MyLogError("LOBBY", "no table scene for game %d", gameId);
  }
  release();
}
