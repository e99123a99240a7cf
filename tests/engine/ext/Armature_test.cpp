#include "engine/Armature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/ResourceManifest.h"
#include "engine/Scene.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"

namespace {

using engine::Armature;
using engine::ArmatureData;
using engine::ArmatureDataManager;
using engine::Director;
using engine::MovementData;
using engine::MovementEventType;

const char* kFile = "engine_ext_test/armature/effects.csb";

struct Event {
  double at;
  MovementEventType type;
  std::string movement;
};

class ArmatureTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ArmatureDataManager::destroyInstance();
    scene_ = engine::test::runScene();
  }
  void TearDown() override {
    ArmatureDataManager::destroyInstance();
    EngineTest::TearDown();
  }

  Armature* make(const std::string& name) {
    Armature* a = Armature::create(name);
    a->getAnimation()->setMovementEventCallFunc(
        [this](Armature*, MovementEventType type, const std::string& id) {
          events_.push_back({Director::getInstance()->getTotalTime(), type, id});
        });
    scene_->addChild(a);
    return a;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->stepFrame();
  }

  engine::Scene* scene_ = nullptr;
  std::vector<Event> events_;
};

// The checked-in manifest describes the file: fps 30; "boom" 15 frames once,
// "spin" 10 frames looping, "idle" 3 frames with a 6-frame transition.
TEST_F(ArmatureTest, FileFromTheManifestDescribesArmaturesAndMovements) {
  ArmatureDataManager::getInstance()->addArmatureFileInfo(kFile);
  EXPECT_TRUE(ArmatureDataManager::getInstance()->isFileLoaded(kFile));
  const ArmatureData* d = ArmatureDataManager::getInstance()->getArmatureData("effects");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->frameRate, 30);
  ASSERT_EQ(d->movements.size(), 3u);
  EXPECT_EQ(d->movements[0].name, "boom");
  EXPECT_EQ(d->movements[0].duration, 15);
  EXPECT_FALSE(d->movements[0].loop);
  EXPECT_TRUE(d->movements[1].loop);
  EXPECT_EQ(d->movements[2].durationTo, 6);
  Armature* a = Armature::create("effects");
  EXPECT_EQ(a->getAnimation()->getMovementCount(), 3);
  EXPECT_NE(a->getBone("flash"), nullptr);
  ArmatureDataManager::getInstance()->removeArmatureFileInfo(kFile);
  EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("effects"), nullptr);
}

TEST_F(ArmatureTest, MovementEventsFireFromTheMovementLengths) {
  ArmatureDataManager::getInstance()->addArmatureFileInfo(kFile);
  struct Case {
    const char* movement;
    int loop;
    float speed;
    int frames;                                               // 1/30 s frames run
    std::vector<std::pair<int, MovementEventType>> expected;  // frame number of each event
  } cases[] = {
      // 15 frames at 30 fps: complete half a second (15 frames) after play().
      {"boom", -1, 1, 30, {{1, MovementEventType::START}, {15, MovementEventType::COMPLETE}}},
      // The same movement forced to loop completes a pass every 15 frames.
      {"boom",
       1,
       1,
       31,
       {{1, MovementEventType::START},
        {15, MovementEventType::LOOP_COMPLETE},
        {30, MovementEventType::LOOP_COMPLETE}}},
      // Twice the speed, half the time (7.5 frames, so the 8th).
      {"boom", 0, 2, 20, {{1, MovementEventType::START}, {8, MovementEventType::COMPLETE}}},
      // Looping by its own flag.
      {"spin",
       -1,
       1,
       21,
       {{1, MovementEventType::START},
        {10, MovementEventType::LOOP_COMPLETE},
        {20, MovementEventType::LOOP_COMPLETE}}},
      // The transition comes before the first pass only.
      {"idle",
       1,
       1,
       13,
       {{1, MovementEventType::START},
        {9, MovementEventType::LOOP_COMPLETE},
        {12, MovementEventType::LOOP_COMPLETE}}},
  };
  for (const Case& c : cases) {
    events_.clear();
    Armature* a = make("effects");
    a->getAnimation()->setSpeedScale(c.speed);
    a->getAnimation()->play(c.movement, -1, -1, c.loop);
    const unsigned long start = Director::getInstance()->getTotalFrames();
    std::vector<std::pair<int, MovementEventType>> got;
    for (int i = 0; i < c.frames; ++i) {
      size_t before = events_.size();
      frames(1);
      for (size_t k = before; k < events_.size(); ++k) {
        got.emplace_back(static_cast<int>(Director::getInstance()->getTotalFrames() - start),
                         events_[k].type);
      }
    }
    EXPECT_EQ(got, c.expected) << c.movement << " loop " << c.loop << " speed " << c.speed;
    a->removeFromParent();
  }
}

