// The first byte picks the reader; the rest is its input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/TestSupport.h"
#include "engine/engine.h"

namespace {

// Only the first input resets the engine; later ones share its singletons, so each input has to
// tidy up after itself.
void setUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::LogCapture::setEcho(false);
  engine::test::resetEngine();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUpOnce();
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  // A first byte of 7 gives 7 % 5 = 2, the manifest reader; a lone byte hands its reader an empty
  // string.
  switch (data[0] % 5) {
    case 0: {
      int w = 0, h = 0;
      engine::Image::readImageSize(input, &w, &h);
      break;
    }
    case 1: {
      auto* tex = new engine::Texture2D();
      tex->initWithSize("fuzz.png", engine::Size(64, 64), engine::Resources::Source::Manifest);
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithPlistText(input, "fuzz.plist", tex);
      engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
      // Gives up the reference that new left here, after the input's frames have gone from the
      // shared cache.
      tex->release();
      break;
    }
    case 2: {
      engine::ResourceManifest m;
      m.loadText(input, "fuzz");
      break;
    }
    case 3: {
      engine::UserDefault* store = engine::UserDefault::getInstance();
      // The input becomes the store's own file, so that reload() reads it from there.
      engine::FileUtils::getInstance()->writeStringToFile(input, store->filePath());
      store->reload();
      store->getIntegerForKey("a", 1);
      store->getBoolForKey("b", true);
      store->getStringForKey("c", "");
      store->getDoubleForKey("d", 0);
      break;
    }
    default: {
      // The selector byte doubles as the last argument: 4, 9, 14 and so on up to 254 in this
      // branch, never 0.
      engine::TextMetric::measure(input, 20, static_cast<float>(data[0]));
      engine::LabelTTF* label =
          engine::LabelTTF::create(input, "arial", 10, engine::Size(30, 0), engine::TextHAlignment::LEFT);
      if (label) label->getContentSize();
      break;
    }
  }
  // Every branch may autorelease; an undrained pool reads as a leak to libFuzzer.
  engine::PoolManager::getInstance()->drain();
  // Misses and log lines would otherwise carry over into the next input.
  engine::Resources::getInstance()->clearMissing();
  engine::LogCapture::clear();
  return 0;
}
