/*
 * Reads the shared layout traits afresh for each Screen, so a changed design size shows in the
 * next call, and puts the game's folder in front of picture and sound names.
 */
#include "ZHZCommon.h"

#include <cstdarg>

#include "GameEngine/IGameEngine.h"
#include "GameEngine/LayoutTraits.h"
#include "util/SingletonObject.h"

namespace ZedIdeDer {

Screen ZHZ_screen() {
  const LayoutTraits& traits = Kestov::SingletonObjectT<LayoutTraits>::instance();
  return Screen{traits.stretchedWidth, traits.stretchedHeight, traits.centerX, traits.centerY, traits.scaleY};
}

std::string ZHZ_resPath(const char* name) {
  std::string path = "game/zedideder/";
  if (name != nullptr) path += name;
  return path;
}

std::string ZHZ_resPathFormat(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  // A longer result is cut at 255 characters and still terminated.
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return ZHZ_resPath(text);
}

std::string sound_path(const char* name) { return ZHZ_resPathFormat("sound/%s", name); }

void sound_play(const char* name) { IGameEngine::shareGameEngine()->PlaySndEffect(sound_path(name).c_str()); }

}  // namespace ZedIdeDer
