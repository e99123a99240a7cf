// The two-player seats: the core's local seat and top seat (with the core's
// flower counter under the head) and what this game adds to a seat: the
// flowers that fly into the counter, and the double animation.
//
// A flying flower counts when it lands, by an action of its own sprite: a
// hand cleared before it lands (ClearHandCard, a reset) takes the sprite and
// its count with it. The double animation removes itself after 1 s the same
// way, and a reset or a later double removes it first.
#pragma once

#include <cstdint>
#include <vector>

#include "BaseMJCard.h"
#include "MJPlayer.h"
#include "engine/Sprite.h"

namespace engine {
class Armature;
}

namespace GB2PMJ {

// What the table asks of either seat beyond the core's (whose flower
// counter this game shows).
class GB2PMJPlayer {
 public:
  // The flowers drawn, flying in one a second (at most eight a message).
  virtual void AddHuaCard(const uint8_t* tiles, int n) = 0;
  virtual void OnHuaAnimationComplete() = 0;
  virtual void ShowGuoHuAnimation() = 0;
  virtual void OnGuoHuAnimationTimeUp() = 0;
  virtual const std::vector<BaseMJCard*>& GetFlyingHua() const = 0;
  virtual engine::Armature* GetGuoHuAnimation() const = 0;

 protected:
  ~GB2PMJPlayer() = default;
};

template <class Seat>
class GB2PMJSeat : public Seat, public GB2PMJPlayer {
 public:
  void Reset() override;
  void ClearHandCard() override;

  using Seat::AddHuaCard;
  void AddHuaCard(const uint8_t* tiles, int n) override;
  void OnHuaAnimationComplete() override { this->AddHuaCard(); }
  void ShowGuoHuAnimation() override;
  void OnGuoHuAnimationTimeUp() override;
  const std::vector<BaseMJCard*>& GetFlyingHua() const override { return flying_; }
  engine::Armature* GetGuoHuAnimation() const override { return jiaBei_; }

 protected:
  std::vector<BaseMJCard*> flying_;
  engine::Armature* jiaBei_ = nullptr;
};

class CMJPlayer0 : public GB2PMJSeat<MJPlayer0> {};
class CMJPlayer1 : public GB2PMJSeat<MJPlayer1> {};

// The seat of view 0 or 1 at the table; null for any other view.
MJPlayer* CreateGB2PMJPlayer(MJSeatHost* host, int view);

}  // namespace GB2PMJ
