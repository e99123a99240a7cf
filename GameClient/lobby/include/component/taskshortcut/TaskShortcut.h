// The treasure-chest task shortcut of a game table: the chest shakes while a task
// reward waits; a tap opens it and a small panel beside it lists up to two
// shortcut tasks, each with its reward and its progress or a claim button.
//
// Use (a game table, with the engine's two-phase pattern):
//   TaskShortcutButton* chest = new TaskShortcutButton();
//   if (chest->init()) { chest->autorelease(); chest->setPosition(...); table->addChild(chest); }
//   else delete chest;
// (or TaskShortcutButton::create()). The button asks the role service for its
// tasks at once and on every open; the panel closes on a tap outside it or on the
// back key, and is kept for the next open.
#pragma once

#include "GameEngine/Catalogue.h"
#include "UI/util/KeyBackLayer.h"
#include "UI/util/OrderedTouchNode.h"
#include "engine/Action.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/extensions.h"
#include "util/EventDispatcher.h"

class TaskShortcutButton;

class TaskShortcutPanel : public ClickOutsideToCloseT<KeyBackLayerT<engine::Layer>> {
 public:
  ENGINE_CREATE_FUNC(TaskShortcutPanel)
  bool init() override;
  void setOwner(TaskShortcutButton* owner) { m_pOwner = owner; }
  void setData(const trelon::TGD_TASK_LIST& tasks) { m_tasks = tasks; }
  void updateWindow();
  engine::Node* createItem(const trelon::TGD_TASK& task);
  void onClickedReceive(int32_t taskId);
  bool onOutsideClicked(engine::Touch* touch, engine::Event* event) override;
  void onBackKeyClicked() override;

  engine::Node* getRow(int i) const { return i >= 0 && i < 2 ? m_rows[i] : nullptr; }

 private:
  engine::Scale9Sprite* m_pBackground = nullptr;
  trelon::TGD_TASK_LIST m_tasks;
  TaskShortcutButton* m_pOwner = nullptr;  // the button holds the panel
  engine::Node* m_rows[2] = {};
};

class TaskShortcutButton : public ClickEventNodeT<engine::Node, 0> {
 public:
  ENGINE_CREATE_FUNC(TaskShortcutButton)
  TaskShortcutButton();
  ~TaskShortcutButton() override;
  bool init() override;

  void requestData();
  void refresh(const trelon::TGD_TASK_LIST& tasks);
  void updateShakeAction();
  TaskShortcutPanel* fetchPanel();
  void showOpenOrClose(bool open);
  void onClicked() override;
  void closePanel();

  void onReceiveDetailReply(const trelon::MSG_ROLE_TASK_SC_DETAIL_REPLY& reply);
  void onReceiveFinishReply(const trelon::MSG_ROLE_TASK_SC_FINISH_REPLY& reply);
  void onReceiveRoleDataNotify(const trelon::MSG_LOBBY_ROLE_DATA_NOTIFY& notify);

  bool isShaking() const { return static_cast<bool>(m_shakeAction); }
  bool getShakeFlag() const { return m_bShake; }
  TaskShortcutPanel* getPanel() const { return m_pPanel.get(); }
  engine::Sprite* getChest() const { return m_pChest; }

 private:
  bool isPanelShown() const { return m_pPanel && m_pPanel->getParent(); }
  engine::RefPtr<TaskShortcutPanel> m_pPanel;
  engine::Sprite* m_pChest = nullptr;
  bool m_bShake = false;
  engine::RefPtr<engine::Action> m_shakeAction;
  Kestov::WeakHost m_weakHost;
};

namespace taskshortcut {
// The reward amount as the row shows it: coupons from hundredths, "%d" when the
// fraction is below 0.1, else "%g".
std::string AmountText(const trelon::TGD_TASK& task);
}  // namespace taskshortcut
