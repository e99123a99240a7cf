// CardDealTimer: the local player's cards of a deal, handed to the hand one at a
// time on the table's timer, as the climbing games' tables deal them.
//
// Start keeps the deal's bytes and schedules the tick on the host node every
// `interval` seconds; each tick hands the first pending byte to onCard, and the tick
// that hands the last one stops the timer and calls onDone. A deal that starts while
// an earlier one is still pending first hands the earlier cards at once, so that no
// card of the earlier deal is lost. Cancel (every reset of a hand) stops the timer
// and forgets the pending cards without handing them.
//
// Main thread only; the host must outlive the timer's schedule (the table owns both).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

class CardDealTimer {
 public:
  typedef std::vector<uint8_t> Cards;
  typedef std::function<void(uint8_t)> OnCard;
  typedef std::function<void()> OnDone;

  CardDealTimer(engine::Node* host, const char* key, float interval);

  void Start(const Cards& cards, const OnCard& onCard, const OnDone& onDone);
  // What the timer runs; a tick with nothing pending stops the timer and calls onDone.
  void Tick();
  void Cancel();
  size_t Pending() const { return m_pending.size(); }

 private:
  engine::Node* m_host;
  std::string m_key;
  float m_interval;
  Cards m_pending;
  OnCard m_onCard;
  OnDone m_onDone;
};
