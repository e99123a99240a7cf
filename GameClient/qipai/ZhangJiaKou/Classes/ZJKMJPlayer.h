// Zhangjiakou's seat views on the core's: every view adds the set-aside
// tiles (face down with their mark) and shown winds laid out before the
// melds, the white tiles beside the core's flower counter, and melds from
// whole operation records; the local seat (CMJPlayer0) adds the bar over
// whole offers and sends the chosen one as the server sent it.
//
// ZJKMJPlayer is what the table asks of any seat beyond the core's MJPlayer;
// ZJKSeat<Base> puts it on the core's views (the local seat's touches, the
// discards, the head group stay the core's).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MJPlayer.h"
#include "ZJKMJRules.h"
#include "ZJKMJWidgets.h"

class CButton;

namespace ZJKMJ {

class ZJKMJPlayer {
 public:
  // CMJPlayer0 .. CMJPlayer3 for view 0 .. 3; null for any other view.
  static MJPlayer* create(MJSeatHost* host, int view);

  virtual MJPlayer* Seat() = 0;
  virtual void AddHandCard(uint8_t tile, bool meld, bool gap, bool sort) = 0;
  virtual void AddKouCard() = 0;
  virtual void AddMingCard(uint8_t tile) = 0;
  virtual void AddBaiCard() = 0;
  virtual void AddOperCard(const trelon::ZJKMJ_OPERATE& op, bool showMarked, bool reveal) = 0;
  // An operation the seat made: its tiles leave the hand (set-aside and shown
  // ones only turn used), its meld appears.
  virtual void OnOperate(const trelon::ZJKMJ_OPERATE& op) = 0;
  virtual void OnNextPushCard(const std::vector<trelon::ZJKMJ_OPERATE>& offers) = 0;
  virtual void OnNextOperate(const std::vector<trelon::ZJKMJ_OPERATE>& offers) = 0;
  // hand: the bytes, or null for `length` face-down tiles.
  virtual void SetCardsOnReconnect(const uint8_t* hand, int length, int freeKou, int usedKou,
                                   const std::string& freeMing, const std::string& usedMing) = 0;
  virtual void ShowCardsOnGameEnd(const std::string& hand, const std::string& kou,
                                  const std::string& ming) = 0;
  virtual void ClearAllHandCards() = 0;
  virtual void ResetHandCardPos(bool gap, bool sort) = 0;
  // Hand tiles and the set-aside and shown tiles no meld has taken.
  virtual int GetAllHandCardsCount() const = 0;

  virtual const std::vector<ZJKMJCard*>& GetKouCards() const = 0;
  virtual const std::vector<ZJKMJCard*>& GetMingCards() const = 0;
  virtual const std::vector<ZJKMJCard*>& GetBaiCards() const = 0;
  virtual std::vector<ZJKMJOPCard*> GetMelds() const = 0;

 protected:
  ~ZJKMJPlayer() = default;
};

template <class Base>
class ZJKSeat : public Base, public ZJKMJPlayer {
 public:
  MJPlayer* Seat() override { return this; }
  void Reset() override;
  void OnUserEnter(ITablePlayer* player) override;

  using Base::AddHandCard;
  void AddHandCard(uint8_t tile, bool meld, bool gap, bool sort) override;
  void AddKouCard() override;
  void AddMingCard(uint8_t tile) override;
  void AddBaiCard() override;
  using Base::AddOperCard;
  void AddOperCard(const trelon::ZJKMJ_OPERATE& op, bool showMarked, bool reveal) override;
  using Base::OnOperate;
  void OnOperate(const trelon::ZJKMJ_OPERATE& op) override;
  using Base::OnNextOperate;
  using Base::OnNextPushCard;
  void OnNextPushCard(const std::vector<trelon::ZJKMJ_OPERATE>&) override {}
  void OnNextOperate(const std::vector<trelon::ZJKMJ_OPERATE>&) override {}
  void SetCardsOnReconnect(const uint8_t* hand, int length, int freeKou, int usedKou,
                           const std::string& freeMing, const std::string& usedMing) override;
  void ShowCardsOnGameEnd(const std::string& hand, const std::string& kou, const std::string& ming) override;
  void ClearAllHandCards() override;
  // The core's relayout sorts.
  void ResetHandCardPos(bool apart) override { ResetHandCardPos(apart, true); }
  void ResetHandCardPos(bool gap, bool sort) override;
  int GetAllHandCardsCount() const override;
  // Mark 1: the first unused set-aside tile; mark 2: the first unused shown
  // wind of the byte. It turns used and stays.
  void RemoveKouCard(uint8_t tile, int mark);

  const std::vector<ZJKMJCard*>& GetKouCards() const override { return kou_; }
  const std::vector<ZJKMJCard*>& GetMingCards() const override { return ming_; }
  const std::vector<ZJKMJCard*>& GetBaiCards() const override { return bai_; }
  std::vector<ZJKMJOPCard*> GetMelds() const override;

 protected:
  using Base::Base;
  ZJKMJCard* MakeZTile(uint8_t tile, int type);
  void AddMeld(ZJKMJOPCard* meld);
  void PlaceBai();

  std::vector<ZJKMJCard*> kou_;
  std::vector<ZJKMJCard*> ming_;
  std::vector<ZJKMJCard*> bai_;
};

class CMJPlayer0 : public ZJKSeat<MJPlayer0> {
 public:
  using ZJKSeat<MJPlayer0>::OnNextPushCard;
  using ZJKSeat<MJPlayer0>::OnNextOperate;
  using ZJKSeat<MJPlayer0>::OnOperate;
  void OnNextPushCard(const std::vector<trelon::ZJKMJ_OPERATE>& offers) override;
  void OnNextOperate(const std::vector<trelon::ZJKMJ_OPERATE>& offers) override;
  void OnOperate(const trelon::ZJKMJ_OPERATE& op) override;
  void ClearOperBtn() override;
  // Sends the choice as the bar gives it; a choice other than a pass ends the
  // turn's discard.
  void OnOperBtnClicked(const trelon::ZJKMJ_OPERATE& choice);

  ZJKMJBtn* GetZBar() const { return zbar_; }
  int GetZBarSerial() const { return zbarSerial_; }

 private:
  void ShowBar(const std::vector<trelon::ZJKMJ_OPERATE>& offers);

  ZJKMJBtn* zbar_ = nullptr;
  int zbarSerial_ = 0;
};

using CMJPlayer1 = ZJKSeat<MJPlayer1>;
using CMJPlayer2 = ZJKSeat<MJPlayer2>;
using CMJPlayer3 = ZJKSeat<MJPlayer3>;

}  // namespace ZJKMJ
