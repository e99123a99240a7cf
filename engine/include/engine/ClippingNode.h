#pragma once
// A node whose children are shown only where its stencil is. The stencil is
// not a child: it is retained, follows the clipping node's lifecycle (it
// enters and leaves the stage with it, so its actions run) and is placed in
// the clipping node's coordinates. Headless, nothing is masked; the alpha
// threshold and the inverted flag are recorded, and isPointInStencil() answers
// the hit test that clipped content needs (a touch outside the visible window
// must not reach content scrolled out of it).
#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;

  bool init() override;
  virtual bool init(Node* stencil);

  Node* getStencil() const { return stencil_; }
  void setStencil(Node* stencil);

  // Pixels of the stencil with alpha above the threshold count; 1 means the
  // stencil's bounding box counts whole.
  float getAlphaThreshold() const { return alphaThreshold_; }
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  bool isInverted() const { return inverted_; }
  void setInverted(bool inverted) { inverted_ = inverted; }

  // A world point inside the stencil's bounding box (outside, when inverted).
  // Without a stencil nothing is shown, so nothing is inside (everything, when inverted).
  bool isPointInStencil(const Point& worldPoint) const;

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;
  void cleanup() override;

  const char* typeName() const override { return "ClippingNode"; }
  void describeExtra(std::string& out) const override;

 private:
  Node* stencil_ = nullptr;
  float alphaThreshold_ = 1;
  bool inverted_ = false;
};

}  // namespace engine
