// The table test environment: the whole client as a screen or a game meets it,
// for the tests of every screen and game and for the desktop host.
//
//   testkit::TableTestEnv env;              // engine, services, fake clock, server
//   ASSERT_TRUE(env.LogIn());               // the sample player (SampleLogin.h)
//   ASSERT_TRUE(env.EnterRoom(5001, 1));    // in a room: the user's domain and scene
//   env.Answer(50010051, [](const loopback::ReceivedMessage&, testkit::Replies* out) {
//     out->push_back({testkit::TableTestEnv::TableRoute(), ...});
//   });
//   env.PushAndHandle(notify, env.TableRoute());  // a server message, dispatched
//   env.Advance(1.0);                       // 1 s of client and engine time
//   env.Tap(button);
//   EXPECT_TRUE(testkit::HasText("准备"));  // ScreenReader.h
//
// What it is: ServicesTestEnv (a fresh engine stand-in with strict resources, the
// recording desktop host bridge and UI, the manual clock, fresh services) with an
// empty running scene and a loopback server named in config.xml. The server plays
// the game server for the user from a table of answers per opcode: by default the
// login request is answered with `loginReply` and the enter-scene request with a
// reply that puts the user into {kDomainId, kSceneId} of the asked game, with no
// table; a test adds or replaces answers (Answer), pushes messages (Push) and
// reads everything the client sent (Sent). The table framework extends this with
// seating at a table with scripted opponents.
//
// Time: the client's clock and the engine's frames move only with Advance and
// Frame. The socket threads of the client and the server run in real time, so the
// helpers that wait for the network (LogIn, EnterRoom, PumpUntil, WaitForSent)
// run frames until their condition holds, giving up after 5 s of real time.
// Everything but the answers runs on the test's thread; answers run on the
// server's thread and should only build replies.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "GameEngine/Catalogue.h"
#include "loopback_server/LoopbackServer.h"
#include "testkit/ServicesTestEnv.h"
#include "tproto/Message.h"

namespace engine {
class Node;
}

namespace testkit {

using Replies = std::vector<loopback::Outgoing>;
using AnswerFn = std::function<void(const loopback::ReceivedMessage& request, Replies* replies)>;

class TableTestEnv : public ServicesTestEnv {
 public:
  // The ids the default enter-scene answer gives.
  static constexpr uint32_t kDomainId = 7;
  static constexpr uint32_t kSceneId = 1;

  explicit TableTestEnv(loopback::ServerOptions options = loopback::ServerOptions());
  ~TableTestEnv();
  TableTestEnv(const TableTestEnv&) = delete;
  TableTestEnv& operator=(const TableTestEnv&) = delete;

  static loopback::Route LobbyRoute() { return loopback::Route{0, 0, 1003}; }
  // The local user's scene and table routes as the user's state has them now.
  static loopback::Route SceneRoute();
  static loopback::Route TableRoute();

  // Replaces the server's answer to an opcode (none: the request goes unanswered).
  void Answer(uint32_t opcode, AnswerFn answer);
  // Answers the opcode with the message, on the route given.
  void AnswerWith(uint32_t opcode, const loopback::Route& route, tproto::MessageWithOpcode& reply);

  // Starts the network manager and runs frames until the login succeeded.
  bool LogIn();
  // Sends the enter-scene request of the lobby for the game and grade (the room's
  // base score when the login listed it) and runs frames until the user is in a
  // scene; false when the answer refused or never came.
  bool EnterRoom(int32_t gameId, int32_t grade);

  // A message from the server on the connection (the first by default).
  void Push(tproto::MessageWithOpcode& message, const loopback::Route& route = LobbyRoute(),
            int connection = 0);
  // Pushes and runs frames until a listener of its opcode has run.
  bool PushAndHandle(tproto::MessageWithOpcode& message, const loopback::Route& route = LobbyRoute(),
                     int connection = 0);
  // Runs frames (the engine's and the network manager's dispatch) until the
  // condition holds; false after timeoutMs of real time.
  bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

  // Moves the client's clock and runs the engine's frames over that time, then
  // dispatches what arrived.
  void Advance(double seconds);
  // One engine frame, then the dispatch.
  void Frame();

  // A tap on the node's centre, through the engine's touch dispatcher.
  void Tap(const engine::Node* node);

  // What the client sent, in order (keep-alive echoes left out).
  std::vector<loopback::ReceivedMessage> Sent() const;
  std::vector<loopback::ReceivedMessage> Sent(uint32_t opcode) const;
  // How many messages of the opcode the client sent.
  size_t CountSent(uint32_t opcode) const;
  // Waits until the client has sent count messages of the opcode.
  bool WaitForSent(uint32_t opcode, size_t count = 1, int timeoutMs = 5000) const;

  loopback::LoopbackServer& server() { return *server_; }

  // What the server answers the login with; change it before LogIn.
  trelon::MSG_LOBBY_LOGIN_REPLY loginReply;

 private:
  void Respond(const loopback::ReceivedMessage& request, Replies* replies);

  mutable std::mutex answersMutex_;
  std::map<uint32_t, AnswerFn> answers_;
  std::unique_ptr<loopback::LoopbackServer> server_;
};

// Stops an environment's server when it goes out of scope. Declared after the
// state a test's answers use (a dealer, its mutex), it is destroyed before that
// state, so the server thread never answers with state already gone.
class ServerStopper {
 public:
  explicit ServerStopper(TableTestEnv& env) : env_(env) {}
  ~ServerStopper() { env_.server().Stop(); }
  ServerStopper(const ServerStopper&) = delete;
  ServerStopper& operator=(const ServerStopper&) = delete;

 private:
  TableTestEnv& env_;
};

}  // namespace testkit
