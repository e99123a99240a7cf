/*
 * Actions that do their work in one update and ignore the time value passed to it: they change a
 * node's visibility, flip or position, remove it from its parent, or call a function. The create
 * functions store the settings in a new object and autorelease it; clone and reverse go back
 * through create, so a copy carries settings but no running state. The call actions route update
 * through execute, which the N and ND forms define again to pass the node and extra data.
 */
#include "engine/ActionInstant.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

namespace {
// The object goes to the autorelease pool, so the caller of a create function does not own the
// result and must retain it to keep it.
template <class T>
T* autoreleased(T* action) {
  action->autorelease();
  return action;
}
}  // namespace

Show* Show::create() { return autoreleased(new Show()); }
Show* Show::clone() const { return Show::create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
Hide* Hide::clone() const { return Hide::create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
ToggleVisibility* ToggleVisibility::clone() const { return ToggleVisibility::create(); }
// A second toggle undoes the first, so the reverse is simply another toggle.
ToggleVisibility* ToggleVisibility::reverse() const { return ToggleVisibility::create(); }
void ToggleVisibility::update(float) {
  if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  auto* r = new RemoveSelf();
  r->cleanup_ = cleanup;
  return autoreleased(r);
}
RemoveSelf* RemoveSelf::clone() const { return RemoveSelf::create(cleanup_); }
// A removal cannot be undone here, so the reverse removes the node as well, with the same cleanup
// setting.
RemoveSelf* RemoveSelf::reverse() const { return RemoveSelf::create(cleanup_); }
void RemoveSelf::update(float) {
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

FlipX* FlipX::create(bool flip) {
  auto* f = new FlipX();
  f->flip_ = flip;
  return autoreleased(f);
}
FlipX* FlipX::clone() const { return FlipX::create(flip_); }
// The flag is an absolute state, not a toggle: the reverse of create(true) sets the flip to false,
// whatever it was before.
FlipX* FlipX::reverse() const { return FlipX::create(!flip_); }
void FlipX::update(float) {
  // The cast gives null for a null target and for a node that is not a Sprite; in both cases the
  // action does nothing.
  if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlipX(flip_);
}

FlipY* FlipY::create(bool flip) {
  auto* f = new FlipY();
  f->flip_ = flip;
  return autoreleased(f);
}
FlipY* FlipY::clone() const { return FlipY::create(flip_); }
FlipY* FlipY::reverse() const { return FlipY::create(!flip_); }
void FlipY::update(float) {
  if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlipY(flip_);
}

Place* Place::create(const Point& position) {
  auto* p = new Place();
  p->position_ = position;
  return autoreleased(p);
}
Place* Place::clone() const { return Place::create(position_); }
// The earlier position is not recorded, so there is nothing to go back to. The null result makes
// the reverse of a Sequence or Spawn holding this action null too.
ActionInstant* Place::reverse() const {
  log("Place::reverse: not reversible");
  return nullptr;
}
void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

// --- Call functions ---

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
  auto* c = new CallFunc();
  // The retain keeps the receiver alive until the destructor releases it.
  assignRetained(c->selectorTarget_, target);
  c->selector_ = selector;
  return autoreleased(c);
}

CallFunc* CallFunc::create(const std::function<void()>& callback) {
  auto* c = new CallFunc();
  c->callback_ = callback;
  return autoreleased(c);
}

CallFunc::~CallFunc() { safeRelease(selectorTarget_); }

// The std::function form wins if it is set; otherwise the copy retains the same receiver and uses
// the same selector.
CallFunc* CallFunc::clone() const {
  if (callback_) return CallFunc::create(callback_);
  return CallFunc::create(selectorTarget_, selector_);
}

CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float) {
  // The callback may remove the node and stop this action; both stay alive
  // for the length of the call (the node through the action manager, the
  // action through its step).
  execute();
}

namespace {
// Member-function calls live in functions of their own: GCC's sanitizer
// instrumentation of a member-pointer call in a function that also copies a
// std::function has been seen to read the call's object from an unset slot.
void invoke(Ref* object, SEL_CallFunc selector) { (object->*selector)(); }
void invokeN(Ref* object, SEL_CallFuncN selector, Node* node) { (object->*selector)(node); }
void invokeND(Ref* object, SEL_CallFuncND selector, Node* node, void* data) {
  (object->*selector)(node, data);
}
}  // namespace

void CallFunc::execute() {
  if (callback_) {
    // Calling a local copy keeps the closure and its captures intact even if callback_ changes
    // during the call.
    std::function<void()> cb = callback_;
    cb();
  } else if (selectorTarget_ && selector_) {
    invoke(selectorTarget_, selector_);
  }
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
  auto* c = new CallFuncN();
  assignRetained(c->selectorTarget_, target);
  c->selectorN_ = selector;
  return autoreleased(c);
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& callback) {
  auto* c = new CallFuncN();
  c->callbackN_ = callback;
  return autoreleased(c);
}

CallFuncN* CallFuncN::clone() const {
  if (callbackN_) return CallFuncN::create(callbackN_);
  return CallFuncN::create(selectorTarget_, selectorN_);
}

void CallFuncN::execute() {
  if (callbackN_) {
    std::function<void(Node*)> cb = callbackN_;
    cb(target_);
  } else if (selectorTarget_ && selectorN_) {
    invokeN(selectorTarget_, selectorN_, target_);
  }
}

// data is kept as a bare pointer and is not freed here, so it must stay valid as long as this
// action or a clone, which shares it, can still run.
CallFuncND* CallFuncND::create(Ref* target, SEL_CallFuncND selector, void* data) {
  auto* c = new CallFuncND();
  assignRetained(c->selectorTarget_, target);
  c->selectorND_ = selector;
  c->data_ = data;
  return autoreleased(c);
}

CallFuncND* CallFuncND::clone() const { return CallFuncND::create(selectorTarget_, selectorND_, data_); }

void CallFuncND::execute() {
  if (selectorTarget_ && selectorND_) invokeND(selectorTarget_, selectorND_, target_, data_);
}

}  // namespace engine
