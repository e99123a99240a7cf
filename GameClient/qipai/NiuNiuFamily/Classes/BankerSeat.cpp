/*
 * Keeps a seat's head widgets, ready mark and touch handling in step with the player it holds. The
 * widget pointers double as state: null means not shown, so removal clears them and later calls
 * skip them. A touch is tested against the head frame at its start and again at its end, and then
 * the click callback gets the view id.
 */
#include "BankerSeat.h"

#include "component/headgold/HeadGold.h"
#include "component/userhead/AsynUserHead.h"

namespace nnfamily {

using engine::Point;

bool CBankerSeat::init() {
  if (!engine::Layer::init()) return false;
  // Window coordinates inside the seat: positions, hit tests and touches alike.
  setAnchorPoint(Point(0, 0));
  setTouchMode(engine::TouchMode::OneByOne);
  setTouchEnabled(true);
  return true;
}

void CBankerSeat::SetCardLayers(engine::Layer* dealLayer, engine::Layer* handLayer) {
  m_pDealLayer = dealLayer;
  m_pHandLayer = handLayer;
}

void CBankerSeat::AddAvatar(const Point& at, float scale) {
  m_pAvatar = CAsynUserHead::create(m_pPlayer->GetHead(), m_pPlayer->GetLocalHead());
  if (!m_pAvatar) return;
  m_pAvatar->setPosition(at);
  m_pAvatar->setScale(scale);
  addChild(m_pAvatar);
}

// m_bPlaying and m_bBanker keep their values, so IsGaming alone does not prove a player is there;
// the table's IsInHand asks for both.
void CBankerSeat::OnUserLeave() {
  m_pPlayer = nullptr;
  RemoveNode(m_pHeadFrame);
  RemoveNode(m_pAvatar);
  RemoveNode(m_pVipMark);
  RemoveNode(m_pGold);
  RemoveNode(m_pNameLabel);
  RemoveNode(m_pBankerMark);
  RemoveNode(m_pReadyMark);
}

bool CBankerSeat::HitTestHead(const Point& point) {
  if (!m_pPlayer || !m_pHeadFrame) return false;
  const float s = S();
  const Point at = m_pHeadFrame->getPosition();
  const engine::Size size = m_pHeadFrame->getContentSize();
  const Point anchor = m_pHeadFrame->getAnchorPoint();
  // The content size is unscaled, so s is applied here: a 100 x 100 frame at (200, 300), anchor
  // (0.5, 0.5), s = 2 gives a box from (100, 200) to (300, 400).
  const engine::Rect box(at.x - size.width * s * anchor.x, at.y - size.height * s * anchor.y, size.width * s,
                         size.height * s);
  return box.containsPoint(point);
}

void CBankerSeat::SetIsReady(bool ready) {
  if (!ready) {
    RemoveNode(m_pReadyMark);
    return;
  }
  // A repeated ready keeps the mark already shown instead of stacking a second one.
  if (m_pReadyMark) return;
  m_pReadyMark = engine::Sprite::create(m_style.readyImage);
  if (!m_pReadyMark) return;
  m_pReadyMark->setPosition(GetReadyPos());
  m_pReadyMark->setScale(m_style.readyScale * S());
  addChild(m_pReadyMark);
}

void CBankerSeat::UpdateGold(int gold) {
  if (m_pGold) m_pGold->SetNum(gold, false);
}

void CBankerSeat::SetClickHeadCallback(std::function<void(int)> callback) {
  m_headClick = std::move(callback);
}

bool CBankerSeat::onTouchBegan(engine::Touch* touch, engine::Event*) {
  return HitTestHead(convertToNodeSpace(touch->getLocation()));
}

void CBankerSeat::onTouchMoved(engine::Touch*, engine::Event*) {}

void CBankerSeat::onTouchEnded(engine::Touch* touch, engine::Event*) {
  if (HitTestHead(convertToNodeSpace(touch->getLocation())) && m_headClick) m_headClick(GetViewId());
}

}  // namespace nnfamily
