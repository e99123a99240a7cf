/*
 * Shows a card as a layer with its picture at the centre, and animates its turn, its pick and its
 * flight from the pile. Init must succeed before the other calls, since the turn and the touch
 * test use its picture and content size. Move and Land share the stored target, scale and moving
 * flag, and both hand the card to its home layer through ReaddCard.
 */
#include "BankerCardSprite.h"

#include "BankerCardByte.h"
#include "util/MyLog.h"
#include "engine/ActionInstant.h"

namespace nnfamily {

using engine::Point;

// The sort key keeps the byte as given, even when the shown card falls back to face down.
CBankerCard::CBankerCard(uint8_t card, const CardStyle& style)
    : m_cCard(CardOrFaceDown(card, "card sprite")), m_nSortKey(card), m_style(style) {}

bool CBankerCard::Init(bool flag) {
  if (!engine::Layer::init()) return false;
  m_pPicture = engine::Sprite::create(GetResId(m_cCard));
  if (!m_pPicture) return false;
  const engine::Size size = m_pPicture->getContentSize();
  setContentSize(size);
  ignoreAnchorPointForPosition(false);
  setAnchorPoint(Point(0.5f, 0.5f));
  m_pPicture->setPosition(Point(size.width / 2, size.height / 2));
  addChild(m_pPicture);
  m_bFlag = flag;
  return true;
}

std::string CBankerCard::GetResId(uint8_t card) const { return CardImageName(card, m_style.backImage); }

void CBankerCard::ShowCard(uint8_t card) {
  m_cCard = CardOrFaceDown(card, "card turn");
  if (m_pFace) m_pFace->removeFromParent();
  m_pFace = engine::Sprite::create(GetResId(m_cCard));
  if (!m_pFace) return;
  const engine::Size size = getContentSize();
  m_pFace->setPosition(Point(size.width / 2, size.height / 2));
  // The face stays hidden while the old picture turns away, then its own delay of the same 0.3 s
  // brings it in.
  m_pFace->setVisible(false);
  addChild(m_pFace);
  m_pPicture->runAction(engine::Sequence::create(engine::OrbitCamera::create(0.3f, 1, 0, 0, -90, 0, 0),
                                                 engine::Hide::create()));
  m_pFace->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::Show::create(),
                                              engine::OrbitCamera::create(0.3f, 1, 0, 90, -90, 0, 0)));
}

engine::Rect CBankerCard::rect() const {
  const engine::Size size = getContentSize();
  return engine::Rect(0, 0, size.width, size.height);
}

bool CBankerCard::IsTouchInside(const Point& point) const {
  return rect().containsPoint(convertToNodeSpace(point));
}

// 22.5 at full size; a card scaled to 0.8 rises 18.
float CBankerCard::GetSelectYPos() const { return 150 * 0.15f * getScaleY(); }

bool CBankerCard::SetIsSelect(bool on, bool /*flag*/) {
  // Without this a repeated pick would raise the card a second time.
  if (on == m_bSelected) return false;
  const float distance = GetSelectYPos();
  Kestov::MyLog("NiuNiuFamily", "Poker Move dis = %f", distance);
  m_bSelected = on;
  if (m_style.raiseOnSelect) setPositionY(getPositionY() + (on ? distance : -distance));
  return true;
}

void CBankerCard::Move(const Point& target, float scale, float delay, engine::Layer* layer) {
  m_pHomeLayer = layer;
  m_bMoving = true;
  m_moveTarget = target;
  m_moveScale = scale;
  runAction(engine::Sequence::create(
      engine::DelayTime::create(delay), engine::CallFunc::create([this] { ReaddCard(); }),
      engine::Spawn::create(engine::MoveTo::create(0.15f, target), engine::ScaleTo::create(0.15f, scale)),
      engine::CallFunc::create([this] { m_bMoving = false; })));
}

void CBankerCard::Land() {
  if (!m_bMoving) return;
  m_bMoving = false;
  // Stops the pending steps first, so that the flight cannot go on after the card is placed.
  stopAllActions();
  ReaddCard();
  setPosition(m_moveTarget);
  setScale(m_moveScale);
}

void CBankerCard::ReaddCard() {
  if (!m_pHomeLayer || getParent() == m_pHomeLayer) return;
  // Holds a reference while the card has no parent; removal could otherwise destroy it.
  retain();
  // No cleanup, because this runs inside Move's own sequence, which must go on to the flight.
  removeFromParentAndCleanup(false);
  setZOrder(0);
  m_pHomeLayer->addChild(this, 0);
  release();
}

}  // namespace nnfamily
