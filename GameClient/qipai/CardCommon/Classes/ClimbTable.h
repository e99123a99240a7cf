// CClimbTable: what the climbing games' tables (Dou Di Zhu, the Tangshan game) do
// alike on the table framework: one seat view per view id (Seat, derived from
// CClimbSeat, made by Seat::create (view id)), whose head opens the player card;
// the seat views found by user id or chair; the framework's seating, leaving, gold
// and ready events shown on them; the table's corner buttons and the chat panel's
// phrases.
//
// A game derives its table from CClimbTable<its seat view, its chair count> and
// calls AddSeats from its init, where it wants the seats in its children.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "GameEngine/CTableBase.h"
#include "GameEngine/ITablePlayer.h"
#include "UI/Button.h"
#include "component/tablechat/PhraseChatDlg.h"
#include "engine/Types.h"

template <class Seat, int N>
class CClimbTable : public CTableBase {
 public:
  void OnEventUserEnter(ITablePlayer* player, bool ready, bool playing, bool, bool isLocal) override {
    if (player == nullptr) return;
    Seat* seat = GetSeat(player->GetViewId());
    if (seat == nullptr) return;
    seat->OnUserEnter(player);
    seat->SetIsReady(ready);
    if (isLocal && !playing) SendReadyRequest();
  }
  void OnEventUserLeave(int32_t viewId, int32_t) override {
    if (Seat* seat = GetSeat(viewId)) seat->OnUserLeave();
  }
  void OnEventUserGoldUpdate(ITablePlayer* player) override {
    if (player == nullptr) return;
    if (Seat* seat = GetSeat(player->GetViewId())) seat->UpdateGold();
  }
  // A null player, or one without a seat view, is ignored.
  void OnEventUserReady(ITablePlayer* player) override {
    if (player == nullptr) return;
    if (Seat* seat = GetPlayerById(player->GetUserId())) seat->SetIsReady(true);
  }

  // The seat view whose player has this user id or chair, or null.
  Seat* GetPlayerById(int32_t userId) {
    for (Seat* seat : m_players) {
      if (seat->IsUserExist() && seat->GetUserId() == userId) return seat;
    }
    return nullptr;
  }
  Seat* GetPlayerByChairId(int32_t chair) {
    for (Seat* seat : m_players) {
      if (seat->IsUserExist() && seat->GetChairId() == chair) return seat;
    }
    return nullptr;
  }
  Seat* GetSeat(int viewId) const { return viewId >= 0 && viewId < N ? m_players[viewId] : nullptr; }

 protected:
  // The seat views, added in view order; false when one cannot be made.
  bool AddSeats() {
    for (int view = 0; view < N; ++view) {
      m_players[view] = Seat::create(view);
      if (m_players[view] == nullptr) return false;
      m_players[view]->SetClickHeadCallback(
          [this](int viewId) { PumpUserInfo(viewId, engine::Point(0, 0), true); });
      addChild(m_players[view]);
    }
    return true;
  }

  // A corner button of the table: pressed with style 2, at a point.
  void AddTableButton(const char* image, const engine::Point& at, const std::function<void()>& click) {
    CButton* button = CButton::create(image);
    button->m_nPressStyle = 2;
    button->setPosition(at);
    button->setButtonEvent(CButton::BtEvent_ReleasedInside, [click](CButton::BtEvent) { click(); });
    addChild(button);
  }

  // The chat panel with these phrases, numbered from 0.
  void PumpPhrases(const char* const* texts, size_t count) {
    std::vector<Phrase> phrases;
    for (size_t i = 0; i < count; ++i) {
      Phrase phrase;
      phrase.id = static_cast<int>(i);
      phrase.text = texts[i];
      phrases.push_back(phrase);
    }
    CTableBase::PumpChatDlg(phrases);
  }

  Seat* m_players[N] = {};
};
