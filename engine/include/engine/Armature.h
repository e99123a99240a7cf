#pragma once
// Skeletal armatures, headless.
//
// An armature file (an exported ".csb"/".ExportJson") describes armatures by
// name; each armature has movements in a fixed order (their index), and each
// movement a length in frames, a transition length (durationTo), a loop flag,
// and optional frame events. The files themselves are resources; their
// description comes from the resource manifest (or is registered by code), so
// timing is exact: a movement of F frames at R frames per second lasts F / R
// seconds of animation time, scaled by the speed scale.
//
// Movement events, fired from the armature's per-frame update (never from
// inside play()): START in the first update after play(); for a movement that
// does not loop, COMPLETE once its length has passed, after which it is no
// longer playing; for a looping movement, LOOP_COMPLETE each time a pass ends.
// The first pass also includes the transition (durationTo frames). A callback
// may stop, replay, remove or release the armature; the update stops walking
// at once when it does.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Armature;
class Bone;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

typedef void (Ref::*SEL_MovementEventCallFunc)(Armature* armature, MovementEventType type,
                                               const std::string& movementID);
typedef void (Ref::*SEL_FrameEventCallFunc)(Bone* bone, const std::string& eventName, int originFrameIndex,
                                            int currentFrameIndex);
#define movementEvent_selector(_SELECTOR) static_cast<::engine::SEL_MovementEventCallFunc>(&_SELECTOR)
#define frameEvent_selector(_SELECTOR) static_cast<::engine::SEL_FrameEventCallFunc>(&_SELECTOR)

struct FrameEventData {
  int frame = 0;
  std::string event;
  std::string bone;
};

struct MovementData {
  std::string name;
  int duration = 1;       // frames of one pass
  int durationTo = 0;     // transition frames before the first pass
  int durationTween = 0;  // frames one pass is stretched to; 0 = duration
  bool loop = false;
  int tweenEasing = 0;
  std::vector<FrameEventData> frameEvents;
};

// Frame rates above this are refused (an armature file's "fps") or played at 60.
constexpr float kMaxArmatureFrameRate = 1000;

struct ArmatureData {
  std::string name;
  float frameRate = 60;
  std::vector<std::string> bones;
  std::vector<MovementData> movements;  // in index order
};

class ArmatureDataManager {
 public:
  static ArmatureDataManager* getInstance();
  static void destroyInstance();

  // Loads the armatures that the file describes. The description is looked
  // up among registered files first, then in the resource manifest. An
  // unknown file is logged and adds nothing; adding a file again is harmless.
  void addArmatureFileInfo(const std::string& configFilePath);
  void addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                           const std::string& configFilePath);
  // Drops the armatures that came from the file (armatures already created keep their data).
  void removeArmatureFileInfo(const std::string& configFilePath);
  bool isFileLoaded(const std::string& configFilePath) const;

  // Describes a file in code (tests, tools); replaces an earlier description.
  void registerArmatureFile(const std::string& configFilePath, const std::vector<ArmatureData>& armatures);

  const ArmatureData* getArmatureData(const std::string& name) const;

 private:
  std::map<std::string, std::vector<ArmatureData>> described_;  // file -> armatures
  std::map<std::string, std::vector<std::string>> loaded_;      // file -> armature names
  std::map<std::string, ArmatureData> armatures_;               // name -> data
};

class ArmatureAnimation : public Ref {
 public:
  explicit ArmatureAnimation(Armature* armature) : armature_(armature) {}

  // loop: -1 the movement's own flag, 0 once, above 0 for ever.
  // durationTo, durationTween: -1 (or below 1 for durationTween) the movement's own.
  void play(const std::string& movementName, int durationTo = -1, int durationTween = -1, int loop = -1,
            int tweenEasing = 10000);
  void playWithIndex(int index, int durationTo = -1, int durationTween = -1, int loop = -1,
                     int tweenEasing = 10000);
  void playByIndex(int index, int durationTo = -1, int durationTween = -1, int loop = -1,
                   int tweenEasing = 10000) {
    playWithIndex(index, durationTo, durationTween, loop, tweenEasing);
  }
  void stop();
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }

  void setSpeedScale(float scale) { speedScale_ = scale; }
  float getSpeedScale() const { return speedScale_; }
  void setAnimationScale(float scale) { setSpeedScale(scale); }

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isComplete() const { return complete_; }
  const std::string& getCurrentMovementID() const { return movement_ != nullptr ? movement_->name : empty_; }
  int getMovementCount() const;
  int getCurrentFrameIndex() const;
  // Animation seconds of the current movement played so far (transition included).
  float getCurrentTime() const { return static_cast<float>(time_); }
  int getLoopCount() const { return loopRule_; }
  int getTweenEasing() const { return tweenEasing_; }

  void setMovementEventCallFunc(Ref* target, SEL_MovementEventCallFunc callFunc);
  void setMovementEventCallFunc(
      const std::function<void(Armature*, MovementEventType, const std::string&)>& f) {
    movementCallback_ = f;
  }
  void setFrameEventCallFunc(Ref* target, SEL_FrameEventCallFunc callFunc);
  void setFrameEventCallFunc(const std::function<void(Bone*, const std::string&, int, int)>& f) {
    frameCallback_ = f;
  }

  // Advances by dt seconds of frame time; the armature calls it every frame.
  void update(float dt) override;

  ~ArmatureAnimation() override;

 private:
  bool emitMovement(MovementEventType type, unsigned long generation);
  bool emitFrameEvents(double from, double to, unsigned long generation);

  Armature* armature_;  // owner, not retained
  const MovementData* movement_ = nullptr;
  MovementData current_;
  bool playing_ = false;
  bool paused_ = false;
  bool complete_ = false;
  bool started_ = false;
  bool loop_ = false;
  int loopRule_ = -1;
  int tweenEasing_ = 0;
  double time_ = 0;        // animation seconds since play()
  double passLength_ = 0;  // seconds of one pass
  double leadIn_ = 0;      // seconds of the transition
  long passesDone_ = 0;
  float speedScale_ = 1;
  unsigned long generation_ = 0;
  Ref* movementTarget_ = nullptr;
  SEL_MovementEventCallFunc movementSelector_ = nullptr;
  std::function<void(Armature*, MovementEventType, const std::string&)> movementCallback_;
  Ref* frameTarget_ = nullptr;
  SEL_FrameEventCallFunc frameSelector_ = nullptr;
  std::function<void(Bone*, const std::string&, int, int)> frameCallback_;
  std::string empty_;
};

class Bone : public Node {
 public:
  static Bone* create(const std::string& name);
  Armature* getArmature() const;
  const char* typeName() const override { return "Bone"; }
};

class Armature : public Node {
 public:
  // An armature of a name that no loaded file describes is an empty one
  // (no movements), as the runtime does; a line is logged.
  static Armature* create(const std::string& name);
  static Armature* create();
  ~Armature() override;

  bool init() override;
  virtual bool init(const std::string& name);

  ArmatureAnimation* getAnimation() const { return animation_; }
  const ArmatureData& getArmatureData() const { return data_; }
  Bone* getBone(const std::string& name) const;
  const std::map<std::string, Bone*>& getBoneDic() const { return bones_; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  const char* typeName() const override { return "Armature"; }
  void describeExtra(std::string& out) const override;

 private:
  ArmatureData data_;
  ArmatureAnimation* animation_ = nullptr;
  std::map<std::string, Bone*> bones_;
};

}  // namespace engine
