// Fish tracks and the per-kind look of a fish.
//
// A track is the text resource "game/fish/track/<id>.dat", split into lines at
// each '\n' (the last line may lack it), numbered from 1:
//
//   line 1     ignored
//   line 2     "<flags>,<A>,<B>": bits 0 and 1 of flags kept as two booleans;
//              A and B kept, unused by the client
//   line 3     ignored
//   line 4...  one point per line, "(<x>,<y>,<heading>,<unused>)"
//
// Tracks are authored for 1136 x 640 and stretched to 1365 x 768 when read:
// a point is kept as (x * 1365 / 1136, y * 768 / 640) in single precision and
// its heading in degrees. Malformed lines are logged and read as far as they
// go (what was not read counts 0); a file without points is kept empty. The
// server names tracks by id; the reader takes its input as text with its own
// length and never reads beyond it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Animation;
}

namespace Fish {

class TrackData {
 public:
  struct ITEM {
    float x = 0;
    float y = 0;
    int heading = 0;
  };

  // The cached track, read and cached on its first request; null (logged, not
  // cached) when the file cannot be read.
  static const TrackData* find(int id);
  static void clear();

  // The track of a file's text (what find caches).
  static TrackData parse(int id, const std::string& text);

  int id = 0;
  bool flag0 = false;
  bool flag1 = false;
  int a = 0;
  int b = 0;
  std::vector<ITEM> points;

  static std::map<int, TrackData> _trackDatas;
};

// How a kind looks: z orders, shadow offset, the swim animation (none for the
// screen bomb, kind 100).
class FishProfile {
 public:
  static const int kBomb = 100;
  static const int kJinChan = 25;

  // The cached profile, made on the first request.
  static FishProfile* find(int kind);
  // Releases every animation.
  static void clear();
  // Seconds per frame of a kind's swim animation.
  static float frameDelay(int kind);
  // The frame sheet of a kind.
  static std::string sheetOf(int kind);

  FishProfile() = default;
  ~FishProfile();
  FishProfile(const FishProfile&) = delete;
  FishProfile& operator=(const FishProfile&) = delete;

  void init(int kind);

  int kind = 0;
  int zOrder = 0;
  int shadowZOrder = 0;
  float shadowOffsetX = 50;
  float shadowOffsetY = -40;
  engine::Animation* animation = nullptr;  // retained

  static std::map<int, FishProfile> _items;
};

// A named animation of the engine's animation cache, made from the frames on
// first use and kept until the table drops it.
engine::Animation* SharedAnimation(const char* name, const std::vector<std::string>& frames, float delay);
// "fish_Fire": the bomb's explosion and the muzzle flashes.
engine::Animation* FireAnimation();

}  // namespace Fish
