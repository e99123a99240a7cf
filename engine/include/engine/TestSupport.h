// Drivers for tests and for the desktop host: a clean engine state, touches
// and the back key at window points.
//
//   engine::test::resetEngine();                 // fresh state, strict resources
//   auto* scene = engine::test::runScene();      // an empty running scene
//   scene->addChild(button);
//   engine::test::tap({512, 384});               // began + ended at one point
//   engine::Director::getInstance()->advance(0.5);
//
// Touches go through the director's touch dispatcher exactly as a device's
// would; each helper uses touch id 0 unless told otherwise.
#pragma once

#include <string>

#include "engine/ResourceManifest.h"
#include "engine/Types.h"

namespace engine {

class Node;
class Scene;
class Touch;

namespace test {

struct ResetOptions {
  ResourceMode mode = ResourceMode::Strict;
  // An empty writable folder (one per process, emptied at every reset and
  // removed at exit) unless a folder is given.
  std::string writableFolder;
  // The resource root; empty: an empty folder of the same kind, so that every
  // resource comes from the manifest unless the test writes real files into it.
  std::string resourceRoot;
  bool echoLog = false;
};

// Ends the scenes, empties the scheduler, action manager, touch and keypad
// dispatchers, the texture, sprite-frame, animation and shader caches and
// the autorelease pool; resets window, frame interval, clock, audio records
// and log capture; points the key-value store at the writable folder.
void resetEngine(const ResetOptions& options = ResetOptions());
// The writable / resource folders made by the last reset.
std::string writableFolder();
std::string resourceRoot();

// Runs the scene (a new empty one when null) and applies the change at once.
Scene* runScene(Scene* scene = nullptr);

// Touch helpers at window points.
void touchBegin(const Point& at, int id = 0);
void touchMove(const Point& to, int id = 0);
void touchEnd(const Point& at, int id = 0);
void touchCancel(int id = 0);
void tap(const Point& at, int id = 0);
// Press at `from`, move in `steps` equal moves to `to`, release at `to`.
void pressMoveRelease(const Point& from, const Point& to, int steps = 1, int id = 0);
// Window point of a node's centre (its content rectangle's middle).
Point centerOf(const Node* node);
void tapNode(const Node* node, int id = 0);
// The back key; returns whether any delegate was called.
bool backKey();
bool menuKey();

// Unexpected misses of the resource policy since the last reset, one per line.
std::string unexpectedMissingReport();

}  // namespace test
}  // namespace engine
