#pragma once
// Frame animations built from numbered pictures, the way the games name them.
//
// A pattern is a printf format with one integer conversion for the frame
// number ("game/zedideder/effect/smog%02d.png", "fish_%d_%02d.png" after the
// kind is filled in). Names longer than 255 bytes are refused. Every function
// returns a new autoreleased animation (played once unless loops says more),
// or null when no frame could be found; a missing picture or frame is
// recorded by the resource policy like any other load.
#include <string>
#include <vector>

#include "engine/Animation.h"

namespace engine {

struct FrameAnimation {
  // Whole image files, numbers first .. first + count - 1.
  static Animation* fromFiles(const std::string& pattern, int first, int count, float delay,
                              unsigned int loops = 1);
  // Cached sprite frames, numbers first .. first + count - 1; missing ones are skipped.
  static Animation* fromFrames(const std::string& pattern, int first, int count, float delay,
                               unsigned int loops = 1);
  // Cached sprite frames of the given numbers, in that order (repeats allowed).
  static Animation* fromFrameNumbers(const std::string& pattern, const std::vector<int>& numbers, float delay,
                                     unsigned int loops = 1);
  // Cached sprite frames from first on, stopping quietly at the first
  // number that has no frame (at most maxCount frames): for sheets whose
  // frame count is not known.
  static Animation* fromFramesUntilMissing(const std::string& pattern, int first, int maxCount, float delay,
                                           unsigned int loops = 1);
  // Loads the sheet into the sprite-frame cache, then as fromFrames.
  static Animation* fromSheet(const std::string& plist, const std::string& pattern, int first, int count,
                              float delay, unsigned int loops = 1);
  // The cached animation of that name; else builds it with fromFrames and caches it.
  static Animation* cached(const std::string& name, const std::string& pattern, int first, int count,
                           float delay);

  // The formatted name of one frame, "" when it does not fit.
  static std::string frameName(const std::string& pattern, int number);
};

}  // namespace engine
