/*
 * Moves a fish along its track by elapsed time and draws it with its halo and shadow. init checks
 * the track and keeps the transform; update then adds dt times speed to m_progress, turns whole
 * units into track segments, and place sends the interpolated point and heading through
 * FishTransform to the FishSprite. The sprite exists only once the delay has run out, so code that
 * touches it tests for null first. showDead stops the swimming and starts a countdown; that
 * countdown and the end of the track both finish in becomeDead.
 */
#include "Fish.h"

#include <cmath>
#include <cstdio>

#include "FishData.h"
#include "FishTrack.h"
#include "FishUi.h"
#include "GameEngine/IGameEngine.h"
#include "util/MyLog.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"

namespace Fish {

namespace {

const float kDegToRad = 0.017453292f;

void SpinForever(engine::Node* node, float seconds) {
  node->runAction(engine::RepeatForever::create(engine::RotateBy::create(seconds, 360)));
}

// A halo centred behind the fish, turning forever.
void AddHalo(engine::Sprite* fish, const char* frame, float seconds) {
  engine::Sprite* halo = FrameSprite(frame);
  const engine::Size size = fish->getContentSize();
  // A child's position is measured in its parent's own space, so half the content size is the
  // fish's centre whatever its scale or place on screen.
  halo->setPosition(engine::Point(size.width / 2, size.height / 2));
  fish->addChild(halo, -1);
  SpinForever(halo, seconds);
}

}  // namespace

// ---- FishSprite ----

FishSprite* FishSprite::create(engine::Node* parent, int kind, int halo) {
  FishSprite* sprite = new FishSprite();
  sprite->init(parent, kind, halo);
  return sprite;
}

void FishSprite::init(engine::Node* parent, int kind, int halo) {
  m_parent = parent;
  m_kind = kind;
  m_profile = FishProfile::find(kind);
  if (kind == FishProfile::kBomb) {
    m_fish = FrameSprite("bomb_1.png");
    m_fish->setScale(1.2f);
    AddHalo(m_fish, "halo_1.png", 2);
    m_shadow = FrameSprite("bomb_1.png");
    m_shadow->setScale(1.2f);
  } else {
    engine::Animation* animation = m_profile->animation;
    // A profile with no animation or no frames gives two blank sprites and leaves m_animate null;
    // the fish still swims and dies by the same rules.
    const bool frames = animation && !animation->getFrames().empty();
    engine::SpriteFrame* first = frames ? animation->getFrames().front()->getSpriteFrame() : nullptr;
    m_fish = first ? engine::Sprite::createWithSpriteFrame(first) : engine::Sprite::create();
    m_fish->setScale(1.2f);
    m_shadow = first ? engine::Sprite::createWithSpriteFrame(first) : engine::Sprite::create();
    m_shadow->setScale(1.2f);
    if (frames) {
      // The Speed wrapper lets showDead quicken the animation later, and the retain keeps the
      // pointer valid until the destructor. The shadow gets an action of its own because an action
      // drives a single node.
      m_animate = engine::Speed::create(engine::RepeatForever::create(engine::Animate::create(animation)), 1);
      m_animate->retain();
      m_fish->runAction(m_animate);
      m_shadow->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    if (kind == FishProfile::kJinChan) {
      AddHalo(m_fish, "halo_2.png", 10);
    } else if (halo == 2) {
      AddHalo(m_fish, "fish_effect_2.png", 5);
    } else if (halo == 3) {
      AddHalo(m_fish, "fish_effect_1.png", 5);
    }
  }
  // These references are the object's own, on top of the parent's, so both pointers stay valid
  // even if the parent drops its children first.
  m_fish->retain();
  m_shadow->retain();
  parent->addChild(m_fish, m_profile->zOrder);
  parent->addChild(m_shadow, m_profile->shadowZOrder);
  m_fish->setOpacity(0);
  m_fish->runAction(engine::FadeTo::create(0.4f, 255));
  m_shadow->setColor(engine::Color3B(0, 0, 0));
  m_shadow->setOpacity(0);
  m_shadow->runAction(engine::FadeTo::create(0.4f, 150));
}

// Each sprite leaves its parent before the reference taken in init is released. The shadow may
// already be gone, since showDead releases it and sets it to null.
FishSprite::~FishSprite() {
  if (m_fish) {
    m_fish->removeFromParentAndCleanup(true);
    m_fish->release();
  }
  if (m_shadow) {
    m_shadow->removeFromParentAndCleanup(true);
    m_shadow->release();
  }
  if (m_animate) m_animate->release();
}

void FishSprite::setPosition(const engine::Point& p) {
  m_fish->setPosition(p);
  if (m_shadow)
    m_shadow->setPosition(engine::Point(p.x + m_profile->shadowOffsetX, p.y + m_profile->shadowOffsetY));
}

void FishSprite::setRotation(float degrees) {
  m_fish->setRotation(degrees);
  if (m_shadow) m_shadow->setRotation(degrees);
}

void FishSprite::setOpacity(uint8_t opacity) {
  m_fish->setOpacity(opacity);
  if (m_shadow) m_shadow->setOpacity(opacity);
}

void FishSprite::showDead() {
  // The cast holds because init assigns nothing but a Speed to m_animate.
  if (m_animate) static_cast<engine::Speed*>(m_animate)->setSpeed(3);
  if (m_shadow) {
    m_shadow->removeFromParentAndCleanup(true);
    m_shadow->release();
    m_shadow = nullptr;
  }
  // The body ends its fade after 1.2 + 0.3 = 1.5 s, inside the 2 s of Fish::kDyingSeconds after
  // which the fish goes. A longer sequence here would be cut off.
  m_fish->runAction(
      engine::Sequence::create(engine::DelayTime::create(1.2f), engine::FadeOut::create(0.3f), nullptr));
  for (engine::Node* child : m_fish->getChildren()) child->runAction(engine::FadeOut::create(1));
  if (m_kind == FishProfile::kBomb) {
    engine::Animation* fire = FireAnimation();
    engine::Sprite* blast = engine::Sprite::create();
    blast->setPosition(m_fish->getPosition());
    blast->setScale(5);
    // The blast hangs on the parent, not on the fish, so it can outlast this object; RemoveSelf
    // takes it away when the animation ends.
    m_parent->addChild(blast, 9999);
    blast->runAction(
        engine::Sequence::create(engine::Animate::create(fire), engine::RemoveSelf::create(), nullptr));
  }
}

// ---- FishTransform ----

engine::Point FishTransform::convertPoint(float x, float y) const {
  // The order matters: flips about the centre, then the turn about the centre, then the offset
  // along the screen axes, which is therefore neither flipped nor turned. With centre (640, 360)
  // and rotation 90, the point (740, 360) becomes (640, 260), a clockwise turn with y upwards.
  if (flags & 1) x = 2 * cx - x;
  if (flags & 2) y = 2 * cy - y;
  if (rotation != 0) {
    const float r = static_cast<float>(rotation) * kDegToRad;
    const float s = std::sin(r);
    const float c = std::cos(r);
    const float nx = cx + (y - cy) * s + (x - cx) * c;
    const float ny = cy + (y - cy) * c - (x - cx) * s;
    x = nx;
    y = ny;
  }
  return engine::Point(x + static_cast<float>(offsetX), y + static_cast<float>(offsetY));
}

float FishTransform::convertAngle(float heading) const {
  // The flips must match those of convertPoint. Heading 30 gives 210 unflipped; with both flags it
  // becomes -210 and then 390, which is 210 plus a half turn, just what two mirrorings make. The
  // rotation is added last, as for points.
  float a = heading + 180;
  if (flags & 1) a = -a;
  if (flags & 2) a = 180 - a;
  return a + static_cast<float>(rotation);
}

// ---- Fish ----

Fish::~Fish() { delete m_sprite; }

bool Fish::init(engine::Node* parent, int id, int kind, int halo, int coinValue, int trackId, int delay,
                int speed, int offsetX, int offsetY, int rotation, int flags) {
  // All checks come before the first assignment, so a refused fish keeps a null m_track and update
  // returns at once for it.
  const TrackData* track = TrackData::find(trackId);
  if (!track || track->points.empty()) {
    Kestov::MyLogError("Fish", "fish %d refused: track %d missing or empty", id, trackId);
    return false;
  }
  if (speed < 0 || (speed == 0 && delay > 0)) {
    Kestov::MyLogError("Fish", "fish %d refused: speed %d with delay %d", id, speed, delay);
    return false;
  }
  const LayoutTraits& layout = Kestov::SingletonObjectT<LayoutTraits>::instance();
  m_parent = parent;
  m_id = id;
  // The stage of birth is kept so that update can tell when the table has moved on.
  m_stage = MyData::instance().currentStage();
  m_kind = kind;
  m_halo = halo;
  m_coinValue = coinValue;
  m_delay = delay;
  m_speed = speed;
  m_transform.cx = layout.centerX;
  m_transform.cy = layout.centerY;
  m_transform.flags = flags;
  m_transform.rotation = rotation;
  m_transform.offsetX = offsetX;
  m_transform.offsetY = offsetY;
  m_track = track;
  return true;
}

void Fish::becomeDead() {
  m_dead = true;
  // The fish manager deletes this fish inside the dispatch: nothing of it may be
  // touched after this call.
  Bus().DispatchEvent(kEvtFishGone, m_id);
}

void Fish::update(float dt) {
  if (m_dead || !m_track) return;
  // A dying fish only counts down: it returns before the movement and so stays where it was
  // captured.
  if (m_dyingTime > 0) {
    m_dyingTime -= dt;
    if (m_dyingTime <= 0) becomeDead();
    return;
  }
  if (m_hitTintTime > 0) {
    m_hitTintTime -= dt;
    if (m_hitTintTime <= 0 && m_sprite) m_sprite->fish()->setColor(engine::Color3B(255, 255, 255));
  }
  // Fish left over from another stage run through their delay, track and fade six times as fast,
  // which clears them from the screen.
  const bool hurry = m_stage != MyData::instance().currentStage();
  m_progress += dt * static_cast<float>(m_speed) * (hurry ? 6 : 1);
  if (m_segment == -1) {
    // The delay is in units of progress, not seconds: delay 30 at speed 10 lasts 3 s. What exceeds
    // it carries over to the track, so a long frame loses no distance.
    if (m_progress < static_cast<float>(m_delay)) return;
    m_segment = 0;
    m_progress -= static_cast<float>(m_delay);
    createSprite();
  }
  const std::vector<TrackData::ITEM>& points = m_track->points;
  const int n = static_cast<int>(points.size());
  // One frame may pass several points: from segment 0, progress 2.25 leads to segment 2 with 0.25
  // left. At the last point the loop stops taking units away, and m_progress becomes the measure
  // of the fade.
  while (m_segment < n - 1 && m_progress >= 1) {
    m_progress -= 1;
    ++m_segment;
  }
  if (m_segment >= n - 1) {
    // Opacity falls from 255 at progress 0 to 127 at 1. The test against 2 also keeps the value
    // from going negative before the cast to a byte. The fish is not placed again here and fades
    // where it last stood.
    if (m_progress < 2) {
      if (m_sprite) m_sprite->setOpacity(static_cast<uint8_t>((2 - m_progress) * 255 * 0.5f));
      return;
    }
    becomeDead();
    return;
  }
  const TrackData::ITEM& p = points[static_cast<size_t>(m_segment)];
  const TrackData::ITEM& q = points[static_cast<size_t>(m_segment) + 1];
  const float t = m_progress;
  // Turns the short way round: from 350 to 10 the difference is -340, corrected to 20, so halfway
  // the heading is 360 and not 180. The single correction assumes headings kept within one turn.
  int64_t d = static_cast<int64_t>(q.heading) - p.heading;
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  place(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t,
        static_cast<float>(p.heading) + static_cast<float>(d) * t);
}

void Fish::place(float x, float y, float heading) {
  if (!m_sprite) return;
  m_sprite->setPosition(m_transform.convertPoint(x, y));
  m_sprite->setRotation(m_transform.convertAngle(heading));
}

void Fish::createSprite() {
  if (m_sprite) {
    Kestov::MyLogError("Fish", "assertion: fish %d has a sprite already", m_id);
    return;
  }
  m_sprite = FishSprite::create(m_parent, m_kind, m_halo);
  // Placed at once, because a one-point track goes straight to the fade in update and gets no
  // other placement.
  const TrackData::ITEM& first = m_track->points.front();
  place(first.x, first.y, static_cast<float>(first.heading));
}

void Fish::showDead() {
  // A second call must not restart the countdown or release the shadow's part again. A fish still
  // waiting without a sprite may die too; it just shows nothing.
  if (m_dead || m_dyingTime > 0) return;
  m_dyingTime = kDyingSeconds;
  if (m_kind == FishProfile::kBomb) {
    IGameEngine::shareGameEngine()->PlaySndEffect("game/fish/snd/bomb.mp3");
  } else if (m_kind >= 16 && m_kind <= 25) {
    char path[48];
    std::snprintf(path, sizeof path, "game/fish/snd/fishdead%d.mp3", m_kind);
    IGameEngine::shareGameEngine()->PlaySndEffect(path);
  }
  if (m_sprite) m_sprite->showDead();
}

engine::Rect Fish::getBoundBox() const {
  if (!m_sprite) return engine::Rect();
  engine::Sprite* fish = m_sprite->fish();
  // The box ignores rotation; hitTest makes up for that. Shrinking both the anchor offset and the
  // size keeps the box fixed at the anchor: kind 20 at scale 1.2 gets 0.84, so a sprite 100 wide,
  // anchored at 50 and standing at x 300, covers 258 to 342.
  float f = fish->getScale();
  if (m_kind > 19) {
    f *= 0.7f;
  } else if (m_kind >= 12) {
    f *= 0.9f;
  }
  const engine::Size size = fish->getContentSize();
  const engine::Point anchor = fish->getAnchorPointInPoints();
  const engine::Point p = fish->getPosition();
  return engine::Rect(p.x - anchor.x * f, p.y - anchor.y * f, size.width * f, size.height * f);
}

bool Fish::hitTest(float x, float y, int* out) {
  if (out) *out = 0;
  if (!m_sprite || m_dead || m_dyingTime > 0) return false;
  engine::Sprite* fish = m_sprite->fish();
  const engine::Point c = fish->getPosition();
  // Undo the sprite's clockwise turn: turn the point counter-clockwise.
  const float r = fish->getRotation() * kDegToRad;
  const float dx = x - c.x;
  const float dy = y - c.y;
  // With the fish turned 90 degrees, a point 10 above its centre lands 10 to the left, where that
  // part of the unturned picture lies, and can be tested against the upright box.
  const float px = c.x + dx * std::cos(r) - dy * std::sin(r);
  const float py = c.y + dx * std::sin(r) + dy * std::cos(r);
  return getBoundBox().containsPoint(engine::Point(px, py));
}

void Fish::showHitColor() {
  // Hits during a running tint do not prolong it; update restores white after the half second.
  if (m_hitTintTime > 0 || !m_sprite) return;
  m_sprite->fish()->setColor(engine::Color3B(255, 50, 50));
  m_hitTintTime = 0.5f;
}

engine::Point Fish::getPosition() const {
  // The origin stands in for a fish without a sprite; hasSprite tells it from a real position.
  return m_sprite ? m_sprite->fish()->getPosition() : engine::Point(0, 0);
}

int Fish::getZOrder() const { return m_sprite ? m_sprite->fish()->getZOrder() : 0; }

}  // namespace Fish