TEST_F(ArmatureTest, DurationTweenStretchesAPassAndIndexPicksTheMovement) {
  ArmatureDataManager::getInstance()->addArmatureFileInfo(kFile);
  Armature* a = make("effects");
  a->getAnimation()->playWithIndex(0, -1, 30, 0);  // 30 frames instead of 15
  EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "boom");
  frames(29);
  EXPECT_TRUE(a->getAnimation()->isPlaying());
  frames(1);
  EXPECT_FALSE(a->getAnimation()->isPlaying());
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[1].type, MovementEventType::COMPLETE);
}

TEST_F(ArmatureTest, NothingRunsOffTheStageOrBeforeAFrame) {
  ArmatureDataManager::getInstance()->addArmatureFileInfo(kFile);
  Armature* a = make("effects");
  a->getAnimation()->play("boom");
  EXPECT_TRUE(events_.empty());  // play() itself reports nothing
  a->retain();
  a->removeFromParentAndCleanup(false);
  frames(40);
  EXPECT_TRUE(events_.empty());
  scene_->addChild(a);
  a->release();
  frames(16);
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[1].type, MovementEventType::COMPLETE);
}

// The card tables remove an effect when its first loop completes.
class Table : public engine::Node {
 public:
  int removed = 0;
  void animationEvent(Armature* armature, MovementEventType type, const std::string& id) {
    if (type != MovementEventType::LOOP_COMPLETE) return;
    if (id == "spin") {
      armature->getAnimation()->stop();
      armature->removeFromParent();
      ++removed;
    }
    if (id == "boom") {
      // Replace the effect by a new one, as the win panel does.
      armature->removeFromParent();
      Armature* next = Armature::create("effects");
      next->getAnimation()->play("spin", -1, -1, -1, 0);
      next->getAnimation()->setMovementEventCallFunc(this, movementEvent_selector(Table::animationEvent));
      addChild(next);
      ++removed;
    }
  }
};

TEST_F(ArmatureTest, CallbackMayStopRemoveAndReplaceItsArmature) {
  ArmatureDataManager::getInstance()->addArmatureFileInfo(kFile);
  Table* table = new Table();
  table->init();
  table->autorelease();
  scene_->addChild(table);
  Armature* a = Armature::create("effects");
  a->getAnimation()->play("boom", -1, -1, 1, 10000);
  a->getAnimation()->setMovementEventCallFunc(table, movementEvent_selector(Table::animationEvent));
  table->addChild(a);
  frames(16);  // boom's first pass: replaced by spin
  EXPECT_EQ(table->removed, 1);
  ASSERT_EQ(table->getChildrenCount(), 1u);
  frames(11);  // spin's first pass: removed
  EXPECT_EQ(table->removed, 2);
  EXPECT_EQ(table->getChildrenCount(), 0u);
  frames(30);
  EXPECT_EQ(table->removed, 2);
}

TEST_F(ArmatureTest, UnknownArmatureIsEmptyAndPlaysNothing) {
  Armature* a = make("nobody");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getAnimation()->getMovementCount(), 0);
  a->getAnimation()->play("x");
  a->getAnimation()->playWithIndex(3);
  frames(10);
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(a->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, UnknownFileIsMissedAndAddsNothing) {
  engine::Resources::getInstance()->expectMissing("engine_ext_test/armature/none.csb");
  ArmatureDataManager::getInstance()->addArmatureFileInfo("engine_ext_test/armature/none.csb");
  EXPECT_FALSE(ArmatureDataManager::getInstance()->isFileLoaded("engine_ext_test/armature/none.csb"));
  EXPECT_TRUE(engine::Resources::getInstance()->wasMissed("engine_ext_test/armature/none.csb"));
}

