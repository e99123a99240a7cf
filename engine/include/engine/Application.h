// The application delegate and the GL view stand-in.
//
// A host (the JNI shell, the desktop host, a test) creates its delegate, a
// subclass of Application, and calls `run`, which calls
// `applicationDidFinishLaunching`; moving to the background and back calls
// `enterBackground` / `enterForeground`, which reach the delegate's hooks.
// Only one delegate exists at a time: constructing one makes it the instance.
//
// GLView stands for the platform view: the director has none until the host
// attaches one (`Director::setOpenGLView`), and its frame and design sizes are
// the director's.
#pragma once

#include "engine/Director.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The current delegate, or null.
  static Application* getInstance();
  static Application* sharedApplication() { return getInstance(); }

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  // Calls applicationDidFinishLaunching; 0 when it succeeded, else 1.
  int run();
  void enterBackground();
  void enterForeground();
  bool isInBackground() const { return background_; }

 private:
  bool background_ = false;
};

class GLView : public Ref {
 public:
  static GLView* create();
  // The platform's one view, made on first use and never freed: the host sizes it
  // before the delegate runs, and the delegate hands it to the director.
  static GLView* sharedOpenGLView();
  void setFrameSize(float width, float height);
  Size getFrameSize() const;
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const;
  Size getVisibleSize() const;
  Point getVisibleOrigin() const;
  // Ends the run, as closing the window would.
  void end();
};

}  // namespace engine
