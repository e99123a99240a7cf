/*
 * Turns animation description files into entries of the engine's sprite-frame and animation caches
 * and builds actions from them. loadAnimations parses a file through AnimateSaxDelegator, adds its
 * sheets and then resolves the frame names into animations; freeAnimations undoes this with the
 * help of two maps keyed by path. getAnimate and getSequence look names up in the shared animation
 * cache, so a file has to be loaded before its names are asked for. The FrameAnimateHelper
 * functions at the end need no XML and put nothing in the animation cache.
 */
#include "UI/Animate/AnimatePacker.h"

#include <cstdarg>

#include "UI/UiLog.h"
#include "engine/engine.h"
#include "util/StringFormat.h"

namespace {

// Loading and freeing both resolve sheet names here, so a sheet is removed under the path it was
// added under, as long as the XML path itself resolves the same both times.
std::string sheetPath(const std::string& sheet, const std::string& xmlFullPath) {
  return engine::FileUtils::getInstance()->fullPathFromRelativeFile(sheet.c_str(), xmlFullPath.c_str());
}

}  // namespace

void AnimatePacker::loadAnimations(const char* path) {
  engine::Resources::ScopedCaller caller("AnimatePacker::loadAnimations");
  if (!path) return;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string fullPath = files->fullPathForFilename(path);
  // Declared before the parser, so it is destroyed after the parser that points to it.
  AnimateSaxDelegator delegator;
  engine::SAXParser parser;
  const bool ready = parser.init("UTF-8");
  parser.setDelegator(&delegator);
  if (!ready || !parser.parse(fullPath)) {
    engine::log("parser XML failed!");
    return;  // not recorded: the file counts as not loaded
  }

  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  // The sheets go in first because the loop over the records looks their frames up by name.
  for (const std::string& sheet : delegator.plists)
    frames->addSpriteFramesWithFile(sheetPath(sheet, fullPath).c_str());

  engine::AnimationCache* animations = engine::AnimationCache::getInstance();
  std::set<std::string> names;
  for (const Animate& record : delegator.animates) {
    std::vector<engine::SpriteFrame*> found;
    for (const std::string& frameName : record.spriteFrames) {
      if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(frameName.c_str()))
        found.push_back(frame);
      else
        engine::log("animation %s: no sprite frame %s", record.name.c_str(), frameName.c_str());
    }
    // Clears an older animation of that name even when no frame was found, so a failed reload
    // gives null on lookup instead of the old animation. When one file repeats a name, the last
    // record wins.
    animations->removeAnimationByName(record.name.c_str());
    if (!found.empty())
      animations->addAnimation(engine::Animation::createWithSpriteFrames(found, record.delay),
                               record.name.c_str());
    // Recorded even without frames, so that freeAnimations also drops the flip record.
    nameToAnimateMap[record.name] = record;
    names.insert(record.name);
  }
  // Keyed by the path as the caller wrote it, not by fullPath: IsLoadedAnimations and
  // freeAnimations must be given the same spelling. A file that lists no sheets still gets an
  // entry here and so counts as loaded.
  pathToPlistsMap[path] = delegator.plists;
  pathToNameMap[path] = std::move(names);
}

// A path that was never loaded matches neither map, and the call changes nothing. Each map entry
// is erased only after its contents have been walked, because the loops read from it.
void AnimatePacker::freeAnimations(const char* path) {
  if (!path) return;
  const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path);
  auto sheets = pathToPlistsMap.find(path);
  if (sheets != pathToPlistsMap.end()) {
    for (const std::string& sheet : sheets->second)
      engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheetPath(sheet, fullPath).c_str());
    pathToPlistsMap.erase(sheets);
  }
  auto names = pathToNameMap.find(path);
  if (names != pathToNameMap.end()) {
    for (const std::string& name : names->second) {
      engine::AnimationCache::getInstance()->removeAnimationByName(name.c_str());
      nameToAnimateMap.erase(name);
    }
    pathToNameMap.erase(names);
  }
}

bool AnimatePacker::IsLoadedAnimations(const char* path) { return path && pathToPlistsMap.count(path) != 0; }

engine::Animate* AnimatePacker::getAnimate(const char* name) {
  engine::Animation* animation = name ? engine::AnimationCache::getInstance()->getAnimation(name) : nullptr;
  return animation ? engine::Animate::create(animation) : nullptr;
}

