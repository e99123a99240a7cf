// Manifest text as a resource pack would carry it; every layout, armature file and
// particle file it lists is then loaded the way the code loads it (lenient mode, so
// missing pictures are placeholders). Properties: a particle system never holds
// more particles than its capacity; an armature file, once removed again, leaves
// no armature of it behind; the manifest in force is as it was after every input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/ResourceManifest.h"
#include "engine/TestSupport.h"
#include "engine/UILayout.h"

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

bool EndsWith(const std::string& text, const char* tail) {
  const std::string t(tail);
  return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

void LoadLayout(const engine::ManifestEntry& entry) {
  engine::ui::Widget* root = engine::ui::LayoutReader::widgetFromFile(entry.path);
  if (root == nullptr) return;
  for (const engine::ManifestItem& item : entry.items) engine::ui::Helper::seekWidgetByName(root, item.name);
}

void LoadArmatures(const engine::ManifestEntry& entry) {
  engine::ArmatureDataManager* manager = engine::ArmatureDataManager::getInstance();
  manager->addArmatureFileInfo(entry.path);
  std::vector<std::string> names;
  for (const engine::ManifestItem* item : entry.itemsOfKind("armature")) names.push_back(item->name);
  for (const std::string& name : names) {
    engine::Armature* armature = engine::Armature::create(name);
    if (armature == nullptr) continue;
    engine::ArmatureAnimation* animation = armature->getAnimation();
    if (animation != nullptr && animation->getMovementCount() > 0) {
      animation->playWithIndex(0);
      for (int i = 0; i < 4; ++i) armature->update(0.25f);
    }
  }
  manager->removeArmatureFileInfo(entry.path);
  Check(!manager->isFileLoaded(entry.path));
}

void LoadParticles(const engine::ManifestEntry& entry) {
  engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(entry.path);
  if (particles == nullptr) return;
  for (int i = 0; i < 8; ++i) {
    particles->update(0.2f);
    Check(particles->getParticleCount() <= particles->getTotalParticles());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  engine::ResourceManifest pack;
  pack.loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  engine::ResourceManifest& live = engine::Resources::getInstance()->manifest();
  const size_t before = live.size();
  // Under a folder of their own, so that the checked-in entries stay as they are.
  std::vector<engine::ManifestEntry> added;
  for (const auto& listed : pack.entries()) {
    engine::ManifestEntry entry = listed.second;
    entry.path = "fuzz/" + entry.path;
    live.add(entry);
    added.push_back(entry);
  }
  for (const engine::ManifestEntry& entry : added) {
    if (entry.kind == "layout") {
      LoadLayout(entry);
    } else if (entry.kind == "armature") {
      LoadArmatures(entry);
    } else if (EndsWith(entry.path, ".plist")) {
      LoadParticles(entry);
    }
  }
  for (const engine::ManifestEntry& entry : added) live.remove(entry.path);
  Check(live.size() == before);
  engine::PoolManager::getInstance()->drain();
  engine::Resources::getInstance()->clearMissing();
  engine::LogCapture::clear();
  return 0;
}
