/*
 * A chest button asks the server for the player's tasks, shakes while a reward waits, and opens a
 * panel with up to two of them. Replies to both the list request and the reward request carry a
 * task list and pass through refresh, which decides on the shaking, hands the list to the panel
 * and redraws an open one. The panel sends the reward request itself but leaves the reply to the
 * button. It is created when first needed, kept in m_pPanel between openings, and points back to
 * its owner until the button is destroyed.
 */
#include "component/taskshortcut/TaskShortcut.h"

#include <cmath>

#include "GameEngine/INetManage.h"
#include "GameEngine/IUser.h"
#include "GameEngine/LayoutTraits.h"
#include "GameEngine/NetEvent.h"
#include "UI/Button.h"
#include "UI/Toast.h"
#include "engine/Action.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "util/SingletonObject.h"
#include "util/StringFormat.h"

using engine::Point;
using Kestov::string_format2_t;

namespace {

// Both requests, for the list and for a reward, are sent under this id.
constexpr uint32_t kRoleService = 1013;

bool TaskRewardWaiting() { return IUser::shareLocalUser()->getTipFlags().taskRewardWaiting; }

}  // namespace

namespace taskshortcut {

std::string AmountText(const trelon::TGD_TASK& task) {
  double amount = task.rewardAmount;
  // Coupon rewards are counted in hundredths: 250 is shown as 2.5 and 300 as 3.
  if (task.rewardType == trelon::GOODS_COUPON) amount /= 100;
  // A fraction below a tenth is dropped, so 205 coupon units, 2.05, show as 2, while 199 show as
  // 1.99.
  if (amount - std::floor(amount) < 0.1) return string_format2_t("%d", static_cast<int>(amount));
  return string_format2_t("%g", amount);
}

}  // namespace taskshortcut

// ---- panel ----

bool TaskShortcutPanel::init() {
  if (!engine::Layer::init()) return false;
  setContentSize(engine::Size(286, 238));
  // The 29 x 29 picture is cut as 14 + 1 + 14 each way, so the corners keep their shape and only
  // the middle pixel stretches.
  m_pBackground = engine::Scale9Sprite::create("common/simple_bg2.png", engine::Rect(0, 0, 29, 29),
                                               engine::Rect(14, 14, 1, 1));
  if (m_pBackground) {
    m_pBackground->setContentSize(engine::Size(286, 238));
    m_pBackground->setAnchorPoint(Point(0, 0));
    addChild(m_pBackground);
  }
  return true;
}

void TaskShortcutPanel::updateWindow() {
  // The old rows go first and their slots are set to null, so a shorter list leaves no stale row
  // or pointer behind.
  for (engine::Node*& row : m_rows) {
    if (row) row->removeFromParentAndCleanup(true);
    row = nullptr;
  }
  int i = 0;
  for (const auto& entry : m_tasks.tasksById) {
    if (i >= 2) break;
    m_rows[i] = createItem(entry.second);
    // Rows are stacked upwards: the first task at y = 13, the second at 131.
    m_rows[i]->setPosition(Point(15, 13 + 118 * static_cast<float>(i)));
    addChild(m_rows[i], 1);
    ++i;
  }
}

engine::Node* TaskShortcutPanel::createItem(const trelon::TGD_TASK& task) {
  engine::Node* item = engine::Node::create();
  const char* icon = task.rewardType == trelon::GOODS_GOLD     ? "common/coin/gold.png"
                     : task.rewardType == trelon::GOODS_COUPON ? "common/coin/ticket.png"
                                                               : nullptr;
  // Other reward types have no icon and show the amount alone.
  if (icon) {
    if (engine::Sprite* sprite = engine::Sprite::create(icon)) {
      sprite->setPosition(Point(20, 24));
      item->addChild(sprite);
    }
  }
  engine::LabelTTF* amount = engine::LabelTTF::create(taskshortcut::AmountText(task), "arial", 26);
  amount->setColor(engine::Color3B(255, 255, 0));
  amount->setPosition(Point(70, 24));
  item->addChild(amount);

  engine::Node* holder = nullptr;
  std::string text;
  if (task.completed) {
    CButton* receive = CButton::create("game/common/TaskShortcut/bt_red.png");
    receive->m_nPressStyle = 2;
    // A copy of the id goes into the callback, so a later click does not depend on the task
    // reference still being valid.
    const int32_t taskId = task.taskId;
    receive->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(taskId)));
    receive->setButtonEvent(CButton::BtEvent_ReleasedInside,
                            [this, taskId](CButton::BtEvent) { onClickedReceive(taskId); });
    holder = receive;
    text = "领奖";
  } else {
    holder = engine::Sprite::create("game/common/TaskShortcut/bt_gray.png");
    // The label below needs a parent even without the picture. An empty node has zero size, which
    // puts the label right at the holder's position.
    if (!holder) holder = engine::Node::create();
    text = string_format2_t("%d/%d", task.progress.Get(), task.progressNeeded.Get());
  }
  holder->setPosition(Point(199, 24));
  item->addChild(holder);
  engine::LabelTTF* label = engine::LabelTTF::create(text, "arial", 28);
  const engine::Size size = holder->getContentSize();
  label->setPosition(Point(size.width / 2, size.height / 2));
  holder->addChild(label, 1);

  engine::LabelTTF* name = engine::LabelTTF::create(task.name.Get(), "arial", 26);
  name->setColor(engine::Color3B(0, 255, 255));
  name->setAnchorPoint(Point(0, 0.5f));
  name->setPosition(Point(0, 75));
  item->addChild(name);
  return item;
}

