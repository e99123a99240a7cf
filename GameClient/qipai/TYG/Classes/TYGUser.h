// The players panel of the TYG board: the seven seats (seat index 0..6, tags 1..7),
// the outside-players icon (tag 0), the local player's portrait and the banker's.
// Every gold shown is the player's gold net of that chair's bets in the running
// game. Touching an empty seat asks the server for it; the table's own touch
// handling opens the player card of an occupied one.
#pragma once

#include <cstdint>

#include "TYGProtocol.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

class ITablePlayer;

namespace TYG {

class TYGUser : public engine::Layer {
 public:
  static TYGUser* create();
  bool init() override;

  engine::Sprite* getChairSpr(int seat) const { return IsSeat(seat) ? m_seats[seat] : nullptr; }
  engine::Sprite* getMySpr() const { return m_mine; }
  engine::Sprite* getZhuangSpr() const { return m_banker; }
  engine::Sprite* getChangWaiSpr() const { return m_outside; }
  engine::Point getMyPos() const;
  engine::Point getZhuangPos() const;

  void addMyself(ITablePlayer* player);
  // seat 1..7; nothing for a null player or a seat out of range.
  void addChairDate(ITablePlayer* player, int seat);
  void moverChairDate(int seat);
  void addZhuangDate(int bankerChair, const engine::Point& unused);
  void hideZhuangBg(bool unused = false);
  void updatemygold(ITablePlayer* player);
  void updateAllUserGameGold(const unsigned int bets[kDoors][kPlayerSlots], const int occupants[kSeats],
                             int localChair);
  void setChangWaiNum(int count);
  // The centre of the seat holding the chair, else of the outside-players icon.
  engine::Point getUserLocationPos(int chair, const int seats[kSeats]) const;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  // What a chair bet on the three doors in the running game.
  long long BetOf(int chair) const;

 private:
  void ShowOnPortrait(engine::Sprite* portrait, ITablePlayer* player, long long gold, bool goldTag);

  engine::Sprite* m_seats[kSeats] = {};
  engine::Sprite* m_outside = nullptr;
  engine::Sprite* m_mine = nullptr;
  engine::Sprite* m_banker = nullptr;
  int m_localChair = -1;
  unsigned int m_bets[kDoors][kPlayerSlots] = {};
};

}  // namespace TYG
