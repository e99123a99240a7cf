/*
 * Supplies the parts the lobby's panels are made of: helpers for pictures, labels and buttons, a
 * small modal dialog and the frame of a full-screen panel. A dialog's pieces belong on its content
 * layer, because closing animates that layer alone and reports to OnClosedAction when the movement
 * ends. The full panel leaves its movement to the base class and decides only when a close request
 * counts.
 */
#include "LobbyPanel.h"

#include "GameEngine/IGameEngine.h"
#include "UI/Button.h"

using engine::Point;

float LobbyScale() { return IGameEngine::shareGameEngine()->GetScreenScale(); }
float LobbyScaleW() { return IGameEngine::shareGameEngine()->GetScreenScaleW(); }
engine::Size LobbyWinSize() { return engine::Director::getInstance()->getWinSize(); }

engine::Sprite* AddPicture(engine::Node* parent, const char* file, const Point& position, float scale,
                           int zOrder) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  if (!sprite) return nullptr;
  sprite->setPosition(position);
  sprite->setScale(scale);
  parent->addChild(sprite, zOrder);
  return sprite;
}

engine::LabelTTF* AddText(engine::Node* parent, const std::string& text, float size, const Point& anchor,
                          const Point& position, const engine::Color3B& colour) {
  // The empty size sets no box, so the text is not wrapped.
  engine::LabelTTF* label = engine::LabelTTF::create(
      text, "arial", size, engine::Size(), engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  label->setColor(colour);
  parent->addChild(label);
  return label;
}

CButton* AddButton(engine::Node* parent, const char* file, const Point& position, float scale,
                   const std::function<void()>& onClick, int zOrder) {
  CButton* button = CButton::create(file);
  button->m_nPressStyle = 2;
  button->setScale(scale);
  button->setPosition(position);
  // The button keeps its own copy of the handler, so whatever the handler captures must live as
  // long as the button can be clicked.
  button->setButtonEvent(CButton::BtEvent_ReleasedInside, [onClick](CButton::BtEvent) { onClick(); });
  parent->addChild(button, zOrder);
  return button;
}

void AddVipButtonLight(engine::Node* button, const char* file) {
  engine::Sprite* light = engine::Sprite::create(file);
  if (!light) return;
  // Anchored at its corner and left at the button's origin, the light covers the button's picture
  // from the lower left.
  light->setAnchorPoint(Point(0, 0));
  light->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(1.0f), engine::FadeIn::create(1.0f))));
  button->addChild(light);
}

// ---- CLobbyDialog ----

bool CLobbyDialog::init() {
  if (!KeyBackLayerT<engine::LayerColor>::initWithColor(engine::Color4B(0, 0, 0, 150))) return false;
  const engine::Size win = LobbyWinSize();
  setContentSize(win);
  setAnchorPoint(Point(0, 0));
  setTouchMode(engine::TouchMode::OneByOne);
  setTouchEnabled(true);
  // Cleared by init, so a closed callback has to be set after the dialog is created.
  m_closedCallback = nullptr;
  m_bClosing = false;
  m_pContent = engine::Layer::create();
  m_pContent->setAnchorPoint(Point(0.5f, 0.5f));
  addChild(m_pContent);
  return true;
}

bool CLobbyDialog::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

// A touch on the dimmed area is taken and nothing follows; closing needs a close request such as
// the back key.
void CLobbyDialog::onTouchEnded(engine::Touch*, engine::Event*) {}

CButton* CLobbyDialog::AddCloseButton() {
  const engine::Size win = LobbyWinSize();
  return AddButton(m_pContent, "common/closeBtn.png", Point(win.width / 2 + 380, win.height / 2 + 260),
                   LobbyScale(), [this] { OnCloseClick(); });
}

void CLobbyDialog::DoClose() {
  // Without this a second request would start a second sequence, and the dialog would be removed
  // twice.
  if (m_bClosing) return;
  m_bClosing = true;
  const engine::Size win = LobbyWinSize();
  // The layer is moved by its origin while ClosePoint names where its centre goes, so half the
  // window is taken off. In a window of 1024 x 768 the point (512, 384) gives (0, 0): the content
  // shrinks on the spot.
  const Point target = ClosePoint() - Point(win.width / 2, win.height / 2);
  // The sequence runs on the content layer, so removing the dialog with cleanup before 0.3 s have
  // passed also drops the closed callback.
  m_pContent->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(0.3f, target), engine::ScaleTo::create(0.3f, 0.1f)),
      engine::CallFunc::create([this] { OnClosedAction(); })));
}

void CLobbyDialog::OnClosedAction() {
  retain();  // the callback may drop the opener's last reference
  // The callback is moved out of the member before it runs, so it cannot run again if it leads
  // back here.
  ClosedCallback callback = m_closedCallback;
  m_closedCallback = nullptr;
  if (callback) callback();
  removeFromParentAndCleanup(true);
  release();
}

// ---- CLobbyFullPanel ----

bool CLobbyFullPanel::initFrame(const char* title) {
  if (!AniLayerT<engine::LayerColor>::init()) return false;
  const engine::Size win = LobbyWinSize();
  const float s = LobbyScale();
  setContentSize(win);
  setAnchorPoint(Point(0, 0));
  setTouchMode(engine::TouchMode::OneByOne);
  setTouchEnabled(true);
  if (engine::Sprite* bk =
          AddPicture(m_pContentLayer, "vip/bk.jpg", Point(win.width / 2, win.height / 2), 1)) {
    // Separate factors for width and height replace the uniform scale, so the background follows
    // the window's proportions.
    bk->setScaleX(LobbyScaleW());
    bk->setScaleY(s);
  }
  if (engine::Sprite* light =
          AddPicture(m_pContentLayer, "vip/title_light.png", Point(win.width / 2, win.height), s)) {
    light->setAnchorPoint(Point(0.5f, 1));
    light->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(1.0f, 0), engine::FadeTo::create(1.0f, 255),
                                 engine::DelayTime::create(2.0f))));
  }
  if (engine::Sprite* picture = AddPicture(m_pContentLayer, title, Point(win.width / 2, win.height), s)) {
    picture->setAnchorPoint(Point(0.5f, 1));
  }
  // Order 5 keeps the back button above content that a panel adds later at order 0.
  AddButton(
      m_pContentLayer, "vip/back.png", Point(50 * s, win.height - 50 * s), s, [this] { OnCloseClick(); }, 5);
  return true;
}

bool CLobbyFullPanel::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void CLobbyFullPanel::OnCloseClick() {
  // Requests made while the panel slides in or out are dropped, not kept for later.
  if (!isOpened() || isClosing()) return;
  StartCloseAction();
}
