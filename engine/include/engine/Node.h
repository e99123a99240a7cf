// Node: the element of the scene graph.
//
// A node has a position in its parent's space, an anchor point (fraction of
// its content size) that the position refers to, scale, rotation (degrees,
// clockwise), a local z-order with the order of arrival breaking ties, and
// ordered, retained children. Its transform to the parent is
//   translate(position [+ anchorInPoints when the anchor is ignored])
//   * rotate * scale * translate(-anchorInPoints).
// Colour and opacity: each node has its own ("real") values and displayed
// values = real x the parent's displayed values / 255 when the parent cascades.
// Lifecycle: onEnter when it joins the running scene, onExit when it leaves
// (the node first, then its children, for both), cleanup stops its actions
// and timers (recursively). Timers and actions of a node off the stage are
// paused and resume when it enters.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Action;
class ActionManager;
class Scheduler;
class GLProgram;
class Touch;

constexpr unsigned int kRepeatForever = 0xfffffffe;

class Node : public Ref {
 public:
  ENGINE_CREATE_FUNC(Node)
  Node();
  ~Node() override;
  virtual bool init();

  // --- Geometry ---
  virtual void setPosition(const Point& position);
  void setPosition(float x, float y) { setPosition(Point(x, y)); }
  const Point& getPosition() const { return position_; }
  void getPosition(float* x, float* y) const;
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  virtual void setPositionX(float x) { setPosition(Point(x, position_.y)); }
  virtual void setPositionY(float y) { setPosition(Point(position_.x, y)); }

  virtual void setAnchorPoint(const Point& anchor);
  const Point& getAnchorPoint() const { return anchorPoint_; }
  const Point& getAnchorPointInPoints() const { return anchorPointInPoints_; }
  virtual void ignoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }

  virtual void setScale(float scale);
  virtual void setScale(float scaleX, float scaleY);
  float getScale() const;  // scaleX; logs when scaleX != scaleY
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }
  virtual void setSkewX(float degrees);
  virtual void setSkewY(float degrees);
  float getSkewX() const { return skewX_; }
  float getSkewY() const { return skewY_; }

  virtual void setVisible(bool visible);
  bool isVisible() const { return visible_; }
  // Visible itself and every ancestor up to the root.
  bool isVisibleInHierarchy() const;

  // --- Identity ---
  virtual void setZOrder(int z);  // reorders within the parent
  void setLocalZOrder(int z) { setZOrder(z); }
  int getZOrder() const { return zOrder_; }
  int getLocalZOrder() const { return zOrder_; }
  // Increases with every addChild/reorder across the process; breaks z ties.
  unsigned long getOrderOfArrival() const { return orderOfArrival_; }
  void setOrderOfArrival(unsigned long order) { orderOfArrival_ = order; }
  virtual void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }
  void setUserObject(Ref* object);  // retained
  Ref* getUserObject() const { return userObject_; }

  // --- Tree ---
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int zOrder);
  virtual void addChild(Node* child, int zOrder, int tag);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // Children ordered by z-order, then order of arrival.
  const std::vector<Node*>& getChildren() const { return children_; }
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  void setParent(Node* parent) { parent_ = parent; }
  virtual void removeFromParent();  // with cleanup
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child);  // with cleanup
  virtual void removeChild(Node* child, bool cleanup);
  virtual void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren();  // with cleanup
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void reorderChild(Node* child, int zOrder);
  virtual void sortAllChildren() {}  // children are kept sorted; kept for callers
  bool isRunning() const { return running_; }
  // The root of the tree this node is in (itself when it has no parent).
  Node* getRoot();

  // --- Lifecycle ---
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  virtual void cleanup();

  // --- Transforms ---
  AffineTransform nodeToParentTransform() const;
  AffineTransform parentToNodeTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const;
  Point convertToNodeSpace(const Point& worldPoint) const;
  Point convertToWorldSpace(const Point& nodePoint) const;
  Point convertToNodeSpaceAR(const Point& worldPoint) const;
  Point convertToWorldSpaceAR(const Point& nodePoint) const;
  Point convertTouchToNodeSpace(const Touch* touch) const;
  Point convertTouchToNodeSpaceAR(const Touch* touch) const;
  // The content rectangle (0, 0, contentSize) in the parent's coordinates.
  Rect boundingBox() const;
  Rect getBoundingBox() const { return boundingBox(); }

  // --- Colour and opacity ---
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return realColor_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return realOpacity_; }
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  virtual void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  virtual void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);
  // Whether colour changes alter the opacity of the texture (premultiplied).
  virtual void setOpacityModifyRGB(bool modify) { opacityModifyRGB_ = modify; }
  bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

  // --- Actions ---
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag);
  unsigned int numberOfRunningActions() const;
  unsigned int getNumberOfRunningActions() const { return numberOfRunningActions(); }

  // --- Scheduling (paused while the node is off the stage) ---
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void schedule(SEL_SCHEDULE selector);
  void schedule(SEL_SCHEDULE selector, float interval);
  void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
  void scheduleOnce(SEL_SCHEDULE selector, float delay);
  void unschedule(SEL_SCHEDULE selector);
  bool isScheduled(SEL_SCHEDULE selector) const;
  // Callable timers identified by a key.
  void schedule(const std::function<void(float)>& callback, const std::string& key, float interval = 0,
                unsigned int repeat = kRepeatForever, float delay = 0);
  void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllSelectors();
  void unscheduleAllCallbacks() { unscheduleAllSelectors(); }
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();
  void update(float dt) override;

  Scheduler* getScheduler() const;
  ActionManager* getActionManager() const;

  // --- Drawing (headless) ---
  // Walks the visible subtree in drawing order (children of negative z-order,
  // the node itself, the rest) calling draw; nothing is rendered. Render
  // textures and clipping nodes build on it.
  virtual void visit();
  virtual void draw() {}

  // --- Drawing state (recorded, never drawn) ---
  void setShaderProgram(GLProgram* program);  // retained
  GLProgram* getShaderProgram() const { return shaderProgram_; }

  // --- Description for dumps ---
  virtual const char* typeName() const { return "Node"; }
  // Appends type-specific fields (" text=..." ...) to a dump line.
  virtual void describeExtra(std::string& out) const;

 protected:
  void insertChild(Node* child, int zOrder);
  void detachChild(Node* child, std::size_t index, bool cleanup);
  void updateCascadeOpacityFromParent();
  void updateCascadeColorFromParent();
  void updateAnchorInPoints();

  Point position_;
  Point anchorPoint_;
  Point anchorPointInPoints_;
  Size contentSize_;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float rotation_ = 0;
  float skewX_ = 0;
  float skewY_ = 0;
  bool visible_ = true;
  bool ignoreAnchorPointForPosition_ = false;
  bool running_ = false;
  int zOrder_ = 0;
  unsigned long orderOfArrival_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;
  void* userData_ = nullptr;
  Ref* userObject_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;

  Color3B realColor_;
  Color3B displayedColor_;
  uint8_t realOpacity_ = 255;
  uint8_t displayedOpacity_ = 255;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;
  bool opacityModifyRGB_ = false;

  GLProgram* shaderProgram_ = nullptr;
};

// The node "with colour and opacity" that widgets derive from; every node
// carries colour and opacity here, so this only names the base.
class NodeRGBA : public Node {
 public:
  ENGINE_CREATE_FUNC(NodeRGBA)
  const char* typeName() const override { return "NodeRGBA"; }
};

}  // namespace engine
