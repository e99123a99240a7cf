/*
 * Records the target's position when the action starts, then places the target at that position
 * plus a new offset on each update, so the offsets do not add up and the node does not drift. A
 * move made to the target by other code during the shake is overwritten.
 */
#include "UI/Shake.h"

#include "engine/engine.h"
#include "util/Random.h"

namespace {

// A draw is 0 to 2^31 - 1: an offset in [-s, s).
float randomOffset(float strength) {
  // With strength 10, a draw of 0 gives -10, 2^30 gives 0 and 3 * 2^29 gives 5.
  const double unit = static_cast<double>(Kestov::RandomDraw()) / 2147483648.0;
  return static_cast<float>(unit * 2 * strength - strength);
}

}  // namespace

CShake* CShake::create(float duration, float strength) { return create(duration, strength, strength); }

CShake* CShake::create(float duration, float strengthX, float strengthY) {
  return engine::createWith<CShake>(&CShake::initWithDuration, duration, strengthX, strengthY);
}

bool CShake::initWithDuration(float duration, float strengthX, float strengthY) {
  if (!engine::ActionInterval::initWithDuration(duration)) return false;
  m_strengthX = strengthX;
  m_strengthY = strengthY;
  return true;
}

void CShake::startWithTarget(engine::Node* target) {
  engine::ActionInterval::startWithTarget(target);
  m_startPosition = target->getPosition();
}

void CShake::update(float) {
  engine::Node* target = getTarget();
  if (!target) return;
  const float dx = randomOffset(m_strengthX);
  const float dy = randomOffset(m_strengthY);
  target->setPosition(engine::Point(m_startPosition.x + dx, m_startPosition.y + dy));
}

void CShake::stop() {
  // Done before the base class stop, while getTarget() still returns the node.
  if (engine::Node* target = getTarget()) target->setPosition(m_startPosition);
  engine::ActionInterval::stop();
}

CShake* CShake::clone() const { return create(getDuration(), m_strengthX, m_strengthY); }
