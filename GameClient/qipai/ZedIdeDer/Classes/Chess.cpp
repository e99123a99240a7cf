/*
 * Draws pieces, the selection frame and short frame effects on the board, all placed through the
 * same mapping between cells and screen points. A Chess node stacks background, face and mark
 * sprites and remembers the cell it belongs to, apart from where it is drawn. FocusFrame owns the
 * choice of one highlighted cell, and the effect functions build sprites that play once and remove
 * themselves.
 */
#include "Chess.h"

#include <cmath>

#include "ZHZCommon.h"
#include "util/MyLog.h"
#include "engine/ActionInstant.h"

namespace ZedIdeDer {

namespace {

const float kCellWidth = 54.4f;
const float kCellHeight = 55.4f;

// Arms 1, 2 and 3 give 'a', 'b' and 'c'; any other value falls back to 'a'.
char ArmLetter(int arm) { return arm >= 1 && arm <= 3 ? static_cast<char>('a' + arm - 1) : 'a'; }

std::string FacePath(CHESS piece) {
  return ZHZ_resPathFormat("chess/font_%s_%c.png", ChessRankWord(ChessRankOf(piece)),
                           ArmLetter(ChessSuitOf(piece)));
}

}  // namespace

// Cell (5, 8), the middle of the 11 by 17 board, lands at (cx - 3, cy + 1.2), close to the
// screen's centre.
engine::Point ZHZ_convertToCCP(SMALL_POINT point) {
  const Screen s = ZHZ_screen();
  return engine::Point(s.cx - 275 + point.x * kCellWidth, s.cy - 442 + point.y * kCellHeight);
}

bool ZHZ_convertToCell(const engine::Point& location, SMALL_POINT& cell) {
  const Screen s = ZHZ_screen();
  // Half a cell is added so that truncation picks the nearest centre. A touch 30 units right of
  // column 0 gives 57.2 / 54.4 = 1.05, so column 1; one 20 units right gives 0.87, so column 0.
  const float fx = (location.x - (s.cx - 275) + kCellWidth / 2) / kCellWidth;
  const float fy = (location.y - (s.cy - 442) + kCellHeight / 2) / kCellHeight;
  // Truncation toward zero, as the cell rule says; a NaN or a far touch fails.
  if (!(fx > -1 && fx < 11) || !(fy > -1 && fy < 17)) return false;
  // The range is tested before the casts because converting a float that does not fit an int is
  // undefined.
  const int x = static_cast<int>(fx);
  const int y = static_cast<int>(fy);
  if (x < 0 || x > 10 || y < 0 || y > 16) return false;
  cell = SMALL_POINT{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
  return true;
}

// ---- Chess ----

Chess* Chess::create(int view, CHESS piece, SMALL_POINT point) {
  Chess* chess = new Chess();
  if (chess->init(view, piece, point)) {
    chess->autorelease();
    return chess;
  }
  delete chess;
  return nullptr;
}

bool Chess::init(int view, CHESS piece, SMALL_POINT point) {
  if (!engine::Node::init()) return false;
  setContentSize(engine::Size(51, 51));
  setAnchorPoint(engine::Point(0.5f, 0.5f));
  setCascadeOpacityEnabled(true);
  // The fields start at view -1 and piece 255, so this first call sees both as changed and makes
  // both sprites.
  setChess(view, piece);
  setPosition(point);
  return true;
}

void Chess::setChess(int view, CHESS piece) {
  if (view != m_view) {
    if (m_bg != nullptr) m_bg->removeFromParent();
    m_bg = engine::Sprite::create(ZHZ_resPathFormat("chess/bg%d.png", view));
    if (m_bg != nullptr) {
      m_bg->setPosition(25.5f, 25.5f);
      addChild(m_bg, 0);
    }
    // Stored even if the image failed to load, so the same view is not tried again on the next
    // call.
    m_view = view;
  }
  if (piece != m_chess) {
    if (m_face != nullptr) m_face->removeFromParent();
    m_face = engine::Sprite::create(FacePath(piece));
    if (m_face != nullptr) {
      m_face->setPosition(25.5f, 25.5f);
      addChild(m_face, 1);
    }
    m_chess = piece;
  }
}

void Chess::setPosition(SMALL_POINT point) {
  m_cell = point;
  engine::Node::setPosition(ZHZ_convertToCCP(point));
}

void Chess::moveTo(SMALL_POINT point) {
  // The cell changes at once while the sprite takes 0.2 s to arrive, so cell() already names the
  // destination during the move.
  m_cell = point;
  runAction(engine::MoveTo::create(0.2f, ZHZ_convertToCCP(point)));
}

void Chess::setMark(int n) {
  if (m_mark != nullptr) m_mark->removeFromParent();
  m_mark = nullptr;
  // The value is kept even when no image can be made, so mark() reports what was asked for.
  m_markValue = n;
  if (n == 0) return;
  m_mark = engine::Sprite::create(ZHZ_resPathFormat("mark/m_%d.png", n));
  if (m_mark != nullptr) {
    m_mark->setPosition(10, -10);
    addChild(m_mark, 2);
  }
}

// ---- FocusFrame ----

void FocusFrame::show(engine::Node* parent, SMALL_POINT point, int type) {
  // Removes the previous frame first, so one FocusFrame never shows two.
  clear();
  const char* image = type == MOVE    ? "chess/frame_move.png"
                      : type == FIGHT ? "chess/frame_fight.png"
                                      : "chess/frame_layout.png";
  // The selection is recorded before the image loads and holds even if that fails.
  m_cell = point;
  m_shown = true;
  m_sprite = engine::Sprite::create(ZHZ_resPath(image));
  if (m_sprite == nullptr) return;
  m_sprite->setPosition(ZHZ_convertToCCP(point));
  // Move and fight frames fade out and in over 1 s without a pause; any other type stays steady
  // for 2 s between blinks of 0.4 s.
  engine::ActionInterval* blink = type == MOVE || type == FIGHT
                                      ? static_cast<engine::ActionInterval*>(engine::Sequence::create(
                                            engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)))
                                      : static_cast<engine::ActionInterval*>(engine::Sequence::create(
                                            engine::DelayTime::create(2.0f), engine::FadeOut::create(0.2f),
                                            engine::FadeIn::create(0.2f)));
  m_sprite->runAction(engine::RepeatForever::create(blink));
  // The high z order keeps the frame above the pieces.
  parent->addChild(m_sprite, 1000000);
}

void FocusFrame::clear() {
  if (m_sprite != nullptr) m_sprite->removeFromParentAndCleanup(true);
  m_sprite = nullptr;
  m_cell = SMALL_POINT{0, 0};
  m_shown = false;
}

// ---- effects ----

engine::Animation* effect_createAnimation(engine::Sprite*& sprite, const char* name, int first, int count) {
  engine::Animation* animation = engine::Animation::create();
  sprite = nullptr;
  for (int i = first; i < first + count; ++i) {
    const std::string frame = ZHZ_resPathFormat("effect/%s%02d.png", name, i);
    animation->addSpriteFrameWithFileName(frame);
    // The first frame doubles as the sprite's starting image. If it cannot be loaded, or count is
    // 0, sprite stays null, and callers test that rather than the returned animation.
    if (i == first) sprite = engine::Sprite::create(frame);
  }
  if (sprite == nullptr) Kestov::MyLogError(kTableLogTag, "effect_createAnimation: %s", name);
  return animation;
}

engine::Sprite* effect_runSequenceFrameAnimation(const char* name, int first, int count, float delay) {
  engine::Sprite* sprite = nullptr;
  engine::Animation* animation = effect_createAnimation(sprite, name, first, count);
  if (sprite == nullptr) return nullptr;
  animation->setDelayPerUnit(delay);
  // The sprite removes itself after the last frame, so a caller should not count on it beyond
  // count * delay seconds of play.
  sprite->runAction(
      engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
  return sprite;
}

engine::Sprite* effect_playSmog(const engine::Point& point) {
  // Plays smog01.png to smog06.png at 0.1 s each, 0.6 s in all.
  engine::Sprite* sprite = effect_runSequenceFrameAnimation("smog", 1, 6, 0.1f);
  if (sprite == nullptr) return nullptr;
  sprite->setScale(1.5f);
  sprite->setPosition(point);
  return sprite;
}

engine::Sprite* effect_playExplosion(const engine::Point& point) {
  engine::Sprite* sprite = effect_runSequenceFrameAnimation("explosion", 1, 10, 0.1f);
  if (sprite == nullptr) return nullptr;
  // Drawn 10 units to the right of the given point.
  sprite->setPosition(point + engine::Point(10, 0));
  return sprite;
}

}  // namespace ZedIdeDer
