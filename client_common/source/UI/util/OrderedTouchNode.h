// Touch-order templates.
//
// OrderedTouchNodeT<Base>: a layer that takes a touch only while it is the
// top-most registered ordered-touch node; it then decides between a tap inside
// (claimed by default) and a tap outside (passed on by default).
// ClickOutsideToCloseT<Base>: an OrderedTouchNodeT<Base> that closes itself on a tap outside and
// passes that tap on, so the same tap also reaches what lies below. ClickEventNodeT<Base, N>: a
// node with its own touch delegate at priority N, told when it is touched and when a touch ends on
// it.
//
// Inside means 0 < x < width and 0 < y < height in the node's own space: the
// conversion into node space already undoes the node's scale.
#pragma once

#include "UI/util/TopItemRegistry.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/Types.h"

namespace uikit_detail {

inline bool strictlyInside(engine::Node* node, engine::Touch* touch) {
  const engine::Point p = node->convertTouchToNodeSpace(touch);
  const engine::Size& size = node->getContentSize();
  return p.x > 0 && p.x < size.width && p.y > 0 && p.y < size.height;
}

}  // namespace uikit_detail

template <class Base>
class OrderedTouchNodeT : public Base {
 public:
  OrderedTouchNodeT() { OrderedTouchNodeT_addItem(this); }
  ~OrderedTouchNodeT() override { OrderedTouchNodeT_removeItem(this); }

  void onEnter() override {
    this->setTouchMode(engine::TouchMode::OneByOne);
    this->setTouchEnabled(true);
    Base::onEnter();
  }

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override {
    if (OrderedTouchNodeT_getTopItem() != this) return false;
    return hitTest(touch) ? onInsideClicked(touch, event) : onOutsideClicked(touch, event);
  }

  virtual bool hitTest(engine::Touch* touch) { return uikit_detail::strictlyInside(this, touch); }
  virtual bool onInsideClicked(engine::Touch*, engine::Event*) { return true; }
  virtual bool onOutsideClicked(engine::Touch*, engine::Event*) { return false; }
};

template <class Base>
class ClickOutsideToCloseT : public OrderedTouchNodeT<Base> {
 public:
  bool onOutsideClicked(engine::Touch*, engine::Event*) override {
    this->removeFromParentAndCleanup(true);
    return false;  // not claimed: the tap also reaches what lies below
  }
};

template <class Base, int N>
class ClickEventNodeT : public Base, public engine::TouchDelegate {
 public:
  void onEnter() override {
    Base::onEnter();
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, N, true);
  }
  void onExit() override {
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    Base::onExit();
  }

  bool onTouchBegan(engine::Touch* touch, engine::Event*) override {
    if (!hitTest(touch)) return false;
    onTouched();
    return true;
  }
  void onTouchEnded(engine::Touch* touch, engine::Event*) override {
    if (hitTest(touch)) onClicked();
  }

  virtual bool hitTest(engine::Touch* touch) { return uikit_detail::strictlyInside(this, touch); }
  virtual void onTouched() {}
  virtual void onClicked() {}
};
