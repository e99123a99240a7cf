/*
 * Provides a window-sized node that can receive touches and keys, and a variant that holds a
 * colour and may have its own size. The input settings can be changed at any time, but
 * registration with the director's dispatchers follows the running state: entering registers,
 * exiting removes, and setters act on the dispatchers directly while the layer runs.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Keypad.h"
#include "engine/Touch.h"

namespace engine {

// The anchor is the centre, so scaling and rotation work around it, but the position still places
// the lower left corner because the anchor is ignored for that.
Layer::Layer() {
  anchorPoint_ = Point(0.5f, 0.5f);
  ignoreAnchorPointForPosition_ = true;
}

// The window size is read once, here; a later change of the window does not resize the layer.
bool Layer::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

void Layer::registerWithTouchDispatcher() {
  TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
  if (touchMode_ == TouchMode::OneByOne) {
    d->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
  } else {
    d->addStandardDelegate(this, touchPriority_);
  }
  // Remembered apart from touchEnabled_, so that onExit undoes a registration that was really
  // made.
  touchRegistered_ = true;
}

void Layer::unregisterWithTouchDispatcher() {
  Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
  touchRegistered_ = false;
}

void Layer::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  // Before the layer runs, storing the flag is enough, since onEnter reads it.
  if (!running_) return;
  if (enabled) {
    registerWithTouchDispatcher();
  } else {
    unregisterWithTouchDispatcher();
  }
}

// Mode and swallowing are handed over at registration, so a change needs a removal and a new
// registration. The layer then counts as registered last among delegates of equal priority.
void Layer::reregister() {
  if (running_ && touchEnabled_) {
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
  }
}

void Layer::setTouchMode(TouchMode mode) {
  if (touchMode_ == mode) return;
  touchMode_ = mode;
  reregister();
}

void Layer::setTouchPriority(int priority) {
  if (touchPriority_ == priority) return;
  touchPriority_ = priority;
  // Priority can be changed in place, so the layer is not registered anew as it is for the other
  // settings.
  if (running_ && touchEnabled_ && touchRegistered_)
    Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows) {
  if (swallowsTouches_ == swallows) return;
  swallowsTouches_ = swallows;
  reregister();
}

void Layer::setKeypadEnabled(bool enabled) {
  if (keypadEnabled_ == enabled) return;
  keypadEnabled_ = enabled;
  if (!running_) return;
  KeypadDispatcher* k = Director::getInstance()->getKeypadDispatcher();
  if (enabled) {
    k->addDelegate(this);
    keypadRegistered_ = true;
  } else {
    k->removeDelegate(this);
    keypadRegistered_ = false;
  }
}

// Claims every touch by default; a subclass that wants only some of them has to override this.
bool Layer::onTouchBegan(Touch*, Event*) { return true; }

void Layer::onEnter() {
  // Registered before the children enter: at equal priority, delegates
  // registered later are asked first, so children come before their layer.
  if (touchEnabled_) registerWithTouchDispatcher();
  if (keypadEnabled_) {
    Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
    keypadRegistered_ = true;
  }
  Node::onEnter();
}

// Goes by the registered flags, and removes the layer before its children exit, the reverse of the
// order in onEnter.
void Layer::onExit() {
  if (touchRegistered_) unregisterWithTouchDispatcher();
  if (keypadRegistered_) {
    Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
    keypadRegistered_ = false;
  }
  Node::onExit();
}

LayerColor* LayerColor::create(const Color4B& color) {
  // initWithColor is overloaded, so the cast is needed to pick the version whose address is
  // passed.
  return createWith<LayerColor>(static_cast<bool (LayerColor::*)(const Color4B&)>(&LayerColor::initWithColor),
                                color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return createWith<LayerColor>(
      static_cast<bool (LayerColor::*)(const Color4B&, float, float)>(&LayerColor::initWithColor), color,
      width, height);
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
  Size win = Director::getInstance()->getWinSize();
  return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // This sets the window size, which the given size replaces below, so it has to run first.
  if (!Layer::init()) return false;
  realColor_ = Color3B(color.r, color.g, color.b);
  realOpacity_ = color.a;
  // The real values were written directly, without setColor and setOpacity, so the displayed ones
  // are worked out here.
  updateCascadeColorFromParent();
  updateCascadeOpacityFromParent();
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, contentSize_.height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(contentSize_.width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

}  // namespace engine
