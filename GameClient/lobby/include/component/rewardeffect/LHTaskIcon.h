// CLHTaskIcon: the in-table icon of the coupon task (task id 11). Hidden until the
// server sends the task's state; then it shows how many games are still needed
// (a number over a sweeping shadow), pulses once the reward can be taken and
// takes it on a tap, shows a finished mark once it was taken, and otherwise
// explains the task in a chat bubble.
//
// Use (a game table):
//   CLHTaskIcon* icon = CLHTaskIcon::create();
//   icon->setPosition(...);  // its anchor point counts
//   table->addChild(icon);
// It listens to MSG_ROLE_TASK_ITEM_REPLY from its first entry on the stage for as
// long as it lives.
#pragma once

#include <string>

#include "GameEngine/Catalogue.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "engine/extensions.h"
#include "util/EventDispatcher.h"

class CLHTaskIcon : public engine::Layer {
 public:
  static constexpr int kTaskId = 11;

  ENGINE_CREATE_FUNC(CLHTaskIcon)
  ~CLHTaskIcon() override;
  bool init() override;
  void onEnter() override;

  void sendCompleted();
  void createTip();
  void removeTip();
  void onReceiveRoleTaskItemReply(const trelon::MSG_ROLE_TASK_ITEM_REPLY& reply);
  void onReceiveRoleTaskFinishedReply(const trelon::MSG_ROLE_TASK_FINISH_REPLY& reply);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  // The explanation with the reward: "%d岚禾券。" for whole coupons, else the
  // "%f" form ("2.500000岚禾券。").
  static std::string TipText(int32_t rewardAmount);

  // Where the tip goes, by the quarter of the window the icon stands in.
  struct TipPlacement {
    int arrowPlace;
    engine::Point anchor;
    engine::Point position;  // in the icon's space
  };
  static TipPlacement PlaceTip(const engine::Point& iconPosition, const engine::Size& window,
                               const engine::Size& iconSize);

  bool isCompleted() const { return m_bCompleted; }
  bool isRewardTaken() const { return m_bRewardTaken; }
  engine::LabelAtlas* getNumber() const { return m_pNumber; }
  engine::ProgressTimer* getShadow() const { return m_pShadow; }
  engine::Sprite* getCompleteMark() const { return m_pComplete; }
  engine::Sprite* getFinishedMark() const { return m_pFinished; }
  engine::Node* getTip() const { return m_pTip; }

 private:
  bool isInside(engine::Touch* touch) const;

  engine::LabelAtlas* m_pNumber = nullptr;
  engine::ProgressTimer* m_pShadow = nullptr;
  engine::Sprite* m_pComplete = nullptr;
  engine::Sprite* m_pFinished = nullptr;
  engine::Node* m_pTip = nullptr;
  bool m_bCompleted = false;
  bool m_bRewardTaken = false;
  int32_t m_rewardAmount = 0;
  bool m_bListening = false;
  Kestov::WeakHost m_weakHost;
};
