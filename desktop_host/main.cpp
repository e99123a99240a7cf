// The desktop host: runs the client headless on a desktop machine. It sets up the
// engine stand-in with a resource root and a writable folder and "config.xml", then
// starts the application through its delegate as the device does (agent and
// "Agent.xml", loading scene, sign-in, update check), drives the frame loop in real
// time at the frame interval and prints what a player would see: the loading scene,
// connecting, logging in, the user, the rooms by game, reconnects and errors. Its
// lobby is the client's own lobby scene, of which it prints the categories, games,
// rooms and recommended rooms. Without --server it first starts the loopback test
// server in-process with a small lobby. `--serve ID` runs no client: only the server
// side of game ID's table, for a client started apart.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "AppDelegate.h"
#include "DesktopLobby.h"
#include "EnterHost.h"
#include "LobbyScene.h"
#include "LobbyView.h"
#include "HostOptions.h"
#include "HostUi.h"
#include "LobbySceneFactory.h"
#include "play/PlayHost.h"
#include "GameEngine/GameTraits.h"
#include "GameEngine/IAgent.h"
#include "GameEngine/IDevice.h"
#include "GameEngine/CNetManage.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/IUser.h"
#include "GameEngine/RoomList.h"
#include "engine/engine.h"
#include "host_bridge/DesktopHostBridge.h"
#include "util/ClientEvents.h"
#include "util/SingletonObject.h"
#include "util/Time.h"

#ifndef GAMECLIENT_RESOURCES
#define GAMECLIENT_RESOURCES "resources"
#endif

namespace {

volatile sig_atomic_t g_interrupted = 0;
void onInterrupt(int) { g_interrupted = 1; }

std::string resourceRoot(const HostOptions& options, const char* argv0) {
  if (!options.resources.empty()) return options.resources;
  // Next to the program first (an installed copy), else the source tree's.
  std::error_code ec;
  std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) self = argv0;
  std::filesystem::path beside = self.parent_path() / "resources";
  if (std::filesystem::exists(beside / "Agent.xml", ec)) return beside.string();
  return GAMECLIENT_RESOURCES;
}

