// CSprite9: a nine-slice panel built from nine separate images whose edges and
// centre are tiled (texture repeat) rather than stretched.
//
// Layout for a size (w, h), with (a, d) the size of the bottom-left piece as
// the corner size of the whole panel: corners keep their images; bottom and
// top show (w - 2a, d) of their image repeated across, left and right
// (a, h - 2d) repeated up, the centre (w - 2a, h - 2d) repeated both ways.
// A non-zero keep-layout word leaves the pieces where they are.
// For a size below twice the corner size the tiled extents are clamped at 0:
// the edges and the centre vanish and the corners overlap.
#pragma once

#include <string>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

struct SPRITE9_INFO {
  int keepLayout = 0;
  engine::Size size;
  // top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right
  std::string images[9];
};

class CSprite9 : public engine::LayerRGBA {
 public:
  enum Piece { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, PieceCount };

  static CSprite9* create(const SPRITE9_INFO& info);

  using engine::LayerRGBA::init;
  virtual bool init(const SPRITE9_INFO& info);
  void setContentSize(const engine::Size& size) override;

  engine::Sprite* getPiece(int piece) const {
    return piece >= 0 && piece < PieceCount ? m_pieces[piece] : nullptr;
  }

 private:
  void layout(const engine::Size& size);

  int m_keepLayout = 0;
  engine::Sprite* m_pieces[PieceCount] = {};
};
