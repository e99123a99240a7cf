// The node that holds every live fish and every flying bullet of the table.
//
// It creates fish from the server's add-fish batches (bus 70) and a bullet for
// every shot the server echoes (bus 61, any chair); each frame it moves them
// all by the wall clock, hit-tests the local player's bullets and asks the
// server to capture what they hit (bus 62); it plays the captures the server
// reports (bus 63): nets, dying fish, coins, the bonus tray, the shake.
//
// Fish and bullets are held by value in hash maps keyed by the server's ids. A
// fish that finishes raises bus 71 from its own update and is erased inside
// that dispatch: the loops step to the next entry before calling.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Fish.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "util/EventDispatcher.h"

namespace Fish {

class GameTable;
class FishManager;

// A bullet's flight, apart from its sprites: 800 points a second, bouncing off
// the four edges of a W x H field (at most one bounce a frame).
struct BulletMotion {
  float x = 0;
  float y = 0;
  int angle = 0;  // degrees counter-clockwise from +x; 0..359 after a bounce

  void move(float dt);
  // Mirrors off the first edge crossed (x before y); true when it bounced.
  bool bounce(float width, float height);
};

class Bullet {
 public:
  Bullet() = default;
  ~Bullet();
  Bullet(const Bullet&) = delete;
  Bullet& operator=(const Bullet&) = delete;

  // angle: the shot's angle as requested (from straight up, clockwise).
  void init(FishManager* manager, int id, int owner, int size, int angle);
  void update(float dt);
  void showNets();

  int id() const { return m_id; }
  int owner() const { return m_owner; }
  int size() const { return m_size; }
  const BulletMotion& motion() const { return m_motion; }
  engine::Node* node() const { return m_node; }
  const std::vector<engine::Sprite*>& images() const { return m_images; }

  // The start angle (counter-clockwise from +x) of a shot by a chair at a view.
  static int startAngle(int requestAngle, int view);
  // How many images a shot of this cannon size shows: 1, 2 or 3.
  static int imageCount(int size);

 private:
  void calcStartPosition(int requestAngle);
  void createSprite();

  FishManager* m_manager = nullptr;
  int m_id = 0;
  int m_owner = -1;
  int m_size = 0;
  BulletMotion m_motion;
  engine::Node* m_node = nullptr;  // retained
  std::vector<engine::Sprite*> m_images;
};

class FishManager : public engine::Node {
 public:
  static FishManager* create(GameTable* table);
  explicit FishManager(GameTable* table);
  ~FishManager() override;

  bool init() override;
  void update(float dt) override;
  void hitTest(Bullet& bullet);
  int getBulletNumberOfLocal() const;
  void playSoundOfCollectGold(float dt);

  // The fish of an id, or null.
  Fish* findFish(int id);
  std::unordered_map<int, Fish>& fishes() { return m_fishes; }
  const std::unordered_map<int, Bullet>& bullets() const { return m_bullets; }
  GameTable* table() const { return m_table; }

 private:
  void onEnterTable(int64_t sameTable);
  void onPlayerLeave(int64_t chair);
  void onAddFish(int64_t message);
  void onDeleteFish(int64_t id);
  void onFire(int64_t message);
  void onCapture(int64_t message);
  void removeBullet(std::unordered_map<int, Bullet>::iterator it, bool nets);

  Kestov::WeakHost m_host;
  GameTable* m_table;
  int64_t m_lastTime = 0;
  std::unordered_map<int, Fish> m_fishes;
  std::unordered_map<int, Bullet> m_bullets;
};

}  // namespace Fish
