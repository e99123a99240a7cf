/*
 * Turns track files and fish kinds into ready data and keeps both in static maps until the table
 * clears them. TrackData::find looks in its map, then reads the file and hands the text to parse;
 * FishProfile::find creates an entry in place and lets init load the kind's sheet and frames. Both
 * return pointers into the maps, which stay valid until the matching clear. Animations that do not
 * belong to a kind go through SharedAnimation into the engine's cache instead.
 */
#include "FishTrack.h"

#include <climits>
#include <cstdio>

#include "engine/engine.h"
#include "util/MyLog.h"

namespace Fish {

// A std::map leaves its entries in place when others are inserted, so pointers from find survive
// later calls of find.
std::map<int, TrackData> TrackData::_trackDatas;
std::map<int, FishProfile> FishProfile::_items;

namespace {

// Reads a line as scanf would with a format of literal characters and "%d":
// a literal must match exactly, a number skips blanks first; numbers beyond 32
// bits saturate. Returns how many numbers were read; stops at the first
// mismatch. Never reads past end.
int ScanInts(const char* p, const char* end, const char* format, int* out, int count) {
  int read = 0;
  // The loop ends once count numbers are read, so text after the last number is not checked:
  // "(1,2,3,4" gives four numbers even without its closing bracket, and a trailing '\r' does no
  // harm.
  for (const char* f = format; *f && read < count; ++f) {
    if (f[0] == '%' && f[1] == 'd') {
      ++f;
      while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\v' || *p == '\f')) ++p;
      bool negative = false;
      if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
      // A sign without a digit behind it counts as a mismatch.
      if (p >= end || *p < '0' || *p > '9') return read;
      int64_t value = 0;
      for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        // Digits past the limit are still consumed but no longer added. The value stays below
        // about 2.2e10, far inside 64 bits, and the scan goes on behind the whole number.
        // 99999999999 thus ends as 2147483647.
        if (value <= INT32_MAX) value = value * 10 + (*p - '0');
      }
      if (negative) value = -value;
      out[read++] = static_cast<int>(value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : value);
    } else {
      if (p >= end || *p != *f) return read;
      ++p;
    }
  }
  return read;
}

}  // namespace

TrackData TrackData::parse(int id, const std::string& text) {
  TrackData track;
  track.id = id;
  int line = 0;
  size_t start = 0;
  bool sawHeader = false;
  while (start < text.size()) {
    size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    const char* begin = text.data() + start;
    const char* end = text.data() + stop;
    ++line;
    if (line == 2) {
      // Set as soon as a second line exists, even when its content is malformed.
      sawHeader = true;
      int values[3] = {0, 0, 0};
      const int read = ScanInts(begin, end, "%d,%d,%d", values, 3);
      track.flag0 = (values[0] & 1) != 0;
      track.flag1 = (values[0] & 2) != 0;
      track.a = values[1];
      track.b = values[2];
      // A and B must be both zero or both non-zero. "3,0,5" sets both flags and is logged, yet its
      // values are kept.
      if (read < 3 || ((track.a == 0) != (track.b == 0)))
        Kestov::MyLogError("Fish", "assertion: track %d: header \"%.*s\"", id, static_cast<int>(end - begin),
                           begin);
    } else if (line >= 4) {
      int values[4] = {0, 0, 0, 0};
      if (ScanInts(begin, end, "(%d,%d,%d,%d)", values, 4) < 4)
        Kestov::MyLogError("Fish", "track %d: line %d is no point", id, line);
      // A point is added even after a failed read. "(568,320" is logged and gives x 682.5, y 384
      // and heading 0; a blank line here gives a point at 0,0.
      ITEM item;
      item.x = static_cast<float>(values[0]) * 1365.0f / 1136.0f;
      item.y = static_cast<float>(values[1]) * 768.0f / 640.0f;
      item.heading = values[2];
      track.points.push_back(item);
    }
    // If the text ends in '\n', start now equals the size and no empty last line is counted.
    start = stop + 1;
  }
  if (!sawHeader) Kestov::MyLogError("Fish", "assertion: track %d has no header", id);
  track.points.shrink_to_fit();
  if (track.points.empty()) Kestov::MyLogError("Fish", "assertion: track %d has no points", id);
  return track;
}

const TrackData* TrackData::find(int id) {
  auto it = _trackDatas.find(id);
  if (it != _trackDatas.end()) return &it->second;
  char path[64];
  std::snprintf(path, sizeof path, "game/fish/track/%d.dat", id);
  std::string text;
  // Probed first: an id the server names without a file is its fault, not a
  // missing resource of ours.
  if (!engine::FileUtils::getInstance()->isFileExist(path) ||
      !engine::FileUtils::getInstance()->getFileData(path, &text)) {
    Kestov::MyLogError("Fish", "track %d: cannot read %s", id, path);
    return nullptr;
  }
  return &_trackDatas.emplace(id, parse(id, text)).first->second;
}

