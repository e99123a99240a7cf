// One fish: it never steers itself. The server names a track and a transform
// (flips, rotation about the screen centre, offset) and the fish moves along
// the track by elapsed time, one track point per unit of progress.
//
// Life: waiting (its delay, no sprite) -> swimming -> fading (past the last
// point, 2 units) or dying (captured, 2 s) -> dead (bus 71 raised once; the
// fish manager deletes it during that dispatch, so update touches nothing of
// the fish after raising it).
//
// Held by value in the fish manager's table; neither copyable nor movable: its
// sprite is its own.
#pragma once

#include <cstdint>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Types.h"

namespace Fish {

class FishProfile;
class TrackData;

// The sprites of a fish: the fish (with its halo), its shadow. A plain object
// owned by its fish; deleting it takes both sprites off the parent.
class FishSprite {
 public:
  static FishSprite* create(engine::Node* parent, int kind, int halo);
  ~FishSprite();
  FishSprite(const FishSprite&) = delete;
  FishSprite& operator=(const FishSprite&) = delete;

  void setPosition(const engine::Point& p);
  void setRotation(float degrees);
  void setOpacity(uint8_t opacity);
  void showDead();

  engine::Sprite* fish() const { return m_fish; }
  engine::Sprite* shadow() const { return m_shadow; }
  int kind() const { return m_kind; }

 private:
  FishSprite() = default;
  void init(engine::Node* parent, int kind, int halo);

  engine::Node* m_parent = nullptr;
  int m_kind = 0;
  engine::Sprite* m_fish = nullptr;     // retained
  engine::Sprite* m_shadow = nullptr;   // retained; null once dead
  engine::Action* m_animate = nullptr;  // retained
  FishProfile* m_profile = nullptr;
};

// The transform of a track point onto the screen, apart from the sprites.
struct FishTransform {
  float cx = 0;
  float cy = 0;
  int flags = 0;
  int rotation = 0;
  int offsetX = 0;
  int offsetY = 0;

  engine::Point convertPoint(float x, float y) const;
  float convertAngle(float heading) const;
};

class Fish {
 public:
  static const int kDyingSeconds = 2;

  Fish() = default;
  ~Fish();
  Fish(const Fish&) = delete;
  Fish& operator=(const Fish&) = delete;

  // False (logged, nothing kept) for a fish that cannot swim: no track or an
  // empty one, a negative speed, or speed 0 with a delay (it would wait unseen
  // forever).
  bool init(engine::Node* parent, int id, int kind, int halo, int coinValue, int trackId, int delay,
            int speed, int offsetX, int offsetY, int rotation, int flags);
  // dt in seconds.
  void update(float dt);
  void showDead();
  bool hitTest(float x, float y, int* out);
  void showHitColor();
  engine::Point getPosition() const;
  int getZOrder() const;
  engine::Rect getBoundBox() const;

  int id() const { return m_id; }
  int kind() const { return m_kind; }
  int coinValue() const { return m_coinValue; }
  int stage() const { return m_stage; }
  int segment() const { return m_segment; }
  float progress() const { return m_progress; }
  bool dead() const { return m_dead; }
  bool dying() const { return m_dyingTime > 0; }
  bool hasSprite() const { return m_sprite != nullptr; }
  FishSprite* sprite() const { return m_sprite; }
  const FishTransform& transform() const { return m_transform; }

 private:
  void createSprite();
  void place(float x, float y, float heading);
  void becomeDead();

  engine::Node* m_parent = nullptr;
  int m_id = 0;
  int m_stage = 1;
  int m_kind = 0;
  int m_halo = 0;
  int m_coinValue = 0;
  int m_delay = 0;
  int m_speed = 0;
  FishTransform m_transform;
  const TrackData* m_track = nullptr;
  int m_segment = -1;
  float m_progress = 0;
  float m_hitTintTime = 0;
  FishSprite* m_sprite = nullptr;
  bool m_dead = false;
  float m_dyingTime = 0;
};

}  // namespace Fish
