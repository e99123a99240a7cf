/*
 * Plays one reported move and then applies its result to the board, and separately plays the death
 * of a leader. A MoveAnimation drives the piece itself with tagged actions: a long two-point path
 * is flown in one go, others are walked by onOneStep, and both end in onArrived, which calls
 * Move_performResult once and adds the effects to the board. DeadAnimation is a chain of timed
 * steps, step1 to step4, that ends by marking the leader dead on its panel and removing itself.
 */
#include "MoveAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Chess.h"
#include "Chessboard.h"
#include "PlayerNode.h"
#include "ZHZCommon.h"
#include "engine/ActionInstant.h"

namespace ZedIdeDer {

namespace {

const int kEffectZ = 1000002;
const int kSmogZ = 1000003;
// The mover's running step; stopped by tag, so a mover removed meanwhile leaves
// nothing dangling.
const int kMoveTag = 0x5A4D;

void RunMove(engine::Node* mover, engine::Action* action) {
  action->setTag(kMoveTag);
  mover->runAction(action);
}

float Distance(SMALL_POINT a, SMALL_POINT b) {
  const float dx = static_cast<float>(a.x) - b.x;
  const float dy = static_cast<float>(a.y) - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

MoveAnimation* MoveAnimation::create(Chessboard* board, int view, const std::vector<SMALL_POINT>& path,
                                     int result) {
  MoveAnimation* animation = new MoveAnimation();
  animation->autorelease();
  animation->init(board, view, path, result);
  return animation;
}

bool MoveAnimation::init(Chessboard* board, int, const std::vector<SMALL_POINT>& path, int result) {
  engine::Node::init();
  m_board = board;
  m_path = path;
  m_result = result;
  // The mover is looked up at the path's first cell, so the board must still be in its state
  // before the move. The reference keeps the piece alive if the board drops it during the walk.
  m_mover = m_path.empty() ? nullptr : board->getChess(m_path.front());
  if (!m_mover) {
    m_finished = true;
    return true;
  }
  sound_play(("move_" + std::to_string(ChessSuitOf(m_mover->chess())) + ".mp3").c_str());
  board->bringChessToTop(m_mover.get());
  const SMALL_POINT first = m_path.front();
  const SMALL_POINT last = m_path.back();
  // A jump of two or more cells on either axis in a two-point path is a flight; a step to a
  // neighbour, diagonal ones included, is not. Flight time follows the distance: 3 cells across
  // and 4 up are 5 cells, so 0.25 seconds.
  m_flight = m_path.size() == 2 && (std::abs(first.x - last.x) > 1 || std::abs(first.y - last.y) > 1);
  if (m_flight) {
    RunMove(m_mover.get(), engine::Sequence::create(
                               engine::MoveTo::create(Distance(first, last) * 0.05f, ZHZ_convertToCCP(last)),
                               engine::CallFunc::create([this] { onArrived(); })));
  } else {
    m_step = 0;
    // This may arrive at once: a path of one cell or of two neighbours is finished before create
    // returns, with its result already applied.
    onOneStep();
  }
  return true;
}

void MoveAnimation::onOneStep() {
  if (m_finished) return;
  ++m_step;
  // The last cell is not walked to here; arrival hands it to Move_performResult. With three cells,
  // the first call moves to m_path[1] and the second, at m_step = 2, arrives.
  if (m_step + 1 >= m_path.size()) {
    onArrived();
    return;
  }
  showArrow(m_path[m_step - 1], m_path[m_step]);
  RunMove(m_mover.get(),
          engine::Sequence::create(engine::MoveTo::create(0.05f, ZHZ_convertToCCP(m_path[m_step])),
                                   engine::CallFunc::create([this] { onOneStep(); })));
}

float MoveAnimation::RotationOf(SMALL_POINT a, SMALL_POINT b) {
  // Only the signs of the differences count, so a long stretch turns like a single step. From (4,
  // 4) to (2, 5) gives dx = -1 and dy = 1, hence 315; equal points give 0.
  const int dx = (b.x > a.x) - (b.x < a.x);
  const int dy = (b.y > a.y) - (b.y < a.y);
  // Clockwise from up (y increases).
  static const float kByDirection[3][3] = {
      // dy = -1, 0, +1
      {225, 270, 315},  // dx = -1
      {180, 0, 0},      // dx = 0
      {135, 90, 45},    // dx = +1
  };
  return kByDirection[dx + 1][dy + 1];
}

void MoveAnimation::showArrow(SMALL_POINT a, SMALL_POINT b) {
  engine::Sprite* arrow =
      engine::Sprite::create(ZHZ_resPath(m_result == 1 ? "chess/arrow1.png" : "chess/arrow2.png"));
  if (arrow == nullptr) return;
  arrow->setPosition(ZHZ_convertToCCP(a));
  arrow->setRotation(RotationOf(a, b));
  addChild(arrow);
}

void MoveAnimation::onArrived() {
  // The flag is set before the board is called, so end() and the action's callback cannot apply
  // the result twice. It is also set from the start for an empty path, which keeps front() and
  // back() from being read there.
  if (m_finished) return;
  m_finished = true;
  if (m_mover) m_mover->stopActionByTag(kMoveTag);
  const SMALL_POINT first = m_path.front();
  const SMALL_POINT last = m_path.back();
  m_board->Move_performResult(first, last, m_result);
  const engine::Point at = ZHZ_convertToCCP(last);
  engine::Sprite* effect = nullptr;
  // Effects hang on the board rather than on this node, so they play on after it is removed.
  // Result 2 gives smog and the sword, 3 smog and the shield, 4 and 5 the explosion and skulls;
  // other results show none.
  if (m_result == 2 || m_result == 3) effect = effect_playSmog(at);
  if (m_result == 4 || m_result == 5) effect = effect_playExplosion(at);
  if (effect != nullptr) m_board->addChild(effect, kSmogZ);
  if (m_result == 3) playShield(at);
  if (m_result == 2) playSword(at);
  if (m_result == 4 || m_result == 5) playSkulls(at);
}

void MoveAnimation::playShield(const engine::Point& at) {
  sound_play("fight_loss.mp3");
  engine::Sprite* shield = engine::Sprite::create(ZHZ_resPath("effect/shield.png"));
  if (shield == nullptr) return;
  shield->setPosition(at);
  shield->setScale(1.1f);
  shield->setOpacity(0);
  shield->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::ScaleTo::create(0.5f, 1.5f), engine::FadeIn::create(0.5f)),
      engine::DelayTime::create(0.8f), engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
  m_board->addChild(shield, kEffectZ);
}

void MoveAnimation::playSword(const engine::Point& at) {
  sound_play("fight_win.mp3");
  engine::Sprite* sword = engine::Sprite::create(ZHZ_resPath("effect/sword.png"));
  if (sword == nullptr) return;
  // The anchor is the lower left corner, so the sword swings about that corner, set 5 units left
  // of and below the target point. It stays hidden for 0.4 seconds, then strikes down from (100,
  // 200) away.
  const engine::Point place = at - engine::Point(5, 5);
  sword->setAnchorPoint(engine::Point(0, 0));
  sword->setScale(1.5f);
  sword->setVisible(false);
  sword->setPosition(place + engine::Point(100, 200));
  sword->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.4f), engine::Show::create(), engine::MoveTo::create(0.05f, place),
      engine::RotateTo::create(0.05f, -20), engine::RotateTo::create(0.05f, 15),
      engine::RotateTo::create(0.05f, -10), engine::RotateTo::create(0.05f, 8),
      engine::RotateTo::create(0.05f, 0), engine::DelayTime::create(0.6f), engine::FadeOut::create(0.2f),
      engine::RemoveSelf::create()));
  m_board->addChild(sword, kEffectZ);
}

