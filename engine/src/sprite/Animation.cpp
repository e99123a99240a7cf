/*
 * Plays lists of sprite frames as timed actions. An Animation holds frames whose delays are
 * counted in units, and delayPerUnit_ gives the length of one unit. Animate works out once at
 * which fraction of a pass each frame starts, and on update compares the progress with those
 * fractions to choose what the target sprite shows. AnimationCache keeps animations under names.
 * Objects are reference counted: the create functions hand out autoreleased objects, and whoever
 * stores one retains it.
 */
#include "engine/Animation.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
  if (!frame) return nullptr;
  auto* f = new AnimationFrame();
  assignRetained(f->frame_, frame);
  f->delayUnits_ = delayUnits;
  f->autorelease();
  return f;
}

AnimationFrame::~AnimationFrame() { safeRelease(frame_); }

Animation* Animation::create() {
  auto* a = new Animation();
  a->autorelease();
  return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
  Animation* a = create();
  for (SpriteFrame* f : frames) a->addSpriteFrame(f);
  a->delayPerUnit_ = delayPerUnit;
  a->loops_ = loops;
  return a;
}

Animation::~Animation() {
  for (AnimationFrame* f : frames_) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  AnimationFrame* f = AnimationFrame::create(frame, 1);
  if (!f) {
    log("Animation::addSpriteFrame: null frame skipped");
    return;
  }
  // create() returned an autoreleased object, so the list takes its own reference, which the
  // destructor gives back.
  f->retain();
  frames_.push_back(f);
}

bool Animation::addSpriteFrameWithFileName(const std::string& file) {
  Texture2D* tex = TextureCache::getInstance()->addImage(file);
  if (!tex) return false;
  addSpriteFrameWithTexture(tex, Rect(Point(), tex->getContentSize()));
  return true;
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
  addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

float Animation::getTotalDelayUnits() const {
  float units = 0;
  for (AnimationFrame* f : frames_) units += f->getDelayUnits();
  return units;
}

float Animation::getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }

// Copies the AnimationFrame objects but shares the SpriteFrames they point to, so a delay changed
// in the copy leaves this animation alone.
Animation* Animation::clone() const {
  Animation* a = create();
  for (AnimationFrame* f : frames_) {
    AnimationFrame* copy = AnimationFrame::create(f->getSpriteFrame(), f->getDelayUnits());
    copy->retain();
    a->frames_.push_back(copy);
  }
  a->delayPerUnit_ = delayPerUnit_;
  a->loops_ = loops_;
  a->restoreOriginalFrame_ = restoreOriginalFrame_;
  return a;
}

// --- AnimationCache ---

AnimationCache* AnimationCache::getInstance() {
  static AnimationCache* instance = new AnimationCache();
  return instance;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
  if (animation) putRetained(animations_, name, animation);
}

Animation* AnimationCache::animationByName(const std::string& name) const {
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
  auto it = animations_.find(name);
  if (it == animations_.end()) return;
  Animation* a = it->second;
  animations_.erase(it);
  a->release();
}

void AnimationCache::removeAll() { releaseAll(animations_); }

// --- Animate ---

Animate* Animate::create(Animation* animation) {
  auto* a = new Animate();
  if (a->initWithAnimation(animation)) {
    a->autorelease();
    return a;
  }
  delete a;
  return nullptr;
}

Animate::~Animate() {
  safeRelease(animation_);
  safeRelease(originalFrame_);
}

// Precomputes start times as fractions of one pass: delays of 1, 2 and 1 units give 0, 0.25 and
// 0.75. The duration covers the loops as well: with 0.1 per unit and 3 loops it is 4 * 0.1 * 3 =
// 1.2.
bool Animate::initWithAnimation(Animation* animation) {
  if (!animation) return false;
  assignRetained(animation_, animation);
  float units = animation->getTotalDelayUnits();
  float acc = 0;
  splitTimes_.clear();
  for (AnimationFrame* f : animation->getFrames()) {
    // With a total of zero units the division is skipped and the starts are all 0, which makes
    // update() pick the last frame.
    splitTimes_.push_back(units > 0 ? acc / units : 0);
    acc += f->getDelayUnits();
  }
  return ActionInterval::initWithDuration(animation->getDuration() *
                                          static_cast<float>(animation->getLoops()));
}

Animate* Animate::clone() const { return Animate::create(animation_->clone()); }

Animate* Animate::reverse() const {
  Animation* a = animation_->clone();
  std::vector<SpriteFrame*> frames;
  for (auto it = animation_->getFrames().rbegin(); it != animation_->getFrames().rend(); ++it)
    frames.push_back((*it)->getSpriteFrame());
  Animation* r = Animation::createWithSpriteFrames(frames, a->getDelayPerUnit(), a->getLoops());
  // createWithSpriteFrames() takes no restore flag, so it is carried over separately.
  r->setRestoreOriginalFrame(a->getRestoreOriginalFrame());
  return Animate::create(r);
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No frame has index -1, so the first update() sets a frame whatever index it picks.
  currentFrame_ = -1;
  executedLoops_ = 0;
  safeRelease(originalFrame_);
  originalFrame_ = nullptr;
  if (auto* s = dynamic_cast<Sprite*>(target)) {
    if (animation_->getRestoreOriginalFrame()) {
      // displayFrame() builds a new autoreleased frame from the sprite's present state, so it must
      // be retained to last until stop().
      originalFrame_ = s->displayFrame();
      if (originalFrame_) originalFrame_->retain();
    }
  }
}

void Animate::stop() {
  if (animation_->getRestoreOriginalFrame() && originalFrame_) {
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setDisplayFrame(originalFrame_);
  }
  ActionInterval::stop();
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  const auto& frames = animation_->getFrames();
  if (!sprite || frames.empty()) return;
  unsigned int loops = std::max(1u, animation_->getLoops());
  // t runs over all loops together. With 2 loops, t = 0.6 gives scaled 1.2, so loop is 1 and
  // inLoop about 0.2.
  float scaled = t * static_cast<float>(loops);
  unsigned int loop = static_cast<unsigned int>(scaled);
  if (loop > executedLoops_) {
    // Forgets the shown frame at a loop boundary, so it is set again even if the index is the
    // same, as in a one-frame animation.
    currentFrame_ = -1;
    executedLoops_ = loop;
  }
  // At t = 1 the subtraction would give 0, the start of a pass, so the end is pinned to 1.
  float inLoop = t >= 1 ? 1.0f : scaled - static_cast<float>(loop);
  // Shows the last frame whose start time has come.
  int index = 0;
  for (std::size_t i = 0; i < splitTimes_.size(); ++i)
    if (splitTimes_[i] <= inLoop + 1e-6f) index = static_cast<int>(i);
  if (t >= 1) index = static_cast<int>(frames.size()) - 1;
  if (index != currentFrame_) {
    sprite->setDisplayFrame(frames[static_cast<std::size_t>(index)]->getSpriteFrame());
    currentFrame_ = index;
  }
}

}  // namespace engine
