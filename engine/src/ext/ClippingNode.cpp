/*
 * Keeps a stencil node apart from the ordinary children and tests points against it. As the
 * stencil is not added as a child, its reference, parent link and the enter, exit and cleanup
 * calls are all passed on by hand here.
 */
#include "engine/ClippingNode.h"

#include <cstdio>

namespace engine {

ClippingNode* ClippingNode::create() {
  return createWith<ClippingNode>(static_cast<bool (ClippingNode::*)()>(&ClippingNode::init));
}

ClippingNode* ClippingNode::create(Node* stencil) {
  return createWith<ClippingNode>(static_cast<bool (ClippingNode::*)(Node*)>(&ClippingNode::init), stencil);
}

ClippingNode::~ClippingNode() {
  if (stencil_ != nullptr) {
    // Others may still hold the stencil, and its parent link must not point to a destroyed node.
    stencil_->setParent(nullptr);
    stencil_->release();
  }
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
  if (!Node::init()) return false;
  setStencil(stencil);
  alphaThreshold_ = 1;
  inverted_ = false;
  return true;
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == stencil_) return;
  if (stencil_ != nullptr) {
    // A running node's stencil is running too, so a swap sends the exit and enter calls that the
    // scene change would otherwise bring.
    if (running_) stencil_->onExit();
    stencil_->setParent(nullptr);
  }
  if (stencil != nullptr) {
    // Retained before the old stencil is released, so a node kept alive only by the old one
    // survives the swap.
    stencil->retain();
    // The stencil is placed in our space: its transforms chain to ours.
    stencil->setParent(this);
    if (running_) stencil->onEnter();
  }
  if (stencil_ != nullptr) stencil_->release();
  stencil_ = stencil;
}

// Tests the stencil's content rectangle, not its pixels, so alphaThreshold_ plays no part. Without
// a stencil no point is inside, or every point when inverted.
bool ClippingNode::isPointInStencil(const Point& worldPoint) const {
  bool inside = false;
  if (stencil_ != nullptr) {
    Point p = stencil_->convertToNodeSpace(worldPoint);
    const Size& s = stencil_->getContentSize();
    inside = Rect(0, 0, s.width, s.height).containsPoint(p);
  }
  return inverted_ ? !inside : inside;
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_ != nullptr) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  if (stencil_ != nullptr) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
  // Leaving runs in the reverse order of entering: the stencil goes before the node it is attached
  // to.
  if (stencil_ != nullptr) stencil_->onExitTransitionDidStart();
  Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
  if (stencil_ != nullptr) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_ != nullptr) stencil_->cleanup();
  Node::cleanup();
}

void ClippingNode::describeExtra(std::string& out) const {
  char buf[96];
  std::snprintf(buf, sizeof(buf), " alphaThreshold=%g inverted=%d stencil=%s", alphaThreshold_,
                inverted_ ? 1 : 0, stencil_ != nullptr ? stencil_->typeName() : "none");
  out += buf;
}

}  // namespace engine
