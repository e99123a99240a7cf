// CLordTop: the Dou Di Zhu top bar: the three bottom cards (face down until the
// lord takes them) with the server's kind badge, the base score and the multiple.
// It creates no buttons; the table's own menu raises its back and settings events.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

class CLordCard;

// The kind of the three bottom cards, decided by the server: 1..7 show the badge
// "game/Lord/top/lord_deepcard_<kind>.png", any other value none.
typedef int32_t DeepCardType;

class CLordTopEvent : public engine::Event {
 public:
  enum { TYPE_BACK = 0, TYPE_SETTINGS = 1 };
  explicit CLordTopEvent(int32_t type) : m_type(type) {}
  int32_t GetType() const { return m_type; }

 private:
  int32_t m_type;
};

class CLordTop : public engine::Layer {
 public:
  typedef std::function<void(const CLordTopEvent&)> EventTarget;

  ENGINE_CREATE_FUNC(CLordTop)
  bool init() override;

  virtual void reset();
  virtual void SetBaseScore(int score);
  virtual void SetMultiple(int multiple);
  // Exactly three bytes; 0 shows the card back.
  virtual void SetDeepCard(const uint8_t cards[3], DeepCardType kind);

  void SetEvent(const EventTarget& target) { m_target = target; }
  void OnBackClick();
  void OnSettingClick();
  void OnChatClick() {}
  void OnHelpClick() {}

  const std::string& GetBaseScoreText() const;
  const std::string& GetMultipleText() const;
  CLordCard* GetDeepCard(int i) const { return m_cards[i]; }
  engine::Sprite* GetBadge() const { return m_badge; }

 private:
  CLordCard* m_cards[3] = {nullptr, nullptr, nullptr};
  engine::Sprite* m_badge = nullptr;
  engine::LabelTTF* m_baseScore = nullptr;
  engine::LabelTTF* m_multiple = nullptr;
  EventTarget m_target;
};
