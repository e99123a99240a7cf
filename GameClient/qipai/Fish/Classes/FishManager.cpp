/*
 * Moves fish and bullets each frame and turns bus events into changes of the two maps. A shot
 * takes two steps: the local bullet that touches a fish raises a capture request and vanishes at
 * once, while the fish is only shown dead when the capture notify comes back. Bullets of other
 * chairs fly as pictures and are never hit-tested here; a notify, a leaving player or a table
 * change removes them. Erasing a map entry destroys the bullet together with its node.
 */
#include "FishManager.h"

#include <cmath>

#include "FireManager.h"
#include "FishData.h"
#include "FishTable.h"
#include "FishViews.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/LayoutTraits.h"
#include "PaoManager.h"
#include "util/MyLog.h"
#include "util/Random.h"
#include "util/Time.h"
#include "engine/ActionInstant.h"

namespace Fish {

namespace {

const float kDegToRad = 0.017453292f;
const float kBulletSpeed = 800;
// Bullets and their nets share this z, so a net is drawn at the level of the bullet it replaces.
const int kBulletZ = 10000;

template <class Msg>
Msg* MessageAt(int64_t address) {
  // Nothing checks the type: the caller must name the message its event carries, and may use the
  // pointer only during the dispatch.
  return reinterpret_cast<Msg*>(static_cast<intptr_t>(address));
}

// The rotation of 32-bit noise is folded by whole turns before the local
// chair's half turn is added: the same picture, no overflow.
int TrackRotation(int rotation, bool topSeat) {
  // Widened to 64 bits so the sum itself cannot overflow. For 2147483647 at a top seat the sum
  // leaves the int range, so 2147483647 % 360 = 127 is used and the result is 307.
  const int64_t r = static_cast<int64_t>(rotation) + (topSeat ? 180 : 0);
  if (r > INT32_MAX || r < INT32_MIN) return rotation % 360 + (topSeat ? 180 : 0);
  return static_cast<int>(r);
}

}  // namespace

// ---- BulletMotion ----

void BulletMotion::move(float dt) {
  const float a = static_cast<float>(angle) * kDegToRad;
  x += std::cos(a) * kBulletSpeed * dt;
  y += std::sin(a) * kBulletSpeed * dt;
}

bool BulletMotion::bounce(float width, float height) {
  // One branch runs per call, so a bullet past a corner has its y mirrored a frame later. With
  // width 1000, x 1010 at angle 30 becomes x 990 at angle 150; off the top edge, angle 30 becomes
  // -30 and the loops below make it 330.
  if (x <= 0) {
    x = -x;
    angle = 180 - angle;
  } else if (x >= width) {
    x = 2 * width - x;
    angle = 180 - angle;
  } else if (y <= 0) {
    y = -y;
    angle = -angle;
  } else if (y >= height) {
    y = 2 * height - y;
    angle = -angle;
  } else {
    return false;
  }
  while (angle < 0) angle += 360;
  while (angle > 359) angle -= 360;
  return true;
}

// ---- Bullet ----

Bullet::~Bullet() {
  // The node is null if init never ran. The release pairs with the retain in createSprite; the
  // images are children of the node and go with it.
  if (m_node) {
    m_node->removeFromParentAndCleanup(true);
    m_node->release();
  }
}

int Bullet::startAngle(int requestAngle, int view) {
  // The request is from straight up, clockwise; a top seat shoots downwards.
  int angle = 90 - (requestAngle % 360);
  // A request of 30 gives 60 at view 0 and 240 at view 2. A request of 270 at view 0 gives -180,
  // which the last line lifts to 180.
  if (view == 2 || view == 3) angle += 180;
  angle %= 360;
  return angle < 0 ? angle + 360 : angle;
}

// The limits belong to the larger group: 49 shows one image, 50 and 499 two, 500 three.
int Bullet::imageCount(int size) { return size < 50 ? 1 : size < 500 ? 2 : 3; }

void Bullet::init(FishManager* manager, int id, int owner, int size, int angle) {
  m_manager = manager;
  m_id = id;
  m_owner = owner;
  m_size = size;
  // Must come before createSprite, which places and turns the node from m_motion.
  calcStartPosition(angle);
  createSprite();
}

void Bullet::calcStartPosition(int requestAngle) {
  m_motion.angle = startAngle(requestAngle, MyData::instance().viewIdFromSeatId(m_owner));
  PaoNode* pao = m_manager->table() ? m_manager->table()->paoManager()->getPao(m_owner) : nullptr;
  // Without a cannon the bullet still has its angle but starts at 0, 0.
  if (!pao) return;
  const engine::Point origin = pao->getOriginPosition();
  // Starts the bullet 50 points from the cannon's origin along the line of the shot.
  const float a = static_cast<float>(m_motion.angle) * kDegToRad;
  m_motion.x = origin.x + std::cos(a) * 50;
  m_motion.y = origin.y + std::sin(a) * 50;
}

void Bullet::createSprite() {
  m_node = engine::Node::create();
  m_node->retain();
  m_node->setPosition(engine::Point(m_motion.x, m_motion.y));
  // Turns counter-clockwise from +x into clockwise from upright: angle 60 becomes rotation 30.
  m_node->setRotation(static_cast<float>(90 - m_motion.angle));
  m_manager->addChild(m_node, kBulletZ);
  // Offsets are in the node's own space, so the images turn with the flight direction.
  std::vector<engine::Point> places;
  switch (imageCount(m_size)) {
    case 1:
      places = {engine::Point(0, 0)};
      break;
    case 2:
      places = {engine::Point(-20, 0), engine::Point(20, 0)};
      break;
    default:
      places = {engine::Point(0, 20), engine::Point(-25, 0), engine::Point(25, 0)};
      break;
  }
  for (const engine::Point& p : places) {
    engine::Sprite* image = engine::Sprite::createWithSpriteFrameName("bullet_1.png");
    image->setPosition(p);
    m_node->addChild(image);
    m_images.push_back(image);
  }
}

void Bullet::update(float dt) {
  const LayoutTraits& layout = Kestov::SingletonObjectT<LayoutTraits>::instance();
  // hitTest runs after this and reads m_motion, so it already sees a mirrored position.
  m_motion.move(dt);
  if (m_node) m_node->setPosition(engine::Point(m_motion.x, m_motion.y));
  // A mirrored position is kept and shows from the next frame on.
  if (m_motion.bounce(layout.stretchedWidth, layout.stretchedHeight) && m_node)
    m_node->setRotation(static_cast<float>(90 - m_motion.angle));
}

void Bullet::showNets() {
  for (engine::Sprite* image : m_images) {
    // The nets hang on the manager because the bullet's node is destroyed right after. The way
    // through world space carries over the node's turn and place.
    const engine::Point world = image->getParent()->convertToWorldSpace(image->getPosition());
    engine::Sprite* net = engine::Sprite::createWithSpriteFrameName("net_1.png");
    net->setPosition(m_manager->convertToNodeSpace(world));
    net->setScale(0);
    m_manager->addChild(net, kBulletZ);
    net->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.2f), engine::ScaleTo::create(0.15f, 1),
                                 engine::DelayTime::create(0.3f), engine::RemoveSelf::create(), nullptr));
  }
}

