/*
 * Decides when the local cannon fires and draws the lock markers of all chairs. Touches, auto fire
 * and a locked fish only set state; update checks that state through fireCheck and, when FireGate
 * agrees, sends the wanted shot with its angle over the bus. Each chair has a LockNode that finds
 * its fish by ID and clears itself when the fish is gone, dying or off the screen. The local lock
 * is set by touch and announced on the bus, while those of other chairs arrive as notifications.
 */
#include "FireManager.h"

#include <cmath>

#include "FishData.h"
#include "FishManager.h"
#include "FishTable.h"
#include "GameEngine/IAgent.h"
#include "GameEngine/LayoutTraits.h"
#include "PaoManager.h"
#include "UI/TipDialog.h"
#include "util/Time.h"

namespace Fish {

namespace {

const int kLockDots = 8;

}  // namespace

// ---- LockNode ----

LockNode::LockNode() {
  OnBus(kEvtPlayerLeave, &m_host, [this](int64_t a, int64_t) { onPlayerLeave(a); });
  OnBus(kEvtFishGone, &m_host, [this](int64_t a, int64_t) { onDeleteFish(a); });
}

LockNode::~LockNode() {
  // The handlers capture this, so they are unlinked before the node is taken apart.
  m_host.Unlink();
  clear();
}

Fish* LockNode::target() const {
  if (m_targetId == 0 || !m_table || !m_table->fishManager()) return nullptr;
  // The fish is looked up by ID on each call and no pointer is kept, so a fish that has been
  // removed cannot be reached through a stale address.
  return m_table->fishManager()->findFish(m_targetId);
}

void LockNode::change(GameTable* table, int chair, Fish* fish) {
  // The old marker goes first in any case, so passing a null fish is the way to remove a lock.
  clear();
  if (!fish || !table) return;
  m_table = table;
  m_chair = chair;
  m_targetId = fish->id();
  m_origin = table->paoManager()->getPaoPosition(chair);
  m_head = engine::Sprite::createWithSpriteFrameName("lock_point.png");
  // The extra reference keeps the sprite valid for this node even if the table drops its children;
  // clear gives it back.
  m_head->retain();
  table->addChild(m_head, 3);
  for (int i = 0; i < kLockDots; ++i) {
    engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName("lock_track.png");
    dot->retain();
    table->addChild(dot, 3);
    m_dots.push_back(dot);
  }
  // Places the new sprites at once instead of leaving them at their default position until the
  // next frame.
  update();
}

void LockNode::clear() {
  if (m_targetId == 0 && !m_head) return;
  m_targetId = 0;
  if (m_head) {
    m_head->removeFromParentAndCleanup(true);
    m_head->release();
    m_head = nullptr;
  }
  for (engine::Sprite* dot : m_dots) {
    dot->removeFromParentAndCleanup(true);
    dot->release();
  }
  m_dots.clear();
}

void LockNode::update() {
  if (m_targetId == 0) return;
  Fish* fish = target();
  if (!fish || !fish->hasSprite() || fish->dead() || fish->dying()) {
    clear();
    return;
  }
  const LayoutTraits& layout = Kestov::SingletonObjectT<LayoutTraits>::instance();
  const engine::Point p = fish->getPosition();
  // The marker may leave the screen by two thirds of its width before the lock ends: for a width
  // of 60 that is 40 units past each edge.
  const float c = m_head->getContentSize().width * 2 / 3;
  if (!(p.x > -c && p.x < layout.stretchedWidth + c && p.y > -c && p.y < layout.stretchedHeight + c)) {
    clear();
    return;
  }
  m_head->setPosition(p);
  for (size_t i = 0; i < m_dots.size(); ++i) {
    // With eight dots the fractions run from 1/9 to 8/9, so the dots are spread evenly between the
    // cannon and the fish and touch neither end.
    const float f = static_cast<float>(i + 1) / (kLockDots + 1);
    m_dots[i]->setPosition(
        engine::Point(m_origin.x + (p.x - m_origin.x) * f, m_origin.y + (p.y - m_origin.y) * f));
  }
}

void LockNode::onPlayerLeave(int64_t chair) {
  if (m_targetId == 0) return;
  // When the local player leaves, the markers of all chairs go, not just that player's own.
  if (chair == m_chair || chair == MyData::instance().localChair()) clear();
}

void LockNode::onDeleteFish(int64_t id) {
  if (m_targetId != 0 && id == m_targetId) clear();
}

// ---- FireGate ----

bool FireGate::allows(int64_t now, int64_t lastShot, bool fast, int gold, int size, int localBullets) {
  // A clock that reads earlier than the last shot refuses as well, as the difference would be
  // negative.
  if (now < lastShot || now - lastShot < intervalMs(fast)) return false;
  // Gold equal to the shot's size is still enough: 10 gold allows a shot of size 10, and 9 does
  // not.
  if (gold < size) return false;
  return localBullets < kMaxLocalBullets;
}

// ---- FireManager ----

FireManager* FireManager::create(GameTable* table) {
  FireManager* fire = new FireManager(table);
  fire->init();
  // The pool owns the new layer until a parent takes it. With a null table nothing does so here,
  // and the caller must add or retain it.
  fire->autorelease();
  if (table) table->addChild(fire, 8);
  return fire;
}

FireManager::FireManager(GameTable* table) : m_table(table) {}

bool FireManager::init() {
  if (!engine::Layer::init()) return false;
  scheduleUpdate();
  OnBus(kEvtAutoFire, &m_host, [this](int64_t a, int64_t) { onClickAuto(a); });
  OnBus(kEvtFastFire, &m_host, [this](int64_t a, int64_t) { onClickSpeed(a); });
  OnBus(kEvtLockMode, &m_host, [this](int64_t a, int64_t) { onClickLock(a); });
  OnBus(kEvtLockNotify, &m_host, [this](int64_t a, int64_t b) { onLockNotify(a, b); });
  // A new table drops its fish without bus 71: no marker may outlive them.
  OnBus(kEvtEnterTable, &m_host, [this](int64_t same, int64_t) {
    if (same) return;
    for (LockNode& lock : m_locks) lock.clear();
  });
  return true;
}

void FireManager::update(float) {
  fireCheck();
  for (LockNode& lock : m_locks) lock.update();
}

Fish* FireManager::getLocalLockTarget() const {
  const int local = MyData::instance().localChair();
  if (local < 0 || local >= kChairCount) return nullptr;
  return m_locks[static_cast<size_t>(local)].target();
}

void FireManager::onClickLock(int64_t on) {
  m_lockMode = on != 0;
  if (m_lockMode) return;
  const int local = MyData::instance().localChair();
  if (local < 0 || local >= kChairCount) return;
  LockNode& mine = m_locks[static_cast<size_t>(local)];
  // Without a lock there is nothing to withdraw, so the bus message with fish 0 goes out only when
  // a marker was really removed.
  if (mine.targetId() == 0) return;
  mine.clear();
  Bus().DispatchEvent(kEvtLockWanted, 0);
}

void FireManager::onLockNotify(int64_t chair, int64_t fishId) {
  if (!IsChair(chair, "lock marker")) return;
  if (chair == MyData::instance().localChair()) return;  // the client sets its own
  Fish* fish = m_table && m_table->fishManager() ? m_table->fishManager()->findFish(static_cast<int>(fishId))
                                                 : nullptr;
  // The search used the ID cut to int, so a larger value could match the wrong fish: 4294967301 is
  // cut to 5. Comparing with the full value drops such a match, and the null fish then clears the
  // marker.
  if (fish && fish->id() != fishId) fish = nullptr;
  m_locks[static_cast<size_t>(chair)].change(m_table, static_cast<int>(chair), fish);
}

bool FireManager::onInsideClicked(engine::Touch* touch, engine::Event*) {
  const MyData& data = MyData::instance();
  // Until this table's welcome seats the player, a touch does nothing at all.
  if (!data.seatedHere()) return false;
  const SeatRecord& seat = *data.localSeat();
  if (seat.gold < seat.size) {
    showShortOfGold(seat.gold);
    return false;
  }
  m_aim = convertTouchToNodeSpace(touch);
  m_touching = true;
  // Keeps a short tap alive: if the finger lifts before the gate allows a shot, this flag still
  // asks for one, and only a fired shot clears it.
  m_pendingShot = true;
  calcAngleAndRotate();
  tryLockFish(m_aim);
  return true;
}

void FireManager::onTouchMoved(engine::Touch* touch, engine::Event*) {
  m_aim = convertTouchToNodeSpace(touch);
  calcAngleAndRotate();
}

void FireManager::onTouchEnded(engine::Touch* touch, engine::Event*) {
  m_aim = convertTouchToNodeSpace(touch);
  m_touching = false;
}

void FireManager::onTouchCancelled(engine::Touch*, engine::Event*) { m_touching = false; }

void FireManager::showShortOfGold(int gold) {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!scene) return;
  const unsigned short dimmed = CTipDialog::FLAG_DIM | CTipDialog::FLAG_AUTO_REMOVE;
  // During a match the player is told to use a smaller cannon or to wait; the offer to buy gold
  // appears only outside one.
  if (MyKmatch::instance().inMatch()) {
    const char* text = gold > 0 ? "您的子弹不足，请切换\r\n成小炮再试！"
                                : "您的子弹已用尽，无法开炮，\r\n请耐心等待比赛结束！";
    CTipDialog::popup(scene, text, CTipDialog::FLAG_OK | dimmed, nullptr, 1000, -1000, 0);
    return;
  }
  CTipDialog::popup(
      scene, "您的金币不足，\r\n是否需要快速充值？", CTipDialog::FLAG_OK | CTipDialog::FLAG_CANCEL | dimmed,
      [](CTipDialog::EventType event) {
        if (event == CTipDialog::OK) IAgent::sharedAgent()->GoPay();
      },
      1000, -1000, 0);
}

