/*
 * Moves a container node within a fixed view by dragging, gliding, snapping and pinch zoom. The
 * touch handlers turn finger movement into offsets, and setContentOffset places the container and
 * tells the delegate. A released drag goes on in deaccelerateScrolling, which slows down frame by
 * frame and finally has relocateContainer bring the content back within its limits. Animated moves
 * run as tagged actions on the container, with a scheduled method reporting their progress. An
 * offset is simply the container's position, so it becomes negative as content larger than the
 * view is scrolled.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"

namespace engine {
namespace {
// Separate tags let a new scroll or zoom stop the earlier one of its own kind and leave other
// actions on the container running.
constexpr int kAnimatedScrollTag = 0x5C011;
constexpr int kAnimatedZoomTag = 0x5C012;

// Scales the view by every ancestor, as drawn.
void accumulatedScale(const Node* n, float* sx, float* sy) {
  *sx = 1;
  *sy = 1;
  // The walk starts at the node itself, so its own scale counts too: a view scaled by 2 under a
  // parent scaled by 0.5 gives 1. Rotation is not considered.
  for (const Node* p = n; p != nullptr; p = p->getParent()) {
    *sx *= p->getScaleX();
    *sy *= p->getScaleY();
  }
}
}  // namespace

ScrollView* ScrollView::create() {
  return createWith<ScrollView>(static_cast<bool (ScrollView::*)()>(&ScrollView::init));
}

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
  return createWith<ScrollView>(&ScrollView::initWithViewSize, viewSize, container);
}

ScrollView::~ScrollView() {
  // Our animations call back into us; they must not outlive us.
  if (container_ != nullptr) container_->stopAllActions();
  safeRelease(container_);
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
  if (!Layer::init()) return false;
  // Without a container from the caller a plain layer is made. It is placed by its lower-left
  // corner, as the offset arithmetic expects.
  if (container == nullptr) {
    Layer* layer = Layer::create();
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint(Point(0, 0));
    container = layer;
  }
  setViewSize(viewSize);
  swallowsTouches_ = false;  // rows and buttons inside see the same touch
  setTouchMode(TouchMode::OneByOne);
  setTouchEnabled(true);
  touches_.clear();
  delegate_ = nullptr;
  bounceable_ = true;
  clippingToBounds_ = true;
  direction_ = Direction::BOTH;
  // The view size is set before this because setContainer applies viewSize_ once more.
  setContainer(container);
  container_->setPosition(Point(0, 0));
  touchLength_ = 0;
  minScale_ = 0.5f;
  maxScale_ = 1.0f;
  return true;
}

void ScrollView::setContainer(Node* container) {
  if (container == nullptr || container == container_) return;
  if (container_ != nullptr) {
    // Actions on the old container may call back into this view, so they are stopped before it is
    // let go.
    container_->stopAllActions();
    Layer::removeChild(container_, true);
  }
  assignRetained(container_, container);
  container_->ignoreAnchorPointForPosition(false);
  container_->setAnchorPoint(Point(0, 0));
  Layer::addChild(container_);
  setViewSize(viewSize_);
}

void ScrollView::setViewSize(const Size& size) {
  viewSize_ = size;
  // The base method is named here because the view's own setContentSize resizes the container
  // instead.
  Node::setContentSize(size);
  updateInset();
}

void ScrollView::setContentSize(const Size& size) {
  if (container_ == nullptr) {
    Node::setContentSize(size);  // Layer::init sizes us before the container exists
    return;
  }
  container_->setContentSize(size);
  updateInset();
}

Size ScrollView::getContainerSize() const {
  return container_ != nullptr ? container_->getContentSize() : Size();
}

void ScrollView::updateInset() {
  // The insets follow the container's current size: callers often size the
  // container itself after handing it over, and stale insets would stop a
  // drag short of the content.
}

// Content smaller than the view rests at the minimum offset, which then lies
// beyond the maximum; the drag range spans both, so that such content follows
// the finger from where it rests instead of jumping to a limit.
Point ScrollView::maxInset() const {
  // For a view 200 wide and content 100 wide, the maximum offset is 0 and the minimum is 100. The
  // drag range then runs from 0 to 100, plus the bounce margin at both ends.
  const Point hi = maxContainerOffset(), lo = minContainerOffset();
  return Point(std::max(hi.x, lo.x) + viewSize_.width * kInsetRatio,
               std::max(hi.y, lo.y) + viewSize_.height * kInsetRatio);
}

Point ScrollView::minInset() const {
  const Point hi = maxContainerOffset(), lo = minContainerOffset();
  return Point(std::min(hi.x, lo.x) - viewSize_.width * kInsetRatio,
               std::min(hi.y, lo.y) - viewSize_.height * kInsetRatio);
}

Point ScrollView::getContentOffset() const {
  return container_ != nullptr ? container_->getPosition() : Point();
}

Point ScrollView::maxContainerOffset() const { return Point(0, 0); }

Point ScrollView::minContainerOffset() const {
  if (container_ == nullptr) return Point();
  const Size& c = container_->getContentSize();
  // This offset brings the content's far edge to the view's far edge. A view of 200 over content
  // of 500 at scale 1 gives -300; at scale 0.5 it gives -50.
  return Point(viewSize_.width - c.width * container_->getScaleX(),
               viewSize_.height - c.height * container_->getScaleY());
}

void ScrollView::reportScroll() {
  if (delegate_ != nullptr) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kBounceDuration);
    return;
  }
  Point o = offset;
  // Without bouncing the offset is held within the limits. The minimum is applied last, so content
  // smaller than the view stays at the minimum, with its top at the top of the view.
  if (!bounceable_) {
    const Point minOffset = minContainerOffset(), maxOffset = maxContainerOffset();
    o.x = std::max(minOffset.x, std::min(maxOffset.x, o.x));
    o.y = std::max(minOffset.y, std::min(maxOffset.y, o.y));
  }
  container_->setPosition(o);
  reportScroll();
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float duration) {
  // An explicit target wins over the glide of a released drag; without this
  // a paging snap would fight the glide until it faded out.
  stopGlide();
  // A scroll still running is replaced, not queued, so two moves do not pull at the container
  // together.
  container_->stopActionByTag(kAnimatedScrollTag);
  Action* move = Sequence::create(MoveTo::create(duration, offset),
                                  CallFunc::create([this] { stoppedAnimatedScroll(); }));
  move->setTag(kAnimatedScrollTag);
  container_->runAction(move);
  animating_ = true;
  // MoveTo changes the position without passing through setContentOffset, so this scheduled method
  // reports the movement to the delegate while the action runs.
  schedule(schedule_selector(ScrollView::performedAnimatedScroll));
}

void ScrollView::performedAnimatedScroll(float) {
  // Once a finger drags, onTouchMoved reports through setContentOffset and this reporting is no
  // longer needed.
  if (dragging_) {
    unschedule(schedule_selector(ScrollView::performedAnimatedScroll));
    return;
  }
  reportScroll();
}

void ScrollView::stoppedAnimatedScroll() {
  animating_ = false;
  unschedule(schedule_selector(ScrollView::performedAnimatedScroll));
  // One last report after the move has ended lets the delegate see the final position with
  // animating_ already false.
  reportScroll();
}

void ScrollView::stopGlide() {
  if (deaccelerating_) {
    deaccelerating_ = false;
    unschedule(schedule_selector(ScrollView::deaccelerateScrolling));
  }
}

void ScrollView::relocateContainer(bool animated) {
  const Point oldPoint = container_->getPosition();
  const Point minOffset = minContainerOffset(), maxOffset = maxContainerOffset();
  float newX = oldPoint.x, newY = oldPoint.y;
  // Only the axes that may scroll are corrected. The minimum wins over the maximum: with limits
  // 100 and 0, an offset of 40 is first lowered to 0 and then raised to 100, the resting place of
  // small content.
  if (direction_ == Direction::BOTH || direction_ == Direction::HORIZONTAL) {
    newX = std::max(std::min(newX, maxOffset.x), minOffset.x);
  }
  if (direction_ == Direction::BOTH || direction_ == Direction::VERTICAL) {
    newY = std::max(std::min(newY, maxOffset.y), minOffset.y);
  }
  if (newX != oldPoint.x || newY != oldPoint.y) setContentOffset(Point(newX, newY), animated);
}

void ScrollView::deaccelerateScrolling(float) {
  if (dragging_) {
    stopGlide();
    return;
  }
  // The last drag step serves as the distance for each frame, so the glide starts at the finger's
  // speed. The frame time is not used.
  container_->setPosition(container_->getPosition() + scrollDistance_);
  // With bouncing on, the glide may run into the margin beyond the limits; with it off, it stops
  // at the limits themselves.
  const Point maxInset = bounceable_ ? this->maxInset() : maxContainerOffset();
  const Point minInset = bounceable_ ? this->minInset() : minContainerOffset();
  const Point pos = container_->getPosition();
  const float newX = std::max(std::min(pos.x, maxInset.x), minInset.x);
  const float newY = std::max(std::min(pos.y, maxInset.y), minInset.y);
  scrollDistance_ = (scrollDistance_ - Point(newX - pos.x, newY - pos.y)) * kDeaccelerateRate;
  setContentOffset(Point(newX, newY));
  if (!deaccelerating_) return;  // the delegate took over (an animated snap)
  // The glide ends when it is slow on both axes or has reached a limit on either one. The
  // relocation then animates the content back out of the bounce margin, and does nothing if the
  // content is already in range.
  if ((std::fabs(scrollDistance_.x) <= kDeaccelerateDistance &&
       std::fabs(scrollDistance_.y) <= kDeaccelerateDistance) ||
      newY >= maxInset.y || newY <= minInset.y || newX >= maxInset.x || newX <= minInset.x) {
    stopGlide();
    relocateContainer(true);
  }
}

void ScrollView::setZoomScale(float scale) {
  if (container_->getScale() == scale) return;
  // Zoom about the centre of the view, keeping that point of the content still.
  const Point centre = Point(viewSize_.width * 0.5f, viewSize_.height * 0.5f);
  // The content point under the view's centre is noted before scaling and located again
  // afterwards; the difference is how far the container must move. For an unscaled view 200 wide
  // with the container at 0, going from scale 1 to 0.5 moves that point from 100 to 50, so the
  // container shifts by 50.
  const Point oldInContainer = container_->convertToNodeSpace(convertToWorldSpace(centre));
  container_->setScale(std::max(minScale_, std::min(maxScale_, scale)));
  const Point newCentre = convertToNodeSpace(container_->convertToWorldSpace(oldInContainer));
  updateInset();
  const Point offset = centre - newCentre;
  if (delegate_ != nullptr) delegate_->scrollViewDidZoom(this);
  setContentOffset(container_->getPosition() + offset);
}

void ScrollView::setZoomScale(float scale, bool animated) {
  if (animated)
    setZoomScaleInDuration(scale, kBounceDuration);
  else
    setZoomScale(scale);
}

void ScrollView::setZoomScaleInDuration(float scale, float duration) {
  // Without a positive duration there is nothing to spread over frames, so the zoom is applied at
  // once.
  if (duration <= 0) {
    setZoomScale(scale);
    return;
  }
  container_->stopActionByTag(kAnimatedZoomTag);
  // Stepping the zoom through setZoomScale keeps the centre still on every frame.
  const float from = getZoomScale();
  struct Zoom : ActionInterval {
    ScrollView* view = nullptr;
    float from = 1, to = 1;
    Zoom* clone() const override {
      Zoom* z = new Zoom();
      z->initWithDuration(duration_);
      z->view = view;
      z->from = from;
      z->to = to;
      z->autorelease();
      return z;
    }
    Zoom* reverse() const override { return nullptr; }
    // Interpolates between the two scales as t goes from 0 to 1: from 1 to 0.5, a t of 0.5 gives
    // 0.75. setZoomScale still limits each step to the allowed range.
    void update(float t) override { view->setZoomScale(from + (to - from) * t); }
  };
  Zoom* z = new Zoom();
  z->initWithDuration(duration);
  // This is a plain pointer and keeps no reference to the view. The destructor and setContainer
  // stop the container's actions, so the zoom does not outlive its view.
  z->view = this;
  z->from = from;
  z->to = scale;
  z->autorelease();
  z->setTag(kAnimatedZoomTag);
  container_->runAction(z);
}

float ScrollView::getZoomScale() const { return container_->getScale(); }

Rect ScrollView::getViewRect() const {
  Point screenPos = convertToWorldSpace(Point(0, 0));
  float sx, sy;
  accumulatedScale(this, &sx, &sy);
  // A mirrored view still covers a positive rectangle.
  if (sx < 0) {
    // With a negative scale the origin is the right edge. A view 200 wide at x 300 with scale -1
    // covers 100 to 300, so x moves to 100.
    screenPos.x += viewSize_.width * sx;
    sx = -sx;
  }
  if (sy < 0) {
    screenPos.y += viewSize_.height * sy;
    sy = -sy;
  }
  return Rect(screenPos.x, screenPos.y, viewSize_.width * sx, viewSize_.height * sy);
}

bool ScrollView::isNodeVisible(Node* node) const {
  // The box is given in the parent's space, so a node without a parent has no place on screen and
  // counts as not visible.
  if (node == nullptr || node->getParent() == nullptr) return false;
  Rect box = node->boundingBox();
  Point a = node->getParent()->convertToWorldSpace(box.origin);
  Point b = node->getParent()->convertToWorldSpace(Point(box.getMaxX(), box.getMaxY()));
  // A mirrored ancestor can swap the two corners; taking the smaller coordinates and absolute
  // sizes keeps the rectangle positive.
  Rect world(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  return getViewRect().intersectsRect(world);
}

void ScrollView::setTouchEnabled(bool enabled) {
  Layer::setTouchEnabled(enabled);
  if (!enabled) {
    // The fingers being followed are forgotten as well, so one that is still down has no effect if
    // touch is enabled again before it lifts.
    dragging_ = false;
    touchMoved_ = false;
    touches_.clear();
  }
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
  if (!isVisibleInHierarchy()) return false;
  // Once a one-finger drag has moved, further fingers are refused, so a drag under way does not
  // turn into a pinch. Touches starting outside the visible rectangle are refused too.
  if (touches_.size() > 2 || touchMoved_ || !getViewRect().containsPoint(touch->getLocation())) return false;
  if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) touches_.push_back(touch);
  if (touches_.size() == 1) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    touchMoved_ = false;
    dragging_ = true;
    // A drag whose first move leaves the view sets touchMoved_ but no new distance. Starting from
    // zero keeps its release from gliding with the speed of an earlier drag.
    scrollDistance_ = Point(0, 0);
    touchLength_ = 0;
    stopGlide();
    if (animating_) {
      // The finger wins over a snap still under way; left running, the
      // snap would pull the content back under it for the rest of its time.
      container_->stopActionByTag(kAnimatedScrollTag);
      animating_ = false;
      unschedule(schedule_selector(ScrollView::performedAnimatedScroll));
    }
  } else if (touches_.size() == 2) {
    Point a = container_->convertTouchToNodeSpace(touches_[0]);
    Point b = container_->convertTouchToNodeSpace(touches_[1]);
    touchPoint_ = convertToNodeSpace(container_->convertToWorldSpace((a + b) * 0.5f));
    touchLength_ = convertTouchToNodeSpace(touches_[0]).getDistance(convertTouchToNodeSpace(touches_[1]));
    // Clearing this switches onTouchMoved from dragging to pinching. It stays clear when one of
    // the two fingers lifts, so the remaining finger does not scroll by itself.
    dragging_ = false;
  }
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
  if (!isVisibleInHierarchy()) return;
  if (std::find(touches_.begin(), touches_.end(), touch) == touches_.end()) return;
  if (touches_.size() == 1 && dragging_) {
    touchMoved_ = true;
    const Point newPoint = convertTouchToNodeSpace(touch);
    Point moveDistance = newPoint - touchPoint_;
    // The point is advanced before the bounds test. Otherwise the content would jump by the whole
    // distance covered outside when the finger came back into the view.
    touchPoint_ = newPoint;
    if (!getViewRect().containsPoint(convertToWorldSpace(newPoint))) return;
    switch (direction_) {
      case Direction::VERTICAL:
        moveDistance = Point(0, moveDistance.y);
        break;
      case Direction::HORIZONTAL:
        moveDistance = Point(moveDistance.x, 0);
        break;
      case Direction::NONE:
        moveDistance = Point(0, 0);
        break;
      default:
        break;
    }
    const Point pos = container_->getPosition();
    const Point hi = maxInset(), lo = minInset();
    const float newX = std::max(std::min(pos.x + moveDistance.x, hi.x), lo.x);
    const float newY = std::max(std::min(pos.y + moveDistance.y, hi.y), lo.y);
    // The step is kept with the blocked axis already removed, so the glide after release follows
    // the same direction rule.
    scrollDistance_ = moveDistance;
    setContentOffset(Point(newX, newY));
  } else if (touches_.size() == 2 && !dragging_) {
    const float len = convertTouchToNodeSpace(touches_[0]).getDistance(convertTouchToNodeSpace(touches_[1]));
    // The scale changes by the ratio of the new finger distance to the previous one: from 100 to
    // 80 at zoom 1 gives 0.8. The test avoids dividing by zero when both fingers started at the
    // same point.
    if (touchLength_ > 0) setZoomScale(getZoomScale() * len / touchLength_);
    touchLength_ = len;
  }
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
  if (!isVisibleInHierarchy()) return;
  auto it = std::find(touches_.begin(), touches_.end(), touch);
  if (it == touches_.end()) return;
  // Only the last finger of a drag that moved starts a glide, so the count is checked before the
  // touch is erased.
  if (touches_.size() == 1 && touchMoved_) {
    deaccelerating_ = true;
    schedule(schedule_selector(ScrollView::deaccelerateScrolling));
  }
  touches_.erase(it);
  if (touches_.empty()) {
    // This must be false before the first glide step, since deaccelerateScrolling stops at once
    // while a drag is on.
    dragging_ = false;
    touchMoved_ = false;
  }
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
  if (!isVisibleInHierarchy()) return;
  auto it = std::find(touches_.begin(), touches_.end(), touch);
  if (it == touches_.end()) return;
  // The bookkeeping matches onTouchEnded, but a cancelled drag starts no glide.
  touches_.erase(it);
  if (touches_.empty()) {
    dragging_ = false;
    touchMoved_ = false;
  }
}

void ScrollView::onExit() {
  // A view taken off the scene forgets its fingers, so it does not come back in the middle of a
  // drag.
  touches_.clear();
  dragging_ = false;
  touchMoved_ = false;
  Layer::onExit();
}

void ScrollView::cleanup() {
  stopGlide();
  // Cleared so that a later touch does not take an abandoned snap for one still running.
  animating_ = false;
  Layer::cleanup();
}

void ScrollView::addChild(Node* child) { addChild(child, child != nullptr ? child->getLocalZOrder() : 0); }

void ScrollView::addChild(Node* child, int zOrder) {
  addChild(child, zOrder, child != nullptr ? child->getTag() : kInvalidTag);
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
  if (child == nullptr) return;
  // The container itself is a direct child of the view, and so is anything added before a
  // container exists; other nodes are passed on to the container.
  if (child == container_ || container_ == nullptr) {
    Layer::addChild(child, zOrder, tag);
    return;
  }
  // Content goes into the container, placed by its lower-left corner.
  child->ignoreAnchorPointForPosition(false);
  child->setAnchorPoint(Point(0, 0));
  container_->addChild(child, zOrder, tag);
}

void ScrollView::describeExtra(std::string& out) const {
  char buf[160];
  Point o = getContentOffset();
  std::snprintf(buf, sizeof(buf), " view=%gx%g offset=%g,%g dragging=%d", viewSize_.width, viewSize_.height,
                o.x, o.y, dragging_ ? 1 : 0);
  out += buf;
}

}  // namespace engine
