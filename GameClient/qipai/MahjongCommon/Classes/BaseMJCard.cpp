/*
 * Builds a tile from child sprites, a back with a face on top, and adds or removes further
 * children for the closed picture, the wild highlight, the last-discard marker and the ting arrow.
 * init has to run first, because it takes the tile's content size from the back and the other
 * methods place their children by that size. Selecting moves the whole tile rather than a child.
 */
#include "BaseMJCard.h"

#include "engine/Log.h"
#include "util/StringFormat.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"

using namespace engine;

BaseMJCard::BaseMJCard(uint8_t card, int seat, int type)
    : card_(card), seat_(seat), type_(type), sortKey_(card) {}

// Only byte 0 picks the "b" picture; any other byte, even one that is no real tile, gets "f". A
// known tile at seat 2 yields bg_p2_, the type word, then _f.png.
std::string BaseMJCard::GetCardBgRes() const {
  return GetCardStyleResPath() + Kestov::string_format2_t("bg_p%d_%s_%s.png", seat_,
                                                          MJCore::CardTypeWord(type_),
                                                          card_ != 0 ? "f" : "b");
}

bool BaseMJCard::init() {
  if (!Sprite::init()) return false;
  bg_ = Sprite::create(GetCardBgRes());
  if (bg_ != nullptr) {
    bg_->setAnchorPoint(Point(0, 0));
    bg_->setPosition(Point(0, 0));
    addChild(bg_);
    // The tile has no image of its own, so touch tests and the placing of face and markers rely on
    // this size.
    setContentSize(bg_->getContentSize());
  }
  if (card_ == 0) return true;
  // A byte that is no tile (a hostile server, a chi neighbour past 9) has no
  // face to look for.
  face_ = MJCore::IsRealTile(card_) ? Sprite::create(GetCardFrontRes()) : nullptr;
  if (face_ == nullptr) {
    engine::log("BaseMJCard: no face for tile 0x%02x, background only", card_);
    return true;
  }
  MJCore::FacePlacement p = MJCore::GetFacePlacement(seat_, type_);
  face_->setScale(p.scale);
  face_->setRotation(p.rotation);
  Size size = getContentSize();
  face_->setPosition(Point(size.width / 2, size.height / 2 + p.offsetY));
  addChild(face_);
  return true;
}

// Hands the value on to the back, face and highlight that exist at this moment; a highlight made
// later by SetIsLaiZi starts with its own opacity.
void BaseMJCard::setOpacity(uint8_t opacity) {
  Sprite::setOpacity(opacity);
  if (bg_ != nullptr) bg_->setOpacity(opacity);
  if (face_ != nullptr) face_->setOpacity(opacity);
  if (wildOverlay_ != nullptr) wildOverlay_->setOpacity(opacity);
}

float BaseMJCard::GetSelectYPos() const {
  if (bg_ == nullptr) return 0;
  return MJCore::SelectRaise(bg_->getContentSize().width, getScaleY());
}

void BaseMJCard::CloseCard() {
  if (card_ == 0) return;
  // Back and face are hidden, not removed, so that OpenCard can show the same sprites again. A
  // second call finds closed_ set and adds no second picture.
  if (bg_ != nullptr) bg_->setVisible(false);
  if (face_ != nullptr) face_->setVisible(false);
  if (closed_ != nullptr) return;
  closed_ = Sprite::create(GetCloseCardRes());
  if (closed_ == nullptr) return;
  closed_->setAnchorPoint(Point(0, 0));
  closed_->setPosition(Point(0, 0));
  addChild(closed_);
}

void BaseMJCard::OpenCard() {
  if (card_ == 0) return;
  if (bg_ != nullptr) bg_->setVisible(true);
  if (face_ != nullptr) face_->setVisible(true);
  if (closed_ != nullptr) {
    closed_->removeFromParent();
    closed_ = nullptr;
  }
}

