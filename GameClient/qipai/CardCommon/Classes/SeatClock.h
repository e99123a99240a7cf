// The clock of a turn at a climbing game's seat: a picture with two digits that
// counts the whole seconds left. From 3 seconds left it shakes and ticks (at 3, 2
// and 1); at 0 it stands upright and stays shown, reading "00", until cleaned.
// Nothing happens at 0: the server acts on time-outs.
#pragma once

#include <functional>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

class CSeatClock : public engine::Sprite {
 public:
  // The clock picture and its digit atlas (cells of cellWidth x cellHeight from
  // "0"), placed at (20, 25) inside it. Null when the picture is missing.
  static CSeatClock* create(const char* image, const char* digits, unsigned cellWidth, unsigned cellHeight);
  bool initClock(const char* image, const char* digits, unsigned cellWidth, unsigned cellHeight);

  // Where the digits stand inside the picture (their lower left corner) and their
  // scale; (20, 25) at scale 1 unless a game's clock says otherwise.
  void SetDigitsPlace(const engine::Point& at, float scale);
  engine::LabelAtlas* GetDigits() const { return m_digits; }

  // Shows the clock with `seconds` left.
  void Start(float seconds);
  // Hides it and stops it.
  void Clean();
  float Left() const { return m_left; }
  const std::string& Digits() const;
  // Played on each of the last three seconds.
  void SetTick(const std::function<void()>& tick) { m_tick = tick; }

  void update(float dt) override;
  void onEnter() override;

 private:
  void Show(int seconds);
  void StopShaking();

  engine::LabelAtlas* m_digits = nullptr;
  float m_left = 0;
  std::function<void()> m_tick;
};
