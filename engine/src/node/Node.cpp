/*
 * Implements the scene tree's node: its geometry, children, lifecycle, transforms, and colour and
 * opacity passed down from parents. A parent retains its children and keeps them sorted by
 * z-order, which drawing relies on. Adding a child to a running node makes it enter at once;
 * removing it makes it exit, then optionally drops its actions and timers. Lifecycle walks work on
 * a retained copy of the child list, because handlers may change the tree. Actions and timers are
 * held by the director's managers and paused while the node is not running.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/GLProgram.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {

namespace {
// Shared by all nodes and raised at each insertion, reordering included, so the later arrival has
// the higher number.
unsigned long g_orderOfArrival = 0;

// Children retained for the length of a walk that may change the tree.
class ChildSnapshot {
 public:
  // Holding a reference keeps each pointer valid even if a handler removes the node. It may no
  // longer be a child by then, which is why most walks check parent_ again.
  explicit ChildSnapshot(const std::vector<Node*>& children) : nodes_(children) {
    for (Node* n : nodes_) n->retain();
  }
  ~ChildSnapshot() {
    for (Node* n : nodes_) n->release();
  }
  const std::vector<Node*>& nodes() const { return nodes_; }

 private:
  std::vector<Node*> nodes_;
};
}  // namespace

Node::Node() = default;

// A child retained elsewhere outlives this node, so its parent pointer is cleared before the
// release. No exit or cleanup handlers run here.
Node::~Node() {
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
  children_.clear();
  safeRelease(userObject_);
  safeRelease(shaderProgram_);
}

bool Node::init() { return true; }

// --- Geometry ---

void Node::setPosition(const Point& position) { position_ = position; }

void Node::getPosition(float* x, float* y) const {
  if (x) *x = position_.x;
  if (y) *y = position_.y;
}

// Caches the anchor in points, and must run whenever the size or the anchor changes. A size of 200
// by 100 with anchor (0.5, 0.5) gives (100, 50).
void Node::updateAnchorInPoints() {
  anchorPointInPoints_ = Point(contentSize_.width * anchorPoint_.x, contentSize_.height * anchorPoint_.y);
}

void Node::setAnchorPoint(const Point& anchor) {
  anchorPoint_ = anchor;
  updateAnchorInPoints();
}

void Node::ignoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }

void Node::setContentSize(const Size& size) {
  contentSize_ = size;
  updateAnchorInPoints();
}

void Node::setScale(float scale) {
  scaleX_ = scale;
  scaleY_ = scale;
}

void Node::setScale(float scaleX, float scaleY) {
  scaleX_ = scaleX;
  scaleY_ = scaleY;
}

float Node::getScale() const {
  // Differing scales are only logged, and the horizontal one is returned.
  if (scaleX_ != scaleY_) log("Node::getScale: scaleX (%g) and scaleY (%g) differ", scaleX_, scaleY_);
  return scaleX_;
}

void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }
void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setSkewX(float degrees) { skewX_ = degrees; }
void Node::setSkewY(float degrees) { skewY_ = degrees; }
void Node::setVisible(bool visible) { visible_ = visible; }

// One hidden ancestor is enough to give false, just as visit skips the whole subtree of a hidden
// node.
bool Node::isVisibleInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

// The object is retained until it is replaced or the node is destroyed.
void Node::setUserObject(Ref* object) { assignRetained(userObject_, object); }

// --- Tree ---

void Node::setZOrder(int z) {
  // A child has to be moved by its parent: writing zOrder_ in place would break the sorted order
  // that insertChild and visit depend on.
  if (parent_) {
    parent_->reorderChild(this, z);
  } else {
    zOrder_ = z;
  }
}

// Only places the child; retaining it and setting its parent are left to the caller. With z-orders
// 0, 1, 1, 3, a new 1 goes in at index 3.
void Node::insertChild(Node* child, int zOrder) {
  child->zOrder_ = zOrder;
  child->orderOfArrival_ = ++g_orderOfArrival;
  // Children stay sorted by z-order; the newcomer goes after its equals.
  auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                             [](int z, const Node* n) { return z < n->zOrder_; });
  children_.insert(at, child);
}

void Node::addChild(Node* child) {
  if (!child) {
    log("Node::addChild: null child");
    return;
  }
  // Keeps the z-order and tag the child already has.
  addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
  if (!child) {
    log("Node::addChild: null child");
    return;
  }
  addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag) {
  if (!child) {
    log("Node::addChild: null child");
    return;
  }
  // A child is not moved over silently; it must be removed from its old parent first.
  if (child->parent_) {
    log("Node::addChild: child already has a parent");
    return;
  }
  if (child == this) {
    log("Node::addChild: a node cannot be its own child");
    return;
  }
  child->retain();
  child->tag_ = tag;
  insertChild(child, zOrder);
  // Set before the two updates below, which read the parent's displayed values through it, and
  // before onEnter, so that handlers see the parent.
  child->parent_ = this;
  child->updateCascadeOpacityFromParent();
  child->updateCascadeColorFromParent();
  // If this node is not running yet, the child enters later, with the walk in onEnter.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

// Looks at direct children only and returns the first match in drawing order.
Node* Node::getChildByTag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

// The node may be destroyed during this call if its parent held the last reference, so a caller
// that goes on using it must retain it first.
void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child) { removeChild(child, true); }

// A null pointer or a node that is not a child is ignored without a message.
void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  detachChild(child, static_cast<std::size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, std::size_t, bool cleanup) {
  // The child may be freed by the last release below; onExit and cleanup may
  // change the tree, so the index is looked up again afterwards.
  child->retain();
  // Exit handlers run while the child is still in the list and has its parent, so they can still
  // reach the tree around them.
  if (running_ && child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Without cleanup, actions and timers stay with their managers, paused by onExit, and resume if
  // the node enters again.
  if (cleanup) child->cleanup();
  auto it = std::find(children_.begin(), children_.end(), child);
  // A handler may already have removed the child. The list's reference is then gone, and only the
  // one taken above is released.
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
    // With no parent left, the child goes back to its own opacity and colour, at full factor.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    child->release();
  }
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  Node* child = getChildByTag(tag);
  if (!child) {
    log("Node::removeChildByTag: no child with tag %d", tag);
    return;
  }
  removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  ChildSnapshot snapshot(children_);
  for (Node* child : snapshot.nodes()) {
    // A handler of an earlier child may have removed this one or moved it elsewhere; it is then
    // left alone.
    if (child->parent_ == this) removeChild(child, cleanup);
  }
}

// The child neither exits nor enters, and its reference count stays the same. Even with an
// unchanged z-order it becomes the last among its equals.
void Node::reorderChild(Node* child, int zOrder) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) {
    log("Node::reorderChild: not a child");
    return;
  }
  children_.erase(it);
  insertChild(child, zOrder);
}

Node* Node::getRoot() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

// --- Lifecycle ---

void Node::onEnter() {
  // Set before the children enter, so that a child added by a handler enters at once through
  // addChild. The walk skips children that already run, so none of them enters twice.
  running_ = true;
  resumeSchedulerAndActions();
  ChildSnapshot snapshot(children_);
  for (Node* child : snapshot.nodes())
    if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  ChildSnapshot snapshot(children_);
  for (Node* child : snapshot.nodes())
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  ChildSnapshot snapshot(children_);
  for (Node* child : snapshot.nodes())
    if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
  pauseSchedulerAndActions();
  // Cleared before the children exit, so a child added by one of their handlers does not enter a
  // node that is leaving.
  running_ = false;
  ChildSnapshot snapshot(children_);
  for (Node* child : snapshot.nodes())
    if (child->parent_ == this && child->running_) child->onExit();
}

// Drops the actions and timers of the whole subtree, not just pauses them. The running state is
// not touched.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  ChildSnapshot snapshot(children_);
  for (Node* child : snapshot.nodes()) child->cleanup();
}

// --- Transforms ---

AffineTransform Node::nodeToParentTransform() const {
  float x = position_.x;
  float y = position_.y;
  // Adding the anchor offset cancels its subtraction below, so the position means the lower left
  // corner. At (10, 20), size 100 by 50 and a centred anchor, x becomes 60 and tx is 60 - 50 = 10.
  if (ignoreAnchorPointForPosition_) {
    x += anchorPointInPoints_.x;
    y += anchorPointInPoints_.y;
  }
  // Rotation is clockwise in degrees.
  float c = 1, s = 0;
  if (rotation_ != 0) {
    // Negated because positive angles turn anticlockwise in the usual formula. At 90 degrees, (1,
    // 0) goes to (0, -1), which is down with y pointing up.
    float radians = -rotation_ * static_cast<float>(M_PI) / 180.0f;
    c = std::cos(radians);
    s = std::sin(radians);
  }
  AffineTransform t;
  t.a = c * scaleX_;
  t.b = s * scaleX_;
  t.c = -s * scaleY_;
  t.d = c * scaleY_;
  if (skewX_ != 0 || skewY_ != 0) {
    AffineTransform skew;
    skew.b = std::tan(skewY_ * static_cast<float>(M_PI) / 180.0f);
    skew.c = std::tan(skewX_ * static_cast<float>(M_PI) / 180.0f);
    // Skew acts on a point first, then scale and rotation. A skewX of 45 degrees moves x by the
    // value of y.
    t = t.concatAfter(skew);
  }
  // The anchor point lands on (x, y).
  t.tx = x - (t.a * anchorPointInPoints_.x + t.c * anchorPointInPoints_.y);
  t.ty = y - (t.b * anchorPointInPoints_.x + t.d * anchorPointInPoints_.y);
  return t;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().invert(); }

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Each ancestor's transform is applied after those below it, up to the root. Nothing is cached,
  // so the cost grows with depth on each call.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concatAfter(t);
  return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().invert(); }

Point Node::convertToNodeSpace(const Point& worldPoint) const {
  return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
  return nodeToWorldTransform().apply(nodePoint);
}

// Measured from the anchor instead of the corner: for a 100 by 50 node with a centred anchor, its
// centre gives (0, 0), not (50, 25).
Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
  return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
  return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
  return convertToNodeSpaceAR(touch->getLocation());
}

// The result is in the parent's coordinates and covers this node's own content size, not that of
// its children.
Rect Node::boundingBox() const {
  return nodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- Colour and opacity ---

void Node::setColor(const Color3B& color) {
  // The real colour is what was asked for; the displayed one is that colour multiplied by the
  // parent's, and is worked out again here.
  realColor_ = color;
  updateCascadeColorFromParent();
}

void Node::setOpacity(uint8_t opacity) {
  realOpacity_ = opacity;
  updateCascadeOpacityFromParent();
}

// The parent counts only if it cascades; otherwise the factor is 255, which leaves the node's own
// opacity unchanged.
void Node::updateCascadeOpacityFromParent() {
  uint8_t parentOpacity = 255;
  if (parent_ && parent_->cascadeOpacity_) parentOpacity = parent_->displayedOpacity_;
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateCascadeColorFromParent() {
  Color3B parentColor = Color3B::WHITE;
  if (parent_ && parent_->cascadeColor_) parentColor = parent_->displayedColor_;
  updateDisplayedColor(parentColor);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // The product is computed as an int, so it does not overflow a byte. An opacity of 128 under a
  // parent at 128 gives 16384 / 255, cut to 64.
  displayedOpacity_ = static_cast<uint8_t>(realOpacity_ * parentOpacity / 255);
  if (cascadeOpacity_) {
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
  }
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
  displayedColor_.r = static_cast<uint8_t>(realColor_.r * parentColor.r / 255);
  displayedColor_.g = static_cast<uint8_t>(realColor_.g * parentColor.g / 255);
  displayedColor_.b = static_cast<uint8_t>(realColor_.b * parentColor.b / 255);
  // The walk stops at a node that does not cascade, so its descendants keep their values.
  if (cascadeColor_) {
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
  }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  if (cascadeOpacity_ == enabled) return;
  cascadeOpacity_ = enabled;
  // Turning the cascade on recomputes this node and pushes the result down. Turning it off resets
  // the children to a full factor and leaves this node's own value alone.
  if (enabled) {
    updateCascadeOpacityFromParent();
  } else {
    for (Node* child : children_) child->updateDisplayedOpacity(255);
  }
}

void Node::setCascadeColorEnabled(bool enabled) {
  if (cascadeColor_ == enabled) return;
  cascadeColor_ = enabled;
  if (enabled) {
    updateCascadeColorFromParent();
  } else {
    for (Node* child : children_) child->updateDisplayedColor(Color3B::WHITE);
  }
}

// --- Actions ---

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

Action* Node::runAction(Action* action) {
  if (!action) {
    log("Node::runAction: null action");
    return nullptr;
  }
  // On a node that is not running the action is added paused, and onEnter resumes it.
  getActionManager()->addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) { return getActionManager()->getActionByTag(tag, this); }
unsigned int Node::numberOfRunningActions() const {
  return getActionManager()->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// --- Scheduling ---

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  // The last argument asks for a paused start while the node is not running, as in the other
  // scheduling calls.
  getScheduler()->scheduleUpdateForTarget(this, priority, !running_);
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdateForTarget(this); }

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0, kRepeatForever, 0); }

void Node::schedule(SEL_SCHEDULE selector, float interval) {
  schedule(selector, interval, kRepeatForever, 0);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
  getScheduler()->scheduleSelector(selector, this, interval, repeat, delay, !running_);
}

// Zero repeats means a single run after the delay.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0, 0, delay); }

void Node::unschedule(SEL_SCHEDULE selector) { getScheduler()->unscheduleSelector(selector, this); }

bool Node::isScheduled(SEL_SCHEDULE selector) const {
  return getScheduler()->isScheduled(selector, const_cast<Node*>(this));
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key, float interval,
                    unsigned int repeat, float delay) {
  getScheduler()->schedule(callback, this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
  getScheduler()->schedule(callback, this, key, 0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
  return getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllSelectors() { getScheduler()->unscheduleAllForTarget(this); }

// Timers and actions are paused as a pair, so that both stop in onExit and go on together in
// onEnter.
void Node::pauseSchedulerAndActions() {
  getScheduler()->pauseTarget(this);
  getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  getScheduler()->resumeTarget(this);
  getActionManager()->resumeTarget(this);
}

void Node::update(float) {}

void Node::visit() {
  if (!visible_) return;
  std::size_t i = 0;
  // Children with a negative z-order are drawn first and so lie behind the node. With z-orders -1,
  // 0 and 2 the order is -1, the node itself, 0, 2. This needs the list to be sorted.
  for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit();
  draw();
  for (; i < children_.size(); ++i) children_[i]->visit();
}

void Node::setShaderProgram(GLProgram* program) { assignRetained(shaderProgram_, program); }

void Node::describeExtra(std::string&) const {}

}  // namespace engine
