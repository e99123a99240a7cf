/*
 * Drives the engine in fixed time steps and owns the scene stack and the mapping between design
 * and window coordinates. Scene calls change the stack at once but only queue the visible switch,
 * which applyPendingScene() carries out near the end of stepFrame(). The stack and runningScene_
 * hold separate references, so a scene removed from the stack stays alive until it has exited.
 * advance() turns elapsed seconds into whole frames, and reset() returns the shared state to its
 * defaults.
 */
#include "engine/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Application.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/Keypad.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace engine {

Director* Director::getInstance() {
  static Director* instance = new Director();
  return instance;
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      touchDispatcher_(new TouchDispatcher()),
      keypadDispatcher_(new KeypadDispatcher()) {}

// --- Window ---

void Director::updateWinSize() {
  // Example: frame 1024x768 with design 480x320 gives sx = 2.133 and sy = 2.4. NO_BORDER uses 2.4
  // for both and crops the sides, SHOW_ALL uses 2.133 and leaves bars. FIXED_HEIGHT uses 2.4 and
  // widens or narrows the design, here to ceil(426.67) = 427.
  float sx = frameSize_.width / designSize_.width;
  float sy = frameSize_.height / designSize_.height;
  Size design = designSize_;
  switch (policy_) {
    case ResolutionPolicy::EXACT_FIT:
      break;
    case ResolutionPolicy::NO_BORDER:
      sx = sy = std::max(sx, sy);
      break;
    case ResolutionPolicy::SHOW_ALL:
      sx = sy = std::min(sx, sy);
      break;
    case ResolutionPolicy::FIXED_HEIGHT:
      sx = sy;
      design.width = std::ceil(frameSize_.width / sx);
      break;
    case ResolutionPolicy::FIXED_WIDTH:
      sy = sx;
      design.height = std::ceil(frameSize_.height / sy);
      break;
  }
  scaleX_ = sx;
  scaleY_ = sy;
  winSize_ = design;
}

void Director::setFrameSize(float width, float height) {
  if (width <= 0 || height <= 0) {
    log("Director::setFrameSize: refused %gx%g", width, height);
    return;
  }
  frameSize_ = Size(width, height);
  updateWinSize();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) {
    log("Director::setDesignResolutionSize: refused %gx%g", width, height);
    return;
  }
  designSize_ = Size(width, height);
  policy_ = policy;
  updateWinSize();
}

Size Director::getVisibleSize() const {
  // Only NO_BORDER can push part of the design area outside the frame. For 480x320 in 1024x768 the
  // visible part is 426.67x320, and its origin is (26.67, 0).
  if (policy_ == ResolutionPolicy::NO_BORDER)
    return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
  return winSize_;
}

Point Director::getVisibleOrigin() const {
  Size v = getVisibleSize();
  return Point((winSize_.width - v.width) / 2, (winSize_.height - v.height) / 2);
}

bool Director::setOrientation(bool landscape, ResolutionPolicy policy) {
  float fw = frameSize_.width, fh = frameSize_.height;
  // A frame already in the wanted orientation, or a square one, returns false and leaves the
  // policy untouched.
  if (landscape && fw >= fh) return false;
  if (!landscape && fw <= fh) return false;
  frameSize_ = Size(fh, fw);
  // The design size follows the swapped frame, so both scales become 1.
  setDesignResolutionSize(fh, fw, policy);
  return true;
}

Point Director::convertToUI(const Point& p) const {
  // The scaled design area is centred in the frame. The offset is positive where bars remain and
  // negative where NO_BORDER crops: 480 * 2.4 = 1152 in a 1024 frame gives -64. The y axis is
  // flipped because window coordinates grow downwards.
  float vx = (frameSize_.width - winSize_.width * scaleX_) / 2;
  float vy = (frameSize_.height - winSize_.height * scaleY_) / 2;
  return Point(p.x * scaleX_ + vx, frameSize_.height - (p.y * scaleY_ + vy));
}

Point Director::convertToGL(const Point& v) const {
  // Exact inverse of convertToUI(): flip y, take off the centring offset, then divide by the
  // scale.
  float vx = (frameSize_.width - winSize_.width * scaleX_) / 2;
  float vy = (frameSize_.height - winSize_.height * scaleY_) / 2;
  return Point((v.x - vx) / scaleX_, (frameSize_.height - v.y - vy) / scaleY_);
}

// --- Scenes ---

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    log("Director::runWithScene: null scene");
    return;
  }
  if (runningScene_ || !sceneStack_.empty()) {
    log("Director::runWithScene: a scene is already running; replacing it");
    replaceScene(scene);
    return;
  }
  ended_ = false;
  pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    log("Director::replaceScene: null scene");
    return;
  }
  if (sceneStack_.empty()) {
    pushScene(scene);
    return;
  }
  // Retain before release, because the new scene may be the one already on top and that reference
  // could be its last.
  scene->retain();
  sceneStack_.back()->release();
  sceneStack_.back() = scene;
  sendCleanupToScene_ = true;
  // nextScene_ holds no reference of its own; the stack entry keeps the scene alive until the
  // switch.
  nextScene_ = scene;
  pendingEnd_ = false;
}

void Director::pushScene(Scene* scene) {
  if (!scene) {
    log("Director::pushScene: null scene");
    return;
  }
  scene->retain();
  sceneStack_.push_back(scene);
  // The scene below stays on the stack for a later return, so it exits without cleanup.
  sendCleanupToScene_ = false;
  nextScene_ = scene;
  // Pushing or replacing a scene after end() in the same frame cancels the end.
  pendingEnd_ = false;
}