// ---- FishManager ----

FishManager* FishManager::create(GameTable* table) {
  FishManager* manager = new FishManager(table);
  manager->init();
  manager->autorelease();
  if (table) table->addChild(manager, 1);
  return manager;
}

FishManager::FishManager(GameTable* table) : m_table(table), m_fishes(10), m_bullets(10) {
  OnBus(kEvtEnterTable, &m_host, [this](int64_t a, int64_t) { onEnterTable(a); });
  OnBus(kEvtPlayerEnter, &m_host, [](int64_t, int64_t) {});
  OnBus(kEvtPlayerLeave, &m_host, [this](int64_t a, int64_t) { onPlayerLeave(a); });
  OnBus(kEvtAddFish, &m_host, [this](int64_t a, int64_t) { onAddFish(a); });
  OnBus(kEvtFishGone, &m_host, [this](int64_t a, int64_t) { onDeleteFish(a); });
  OnBus(kEvtFireNotify, &m_host, [this](int64_t a, int64_t) { onFire(a); });
  OnBus(kEvtCaptureNotify, &m_host, [this](int64_t a, int64_t) { onCapture(a); });
  // Without this the first frame would take the whole clock reading as its time step.
  m_lastTime = Kestov::time_milliseconds();
}

FishManager::~FishManager() {
  m_host.Unlink();
  m_bullets.clear();
  m_fishes.clear();
}

