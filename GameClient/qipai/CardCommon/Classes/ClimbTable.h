// CClimbTable: what the climbing games' tables (Dou Di Zhu, the Tangshan game) do
// alike on the table framework: one seat view per view id (Seat, derived from
// CClimbSeat, made by Seat::create (view id)), whose head opens the player card;
// the seat views found by user id or chair; the framework's seating, leaving, gold
// and ready events shown on them; the table's corner buttons, the chat panel's
// phrases and chat bubbles, the sounds by the player's sex, the effects played as
// armatures, the others' cards shown at the end and the end panel's choices.
//
// A game derives its table from CClimbTable<its seat view, its chair count> and
// calls AddSeats from its init, where it wants the seats in its children.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "GameEngine/CTableBase.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/ITablePlayer.h"
#include "UI/Button.h"
#include "UI/UiScale.h"
#include "component/tablechat/ChatBubble.h"
#include "component/tablechat/PhraseChatDlg.h"
#include "engine/Armature.h"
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
  // A voice clip's bubble at the player's view.
  void OnEventAudioChat(ITablePlayer* player, int32_t durationMs) override {
    if (player == nullptr) return;
    const BubblePlace place = BubblePlaceOf(player->GetViewId());
    VoiceChatBubbleData data;
    data.place = place.voicePlace;
    data.duration = durationMs / 1000.0f;
    if (CVoiceChatBubble* bubble = CVoiceChatBubble::create(data))
      ShowBubble(bubble, place.voiceAt, place.anchor);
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

  // Before the next hand: clears the seats, panels and the hand's timers.
  virtual void ResetGame() = 0;
  // What an effect's armature reports (PlayArmature).
  virtual void animationEvent(engine::Armature* armature, engine::MovementEventType type,
                              const std::string& name) = 0;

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

  static const char* Sex(bool male) { return male ? "male" : "female"; }
  // The voice of a play named by its type alone: the name of the type's entry in a
  // game's table of voices, null when it has none.
  struct TypeVoice {
    int type;
    const char* name;
  };
  template <size_t M>
  static const char* VoiceOf(int type, const TypeVoice (&voices)[M]) {
    for (const TypeVoice& voice : voices) {
      if (voice.type == type) return voice.name;
    }
    return nullptr;
  }
  static void PlaySound(const char* file) { IGameEngine::shareGameEngine()->PlaySndEffect(file); }
  // A sound file named by a format with one %s, the sex.
  static void PlaySoundf(const char* format, const char* sex) {
    char file[96];
    std::snprintf(file, sizeof file, format, sex);
    PlaySound(file);
  }

  // An effect: the armature of a file playing an animation once at a point, added to
  // the table, its movement events going to animationEvent; null when the armature
  // cannot be made.
  engine::Armature* PlayArmature(const char* file, const char* armature, const char* animation,
                                 const engine::Point& at, float scale) {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    engine::Armature* effect = engine::Armature::create(armature);
    if (effect == nullptr) return nullptr;
    effect->setPosition(at);
    effect->setScale(scale);
    effect->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& name) {
          animationEvent(a, type, name);
        });
    effect->getAnimation()->play(animation, -1, -1, 1, 10000);
    addChild(effect);
    return effect;
  }

  // Where a view's chat bubbles stand: the text bubble at textAt, the voice bubble
  // at voiceAt, both with the anchor; the text bubble's arrow side and the voice
  // bubble's place.
  struct BubblePlace {
    engine::Point textAt;
    engine::Point voiceAt;
    engine::Point anchor;
    int textArrow;
    int voicePlace;
  };
  virtual BubblePlace BubblePlaceOf(int32_t viewId) = 0;

  // A phrase's text bubble at the player's view, fading after 1 s.
  void ShowPhraseBubble(ITablePlayer* player, const char* text) {
    const BubblePlace place = BubblePlaceOf(player->GetViewId());
    ChatBubbleData data;
    data.arrowPlace = place.textArrow;
    data.showArrow = true;
    data.arrowOffset = 0;
    data.fade = true;
    data.lifetime = 1.0f;
    if (CTextChatBubble* bubble = CTextChatBubble::create(data, text != nullptr ? text : "")) {
      ShowBubble(bubble, place.textAt, place.anchor);
    }
  }

  // The others' remaining cards (cards by chair), shown as their plays; the local
  // hand shows itself.
  template <class CardsByChair>
  void ShowOthersCards(const CardsByChair& cardsByChair) {
    for (const auto& entry : cardsByChair) {
      Seat* seat = GetPlayerByChairId(entry.first);
      if (seat == nullptr || seat == m_players[0]) continue;
      const std::string& field = entry.second.Get();
      const std::vector<uint8_t> cards(field.begin(), field.end());
      seat->PushCard(cards, static_cast<int>(cards.size()), false, false);
    }
  }

  // The end panel's buttons, numbered as the panels number them.
  enum EndChoice { kEndContinue = 0, kEndBack = 1, kEndChangeTable = 2, kEndShare = 3 };
  // Continue readies for the next hand (or, when matchWithoutSeat and the player
  // sits at no table, asks for one) and clears the table; back leaves; change table
  // asks for another and clears the table as a reset does; share shares the text.
  void OnEndPanelChoice(int choice, const char* shareText, bool matchWithoutSeat) {
    switch (choice) {
      case kEndContinue:
        if (!matchWithoutSeat || IsLocalPlayerOnTable()) {
          SendReadyRequest();
        } else {
          SendPeizhuoRequest();
        }
        ResetGame();
        break;
      case kEndBack:
        SendLeaveSceneRequest();
        break;
      case kEndChangeTable:
        SendChangeTableRequest();
        OnEventResetGame();
        break;
      case kEndShare:
        IGameEngine::shareGameEngine()->Share(shareText);
        break;
      default:
        break;
    }
  }

  Seat* m_players[N] = {};

 private:
  void ShowBubble(engine::Node* bubble, const engine::Point& at, const engine::Point& anchor) {
    bubble->setScale(uikit::ScreenScale());
    bubble->setAnchorPoint(anchor);
    bubble->setPosition(at);
    addChild(bubble);
  }
};
