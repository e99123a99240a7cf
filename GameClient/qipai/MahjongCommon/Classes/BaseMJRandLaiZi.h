// BaseMJRandLaiZi: the slot-machine strip played after the deal in a rule set
// with a wild tile. Thirteen random tiles roll by and the strip stops on the
// indicator tile: a 3 s move (ease in-out, rate 2), a 2 s pause, then
// OnAniFinished removes the decoys and hands the reveal to its owner's
// finish callback; the owner removes the reveal in the end. The timeline runs
// on the engine's frame clock, so a reset that removes the reveal with
// cleanup stops it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "BaseMJCard.h"
#include "MJCreate.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class BaseMJRandLaiZi : public engine::Sprite {
 public:
  using FinishCallback = std::function<void(BaseMJRandLaiZi*)>;

  using engine::Sprite::init;
  virtual bool init(uint8_t card);
  virtual BaseMJCard* CreateMJCard(uint8_t card, int seat, int type) = 0;
  void OnAniFinished();

  void SetFinishCallback(const FinishCallback& callback) { finish_ = callback; }
  const std::vector<BaseMJCard*>& GetDecoys() const { return decoys_; }
  engine::Node* GetStrip() const { return strip_; }

 protected:
  FinishCallback finish_;
  std::vector<BaseMJCard*> decoys_;
  engine::Node* strip_ = nullptr;
};
