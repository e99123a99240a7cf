// CClimbSeat: what a seat view of the climbing games' tables (Dou Di Zhu, the
// Tangshan game) shows alike: the seated player (head, head background, name, gold
// by the head show type, VIP badge, ready mark), the clock of a turn, the call sign,
// the pass sign, the played cards and, for the other players' views, a face-down
// card with the number of cards in hand. A click on the head reports the view id.
//
// A game derives its seat views from it and gives its pictures and distances (Look)
// and its card sprite (CreateCard); the game's own signs, panels and the local hand
// stay in the game. The view is laid over the whole window (view space = window
// space); positions come from the virtual getters, one class per view.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CardRows.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

class CAsynUserHead;
class CGameHeadGold;
class CSeatClock;
class ITablePlayer;

// A place in the window: (wx w + sx s, hy h + sy s), w and h the window size, s the
// screen scale.
struct ClimbPlace {
  float wx;
  float sx;
  float hy;
  float sy;

  engine::Point At() const;
};

// Where a view shows its parts; the head stands on its background. The played cards
// of the other players' views lie in rows of up to ten, the second row 50 s below
// the first: the first row's left edge at `played`, or, when playedFromRight, its
// right edge there (the local seat centres its own).
struct ClimbSeatPlaces {
  ClimbPlace ready;
  ClimbPlace headBack;
  ClimbPlace hand;
  ClimbPlace push;
  ClimbPlace pass;
  ClimbPlace callSign;
  ClimbPlace played;
  bool playedFromRight;
};

class CClimbSeat : public engine::Layer {
 public:
  typedef std::vector<uint8_t> Cards;
  typedef std::function<void(int viewId)> HeadClick;

  // A game's pictures and distances (s the screen scale; dy relative to the head).
  struct Look {
    const char* headBack[2];  // by HeadBackKind ()
    float headScale;
    const char* clock;
    const char* clockDigits;
    unsigned clockCellWidth;
    unsigned clockCellHeight;
    float clockScale;  // x s
    engine::Point clockDigitsAt;
    float clockDigitsScale;
    const char* vip;
    const char* goldGround;
    float goldDy;  // x s, below the head
    float nameDy;  // x s, above the head
    const char* ready;
    const char* pass;
    const char* countDigits;  // glyphs 15 x 19 from "0"
    const char* lastSeconds;  // the tick of the last three seconds
    bool headUnderBack;       // the head is added before its background, else after it
    bool coinForEveryShow;    // the coin icon also beside a match or card-and-board score
  };

  ~CClimbSeat() override;

  // Shows the player; a view that already shows one replaces its sprites.
  virtual void OnUserEnter(ITablePlayer* player);
  virtual void OnUserLeave();
  virtual bool IsUserExist();
  virtual int GetUserId();
  virtual int GetViewId();
  // -1 while the seat is empty.
  virtual int GetChairId();
  // True while the seat is empty.
  virtual bool IsMale();
  virtual std::string GetNickName();
  virtual void UpdateGold();
  virtual bool HitTestHead(const engine::Point& point);
  virtual void SetIsReady(bool ready);
  virtual void StartTimer(float seconds);
  virtual void CleanTimer();
  virtual void ResetPushCardPos();
  virtual void CleanCallSign();
  virtual void CleanHandCard();
  virtual void CleanPushCard();
  virtual void SetClickHeadCallback(const HeadClick& callback);
  // A play turn: 15 s on the clock; a follower's last played cards are cleared.
  virtual void OnNextPushCard(bool leads, bool cannotBeat);
  // The others' views count the cards; they show no hand.
  virtual void AddHandCard(const Cards& bytes, int count);
  // The cards shown as this view's play (taken from its count when fromHand) and
  // recorded as the last play (RecordPlay). flag is passed by the table but never read.
  virtual void PushCard(const Cards& bytes, int count, bool flag, bool fromHand);
  virtual void PassCard();
  // Only the local seat shows automatic play.
  virtual void SetIsAuto(bool on);
  virtual void OnGameEnd();
  virtual engine::Point GetReadyPos();
  virtual engine::Point GetHeadBKPos();
  virtual engine::Point GetHeadPos();
  virtual engine::Point GetHandCardPos();
  virtual engine::Point GetPushCardPos();
  virtual engine::Point GetPassCardPos();
  virtual engine::Point GetCallSignPos();

