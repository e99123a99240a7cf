// Shared fixture of the UI kit tests: a clean engine with a running scene,
// the test-only images below, a frozen monotonic clock (the registries' 50 ms
// window moves only when a test says so) and the engine log kept quiet.
#pragma once

#include <string>
#include <vector>

#include "engine/TestSupport.h"
#include "engine/engine.h"
#include "engine_testing/EngineTest.h"
#include "util/Time.h"

namespace uikit_test {

// Images only the tests load; the widgets' own paths come from the checked-in
// manifest, so a misspelt widget path still fails the test.
inline const char* const kTestManifest =
    "image test/btn.png size=100x40\n"
    "image test/btn_sel.png size=100x40\n"
    "image test/btn_dis.png size=100x40\n"
    "image test/bg.png size=80x30\n"
    "image test/on.png size=30x30\n"
    "image test/off.png size=30x30\n"
    "image test/pic.png size=50x20\n"
    "image test/corner20.png size=20x20\n"
    "image test/edge.png size=20x20\n"
    "sheet test/frames.plist texture=test/frames.png size=256x256\n"
    "    frame btn_frame.png size=60x30\n"
    "    frame btn_frame_sel.png size=60x30\n";

class UiTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::getInstance()->manifest().loadText(kTestManifest, "uikit tests");
    scene = engine::test::runScene();
  }

  // Milliseconds on the registries' clock.
  void advanceClock(int64_t ms) { clock.Advance(ms); }

  std::vector<engine::AudioCall> clickSounds() const {
    return engine::AudioEngine::getInstance()->callsOf("playEffect");
  }

  Kestov::ManualClock clock;
  engine::Scene* scene = nullptr;
};

}  // namespace uikit_test