void Director::popScene() {
  if (sceneStack_.empty()) return;
  sceneStack_.back()->release();
  sceneStack_.pop_back();
  // Popping the last scene ends the run, since there is nothing to return to.
  if (sceneStack_.empty()) {
    end();
    return;
  }
  sendCleanupToScene_ = true;
  nextScene_ = sceneStack_.back();
}

void Director::popToRootScene() {
  if (sceneStack_.size() <= 1) return;
  while (sceneStack_.size() > 1) {
    sceneStack_.back()->release();
    sceneStack_.pop_back();
  }
  sendCleanupToScene_ = true;
  nextScene_ = sceneStack_.back();
}

void Director::end() { pendingEnd_ = true; }

void Director::exitScene(Scene* scene, bool cleanup) {
  // A scene that is not running skips the exit callbacks but can still be cleaned up.
  if (scene->isRunning()) {
    scene->onExitTransitionDidStart();
    scene->onExit();
  }
  if (cleanup) scene->cleanup();
}

void Director::enterScene(Scene* scene) {
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::clearStage() {
  // All members are emptied before any scene callback runs, so a callback that pushes a scene
  // fills a new stack and does not disturb the one being walked.
  nextScene_ = nullptr;
  Scene* running = runningScene_;
  runningScene_ = nullptr;
  if (running) {
    exitScene(running, true);
    running->release();
  }
  std::vector<Scene*> stack;
  stack.swap(sceneStack_);
  for (Scene* s : stack) {
    // The running scene was already cleaned up by exitScene() above; here it only loses its stack
    // reference.
    if (s != running) s->cleanup();
    s->release();
  }
}

void Director::applyPendingScene() {
  // The end request is tested first, so it wins over a queued scene, which clearStage() then
  // drops.
  if (pendingEnd_) {
    pendingEnd_ = false;
    clearStage();
    ended_ = true;
    return;
  }
  if (!nextScene_) return;
  Scene* next = nextScene_;
  // Cleared before the callbacks, so a scene change requested from onExit() or onEnter() is kept
  // for the next call.
  nextScene_ = nullptr;
  // This reference belongs to runningScene_ and is given back when the scene is replaced or the
  // stage is cleared.
  next->retain();
  Scene* old = runningScene_;
  runningScene_ = next;
  if (old) {
    exitScene(old, sendCleanupToScene_);
    old->release();
  }
  enterScene(next);
}

void Director::applyPendingSceneNow() { applyPendingScene(); }

// --- Time ---

void Director::setAnimationInterval(double seconds) {
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(seconds > 0)) {
    log("Director::setAnimationInterval: refused %g", seconds);
    return;
  }
  interval_ = seconds;
}

void Director::setOpenGLView(GLView* view) { assignRetained(view_, view); }

void Director::purgeCachedData() {
  SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
  TextureCache::getInstance()->removeUnusedTextures();
}

void Director::stepFrame() {
  if (!animating_) return;
  if (inFrame_) {
    log("Director::stepFrame: called from inside a frame; ignored");
    return;
  }
  inFrame_ = true;
  float dt = static_cast<float>(interval_);
  if (!paused_) {
    // The action manager gets time that is already scaled, while the scheduler applies the same
    // scale itself in update().
    actionManager_->update(dt * scheduler_->getTimeScale());
    scheduler_->update(dt);
  }
  // Scenes switch after the updates, so none is torn down by the switch while they run. The pool
  // drains last, which keeps objects autoreleased during the frame alive until here. Both steps
  // also happen while paused.
  applyPendingScene();
  PoolManager::getInstance()->drain();
  ++frames_;
  totalTime_ += interval_;
  inFrame_ = false;
}

void Director::advance(double seconds) {
  if (inFrame_) {
    log("Director::advance: called from inside a frame; ignored");
    return;
  }
  if (!(seconds > 0) || !animating_) return;
  accumulator_ += seconds;
  // Whole frames only; a remainder within rounding of a frame counts as one.
  const double slack = interval_ * 1e-6;
  // At 1/30 s per frame, advance(0.05) runs one frame and keeps about 0.0167 s; a second
  // advance(0.05) then has 0.0667 s and runs two.
  while (accumulator_ + slack >= interval_) {
    // Taken off before the step, because code inside the frame may change interval_.
    accumulator_ -= interval_;
    stepFrame();
  }
  // The slack can leave the remainder slightly below zero, which must not count against the next
  // call.
  if (accumulator_ < 0) accumulator_ = 0;
}

void Director::reset() {
  // A scene's exit may start another scene change; a few rounds settle it.
  for (int round = 0; round < 4 && (runningScene_ || !sceneStack_.empty() || nextScene_); ++round)
    clearStage();
  nextScene_ = nullptr;
  // Scenes are gone by now, so their exit code has already run with its timers and delegates in
  // place; what remains registered is removed here.
  scheduler_->unscheduleAll();
  scheduler_->setTimeScale(1);
  actionManager_->removeAllActions();
  touchDispatcher_->removeAllDelegates();
  touchDispatcher_->setDispatchEvents(true);
  keypadDispatcher_->removeAllDelegates();
  PoolManager::getInstance()->drain();
  frameSize_ = Size(1024, 768);
  designSize_ = Size(1024, 768);
  policy_ = ResolutionPolicy::EXACT_FIT;
  updateWinSize();
  sendCleanupToScene_ = false;
  pendingPop_ = pendingPopToRoot_ = pendingEnd_ = false;
  ended_ = false;
  paused_ = false;
  animating_ = true;
  assignRetained(view_, static_cast<GLView*>(nullptr));
  interval_ = 1.0 / 30;
  accumulator_ = 0;
  totalTime_ = 0;
  frames_ = 0;
  inFrame_ = false;
}

}  // namespace engine
