#include "GB2PMJPlayer.h"

#include "GB2PMJWidgets.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

namespace GB2PMJ {

namespace {

const int kMostFlowersAMessage = 8;  // a set holds eight flowers

}  // namespace

template <class Seat>
void GB2PMJSeat<Seat>::Reset() {
  Seat::Reset();  // clears the hand, and with it the flying flowers
  if (jiaBei_ != nullptr) OnGuoHuAnimationTimeUp();
}

template <class Seat>
void GB2PMJSeat<Seat>::ClearHandCard() {
  Seat::ClearHandCard();
  // Removing a sprite stops its actions: a flower that has not landed never counts.
  for (BaseMJCard* tile : flying_) tile->removeFromParent();
  flying_.clear();
}

template <class Seat>
void GB2PMJSeat<Seat>::AddHuaCard(const uint8_t* tiles, int n) {
  if (tiles == nullptr || n <= 0) return;
  if (n > kMostFlowersAMessage) {
    engine::log("GB2PMJ: %d flying flowers, the first %d shown", n, kMostFlowersAMessage);
    n = kMostFlowersAMessage;
  }
  // Into the flower icon (where the core puts it).
  Sprite* icon = this->GetHuaIcon();
  const Point target = icon != nullptr ? icon->getPosition() : this->GetHeadBKPos();
  const Point start(target.x + 100, target.y);
  std::vector<BaseMJCard*> made(static_cast<size_t>(n), nullptr);
  for (int i = 0; i < n; ++i) {
    BaseMJCard* tile = GB2PMJCard::create(tiles[i], 0, MJCore::kHand);
    if (tile == nullptr) continue;
    tile->setPosition(start);
    tile->setScale(0.5f);
    // Waits i + 1 s, flies 1 s while shrinking away, then counts.
    tile->runAction(Sequence::create(std::vector<FiniteTimeAction*>{
        DelayTime::create(static_cast<float>(i + 1)),
        Spawn::create(MoveTo::create(1.0f, target), ScaleTo::create(1.0f, 0.0f)),
        CallFunc::create([this] { OnHuaAnimationComplete(); })}));
    made[static_cast<size_t>(i)] = tile;
    flying_.push_back(tile);
  }
  // Added last-first: the first to fly lies on top.
  for (auto at = made.rbegin(); at != made.rend(); ++at)
    if (*at != nullptr) this->addChild(*at);
}

template <class Seat>
void GB2PMJSeat<Seat>::ShowGuoHuAnimation() {
  if (jiaBei_ != nullptr) OnGuoHuAnimationTimeUp();
  Armature* armature = Armature::create("jiabei");
  if (armature == nullptr) return;
  const Size win = Director::getInstance()->getWinSize();
  armature->setPosition(this->GetViewId() == 0 ? Point(win.width / 2 + 200, 230)
                                               : Point(win.width / 2 - 200, win.height - 150));
  armature->getAnimation()->play("jiabei", -1, -1, -1, 10000);
  // Its own action ends it: a reset that removed it first takes the action along.
  armature->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this, armature] {
                                         if (jiaBei_ == armature) OnGuoHuAnimationTimeUp();
                                       })));
  this->addChild(armature);
  jiaBei_ = armature;
}

template <class Seat>
void GB2PMJSeat<Seat>::OnGuoHuAnimationTimeUp() {
  if (jiaBei_ == nullptr) return;
  // It may be its own action calling: it lives to the end of the frame.
  Armature* gone = jiaBei_;
  jiaBei_ = nullptr;
  gone->retain();
  gone->removeFromParent();
  gone->autorelease();
}

template class GB2PMJSeat<MJPlayer0>;
template class GB2PMJSeat<MJPlayer1>;

MJPlayer* CreateGB2PMJPlayer(MJSeatHost* host, int view) {
  return MJCreateSeat<CMJPlayer0, CMJPlayer1>(host, view);
}

}  // namespace GB2PMJ
