/*
 * Builds buttons from files, sprite frames or ready sprites, and turns touches into a pressed
 * look, events and a click sound. The create functions share the builder templates, which call the
 * virtual init. A button is registered for touches between onEnter and onExit; a claimed touch
 * goes from onTouchBegan through moves to an end or a cancel, with selected and unselected
 * switching the look and _callFunc raising the events. The sound switch and the sound player are
 * shared by all buttons.
 */
#include "UI/Button.h"

#include <utility>

#include "UI/GraySprite.h"
#include "engine/engine.h"

namespace {

bool g_clickSoundEnabled = true;

// Built on first use, so it is ready even when a static initializer elsewhere installs a player.
CButton::ClickSoundPlayer& clickSoundPlayer() {
  static CButton::ClickSoundPlayer player;
  return player;
}

engine::Sprite* spriteFromFile(const char* file) { return file ? engine::Sprite::create(file) : nullptr; }

engine::Sprite* spriteFromFrame(const char* frame) {
  return frame ? engine::Sprite::createWithSpriteFrameName(frame) : nullptr;
}

template <class B>
B* buildButton(engine::Sprite* normal, engine::Sprite* selected, engine::Sprite* disabled) {
  // init is virtual, so B's own version runs. The result is autoreleased: a caller who wants to
  // keep it must add it to a parent or retain it.
  B* button = new B();
  if (button->init(normal, selected, disabled)) {
    button->autorelease();
    return button;
  }
  delete button;
  return nullptr;
}

template <class B>
B* buildFromFiles(const char* normal, const char* selected, const char* disabled) {
  engine::Resources::ScopedCaller caller("CButton::create");
  engine::Sprite* n = spriteFromFile(normal);
  engine::Sprite* s = spriteFromFile(selected);
  // The grey copy of the normal image is used only when no disabled name is given. A name that
  // fails to load leaves the button without a disabled image.
  engine::Sprite* d = disabled ? spriteFromFile(disabled) : (normal ? CGraySprite::create(normal) : nullptr);
  return buildButton<B>(n, s, d);
}

template <class B>
B* buildFromFrames(const char* normal, const char* selected, const char* disabled) {
  engine::Resources::ScopedCaller caller("CButton::createWithSpriteFrameName");
  engine::Sprite* n = spriteFromFrame(normal);
  engine::Sprite* s = spriteFromFrame(selected);
  engine::Sprite* d = disabled ? spriteFromFrame(disabled)
                               : (normal ? CGraySprite::createWithSpriteFrameName(normal) : nullptr);
  return buildButton<B>(n, s, d);
}

void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

}  // namespace

const char* const CButton::kClickSound = "GameSound/btnSound.mp3";

CButton* CButton::create(const char* normalFile, const char* selectedFile, const char* disabledFile) {
  return buildFromFiles<CButton>(normalFile, selectedFile, disabledFile);
}

CButton* CButton::createWithSpriteFrameName(const char* normalFrame, const char* selectedFrame,
                                            const char* disabledFrame) {
  return buildFromFrames<CButton>(normalFrame, selectedFrame, disabledFrame);
}

// The sprites are taken as they are: without a disabled sprite no grey copy is made, and the
// button shows no image while disabled.
CButton* CButton::createWithSprite(engine::Sprite* normal, engine::Sprite* selected,
                                   engine::Sprite* disabled) {
  return buildButton<CButton>(normal, selected, disabled);
}

CButton* CButton::createOrNull(const char* normalFile, const char* selectedFile, const char* disabledFile) {
  CButton* button = create(normalFile, selectedFile, disabledFile);
  // The rejected button is already autoreleased, so it needs no delete here.
  return button && button->hasNormalSprite() ? button : nullptr;
}

CButton::CButton() = default;
CButton::~CButton() = default;

