// AnimatePacker: loads animation description files (see AnimateSaxDelegator.h)
// into the engine's sprite-frame and animation caches, remembers what each
// file brought so that it can be freed again as a whole, and builds actions
// by animation name.
//
// A file that cannot be read or parsed is logged and not recorded as loaded.
// Frames that no loaded sheet provides are left out of their animation; an
// animation left without frames is not added, so looking it up gives null.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "UI/Animate/AnimateSaxDelegator.h"
#include "engine/Action.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"

// One process-wide instance of T, created on the first call and never freed.
template <class T>
class Singleton {
 public:
  static T* getInstance() {
    static T* instance = new T();
    return instance;
  }
};

class AnimatePacker {
 public:
  using Animate = AnimateSaxDelegator::Animate;

  void loadAnimations(const char* path);
  void freeAnimations(const char* path);
  bool IsLoadedAnimations(const char* path);

  // Null when the animation cache has no such animation.
  engine::Animate* getAnimate(const char* name);
  // Flip X, flip Y (from the file's record), then the animate; null when the
  // animation cache has no such animation.
  engine::Sequence* getSequence(const char* name);

  // Chains the actions in order; null entries are skipped. Fewer than two
  // actions only log an assertion line (and give a sequence of what there is,
  // or null when there is nothing).
  engine::Sequence* createSequence(const std::vector<engine::FiniteTimeAction*>& actions);
  // The same for an argument list ending with null.
  engine::Sequence* createSequence(engine::FiniteTimeAction* first, engine::FiniteTimeAction* second, ...);

 private:
  std::map<std::string, Animate> nameToAnimateMap;
  std::map<std::string, std::vector<std::string>> pathToPlistsMap;
  std::map<std::string, std::set<std::string>> pathToNameMap;
};

// Animations from numbered images, without any XML. Each returns an animate
// action of a new animation that plays once, or null when not one of its
// frames exists. `restore` puts back the frame the sprite showed before.
class FrameAnimateHelper {
 public:
  // "%s%02d.png" for 1..count, whole image files.
  static engine::Animate* animateWithFile(const char* prefix, int count, float delay, bool restore);
  // "%s%d.png" for 0..count (count + 1 frames), whole image files.
  static engine::Animate* animateWithFile1(const char* prefix, int count, float delay, bool restore);
  // "%s%02d.png" for 1..count, sprite frames of the sprite-frame cache.
  static engine::Animate* animateWithFrame(const char* prefix, int count, float delay, bool restore);
  // "%s%02d.png" for start..start + count - 1, sprite frames.
  static engine::Animate* animateWithStartFrame(const char* prefix, int start, int count, float delay,
                                                bool restore);
};
