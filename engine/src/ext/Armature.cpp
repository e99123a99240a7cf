/*
 * Creates armatures from named descriptions and plays their movements. The manager loads
 * descriptions by file path and finds them by armature name; Armature::init copies one, makes a
 * child bone for each distinct name and owns an ArmatureAnimation. While the armature is entered,
 * its update drives that animation, which advances a clock and reports starts, frame events and
 * pass ends to callbacks. A description has to be loaded before the armature is created, or an
 * empty armature results. A callback may play or stop a movement, so a generation counter tells
 * the update that called it to give up.
 */
#include "engine/Armature.h"

#include <cmath>
#include <cstdio>

#include "engine/Action.h"
#include "engine/Log.h"
#include "ExtManifest.h"

namespace engine {

namespace {

// A frame rate that is not finite, not positive or beyond any display would make a
// pass last no time at all (and a looping movement's update never end): such an
// armature plays at 60.
double PlayRate(float frameRate) {
  return std::isfinite(frameRate) && frameRate > 0 && frameRate <= kMaxArmatureFrameRate ? frameRate : 60;
}

}  // namespace

// ---------------------------------------------------------------------------
// ArmatureDataManager

namespace {
// Returning a reference to the pointer lets destroyInstance clear it, so a later getInstance
// builds a fresh manager.
ArmatureDataManager*& managerSlot() {
  static ArmatureDataManager* instance = nullptr;
  return instance;
}
}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
  ArmatureDataManager*& slot = managerSlot();
  if (slot == nullptr) slot = new ArmatureDataManager();
  return slot;
}

void ArmatureDataManager::destroyInstance() {
  delete managerSlot();
  managerSlot() = nullptr;
}

void ArmatureDataManager::registerArmatureFile(const std::string& path,
                                               const std::vector<ArmatureData>& armatures) {
  // Only stores the description. It takes effect when addArmatureFileInfo is called for this path,
  // where it wins over the resource manifest.
  described_[path] = armatures;
}

void ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
  std::vector<ArmatureData> armatures;
  auto it = described_.find(path);
  if (it != described_.end()) {
    armatures = it->second;
  } else if (!ext::lookupArmatureFile(path, &armatures)) {
    log("ArmatureDataManager: no description of \"%s\"", path.c_str());
    return;
  }
  std::vector<std::string>& names = loaded_[path];
  names.clear();
  for (const ArmatureData& a : armatures) {
    // Armatures are keyed by name alone, whatever file they come from, so a later one replaces an
    // earlier one of the same name.
    armatures_[a.name] = a;
    names.push_back(a.name);
  }
}

void ArmatureDataManager::addArmatureFileInfo(const std::string&, const std::string&,
                                              const std::string& path) {
  addArmatureFileInfo(path);
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
  auto it = loaded_.find(path);
  if (it == loaded_.end()) return;
  for (const std::string& name : it->second) armatures_.erase(name);
  loaded_.erase(it);
}

bool ArmatureDataManager::isFileLoaded(const std::string& path) const { return loaded_.count(path) != 0; }

// The pointer leads into the manager's own map and dies with the entry, so a caller that needs the
// data for longer must copy it, as Armature::init does.
const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
  auto it = armatures_.find(name);
  return it == armatures_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------
// ArmatureAnimation

ArmatureAnimation::~ArmatureAnimation() = default;

void ArmatureAnimation::setMovementEventCallFunc(Ref* target, SEL_MovementEventCallFunc callFunc) {
  // Not retained: the target is usually the armature's own parent, and a
  // retain would keep both alive in a cycle.
  movementTarget_ = target;
  movementSelector_ = callFunc;
}

void ArmatureAnimation::setFrameEventCallFunc(Ref* target, SEL_FrameEventCallFunc callFunc) {
  frameTarget_ = target;
  frameSelector_ = callFunc;
}

int ArmatureAnimation::getMovementCount() const {
  return static_cast<int>(armature_->getArmatureData().movements.size());
}

int ArmatureAnimation::getCurrentFrameIndex() const {
  if (movement_ == nullptr) return 0;
  const double rate = PlayRate(armature_->getArmatureData().frameRate);
  // The lead-in counts as frame 0. With a lead-in of 0.1 s and looping passes of 0.4 s at 60
  // frames a second, a clock of 0.75 s gives t = 0.65, which wraps to 0.25 and yields frame 15.
  double t = time_ - leadIn_;
  if (t < 0) return 0;
  if (loop_ && passLength_ > 0) t = std::fmod(t, passLength_);
  // The small addend keeps a product such as 14.9999999 from being floored to 14.
  return static_cast<int>(std::floor(t * rate + 1e-6));
}