void MoveAnimation::playSkulls(const engine::Point& at) {
  sound_play("fight_draw.mp3");
  const float turns[2] = {-15, 15};
  // Each drift is 100 units long and 15 degrees off vertical (100 sin 15 = 25.88, 100 cos 15 =
  // 96.59), matching the skull's turn.
  const engine::Point drifts[2] = {engine::Point(-25.88f, 96.59f), engine::Point(25.88f, 96.59f)};
  for (int i = 0; i < 2; ++i) {
    engine::Sprite* skull = nullptr;
    engine::Animation* animation = effect_createAnimation(skull, "skull", 1, 10);
    if (skull == nullptr) continue;
    animation->setDelayPerUnit(0.05f);
    skull->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    skull->setScale(1.2f);
    skull->setRotation(turns[i]);
    skull->setPosition(at);
    skull->setOpacity(0);
    skull->runAction(
        engine::Spawn::create(engine::FadeIn::create(0.1f), engine::MoveBy::create(1.5f, drifts[i])));
    skull->runAction(engine::Sequence::create(engine::DelayTime::create(0.9f), engine::FadeOut::create(0.6f),
                                              engine::RemoveSelf::create()));
    m_board->addChild(skull, kEffectZ);
  }
}

float MoveAnimation::getLeftTime() const {
  if (m_finished || !m_mover || m_mover->getActionByTag(kMoveTag) == nullptr || m_path.empty()) return 0;
  // An estimate, not a clock: an air piece gets its full flight time however far it has flown. A
  // walk counts the cells left, at most 50: 8 cells at m_step = 3 give 5 * 0.05 + 0.5 = 0.75
  // seconds.
  if (ChessSuitOf(m_mover->chess()) == SUIT_AIR)
    return Distance(m_path.front(), m_path.back()) * 0.05f + 0.5f;
  const size_t left = m_path.size() > m_step ? m_path.size() - m_step : 0;
  return static_cast<float>(std::min<size_t>(left, 50)) * 0.05f + 0.5f;
}

