/*
 * Shows one of two stacked sprites and turns a single touch into event codes for a callback.
 * m_bPressed links the handlers: StartRecord sets it, CancelRecord and StopRecord clear it, and
 * moves or lifts are ignored while it is false. The same three methods can be called with false to
 * change picture and state without telling the callback. The button is registered for touches only
 * between onEnter and onExit.
 */
#include "component/tablechat/VoiceChatButton.h"

#include <string>

#include "GameEngine/IGameEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ResourceManifest.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace {

constexpr float kCancelRise = 100;  // x the screen scale

// An image file wins over a sprite frame of the same name. A null name gives null, which makes
// init fail.
engine::Sprite* pictureOf(const char* name) {
  if (!name) return nullptr;
  if (engine::FileUtils::getInstance()->isFileExist(name)) return engine::Sprite::create(name);
  return engine::Sprite::createWithSpriteFrameName(name);
}

// The lower-left corner at the button's origin.
void placeAtOrigin(engine::Sprite* sprite) { sprite->setPosition(sprite->getAnchorPointInPoints()); }

}  // namespace

CVoiceChatButton* CVoiceChatButton::create(const char* normalImage, const char* pressedImage) {
  using Init = bool (CVoiceChatButton::*)(const char*, const char*);
  return engine::createWith<CVoiceChatButton>(static_cast<Init>(&CVoiceChatButton::init), normalImage,
                                              pressedImage);
}

bool CVoiceChatButton::init(const char* normalImage, const char* pressedImage) {
  engine::Resources::ScopedCaller caller("CVoiceChatButton::init");
  if (!engine::NodeRGBA::init()) return false;
  m_pNormal = pictureOf(normalImage);
  m_pPressed = pictureOf(pressedImage);
  if (!m_pNormal || !m_pPressed) return false;
  placeAtOrigin(m_pNormal);
  placeAtOrigin(m_pPressed);
  m_pPressed->setVisible(false);
  // With one picture for both states the press would not show, so the pressed sprite is shrunk to
  // 90 percent. The texts are compared, not the pointers; null names have already been turned away
  // above.
  if (std::string(normalImage) == pressedImage) m_pPressed->setScale(0.9f);
  addChild(m_pNormal);
  addChild(m_pPressed);
  // This is also the touch area that onTouchBegan tests, so the normal picture alone decides it.
  setContentSize(m_pNormal->getContentSize());
  return true;
}

void CVoiceChatButton::selected() {
  m_pNormal->setVisible(false);
  m_pPressed->setVisible(true);
  m_bPressed = true;
}

void CVoiceChatButton::unselected() {
  m_pNormal->setVisible(true);
  m_pPressed->setVisible(false);
  m_bPressed = false;
}

void CVoiceChatButton::notify(bool notify, int event) {
  if (notify && m_callback) m_callback(event);
}

void CVoiceChatButton::StartRecord(bool notify) {
  selected();
  // The parameter hides the method of the same name, hence the explicit this.
  this->notify(notify, Record_Start);
}

void CVoiceChatButton::CancelRecord(bool notify) {
  unselected();
  this->notify(notify, Record_Cancel);
}

void CVoiceChatButton::StopRecord(bool notify) {
  unselected();
  this->notify(notify, Record_Stop);
}

void CVoiceChatButton::onEnter() {
  engine::NodeRGBA::onEnter();
  // The last argument makes the button swallow the touches it claims, so delegates behind it do
  // not see them.
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, true);
}

void CVoiceChatButton::onExit() {
  engine::NodeRGBA::onExit();
  engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void CVoiceChatButton::setTouchPriority(int priority) {
  if (priority == m_nTouchPriority) return;
  m_nTouchPriority = priority;
  // Off stage it is enough to store the value, since onEnter registers with it. On stage the
  // delegate must be registered again for the new priority to count.
  if (!isRunning()) return;
  auto* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
  dispatcher->removeDelegate(this);
  dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
}

// Enabled, and shown together with every ancestor: a hidden container never
// starts a recording.
bool CVoiceChatButton::isLive() const { return m_bEnabled && isVisibleInHierarchy(); }

bool CVoiceChatButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isLive()) return false;
  const engine::Size& size = getContentSize();
  if (!engine::Rect(0, 0, size.width, size.height).containsPoint(convertTouchToNodeSpace(touch)))
    return false;
  StartRecord(true);
  return true;
}

void CVoiceChatButton::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (!isLive() || !m_bPressed) return;
  const float s = IGameEngine::shareGameEngine()->GetScreenScale();
  // At a screen scale of 1.5 the finger must rise more than 150. CancelRecord clears m_bPressed,
  // so the cancel is reported once per touch.
  if (touch->getLocation().y - touch->getStartLocation().y > kCancelRise * s) CancelRecord(true);
}

void CVoiceChatButton::onTouchEnded(engine::Touch*, engine::Event*) {
  if (isLive() && m_bPressed) StopRecord(true);
}
