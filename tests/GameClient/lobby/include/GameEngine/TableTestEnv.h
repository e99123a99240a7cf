// The table test environment: the real client at a game's table against the
// loopback test server, with scripted opponents. Every game's tests, the
// hostile-server harness and the desktop host's --play build on it.
//
// How to use it (one environment per test; the services are process-wide, so a
// test runs in its own process, as CTest runs them):
//
//   TableTestEnv env;                                   // server up, logged in
//   ASSERT_TRUE(env.SeatAt(trelon::PID_LORD, TableTestEnv::Opponents(3, 0, 2)));
//   // the table's welcome is handled: the local player and two opponents sit
//   lord::MSG_LORD_DEAL_NOTIFY deal; ...
//   env.ServerSendsAndWait(deal);                       // the table has handled it
//   lord::MSG_LORD_CALL_REQUEST call;
//   ASSERT_TRUE(env.WaitForClient(&call));              // what the client sent
//   env.OnClientSends(lord::MSG_LORD_PLAY_REQUEST::kOpcode,
//                     [](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
//                       ... the opponents' answer, on env.TableRoute() ...
//                     });
//   env.Advance(3.0);                                   // engine frames and clock
//
// What the server does by itself is ScriptedTable's (test_server/scripted_table):
// the login of a sample user (kLocalUserId "玩家甲"), the room of the game being
// entered, the table welcome of the seating, leave and ready; OnClientSends
// replaces any of it. Messages go through the real wire (framing, cipher) both
// ways; the engine's time moves only with Advance and Frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameEngine/CNetManage.h"
#include "GameEngine/Catalogue.h"
#include "ServicesTestEnv.h"
#include "loopback_server/LoopbackServer.h"
#include "protocol/trelon_types.h"
#include "scripted_table/ScriptedTable.h"

class CTableBase;

class TableTestEnv {
 public:
  static constexpr uint32_t kLocalUserId = ScriptedTable::kLocalUserId;

  // Starts the server and logs in.
  TableTestEnv();
  ~TableTestEnv();
  TableTestEnv(const TableTestEnv&) = delete;
  TableTestEnv& operator=(const TableTestEnv&) = delete;

  bool loggedIn() const { return loggedIn_; }

  // A seating of chairCount chairs with the local player on localChair and count
  // opponents (user ids 8001, 8002, ... named "对手1", "对手2", ...) on the chairs
  // after it.
  static TableSeating Opponents(int32_t chairCount, int32_t localChair, int32_t count) {
    return ScriptedTable::Opponents(chairCount, localChair, count);
  }
  // A player record of the seating, as the welcome carries it.
  static trelon::TGD_TABLE_PLAYER PlayerRecord(const TableSeat& seat) { return ScriptedTable::PlayerRecord(seat); }

  // Enters the game's room as the lobby does (enter-scene request, reply, dispatch
  // paused, the table scene), lets the table ask for a table and answers with the
  // welcome of the seating. True once the welcome has been handled.
  bool SeatAt(trelon::PID pid, const TableSeating& seating);
  // Only enters the room and puts up the table scene (the server still answers
  // the matching request as SeatAt would with `seating`). True once the table is
  // on the stage.
  bool EnterRoom(trelon::PID pid, const TableSeating& seating);
  TableSeating seating() const { return scripted_->seating(); }
  // The table on the running scene, or null.
  CTableBase* table() const;

  // {domain, scene, table} of the seated table.
  loopback::Route TableRoute() const { return scripted_->TableRoute(); }
  loopback::Route SceneRoute() const { return ScriptedTable::SceneRoute(); }

  // Server to client: pushes the message (on the table route unless one is given).
  void ServerSends(tproto::MessageWithOpcode& message);
  void ServerSends(tproto::MessageWithOpcode& message, const loopback::Route& route);
  void ServerSendsBytes(const loopback::Bytes& payload, const loopback::Route& route);
  // Pushes and runs the client until its listeners of that opcode have run.
  bool ServerSendsAndWait(tproto::MessageWithOpcode& message);
  bool ServerSendsAndWait(tproto::MessageWithOpcode& message, const loopback::Route& route);
  // Runs the client until every message pushed so far has been handled.
  bool Drain();

  // Answers the client's messages of an opcode (on the server's thread): the
  // handler appends what the server sends back.
  using Answer = ScriptedTable::Answer;
  void OnClientSends(uint32_t opcode, Answer answer) { scripted_->OnClientSends(opcode, std::move(answer)); }

  // The messages the client sent with an opcode, in order.
  std::vector<loopback::ReceivedMessage> ClientSent(uint32_t opcode) const;
  // Runs the client until it has sent a message of the message's opcode after the
  // ones already taken by earlier calls, and parses it into message.
  bool WaitForClient(tproto::MessageWithOpcode* message, int timeoutMs = 5000);
  bool WaitForClient(uint32_t opcode, loopback::ReceivedMessage* received = nullptr, int timeoutMs = 5000);
  // How many messages of an opcode the client has sent so far.
  size_t CountSent(uint32_t opcode) const;

  // Runs the client's message dispatch until the condition holds; false after
  // timeoutMs of real time. The engine's time does not move, except for one frame
  // when dispatch is paused for a scene change (the lobby or a table pauses it
  // until the next frame puts up the new table).
  bool Pump(const std::function<bool()>& condition, int timeoutMs = 5000);
  // One engine frame (1/30 s of engine time and of the test clock).
  void Frame();
  // Whole frames for the seconds; the test clock moves with them.
  void Advance(double seconds);

  // What the running scene shows the player in words: "dialog:<text>" of each
  // message box, "waiting:<text>" of each waiting layer, "toast:<text>" of each
  // toast, in the order of the scene graph.
  std::vector<std::string> Shown() const;

  CNetManage* net() const;
  loopback::LoopbackServer& server() { return *server_; }
  ScriptedTable& scripted() { return *scripted_; }
  ServicesTestEnv services;

 private:
  std::unique_ptr<loopback::LoopbackServer> server_;
  std::unique_ptr<ScriptedTable> scripted_;
  std::map<uint32_t, size_t> taken_;
  bool loggedIn_ = false;
  int32_t sentinels_ = 0;
  int32_t sentinelsSeen_ = 0;
};