bool CButton::init(engine::Sprite* normal, engine::Sprite* selected, engine::Sprite* disabled) {
  if (normal) {
    m_pNormalSprite = normal;
    normal->setCascadeOpacityEnabled(true);
    normal->setAnchorPoint(engine::Point(0, 0));
    normal->setPosition(engine::Point(0, 0));
    addChild(normal);
    // The normal image alone sets the content size, which is also the touch area; larger selected
    // or disabled images do not widen it.
    setContentSize(normal->getContentSize());
    setAnchorPoint(engine::Point(0.5f, 0.5f));
  }
  // These start hidden and share the lower left corner with the normal image, so that switching
  // images does not shift the button.
  for (engine::Sprite* extra : {selected, disabled}) {
    if (!extra) continue;
    extra->setAnchorPoint(engine::Point(0, 0));
    extra->setPosition(engine::Point(0, 0));
    extra->setVisible(false);
    addChild(extra);
  }
  m_pSelectedSprite = selected;
  m_pDisabledSprite = disabled;
  return true;
}

// The target is kept as a plain pointer and not retained, so it must outlive the button or be
// cleared with null. This slot is separate from the callable set by the other overload; when both
// are set, both are called.
void CButton::setButtonEvent(int event, engine::Ref* target, engine::SEL_MenuHandler handler) {
  if (event < 0 || event > 2) return;
  m_pTargets[event] = target;
  m_handlers[event] = handler;
}

void CButton::setButtonEvent(int event, const EventCallback& callback) {
  if (event < 0 || event > 2) return;
  m_callbacks[event] = callback;
}

void CButton::setEnabled(bool enabled) {
  // Without this check, enabling an already enabled button while it is held would bring back the
  // normal image over the pressed look.
  if (m_bEnabled == enabled) return;
  m_bEnabled = enabled;
  setShown(m_pNormalSprite, enabled);
  setShown(m_pSelectedSprite, false);
  setShown(m_pDisabledSprite, !enabled);
}

void CButton::setPriority(int priority) {
  if (m_nPriority == priority) return;
  m_nPriority = priority;
  // The dispatcher was given the old priority when the button was registered, so the button is
  // taken out and added again. Off stage, storing the value is enough, as onEnter registers with
  // it.
  if (isRunning()) {
    auto* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    dispatcher->removeDelegate(this);
    dispatcher->addTargetedDelegate(this, m_nPriority, true);
  }
}

void CButton::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_nPriority, true);
}

void CButton::onEnter() {
  registerWithTouchDispatcher();
  engine::NodeRGBA::onEnter();
}

void CButton::onExit() {
  engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
  engine::NodeRGBA::onExit();
}

bool CButton::isShownOnStage() { return isVisibleInHierarchy(); }

bool CButton::isInside(engine::Touch* touch) {
  const engine::Size& size = getContentSize();
  if (size.width <= 0 || size.height <= 0) return false;  // a button without a normal image is never hit
  const engine::Point p = convertTouchToNodeSpace(touch);
  return engine::Rect(0, 0, size.width, size.height).containsPoint(p);
}

bool CButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!m_bEnabled || !isShownOnStage() || !isInside(touch)) return false;
  // A handler may remove the button: keep it alive until this call is done.
  retain();
  // The look changes before the event, so a handler finds isPressed() true, and a handler that
  // disables the button has the last word on its images.
  selected();
  _callFunc(BtEvent_Pressed);
  release();
  return true;
}

void CButton::onTouchMoved(engine::Touch* touch, engine::Event*) {
  const bool inside = isInside(touch);
  // Sliding back in presses the button again unless it was disabled meanwhile; sliding out
  // releases the look in either case. Neither raises an event.
  if (inside && !m_bPressed && m_bEnabled)
    selected();
  else if (!inside && m_bPressed)
    unselected();
}

void CButton::onTouchEnded(engine::Touch* touch, engine::Event*) {
  // Must be read before unselected(), which moves or scales the button back. A button 100 high
  // that sank by 10 is tested where the user sees it, not 10 higher.
  const bool inside = isInside(touch);
  retain();
  unselected();
  if (m_bEnabled && inside) {
    _callFunc(BtEvent_ReleasedInside);
    playClickSnd();  // after the click handlers, as they may switch the sound
  } else {
    _callFunc(BtEvent_ReleasedOutside);
  }
  release();
}

void CButton::onTouchCancelled(engine::Touch*, engine::Event*) {
  // A cancelled touch is reported as released outside, wherever it was, so handlers see an end for
  // each press.
  retain();
  unselected();
  _callFunc(BtEvent_ReleasedOutside);
  release();
}