int FireManager::calcAngle(const engine::Point& origin, const engine::Point& aim) {
  const double dx = static_cast<double>(aim.x) - origin.x;
  const double dy = static_cast<double>(aim.y) - origin.y;
  // An aim level with the cannon or below it is held at a right angle, which also avoids dividing
  // by zero. Straight below, where dx is 0, gives -90.
  if (dy < 0.0001) return dx > 0 ? 90 : -90;
  // The angle is measured from straight up and is positive to the right: dx 100 and dy 100 give
  // 45. The cast drops the fraction towards zero.
  return static_cast<int>(std::atan(dx / dy) * 57.295780181884766);
}

int FireManager::calcAngleAndRotate() {
  PaoNode* pao = m_table ? m_table->paoManager()->getPao(MyData::instance().localChair()) : nullptr;
  if (!pao) return 0;
  const int angle = calcAngle(pao->getOriginPosition(), m_aim);
  pao->rotate(angle);
  return angle;
}

bool FireManager::fireTest() {
  const MyData& data = MyData::instance();
  if (data.localChair() == -1 || !data.seatedHere()) return false;
  // A locked fish takes over the aim and is a reason to fire by itself, so shots go on without a
  // touch while the lock holds.
  if (Fish* fish = getLocalLockTarget()) {
    m_aim = fish->getPosition();
    return true;
  }
  return m_autoFire || m_touching || m_pendingShot;
}