void ArmatureAnimation::play(const std::string& name, int durationTo, int durationTween, int loop,
                             int tweenEasing) {
  const std::vector<MovementData>& movements = armature_->getArmatureData().movements;
  // The first movement with the name wins. An unknown name is only logged, and whatever was
  // playing goes on.
  for (size_t i = 0; i < movements.size(); ++i) {
    if (movements[i].name == name) {
      playWithIndex(static_cast<int>(i), durationTo, durationTween, loop, tweenEasing);
      return;
    }
  }
  log("ArmatureAnimation::play: armature \"%s\" has no movement \"%s\"",
      armature_->getArmatureData().name.c_str(), name.c_str());
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int durationTween, int loop,
                                      int tweenEasing) {
  const std::vector<MovementData>& movements = armature_->getArmatureData().movements;
  if (index < 0 || static_cast<size_t>(index) >= movements.size()) {
    log("ArmatureAnimation::playWithIndex: index %d out of %zu movements", index, movements.size());
    return;
  }
  // An update may be on the stack if a callback called us; the new number makes it return without
  // touching the state set below.
  ++generation_;
  current_ = movements[static_cast<size_t>(index)];
  movement_ = &current_;
  const double rate = PlayRate(armature_->getArmatureData().frameRate);
  // The caller's tween comes first, then the movement's own tween, then its duration. With neither
  // tween set and a duration of 30, a pass at 60 frames a second lasts 0.5 s.
  int frames = durationTween > 0 ? durationTween
                                 : (current_.durationTween > 0 ? current_.durationTween : current_.duration);
  if (frames < 1) frames = 1;  // a still movement still lasts one frame
  // Zero is a real request for no lead-in, so only a negative argument falls back to the
  // movement's own value.
  int to = durationTo >= 0 ? durationTo : current_.durationTo;
  passLength_ = frames / rate;
  leadIn_ = (to > 0 ? to : 0) / rate;
  loopRule_ = loop;
  // Negative keeps the movement's own setting, zero plays it once and a positive value loops it
  // without a limit on passes.
  loop_ = loop < 0 ? current_.loop : loop > 0;
  tweenEasing_ = tweenEasing;
  time_ = 0;
  passesDone_ = 0;
  playing_ = true;
  paused_ = false;
  complete_ = false;
  started_ = false;
}

// Sends no event and leaves the clock and movement in place, so getCurrentFrameIndex still reports
// where playback stopped.
void ArmatureAnimation::stop() {
  ++generation_;
  playing_ = false;
  paused_ = false;
}

// Tells the selector first and the function object second. The result is false once a callback has
// played or stopped something, and the caller must then leave the playback state alone.
bool ArmatureAnimation::emitMovement(MovementEventType type, unsigned long generation) {
  const std::string id = movement_->name;  // the callback may replace the movement
  if (movementTarget_ != nullptr && movementSelector_ != nullptr) {
    (movementTarget_->*movementSelector_)(armature_, type, id);
    if (generation != generation_) return false;
  }
  if (movementCallback_) {
    // Called through a copy, since the callback may assign another function to movementCallback_
    // while it runs.
    auto f = movementCallback_;
    f(armature_, type, id);
  }
  return generation == generation_;
}

// Reports the events whose time lies after from and not after to, pass by pass. With no lead-in,
// looping passes of 0.5 s and 60 frames a second, a step from 0.45 to 0.55 starts in pass 0; an
// event on frame 2 falls at 0.033 there and is skipped, but at 0.533 in pass 1, where it fires
// with a current frame of 3. False means that a callback changed the playback.
bool ArmatureAnimation::emitFrameEvents(double from, double to, unsigned long generation) {
  if (movement_->frameEvents.empty() || (frameSelector_ == nullptr && !frameCallback_)) return true;
  const double rate = PlayRate(armature_->getArmatureData().frameRate);
  // Frame events sit on the movement's timeline; replay them per pass crossed.
  for (long pass = static_cast<long>(std::floor((from - leadIn_) / passLength_));; ++pass) {
    double passStart = leadIn_ + pass * passLength_;
    if (passStart > to + kTimeEpsilon) break;
    // A negative pass lies in the lead-in or before the start, where there are no events.
    if (pass < 0) continue;
    if (!loop_ && pass > 0) break;
    // Playing another movement from a callback overwrites current_, so the loop and the event name
    // passed to the callback need a copy.
    const std::vector<FrameEventData> events = movement_->frameEvents;
    for (const FrameEventData& e : events) {
      double at = passStart + e.frame / rate;
      // Open at the start and closed at the end: an event exactly on the border between two
      // updates fires in the first and not again in the second.
      if (at > from + kTimeEpsilon && at <= to + kTimeEpsilon) {
        Bone* bone = armature_->getBone(e.bone);
        int current = static_cast<int>(std::floor((to - passStart) * rate + 1e-6));
        if (frameTarget_ != nullptr && frameSelector_ != nullptr) {
          (frameTarget_->*frameSelector_)(bone, e.event, e.frame, current);
          if (generation != generation_) return false;
        }
        if (frameCallback_) {
          auto f = frameCallback_;
          f(bone, e.event, e.frame, current);
          if (generation != generation_) return false;
        }
      }
    }
  }
  return true;
}