TEST_F(ArmatureTest, FrameEventsFireOncePerPassOnTheirFrame) {
  MovementData m;
  m.name = "hit";
  m.duration = 10;
  m.loop = true;
  m.frameEvents = {{4, "strike", "blade"}};
  ArmatureData d;
  d.name = "fighter";
  d.frameRate = 30;
  d.bones = {"blade"};
  d.movements = {m};
  ArmatureDataManager::getInstance()->registerArmatureFile("code/fighter.csb", {d});
  ArmatureDataManager::getInstance()->addArmatureFileInfo("code/fighter.csb");
  Armature* a = make("fighter");
  int fired = 0;
  a->getAnimation()->setFrameEventCallFunc([&](engine::Bone* bone, const std::string& e, int origin, int) {
    EXPECT_EQ(e, "strike");
    EXPECT_EQ(origin, 4);
    EXPECT_EQ(bone, a->getBone("blade"));
    ++fired;
  });
  a->getAnimation()->play("hit");
  std::vector<int> at;  // frames after play() on which the event fired
  for (int frame = 1; frame <= 25; ++frame) {
    const int before = fired;
    frames(1);
    if (fired != before) at.push_back(frame);
  }
  EXPECT_EQ(at, (std::vector<int>{4, 14, 24}));  // frame 4 of each pass of 10
}

// The dealer figure plays its idle movement again from inside the callback
// that reports the end of the last one.
TEST_F(ArmatureTest, CompleteCallbackMayPlayTheSameArmatureAgain) {
  ArmatureDataManager::getInstance()->addArmatureFileInfo(kFile);
  Armature* a = Armature::create("effects");
  std::vector<std::pair<unsigned long, MovementEventType>> got;
  int replays = 0;
  a->getAnimation()->setMovementEventCallFunc(
      [&](Armature* armature, MovementEventType type, const std::string& id) {
        got.emplace_back(Director::getInstance()->getTotalFrames(), type);
        if (type == MovementEventType::COMPLETE && id == "boom" && replays < 2) {
          ++replays;
          armature->getAnimation()->play("boom", -1, -1, 0);
        }
      });
  a->getAnimation()->play("boom", -1, -1, 0);
  scene_->addChild(a);
  const unsigned long start = Director::getInstance()->getTotalFrames();
  frames(60);
  for (auto& e : got) e.first = e.first - start + 1;  // the count moves on after the frame's updates
  // Each pass is 15 frames; a replay starts on the frame after the end.
  const std::vector<std::pair<unsigned long, MovementEventType>> expected = {
      {1, MovementEventType::START},  {15, MovementEventType::COMPLETE},
      {16, MovementEventType::START}, {30, MovementEventType::COMPLETE},
      {31, MovementEventType::START}, {45, MovementEventType::COMPLETE}};
  EXPECT_EQ(got, expected);
  EXPECT_FALSE(a->getAnimation()->isPlaying());
  EXPECT_TRUE(a->getAnimation()->isComplete());
}

}  // namespace

namespace {

// A frame rate that would make a pass last no time (not finite, or beyond any
// display) is refused from a file and played at 60 from code: a looping movement's
// update used to count passes of no length for ever.
TEST_F(ArmatureTest, FrameRatesOutOfRangePlayAtSixty) {
  for (const char* fps : {"inf", "1e30", "nan", "-5"}) {
    SCOPED_TRACE(fps);
    engine::ManifestEntry entry;
    entry.kind = "armature";
    entry.path = std::string("engine_ext_test/armature/fps_") + fps + ".csb";
    entry.attrs["fps"] = fps;
    entry.items.push_back({"armature", "fast", {}});
    entry.items.push_back({"movement", "spin", {{"frames", "30"}, {"loop", "1"}}});
    engine::Resources::getInstance()->manifest().add(entry);
    ArmatureDataManager::getInstance()->addArmatureFileInfo(entry.path);
    ASSERT_NE(ArmatureDataManager::getInstance()->getArmatureData("fast"), nullptr);
    EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("fast")->frameRate, 60);
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(entry.path);
  }
  ArmatureData data;
  data.name = "coded";
  data.frameRate = 1e30f;
  MovementData spin;
  spin.name = "spin";
  spin.duration = 30;
  spin.loop = true;
  data.movements.push_back(spin);
  ArmatureDataManager::getInstance()->registerArmatureFile("coded.csb", {data});
  ArmatureDataManager::getInstance()->addArmatureFileInfo("coded.csb");
  Armature* a = make("coded");
  a->getAnimation()->playWithIndex(0);
  frames(16);  // a pass lasts half a second at 60: one is done
  int loops = 0;
  for (const Event& e : events_) loops += e.type == MovementEventType::LOOP_COMPLETE ? 1 : 0;
  EXPECT_EQ(loops, 1);
}

}  // namespace
