// The reminders that another knock-out match the player signed up for has
// started, stacked at the right edge of the table.
//
// Use (the table base, once per table, on the first reminder):
//   CKMatchTipMatch* stack = CKMatchTipMatch::create();
//   stack->setCallback([](int32_t roundId, int32_t gameId) { /* enter the match */ });
//   table->addChild(stack, 1000);
//   stack->TipItem(name, roundId, gameId);
// Each reminder counts down 10 s and goes away by itself; "enter" keeps it (the
// table base leaves the table), "cancel" and the countdown remove it and the rest
// move down.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

class CKMatchTipItem : public engine::LayerColor {
 public:
  enum ReturnType { Enter = 0, Cancel = 1 };
  static CKMatchTipItem* create(const std::string& name, int32_t roundId, int32_t gameId);
  virtual bool init(const std::string& name, int32_t roundId, int32_t gameId);
  void setCallback(const std::function<void(ReturnType, CKMatchTipItem*)>& callback) {
    m_callback = callback;
  }
  void OnTimer(float dt);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  int32_t getRoundId() const { return m_roundId; }
  int32_t getGameId() const { return m_gameId; }
  float getSecondsLeft() const { return m_secondsLeft; }
  engine::LabelTTF* getCountdown() const { return m_pCountdown; }

 private:
  using engine::LayerColor::init;
  void send(ReturnType type);
  int32_t m_roundId = 0;
  int32_t m_gameId = 0;
  float m_secondsLeft = 10.0f;
  engine::LabelTTF* m_pCountdown = nullptr;
  std::function<void(ReturnType, CKMatchTipItem*)> m_callback;
};

class CKMatchTipMatch : public engine::Layer {
 public:
  ENGINE_CREATE_FUNC(CKMatchTipMatch)
  void setCallback(const std::function<void(int32_t, int32_t)>& callback) { m_callback = callback; }

  void TipItem(const std::string& name, int32_t roundId, int32_t gameId);
  void removeItem(CKMatchTipItem* item);
  void resetPos();
  void enterScene(int32_t roundId, int32_t gameId);

  const std::vector<CKMatchTipItem*>& getItems() const { return m_items; }

 private:
  std::vector<CKMatchTipItem*> m_items;  // children of the stack
  std::function<void(int32_t, int32_t)> m_callback;
};
