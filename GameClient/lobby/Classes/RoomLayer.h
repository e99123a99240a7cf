// CRoomLayer: the room screen of one game, with two tabs (normal rooms and
// knock-out rounds), each a CRoomContainer built when the tab is shown and
// dropped when it is left. The back button hands the game id to the back
// callback; a normal room's click hands (game id, grade) to the game callback.
#pragma once

#include <functional>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "protocol/trelon_messages.h"

class CButton;
class CRoomContainer;

class CRoomLayer : public engine::LayerColor {
 public:
  enum RoomState { Room_Normal = 0, Room_Match = 1 };
  using BackCallback = std::function<void(trelon::PID)>;
  using GameCallback = std::function<void(trelon::PID, trelon::SceneGrade)>;

  static CRoomLayer* create(trelon::PID gameId);
  virtual bool init(trelon::PID gameId);

  void SetBackCallback(const BackCallback& callback) { m_backCallback = callback; }
  void SetGameCallback(const GameCallback& callback) { m_gameCallback = callback; }
  void OnTabClick(RoomState tab);
  void OnBackClick();

  RoomState GetTab() const { return m_tab; }
  CRoomContainer* GetContainer() const { return m_pContainer; }
  CButton* GetTabButton(RoomState tab) const { return m_pTabs[tab]; }
  engine::Sprite* GetTabLabel(RoomState tab) const { return m_pLabels[tab]; }

 private:
  using engine::LayerColor::init;
  void InitGameRoom();
  void ShowTabLabels();

  trelon::PID m_nGameId = 0;
  RoomState m_tab = Room_Normal;
  CButton* m_pTabs[2] = {nullptr, nullptr};
  engine::Sprite* m_pLabels[2] = {nullptr, nullptr};
  CRoomContainer* m_pContainer = nullptr;
  BackCallback m_backCallback;
  GameCallback m_gameCallback;
};
