// The settlement layers' picture and text, placed by their top-left corner (or
// top-right, right-aligned), d below the parent's top, in the settlement's brown.
#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace MJCore {

// Null when the parent is null or the picture cannot be made.
engine::Sprite* EndPicture(engine::Node* parent, const std::string& file, float x, float d);
engine::LabelTTF* EndText(engine::Node* parent, const std::string& text, float x, float d, bool right);

}  // namespace MJCore
