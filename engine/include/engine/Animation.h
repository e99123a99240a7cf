// Frame animations, the animation cache and the Animate action.
//
// An animation is a list of frames, each shown for delayUnits x delayPerUnit
// seconds, played `loops` times. Animate runs it on a sprite; with
// restoreOriginalFrame the sprite shows its previous frame again when the
// action stops.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/SpriteFrame.h"

namespace engine {

class AnimationFrame : public Ref {
 public:
  static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
  ~AnimationFrame() override;
  SpriteFrame* getSpriteFrame() const { return frame_; }
  float getDelayUnits() const { return delayUnits_; }
  void setDelayUnits(float units) { delayUnits_ = units; }

 private:
  SpriteFrame* frame_ = nullptr;
  float delayUnits_ = 1;
};

class Animation : public Ref {
 public:
  static Animation* create();
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                           unsigned int loops = 1);
  ~Animation() override;
  void addSpriteFrame(SpriteFrame* frame);
  // A frame of the whole image file; false when the image is missing.
  bool addSpriteFrameWithFileName(const std::string& file);
  void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);
  const std::vector<AnimationFrame*>& getFrames() const { return frames_; }
  float getDelayPerUnit() const { return delayPerUnit_; }
  void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
  unsigned int getLoops() const { return loops_; }
  void setLoops(unsigned int loops) { loops_ = loops; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
  float getTotalDelayUnits() const;
  // One loop.
  float getDuration() const;
  Animation* clone() const;

 private:
  std::vector<AnimationFrame*> frames_;
  float delayPerUnit_ = 0;
  unsigned int loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

class AnimationCache {
 public:
  static AnimationCache* getInstance();
  static AnimationCache* sharedAnimationCache() { return getInstance(); }
  void addAnimation(Animation* animation, const std::string& name);  // replaces
  Animation* animationByName(const std::string& name) const;
  Animation* getAnimation(const std::string& name) const { return animationByName(name); }
  void removeAnimationByName(const std::string& name);
  void removeAll();
  std::size_t count() const { return animations_.size(); }

 private:
  std::map<std::string, Animation*> animations_;  // retained
};

class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  ~Animate() override;
  bool initWithAnimation(Animation* animation);
  Animation* getAnimation() const { return animation_; }
  Animate* clone() const override;
  Animate* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // Index of the frame shown last, -1 before the first.
  int getCurrentFrameIndex() const { return currentFrame_; }

 private:
  Animation* animation_ = nullptr;
  std::vector<float> splitTimes_;  // start of each frame, fraction of one loop
  int currentFrame_ = -1;
  unsigned int executedLoops_ = 0;
  SpriteFrame* originalFrame_ = nullptr;
};

}  // namespace engine