bool FishManager::init() {
  if (!engine::Node::init()) return false;
  scheduleUpdate();
  return true;
}

// The pointer stays good while other fish are added, since the map never moves its elements, but
// not once this fish is erased.
Fish* FishManager::findFish(int id) {
  auto it = m_fishes.find(id);
  return it == m_fishes.end() ? nullptr : &it->second;
}

void FishManager::update(float) {
  const int64_t now = Kestov::time_milliseconds();
  float dt = static_cast<float>(now - m_lastTime) / 1000.0f;
  // A clock set back gives a step of zero instead of moving everything backwards.
  if (dt < 0) dt = 0;
  m_lastTime = now;
  // Fish move before bullets, so the hit tests see this frame's fish positions.
  for (auto it = m_fishes.begin(); it != m_fishes.end();) {
    Fish& fish = it->second;
    ++it;  // the fish may be erased during its own update
    fish.update(dt);
  }
  for (auto it = m_bullets.begin(); it != m_bullets.end();) {
    Bullet& bullet = it->second;
    ++it;  // a hit erases the bullet
    bullet.update(dt);
    hitTest(bullet);
  }
}

void FishManager::hitTest(Bullet& bullet) {
  const MyData& data = MyData::instance();
  if (bullet.owner() != data.localChair()) return;
  const float x = bullet.motion().x;
  const float y = bullet.motion().y;
  std::vector<int> candidates;
  // With a lock target only that fish can be hit; the bullet passes over all others.
  Fish* locked = m_table && m_table->fireManager() ? m_table->fireManager()->getLocalLockTarget() : nullptr;
  if (locked) {
    int out = 0;
    if (!locked->hitTest(x, y, &out)) return;
    locked->showHitColor();
    candidates.push_back(locked->id());
  } else {
    for (auto& entry : m_fishes) {
      int out = 0;
      if (!entry.second.hitTest(x, y, &out)) continue;
      entry.second.showHitColor();
      candidates.push_back(entry.first);
      // The first three fish in map order are taken, not the nearest. All of them flash, but the
      // request names one.
      if (candidates.size() == 3) break;
    }
    if (candidates.empty()) return;
  }
  const size_t pick = static_cast<size_t>(Kestov::RandomDraw()) % candidates.size();
  MSG_FISH_CAPTURE_REQUEST request;
  request.bulletId = bullet.id();
  request.fishId = candidates[pick];
  request.field3 = 0;
  // The id is copied because a listener may erase the bullet during the dispatch; the lookup
  // afterwards then finds nothing. The request lives on this stack frame, so listeners must not
  // keep its address.
  const int id = bullet.id();
  Bus().DispatchEvent(kEvtCaptureWanted, static_cast<int64_t>(reinterpret_cast<intptr_t>(&request)));
  auto it = m_bullets.find(id);
  if (it != m_bullets.end()) removeBullet(it, true);
}

// A bullet leaves the map on its hit, so the count drops without waiting for the server's answer.
int FishManager::getBulletNumberOfLocal() const {
  const int local = MyData::instance().localChair();
  int count = 0;
  for (const auto& entry : m_bullets)
    if (entry.second.owner() == local) ++count;
  return count;
}

void FishManager::playSoundOfCollectGold(float) {
  IGameEngine::shareGameEngine()->PlaySndEffect("game/fish/snd/goldCollect.mp3");
}

void FishManager::removeBullet(std::unordered_map<int, Bullet>::iterator it, bool nets) {
  // Nets come first, as they are placed from the bullet's images, which the erase destroys.
  if (nets) it->second.showNets();
  m_bullets.erase(it);
}