void ArmatureAnimation::update(float dt) {
  if (!playing_ || paused_ || movement_ == nullptr) return;
  const unsigned long generation = generation_;
  if (!started_) {
    started_ = true;
    if (!emitMovement(MovementEventType::START, generation)) return;
    // The lower bound is exclusive, so the ordinary step from 0 would miss events at time 0;
    // starting from -1 includes them. With a lead-in they come later, through the ordinary steps.
    if (time_ == 0 && !emitFrameEvents(-1, 0, generation)) return;  // events on frame 0
  }
  const double from = time_;
  time_ += static_cast<double>(dt) * speedScale_;
  if (!emitFrameEvents(from, time_, generation)) return;
  if (!loop_) {
    if (time_ + kTimeEpsilon >= leadIn_ + passLength_) {
      // A long frame may overshoot the end, so the clock is set back to it and the frame index
      // rests there.
      time_ = leadIn_ + passLength_;
      // The state is final before COMPLETE goes out, so a callback that plays the next movement
      // does not have it switched off again.
      playing_ = false;
      complete_ = true;
      emitMovement(MovementEventType::COMPLETE, generation);
    }
    return;
  }
  // One event per finished pass, even when a long frame spans several.
  while (time_ + kTimeEpsilon >= leadIn_ + (passesDone_ + 1) * passLength_) {
    ++passesDone_;
    if (!emitMovement(MovementEventType::LOOP_COMPLETE, generation)) return;
  }
}

// ---------------------------------------------------------------------------
// Bone and Armature

Bone* Bone::create(const std::string& name) {
  Bone* b = new Bone();
  b->init();
  b->setName(name);
  b->autorelease();
  return b;
}

// Null unless the direct parent is an armature.
Armature* Bone::getArmature() const { return dynamic_cast<Armature*>(getParent()); }

Armature* Armature::create(const std::string& name) {
  return createWith<Armature>(static_cast<bool (Armature::*)(const std::string&)>(&Armature::init), name);
}

Armature* Armature::create() {
  return createWith<Armature>(static_cast<bool (Armature::*)()>(&Armature::init));
}

Armature::~Armature() {
  for (auto& b : bones_) b.second->release();
  safeRelease(animation_);
}

bool Armature::init() { return init(std::string()); }

bool Armature::init(const std::string& name) {
  if (!Node::init()) return false;
  const ArmatureData* data =
      name.empty() ? nullptr : ArmatureDataManager::getInstance()->getArmatureData(name);
  if (data != nullptr) {
    data_ = *data;
  } else {
    // Missing data is no failure: init still succeeds, with no bones or movements, and keeps the
    // requested name.
    if (!name.empty()) log("Armature: no data for \"%s\", an empty armature is made", name.c_str());
    data_ = ArmatureData();
    data_.name = name.empty() ? "new_armature" : name;
  }
  setName(data_.name);
  safeRelease(animation_);
  animation_ = new ArmatureAnimation(this);
  for (const std::string& b : data_.bones) {
    // A name listed twice gets one bone; a second would replace the first in the map and its
    // retained reference would never be released.
    if (bones_.count(b) != 0) continue;
    Bone* bone = Bone::create(b);
    // The map holds a reference besides the child list's, released in the destructor, so getBone
    // stays valid for a bone taken out of the children.
    bone->retain();
    bones_[b] = bone;
    addChild(bone);
  }
  setAnchorPoint(Point(0.5f, 0.5f));
  return true;
}

Bone* Armature::getBone(const std::string& name) const {
  auto it = bones_.find(name);
  return it == bones_.end() ? nullptr : it->second;
}

void Armature::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void Armature::onExit() {
  // Without updates the clock stands still, and playback resumes from there on the next onEnter.
  unscheduleUpdate();
  Node::onExit();
}

void Armature::update(float dt) {
  RefPtr<Armature> keep(this);  // a movement callback may remove and release us
  animation_->update(dt);
}

void Armature::describeExtra(std::string& out) const {
  char buf[160];
  // Long names are cut to fit the buffer, since snprintf never writes past the given size.
  std::snprintf(buf, sizeof(buf), " armature=%s movement=%s playing=%d", data_.name.c_str(),
                animation_->getCurrentMovementID().c_str(), animation_->isPlaying() ? 1 : 0);
  out += buf;
}

}  // namespace engine
