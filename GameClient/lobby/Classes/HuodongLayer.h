// CHuodongLayer: the activities panel: the promotions of the configuration
// store, each opening its web page in the host's browser. The list opens at
// its top, where the store's last entry stands.
#pragma once

#include <string>

#include "GameEngine/ConfigDocument.h"
#include "LobbyPanel.h"
#include "PressableItem.h"

class CHuodongItem : public CPressableItem {
 public:
  static CHuodongItem* create(const ACTIVITY_ITEM& activity);
  virtual bool init(const ACTIVITY_ITEM& activity);
  const std::string& GetUrl() const { return m_url; }
  // The logo of an index: "huodong/huodong_item%d.png" for 0..5, else of 0.
  static std::string LogoFile(int32_t logo);

 protected:
  void onClick() override;

 private:
  using engine::LayerColor::init;
  std::string m_url;
};

class CHuodongLayer : public CLobbyFullPanel {
 public:
  ENGINE_CREATE_FUNC(CHuodongLayer)
  bool init() override;
  engine::ScrollView* GetScrollView() const { return m_pScroll; }

 private:
  engine::ScrollView* m_pScroll = nullptr;
};
