// The local player's fire control and the four lock markers.
//
// FireManager is a full-screen layer: a touch aims the local cannon and fires
// while the finger is down; auto fire, fast fire and lock mode follow the right
// buttons (bus 31 to 33). Shots leave at most every 300 ms (150 ms fast) by the
// wall clock, while the local gold covers the cannon size and fewer than 20 of
// the local bullets fly; each shot is bus 60, which the table sends.
//
// Nothing fires, locks or is sent until the welcome of the table on the stage
// has seated the local player (MyData::seatedHere): a previous table's chair
// and seat must not pass for this one's.
//
// A LockNode draws the dotted line from a chair's cannon to its locked fish. It
// keeps the fish's id, never a pointer, and finds the fish again every frame,
// so a fish erased in any way can never be reached through it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "UI/util/OrderedTouchNode.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Types.h"
#include "util/EventDispatcher.h"

namespace Fish {

class Fish;
class GameTable;

class LockNode {
 public:
  LockNode();
  ~LockNode();
  LockNode(const LockNode&) = delete;
  LockNode& operator=(const LockNode&) = delete;

  // Clears, then locks the chair's marker on the fish (none: stays clear).
  void change(GameTable* table, int chair, Fish* fish);
  void clear();
  void update();

  int chair() const { return m_chair; }
  int targetId() const { return m_targetId; }
  // The locked fish as the fish table has it now, or null.
  Fish* target() const;
  engine::Sprite* head() const { return m_head; }
  const std::vector<engine::Sprite*>& dots() const { return m_dots; }

 private:
  void onPlayerLeave(int64_t chair);
  void onDeleteFish(int64_t id);

  Kestov::WeakHost m_host;
  GameTable* m_table = nullptr;
  int m_chair = -1;
  int m_targetId = 0;
  engine::Point m_origin;
  engine::Sprite* m_head = nullptr;
  std::vector<engine::Sprite*> m_dots;
};

// Whether a shot may leave now (fireCheck's gates after "a shot is wanted").
struct FireGate {
  static const int kMaxLocalBullets = 20;
  static int64_t intervalMs(bool fast) { return fast ? 150 : 300; }
  static bool allows(int64_t now, int64_t lastShot, bool fast, int gold, int size, int localBullets);
};

class FireManager : public OrderedTouchNodeT<engine::Layer> {
 public:
  static FireManager* create(GameTable* table);
  explicit FireManager(GameTable* table);

  bool init() override;
  void update(float dt) override;
  bool onInsideClicked(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
  // The whole screen is the fire control's.
  bool hitTest(engine::Touch*) override { return true; }

  void onClickAuto(int64_t on) { m_autoFire = on != 0; }
  void onClickSpeed(int64_t on) { m_fastFire = on != 0; }
  void onClickLock(int64_t on);
  void onLockNotify(int64_t chair, int64_t fishId);
  Fish* getLocalLockTarget() const;

  void fireCheck();
  bool fireTest();
  // Turns the local cannon towards the aim point; the angle in whole degrees.
  int calcAngleAndRotate();
  void tryLockFish(const engine::Point& point);

  // The angle (clockwise from straight up) from origin to aim.
  static int calcAngle(const engine::Point& origin, const engine::Point& aim);

  bool autoFire() const { return m_autoFire; }
  bool fastFire() const { return m_fastFire; }
  bool lockMode() const { return m_lockMode; }
  bool touching() const { return m_touching; }
  const engine::Point& aimPoint() const { return m_aim; }
  const LockNode& lockNode(int chair) const { return m_locks[static_cast<size_t>(chair)]; }

 private:
  void showShortOfGold(int gold);

  Kestov::WeakHost m_host;
  GameTable* m_table;
  engine::Point m_aim;
  int64_t m_lastShot = 0;
  bool m_touching = false;
  bool m_autoFire = false;
  bool m_fastFire = false;
  bool m_pendingShot = false;
  bool m_lockMode = false;
  std::array<LockNode, 4> m_locks;
};

}  // namespace Fish