void FireManager::fireCheck() {
  if (!fireTest()) return;
  const int64_t now = Kestov::time_milliseconds();
  // The seat can be read without a null test only because fireTest has already required a seated
  // player.
  const SeatRecord& seat = *MyData::instance().localSeat();
  const int bullets =
      m_table && m_table->fishManager() ? m_table->fishManager()->getBulletNumberOfLocal() : 0;
  if (!FireGate::allows(now, m_lastShot, m_fastFire, seat.gold, seat.size, bullets)) return;
  m_lastShot = now;
  m_pendingShot = false;
  // The angle is worked out again here because the aim may have followed a moving fish since the
  // last touch.
  Bus().DispatchEvent(kEvtFireWanted, calcAngleAndRotate());
}

void FireManager::tryLockFish(const engine::Point& point) {
  const MyData& data = MyData::instance();
  if (!m_lockMode || !data.seatedHere() || !m_table || !m_table->fishManager()) return;
  Fish* best = nullptr;
  for (auto& entry : m_table->fishManager()->fishes()) {
    Fish& fish = entry.second;
    int out = 0;
    if (!fish.hasSprite() || fish.dead() || fish.dying() || !fish.hitTest(point.x, point.y, &out)) continue;
    // Where fish overlap, the one drawn on top is chosen; at equal order the first one found
    // stays.
    if (!best || fish.getZOrder() > best->getZOrder()) best = &fish;
  }
  if (!best) return;
  LockNode& mine = m_locks[static_cast<size_t>(data.localChair())];
  // Touching the fish that is already locked keeps its marker and sends no second message.
  if (mine.targetId() == best->id()) return;
  mine.change(m_table, data.localChair(), best);
  Bus().DispatchEvent(kEvtLockWanted, best->id());
}

}  // namespace Fish
