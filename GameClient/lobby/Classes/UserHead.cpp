/*
 * Shows the local user's avatar, name, VIP mark and gold, and keeps them current through four
 * client events that all lead to update. init only builds the nodes, plus the avatar if a user
 * already exists; the name, gold and VIP mark are filled by update. Touches take a separate path:
 * onTouchBegan claims the whole bar, and onTouchEnded picks the target by the release point.
 */
#include "UserHead.h"

#include "GameEngine/INetManage.h"
#include "GameEngine/IUser.h"
#include "component/headgold/HeadGold.h"
#include "component/userhead/AsynUserHead.h"
#include "util/ClientEvents.h"

using engine::Point;

namespace {

// Shared by the avatar and its frame, which must stay centred on each other.
const Point kAvatarAt(58, 57);

}  // namespace

// The listeners capture this and are registered under m_weakHost, so the link is cut before the
// object goes.
CUserHead::~CUserHead() { m_weakHost.Unlink(); }

bool CUserHead::init() {
  if (!engine::Layer::init()) return false;
  setContentSize(engine::Size(300, 110));
  setAnchorPoint(Point(0, 0));
  setTouchMode(engine::TouchMode::OneByOne);
  setTouchEnabled(true);
  if (IUser::shareLocalUser()->IsLocalUserExist()) ShowAvatar();
  if (engine::Sprite* frame = engine::Sprite::create("common/head_bk.png")) {
    frame->setPosition(kAvatarAt);
    addChild(frame);
  }
  m_pGold = CHeadGold::create();
  m_pGold->SetAlign(0);
  m_pGold->setPosition(Point(104, 38));
  addChild(m_pGold);
  m_pVip = engine::Sprite::create("common/head_vip.png");
  if (m_pVip) {
    m_pVip->setPosition(Point(31, 96));
    m_pVip->setVisible(false);
    addChild(m_pVip, 1);
  }
  m_pName = engine::LabelTTF::create("", "arial", 24);
  m_pName->setColor(engine::Color3B(231, 195, 121));
  m_pName->setAnchorPoint(Point(0, 0));
  m_pName->setPosition(Point(106, 60));
  addChild(m_pName);

  INetManage* net = INetManage::shareNetMgr();
  const auto refresh = [this](int32_t, int32_t, int64_t, int64_t) { update(); };
  for (int32_t event : {Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED, Kestov::CLIENT_EVENT_BASEINFO_CHANGED,
                        Kestov::CLIENT_EVENT_COINS_CHANGED, Kestov::CLIENT_EVENT_VIP_CHANGED}) {
    net->AddListener(event, refresh, &m_weakHost, 0);
  }
  return true;
}

// Replaces the avatar node. If creation fails the pointer stays null, and the next update tries
// again.
void CUserHead::ShowAvatar() {
  IUser* user = IUser::shareLocalUser();
  if (m_pAvatar) {
    m_pAvatar->removeFromParentAndCleanup(true);
    m_pAvatar = nullptr;
  }
  m_pAvatar = CAsynUserHead::create(user->getFaceAddr(), user->getFaceLocalAddr());
  if (!m_pAvatar) return;
  m_pAvatar->setScale(0.5f);
  m_pAvatar->setPosition(kAvatarAt);
  // Below the frame at order 0, so the frame's border covers the avatar's edge even when the
  // avatar is added later.
  addChild(m_pAvatar, -1);
}

void CUserHead::setEvent(int event, const Target& target) {
  // m_targets has two entries, so any other index would write past it.
  if (event < 0 || event > 1) return;
  m_targets[event] = target;
}

void CUserHead::update() {
  IUser* user = IUser::shareLocalUser();
  // Without a local user the last shown values stay as they are.
  if (!user->IsLocalUserExist()) return;
  const bool vip = user->IsVip();
  m_pName->setString(user->getName());
  m_pName->setColor(vip ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255));
  if (m_pVip) m_pVip->setVisible(vip);
  m_pGold->SetNum(user->getGold(), false);
  // The avatar is rebuilt only when missing or when the face address changed, so a mere change of
  // coins does not reload the picture.
  if (!m_pAvatar || m_pAvatar->GetHeadId() != user->getFaceAddr()) ShowAvatar();
}

// A hidden bar, or one under a hidden parent, must not claim touches. The test runs in the node's
// own space, so position and scale do not matter.
bool CUserHead::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isVisibleInHierarchy()) return false;
  return engine::Rect(0, 0, 300, 110).containsPoint(convertTouchToNodeSpace(touch));
}

void CUserHead::onTouchEnded(engine::Touch* touch, engine::Event*) {
  // Checked again, since the bar may have been hidden while the finger was down.
  if (!isVisibleInHierarchy()) return;
  const Point p = convertTouchToNodeSpace(touch);
  int event = -1;
  // The areas end at y = 100 although the bar claims touches up to 110: (200, 50) calls the gold
  // target, while (50, 105) calls none. A press on the avatar released over the gold counts as
  // gold.
  if (engine::Rect(0, 0, 130, 100).containsPoint(p)) {
    event = Event_Head;
  } else if (engine::Rect(130, 0, 170, 100).containsPoint(p)) {
    event = Event_Gold;
  }
  if (event >= 0 && m_targets[event]) m_targets[event]();
}
