// The TYG board: a full-screen layer under the table that shows the background, the
// three doors (出门, 天门, 末门) with their bet totals, the chips and their flights,
// the bet-limit bar, the phase picture with its clock, the whole-table effects, the
// banker controls and the queue and trend buttons, and takes the local player's
// bets from touches. Its card side (TYGBKCards.cpp): the dice, the deal of four
// two-card hands, the two reveals, the hand effects and the settlement's flights.
//
// Timing is the engine's frame clock: the phase clock drops by the frame time, the
// door touch cool-down by 0.1 a frame whatever the frame time, the deal deals one
// card every 0.3 s on a timer that clearing the cards stops. Chip spots draw from
// the client's random source (util/Random.h).
//
// Doors are numbered 1..3 in messages and indexed 0..2 here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TYGPanels.h"
#include "TYGProtocol.h"
#include "TYGUser.h"
#include "UI/Button.h"
#include "engine/Armature.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "engine/extensions.h"

class ITablePlayer;

namespace TYG {

class CTYGBK : public engine::Layer {
 public:
  // The tags of the board's nodes.
  enum {
    kTagTrend = 7,
    kTagRecharge = 9,
    kTagApply = 11,
    kTagLeaveQueue = 12,
    kTagDie1 = 13,
    kTagDie2 = 14,
    kTagPhase = 15,
    kTagNotice = 16,
    kTagDim = 23,
    kTagBetBar = 25,
    kTagTurnMarker = 26,
  };

  static CTYGBK* create();
  CTYGBK();
  ~CTYGBK() override;
  bool init() override;
  void update(float dt) override;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  // ---- resets ----
  void ResetView();
  void ResetDate();
  void clearPickCard();

  // ---- phase picture and clock ----
  void setGameStaDate(int type, int seconds, bool shown);
  void StartTimer(float seconds) { m_clockSeconds = seconds; }
  void SetBaseGold(int) {}

  // ---- banker and doors ----
  void moveMenToZhuang();
  void moveMenToNoZhuang(int bankerChair);
  void setViewIsBanker(int chair);
  void moveIdx(bool localIsBanker, bool shown);
  void hideZhuangDate() { m_user->hideZhuangBg(); }
  void setBanker(int chair) { m_banker = chair; }
  int getBanker() const { return m_banker; }
  void setXiaZhuang(bool shown);
  void setZhuangButton(bool applied, int chair);
  void upBankernotice(int kind);
  bool isOnzhuangList(int chair) const;
  void SetShangZhuangDate(const std::vector<uint16_t>& queue);
  const std::vector<uint16_t>& GetQueue() const { return m_queue; }
  void setZhuanglistMychair(int chair);

  // ---- panels ----
  void CreateTjList();
  void CreateZhuangList(int chair, int phase);
  void CreateUserList(const std::vector<int>& chairs);
  void SetTongJiListDate(const uint16_t codes[kTrendRows][kTrendColumns]);
  static void setTjLayerClear() { m_tongjilist = nullptr; }
  static void setSzLayerClear() { m_shangzhuanglist = nullptr; }
  static void setCWLayerClear() { m_wanjialist = nullptr; }
  static TongJi* m_tongjilist;
  static ZhuangList* m_shangzhuanglist;
  static otheruser* m_wanjialist;

  // ---- players ----
  void setChangWai();
  // The board's own seat table: seat 0..6, a chair or -1.
  void setChairUser(int seat, int chair);
  void addChairDate(ITablePlayer* player, int seat) { m_user->addChairDate(player, seat); }
  void moverChairDate(int seat) { m_user->moverChairDate(seat); }
  void addMyself(ITablePlayer* player) { m_user->addMyself(player); }
  engine::Sprite* getChairSpr(int seat) const { return m_user->getChairSpr(seat); }
  engine::Sprite* getMySpr() const { return m_user->getMySpr(); }
  engine::Sprite* getZhuangSpr() const { return m_user->getZhuangSpr(); }
  void updateAllUserGameGold(const unsigned int bets[kDoors][kPlayerSlots], const int occupants[kSeats],
                             int localChair) {
    m_user->updateAllUserGameGold(bets, occupants, localChair);
  }
  // The banker's portrait and the local one, with their whole gold.
  void updateAllUserGole(int localChair);

  // ---- chips and bets ----
  void setZhuMaVis(bool shown);
  void addAllBetxinxi(const int totals[kDoors]);
  void adduserBetxinxi(const unsigned int bets[kDoors], bool shown);
  void upDateprogress(long long total, bool shown, int chair);
  // door 1..3.
  void addMyNoteYards(int door, int chipId, int chair, int localChair);
  void addMyNoteYardsOther(int door, int chipId, int chair, int localChair, float delay);
  void addZhuMaSpr(const int totals[kDoors]);
  engine::Point getRandZhuMapos(int doorIndex);
  int getZhuMaId() const;

  // ---- effects ----
  enum Effect { kBankerPaysAll = 0, kBankerTakesAll = 1, kStartBetting = 2, kStartDealing = 3 };
  void showAnimationEffects(int kind, bool play);