std::string writableFolder(const HostOptions& options, bool* temporary) {
  *temporary = false;
  if (!options.data.empty()) {
    std::filesystem::create_directories(options.data);
    return options.data;
  }
  std::string tmpl = (std::filesystem::temp_directory_path() / "gameclient-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return ".";
  *temporary = true;
  return tmpl;
}

// The stored "config.xml" of this run: the server chosen on the command line or
// started in-process.
void writeConfig(const std::string& folder, const std::string& host, uint16_t port) {
  std::ofstream out(folder + "/config.xml", std::ios::trunc);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<config version=\"1\">\n  <jiuji limitGold=\"2000\"/>\n  <servers>\n"
      << "    <item ip=\"" << host << "\" port=\"" << port << "\"/>\n  </servers>\n</config>\n";
}

void printUser(HostUi& ui) {
  IUser* user = IUser::shareLocalUser();
  ui.say("[用户] %s  id %u  金币 %d  VIP %d", user->getName(), user->getId(), user->getGold(),
         static_cast<int>(user->getVIP()));
}

// `--serve ID`: the table's server side alone, on the frame clock, until
// --seconds or a signal. The port goes out first, for whoever starts the client.
int serveTable(const HostOptions& options) {
  PlayHost table(
      options.serve, 0,
      [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
      },
      options.dropEvery);
  std::string error;
  if (!table.StartServer(&error)) {
    std::fprintf(stderr, "gameclient: the table server did not start: %s\n", error.c_str());
    return 1;
  }
  std::printf("[服务器] table of game %d listening on 127.0.0.1:%u\n", options.serve, table.port());
  std::fflush(stdout);
  signal(SIGINT, onInterrupt);
  signal(SIGTERM, onInterrupt);
  const auto frame = std::chrono::duration<double>(1.0 / 60);
  const auto begin = std::chrono::steady_clock::now();
  auto next = begin;
  while (!g_interrupted) {
    table.ServeFrame(frame.count());
    if (options.seconds > 0 &&
        std::chrono::steady_clock::now() - begin >= std::chrono::duration<double>(options.seconds))
      break;
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
    std::this_thread::sleep_until(next);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int64_t startMs = Kestov::monotonic_milliseconds();
  HostOptions options;
  std::string error;
  if (!ParseHostOptions(argc, argv, &options, &error)) {
    if (!error.empty()) std::fprintf(stderr, "gameclient: %s\n", error.c_str());
    std::fputs(HostUsage(), error.empty() ? stdout : stderr);
    return error.empty() ? 0 : 2;
  }
  if (options.serve) return serveTable(options);
  HostUi ui(options.quiet ? nullptr : stdout);
  gameengine::SetServiceUi(&ui);

  bool temporaryData = false;
  const std::string data = writableFolder(options, &temporaryData);
  // Resource files are not shipped: missing pictures become placeholders and are
  // listed at the end.
  engine::Resources::getInstance()->setMode(engine::ResourceMode::Lenient);
  engine::FileUtils::getInstance()->setResourceRoot(resourceRoot(options, argv[0]));
  engine::FileUtils::getInstance()->setWritablePath(data);
  engine::Director* director = engine::Director::getInstance();

  std::unique_ptr<DesktopLobby> lobby;
  std::unique_ptr<PlayHost> play;
  std::unique_ptr<EnterHost> enter;
  if (options.enter) {
    enter.reset(new EnterHost(options.enter, [&ui](const std::string& line) { ui.say("%s", line.c_str()); }));
    ui.onLobby = [&enter] { enter->OnLobby(); };
  }
  if (options.play) {
    play.reset(new PlayHost(
        options.play, options.hands, [&ui](const std::string& line) { ui.say("%s", line.c_str()); },
        options.inProcessServer ? options.dropEvery : 0));
    ui.onLobby = [&play] { play->OnLobby(); };
  }
  if (play && options.inProcessServer) {
    if (!play->StartServer(&error)) {
      std::fprintf(stderr, "gameclient: the loopback server did not start: %s\n", error.c_str());
      return 1;
    }
    options.host = "127.0.0.1";
    options.port = play->port();
    ui.say("[服务器] loopback table of game %d on %s:%u", options.play, options.host.c_str(), options.port);
  } else if (enter && options.inProcessServer) {
    if (!enter->StartServer(&error)) {
      std::fprintf(stderr, "gameclient: the loopback server did not start: %s\n", error.c_str());
      return 1;
    }
    options.host = "127.0.0.1";
    options.port = enter->port();
    ui.say("[服务器] loopback lobby and table of game %d on %s:%u", options.enter, options.host.c_str(),
           options.port);
  } else if (options.inProcessServer) {
    lobby = DesktopLobby::Start(&error);
    if (!lobby) {
      std::fprintf(stderr, "gameclient: the loopback server did not start: %s\n", error.c_str());
      return 1;
    }
    options.host = "127.0.0.1";
    options.port = lobby->port();
    ui.say("[服务器] loopback server on %s:%u with %d rooms", options.host.c_str(), options.port,
           lobby->roomCount());
  }
  writeConfig(data, options.host, options.port);

  hostbridge::DesktopHostBridge host;
  hostbridge::SetHostBridge(&host);
  host.onLogin = [] { IAgent::sharedAgent()->OnPlatformLoginSuccess(); };

  INetManage* net = INetManage::shareNetMgr();
  bool loggedIn = false;
  int logins = 0;
  int64_t loggedInMs = 0;
  net->AddListener(
      Kestov::CLIENT_EVENT_CONNECTED,
      [&](int32_t, int32_t, int64_t, int64_t) {
        ui.say("[网络] connected to %s:%u", options.host.c_str(), options.port);
      },
      nullptr, 1);  // before the manager's own listener shows "正在登录..."
  net->AddListener(
      Kestov::CLIENT_EVENT_DISCONNECTED,
      [&](int32_t, int32_t, int64_t, int64_t) { ui.say("[网络] disconnected"); }, nullptr, 1);
  net->AddListener(
      Kestov::CLIENT_EVENT_LOGIN_SUCCEEDED,
      [&](int32_t, int32_t, int64_t, int64_t) {
        loggedIn = true;
        ++logins;
        if (!loggedInMs) loggedInMs = Kestov::monotonic_milliseconds();
        ui.say("[登录] logged in%s", logins > 1 ? " again" : "");
        printUser(ui);
        if (logins == 1 && !play) PrintLobby([&ui](const std::string& line) { ui.say("%s", line.c_str()); });
        if (play) play->OnLoggedIn();
        if (enter) enter->OnLoggedIn();
      },
      nullptr, 0);
  net->AddListener(
      Kestov::CLIENT_EVENT_LOGIN_FAILED,
      [&](int32_t, int32_t, int64_t a, int64_t b) {
        ui.say("[登录] failed %08x: %s", static_cast<uint32_t>(a), b ? reinterpret_cast<const char*>(b) : "");
      },
      nullptr, 0);
  net->AddListener(
      Kestov::CLIENT_EVENT_COINS_CHANGED,
      [&](int32_t, int32_t, int64_t, int64_t) { ui.say("[金币] %d", IUser::shareLocalUser()->getGold()); },
      nullptr, 0);
  net->AddListener(
      Kestov::CLIENT_EVENT_VIP_CHANGED,
      [&](int32_t, int32_t, int64_t, int64_t) {
        ui.say("[VIP] %d", static_cast<int>(IUser::shareLocalUser()->getVIP()));
      },
      nullptr, 0);

  // The client's own lobby, for the loading scene and for every way back to it.
  CLobbyScene::RegisterLobbyScene();

  // Start as the device does: the host's surface, then the application delegate
  // (agent, engine, loading scene, update check).
  engine::GLView::sharedOpenGLView()->setFrameSize(1024, 768);
  AppDelegate application;
  if (application.runApplication() != 0) {
    ui.say("[启动] the application did not start");
    return 1;
  }
  IAgent::sharedAgent()->SetEquipmentId(IDevice::sharedDevice()->GetDeviceUUID());
  ui.say("[载入] the loading scene waits for the platform sign-in");

  signal(SIGINT, onInterrupt);
  signal(SIGTERM, onInterrupt);
  const auto frame = std::chrono::duration<double>(director->getAnimationInterval());
  const auto begin = std::chrono::steady_clock::now();
  auto next = begin;
  auto lastDrop = begin;
  while (!g_interrupted && !ui.exitRequested()) {
    if (lobby && options.dropEvery > 0 &&
        std::chrono::steady_clock::now() - lastDrop >= std::chrono::duration<double>(options.dropEvery)) {
      lastDrop = std::chrono::steady_clock::now();
      ui.say("[服务器] dropping the connection");
      lobby->server().CloseConnection(lobby->server().Connections() - 1);
    }
    net->DealNetMsg();
    director->stepFrame();
    if (play) {
      play->Frame(director->getAnimationInterval());
      if (play->Finished()) break;
    }
    if (enter) {
      enter->Frame(director->getAnimationInterval());
      if (enter->Finished()) break;
    }
    if (options.exitWhenLoggedIn && loggedIn) break;
    if (options.seconds > 0 &&
        std::chrono::steady_clock::now() - begin >= std::chrono::duration<double>(options.seconds))
      break;
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
    std::this_thread::sleep_until(next);
  }

  // The table goes before the services it uses.
  director->replaceScene(engine::Scene::create());
  director->stepFrame();
  static_cast<CNetManage*>(net)->Shutdown();
  if (!options.quiet) engine::Resources::getInstance()->printMissingReport();
  std::printf(
      "gameclient: %s after %.1f s%s\n", loggedIn ? "logged in" : "not logged in",
      (Kestov::monotonic_milliseconds() - startMs) / 1000.0,
      loggedInMs ? (" (login " + std::to_string(loggedInMs - startMs) + " ms after start)").c_str() : "");
  if (temporaryData) {
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  if (play) return loggedIn ? play->ExitCode() : 1;
  if (enter) return loggedIn ? enter->ExitCode() : 1;
  return loggedIn ? 0 : 1;
}
