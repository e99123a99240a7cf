// CUserHead: the local player in the lobby's top bar: avatar, nickname (red for
// a VIP member), VIP mark and gold. A tap on the avatar area (0, 0, 130, 100)
// calls the head target, one on the gold area (130, 0, 170, 100) the gold
// target. It follows the login and the user's base info, coins and VIP.
#pragma once

#include <functional>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "util/EventDispatcher.h"

class CAsynUserHead;
class CHeadGold;

class CUserHead : public engine::Layer {
 public:
  enum Event { Event_Head = 0, Event_Gold = 1 };
  using Target = std::function<void()>;

  ENGINE_CREATE_FUNC(CUserHead)
  ~CUserHead() override;
  bool init() override;

  // Events above 1 are ignored.
  void setEvent(int event, const Target& target);
  // Shows the local user's current name, VIP state, gold and avatar.
  void update();

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  CAsynUserHead* GetAvatar() const { return m_pAvatar; }
  CHeadGold* GetGold() const { return m_pGold; }
  engine::LabelTTF* GetNameLabel() const { return m_pName; }
  engine::Sprite* GetVipMark() const { return m_pVip; }

 private:
  using engine::Layer::update;
  void ShowAvatar();

  Kestov::WeakHost m_weakHost;
  CAsynUserHead* m_pAvatar = nullptr;
  CHeadGold* m_pGold = nullptr;
  engine::LabelTTF* m_pName = nullptr;
  engine::Sprite* m_pVip = nullptr;
  Target m_targets[2];
};
