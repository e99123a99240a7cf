// CTablePumpMenu: a drop-down table menu (setting, chat, back) that slides
// out of its trigger picture. A tap within 46 units of the layer's origin
// opens it; while it is open any tap that reaches it closes it; while it
// slides (0.5 s) it takes touches and does nothing. Its items call the menu
// callback with 0 setting, 1 chat, 2 back.
#pragma once

#include <functional>
#include <string>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/extensions.h"

struct TablePumpMenuData {
  std::string menuImage = "game/common/TablePumpMenu/bk.png";
  std::string stencilImage = "game/common/TablePumpMenu/bk.png";
  std::string triggerImage = "game/common/TablePumpMenu/btn.png";
  std::string itemImages[3] = {"game/common/TablePumpMenu/btn1_1.png", "game/common/TablePumpMenu/btn2_1.png",
                               "game/common/TablePumpMenu/btn3_1.png"};
  std::string pressedImages[3] = {"game/common/TablePumpMenu/btn1_2.png",
                                  "game/common/TablePumpMenu/btn2_2.png",
                                  "game/common/TablePumpMenu/btn3_2.png"};
  float clipHeight = 50;
  float firstItemBelowTop = 150;
  float itemSpacing = 100;
};

class CTablePumpMenu : public engine::Layer {
 public:
  enum MenuItem { Item_Setting = 0, Item_Chat = 1, Item_Back = 2 };
  using MenuCallback = std::function<void(int item)>;

  static CTablePumpMenu* create();
  static CTablePumpMenu* create(const TablePumpMenuData& data);

  using engine::Layer::init;
  virtual bool init(const TablePumpMenuData& data);

  void open();
  void close();
  void OnOpenFinished();
  void OnCloseFinished();
  void OnSettingClick();
  void OnChatClick();
  void OnBackClick();

  void SetMenuCallback(const MenuCallback& callback) { m_callback = callback; }
  bool IsOpen() const { return m_bOpen; }
  bool IsAnimating() const { return m_bAnimating; }
  engine::Sprite* GetMenuSprite() const { return m_pMenu; }

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

 private:
  void notify(int item);

  MenuCallback m_callback;
  engine::Sprite* m_pMenu = nullptr;
  bool m_bOpen = false;
  bool m_bAnimating = false;
};
