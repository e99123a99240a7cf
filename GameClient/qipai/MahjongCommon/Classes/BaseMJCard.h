// BaseMJCard: one mahjong tile as a sprite, in a hand, on the discard rows, in
// a meld or in a panel. A rule set derives it for its tile-back colour
// (GetCardStyle) and makes its tiles only through its own static create.
//
// A face-down tile (byte 0) has its back alone: no face, never opened, closed
// or marked wild. A tile whose face image is missing shows its background
// only (logged). Children are owned through the scene graph; the tile keeps
// plain pointers to them and clears each when it removes it.
#pragma once

#include <cstdint>
#include <string>

#include "MJTile.h"
#include "MJCreate.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"

class BaseMJCard : public engine::Sprite {
 public:
  enum CardType { hand = MJCore::kHand, push = MJCore::kPush, oper = MJCore::kOper };

  BaseMJCard(uint8_t card, int seat, int type);

  bool init() override;
  void setOpacity(uint8_t opacity) override;
  virtual int GetCardStyle() const = 0;
  // The raise of a selected tile; rule sets with other tiles may lift differently.
  virtual float GetSelectYPos() const;
  // How far above the tile's centre the last-discard marker stands.
  virtual float GetLastSignLift() const { return MJCore::LastSignLift(seat_); }

  // The back folder of the style; a rule set whose tiles keep one folder
  // whatever their style says names it here.
  virtual std::string GetCardStyleResPath() const { return MJCore::CardStyleResPath(GetCardStyle()); }
  std::string GetCardBgRes() const;
  std::string GetCardFrontRes() const { return MJCore::CardFrontRes(card_); }
  std::string GetCloseCardRes() const { return GetCardStyleResPath() + "bg_p0_oper_b.png"; }

  void OpenCard();
  void CloseCard();
  bool IsClosed() const { return closed_ != nullptr; }
  // False when the tile already is in the asked state.
  bool SetIsSelect(bool select, bool unused = false);
  void SetIsLaiZi(bool wild);
  void SetLastSign();
  void CleanLastSign();
  void ShowTingArrow();
  void ClearTingArrow();
  bool HasTingArrow() const { return tingArrow_ != nullptr; }
  bool HasLastSign() const { return lastSign_ != nullptr; }

  engine::Rect rect() const;
  bool IsTouchInside(engine::Touch* touch) const;
  bool IsTouchInside(const engine::Point& glPoint) const;

  uint8_t GetCard() const { return card_; }
  int GetSeat() const { return seat_; }
  int GetType() const { return type_; }
  int GetSortKey() const { return sortKey_; }
  void SetSortKey(int key) { sortKey_ = key; }
  bool IsSelected() const { return selected_; }
  bool IsSelectable() const { return selectable_; }
  void SetSelectable(bool selectable) { selectable_ = selectable; }
  bool IsLaiZi() const { return wild_; }
  engine::Sprite* GetBackground() const { return bg_; }
  engine::Sprite* GetFace() const { return face_; }
  engine::Sprite* GetLaiZiOverlay() const { return wildOverlay_; }

 protected:
  uint8_t card_;
  int seat_;
  int type_;
  int sortKey_;
  bool selected_ = false;
  bool selectable_ = true;
  bool wild_ = false;
  engine::Sprite* bg_ = nullptr;
  engine::Sprite* face_ = nullptr;
  engine::Sprite* closed_ = nullptr;
  engine::Sprite* wildOverlay_ = nullptr;
  engine::Sprite* lastSign_ = nullptr;
  engine::Sprite* tingArrow_ = nullptr;
};

// Tile factory a widget is given by its rule set.
using MJCardFactory = BaseMJCard* (*)(uint8_t card, int seat, int type);
