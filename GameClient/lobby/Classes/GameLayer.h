// CGameLayer: the games of one kind (1 mahjong, 2 poker, 9 casino) as a
// horizontal row of CGameBtn in the room list store's order; a click hands
// (game id, 0) to the click target. CGameBtn: one game's button.
//
// Layout, with s the screen scale, W = 280 x s, G = 50 x s and n buttons: the
// row is n x W + (n - 1) x G wide (0 without buttons) and the content 2 x G
// wider; a content narrower than the window is centred and widened to the
// window. Button i is centred at x = margin + G + W / 2 + i x (W + G), half the
// window's height. With four buttons or more, a right arrow shows while the
// last one is not wholly in view, until the list is first scrolled.
#pragma once

#include <functional>
#include <vector>

#include "PressableItem.h"
#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/extensions.h"
#include "protocol/trelon_messages.h"

class CGameBtn : public CPressableItem {
 public:
  using ClickCallback = std::function<void(CGameBtn*)>;

  // Null when the picture cannot be loaded.
  static CGameBtn* create(const char* image);
  virtual bool init(const char* image);

  void SetRoomInfo(trelon::PID gameId, const std::vector<trelon::TGD_ROOM>& rooms);
  void SetClickCallback(const ClickCallback& callback) { m_callback = callback; }
  trelon::PID GetGameId() const { return m_nGameId; }
  const std::vector<trelon::TGD_ROOM>& GetRooms() const { return m_rooms; }

 protected:
  void onClick() override;

 private:
  using engine::LayerColor::init;
  trelon::PID m_nGameId = 0;
  std::vector<trelon::TGD_ROOM> m_rooms;
  ClickCallback m_callback;
};

class CGameLayer : public engine::ScrollView, public engine::ScrollViewDelegate {
 public:
  // Takes (game id, 0).
  using ClickTarget = std::function<void(int, int)>;

  static CGameLayer* create(trelon::GameKind kind);
  virtual bool init(trelon::GameKind kind);
  void SetCallback(const ClickTarget& target) { m_target = target; }

  void RecalcGamePos();
  void CheckLeftRightArraw();
  void OnGameBtnClick(CGameBtn* button);
  void scrollViewDidScroll(engine::ScrollView* view) override;

  engine::Layer* GetContentLayer() const { return m_pContent; }
  const std::vector<CGameBtn*>& GetButtons() const { return m_buttons; }
  engine::Sprite* GetArrow() const { return m_pArrow; }

 private:
  using engine::ScrollView::init;
  engine::Layer* m_pContent = nullptr;
  std::vector<CGameBtn*> m_buttons;
  engine::Sprite* m_pArrow = nullptr;
  ClickTarget m_target;
};
