// The table of NiuNiu and TRSX, what the two share (five chairs, a banker against
// the others): the five seats (BankerSeat.h) with the deal and hand layers the
// cards lie in, the framework's seat events, the chat bubbles at the seats, the
// coins and score texts of the game end, the end buttons (start, change table,
// share), the side buttons and the reset of a table.
//
// Each game derives its table, lays it out (Layout) and handles its own messages;
// the style gives what only looks different (pictures, sounds, texts, the chat
// bubbles' places) and the two ways the games' rules differ: whether a seat lookup
// by chair or user id skips an empty seat, and whether a gold update reaches a seat
// that takes no part in the hand. A game puts its own steps into the game end, the
// reset and the end buttons' clean-up through the hooks. CBankerTableT puts the
// game's seat classes on the lookups.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "BankerSeat.h"
#include "GameEngine/CTableBase.h"
#include "UI/Button.h"
#include "engine/Armature.h"
#include "engine/Layer.h"

namespace nnfamily {

// Plays an armature's movement once; it stops and leaves its parent when done.
engine::Armature* PlayOnce(const char* name, const char* movement);

// Where a seat's chat bubbles stand: the offset (times s) from its win-lose gold
// place, the bubble's anchor, its arrow place and the voice bubble's place.
struct ChatPlace {
  engine::Point offset;
  engine::Point anchor;
  int arrow;
  int voice;
};

struct TableStyle {
  trelon::PID pid;
  const char* logTag;
  bool lookupNeedsPlayer;        // GetPlayerByChairId / GetPlayerById skip an empty seat
  bool goldWhilePlayingOnly;     // a gold update reaches only a seat in the hand
  const char* const* armatures;  // loaded on entering the stage, dropped on leaving it
  int armatureCount;
  const char* music;
  const char* rulesTitle;
  const char* rulesText;
  const char* shareText;
  const char* const* phrases;
  int phraseCount;
  ChatPlace chatPlaces[5];  // by view
  const char* coinImage;
  const char* coinSound;
  const char* endButtons[3];  // start, change table, share: at x = 200, 0, -200
  float endButtonsY;
};

class CBankerTable : public CTableBase {
 public:
  // REQUIRES: style outlives the table (the games pass static styles).
  explicit CBankerTable(const TableStyle& style) : m_style(style) {}

  using CTableBase::init;
  // The framework's table of the style's game with five chairs, the layout, and the
  // table-match request while the local player has no table.
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void startBKMusic(float dt) override;

  void OnEventUserEnter(ITablePlayer* player, bool ready, bool playing, bool bit0, bool isLocal) override;
  void OnEventUserLeave(int32_t viewId, int32_t reserved) override;
  void OnEventUserDisconnect(ITablePlayer*) override {}
  void OnEventUserReconnect(ITablePlayer*) override {}
  void OnEventUserGoldUpdate(ITablePlayer* player) override;
  void OnEventUserReady(ITablePlayer* player) override;
  void OnEventPhraseChat(ITablePlayer* player, int32_t phraseId, const char* text) override;
  void OnEventEFaceChat(ITablePlayer*, int32_t) override {}
  void OnEventAudioChat(ITablePlayer* player, int32_t durationMs) override;
  // All actions stop; every seat loses its player and is reset; the tip, the end
  // buttons and the cards and effects go; the game's own reset; the table-match
  // request when the local player has no table.
  void OnEventResetGame() override;
  void PumpChatDlg() override;

  // Coins fly to the banker from every seated loser (15 each) and from the banker to
  // every seated winner (10 each), from time t; each returns t, or t + 0.8 s when
  // coins flew (the coin sound then plays at t).
  float DoLoseGold(float t, const int scores[5], int banker);
  float DoWinGold(float t, const int scores[5], int banker);
  // The score text of every seat in the hand.
  void DoGameEndGoldText(const int scores[5]);
  // The end buttons; every seat's hand is over.
  void OnGameEndStart();
  // The local cards turn up once the deal has landed.
  virtual void OnShowMyCard() = 0;
  void PlayGoldSnd();
  void OnStartClick(engine::Ref* sender);
  void OnChangeTableClick(engine::Ref* sender);
  void OnShareClick(engine::Ref* sender);
  void OnBackClick(engine::Ref* sender);
  void OnHelpClick(engine::Ref* sender);
  void OnChatClick(engine::Ref* sender);

  engine::Node* GetEndButtons() const { return m_pEndButtons; }
  engine::Layer* GetEffectsLayer() const { return m_pEffectsLayer; }

 protected:
  static float S();
  static float SW();
  static engine::Size Win();
  static void Effect(const std::string& file);
  // A button of one picture, press style 2, reporting a release inside to handler.
  CButton* AddButton(engine::Node* parent, const char* image, const engine::Point& at,
                     engine::SEL_MenuHandler handler);

