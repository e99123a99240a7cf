// CClimbSideSeat: a seat view of a climbing game's table other than the local
// player's (Dou Di Zhu's views 1 and 2, the Tangshan game's views 1 to 3), laid on
// the game's seat view (Seat, derived from CClimbSeat). Every place it shows comes
// from its view's table of places (ClimbSeatPlaces), so that a view is its table.
#pragma once

#include <algorithm>
#include <cstddef>

#include "CardRows.h"
#include "ClimbSeat.h"
#include "UI/UiScale.h"
#include "engine/Director.h"
#include "engine/Types.h"

template <class Seat>
class CClimbSideSeat : public Seat {
 public:
  explicit CClimbSideSeat(const ClimbSeatPlaces& places) : m_places(places) {}

  // Played cards of width c = 110 k, e = 40 k apart.
  void ResetPushCardPos() override {
    const float k = this->PushCardScale();
    const float c = 110 * k;
    const float e = 40 * k;
    const size_t n = this->m_pushCards.size();
    const ClimbPlace& played = m_places.played;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float s = uikit::ScreenScale();
    const float width = played.wx * win.width;
    const float x0 =
        m_places.playedFromRight
            ? width - c / 2 - e * static_cast<float>(std::min<size_t>(n == 0 ? 0 : n - 1, 9)) + played.sx * s
            : width + played.sx * s + c / 2;
    CardRows::LayoutRowsOfTen(this->m_pushCards, x0, played.hy * win.height + played.sy * s, 50 * s, k);
  }
  engine::Point GetReadyPos() override { return m_places.ready.At(); }
  engine::Point GetHeadBKPos() override { return m_places.headBack.At(); }
  engine::Point GetHeadPos() override { return m_places.headBack.At(); }
  engine::Point GetHandCardPos() override { return m_places.hand.At(); }
  engine::Point GetPushCardPos() override { return m_places.push.At(); }
  engine::Point GetPassCardPos() override { return m_places.pass.At(); }
  engine::Point GetCallSignPos() override { return m_places.callSign.At(); }

 protected:
  const ClimbSeatPlaces& m_places;
};
