// CClimbSideSeat: a seat view of a climbing game's table other than the local
// player's (Dou Di Zhu's views 1 and 2, the Tangshan game's views 1 to 3), laid on
// the game's seat view (Seat, derived from CClimbSeat). Every place it shows comes
// from its view's table of places (ClimbSidePlaces), so that a view is its table.
#pragma once

#include <algorithm>
#include <cstddef>

#include "CardRows.h"
#include "ClimbSeat.h"
#include "UI/UiScale.h"
#include "engine/Director.h"
#include "engine/Types.h"

// A place in the window: (wx w + sx s, hy h + sy s), w and h the window size, s the
// screen scale.
struct ClimbPlace {
  float wx;
  float sx;
  float hy;
  float sy;

  engine::Point At() const {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float s = uikit::ScreenScale();
    return engine::Point(wx * win.width + sx * s, hy * win.height + sy * s);
  }
};

// Where a side view shows its parts; the head stands on its background. The played
// cards lie in rows of up to ten, the second row 50 s below the first: the first
// row's left edge at `played`, or, when playedFromRight, its right edge there.
struct ClimbSidePlaces {
  ClimbPlace ready;
  ClimbPlace headBack;
  ClimbPlace hand;
  ClimbPlace push;
  ClimbPlace pass;
  ClimbPlace callSign;
  ClimbPlace played;
  bool playedFromRight;
};

template <class Seat>
class CClimbSideSeat : public Seat {
 public:
  explicit CClimbSideSeat(const ClimbSidePlaces& places) : m_places(places) {}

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
  const ClimbSidePlaces& m_places;
};