// Only sends. The row stays as it is until the button receives the reply and redraws the panel.
void TaskShortcutPanel::onClickedReceive(int32_t taskId) {
  trelon::MSG_ROLE_TASK_SC_FINISH_REQUEST request;
  request.taskId = taskId;
  INetManage::shareNetMgr()->Send(kRoleService, request);
}

bool TaskShortcutPanel::onOutsideClicked(engine::Touch*, engine::Event*) {
  // Closing goes through the owner because it also plays the chest animation and may resume the
  // shaking. Once the button is gone the owner is null and nothing happens.
  if (m_pOwner) m_pOwner->closePanel();
  return false;  // the tap also reaches what lies below
}

void TaskShortcutPanel::onBackKeyClicked() {
  if (m_pOwner) m_pOwner->closePanel();
}

// ---- button ----

TaskShortcutButton::TaskShortcutButton() {
  // The listeners capture this and are tied to m_weakHost, which the destructor unlinks. They are
  // in place before init sends its first request.
  gameengine::ListenTyped<trelon::MSG_ROLE_TASK_SC_DETAIL_REPLY>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_ROLE_TASK_SC_DETAIL_REPLY& reply) { onReceiveDetailReply(reply); });
  gameengine::ListenTyped<trelon::MSG_ROLE_TASK_SC_FINISH_REPLY>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_ROLE_TASK_SC_FINISH_REPLY& reply) { onReceiveFinishReply(reply); });
  gameengine::ListenTyped<trelon::MSG_LOBBY_ROLE_DATA_NOTIFY>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_LOBBY_ROLE_DATA_NOTIFY& notify) { onReceiveRoleDataNotify(notify); });
}

TaskShortcutButton::~TaskShortcutButton() {
  m_weakHost.Unlink();
  // Something else may still hold the panel, so its pointer back to this button is cut.
  if (m_pPanel) m_pPanel->setOwner(nullptr);
}

bool TaskShortcutButton::init() {
  if (!engine::Node::init()) return false;
  m_pChest = engine::Sprite::create("game/common/TaskShortcut/treasure01.png");
  // An empty sprite stands in for a missing picture, because the animation code uses m_pChest
  // without a check.
  if (!m_pChest) m_pChest = engine::Sprite::create();
  // The anchor is also the pivot of the wobble, so the chest rocks about a point near its base.
  // Placing it at its anchor offset keeps the lower-left corner at the origin: (50, 16) for a 100
  // x 80 picture.
  m_pChest->setAnchorPoint(Point(0.5f, 0.2f));
  m_pChest->setPosition(m_pChest->getAnchorPointInPoints());
  addChild(m_pChest);
  setContentSize(m_pChest->getContentSize());
  requestData();
  // A first value from the user's flags until a task list arrives. Only the flag is set here; the
  // action starts with the next updateShakeAction.
  m_bShake = TaskRewardWaiting();
  return true;
}

void TaskShortcutButton::requestData() {
  trelon::MSG_ROLE_TASK_SC_DETAIL_REQUEST request;
  INetManage::shareNetMgr()->Send(kRoleService, request);
}

void TaskShortcutButton::onReceiveDetailReply(const trelon::MSG_ROLE_TASK_SC_DETAIL_REPLY& reply) {
  refresh(*reply.taskList);
}

void TaskShortcutButton::onReceiveFinishReply(const trelon::MSG_ROLE_TASK_SC_FINISH_REPLY& reply) {
  // The list is taken over even when the request failed; the sign of the result is looked at
  // afterwards.
  refresh(*reply.taskList);
  const int32_t result = reply.result.GetSigned();
  if (result >= 0) return;
  if (engine::Node* scene = engine::Director::getInstance()->getRunningScene()) {
    CToast::makeText(scene,
                     string_format2_t("领取奖励失败，error=%08x", static_cast<uint32_t>(result)).c_str(),
                     engine::Size(0, 0), Point(0, 0), engine::Color3B::WHITE, 26, 0, CToast::FadeRise, 2.0f);
  }
}

