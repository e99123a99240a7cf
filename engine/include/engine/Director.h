// Director: the window, the scene stack and the frame loop.
//
// Nothing runs on its own: the host or a test drives time with
// `advance(seconds)`, which runs whole frames of `getAnimationInterval()`
// seconds (1/30 s by default) and keeps the remainder for the next call, or
// with `stepFrame()`, one frame. One frame, in order:
//   1. the action manager steps every running action;
//   2. the scheduler calls per-frame updates (by priority), then timers;
//   3. a pending scene change (runWithScene, replaceScene, pushScene,
//      popScene, end) is applied: the old scene exits, the new one enters;
//   4. the autorelease pool drains.
// The window (design) size is 1024 x 768 until a frame size or design
// resolution is set.
#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class ActionManager;
class GLView;
class KeypadDispatcher;
class Node;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy {
  EXACT_FIT = 0,     // stretch: design size fills the frame, aspect not kept
  NO_BORDER = 1,     // fill the frame keeping the aspect; parts may be cut off
  SHOW_ALL = 2,      // show the whole design size keeping the aspect; borders
  FIXED_HEIGHT = 3,  // keep the design height, widen to the frame's aspect
  FIXED_WIDTH = 4,   // keep the design width, heighten to the frame's aspect
};

class Director {
 public:
  static Director* getInstance();
  static Director* sharedDirector() { return getInstance(); }

  // --- Window ---
  Size getWinSize() const { return winSize_; }
  Size getWinSizeInPixels() const { return winSize_; }
  Size getVisibleSize() const;
  Point getVisibleOrigin() const;
  void setFrameSize(float width, float height);
  Size getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return designSize_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  // Frame pixels per design unit, per axis.
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  float getContentScaleFactor() const { return 1.0f; }
  bool isLandscape() const { return frameSize_.width >= frameSize_.height; }
  // Swaps the frame's width and height when it is not already in the asked
  // orientation and sets the design resolution to the new frame size with the
  // given policy; returns whether anything changed.
  bool setOrientation(bool landscape, ResolutionPolicy policy);
  // Window point of a screen (frame pixel, top-left origin) point, and back.
  Point convertToGL(const Point& viewPoint) const;
  Point convertToUI(const Point& windowPoint) const;

  // --- Scenes ---
  Scene* getRunningScene() const { return runningScene_; }
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);
  void popScene();
  void popToRootScene();
  // Ends the run: at the next frame boundary the scene stack is emptied.
  void end();
  bool isEnded() const { return ended_; }
  bool hasPendingScene() const { return nextScene_ != nullptr || pendingPop_ || pendingEnd_; }
  std::size_t sceneStackSize() const { return sceneStack_.size(); }
  // The scene the next frame boundary will make the running one, or null.
  Scene* getNextScene() const { return nextScene_; }
  // Applies a pending scene change now, as the next frame boundary would,
  // without running a frame; for a host starting up and for tests.
  void applyPendingSceneNow();

  // --- Time ---
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return interval_; }
  // Runs as many whole frames as fit into the accumulated time.
  void advance(double seconds);
  // Runs one frame of one animation interval.
  void stepFrame();
  unsigned long getTotalFrames() const { return frames_; }
  // Game time: seconds run by the frame driver since the last reset.
  double getTotalTime() const { return totalTime_; }
  bool isInFrame() const { return inFrame_; }
  // Paused: frames still run scene changes and drain the pool, but no
  // actions or timers.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  // Stopped animation (the application in the background): no frames at all;
  // time given to advance is dropped.
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  // The platform view; null until the host attaches one (retained).
  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return view_; }

  // Drops textures and sprite frames nobody uses.
  void purgeCachedData();

  Scheduler* getScheduler() const { return scheduler_; }
  ActionManager* getActionManager() const { return actionManager_; }
  TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_; }
  KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_; }

  // Back to the state of a fresh process: scenes ended and released, the
  // scheduler, action manager and dispatchers emptied, the window 1024 x 768,
  // the interval 1/30 s, the clock at 0. Caches are reset by `resetEngine`.
  void reset();

 private:
  Director();
  void applyPendingScene();
  // Exits and releases the running scene and the whole stack.
  void clearStage();
  void enterScene(Scene* scene);
  void exitScene(Scene* scene, bool cleanup);
  void updateWinSize();

  Size frameSize_{1024, 768};
  Size designSize_{1024, 768};
  Size winSize_{1024, 768};
  ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
  float scaleX_ = 1;
  float scaleY_ = 1;
  Scene* runningScene_ = nullptr;
  Scene* nextScene_ = nullptr;
  bool sendCleanupToScene_ = false;
  bool pendingPop_ = false;
  bool pendingPopToRoot_ = false;
  bool pendingEnd_ = false;
  bool ended_ = false;
  std::vector<Scene*> sceneStack_;  // retained
  double interval_ = 1.0 / 30;
  double accumulator_ = 0;
  double totalTime_ = 0;
  unsigned long frames_ = 0;
  bool inFrame_ = false;
  bool paused_ = false;
  bool animating_ = true;
  GLView* view_ = nullptr;
  Scheduler* scheduler_ = nullptr;
  ActionManager* actionManager_ = nullptr;
  TouchDispatcher* touchDispatcher_ = nullptr;
  KeypadDispatcher* keypadDispatcher_ = nullptr;
};

}  // namespace engine
