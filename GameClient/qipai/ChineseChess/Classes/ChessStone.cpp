/*
 * Builds the sprite for one stone and changes how it looks when selected or marked. create hands
 * the stone to the autorelease pool once initStone has accepted the type and loaded the picture,
 * and deletes it otherwise. The select mark starts hidden, and a stone still works when the mark
 * or the shadow cannot be made. The board position is kept in grid points and turned into screen
 * units on request, from the current window size.
 */
#include "ChessStone.h"

#include "ChessBoardGeometry.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace CCHESS {

#define CCHESS_STONE_PICTURES                                                    \
  "game/chinesechess/chess/rshuai.png", "game/chinesechess/chess/rshi.png",      \
      "game/chinesechess/chess/rxiang.png", "game/chinesechess/chess/rma.png",   \
      "game/chinesechess/chess/rche.png", "game/chinesechess/chess/rpao.png",    \
      "game/chinesechess/chess/rbing.png", "game/chinesechess/chess/bjiang.png", \
      "game/chinesechess/chess/bshi.png", "game/chinesechess/chess/bxiang.png",  \
      "game/chinesechess/chess/bma.png", "game/chinesechess/chess/bche.png",     \
      "game/chinesechess/chess/bpao.png", "game/chinesechess/chess/bzu.png"
const char* const stonePic[14] = {CCHESS_STONE_PICTURES};
const char* const stoneLittle[14] = {CCHESS_STONE_PICTURES};
#undef CCHESS_STONE_PICTURES

Stone* Stone::create(int type, bool isRed) {
  Stone* stone = new Stone();
  if (stone->initStone(type, isRed)) {
    stone->autorelease();
    return stone;
  }
  delete stone;
  return nullptr;
}

bool Stone::initStone(int type, bool isRed) {
  if (type < 0 || type > 6) return false;
  // Black pictures follow the seven red ones: type 4 reads entry 4 for red and entry 4 + 7 = 11
  // for black.
  if (!initWithFile(stonePic[isRed ? type : type + 7])) return false;
  m_type = type;
  m_isRed = isRed;
  m_selectMark = engine::Sprite::create("game/chinesechess/playing/select.png");
  if (m_selectMark != nullptr) {
    m_selectMark->setPosition(37, 42);
    m_selectMark->setVisible(false);
    addChild(m_selectMark);
  }
  if (engine::Sprite* shadow = engine::Sprite::create("game/chinesechess/touying.png")) {
    shadow->setPosition(37, 37);
    addChild(shadow, -1);
  }
  return true;
}

int Stone::getRealX() const { return StoneRealX(engine::Director::getInstance()->getWinSize().width, m_x); }
int Stone::getRealY() const { return StoneRealY(engine::Director::getInstance()->getWinSize().height, m_y); }

void Stone::SetIsSelect(bool selected) {
  // The drawing order below moves by a relative step, so a repeated call must stop here or the
  // stone would shift one order further each time.
  if (selected == m_selected) return;
  m_selected = selected;
  setScale(selected ? 1.2f : 1.0f);
  setLocalZOrder(getLocalZOrder() + (selected ? 1 : -1));
}

void Stone::ShowSelectMark(bool shown) {
  if (m_selectMark != nullptr) m_selectMark->setVisible(shown);
}

bool Stone::IsSelectMarkShown() const { return m_selectMark != nullptr && m_selectMark->isVisible(); }

}  // namespace CCHESS
