/*
 * Draws the task store as a scrolling list and draws it anew whenever the server reports a change.
 * init sets up the listeners, sends the request, then draws; from there on replies drive
 * updatePanels, which sorts a copy of the tasks and makes a row of each. The buttons in the rows
 * only send requests or share, and do not alter a task themselves.
 */
#include "MissionLayer.h"

#include <algorithm>
#include <cmath>

#include "GameEngine/IAgent.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/IUser.h"
#include "GameEngine/NetEvent.h"
#include "UI/Button.h"
#include "util/StringFormat.h"

using engine::Point;
using Kestov::string_format2_t;

namespace {

constexpr uint32_t kRoleService = 1013;
constexpr int32_t kGroupStart = 9000;
const engine::Color3B kTitleColour(255, 225, 0);
const engine::Color3B kTextColour(255, 240, 190);

}  // namespace

// The listeners capture this, so their host is unlinked before the members they would use are
// destroyed.
CMissionLayer::~CMissionLayer() { m_weakHost.Unlink(); }

bool CMissionLayer::init() {
  if (!initFrame("mission/title.png")) return false;
  INetManage* net = INetManage::shareNetMgr();
  gameengine::ListenTyped<trelon::MSG_ROLE_TASK_DETAIL_REPLY>(
      *net, &m_weakHost, [this](trelon::MSG_ROLE_TASK_DETAIL_REPLY&) { updatePanels(); });
  gameengine::ListenTyped<trelon::MSG_ROLE_TASK_FINISH_REPLY>(
      *net, &m_weakHost, [this](trelon::MSG_ROLE_TASK_FINISH_REPLY& reply) {
        // A negative result skips the rebuild, so the rows and the player's scroll position stay
        // as they are.
        if (reply.result.GetSigned() >= 0) updatePanels();
      });
  gameengine::ListenTyped<trelon::MSG_ROLE_TASK_PROGRESS_REPLY>(
      *net, &m_weakHost, [this](trelon::MSG_ROLE_TASK_PROGRESS_REPLY& reply) {
        if (reply.result.GetSigned() >= 0) updatePanels();
      });
  // Sent only once the listeners are in place, so that the reply finds them.
  DoRefresh();
  updatePanels();
  return true;
}

void CMissionLayer::DoRefresh() {
  trelon::MSG_ROLE_TASK_DETAIL_REQUEST request;
  INetManage::shareNetMgr()->Send(kRoleService, request);
}

// A strict ordering for std::sort: true puts a earlier in the vector, which updatePanels draws
// nearer the bottom. From the bottom come the ids from kGroupStart up, then rewarded tasks,
// unfinished ones and completed ones. Inside a group the larger order comes first: of two
// unfinished tasks with orders 3 and 1, the 3 is sorted first and the 1 appears above it. Equal
// tasks give false both ways, as std::sort requires.
bool CMissionLayer::ShownBefore(const trelon::TGD_TASK& a, const trelon::TGD_TASK& b) {
  const bool groupA = a.taskId >= kGroupStart;
  const bool groupB = b.taskId >= kGroupStart;
  if (groupA != groupB) return groupA;
  if (groupA) return a.order > b.order;
  if (a.rewardTaken != b.rewardTaken) return a.rewardTaken;
  if (a.rewardTaken) return a.order > b.order;
  if (a.completed != b.completed) return !a.completed;
  return a.order > b.order;
}

std::string CMissionLayer::RewardText(int32_t type, int32_t amount) {
  // In double precision: any amount the server sends has an exact whole part,
  // which a float (and its conversion back to int) would not give for large ones.
  double value = amount;
  if (type == trelon::GOODS_COUPON) value /= 100;
  const double whole = std::floor(value);
  std::string text;
  // Fractions below a tenth are dropped: 1005 coupons make 10.05 and read "10", while 250 make 2.5
  // and read "2.5".
  if (value - whole < 0.1) {
    text = string_format2_t("%lld", static_cast<long long>(whole));
  } else {
    text = string_format2_t("%g", value);
  }
  if (text.size() > 19) text.resize(19);
  return text;
}

