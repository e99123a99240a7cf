// RQMJXianMeng: the panel of the tiles drawn after a won Renqiu game (掀梦),
// a stamp on every tile that counts as meng. A half-dark layer over the
// window with a framed strip; the positions are those of the frame.
#pragma once

#include <string>
#include <vector>

#include "RQMJMessages.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class CSprite9;

namespace RQMJ {

class RQMJXianMeng : public engine::LayerColor {
 public:
  static RQMJXianMeng* create();

  bool init() override;
  // Fields 15 (the tiles) and 16 (the meng positions). A position beyond the
  // tiles still gets its stamp, where such a tile would lie.
  void SetGameEnd(const trelon::MSG_RQMJ_GAMEEND& message);
  void SetTiles(const std::string& tiles, const std::vector<int>& meng);

  CSprite9* GetFrame() const { return frame_; }
  const std::vector<engine::Node*>& GetTiles() const { return tiles_; }
  const std::vector<engine::Sprite*>& GetStamps() const { return stamps_; }

 private:
  CSprite9* frame_ = nullptr;
  std::vector<engine::Node*> tiles_;
  std::vector<engine::Sprite*> stamps_;
};

}  // namespace RQMJ
