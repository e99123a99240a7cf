// MJGameEnd: the settlement layer of a game of the core: title, the winner's
// melds, hand and winning tile with the wild plate, the fan line, one row per
// chair (name, score, gold, gang points) with the banker, winner and
// discarder marks, and the share, back, change-table and continue buttons.
// The server decides every number; the layer formats the neutral record.
// Modal while shown: it takes every touch that begins (its buttons work).
#pragma once

#include <functional>

#include "MJPlayer.h"
#include "MJRecords.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

class CButton;

class MJGameEnd : public engine::LayerColor {
 public:
  enum EventType { Continue = 0, Back = 1, ChangeTable = 2, Share = 3 };
  using Callback = std::function<void(int)>;

  ENGINE_CREATE_FUNC(MJGameEnd)
  bool init() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  // A rule set with a settlement of its own builds it here.
  virtual void SetGameEnd(const MJCore::GameEnd& end, int localChair, MJSeatHost* table,
                          const Callback& callback);
  void OnContinueClick() { Fire(Continue); }
  void OnBackClick() { Fire(Back); }
  void OnChangeTableClick() { Fire(ChangeTable); }
  void OnShareClick() { Fire(Share); }

  engine::Sprite* GetBackground() const { return bg_; }
  engine::Sprite* GetCardPanel() const { return cardPanel_; }
  engine::Sprite* GetScorePanel() const { return scorePanel_; }
  engine::LabelTTF* GetFanLabel() const { return fanLabel_; }
  CButton* GetButton(int event) const { return event >= 0 && event < 4 ? buttons_[event] : nullptr; }

 protected:
  void Fire(int event) {
    if (callback_) callback_(event);
  }

  Callback callback_;
  engine::Sprite* bg_ = nullptr;
  engine::Sprite* cardPanel_ = nullptr;
  engine::Sprite* scorePanel_ = nullptr;
  engine::LabelTTF* fanLabel_ = nullptr;
  CButton* buttons_[4] = {nullptr, nullptr, nullptr, nullptr};
};
