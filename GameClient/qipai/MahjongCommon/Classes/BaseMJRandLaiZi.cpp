/*
 * Rolls a strip of tiles through a clipping node until the indicator tile stops in the middle.
 * init builds the strip and starts the move; the same action sequence ends in OnAniFinished, so
 * the finish callback has to be set before the sequence runs out.
 */
#include "BaseMJRandLaiZi.h"

#include "util/Random.h"
#include "engine/extensions.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"

using namespace engine;

bool BaseMJRandLaiZi::init(uint8_t card) {
  if (!Sprite::initWithFile("game/common/mahjong/MJCard/pushcardBg.png")) return false;
  Size size = getContentSize();
  Sprite* stencil = Sprite::create("game/common/mahjong/MJCard/LaiZiStencil.png");
  if (stencil != nullptr) {
    stencil->setAnchorPoint(Point(0, 0));
    stencil->setPosition(Point(0, 0));
  }
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setAlphaThreshold(0);
  clip->setPosition(Point(0, 0));
  addChild(clip);
  strip_ = Layer::create();
  strip_->setPosition(Point(size.width / 2, size.height / 2));
  clip->addChild(strip_);
  for (int i = 0; i < 13; ++i) {
    uint8_t decoy = MJCore::RandomDecoyTile([] { return Kestov::RandomDraw(); });
    BaseMJCard* tile = CreateMJCard(decoy, 0, MJCore::kHand);
    if (tile == nullptr) continue;
    tile->setAnchorPoint(Point(0.5f, 0.5f));
    // Tiles are 107 apart, so the thirteenth decoy is at 1284 and the target follows at 13 * 107 =
    // 1391; moving the strip by -1391 centres the target.
    tile->setPosition(Point(107.f * i, 0));
    strip_->addChild(tile);
    decoys_.push_back(tile);
  }
  BaseMJCard* target = CreateMJCard(card, 0, MJCore::kHand);
  if (target != nullptr) {
    target->setAnchorPoint(Point(0.5f, 0.5f));
    target->setPosition(Point(1391, 0));
    strip_->addChild(target);
  }
  strip_->runAction(Sequence::create(EaseInOut::create(MoveBy::create(3.0f, Point(-1391, 0)), 2),
                                     DelayTime::create(2.0f), CallFunc::create([this] { OnAniFinished(); })));
  return true;
}

void BaseMJRandLaiZi::OnAniFinished() {
  for (BaseMJCard* decoy : decoys_) decoy->removeFromParent();
  // The list holds bare pointers, so it is emptied once the nodes are removed.
  decoys_.clear();
  if (finish_) finish_(this);
}