  // Moves a node to the top of the view's children.
  void ReAddChild(engine::Node* node);

  // A game's view made for a view id (null for an id it has no view of),
  // initialised with initWithView and autoreleased; null when its init fails.
  template <class View>
  static View* InitView(View* view, int viewId) {
    if (view == nullptr) return nullptr;
    if (!view->initWithView(viewId)) {
      delete view;
      return nullptr;
    }
    view->autorelease();
    return view;
  }

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  // What tests and the desktop host read.
  ITablePlayer* GetPlayer() const { return m_player; }
  int GetCardCount() const { return m_cardCount; }
  const CardRows::Sprites& GetPushCards() const { return m_pushCards; }
  engine::Sprite* GetCallSign() const { return m_callSign; }
  engine::Sprite* GetPassSign() const { return m_passSign; }
  engine::Sprite* GetReadyMark() const { return m_ready; }
  CSeatClock* GetClock() const { return m_clock; }
  engine::LabelTTF* GetNameLabel() const { return m_name; }
  CAsynUserHead* GetUserHead() const { return m_head; }
  engine::Sprite* GetHeadBack() const { return m_headBack; }
  CGameHeadGold* GetHeadGold() const { return m_gold; }
  engine::LabelAtlas* GetCountLabel() const { return m_countLabel; }

 protected:
  // The layer takes single touches.
  bool initSeat(int viewId, const Look& look);

  // The game's card sprite of a byte (0 face down); null when its picture is missing.
  virtual CCardSprite* CreateCard(uint8_t card) = 0;
  // Where the clock stands, from the head point.
  virtual engine::Point GetClockPos() = 0;
  // Records a play this view shows in the table's rule object, when there is one.
  virtual void RecordPlay(const Cards& bytes) = 0;
  // Which of the two head backgrounds the view shows.
  virtual int HeadBackKind() { return m_viewId == 0 ? 0 : 1; }
  // Played cards of this view.
  virtual float PushCardScale();
  // Removes what OnUserEnter showed; a game extends it with its own marks.
  virtual void RemoveSeatSprites();

  // The face-down card and the count label showing `count` at the hand point.
  void ShowCardCount(int count);
  // Adds to the shown count (never below 0).
  void AddCardCount(int count);
  // Replaces the played cards by the sprites of `bytes` at PushCardScale, sorted by
  // count and laid out.
  void ShowPushCards(const Cards& bytes);
  // A picture at a point, scaled by s, added to the view; null when it is missing.
  engine::Sprite* SignAt(const char* image, const engine::Point& at);
  void ShowGold();
  void PlayEffect(const char* file);

  template <class T>
  static void RemoveNode(T*& node) {
    if (node != nullptr) node->removeFromParent();
    node = nullptr;
  }

  const Look* m_look = nullptr;
  ITablePlayer* m_player = nullptr;
  int m_viewId = 0;
  CSeatClock* m_clock = nullptr;
  engine::Sprite* m_ready = nullptr;
  engine::Sprite* m_goldBack = nullptr;
  engine::Sprite* m_headBack = nullptr;
  CAsynUserHead* m_head = nullptr;
  engine::LabelTTF* m_name = nullptr;
  engine::Sprite* m_vip = nullptr;
  CGameHeadGold* m_gold = nullptr;
  CCardSprite* m_backCard = nullptr;
  engine::LabelAtlas* m_countLabel = nullptr;
  int m_cardCount = 0;
  CardRows::Sprites m_pushCards;
  engine::Sprite* m_passSign = nullptr;
  engine::Sprite* m_callSign = nullptr;
  HeadClick m_headClick;
  bool m_touchOnHead = false;
};
