/*
 * Runs a deal as a queue drained by a scheduled tick. Start, Tick and Cancel share the queue, the
 * two callbacks and one schedule key, so one host needs a different key per timer.
 */
#include "CardDealTimer.h"

CardDealTimer::CardDealTimer(engine::Node* host, const char* key, float interval)
    : m_host(host), m_key(key), m_interval(interval) {}

void CardDealTimer::Start(const Cards& cards, const OnCard& onCard, const OnDone& onDone) {
  m_host->unschedule(m_key);
  // The earlier deal's animation is overtaken: its cards still belong to the hand.
  const Cards earlier = m_pending;
  // Queue and callback are copied and the queue emptied before any card is handed over, so the
  // callback never sees the old cards as pending.
  const OnCard earlierOnCard = m_onCard;
  m_pending.clear();
  if (earlierOnCard) {
    for (uint8_t card : earlier) earlierOnCard(card);
  }
  m_pending = cards;
  m_onCard = onCard;
  m_onDone = onDone;
  m_host->schedule([this](float) { Tick(); }, m_key, m_interval);
}

void CardDealTimer::Tick() {
  if (!m_pending.empty()) {
    const uint8_t card = m_pending.front();
    m_pending.erase(m_pending.begin());
    if (m_onCard) m_onCard(card);
  }
  if (!m_pending.empty()) return;
  m_host->unschedule(m_key);
  // Copied out and cleared before the call, so a Start made inside done keeps its new callbacks.
  const OnDone done = m_onDone;
  m_onCard = nullptr;
  m_onDone = nullptr;
  if (done) done();
}

void CardDealTimer::Cancel() {
  m_host->unschedule(m_key);
  m_pending.clear();
  m_onCard = nullptr;
  m_onDone = nullptr;
}
