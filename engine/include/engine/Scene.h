// Scene: the root of a tree shown by the director. Window-sized, anchored at
// (0.5, 0.5) with the anchor ignored for its position.
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
 public:
  ENGINE_CREATE_FUNC(Scene)
  Scene();
  bool init() override;
  const char* typeName() const override { return "Scene"; }
};

}  // namespace engine