void CButton::_callFunc(int event) {
  if (event < 0 || event > 2) return;
  engine::Ref* target = m_pTargets[event];
  engine::SEL_MenuHandler handler = m_handlers[event];
  // The target's handler runs first. m_callbacks is read after it, so a callable that this handler
  // installs is used at once, and the button must still be alive then; the touch methods retain it
  // for that reason.
  if (target && handler) (target->*handler)(this);
  // A copy: the handler may replace its own callable or free the button.
  EventCallback callback = m_callbacks[event];
  if (callback) callback(static_cast<BtEvent>(event));
}

void CButton::selected() {
  // Keeps the saved values right: at y 200 and height 50 the button sinks to 195, and a second
  // pass would save 195 and lose the 200.
  if (m_bPressed) return;
  m_bPressed = true;
  if (m_pSelectedSprite) {
    m_pSelectedSprite->setVisible(true);
    setShown(m_pNormalSprite, false);
    return;
  }
  if (m_nPressStyle == 1) {
    m_fSavedY = getPositionY();
    setPositionY(m_fSavedY - getContentSize().height / 10);
  } else if (m_nPressStyle == 2) {
    m_fSavedScale = getScale();
    setScale(m_fSavedScale * 0.9f);
  }
}

void CButton::unselected() {
  // onTouchEnded calls this also after the finger slid out, when the look is already restored; a
  // second restore could undo a later move of the button.
  if (!m_bPressed) return;
  m_bPressed = false;
  if (m_pSelectedSprite) {
    m_pSelectedSprite->setVisible(false);
    // A button disabled while held keeps its disabled look.
    setShown(m_pNormalSprite, m_bEnabled);
    return;
  }
  // The style is read again here, so m_nPressStyle must not change while the button is held. A
  // position or scale that other code sets during the press is overwritten with the saved value.
  if (m_nPressStyle == 1)
    setPositionY(m_fSavedY);
  else if (m_nPressStyle == 2)
    setScale(m_fSavedScale);
}

void CButton::playClickSnd() {
  if (!g_clickSoundEnabled) return;
  // An installed player replaces the engine's playback entirely, but the switch above is still
  // checked first.
  const ClickSoundPlayer& player = clickSoundPlayer();
  if (player)
    player(kClickSound);
  else
    engine::AudioEngine::getInstance()->playEffect(kClickSound, false);
}

void CButton::SetBtnClickSndEnabled(bool enabled) { g_clickSoundEnabled = enabled; }

bool CButton::IsBtnClickSndEnabled() { return g_clickSoundEnabled; }

void CButton::SetClickSoundPlayer(ClickSoundPlayer player) { clickSoundPlayer() = std::move(player); }

// Only this function and createWithSpriteFrameName build the variant with the sign; the inherited
// createWithSprite and createOrNull return a plain CButton.
CButtonWithRedSign* CButtonWithRedSign::create(const char* normalFile, const char* selectedFile,
                                               const char* disabledFile) {
  return buildFromFiles<CButtonWithRedSign>(normalFile, selectedFile, disabledFile);
}

CButtonWithRedSign* CButtonWithRedSign::createWithSpriteFrameName(const char* normalFrame,
                                                                  const char* selectedFrame,
                                                                  const char* disabledFrame) {
  return buildFromFrames<CButtonWithRedSign>(normalFrame, selectedFrame, disabledFrame);
}

bool CButtonWithRedSign::init(engine::Sprite* normal, engine::Sprite* selected, engine::Sprite* disabled) {
  engine::Resources::ScopedCaller caller("CButtonWithRedSign::init");
  CButton::init(normal, selected, disabled);
  m_pRedSign = engine::Sprite::create("common/redsign.png");
  // A missing sign image does not fail the button: m_pRedSign stays null and the methods below
  // then do nothing. The sign stays hidden until EnableRedSign(true).
  if (m_pRedSign) {
    addChild(m_pRedSign);
    m_pRedSign->setVisible(false);
  }
  return true;
}

void CButtonWithRedSign::EnableRedSign(bool enable) { setShown(m_pRedSign, enable); }

void CButtonWithRedSign::SetSignPos(const engine::Point& pos) {
  if (m_pRedSign) m_pRedSign->setPosition(pos);
}

void CButtonWithRedSign::SetSignScale(float scale) {
  if (m_pRedSign) m_pRedSign->setScale(scale);
}
