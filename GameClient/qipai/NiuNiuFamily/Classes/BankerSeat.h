// The seat of NiuNiu and TRSX, what the two share: one window-sized layer per view
// id at the table's origin (anchor (0, 0), so its space is window coordinates) that
// knows the seated player, whether the player takes part in the hand and holds the
// banker, the head frame a touch on it reports, the ready mark, the gold and the
// hand's card sprites. Dealt cards wait in the table's deal layer and fly to their
// place in its hand layer.
//
// Each game derives its seat from CBankerSeatT<its card> and puts on top what it
// shows otherwise: the head's layout, the banker marks, the signs, the groups.
// The style gives what only looks different: pictures, sounds and scales.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GameEngine/IGameEngine.h"
#include "GameEngine/ITablePlayer.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "util/StringFormat.h"

class CAsynUserHead;
class CGameHeadGold;

namespace nnfamily {

struct SeatStyle {
  const char* readyImage;  // the ready mark
  float readyScale;        // times s
  const char* dealSound;   // each dealt card, as it leaves the pile
  float pileScale;         // a card on the deal pile, times s
  float pileY;             // the pile above the window's centre, times s
  size_t turnedCards;      // how many cards ShowHandCard turns over at most
};

class CBankerSeat : public engine::Layer {
 public:
  // REQUIRES: style outlives the seat (the games pass static styles).
  CBankerSeat(int viewId, const SeatStyle& style) : m_nViewId(viewId), m_style(style) {}

  bool init() override;

  virtual void Reset() {}
  virtual void OnUserEnter(ITablePlayer* player) = 0;
  // Clears the player and removes the head's widgets, the banker and ready marks.
  virtual void OnUserLeave();
  virtual void OnGameStart() { m_bPlaying = true; }
  virtual void OnGameEnd() { m_bPlaying = false; }
  virtual bool IsBanker() { return m_bBanker; }
  // One dealt card: waits on the deal pile, then after `delay` flies to its place.
  virtual void SendHandCard(uint8_t card, float delay, float offset) = 0;
  virtual bool IsUserExist() { return m_pPlayer != nullptr; }
  virtual int32_t GetUserId() { return m_pPlayer ? m_pPlayer->GetUserId() : 0; }
  virtual int GetViewId() { return m_nViewId; }
  virtual int GetChairId() { return m_pPlayer ? m_pPlayer->GetChairId() : -1; }
  virtual bool IsMale() { return m_pPlayer && m_pPlayer->IsMale(); }
  virtual bool IsVip() { return m_pPlayer && m_pPlayer->IsVip(); }
  virtual engine::Point GetWinLoseGoldPos() { return GetHeadBKPos(); }
  virtual bool IsGaming() { return m_bPlaying; }
  // The head frame's box (scaled by s about its anchor) holds the window point.
  virtual bool HitTestHead(const engine::Point& point);
  virtual void SetIsReady(bool ready);
  virtual void UpdateGold(int gold);
  virtual void SetClickHeadCallback(std::function<void(int viewId)> callback);

  // Geometry (window coordinates; the next card's place follows the hand's count).
  virtual engine::Point GetReadyPos() = 0;
  virtual engine::Point GetHeadBKPos() = 0;
  virtual engine::Point GetHeadPos() = 0;
  virtual float GetHandCardScale() = 0;
  virtual engine::Point GetInitNextHandCardPos() = 0;
  virtual engine::Point GetNextHandCardPos() = 0;

  // A touch on the head is taken, and reported when it ends on the head.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  // The table's layers, given before the seat is added; not owned.
  void SetCardLayers(engine::Layer* dealLayer, engine::Layer* handLayer);

  ITablePlayer* GetPlayer() const { return m_pPlayer; }
  engine::Sprite* GetBankerMark() const { return m_pBankerMark; }
  engine::Sprite* GetReadyMark() const { return m_pReadyMark; }
  engine::Sprite* GetHeadFrame() const { return m_pHeadFrame; }
  engine::Sprite* GetVipMark() const { return m_pVipMark; }
  engine::LabelTTF* GetNameLabel() const { return m_pNameLabel; }
  CGameHeadGold* GetGold() const { return m_pGold; }