void TrackData::clear() { _trackDatas.clear(); }

// ---- FishProfile ----

FishProfile::~FishProfile() {
  // Balances the retain in init; the pointer is null for the bomb.
  if (animation) animation->release();
}

FishProfile* FishProfile::find(int kind) {
  auto found = _items.find(kind);
  if (found != _items.end()) return &found->second;
  // The entry is built inside the map because a profile cannot be copied: it owns one reference to
  // its animation.
  FishProfile& profile = _items[kind];
  profile.init(kind);
  return &profile;
}

void FishProfile::clear() { _items.clear(); }

float FishProfile::frameDelay(int kind) {
  switch (kind) {
    case 14:
    case 16:
    case 17:
    case 19:
    case 20:
    case 21:
      return 0.166f;
    case 11:
    case 12:
    case 13:
    case 18:
    case 22:
    case 23:
    case 24:
      return 0.125f;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 15:
      return 0.083f;
    default:
      // Kind 25 would land here too, but init gives it 0.1 itself.
      return 0.04f;
  }
}

std::string FishProfile::sheetOf(int kind) {
  char path[64];
  std::snprintf(path, sizeof path, "game/fish/fish/fish_frame_%d.plist", kind);
  return path;
}

void FishProfile::init(int k) {
  kind = k;
  const int64_t z = static_cast<int64_t>(k) * 10;
  // The product is taken in 64 bits because the kind may be any int. The lower clamp stops one
  // above INT32_MIN so that the shadow's order, one less, still fits. Kind 14 gets 140 and its
  // shadow 139, above kind 13 at 130.
  zOrder = static_cast<int>(z > INT32_MAX ? INT32_MAX : z < INT32_MIN + 1 ? INT32_MIN + 1 : z);
  shadowZOrder = zOrder - 1;
  if (k == kBomb) return;
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  const std::string sheet = sheetOf(k);
  // A kind the server invents has no sheet: its animation stays empty.
  if (engine::FileUtils::getInstance()->isFileExist(sheet)) frames->addSpriteFramesWithFile(sheet);
  std::vector<engine::SpriteFrame*> list;
  char name[48];
  if (k == kJinChan) {
    // Frames 1 to 3 play once, then frame 1 is held for twelve steps: 1.5 s in all, 1.2 s of it at
    // rest.
    const int numbers[] = {1, 2, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int n : numbers) {
      std::snprintf(name, sizeof name, "fish_%d_%02d.png", k, n);
      engine::SpriteFrame* frame = frames->findSpriteFrame(name);
      if (!frame) break;  // a missing frame ends the list, as for every kind
      list.push_back(frame);
    }
    animation = engine::Animation::createWithSpriteFrames(list, 0.1f);
  } else {
    for (int n = 1; n <= 29; ++n) {
      std::snprintf(name, sizeof name, "fish_%d_%02d.png", k, n);
      engine::SpriteFrame* frame = frames->findSpriteFrame(name);
      if (!frame) break;
      list.push_back(frame);
    }
    animation = engine::Animation::createWithSpriteFrames(list, frameDelay(k));
  }
  // The factory's animation is autoreleased; without this reference the cached pointer would soon
  // dangle.
  animation->retain();
}

engine::Animation* SharedAnimation(const char* name, const std::vector<std::string>& frames, float delay) {
  engine::AnimationCache* cache = engine::AnimationCache::getInstance();
  // The name alone is the key: on a hit, frames and delay are ignored, so callers sharing a name
  // must pass the same ones. When building, a missing frame is skipped and does not end the list
  // as it does in FishProfile::init.
  if (engine::Animation* animation = cache->getAnimation(name)) return animation;
  std::vector<engine::SpriteFrame*> list;
  for (const std::string& frame : frames)
    if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
      list.push_back(f);
  engine::Animation* animation = engine::Animation::createWithSpriteFrames(list, delay);
  cache->addAnimation(animation, name);
  return animation;
}

engine::Animation* FireAnimation() {
  std::vector<std::string> frames;
  // Ten frames at 0.04 s make a flash of 0.4 s.
  for (int i = 0; i <= 9; ++i) frames.push_back("shot_effect_1_" + std::to_string(i) + ".png");
  return SharedAnimation("fish_Fire", frames, 0.04f);
}

}  // namespace Fish
