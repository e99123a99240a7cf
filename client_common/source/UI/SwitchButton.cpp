/*
 * Lays the on and off sprites over a background and shows one of them according to m_bOn. The
 * switch is registered for touches between onEnter and onExit; onTouchBegan decides whether to
 * claim one, and onTouchEnded flips the state if it lifts inside. Taps and setOnOff both call
 * showState before notifyChanged, so the handler finds the new state and picture in place.
 */
#include "UI/SwitchButton.h"

#include "engine/engine.h"

CSwitchButton* CSwitchButton::create(const char* backgroundFile, const char* onFile, const char* offFile) {
  engine::Resources::ScopedCaller caller("CSwitchButton::create");
  if (!backgroundFile || !onFile || !offFile) return nullptr;
  return create(engine::Sprite::create(backgroundFile), engine::Sprite::create(onFile),
                engine::Sprite::create(offFile));
}

CSwitchButton* CSwitchButton::createWithSpriteFrameName(const char* backgroundFrame, const char* onFrame,
                                                        const char* offFrame) {
  engine::Resources::ScopedCaller caller("CSwitchButton::createWithSpriteFrameName");
  if (!backgroundFrame || !onFrame || !offFrame) return nullptr;
  return create(engine::Sprite::createWithSpriteFrameName(backgroundFrame),
                engine::Sprite::createWithSpriteFrameName(onFrame),
                engine::Sprite::createWithSpriteFrameName(offFrame));
}

CSwitchButton* CSwitchButton::create(engine::Sprite* background, engine::Sprite* on, engine::Sprite* off) {
  using Init = bool (CSwitchButton::*)(engine::Sprite*, engine::Sprite*, engine::Sprite*);
  return engine::createWith<CSwitchButton>(static_cast<Init>(&CSwitchButton::init), background, on, off);
}

// A missing sprite is refused before anything is attached. The background's size becomes the
// content size of the switch, and so also its touch area.
bool CSwitchButton::init(engine::Sprite* background, engine::Sprite* on, engine::Sprite* off) {
  if (!background || !on || !off) return false;
  background->setAnchorPoint(engine::Point(0, 0));
  background->setPosition(engine::Point(0, 0));
  addChild(background);
  const engine::Size size = background->getContentSize();
  setContentSize(size);
  m_pOnSprite = on;
  // For a 100 x 40 background, the on sprite's left edge is centred at (0, 20) and the off
  // sprite's right edge at (100, 20).
  on->setAnchorPoint(engine::Point(0, 0.5f));
  on->setPosition(engine::Point(0, size.height / 2));
  on->setVisible(false);
  addChild(on);
  m_pOffSprite = off;
  off->setAnchorPoint(engine::Point(1, 0.5f));
  off->setPosition(engine::Point(size.width, size.height / 2));
  off->setVisible(false);
  addChild(off);
  // Both sprites were hidden above; this shows the one that matches m_bOn.
  showState();
  return true;
}

void CSwitchButton::setPriority(int priority) {
  m_nPriority = priority;  // takes effect when the switch next enters the stage
}

void CSwitchButton::onEnter() {
  engine::NodeRGBA::onEnter();
  // The last argument makes the dispatcher swallow a claimed touch, so delegates asked after the
  // switch do not receive it.
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_nPriority, true);
}

void CSwitchButton::onExit() {
  engine::NodeRGBA::onExit();
  engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

bool CSwitchButton::isInside(engine::Touch* touch) {
  // The touch is converted to the node's own space, so a rectangle starting at (0, 0) fits
  // wherever the switch is placed.
  const engine::Point p = convertTouchToNodeSpace(touch);
  const engine::Size& size = getContentSize();
  return engine::Rect(0, 0, size.width, size.height).containsPoint(p);
}

bool CSwitchButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!m_bEnabled) return false;
  return isVisibleInHierarchy() && isInside(touch);
}

void CSwitchButton::onTouchMoved(engine::Touch*, engine::Event*) {}

void CSwitchButton::onTouchEnded(engine::Touch* touch, engine::Event*) {
  // Sliding off before lifting cancels the tap: no flip and no notice.
  if (!isInside(touch)) return;
  m_bOn = !m_bOn;
  showState();
  notifyChanged();
}

void CSwitchButton::setOnChangedEvent(engine::Ref* target, engine::SEL_MenuHandler handler) {
  m_pChangedTarget = target;
  m_pChangedHandler = handler;
}

void CSwitchButton::setOnPos(const engine::Point& anchor, const engine::Point& position) {
  m_pOnSprite->setAnchorPoint(anchor);
  m_pOnSprite->setPosition(position);
}

void CSwitchButton::setOffPos(const engine::Point& anchor, const engine::Point& position) {
  m_pOffSprite->setAnchorPoint(anchor);
  m_pOffSprite->setPosition(position);
}

void CSwitchButton::setEnabled(bool enabled) { m_bEnabled = enabled; }

bool CSwitchButton::isEnabled() { return m_bEnabled; }

void CSwitchButton::setOnOff(bool on, bool notify) {
  // Setting the current state again does nothing, even with notify true, so a handler that calls
  // setOnOff with the state it was just told about does not call itself again.
  if (m_bOn == on) return;
  m_bOn = on;
  showState();
  if (notify) notifyChanged();
}

bool CSwitchButton::isSwitchOn() { return m_bOn; }

void CSwitchButton::showState() {
  m_pOnSprite->setVisible(m_bOn);
  m_pOffSprite->setVisible(!m_bOn);
}

void CSwitchButton::notifyChanged() {
  if (m_pChangedTarget && m_pChangedHandler) {
    retain();  // the handler may remove the switch
    (m_pChangedTarget->*m_pChangedHandler)(this);
    release();
  }
}