void FishManager::onEnterTable(int64_t sameTable) {
  const int local = MyData::instance().localChair();
  // On the same table the fish and the local player's bullets stay, and the other bullets end in
  // nets. A new table drops everything without nets.
  if (sameTable) {
    for (auto it = m_bullets.begin(); it != m_bullets.end();) {
      auto next = std::next(it);
      if (it->second.owner() != local) removeBullet(it, true);
      it = next;
    }
    return;
  }
  m_fishes.clear();
  m_bullets.clear();
}

void FishManager::onPlayerLeave(int64_t chair) {
  for (auto it = m_bullets.begin(); it != m_bullets.end();) {
    auto next = std::next(it);
    if (it->second.owner() == chair) removeBullet(it, false);
    it = next;
  }
}

void FishManager::onAddFish(int64_t address) {
  const MSG_FISH_NOTIFY_ADD_FISH& m = *MessageAt<MSG_FISH_NOTIFY_ADD_FISH>(address);
  const int local = MyData::instance().localChair();
  const bool topSeat = local == 2 || local == 3;
  for (const MSG_FISH_NOTIFY_ADD_FISH_FishItem& item : m.fishes) {
    auto found = m_fishes.find(item.fishId);
    if (found != m_fishes.end()) {
      // The live fish is kept and the rest of the batch still goes in.
      Kestov::MyLogError("Fish", "assertion: fish %d exists already", static_cast<int>(item.fishId));
      continue;
    }
    auto made = m_fishes.emplace(std::piecewise_construct, std::forward_as_tuple(item.fishId),
                                 std::forward_as_tuple());
    Fish& fish = made.first->second;
    // A fish that fails to set up is taken out again, so the map holds none half made.
    if (!fish.init(this, item.fishId, item.kind, item.halo, item.coinValue, item.trackId, item.delay,
                   item.speed, item.offsetX, item.offsetY, TrackRotation(item.rotation, topSeat),
                   item.flags)) {
      m_fishes.erase(made.first);
    }
  }
}

void FishManager::onDeleteFish(int64_t id) {
  auto it = m_fishes.find(static_cast<int>(id));
  // Comparing the full value rejects ids cut by the cast: 4294967297 becomes 1 but must not erase
  // fish 1.
  if (it != m_fishes.end() && it->first == id) m_fishes.erase(it);
}

void FishManager::onFire(int64_t address) {
  const MSG_FISH_FIRE_NOTIFY& m = *MessageAt<MSG_FISH_FIRE_NOTIFY>(address);
  if (m_bullets.count(m.bulletId)) {
    Kestov::MyLogError("Fish", "assertion: bullet %d exists already", static_cast<int>(m.bulletId));
    return;
  }
  // Built in place because a Bullet cannot be copied or moved.
  auto made =
      m_bullets.emplace(std::piecewise_construct, std::forward_as_tuple(m.bulletId), std::forward_as_tuple());
  made.first->second.init(this, m.bulletId, m.chair, m.size, m.angle);
}

void FishManager::onCapture(int64_t address) {
  const MSG_FISH_CAPTURE_NOTIFY& m = *MessageAt<MSG_FISH_CAPTURE_NOTIFY>(address);
  auto bullet = m_bullets.find(m.bulletId);
  // A local bullet is usually gone already through hitTest; for other chairs this is where the net
  // appears.
  if (bullet != m_bullets.end()) removeBullet(bullet, true);
  // Needs a grade of 40 or more, and does not depend on the fish below being known here.
  if (m.gold > 0 && m.grade > 39 && m_table) BonusTray::create(m_table, m.chair, m.gold);
  bool found = false;
  for (const MSG_FISH_CAPTURE_NOTIFY_FishItem& item : m.fishes) {
    Fish* fish = findFish(item.fishId);
    if (!fish) continue;
    found = true;
    fish->showDead();
    if (m_table) FlyingGold::createBatch(m_table, m.chair, fish->getPosition(), fish->coinValue(), item.gold);
  }
  // If none of the named fish is here, there is no sound and no shake.
  if (!found) return;
  IGameEngine::shareGameEngine()->PlaySndEffect("game/fish/snd/goldDrop.mp3");
  scheduleOnce([this](float dt) { playSoundOfCollectGold(dt); }, 1.1f, "collectGold");
  if (m.grade > 99) effect_shakeScreen(0);
}

}  // namespace Fish
