// An animation description file, listed in the manifest and loaded the way the
// code loads it. Properties: the file counts as loaded exactly when it parses as
// XML; once freed it is not loaded and none of its animations can be looked up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "UI/Animate/AnimatePacker.h"
#include "UI/Animate/AnimateSaxDelegator.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/ResourceManifest.h"
#include "engine/TestSupport.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::LogCapture::setEcho(false);
  engine::test::resetEngine();
  engine::Resources::getInstance()->setMode(engine::ResourceMode::Lenient);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char kPath[] = "fuzz/animation.xml";
  engine::ManifestEntry entry;
  entry.kind = "file";
  entry.path = kPath;
  entry.text = text;
  entry.hasText = true;
  engine::ResourceManifest& live = engine::Resources::getInstance()->manifest();
  live.add(entry);

  AnimateSaxDelegator records;
  const bool parses = records.parse(text.data(), text.size());
  {
    AnimatePacker packer;
    packer.loadAnimations(kPath);
    Check(packer.IsLoadedAnimations(kPath) == parses);
    for (const AnimateSaxDelegator::Animate& record : records.animates) {
      packer.getAnimate(record.name.c_str());
      packer.getSequence(record.name.c_str());
    }
    packer.freeAnimations(kPath);
    Check(!packer.IsLoadedAnimations(kPath));
    for (const AnimateSaxDelegator::Animate& record : records.animates) {
      Check(packer.getAnimate(record.name.c_str()) == nullptr);
    }
  }
  live.remove(kPath);
  engine::PoolManager::getInstance()->drain();
  engine::Resources::getInstance()->clearMissing();
  engine::LogCapture::clear();
  return 0;
}
