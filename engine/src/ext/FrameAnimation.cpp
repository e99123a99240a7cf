/*
 * Builds animations from numbered frames whose names come from a printf-style pattern. Each
 * builder collects frames from files or the sprite frame cache and ends in finish, which sets the
 * timing or returns null if no frame was collected, so callers must expect null. A sheet has to be
 * loaded before its frames can be found, and finished animations can be kept by name in the
 * AnimationCache.
 */
#include "engine/FrameAnimation.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/SpriteFrame.h"

namespace engine {
namespace {

Animation* finish(Animation* a, float delay, unsigned int loops) {
  if (a == nullptr || a->getFrames().empty()) return nullptr;
  a->setDelayPerUnit(delay);
  a->setLoops(loops);
  return a;
}

}  // namespace

// The pattern must take exactly one int: "run_%02d.png" with 7 gives "run_07.png".
std::string FrameAnimation::frameName(const std::string& pattern, int number) {
  char buf[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int n = std::snprintf(buf, sizeof(buf), pattern.c_str(), number);
#pragma GCC diagnostic pop
  // snprintf returns the length the whole name needs, so 256 or more means it was cut. The empty
  // result makes the builders skip the frame or stop.
  if (n < 0 || n >= static_cast<int>(sizeof(buf))) {
    log("FrameAnimation: name of frame %d of \"%s\" too long", number, pattern.c_str());
    return "";
  }
  return std::string(buf, static_cast<size_t>(n));
}

Animation* FrameAnimation::fromFiles(const std::string& pattern, int first, int count, float delay,
                                     unsigned int loops) {
  Animation* a = Animation::create();
  for (int i = 0; i < count; ++i) {
    std::string name = frameName(pattern, first + i);
    if (!name.empty()) a->addSpriteFrameWithFileName(name);
  }
  return finish(a, delay, loops);
}

Animation* FrameAnimation::fromFrames(const std::string& pattern, int first, int count, float delay,
                                      unsigned int loops) {
  std::vector<int> numbers;
  // A first of 3 and a count of 4 give frames 3, 4, 5 and 6.
  for (int i = 0; i < count; ++i) numbers.push_back(first + i);
  return fromFrameNumbers(pattern, numbers, delay, loops);
}

Animation* FrameAnimation::fromFrameNumbers(const std::string& pattern, const std::vector<int>& numbers,
                                            float delay, unsigned int loops) {
  Animation* a = Animation::create();
  for (int number : numbers) {
    std::string name = frameName(pattern, number);
    if (name.empty()) continue;
    // A frame that is not found is left out, which makes the animation shorter rather than making
    // the call fail.
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->spriteFrameByName(name)) a->addSpriteFrame(f);
  }
  return finish(a, delay, loops);
}

Animation* FrameAnimation::fromFramesUntilMissing(const std::string& pattern, int first, int maxCount,
                                                  float delay, unsigned int loops) {
  Animation* a = Animation::create();
  for (int i = 0; i < maxCount; ++i) {
    std::string name = frameName(pattern, first + i);
    SpriteFrame* f = name.empty() ? nullptr : SpriteFrameCache::getInstance()->findSpriteFrame(name);
    // Ends at the first gap: starting at 1 with frames 1, 2, 3 and 5 present, three frames are
    // taken. maxCount bounds the search when there is no gap.
    if (f == nullptr) break;
    a->addSpriteFrame(f);
  }
  return finish(a, delay, loops);
}

Animation* FrameAnimation::fromSheet(const std::string& plist, const std::string& pattern, int first,
                                     int count, float delay, unsigned int loops) {
  if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist)) return nullptr;
  return fromFrames(pattern, first, count, delay, loops);
}

Animation* FrameAnimation::cached(const std::string& name, const std::string& pattern, int first, int count,
                                  float delay) {
  AnimationCache* cache = AnimationCache::getInstance();
  // A hit returns what was stored under the name, and the pattern, range and delay passed now are
  // ignored.
  if (Animation* a = cache->animationByName(name)) return a;
  Animation* a = fromFrames(pattern, first, count, delay);
  // A failed build is not stored, so a later call tries again once the frames are there.
  if (a != nullptr) cache->addAnimation(a, name);
  return a;
}

}  // namespace engine
