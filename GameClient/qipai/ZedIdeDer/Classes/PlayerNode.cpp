/*
 * Draws one player's panel and keeps it current. init() builds the fixed pictures; each reset()
 * wipes the player's data with clear() and refills it through setHead, setName, setGold and
 * setVip, so one node can serve successive players. The countdown has two independent drivers
 * started together in showCountdown(): update() counts the number down and a progress action
 * empties the ring; hideCountdown() stops both. Touches arrive between onEnter() and onExit(), and
 * a tap leaves as an event carrying m_viewId.
 */
#include "PlayerNode.h"

#include <cmath>
#include <cstdio>

#include "GameEngine/ITablePlayer.h"
#include "GameEngine/IUser.h"
#include "ZHZCommon.h"
#include "component/userhead/AsynUserHead.h"
#include "util/Checked.h"
#include "util/MyLog.h"
#include "util/Utf8.h"
#include "engine/ActionEase.h"
#include "engine/Director.h"

namespace ZedIdeDer {

namespace {

// Centres of the three leader icons in node space, indexed by arm - 1; the crosses and
// getLeaderIconPosition() use the same table, so they stay aligned.
const engine::Point kLeaderIcons[3] = {engine::Point(40, 112), engine::Point(88, 112),
                                       engine::Point(136, 112)};

engine::Sprite* AddSprite(engine::Node* parent, const std::string& path, const engine::Point& at, int z = 0) {
  engine::Sprite* sprite = engine::Sprite::create(path);
  if (sprite == nullptr) return nullptr;
  sprite->setPosition(at);
  parent->addChild(sprite, z);
  return sprite;
}

std::string Text(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

PlayerNode* PlayerNode::create() {
  PlayerNode* node = new PlayerNode();
  if (node->init()) {
    node->autorelease();
    return node;
  }
  delete node;
  return nullptr;
}

bool PlayerNode::init() {
  if (!engine::Node::init()) return false;
  setContentSize(engine::Size(174, 238));
  setAnchorPoint(engine::Point(0.5f, 0));
  // The one picture init() insists on: the head, the VIP sign, the hit test and the countdown all
  // rely on m_headFrame being there.
  m_headFrame = AddSprite(this, ZHZ_resPath("player/head_frame.png"), engine::Point(87, 186));
  if (m_headFrame == nullptr) return false;
  for (int i = 0; i < 3; ++i) {
    m_leaders[i] = AddSprite(this, ZHZ_resPathFormat("player/leader_%c.png", 'a' + i), kLeaderIcons[i]);
  }
  AddSprite(this, ZHZ_resPath("player/gold_bg.png"), engine::Point(85, 70));
  AddSprite(this, ZHZ_resPath("player/gold_icon.png"), engine::Point(35, 68), 1);
  AddSprite(this, ZHZ_resPath("player/name_bg.png"), engine::Point(96, 22));
  return true;
}

void PlayerNode::onEnter() {
  engine::Node::onEnter();
  // Priority 0 with swallowing: a touch claimed by onTouchBegan() goes no further. onExit() must
  // undo this registration, or the dispatcher would go on calling a node that has left the stage.
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

void PlayerNode::onExit() {
  engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
  engine::Node::onExit();
}

void PlayerNode::reset(ITablePlayer* player) {
  clear();
  // A null player leaves the panel emptied and keeps the previous view id; the local overload sets
  // view 0 even for a null user.
  if (player == nullptr) return;
  m_viewId = player->GetViewId();
  setHead(Text(player->GetHead()));
  setName(Text(player->GetNickName()), player->IsVip());
  setGold(player->GetGold());
  setVip(player->IsVip());
}

void PlayerNode::reset(IUser* localUser) {
  clear();
  m_viewId = 0;
  if (localUser == nullptr) return;
  setHead(Text(localUser->getFaceAddr()));
  setName(Text(localUser->getName()), localUser->IsVip());
  setGold(localUser->getGold());
  setVip(localUser->IsVip());
}

void PlayerNode::setName(const std::string& name, bool vip) {
  if (m_name != nullptr) m_name->removeFromParent();
  m_nameText = NameToShortName(name);
  m_name = engine::LabelTTF::create(m_nameText, "arial", 26);
  m_name->setPosition(96, 22);
  if (vip) m_name->setColor(engine::Color3B(255, 0, 0));
  addChild(m_name, 1);
}

void PlayerNode::setHead(const std::string& url) {
  if (m_head != nullptr) m_head->removeFromParent();
  m_head = CAsynUserHead::create(url.c_str(), nullptr);
  if (m_head == nullptr) return;
  const engine::Size frame = m_headFrame->getContentSize();
  // The scale takes the head picture as 160 units square: a frame 80 wide gives 0.5.
  m_head->setScaleX(frame.width / 160);
  m_head->setScaleY(frame.height / 160);
  m_head->setPosition(frame.width / 2, frame.height / 2);
  // A negative z draws the head behind its parent, so the frame's border stays on top.
  m_headFrame->addChild(m_head, -1);
}

void PlayerNode::setVip(bool vip) {
  if (vip && m_vipSign == nullptr) {
    m_vipSign = AddSprite(m_headFrame, "common/head_vip.png", engine::Point(13, 81));
  } else if (!vip && m_vipSign != nullptr) {
    m_vipSign->removeFromParent();
    m_vipSign = nullptr;
  }
}

// Digits are grouped by four, as the unit 万 is 10000: 9999 stays "9999", 10000 gives "1,0000",
// 123456 gives "12,3456" and 1234567 gives "123万", with the remainder dropped. Negative amounts
// take the first branch and print plainly.
std::string PlayerNode::GoldText(int64_t gold) {
  char text[48];
  if (gold <= 9999) {
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(gold));
  } else if (gold <= 999999) {
    std::snprintf(text, sizeof text, "%lld,%04lld", static_cast<long long>(gold / 10000),
                  static_cast<long long>(gold % 10000));
  } else {
    std::snprintf(text, sizeof text, "%lld万", static_cast<long long>(gold / 10000));
  }
  return text;
}

void PlayerNode::setGold(int64_t gold) {
  if (m_gold != nullptr) m_gold->removeFromParent();
  m_goldText = GoldText(gold);
  m_gold = engine::LabelTTF::create(m_goldText, "arial", 22);
  m_gold->setColor(engine::Color3B(255, 255, 255));
  m_gold->setPosition(100, 70);
  addChild(m_gold, 1);
}

void PlayerNode::clear() {
  if (m_head != nullptr) m_head->removeFromParent();
  m_head = nullptr;
  if (m_name != nullptr) m_name->removeFromParent();
  m_name = nullptr;
  m_nameText.clear();
  if (m_gold != nullptr) m_gold->removeFromParent();
  m_gold = nullptr;
  m_goldText.clear();
  // Taken by reference so that the array slots themselves become null, which isLeaderMarkedDead()
  // reads.
  for (engine::Sprite*& cross : m_cross) {
    if (cross != nullptr) cross->removeFromParent();
    cross = nullptr;
  }
  hideCountdown();
}

void PlayerNode::markDeadOfLeader(int arm) {
  if (arm < 1 || arm > 3) {
    Kestov::MyLogError(kTableLogTag, "dead leader of arm %d refused", arm);
    return;
  }
  // A second mark for the same arm replaces the cross instead of stacking another on it.
  if (m_cross[arm - 1] != nullptr) m_cross[arm - 1]->removeFromParent();
  m_cross[arm - 1] = AddSprite(this, ZHZ_resPath("player/cross.png"), kLeaderIcons[arm - 1], 2);
}

engine::Point PlayerNode::getLeaderIconPosition(int arm) const {
  const engine::Point local = arm >= 1 && arm <= 3 ? kLeaderIcons[arm - 1] : kLeaderIcons[0];
  return convertToWorldSpace(local);
}

engine::Point PlayerNode::getHeadPosition() const { return convertToWorldSpace(m_headFrame->getPosition()); }

bool PlayerNode::hitHead(engine::Touch* touch) const {
  const engine::Point p = convertTouchToNodeSpace(touch);
  const engine::Size size = m_headFrame->getContentSize();
  const engine::Point anchor = m_headFrame->getAnchorPoint();
  // The frame's position is that of its anchor, so the lower left corner lies size * anchor away:
  // with anchor 0.5, a frame 100 wide at x 87 starts at 37.
  const engine::Point origin(m_headFrame->getPositionX() - size.width * anchor.x,
                             m_headFrame->getPositionY() - size.height * anchor.y);
  return p.x >= origin.x && p.x <= origin.x + size.width && p.y >= origin.y && p.y <= origin.y + size.height;
}

bool PlayerNode::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // The dispatcher does not look at visibility, so a hidden panel has to decline the touch itself.
  return isVisibleInHierarchy() && hitHead(touch);
}

void PlayerNode::onTouchEnded(engine::Touch* touch, engine::Event*) {
  if (hitHead(touch)) Events().DispatchEvent(EVENT_HEAD_TAPPED, m_viewId);
}

// ---- countdown ----

void PlayerNode::showCountdown(float seconds) {
  hideCountdown();
  // Written as a negation so that NaN becomes 0 too.
  if (!(seconds > 0)) seconds = 0;
  m_total = m_remaining = seconds;
  m_counting = true;
  scheduleUpdate();
  // The server's seconds may reach the top of an int, past which a float rounds.
  updateCountdownNumber(Kestov::ClampTo<int>(std::ceil(seconds)));
  // The ring is created once and reused; hideCountdown() just empties it.
  if (m_ring == nullptr) {
    if (engine::Sprite* ring = engine::Sprite::create(ZHZ_resPath("player/cd_frame.png"))) {
      m_ring = engine::ProgressTimer::create(ring);
      m_ring->setType(engine::ProgressTimer::Type::RADIAL);
      m_ring->setReverseDirection(true);
      m_ring->setPosition(m_headFrame->getPosition());
      addChild(m_ring, 1);
    }
  }
  if (m_ring != nullptr) {
    m_ring->setPercentage(100);
    m_ring->runAction(engine::ProgressFromTo::create(seconds, 100, 0));
  }
}

void PlayerNode::update(float dt) {
  if (!m_counting) return;
  m_remaining = std::max(m_remaining - dt, 0.0f);
  // Rounding up shows 3 while more than 2 and at most 3 seconds remain, and 0 only at the end.
  // Rebuilding on a change alone makes the bounce and the sound play once per number.
  const int ceiling = Kestov::ClampTo<int>(std::ceil(m_remaining));
  if (ceiling != m_shownNumber) updateCountdownNumber(ceiling);
}

void PlayerNode::updateCountdownNumber(int n) {
  if (m_number != nullptr) m_number->removeFromParent();
  m_number = engine::Node::create();
  m_number->setPosition(m_headFrame->getPosition());
  addChild(m_number, 3);
  m_shownNumber = n;
  if (n > 9) {
    if (engine::Sprite* units = engine::Sprite::create(ZHZ_resPathFormat("player/cd_%d.png", n % 10))) {
      units->setPositionX(16);
      m_number->addChild(units);
    }
    if (engine::Sprite* tens = engine::Sprite::create(ZHZ_resPathFormat("player/cd_%d.png", n / 10 % 10))) {
      tens->setPositionX(-16);
      m_number->addChild(tens);
    }
    return;
  }
  engine::Sprite* digit = engine::Sprite::create(ZHZ_resPathFormat("player/cd_%d.png", n < 0 ? 0 : n));
  if (digit == nullptr) return;
  m_number->addChild(digit);
  // From 6 down to 0 the number turns red, bounces and sounds; the 0.7 s bounce is over before the
  // next number is due.
  if (n <= 6) {
    digit->setColor(engine::Color3B(255, 0, 0));
    digit->setScale(0.5f);
    digit->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(0.7f, 1.0f)));
    sound_play("timer.mp3");
  }
}

void PlayerNode::hideCountdown() {
  m_counting = false;
  unscheduleUpdate();
  if (m_number != nullptr) m_number->removeFromParent();
  m_number = nullptr;
  m_shownNumber = -1;
  if (m_ring != nullptr) {
    // Otherwise the running progress action would overwrite the 0 set next.
    m_ring->stopAllActions();
    m_ring->setPercentage(0);
  }
}

}  // namespace ZedIdeDer