  // ---- dice, deal, reveals, settlement (TYGBKCards.cpp) ----
  void runTouZi(uint8_t dice);
  void showTouZi(int first, int second);
  void SetDiceByte(uint8_t dice) { m_dice = dice; }
  void SetLocalChair(int chair) { m_localChair = chair; }
  void pickCard(int unused, const Hand& banker, const Hand& door1, const Hand& door2, const Hand& door3,
                int localChair);
  void setCardDate(const Hand& banker, const Hand& door1, const Hand& door2, const Hand& door3,
                   bool localIsBanker);
  void opCardToZhuang();
  void opCardToNoZhuang();
  void setAllBet(const unsigned int bets[kDoors][kPlayerSlots]);
  void setGoldChang(const bool doors[kDoors]);
  void showMoveGold(const std::string& states, int localChair);

  // What tests and the desktop host read.
  TYGUser* GetUser() const { return m_user; }
  engine::Sprite* GetDoor(int index) const { return index >= 0 && index < kDoors ? m_doors[index] : nullptr; }
  CButton* GetChipButton(int id) const { return id >= 1 && id <= 6 ? m_chipButtons[id - 1] : nullptr; }
  engine::Sprite* GetMarker() const { return m_marker; }
  engine::SpriteBatchNode* GetChipLayer() const { return m_chipLayer; }
  size_t CountChips() const;
  engine::Sprite* GetPhasePicture() const { return m_phase; }
  engine::LabelAtlas* GetClock() const { return m_clock; }
  float GetClockSeconds() const { return m_clockSeconds; }
  float GetTouchCooldown() const { return m_touchCooldown; }
  engine::ProgressTimer* GetBetBar() const { return m_progress; }
  engine::Node* GetBetBarNode() const { return m_betBar; }
  const std::vector<engine::Sprite*>& GetDealtCards() const { return m_dealt; }
  const std::vector<engine::Armature*>& GetEffects() const { return m_effects; }
  int GetCardsLeft() const { return m_cardsLeft; }
  uint8_t GetDice() const { return m_dice; }
  const Hand& GetHand(int recipient) const { return m_hands[recipient]; }
  int GetSeatChair(int seat) const { return IsSeat(seat) ? m_seatTable[seat] : -1; }
  const uint16_t (&GetTrend() const)[kTrendRows][kTrendColumns] { return m_trend; }
  engine::LabelAtlas* GetTotalLabel(int door) const;
  engine::LabelAtlas* GetMyBetLabel(int door) const;
  // The recipient (0 banker, 1..3 the doors) and card (0, 1) of dealt card k.
  void DealtTo(int k, int* recipient, int* card) const;
  // The dealt index of a recipient's card.
  int DealtIndex(int recipient, int card) const;
  // The net of a chair from the door results and the bets.
  long long NetOf(int chair) const;

 private:
  void OnButton(engine::Ref* sender);
  CButton* AddButton(const char* file, int tag, const engine::Point& at, float scale);
  engine::Point DoorCorner(int index) const;
  engine::Point FlightStart(int chipId, int chair, int localChair) const;
  engine::Sprite* NewChip(int chipId, const engine::Point& at, float scale);
  void PlaceDoors(float y);
  void DealOne(float dt);
  engine::Point CardPlace(int recipient, int card, bool localIsBanker, bool dealing) const;
  void LayFaceDown(int z);
  void ShowFace(int index, uint8_t card);
  void ShowHandEffect(int recipient, const engine::Point& at, bool voice);
  engine::Point BankerPanelPoint() const;
  engine::Point PlaceOfChair(int chair, int localChair) const;
  void ShowNet(long long net, bool betAnything, const engine::Point& at);
  void RevealHand(int step);
  bool BetOfAny(int chair) const;
  bool LocalIsBanker() const { return m_localChair >= 0 && m_localChair == m_banker; }

  float m_touchCooldown = 0;
  float m_clockSeconds = 0;
  engine::LabelAtlas* m_clock = nullptr;
  engine::Sprite* m_marker = nullptr;
  CButton* m_chipButtons[6] = {};
  CButton* m_trendButton = nullptr;
  CButton* m_applyButton = nullptr;
  CButton* m_leaveButton = nullptr;
  CButton* m_rechargeButton = nullptr;
  engine::Sprite* m_doors[kDoors] = {};
  TYGUser* m_user = nullptr;
  engine::SpriteBatchNode* m_chipLayer = nullptr;
  engine::Node* m_betBar = nullptr;
  engine::ProgressTimer* m_progress = nullptr;
  engine::Sprite* m_phase = nullptr;
  engine::Sprite* m_turnMarker = nullptr;
  uint16_t m_trend[kTrendRows][kTrendColumns] = {};
  std::vector<uint16_t> m_queue;
  int m_banker = kNoChair;
  std::vector<engine::Sprite*> m_chipLists[kDoors];
  std::vector<engine::Sprite*> m_dealt;
  std::vector<engine::Armature*> m_effects;
  Hand m_hands[4];
  uint8_t m_dice = 0;
  int m_seatTable[kSeats] = {-1, -1, -1, -1, -1, -1, -1};
  int m_cardsLeft = 0;
  int m_bankerCards[2] = {0, 4};
  std::vector<int> m_doorResults;
  unsigned int m_bets[kDoors][kPlayerSlots] = {};
  int m_localChair = -1;  // as the deal was told
  bool m_dealLocalIsBanker = false;
};

}  // namespace TYG