bool BaseMJCard::SetIsSelect(bool select, bool) {
  // Keeps a repeated call from moving the tile twice. From y = 100 with a raise of 20, two selects
  // leave it at 120 and one deselect returns it to 100. That return needs GetSelectYPos to give
  // the same value both times, so the tile's vertical scale should not change while it is
  // selected.
  if (selected_ == select) return false;
  float raise = GetSelectYPos();
  engine::log("Poker Move dis = %f", raise);
  selected_ = select;
  setPositionY(getPositionY() + (select ? raise : -raise));
  return true;
}

void BaseMJCard::SetIsLaiZi(bool wild) {
  // The old highlight goes first, so repeated calls leave at most one and a call with false simply
  // removes it.
  if (wildOverlay_ != nullptr) {
    wildOverlay_->removeFromParent();
    wildOverlay_ = nullptr;
  }
  if (card_ == 0) return;
  wild_ = wild;
  if (!wild) return;
  wildOverlay_ = Sprite::create("game/common/mahjong/MJCard/LaiZiHighlight.png");
  if (wildOverlay_ == nullptr) return;
  MJCore::WildOverlayPlacement p = MJCore::GetWildOverlayPlacement(seat_, type_);
  Size size = getContentSize();
  wildOverlay_->setPosition(Point(size.width / 2, size.height / 2 + p.offsetY));
  wildOverlay_->setScale(p.scale);
  wildOverlay_->setRotation(p.rotation);
  // The face turns with the highlight when the placement asks for a rotation; at 0 it keeps the
  // one init gave it.
  if (face_ != nullptr && p.rotation != 0) face_->setRotation(p.rotation);
  addChild(wildOverlay_);
}

void BaseMJCard::SetLastSign() {
  CleanLastSign();
  lastSign_ = Sprite::create("game/common/mahjong/MJCard/lastSign.png");
  if (lastSign_ == nullptr) return;
  Size size = getContentSize();
  lastSign_->setAnchorPoint(Point(0.5f, 0));
  lastSign_->setPosition(Point(size.width / 2, size.height / 2 + GetLastSignLift()));
  // The hop has no displacement, so each one-second jump of 10 units ends where it began and the
  // marker does not wander however often it repeats.
  lastSign_->runAction(RepeatForever::create(JumpBy::create(1.0f, Point(0, 0), 10, 1)));
  addChild(lastSign_);
}

void BaseMJCard::CleanLastSign() {
  if (lastSign_ == nullptr) return;
  lastSign_->removeFromParent();
  lastSign_ = nullptr;
}

void BaseMJCard::ShowTingArrow() {
  ClearTingArrow();
  tingArrow_ = Sprite::create("game/common/mahjong/MJCard/TingArrow.png");
  if (tingArrow_ == nullptr) return;
  Size size = getContentSize();
  tingArrow_->setAnchorPoint(Point(0.5f, 0));
  // The arrow's foot is half a selection raise above the top edge: a raise of 20 puts it 10 units
  // up.
  tingArrow_->setPosition(Point(size.width / 2, size.height + GetSelectYPos() / 2));
  tingArrow_->runAction(RepeatForever::create(JumpBy::create(0.5f, Point(0, 0), 5, 1)));
  addChild(tingArrow_);
}

void BaseMJCard::ClearTingArrow() {
  if (tingArrow_ == nullptr) return;
  tingArrow_->removeFromParent();
  tingArrow_ = nullptr;
}

Rect BaseMJCard::rect() const {
  Size size = getContentSize();
  return Rect(0, 0, size.width, size.height);
}

bool BaseMJCard::IsTouchInside(Touch* touch) const {
  if (touch == nullptr) return false;
  // Touches arrive in view coordinates with y running down, while nodes use GL coordinates with y
  // running up.
  Point gl = Director::getInstance()->convertToGL(touch->getLocationInView());
  return IsTouchInside(gl);
}

bool BaseMJCard::IsTouchInside(const Point& glPoint) const {
  // Converting the point into the tile's own space lets a plain rect from (0, 0) serve whatever
  // the tile's position, scale or rotation.
  return rect().containsPoint(convertToNodeSpace(glPoint));
}
