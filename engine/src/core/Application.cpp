/*
 * Tracks the current application delegate and filters its background and foreground events. GLView
 * is a thin front for the Director: sizes, resolution policy and the end request are forwarded
 * there, so different views report the same values.
 */
#include "engine/Application.h"

#include "engine/Log.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}  // namespace

Application::Application() {
  if (g_application) log("Application: a second delegate replaces the first");
  g_application = this;
}

Application::~Application() {
  // A replaced delegate may die after its successor was registered; the check keeps the successor
  // in place.
  if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

// Exit status style: 0 when launching succeeded, 1 when it did not.
int Application::run() { return applicationDidFinishLaunching() ? 0 : 1; }

void Application::enterBackground() {
  // The flag makes the two events alternate, so a repeated call does not notify the delegate
  // again.
  if (background_) return;
  background_ = true;
  applicationDidEnterBackground();
}

void Application::enterForeground() {
  if (!background_) return;
  background_ = false;
  applicationWillEnterForeground();
}

GLView* GLView::create() {
  auto* v = new GLView();
  // The pool's next drain gives this reference back, so a caller keeping the view longer must
  // retain it.
  v->autorelease();
  return v;
}

GLView* GLView::sharedOpenGLView() {
  static GLView* shared = new GLView();  // its first reference is never given back
  return shared;
}

void GLView::setFrameSize(float width, float height) { Director::getInstance()->setFrameSize(width, height); }

Size GLView::getFrameSize() const { return Director::getInstance()->getFrameSize(); }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  Director::getInstance()->setDesignResolutionSize(width, height, policy);
}

Size GLView::getDesignResolutionSize() const { return Director::getInstance()->getDesignResolutionSize(); }

Size GLView::getVisibleSize() const { return Director::getInstance()->getVisibleSize(); }

Point GLView::getVisibleOrigin() const { return Director::getInstance()->getVisibleOrigin(); }

void GLView::end() { Director::getInstance()->end(); }

}  // namespace engine
