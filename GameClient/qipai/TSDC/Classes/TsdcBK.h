// TSDC::CTsdcBK: the Tangshan table's cloth, logo and the two top corners.
#pragma once

#include "engine/Layer.h"

namespace TSDC {

class CTsdcBK : public engine::Layer {
 public:
  ENGINE_CREATE_FUNC(CTsdcBK)
  bool init() override;
};

}  // namespace TSDC