  virtual void Layout() = 0;
  // The side buttons of a picture set ("game/common/TableButton/<set>/"): back,
  // help, the voice chat button and chat, at x = W - 50 (the voice one at
  // W - 50 s), at the heights given.
  struct SideButtonHeights {
    float back, help, voice, chat;
  };
  void AddSideButtons(const std::string& set, const SideButtonHeights& y);
  // The four corner pictures of the table ("zhuangshi_lt.png" ... in `folder`) at
  // the window's corners, scaled.
  void AddCorners(const std::string& folder, float scale);
  // The sound of a phrase.
  virtual std::string PhraseSound(int phraseId, bool male) const = 0;
  // A seat's score text at the game end.
  virtual void AddScoreText(CBankerSeat* seat, int score) = 0;
  // The game's animation of the game end for the local player's score (0 for a
  // local player without a chair); the time the coins start.
  virtual float StartGameEnd(int localScore) = 0;
  // The game's own steps of OnEventResetGame, before the table-match request.
  virtual void OnResetTable() {}
  // The game's own clean-up when an end button starts the next hand.
  virtual void OnCleanForNextHand() {}

  // The five seats Seat::create(view) builds, in view order, on `parent` at z,
  // with the table's card layers and the head click opening the player's card.
  template <class Seat>
  void AddSeats(engine::Node* parent, int z) {
    for (int view = 0; view < 5; ++view) {
      Seat* seat = Seat::create(view);
      seat->SetCardLayers(m_pDealLayer, m_pHandLayer);
      seat->SetClickHeadCallback([this](int viewId) { PumpUserInfo(viewId, engine::Point(0, 0), true); });
      parent->addChild(seat, z);
      m_seats[view] = seat;
    }
  }
  CBankerSeat* SeatAt(int viewId) const { return (viewId >= 0 && viewId < 5) ? m_seats[viewId] : nullptr; }
  // The first seat in view order whose chair (user id) is the one given, else null.
  CBankerSeat* SeatByChair(int chair) const;
  CBankerSeat* SeatById(int32_t userId) const;
  // The seat of a chair a message names: null (and logged) for a chair outside 0..4,
  // null without a log line when no seat holds it.
  CBankerSeat* SeatOfChair(int chair, const char* message) const;
  // Every seat with a player starts the hand (not ready, reset, playing); their count.
  int StartHand();
  // `passes` rounds of one face-down card to every seat in the hand, from 1 s on,
  // 0.1 s apart, the pile stacked by the player count; the local cards turn up
  // 0.15 s after the last.
  void DealFaceDown(int passes, int players);
  // The seat of a chair a restore message marks as playing, when it holds a player:
  // reset and in the hand again (it shows that message's state only, also after an
  // earlier restore); else null.
  CBankerSeat* RestartSeat(int chair, bool playing);
  // An animation of the game end ("playAnimation" once) above the table's centre.
  void PlayEndAnimation(const char* name);
  // The game end of the scores by chair: the tip goes, the game's animation, the
  // coins, the score texts, then the end buttons.
  void EndHand(const int scores[5], int banker);
  // Seats that hold a player who takes part in the hand.
  static bool IsInHand(CBankerSeat* seat) { return seat->IsUserExist() && seat->IsGaming(); }
  // Runs f after `delay` seconds as an action of the table (a reset stops it).
  void After(float delay, std::function<void()> f);
  void FlyCoins(CBankerSeat* from, CBankerSeat* to, int count, float t);
  // DoLoseGold (losers: true) or DoWinGold.
  float FlyWithBanker(float t, const int scores[5], int banker, bool losers);
  // The end buttons, the effects and the cards go.
  void CleanTable();
  void RemoveTip();
  engine::Point ChatAnchor(int viewId, engine::Point* anchor, int* arrowPlace, int* voicePlace);

  const TableStyle& m_style;
  CBankerSeat* m_seats[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  engine::Node* m_pEndButtons = nullptr;
  engine::Node* m_pTip = nullptr;
  engine::Layer* m_pDealLayer = nullptr;  // where dealt cards wait
  engine::Layer* m_pHandLayer = nullptr;  // where cards lie at the seats
  engine::Layer* m_pEffectsLayer = nullptr;

 private:
  void CleanForNextHand();
};

// The table under the game's seat classes: Seat for every view, LocalSeat at view 0.
template <class Seat, class LocalSeat>
class CBankerTableT : public CBankerTable {
 public:
  using CBankerTable::CBankerTable;

  Seat* GetPlayerByChairId(int chair) { return static_cast<Seat*>(SeatByChair(chair)); }
  Seat* GetPlayerById(int32_t userId) { return static_cast<Seat*>(SeatById(userId)); }
  // What tests and the desktop host read.
  Seat* GetSeat(int viewId) const { return static_cast<Seat*>(SeatAt(viewId)); }
  LocalSeat* GetLocalSeat() const { return static_cast<LocalSeat*>(m_seats[0]); }

 protected:
  std::array<Seat*, 5> Seats() const {
    std::array<Seat*, 5> seats;
    for (int view = 0; view < 5; ++view) seats[view] = static_cast<Seat*>(m_seats[view]);
    return seats;
  }
  Seat* SeatOfChair(int chair, const char* message) const {
    return static_cast<Seat*>(CBankerTable::SeatOfChair(chair, message));
  }
};

}  // namespace nnfamily