 protected:
  static float S() { return IGameEngine::shareGameEngine()->GetScreenScale(); }
  static float SW() { return IGameEngine::shareGameEngine()->GetScreenScaleW(); }
  static engine::Size Win() { return engine::Director::getInstance()->getWinSize(); }
  // The player's avatar at `at`, scaled (not by s).
  void AddAvatar(const engine::Point& at, float scale);
  // Removes a node with clean-up and clears the reference.
  template <class T>
  static void RemoveNode(T*& node) {
    if (node) node->removeFromParentAndCleanup(true);
    node = nullptr;
  }

  ITablePlayer* m_pPlayer = nullptr;
  int m_nViewId;
  const SeatStyle& m_style;
  bool m_bBanker = false;
  bool m_bPlaying = false;
  engine::Sprite* m_pBankerMark = nullptr;
  engine::Sprite* m_pReadyMark = nullptr;
  engine::Sprite* m_pHeadFrame = nullptr;
  CAsynUserHead* m_pAvatar = nullptr;
  engine::LabelTTF* m_pNameLabel = nullptr;
  engine::Sprite* m_pVipMark = nullptr;
  CGameHeadGold* m_pGold = nullptr;
  engine::Layer* m_pDealLayer = nullptr;
  engine::Layer* m_pHandLayer = nullptr;
  std::function<void(int viewId)> m_headClick;
};

// The hand's card sprites, of the game's card class (a nnfamily::CBankerCard with
// a static CreateCard(byte, flag)).
template <class Card>
class CBankerSeatT : public CBankerSeat {
 public:
  ~CBankerSeatT() override {
    for (Card* card : m_handCards) card->release();
  }

  // One dealt card: waits on the deal pile at (W/2 + offset, H/2 + pileY s) in the
  // deal layer, z = offset, then after `delay` flies to its place in the hand layer.
  void SendHandCard(uint8_t byte, float delay, float offset) override {
    if (!m_pDealLayer || !m_pHandLayer) return;
    const float s = S();
    Card* card = Card::CreateCard(byte, false);
    if (!card) return;
    card->setScale(m_style.pileScale * s);
    card->setPosition(engine::Point(Win().width / 2 + offset, Win().height / 2 + m_style.pileY * s));
    m_pDealLayer->addChild(card, static_cast<int>(offset));
    card->Move(GetInitNextHandCardPos(), GetHandCardScale() * s, delay, m_pHandLayer);
    card->retain();
    m_handCards.push_back(card);
    const char* sound = m_style.dealSound;
    scheduleOnce([sound](float) { IGameEngine::shareGameEngine()->PlaySndEffect(sound); }, delay,
                 Kestov::string_format2_t("deal-sound-%zu", m_handCards.size()));
  }
  // `count` cards laid at once in the hand layer (missing bytes face-down).
  virtual void SendHandCard(const std::string& cards, int count) {
    if (!m_pHandLayer) return;
    const float s = S();
    for (int i = 0; i < count; ++i) {
      const uint8_t byte = static_cast<size_t>(i) < cards.size() ? static_cast<uint8_t>(cards[i]) : 0;
      Card* card = Card::CreateCard(byte, false);
      if (!card) continue;
      card->setScale(GetHandCardScale() * s);
      card->setPosition(GetInitNextHandCardPos());
      m_pHandLayer->addChild(card);
      card->retain();
      m_handCards.push_back(card);
    }
  }
  // The first hand cards (as many as the style turns) turn over to cards[0..].
  virtual void ShowHandCard(const std::string& cards) {
    for (size_t i = 0; i < m_style.turnedCards && i < m_handCards.size() && i < cards.size(); ++i) {
      m_handCards[i]->ShowCard(static_cast<uint8_t>(cards[i]));
    }
  }

  const std::vector<Card*>& GetHandCards() const { return m_handCards; }

 protected:
  using CBankerSeat::CBankerSeat;
  // The hand card sprites leave their layer.
  void RemoveHandCards() {
    for (Card* card : m_handCards) {
      card->removeFromParentAndCleanup(true);
      card->release();
    }
    m_handCards.clear();
  }

  std::vector<Card*> m_handCards;  // retained while in the hand, in deal order
};

// The games' `create`(view id): Seats[view] (the local seat first); null for any
// other id or when init fails.
template <class Base, class... Seats>
Base* CreateSeat(int viewId) {
  Base* (*const build[])() = {[]() -> Base* { return new Seats(); }...};
  if (viewId < 0 || static_cast<size_t>(viewId) >= sizeof...(Seats)) return nullptr;
  Base* seat = build[viewId]();
  if (!seat->init()) {
    delete seat;
    return nullptr;
  }
  seat->autorelease();
  return seat;
}

}  // namespace nnfamily
