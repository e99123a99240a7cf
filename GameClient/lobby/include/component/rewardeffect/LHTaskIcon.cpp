/*
 * Shows one task's state from server replies and turns taps into a claim or an explanation. init
 * builds the number, the shadow and two marks and leaves the icon hidden; the first onEnter
 * registers the listeners. An accepted item reply rewrites the flags, the reward amount and which
 * parts are visible, so the icon mirrors the last state the server sent. Taps read that state: a
 * completed task sends the finish request, any other state raises the tip. Sending changes nothing
 * on screen; the next item reply does.
 */
#include "component/rewardeffect/LHTaskIcon.h"

#include <algorithm>

#include "GameEngine/INetManage.h"
#include "GameEngine/NetEvent.h"
#include "component/tablechat/ChatBubble.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "util/StringFormat.h"

using engine::Point;
using Kestov::string_format2_t;

namespace {

constexpr uint32_t kRoleService = 1013;

}  // namespace

// Both listeners capture this and were registered with m_weakHost, so the link is cut when the
// icon goes.
CLHTaskIcon::~CLHTaskIcon() { m_weakHost.Unlink(); }

bool CLHTaskIcon::init() {
  if (!engine::Layer::init()) return false;
  engine::Sprite* bg = engine::Sprite::create("game/common/LHTaskIcon/bk.png");
  if (!bg) return false;
  bg->setAnchorPoint(Point(0, 0));
  addChild(bg);
  const engine::Size size = bg->getContentSize();
  setContentSize(size);
  ignoreAnchorPointForPosition(false);
  const Point centre(size.width / 2, size.height / 2);

  m_pNumber = engine::LabelAtlas::create("0", "game/common/LHTaskIcon/num.png", 21, 27, '0');
  m_pNumber->setAnchorPoint(Point(0.5f, 0.5f));
  m_pNumber->setPosition(centre);
  // Drawing order: shadow 1, number 2, marks 3, tip 10, all above the background.
  addChild(m_pNumber, 2);
  engine::Sprite* shadow = engine::Sprite::create("game/common/LHTaskIcon/shadow.png");
  // An empty sprite stands in for a picture that fails to load here and for both marks below,
  // because the reply handler uses these members without null checks.
  if (!shadow) shadow = engine::Sprite::create();
  m_pShadow = engine::ProgressTimer::create(shadow);
  m_pShadow->setType(engine::ProgressTimer::Type::RADIAL);
  m_pShadow->setReverseDirection(true);
  m_pShadow->setAnchorPoint(Point(0, 0));
  addChild(m_pShadow, 1);
  m_pComplete = engine::Sprite::create("game/common/LHTaskIcon/complete.png");
  if (!m_pComplete) m_pComplete = engine::Sprite::create();
  m_pComplete->setPosition(centre);
  // Starts at once and repeats even while the mark is hidden; the reply handler only switches
  // visibility.
  m_pComplete->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(1, 0.8f), engine::ScaleTo::create(1, 1.2f))));
  addChild(m_pComplete, 3);
  m_pFinished = engine::Sprite::create("game/common/LHTaskIcon/finished.png");
  if (!m_pFinished) m_pFinished = engine::Sprite::create();
  m_pFinished->setPosition(Point(70, 70));
  addChild(m_pFinished, 3);

  // Stays hidden until the first accepted item reply; onTouchBegan refuses touches until then.
  setVisible(false);
  setTouchEnabled(true);
  setTouchMode(engine::TouchMode::OneByOne);
  return true;
}

void CLHTaskIcon::onEnter() {
  engine::Layer::onEnter();
  // A table that takes the icon off and puts it back must not hear each reply twice.
  if (m_bListening) return;
  m_bListening = true;
  gameengine::ListenTyped<trelon::MSG_ROLE_TASK_ITEM_REPLY>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_ROLE_TASK_ITEM_REPLY& reply) { onReceiveRoleTaskItemReply(reply); });
  gameengine::ListenTyped<trelon::MSG_ROLE_TASK_FINISH_REPLY>(
      *INetManage::shareNetMgr(), &m_weakHost,
      [this](const trelon::MSG_ROLE_TASK_FINISH_REPLY& reply) { onReceiveRoleTaskFinishedReply(reply); });
}

void CLHTaskIcon::onReceiveRoleTaskItemReply(const trelon::MSG_ROLE_TASK_ITEM_REPLY& reply) {
  // A failed result or another task's reply leaves the icon as it was. The id is checked both on
  // the reply and on the task inside it.
  if (reply.result.GetSigned() < 0 || reply.taskId != kTaskId || reply.task->taskId != kTaskId) return;
  const trelon::TGD_TASK& task = *reply.task;
  setVisible(true);
  // An open tip was written with the previous reward amount, so it goes before the new one is
  // stored.
  removeTip();
  const int32_t done = task.progress;
  const int32_t needed = task.progressNeeded;
  // A count past the goal shows 0: the digit map has no '-'.
  const int32_t left = std::max(0, needed - done);
  m_pNumber->setString(string_format2_t("%d", left));
  // The shadow covers the share still to do: progress 5 of 20 leaves 15, which gives 75 percent. A
  // goal of 0 or less gives 0 and avoids dividing by zero.
  m_pShadow->setPercentage(needed > 0 ? static_cast<float>(left) * 100.0f / static_cast<float>(needed)
                                      : 0.0f);
  m_rewardAmount = task.rewardAmount;
  // Everything is cleared first, so that exactly one of the three looks below is switched on,
  // whatever the last reply showed.
  m_bCompleted = false;
  m_bRewardTaken = false;
  m_pNumber->setVisible(false);
  m_pShadow->setVisible(false);
  m_pComplete->setVisible(false);
  m_pFinished->setVisible(false);
  // Taken wins over completed: with both set, m_bCompleted stays false and a tap shows the tip
  // instead of sending another request.
  if (task.rewardTaken) {
    m_bRewardTaken = true;
    m_pFinished->setVisible(true);
  } else if (task.completed) {
    m_bCompleted = true;
    m_pComplete->setVisible(true);
  } else {
    m_pNumber->setVisible(true);
    m_pShadow->setVisible(true);
  }
}

