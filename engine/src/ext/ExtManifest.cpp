/*
 * Reads resource text through FileUtils and turns the manifest entry of an armature file into
 * ArmatureData records. The entry is a flat list of items, so each movement or event is attached
 * to the record most recently added.
 */
#include "ExtManifest.h"

#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ResourceManifest.h"

namespace engine {
namespace ext {

bool readResourceFile(const std::string& path, std::string* text) {
  return FileUtils::getInstance()->getFileData(path, text);
}

// An armature file's entry:
//   armature <file> [fps=60]
//       armature <name> [bones=a,b,...]
//       movement <name> frames=N [loop=0|1] [to=N] [tween=N] [easing=N]
//       event <name> frame=N [bone=<bone>]
// Movements belong to the armature above them, events to the movement above.
bool lookupArmatureFile(const std::string& path, std::vector<ArmatureData>* armatures) {
  const ManifestEntry* entry =
      Resources::getInstance()->resolveEntry(path, "armature", "ArmatureDataManager");
  if (entry == nullptr) return false;
  float fps = std::strtof(entry->attr("fps", "60").c_str(), nullptr);
  // Written as a negated test so that a NaN is refused too; text that is no number reads as 0 and
  // is also refused.
  if (!(fps > 0 && fps <= kMaxArmatureFrameRate)) {
    log("ArmatureDataManager: %s: frame rate \"%s\" refused, 60 taken", path.c_str(),
        entry->attr("fps").c_str());
    fps = 60;
  }
  // Cleared only once the entry is found, so a failed lookup leaves the caller's vector as it was.
  armatures->clear();
  for (const ManifestItem& item : entry->items) {
    if (item.kind == "armature") {
      ArmatureData a;
      a.name = item.name;
      a.frameRate = fps;
      std::string bones = item.attr("bones");
      size_t start = 0;
      // Empty names are dropped: "a,,b" gives "a", then nothing at start 2, then "b" at start 3.
      while (start < bones.size()) {
        size_t comma = bones.find(',', start);
        if (comma == std::string::npos) comma = bones.size();
        if (comma > start) a.bones.push_back(bones.substr(start, comma - start));
        start = comma + 1;
      }
      armatures->push_back(a);
    } else if (item.kind == "movement" && !armatures->empty()) {
      MovementData m;
      m.name = item.name;
      m.duration = std::atoi(item.attr("frames", "1").c_str());
      // Every value except "0" means looping, and a missing attribute means playing once.
      m.loop = item.attr("loop", "0") != "0";
      m.durationTo = std::atoi(item.attr("to", "0").c_str());
      m.durationTween = std::atoi(item.attr("tween", "0").c_str());
      m.tweenEasing = std::atoi(item.attr("easing", "0").c_str());
      armatures->back().movements.push_back(m);
    } else if (item.kind == "event" && !armatures->empty() && !armatures->back().movements.empty()) {
      // An event with no movement yet in the latest armature is skipped, as is a movement with no
      // armature above it.
      FrameEventData e;
      e.event = item.name;
      e.frame = std::atoi(item.attr("frame", "0").c_str());
      e.bone = item.attr("bone");
      armatures->back().movements.back().frameEvents.push_back(e);
    }
  }
  return true;
}

}  // namespace ext
}  // namespace engine
