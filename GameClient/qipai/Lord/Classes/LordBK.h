// CLordBK: the Dou Di Zhu table's background: the tiled cloth, the logo and the
// frame along the top edge.
#pragma once

#include "engine/Layer.h"

class CLordBK : public engine::Layer {
 public:
  ENGINE_CREATE_FUNC(CLordBK)
  bool init() override;
};
