// Touches and the touch dispatcher.
//
// Targeted (one-by-one) delegates are asked in ascending priority; at equal
// priority the delegate registered later is asked first. A delegate that
// claims a touch (onTouchBegan returns true) receives its moves and end; when
// it swallows, no delegate after it sees that touch. Standard (all-at-once)
// delegates then receive the touches nobody swallowed. Delegates added during
// a dispatch take part from the next touch event; delegates removed during a
// dispatch (also by their own handler) are not called again. A registered
// delegate that is an engine object is retained until it is removed (and so
// outlives its own handler); any other delegate must unregister before it is
// destroyed.
// Locations are window (design) coordinates, origin at the lower left.
#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Touch : public Ref {
 public:
  int getID() const { return id_; }
  Point getLocation() const { return location_; }
  Point getPreviousLocation() const { return previous_; }
  Point getStartLocation() const { return start_; }
  Point getDelta() const { return location_ - previous_; }
  // Screen coordinates of the frame (pixels, origin at the top left).
  Point getLocationInView() const;
  Point getPreviousLocationInView() const;
  Point getStartLocationInView() const;
  // Starts a touch at a window point, or moves it there.
  void setTouchInfo(int id, const Point& windowPoint);
  void moveTo(const Point& windowPoint);

 private:
  int id_ = 0;
  Point location_;
  Point previous_;
  Point start_;
};

// Passed along with touches; carries nothing in the headless engine.
class Event {};

class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;
  // Targeted delivery.
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // Standard delivery.
  virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
  virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
};

class TouchDispatcher : public Ref {
 public:
  enum class Phase { Began, Moved, Ended, Cancelled };

  TouchDispatcher();
  ~TouchDispatcher() override;

  void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
  void addStandardDelegate(TouchDelegate* delegate, int priority);
  void removeDelegate(TouchDelegate* delegate);
  void removeAllDelegates();
  void setPriority(int priority, TouchDelegate* delegate);
  bool isRegistered(TouchDelegate* delegate) const;
  int getPriority(TouchDelegate* delegate) const;
  // Delegates in the order they are asked (pending additions excluded).
  std::vector<TouchDelegate*> targetedDelegates() const;
  std::size_t delegateCount() const;

  void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
  bool isDispatchEvents() const { return dispatchEvents_; }
  bool isDispatching() const { return dispatching_ > 0; }

  void touchesBegan(const std::vector<Touch*>& touches);
  void touchesMoved(const std::vector<Touch*>& touches);
  void touchesEnded(const std::vector<Touch*>& touches);
  void touchesCancelled(const std::vector<Touch*>& touches);

 private:
  struct Handler;
  void dispatch(const std::vector<Touch*>& touches, Phase phase);
  void insertHandler(const std::shared_ptr<Handler>& handler);
  void addHandler(TouchDelegate* delegate, int priority, bool swallows, bool standard);
  void applyPending();
  std::vector<std::shared_ptr<Handler>> targeted_;
  std::vector<std::shared_ptr<Handler>> standard_;
  std::vector<std::shared_ptr<Handler>> pending_;
  unsigned long sequence_ = 0;
  int dispatching_ = 0;
  bool dispatchEvents_ = true;
  std::vector<Ref*> deferredReleases_;
};

}  // namespace engine
