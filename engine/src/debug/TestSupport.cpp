/*
 * Drives the engine from tests: it resets shared state, starts scenes and feeds touches and keys
 * straight into the Director's dispatchers. Pressed touches are kept by id from touchBegin() until
 * touchEnd() or touchCancel(), and the composed gestures are built from those calls. resetEngine()
 * gives the process private writable and resource folders unless the options name others, and
 * those folders are deleted at exit.
 */
#include "engine/TestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLProgram.h"
#include "engine/Keypad.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"

namespace fs = std::filesystem;

namespace engine {
namespace test {

namespace {
struct DriverState {
  std::map<int, Touch*> touches;  // retained while pressed
  std::vector<std::string> madeFolders;
  std::string writable;
  std::string resources;
};

DriverState& state() {
  static DriverState* s = new DriverState();
  return *s;
}

void removeMadeFolders() {
  std::error_code ec;
  // The error_code overload does not throw on file system errors, so one folder that cannot be
  // removed does not stop the others.
  for (const std::string& d : state().madeFolders) fs::remove_all(d, ec);
  state().madeFolders.clear();
}

// One folder of each kind per process, emptied at every reset: creating and
// removing folders costs milliseconds on a busy disk, emptying an empty one
// almost nothing.
std::string makeFolder(const char* what) {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  std::string base = tmp && *tmp ? tmp : "/tmp";
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    // Registered once, with the first folder, however many resets follow.
    std::atexit(removeMadeFolders);
  }
  // The process id keeps test programs running side by side out of each other's folders.
  std::string dir = base + "/engine-" + what + "-" + std::to_string(::getpid());
  std::error_code ec;
  bool known = false;
  for (const std::string& d : state().madeFolders) known = known || d == dir;
  if (known && fs::is_directory(dir, ec)) {
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  } else {
    // A folder this process did not make may be left over from an earlier one with the same id, so
    // it is deleted and created anew. A known folder that has vanished is recreated without being
    // listed twice.
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    if (!known) state().madeFolders.push_back(dir);
  }
  return dir;
}

void releaseTouches() {
  for (auto& kv : state().touches) kv.second->release();
  state().touches.clear();
}
}  // namespace

void resetEngine(const ResetOptions& options) {
  // Touches and scenes go first, since they may still hold objects from the caches emptied below.
  // The drain follows the caches, so references they handed to the pool are dropped too.
  releaseTouches();
  Director::getInstance()->reset();
  AnimationCache::getInstance()->removeAll();
  SpriteFrameCache::getInstance()->removeSpriteFrames();
  TextureCache::getInstance()->removeAllTextures();
  ShaderCache::getInstance()->reset();
  PoolManager::getInstance()->drain();
  AudioEngine::getInstance()->reset();

  DriverState& s = state();
  s.writable = options.writableFolder.empty() ? makeFolder("writable") : options.writableFolder;
  s.resources = options.resourceRoot.empty() ? makeFolder("resources") : options.resourceRoot;
  FileUtils* fu = FileUtils::getInstance();
  fu->reset();
  fu->setResourceRoot(s.resources);
  fu->setWritablePath(s.writable);
  UserDefault::getInstance()->reset();

  Resources::getInstance()->reset();
  Resources::getInstance()->setMode(options.mode);
  // The log is cleared near the end, so messages caused by the reset itself do not show up in the
  // next test.
  LogCapture::clear();
  LogCapture::setEcho(options.echoLog);
}

std::string writableFolder() { return state().writable; }
std::string resourceRoot() { return state().resources; }

Scene* runScene(Scene* scene) {
  if (!scene) scene = Scene::create();
  Director* d = Director::getInstance();
  // Choosing the call here avoids the message runWithScene() logs when a scene is already present.
  if (d->getRunningScene() || d->sceneStackSize() > 0) {
    d->replaceScene(scene);
  } else {
    d->runWithScene(scene);
  }
  // Switches at once, without a frame, so the scene has entered when this returns and no timer or
  // action has advanced.
  d->applyPendingSceneNow();
  return scene;
}

void touchBegin(const Point& at, int id) {
  DriverState& s = state();
  auto it = s.touches.find(id);
  if (it != s.touches.end()) {
    log("test::touchBegin: touch %d already down; ending it first", id);
    touchEnd(it->second->getLocation(), id);
  }
  auto* t = new Touch();
  t->setTouchInfo(id, at);
  // The map takes over the reference from new. It is stored before the dispatch, so a handler that
  // ends or cancels this touch finds it.
  s.touches[id] = t;
  Director::getInstance()->getTouchDispatcher()->touchesBegan({t});
}

void touchMove(const Point& to, int id) {
  auto it = state().touches.find(id);
  if (it == state().touches.end()) {
    log("test::touchMove: touch %d is not down", id);
    return;
  }
  Touch* t = it->second;
  t->moveTo(to);
  Director::getInstance()->getTouchDispatcher()->touchesMoved({t});
}

void touchEnd(const Point& at, int id) {
  auto it = state().touches.find(id);
  if (it == state().touches.end()) {
    log("test::touchEnd: touch %d is not down", id);
    return;
  }
  Touch* t = it->second;
  // Removed before the dispatch, so a handler may start a new touch with the same id. The
  // reference is given back afterwards, which keeps the touch valid during the call.
  state().touches.erase(it);
  // A differing end point is not announced as a move; handlers see the new position with the end
  // event.
  if (t->getLocation() != at) t->moveTo(at);
  Director::getInstance()->getTouchDispatcher()->touchesEnded({t});
  t->release();
}

void touchCancel(int id) {
  auto it = state().touches.find(id);
  if (it == state().touches.end()) return;
  Touch* t = it->second;
  state().touches.erase(it);
  Director::getInstance()->getTouchDispatcher()->touchesCancelled({t});
  t->release();
}

void tap(const Point& at, int id) {
  touchBegin(at, id);
  touchEnd(at, id);
}

void pressMoveRelease(const Point& from, const Point& to, int steps, int id) {
  touchBegin(from, id);
  if (steps < 1) steps = 1;
  for (int i = 1; i <= steps; ++i) {
    // From (0,0) to (100,0) in 4 steps the moves go to 25, 50, 75 and 100. The last one lands on
    // the target, so the release adds no further distance.
    float f = static_cast<float>(i) / static_cast<float>(steps);
    touchMove(from + (to - from) * f, id);
  }
  touchEnd(to, id);
}

Point centerOf(const Node* node) {
  // A null node gives a default point, and tapNode() then taps there.
  if (!node) return Point();
  Size s = node->getContentSize();
  return node->convertToWorldSpace(Point(s.width / 2, s.height / 2));
}

void tapNode(const Node* node, int id) { tap(centerOf(node), id); }

bool backKey() {
  return Director::getInstance()->getKeypadDispatcher()->dispatchKeypadMSG(KeypadDispatcher::Key::Back);
}

bool menuKey() {
  return Director::getInstance()->getKeypadDispatcher()->dispatchKeypadMSG(KeypadDispatcher::Key::Menu);
}

// Builds one line for each unexpected missing resource; an empty string means there were none.
std::string unexpectedMissingReport() {
  std::string out;
  for (const MissingResource& m : Resources::getInstance()->unexpectedMissing())
    out += "missing " + m.kind + " \"" + m.path + "\" (" + m.caller + ")\n";
  return out;
}

}  // namespace test
}  // namespace engine