void CLHTaskIcon::onReceiveRoleTaskFinishedReply(const trelon::MSG_ROLE_TASK_FINISH_REPLY&) {
  // The next task state says what changed.
}

// Only asks for the reward. m_bCompleted and the pulsing mark stay until an item reply reports the
// new state.
void CLHTaskIcon::sendCompleted() {
  trelon::MSG_ROLE_TASK_FINISH_REQUEST request;
  request.taskId = kTaskId;
  INetManage::shareNetMgr()->Send(kRoleService, request);
}

std::string CLHTaskIcon::TipText(int32_t rewardAmount) {
  std::string text = "您可以使用岚禾券兑换各种虚拟\n物品，或登录岚禾通兑换更多物\n品！当前任务奖励";
  // The amount is in hundredths: 300 passes the test and becomes 3 by integer division, while 250
  // is divided by 100.0 to keep the half.
  if (rewardAmount % 100 == 0) {
    text += string_format2_t("%d岚禾券。", rewardAmount / 100);
  } else {
    text += string_format2_t("%f岚禾券。", rewardAmount / 100.0);
  }
  return text;
}

CLHTaskIcon::TipPlacement CLHTaskIcon::PlaceTip(const Point& iconPosition, const engine::Size& window,
                                                const engine::Size& iconSize) {
  // The tip opens towards the middle of the window, with its arrow on the edge facing the icon. In
  // a 1280 x 720 window a 100 x 100 icon at (200, 100) is left and low, so the tip's lower left
  // corner goes to the icon's top left, (0, 100), and it grows up and right. An icon exactly on a
  // middle line counts as right or upper.
  const bool left = iconPosition.x < window.width / 2;
  const bool lower = iconPosition.y < window.height / 2;
  if (left && lower) return {10, Point(0, 0), Point(0, iconSize.height)};
  if (left) return {7, Point(0, 1), Point(0, 0)};
  if (lower) return {11, Point(1, 0), Point(iconSize.width, iconSize.height)};
  return {8, Point(1, 1), Point(iconSize.width, 0)};
}

void CLHTaskIcon::createTip() {
  removeTip();
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Size size = getContentSize();
  // getPosition is in the parent's space but is compared with the window's size, so the two must
  // agree for the right quarter to be chosen.
  const TipPlacement placement = PlaceTip(getPosition(), window, size);
  ChatBubbleData data;
  data.arrowPlace = placement.arrowPlace;
  data.showArrow = true;
  // The bubble's side is flush with the icon's, so half the icon's width puts the arrow at the
  // icon's middle: 50 in from that side for an icon 100 wide.
  data.arrowOffset = size.width / 2;
  data.fade = false;
  data.lifetime = -1.0f;  // until the icon removes it
  CTextChatBubble* bubble = CTextChatBubble::create(data, TipText(m_rewardAmount));
  if (!bubble) return;
  bubble->setAnchorPoint(placement.anchor);
  bubble->setPosition(placement.position);
  addChild(bubble, 10);
  // The bubble runs no timer of its own with this lifetime, so the pointer stays valid until
  // removeTip clears it.
  m_pTip = bubble;
}

void CLHTaskIcon::removeTip() {
  if (!m_pTip) return;
  m_pTip->removeFromParentAndCleanup(true);
  // Without this the next call would use a bubble that may already be destroyed.
  m_pTip = nullptr;
}

bool CLHTaskIcon::isInside(engine::Touch* touch) const {
  // In the icon's own space the rectangle starts at (0, 0), whatever its anchor point or position.
  const Point p = convertTouchToNodeSpace(touch);
  const engine::Size& size = getContentSize();
  return engine::Rect(0, 0, size.width, size.height).containsPoint(p);
}

bool CLHTaskIcon::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isVisibleInHierarchy()) return false;
  // A touch anywhere closes the tip, but only one inside the icon is claimed. A tap on the icon
  // with the tip open therefore removes it here and builds it anew in onTouchEnded.
  removeTip();
  return isInside(touch);
}

void CLHTaskIcon::onTouchEnded(engine::Touch* touch, engine::Event*) {
  // A finger that slid off the icon before lifting does nothing.
  if (!isInside(touch)) return;
  if (m_bCompleted) {
    sendCompleted();
  } else {
    createTip();
  }
}
