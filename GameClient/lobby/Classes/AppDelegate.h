// The application delegate: the object through which the engine reports the
// finished launch and the moves to the background and back. Shared by the JNI
// entry points and the desktop host.
//
// Finished launching, in order: the agent reads "Agent.xml"; the director gets the
// shared GL view and a frame interval of 1/30 s; the coin animations are loaded;
// the loading scene runs; the update checker sends its one request.
#pragma once

#include "engine/Application.h"

class AppDelegate : private engine::Application {
 public:
  AppDelegate() = default;
  ~AppDelegate() override = default;

  // Runs the engine application (which reports the finished launch); 0 on success.
  int runApplication() { return run(); }

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // Loads what every scene shares: the coin animations.
  void initStaticRes();
};