// ---- DeadAnimation ----

DeadAnimation* DeadAnimation::create(engine::Node* parent, float delay, PlayerNode* playerNode, int view,
                                     CHESS piece, int x, int y) {
  DeadAnimation* animation = new DeadAnimation();
  animation->autorelease();
  animation->init();
  animation->m_player = playerNode;
  animation->m_view = view;
  animation->m_piece = piece;
  animation->m_cell = SMALL_POINT{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
  parent->addChild(animation, 2);
  animation->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay), engine::CallFunc::create([animation] { animation->step1(); })));
  return animation;
}

void DeadAnimation::step1() {
  const Screen s = ZHZ_screen();
  sound_play(("leader_dead_" + std::to_string(ChessSuitOf(m_piece)) + ".mp3").c_str());
  m_leader = Chess::create(m_view, m_piece, m_cell);
  if (m_leader == nullptr) {
    // Without a piece to show, the flight and the cross are skipped, yet the panel must still
    // learn of the death; step2 and step3 rely on m_leader being set.
    step4();
    return;
  }
  m_leader->setScale(0.5f);
  addChild(m_leader);
  const engine::Point target(s.cx, m_view == 1 ? 810 : 450);
  m_leader->runAction(
      engine::Spawn::create(engine::MoveTo::create(0.3f, target), engine::ScaleTo::create(0.3f, 2)));
  runAction(engine::Sequence::create(engine::DelayTime::create(0.6f),
                                     engine::CallFunc::create([this] { step2(); })));
}

void DeadAnimation::step2() {
  m_cross = engine::Node::create();
  m_cross->setPosition(m_leader->getPosition());
  m_cross->setScale(1.5f * m_leader->getScale());
  addChild(m_cross, 1);
  engine::Sprite* right = engine::Sprite::create(ZHZ_resPath("player/cross1.png"));
  engine::Sprite* left = engine::Sprite::create(ZHZ_resPath("player/cross2.png"));
  if (right != nullptr) {
    const engine::Size size = right->getContentSize();
    // Anchored at its upper right corner, the stroke grows from there and at full size is centred
    // on m_cross; the other stroke mirrors it 0.2 seconds later.
    right->setAnchorPoint(engine::Point(1, 1));
    right->setPosition(size.width / 2, size.height / 2);
    right->setScale(0);
    right->runAction(engine::ScaleTo::create(0.1f, 1));
    m_cross->addChild(right);
  }
  if (left != nullptr) {
    const engine::Size size = left->getContentSize();
    left->setAnchorPoint(engine::Point(0, 1));
    left->setPosition(-size.width / 2, size.height / 2);
    left->setScale(0);
    left->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.2f), engine::ScaleTo::create(0.1f, 1)));
    m_cross->addChild(left);
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                     engine::CallFunc::create([this] { step3(); })));
}

void DeadAnimation::step3() {
  m_leader->removeFromParent();
  m_leader = nullptr;
  // The icon's position is turned into this node's space because the cross is its child.
  const engine::Point target = convertToNodeSpace(m_player->getLeaderIconPosition(ChessSuitOf(m_piece)));
  m_cross->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::MoveTo::create(0.3f, target), engine::ScaleTo::create(0.3f, 1)),
      engine::CallFunc::create([this] { step4(); })));
}

void DeadAnimation::step4() {
  m_player->markDeadOfLeader(ChessSuitOf(m_piece));
  removeFromParentAndCleanup(true);
}

}  // namespace ZedIdeDer