void TaskShortcutButton::onReceiveRoleDataNotify(const trelon::MSG_LOBBY_ROLE_DATA_NOTIFY& notify) {
  // Notifications without the flags record leave the shaking as it is.
  if (notify.recordsByKind.Get().count(trelon::ROLE_DATA_FLAGS) == 0) return;
  m_bShake = TaskRewardWaiting();
  updateShakeAction();
}

void TaskShortcutButton::refresh(const trelon::TGD_TASK_LIST& tasks) {
  // The list overrides the value taken from the user's flags. One completed task is enough, even
  // one beyond the two rows shown.
  m_bShake = false;
  for (const auto& entry : tasks.tasksById) {
    if (entry.second.completed) m_bShake = true;
  }
  updateShakeAction();
  TaskShortcutPanel* panel = fetchPanel();
  if (!panel) return;
  // A closed panel is given the data too, but rows are rebuilt only while it is attached. Opening
  // it requests the list again, and that reply fills the rows.
  panel->setData(tasks);
  if (panel->getParent()) panel->updateWindow();
}

void TaskShortcutButton::updateShakeAction() {
  if (m_bShake && !isPanelShown()) {
    // Already shaking: starting again would stack a second action on the chest.
    if (m_shakeAction) return;
    // One wobble takes 0.05 + 0.1 + 0.05 = 0.2 s. Three of them and the 2 s pause make a cycle of
    // 2.6 s.
    engine::ActionInterval* wobble =
        engine::Sequence::create(engine::RotateTo::create(0.05f, 20), engine::RotateTo::create(0.1f, -20),
                                 engine::RotateTo::create(0.05f, 0));
    m_shakeAction = engine::RepeatForever::create(
        engine::Sequence::create(engine::Repeat::create(wobble, 3), engine::DelayTime::create(2.0f)));
    m_pChest->runAction(m_shakeAction.get());
    return;
  }
  if (m_shakeAction) {
    m_pChest->stopAction(m_shakeAction.get());
    m_shakeAction.reset();
  }
  // Stopping in mid-wobble would leave the chest tilted.
  m_pChest->setRotation(0);
}

TaskShortcutPanel* TaskShortcutButton::fetchPanel() {
  if (!m_pPanel) {
    m_pPanel = TaskShortcutPanel::create();
    if (!m_pPanel) return nullptr;
  }
  // Owner and position are set on every call, not just at creation, so the panel follows a button
  // that has moved.
  m_pPanel->setOwner(this);
  const LayoutTraits& layout = Kestov::SingletonObjectT<LayoutTraits>::instance();
  const float designWidth =
      layout.designWidth > 0 ? layout.designWidth : engine::Director::getInstance()->getWinSize().width;
  const Point chestInWorld = convertToWorldSpace(m_pChest->getPosition());
  // The right edge ends 3 short of the design width: 1280 - 3 - 286 = 991. The point is worked out
  // in world space and converted back because the panel is a child of this button.
  const Point world(designWidth - 3 - m_pPanel->getContentSize().width, chestInWorld.y + 30);
  m_pPanel->setPosition(convertToNodeSpace(world));
  return m_pPanel.get();
}

void TaskShortcutButton::showOpenOrClose(bool open) {
  engine::Animation* animation = engine::Animation::create();
  bool complete = animation != nullptr;
  for (int i = 1; complete && i <= 4; ++i) {
    // Closing plays the same four pictures backwards, 4 down to 1. If one is missing the whole
    // animation is dropped and the chest keeps its present picture.
    const int picture = open ? i : 5 - i;
    complete = animation->addSpriteFrameWithFileName(
        string_format2_t("game/common/TaskShortcut/treasure%02d.png", picture));
  }
  if (!complete) {
    engine::log("TaskShortcutButton: the chest animation could not be built");
    return;
  }
  animation->setDelayPerUnit(0.1f);
  // The last picture stays, so the chest remains open or shut after the 0.4 s.
  animation->setRestoreOriginalFrame(false);
  if (engine::Animate* animate = engine::Animate::create(animation)) m_pChest->runAction(animate);
}

void TaskShortcutButton::onClicked() {
  showOpenOrClose(true);
  requestData();
  TaskShortcutPanel* panel = fetchPanel();
  // A second click while the panel is open replays the animation and asks for new data, but does
  // not attach the panel twice.
  if (panel && !panel->getParent()) {
    addChild(panel, 10);
    updateShakeAction();
  }
}

void TaskShortcutButton::closePanel() {
  showOpenOrClose(false);
  // No cleanup, as the same panel is attached again later and m_pPanel keeps it alive. It must be
  // detached before updateShakeAction, which shakes only while the panel is not shown.
  if (m_pPanel && m_pPanel->getParent()) m_pPanel->removeFromParentAndCleanup(false);
  updateShakeAction();
}
