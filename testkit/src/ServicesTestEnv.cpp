/*
 * Gives a case its own services, engine and host, and puts files where the client looks for them.
 * The constructor resets the global state and plugs in this object's host and ui; the destructor
 * unplugs them once the services are gone. Between the two, the write methods lay down resources
 * and config, which must be there before the client reads them.
 */
#include "testkit/ServicesTestEnv.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameEngine/ServiceClock.h"
#include "GameEngine/Services.h"
#include "engine/engine.h"
#include "engine/TestSupport.h"

bool RecordingUi::HasRunningScene() { return engine::Director::getInstance()->getRunningScene() != nullptr; }

ServicesTestEnv::ServicesTestEnv() {
  // A case meets the services fresh: built on its first use of one.
  gameengine::Services::Reset();
  engine::test::resetEngine();
  engine::Director::getInstance()->setFrameSize(1024, 768);
  hostbridge::SetHostBridge(&host);
  gameengine::SetServiceUi(&ui);
}

ServicesTestEnv::~ServicesTestEnv() {
  // Before the clock and the host bridge go: the socket thread reads the one, the
  // services call the other.
  gameengine::Services::Reset();
  gameengine::SetRandomForTest(nullptr);
  gameengine::SetTimeZoneForTest(nullptr);
  // The globals point at members of this object, so they are cleared before those members die.
  gameengine::SetServiceUi(nullptr);
  hostbridge::SetHostBridge(nullptr);
}

std::string ServicesTestEnv::resourceRoot() const { return engine::test::resourceRoot(); }
std::string ServicesTestEnv::writableFolder() const {
  return engine::FileUtils::getInstance()->getWritablePath();
}

namespace {
void writeFile(const std::string& path, const std::string& contents) {
  // An output stream creates no folders, so a name with a folder in it needs this first.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
}
std::string join(const std::string& folder, const std::string& name) {
  // Adds a slash only where one is missing: "res" and "a.xml" give "res/a.xml", as does "res/".
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}
}  // namespace

void ServicesTestEnv::writeResource(const std::string& name, const std::string& contents) const {
  writeFile(join(resourceRoot(), name), contents);
}

void ServicesTestEnv::writeWritable(const std::string& name, const std::string& contents) const {
  writeFile(join(writableFolder(), name), contents);
}

// A missing file reads as an empty string; writableExists tells the two apart.
std::string ServicesTestEnv::readWritable(const std::string& name) const {
  std::ifstream in(join(writableFolder(), name), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool ServicesTestEnv::writableExists(const std::string& name) const {
  return std::filesystem::exists(join(writableFolder(), name));
}

void ServicesTestEnv::writeConfigFor(const std::string& host, uint16_t port, int version) const {
  writeWritable("config.xml", "<config version=\"" + std::to_string(version) + "\"><servers><item ip=\"" +
                                  host + "\" port=\"" + std::to_string(port) + "\"/></servers></config>");
}

void ServicesTestEnv::runScene() const { engine::test::runScene(); }
