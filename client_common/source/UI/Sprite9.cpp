/*
 * Loads nine images as child sprites, then places and tiles them each time the content size is
 * set. init ends by calling setContentSize, so creation and later resizing go through the same
 * layout. The layout changes anchors, positions and texture rectangles, and scales no piece.
 */
#include "UI/Sprite9.h"

#include "engine/engine.h"

#include <algorithm>

CSprite9* CSprite9::create(const SPRITE9_INFO& info) {
  using Init = bool (CSprite9::*)(const SPRITE9_INFO&);
  return engine::createWith<CSprite9>(static_cast<Init>(&CSprite9::init), info);
}

bool CSprite9::init(const SPRITE9_INFO& info) {
  engine::Resources::ScopedCaller caller("CSprite9::init");
  if (!engine::LayerRGBA::init()) return false;
  ignoreAnchorPointForPosition(false);
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  m_keepLayout = info.keepLayout;
  // images and m_pieces share the order of the Piece enum; an image that fails to load leaves a
  // null entry.
  for (int i = 0; i < PieceCount; ++i) {
    m_pieces[i] = engine::Sprite::create(info.images[i].c_str());
    if (m_pieces[i]) addChild(m_pieces[i]);
  }
  setContentSize(info.size);
  return true;
}

void CSprite9::setContentSize(const engine::Size& size) {
  layout(size);
  engine::LayerRGBA::setContentSize(size);
}

void CSprite9::layout(const engine::Size& size) {
  // One missing piece cancels the whole layout, so the code below can use all nine pointers
  // unchecked; setContentSize still stores the size.
  for (engine::Sprite* piece : m_pieces) {
    if (!piece) return;
  }
  const engine::Size corner = m_pieces[BottomLeft]->getContentSize();
  if (m_keepLayout != 0) return;
  const float a = corner.width;
  const float d = corner.height;
  const float w = size.width;
  const float h = size.height;
  // With 20 x 20 corners, a size of 200 x 100 gives 160 x 60; a width of 30 gives 0 rather than
  // -10.
  const float midW = std::max(0.0f, w - 2 * a);
  const float midH = std::max(0.0f, h - 2 * d);

  struct Place {
    Piece piece;
    float ax, ay, x, y;
  };
  const Place places[] = {
      {BottomLeft, 0, 0, 0, 0}, {Bottom, 0, 0, a, 0}, {BottomRight, 1, 0, w, 0},
      {Left, 0, 0, 0, d},       {Center, 0, 0, a, d}, {Right, 1, 0, w, d},
      {TopLeft, 0, 1, 0, h},    {Top, 0, 1, a, h},    {TopRight, 1, 1, w, h},
  };
  for (const Place& p : places) {
    m_pieces[p.piece]->setAnchorPoint(engine::Point(p.ax, p.ay));
    m_pieces[p.piece]->setPosition(engine::Point(p.x, p.y));
  }

  using engine::TexParams;
  // Repeat is set only along the tiled axis. These parameters belong to the texture, so they also
  // affect other sprites that share it.
  const TexParams horizontal = {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_CLAMP_TO_EDGE};
  const TexParams vertical = {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_REPEAT};
  const TexParams both = {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
  for (Piece piece : {Bottom, Top}) {
    m_pieces[piece]->getTexture()->setTexParameters(horizontal);
    m_pieces[piece]->setTextureRect(engine::Rect(0, 0, midW, d));
  }
  for (Piece piece : {Left, Right}) {
    m_pieces[piece]->getTexture()->setTexParameters(vertical);
    m_pieces[piece]->setTextureRect(engine::Rect(0, 0, a, midH));
  }
  m_pieces[Center]->getTexture()->setTexParameters(both);
  m_pieces[Center]->setTextureRect(engine::Rect(0, 0, midW, midH));
}
