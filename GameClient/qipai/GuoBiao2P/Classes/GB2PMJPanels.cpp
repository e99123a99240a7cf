/*
 * Builds two small badges out of images and digit strips: the fan count of a player who doubled,
 * and the hand's mission. Both are created through MJInitCreate, and both take their size from
 * their background, which later placement relies on: SetValue centres by the width, and
 * SetComplete puts its arrow beyond the top or bottom edge. The fan badge replaces its content on
 * a new value, while the mission panel adds to what is already there.
 */
#include "GB2PMJPanels.h"

#include "GB2PMJGame.h"
#include "MJCreate.h"
#include "engine/ActionInterval.h"
#include "util/StringFormat.h"

using namespace engine;

namespace GB2PMJ {

namespace {

// Accepts null, so callers can pass the result of Sprite::create straight in; a missing image then
// just leaves that part out.
Sprite* Place(Node* parent, Sprite* sprite, const Point& anchor, const Point& at) {
  if (sprite == nullptr) return nullptr;
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(at);
  parent->addChild(sprite);
  return sprite;
}

int Digits(const std::string& text) { return static_cast<int>(text.size()); }

}  // namespace

GB2PMJFanPanel* GB2PMJFanPanel::create() { return MJInitCreate<GB2PMJFanPanel>(); }

bool GB2PMJFanPanel::init() {
  if (!Sprite::init()) return false;
  bg_ = Place(this, Sprite::create("game/gb2pmj/fan/BG.png"), Point(0, 0), Point(0, 0));
  if (bg_ != nullptr) setContentSize(bg_->getContentSize());
  return true;
}

// The old parts are removed and their pointers cleared first, because either new one may fail to
// be created and a stale pointer would then be removed again by the next call.
void GB2PMJFanPanel::SetValue(int fans) {
  if (number_ != nullptr) number_->removeFromParent();
  if (word_ != nullptr) word_->removeFromParent();
  number_ = nullptr;
  word_ = nullptr;
  const std::string text = Kestov::string_format2_t("%d", fans);
  const float width = getContentSize().width;
  // Each digit is 22 wide and the word is given 26. For 12 that is 44 + 26 = 70, so the number
  // starts at (width - 70) / 2 and the word 44 further right.
  const float x = (width - (Digits(text) * 22 + 26)) / 2;
  number_ = LabelAtlas::create(text, "game/gb2pmj/fan/Number.png", 22, 33, '0');
  if (number_ != nullptr) {
    number_->setAnchorPoint(Point(0, 0));
    number_->setPosition(Point(x, 17));
    addChild(number_);
  }
  word_ =
      Place(this, Sprite::create("game/gb2pmj/fan/Fan.png"), Point(0, 0), Point(x + Digits(text) * 22, 18));
}

GB2PMJMissionPanel* GB2PMJMissionPanel::create(int op, uint8_t card, int multiple) {
  return MJInitCreate<GB2PMJMissionPanel>(op, card, multiple);
}

bool GB2PMJMissionPanel::init(int op, uint8_t card, int multiple) {
  const char* image = nullptr;
  Point at(47, 101);
  // Decided before the sprite is set up, so an unknown operation fails without having built
  // anything. The values are single operation codes, not a mask: a combination ends in the
  // default.
  switch (op) {
    case 1:
      image = "game/gb2pmj/mission/Chi.png";
      break;
    case 8:
      image = "game/gb2pmj/mission/Peng.png";
      break;
    case 16:
      image = "game/gb2pmj/mission/Gang.png";
      break;
    case 256:
      image = "game/gb2pmj/mission/Ting.png";
      at = Point(71, 101);
      break;
    default:
      return false;  // no mission panel this hand
  }
  if (!Sprite::init()) return false;
  if (Sprite* bg = Place(this, Sprite::create("game/gb2pmj/mission/BG.png"), Point(0, 0), Point(0, 0)))
    setContentSize(bg->getContentSize());
  // A mission without a tile carries 0 and shows just the multiple and the operation.
  if (card != 0) {
    if (BaseMJCard* tile = GB2PMJCard::create(card, 0, MJCore::kHand)) {
      tile->setScale(0.662f);
      tile->setAnchorPoint(Point(0, 0));
      tile->setPosition(Point(72, 80));
      addChild(tile);
    }
  }
  multiple_ = LabelAtlas::create(Kestov::string_format2_t("%d", multiple), "game/gb2pmj/mission/Number.png",
                                 15, 23, '0');
  if (multiple_ != nullptr) {
    multiple_->setAnchorPoint(Point(0, 0));
    multiple_->setPosition(Point(86, 37));
    addChild(multiple_);
  }
  // Added last, so it is drawn over the tile and the number. It is placed by its centre, unlike
  // the other parts.
  Place(this, Sprite::create(image), Point(0.5f, 0.5f), at);
  return true;
}

// Needs the size set in init. The members are overwritten on a second call, but the earlier stamp
// and arrow stay on the panel as its children.
void GB2PMJMissionPanel::SetComplete(bool byLocal, bool atOnce) {
  // Each mission met adds its own stamp and arrow.
  stamp_ = Place(this, Sprite::create("game/gb2pmj/mission/Finish.png"), Point(0.5f, 0.5f), Point(73, 65));
  if (stamp_ != nullptr && !atOnce) {
    stamp_->setScale(3.0f);
    stamp_->runAction(ScaleTo::create(0.5f, 1.0f));
  }
  const Size size = getContentSize();
  arrow_ = byLocal ? Place(this, Sprite::create("game/gb2pmj/mission/ArrowDown.png"), Point(0.5f, 1),
                           Point(size.width / 2, -10))
                   : Place(this, Sprite::create("game/gb2pmj/mission/ArrowUp.png"), Point(0.5f, 0),
                           Point(size.width / 2, size.height + 10));
  // The jump has no net movement (up 5 and back within 2 s), so repeating it forever does not make
  // the arrow drift.
  if (arrow_ != nullptr) arrow_->runAction(RepeatForever::create(JumpBy::create(2.0f, Point(0, 0), 5, 1)));
}

}  // namespace GB2PMJ