// Both flips are set every time, also to false, so a sprite that was mirrored by an earlier
// sequence is turned back when this one runs.
engine::Sequence* AnimatePacker::getSequence(const char* name) {
  engine::Animation* animation = name ? engine::AnimationCache::getInstance()->getAnimation(name) : nullptr;
  if (!animation) return nullptr;
  // An animation that other code put in the cache has no record here; the lookup then creates a
  // default one, which means no flips.
  const Animate& record = nameToAnimateMap[name];
  return engine::Sequence::create(engine::FlipX::create(record.flipX), engine::FlipY::create(record.flipY),
                                  engine::Animate::create(animation), nullptr);
}

engine::Sequence* AnimatePacker::createSequence(const std::vector<engine::FiniteTimeAction*>& actions) {
  // The size counts null entries too: two entries of which one is null log nothing.
  if (actions.size() < 2) UIKIT_ASSERT_LOG();
  engine::FiniteTimeAction* chain = nullptr;
  for (engine::FiniteTimeAction* action : actions) {
    if (!action) continue;  // a missing animation is never run
    // Nests to the left: for a, null, b, c the chain is a, then (a, b), then ((a, b), c).
    chain = chain ? engine::Sequence::createWithTwoActions(chain, action) : action;
  }
  if (!chain) return nullptr;
  // True for two or more real actions, and also for a lone action that is itself a sequence.
  if (auto* sequence = dynamic_cast<engine::Sequence*>(chain)) return sequence;
  // A lone plain action is paired with a delay of zero, which gives the promised return type
  // without making it last longer.
  return engine::Sequence::createWithTwoActions(chain, engine::DelayTime::create(0));
}

engine::Sequence* AnimatePacker::createSequence(engine::FiniteTimeAction* first,
                                                engine::FiniteTimeAction* second, ...) {
  std::vector<engine::FiniteTimeAction*> actions{first, second};
  va_list args;
  va_start(args, second);
  // A null second argument is already the end of the list, and reading on past it would be
  // undefined. A null first argument does not end the list; it is only skipped later.
  if (second) {
    while (engine::FiniteTimeAction* next = va_arg(args, engine::FiniteTimeAction*)) actions.push_back(next);
  }
  va_end(args);
  return createSequence(actions);
}

namespace {

// The frame count comes from the callers, who count only the images they really found.
engine::Animate* finish(engine::Animation* animation, int frames, float delay, bool restore) {
  if (frames == 0) return nullptr;
  animation->setDelayPerUnit(delay);
  animation->setRestoreOriginalFrame(restore);
  animation->setLoops(1);
  return engine::Animate::create(animation);
}

// Both ends of the range are included. A number whose image is missing is skipped, so the
// animation gets shorter by one frame and does not stop there.
engine::Animate* fromFiles(const char* format, const char* prefix, int first, int last, float delay,
                           bool restore) {
  engine::Resources::ScopedCaller caller("FrameAnimateHelper");
  engine::Animation* animation = engine::Animation::create();
  int frames = 0;
  for (int i = first; i <= last; ++i) {
    const std::string file = Kestov::string_format2_t(format, prefix, i);
    if (animation->addSpriteFrameWithFileName(file.c_str())) ++frames;
  }
  return finish(animation, frames, delay, restore);
}

engine::Animate* fromFrames(const char* prefix, int first, int last, float delay, bool restore) {
  engine::Resources::ScopedCaller caller("FrameAnimateHelper");
  engine::Animation* animation = engine::Animation::create();
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  int frames = 0;
  for (int i = first; i <= last; ++i) {
    // Two digits are the minimum, not a limit: 7 gives "07" and 100 gives "100".
    const std::string name = Kestov::string_format2_t("%s%02d.png", prefix, i);
    if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name.c_str())) {
      animation->addSpriteFrame(frame);
      ++frames;
    }
  }
  return finish(animation, frames, delay, restore);
}

}  // namespace

engine::Animate* FrameAnimateHelper::animateWithFile(const char* prefix, int count, float delay,
                                                     bool restore) {
  return fromFiles("%s%02d.png", prefix ? prefix : "", 1, count, delay, restore);
}

engine::Animate* FrameAnimateHelper::animateWithFile1(const char* prefix, int count, float delay,
                                                      bool restore) {
  return fromFiles("%s%d.png", prefix ? prefix : "", 0, count, delay, restore);
}

engine::Animate* FrameAnimateHelper::animateWithFrame(const char* prefix, int count, float delay,
                                                      bool restore) {
  return fromFrames(prefix ? prefix : "", 1, count, delay, restore);
}

engine::Animate* FrameAnimateHelper::animateWithStartFrame(const char* prefix, int start, int count,
                                                           float delay, bool restore) {
  // The last number is included, hence the minus one: start 5 and count 3 use 05, 06 and 07. A
  // count of 0 gives an empty range and so null.
  return fromFrames(prefix ? prefix : "", start, start + count - 1, delay, restore);
}
