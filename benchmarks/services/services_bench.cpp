// Speed of the platform services:
//  - the desktop host from process start to logged in with the rooms received,
//    against its in-process loopback server (the program run as a child process);
//  - a login on a fresh connection inside a running client, frames back to back;
//  - one DealNetMsg dispatching 10,000 queued messages to a parsing listener.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DesktopLobby.h"
#include "GameEngine/CNetManage.h"
#include "GameEngine/IAgent.h"
#include "GameEngine/NetEvent.h"
#include "GameEngine/ServiceUi.h"
#include "engine/engine.h"
#include "host_bridge/DesktopHostBridge.h"
#include "net/SessionManager.h"
#include "tproto/Payload.h"
#include "util/ClientEvents.h"

// Times login and message dispatch at two scales: a separate host process run from start to exit,
// and a client living inside this process. The in-process cases share one lazily built client with
// its own lobby server, a temporary configuration folder and a user interface that shows nothing.
// Network events take effect when the benchmark thread calls DealNetMsg, so both the login and the
// dispatch case drive that call themselves. Messages for the dispatch case are queued before its
// clock runs.
extern char** environ;

namespace {

void BM_DesktopHostStartToLoggedIn(benchmark::State& state) {
#ifdef GAMECLIENT_PROGRAM
  const char* program = GAMECLIENT_PROGRAM;
  for (auto _ : state) {
    // The argument list must end with a null pointer. The casts are there because posix_spawn
    // takes char* entries.
    char* argv[] = {const_cast<char*>(program), const_cast<char*>("--quiet"),
                    const_cast<char*>("--exit-when-logged-in"), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number, not -1, so anything other than 0 is a failure.
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start gameclient");
      return;
    }
    int status = 0;
    // Waiting here makes one pass cover the child's whole life. A child killed by a signal fails
    // the WIFEXITED test, and so does not pass as a login.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("gameclient did not log in");
      return;
    }
  }
#else
  state.SkipWithError("built without the desktop host");
#endif
}
// The work is done in a child process, so wall time is measured; the count is fixed at 10 because
// each pass starts a whole program.
BENCHMARK(BM_DesktopHostStartToLoggedIn)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// One client in this process, logged in to an in-process lobby.
struct Client {
  // The order matters: the lobby starts first because its port goes into config.xml, and the
  // writable path, bridge and interface are set before the login is asked for. The process id in
  // the folder name keeps parallel runs apart.
  Client() {
    std::string error;
    lobby = DesktopLobby::Start(&error);
    folder = std::filesystem::temp_directory_path() / ("services-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    engine::FileUtils::getInstance()->setWritablePath(folder.string());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    std::ofstream(folder / "config.xml") << "<c version=\"1\"><servers><item ip=\"127.0.0.1\" port=\""
                                         << lobby->port() << "\"/></servers></c>";
    hostbridge::SetHostBridge(&host);
    gameengine::SetServiceUi(&silent);
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    engine::Director::getInstance()->applyPendingSceneNow();
    IAgent::sharedAgent()->GoAnonymousLogin();
    net = static_cast<CNetManage*>(INetManage::shareNetMgr());
  }
  ~Client() {
    // The network is shut down before the members it works with, such as the lobby and the host
    // bridge, are destroyed after this body.
    net->Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // Polls without sleeping, so no frame delay enters the login time. Returns false when 5 seconds
  // pass without a login.
  bool LogIn() {
    net->Start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!net->IsLogined()) {
      net->DealNetMsg();
      if (std::chrono::steady_clock::now() > deadline) return false;
    }
    return true;
  }

  // Only the waiting flag is remembered. The popups drop their callbacks, so no dialog is ever
  // answered.
  struct SilentUi : gameengine::IServiceUi {
    bool HasRunningScene() override { return true; }
    void ShowWaiting(const std::string&) override { shown = true; }
    void HideWaiting() override { shown = false; }
    bool IsWaitingShown() override { return shown; }
    void PopupRetryCancel(const std::string&, std::function<void(int)>) override {}
    void PopupOK(const std::string&, std::function<void()>) override {}
    void ShowLobbyScene() override {}
    void ExitApplication() override {}
    bool shown = false;
  } silent;
  hostbridge::DesktopHostBridge host;
  std::unique_ptr<DesktopLobby> lobby;
  std::filesystem::path folder;
  CNetManage* net = nullptr;
};

Client& TheClient() {
  // Built on the first call and kept until the program exits, so a run that selects neither
  // in-process case never starts the lobby.
  static Client client;
  return client;
}

void BM_LoginOnAFreshConnection(benchmark::State& state) {
  Client& client = TheClient();
  for (auto _ : state) {
    // Stopping first makes LogIn open a new connection; the cost of the stop is part of the
    // measured time.
    client.net->Stop();
    if (!client.LogIn()) {
      state.SkipWithError("no login");
      return;
    }
  }
}
BENCHMARK(BM_LoginOnAFreshConnection)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DispatchTenThousandQueuedMessages(benchmark::State& state) {
  Client& client = TheClient();
  // Reuses the login left by an earlier benchmark, and logs in only when this one runs alone.
  if (!client.net->IsLogined() && !client.LogIn()) {
    state.SkipWithError("no login");
    return;
  }
  auto* session = static_cast<netmsg::SessionManager*>(client.net->session());
  // Atomic because the socket thread raises it while this thread reads it.
  std::atomic<int> queued{0};
  session->SetActivityObserver([&] { queued.fetch_add(1); });
  size_t handled = 0;
  int32_t listener = client.net->AddListener(
      10030033,
      [&](int32_t, int32_t, int64_t a, int64_t) {
        trelon::MSG_LOBBY_NOTICE_NOTIFY notice;
        if (gameengine::ParseEvent(a, notice)) handled += notice.text.size();
      },
      nullptr, 0);
  trelon::MSG_LOBBY_NOTICE_NOTIFY notice;
  notice.text = "系统公告：今晚八点维护";
  const loopback::Bytes payload = tproto::EncodePayload(notice);
  const int kMessages = 10000;
  for (auto _ : state) {
    state.PauseTiming();
    handled = 0;
    for (int i = 0; i < kMessages; ++i)
      client.lobby->server().Push(client.lobby->server().Connections() - 1, loopback::Route{0, 0, 1003},
                                  payload);
    // Wait until the socket thread has queued them all (one activity per event,
    // give or take the keep-alive polls).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (queued.load() < kMessages && std::chrono::steady_clock::now() < deadline)
      std::this_thread::yield();
    // Keep-alive polls also raise the count, so it can reach 10000 slightly early; the pause lets
    // the last messages arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queued = 0;
    state.ResumeTiming();
    client.net->DealNetMsg();  // one frame
  }
  // The observer and the listener refer to locals of this function while the client lives on, so
  // both are removed before returning.
  session->SetActivityObserver(nullptr);
  client.net->RemoveListener(listener);
  // Each parsed notice adds its text length, so dividing by that length gives the number handled.
  // The total is cleared on each pass, so this describes the last one; a value under 10000 means
  // messages were missing.
  state.counters["messages_per_frame"] = static_cast<double>(handled) / notice.text.size();
}
BENCHMARK(BM_DispatchTenThousandQueuedMessages)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