// Throws the old scroll view away with its rows and builds a new one, so each call also takes the
// view back to the top.
void CMissionLayer::updatePanels() {
  if (m_pScroll) {
    m_pScroll->removeFromParentAndCleanup(true);
    m_pScroll = nullptr;
  }
  const engine::Size win = LobbyWinSize();
  const float s = LobbyScale();
  engine::Layer* list = engine::Layer::create();
  list->setAnchorPoint(Point(0, 0));
  list->setScale(s);
  std::vector<trelon::TGD_TASK> tasks;
  for (const auto& entry : IUser::shareLocalUser()->getTaskList().tasksById) tasks.push_back(entry.second);
  // The list layer grows upwards from its first row, and the view opens at its
  // top: the order sorted here is read from the bottom.
  std::sort(tasks.begin(), tasks.end(), ShownBefore);
  m_shown.clear();
  for (size_t i = 0; i < tasks.size(); ++i) {
    engine::Node* row = createMissionItem(tasks[i]);
    if (!row) continue;
    // The list is scaled by s, so x is divided by s to cancel that and follow the width scale
    // alone. y counts tasks, not rows made: task 2 sits at 80 + 280 = 360, and a row that could
    // not be made leaves its slot empty.
    row->setPosition(Point(512 * LobbyScaleW() / s, 80 + 140.0f * i));
    list->addChild(row);
  }
  // Walked backwards, so m_shown reads from the top of the list down.
  for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) m_shown.push_back(it->taskId);
  list->setContentSize(engine::Size(win.width, 20 + 140.0f * tasks.size()));
  m_pScroll = engine::ScrollView::create(engine::Size(win.width, 668 * s), list);
  m_pScroll->setDirection(engine::ScrollView::Direction::VERTICAL);
  m_pScroll->setBounceable(true);
  m_pScroll->setTouchEnabled(true);
  m_pScroll->setPosition(Point(0, 0));
  m_pContentLayer->addChild(m_pScroll);
  m_pScroll->setContentOffset(m_pScroll->minContainerOffset());
}

// Returns null without the background picture. The right-hand side takes the first case that fits:
// reward taken, completed, share task, plain progress. A completed share task therefore offers the
// claim button, not the share button.
engine::Node* CMissionLayer::createMissionItem(const trelon::TGD_TASK& task) {
  engine::Sprite* row = engine::Sprite::create("mission/item_bg.png");
  if (!row) return nullptr;
  AddText(row, task.name.Get(), 30, Point(0, 0.5f), Point(40, 76), kTitleColour);
  AddText(row, task.description.Get(), 24, Point(0, 0.5f), Point(40, 37), kTextColour);
  AddText(row, "奖励", 30, Point(0, 0.5f), Point(480, 76), kTitleColour);
  // Other reward types get no icon, but their amount is still written.
  const char* icon = task.rewardType == trelon::GOODS_GOLD     ? "common/coin/gold.png"
                     : task.rewardType == trelon::GOODS_COUPON ? "common/coin/ticket.png"
                                                               : nullptr;
  if (icon) AddPicture(row, icon, Point(492, 37), 1);
  AddText(row, RewardText(task.rewardType, task.rewardAmount), 25, Point(0, 0.5f), Point(510, 37),
          kTextColour);
  const std::string progress = string_format2_t("%d/%d", task.progress.Get(), task.progressNeeded.Get());
  if (task.rewardTaken) {
    AddPicture(row, "mission/finish_state.png", Point(710, 60), 1);
  } else if (task.completed) {
    // The id is copied because the button outlives task, which refers to a vector local to
    // updatePanels.
    const int32_t id = task.taskId;
    AddButton(row, "mission/prize_btn.png", Point(710, 60), 1, [this, id] { OnFinishClick(id); });
  } else if (task.taskId == kShareTask) {
    CButton* share = AddButton(row, "mission/share_btn.png", Point(710, 60), 1, [this] { OnShareClick(); });
    AddText(share, progress, 30, Point(0.5f, 0.5f), Point(66, 57), engine::Color3B(255, 255, 255));
  } else {
    AddText(row, progress, 30, Point(0, 0.5f), Point(670, 60), kTextColour);
  }
  return row;
}

// Leaves the row as it is; it changes when the finish reply reaches the listener set up in init.
void CMissionLayer::OnFinishClick(int32_t taskId) {
  trelon::MSG_ROLE_TASK_FINISH_REQUEST request;
  request.taskId = taskId;
  INetManage::shareNetMgr()->Send(kRoleService, request);
}

void CMissionLayer::OnShareClick() {
  // The screenshot is of the lobby, without the panel.
  setVisible(false);
  IGameEngine::shareGameEngine()->ShareInLobby(IAgent::sharedAgent()->GetShareWords());
  setVisible(true);
}
