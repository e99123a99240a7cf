#pragma once
// A window onto a larger container that the player drags.
//
// The view is a layer of the view size; the container is its child, placed
// at the content offset (the container's position). The offset normally lies
// between the minimum (view size - scaled container size, per axis) and the
// maximum (0, 0); a container smaller than the view sits at the minimum,
// i.e. against the view's top edge. While dragging, the container follows
// the finger along the allowed directions and may go past the limits by a
// fifth of the view (bounce). On release it glides on, slowing by 5% per
// frame, and when the glide ends (or hits the inset) it is animated back
// within the limits over 0.15 s. Every change of the offset calls the
// delegate's scrollViewDidScroll; zooming calls scrollViewDidZoom.
//
// Touch: a targeted delegate at the layer's touch priority that does not
// swallow (unless setSwallowsTouches(true) is asked before it enters the
// stage), so items inside still see the touch; a touch that begins outside
// the view rectangle (in window coordinates) is not claimed.
#include <vector>

#include "engine/Layer.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
  virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer {
 public:
  enum class Direction { NONE = -1, HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };
  static constexpr float kBounceDuration = 0.15f;
  static constexpr float kInsetRatio = 0.2f;
  static constexpr float kDeaccelerateRate = 0.95f;
  static constexpr float kDeaccelerateDistance = 1.0f;

  static ScrollView* create();
  // Without a container a plain layer is made (anchor (0, 0) at (0, 0)).
  static ScrollView* create(const Size& viewSize, Node* container = nullptr);
  ~ScrollView() override;

  bool init() override;
  virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

  // --- Offset ---
  // Without bounce the offset is clamped to the limits first. Animated:
  // moves there over kBounceDuration (reporting every frame); this ends a
  // glide that is still running.
  void setContentOffset(const Point& offset, bool animated = false);
  void setContentOffsetInDuration(const Point& offset, float duration);
  Point getContentOffset() const;
  Point minContainerOffset() const;
  Point maxContainerOffset() const;
  bool isAnimating() const { return animating_; }

  // --- Zoom ---
  void setZoomScale(float scale);
  void setZoomScale(float scale, bool animated);
  void setZoomScaleInDuration(float scale, float duration);
  float getZoomScale() const;
  void setMinScale(float s) { minScale_ = s; }
  void setMaxScale(float s) { maxScale_ = s; }
  float getMinScale() const { return minScale_; }
  float getMaxScale() const { return maxScale_; }

  // --- Geometry ---
  void setViewSize(const Size& size);
  Size getViewSize() const { return viewSize_; }
  Node* getContainer() const { return container_; }
  void setContainer(Node* container);
  // The container's size: the scroll view's own content size is its view size.
  void setContentSize(const Size& size) override;
  Size getContainerSize() const;
  // The view rectangle in window coordinates (scales of the parents applied).
  Rect getViewRect() const;
  bool isPointInViewRect(const Point& worldPoint) const { return getViewRect().containsPoint(worldPoint); }
  // Whether a node's bounding box, in world coordinates, meets the view.
  bool isNodeVisible(Node* node) const;

  // --- Behaviour ---
  Direction getDirection() const { return direction_; }
  virtual void setDirection(Direction d) { direction_ = d; }
  bool isBounceable() const { return bounceable_; }
  void setBounceable(bool b) { bounceable_ = b; }
  bool isClippingToBounds() const { return clippingToBounds_; }
  void setClippingToBounds(bool b) { clippingToBounds_ = b; }
  ScrollViewDelegate* getDelegate() const { return delegate_; }
  void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }

  // --- Touch state ---
  bool isDragging() const { return dragging_; }
  bool isTouchMoved() const { return touchMoved_; }
  bool isDeaccelerating() const { return deaccelerating_; }
  void setTouchEnabled(bool enabled) override;

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

  void onExit() override;
  void cleanup() override;
  void addChild(Node* child) override;
  void addChild(Node* child, int zOrder) override;
  void addChild(Node* child, int zOrder, int tag) override;

  const char* typeName() const override { return "ScrollView"; }
  void describeExtra(std::string& out) const override;

 protected:
  // Puts the offset back within the limits (animated or at once).
  void relocateContainer(bool animated);
  void deaccelerateScrolling(float dt);
  void performedAnimatedScroll(float dt);
  void stoppedAnimatedScroll();
  void stopGlide();
  void updateInset();
  // How far past the limits a drag may go: a fifth of the view.
  Point maxInset() const;
  Point minInset() const;
  void reportScroll();

  Node* container_ = nullptr;
  Size viewSize_;
  Direction direction_ = Direction::BOTH;
  ScrollViewDelegate* delegate_ = nullptr;
  bool bounceable_ = true;
  bool clippingToBounds_ = true;
  bool dragging_ = false;
  bool touchMoved_ = false;
  bool deaccelerating_ = false;
  bool animating_ = false;
  Point touchPoint_;
  float touchLength_ = 0;
  Point scrollDistance_;
  float minScale_ = 0.5f;
  float maxScale_ = 1.0f;
  std::vector<Touch*> touches_;  // not retained: the dispatcher owns them while they last
};

}  // namespace engine
