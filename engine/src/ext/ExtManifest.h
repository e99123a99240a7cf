#pragma once
// Where the extension classes get resource descriptions: file contents through
// the engine's file utilities, armature and layout descriptions from the
// resource manifest.
#include <string>
#include <vector>

#include "engine/Armature.h"

namespace engine {
namespace ext {

bool readResourceFile(const std::string& path, std::string* text);
bool lookupArmatureFile(const std::string& path, std::vector<ArmatureData>* armatures);

}  // namespace ext
}  // namespace engine
