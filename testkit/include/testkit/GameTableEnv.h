// The table test environment at a game's table: TableTestEnv (TableTestEnv.h) with
// the player seated at any registered game's table with scripted opponents. Every
// game's tests and the hostile-server harness build on it.
//
//   testkit::GameTableEnv env;                       // logged in as the sample player
//   ASSERT_TRUE(env.SeatAt(trelon::PID_LORD, testkit::GameTableEnv::Opponents(3, 0, 2)));
//   // the welcome is handled: the local player (chair 0) and two opponents sit
//   env.ServerSendsAndWait(deal);                   // on the table's route, handled
//   lord::MSG_LORD_CALL_REQUEST call;
//   ASSERT_TRUE(env.WaitForClient(&call));          // the next one the client sent
//   env.Answer(lord::MSG_LORD_PLAY_REQUEST::kOpcode, [](const loopback::ReceivedMessage& m,
//                                                       testkit::Replies* out) {
//     ... the opponents' answer on testkit::TableTestEnv::TableRoute() ...
//   });
//   env.Advance(3.0);
//
// Seating: SeatAt enters the game's room as the lobby does (the enter-scene request;
// on the reply dispatch pauses and the table scene replaces the running one), and
// the server answers the table's matching request with a success and the welcome
// of the seating (ScriptedTable.h builds it). The server also answers a leave-scene
// request with a success and a ready request with the local player's ready
// notification; Answer replaces any of these.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "protocol/trelon_types.h"
#include "scripted_table/ScriptedTable.h"
#include "testkit/TableTestEnv.h"

class CNetManage;
class CTableBase;

namespace testkit {

class GameTableEnv : public TableTestEnv {
 public:
  static constexpr uint32_t kLocalUserId = ScriptedTable::kLocalUserId;

  // Logs in.
  explicit GameTableEnv(loopback::ServerOptions options = loopback::ServerOptions());
  // The server stops first: its answers read the seating.
  ~GameTableEnv();
  bool loggedIn() const { return loggedIn_; }
  CNetManage* net() const;

  // chairCount chairs, the local player on localChair, count opponents (8001,
  // 8002, ... "对手1", "对手2", ...) on the chairs after it.
  static TableSeating Opponents(int32_t chairCount, int32_t localChair, int32_t count) {
    return ScriptedTable::Opponents(chairCount, localChair, count);
  }
  static trelon::TGD_TABLE_PLAYER PlayerRecord(const TableSeat& seat) {
    return ScriptedTable::PlayerRecord(seat);
  }

  // Enters the game's room and puts up its table; true once the table is on the
  // stage (its welcome may still be on the way).
  bool EnterTable(trelon::PID pid, const TableSeating& seating);
  // EnterTable, then true once the welcome has been handled.
  bool SeatAt(trelon::PID pid, const TableSeating& seating);
  TableSeating seating() const;
  // The table on the running scene, or null.
  CTableBase* table() const;

  // The connection drops in the middle of a game: the client logs in again, the
  // login reply says it sits at its table, and the server welcomes it back at the
  // running game (everybody playing). True once the welcome is on its way; the
  // game's own state message is the caller's to send.
  bool ReconnectAtTable();

  // Server to client (the table's route unless given).
  void ServerSends(tproto::MessageWithOpcode& message);
  void ServerSends(tproto::MessageWithOpcode& message, const loopback::Route& route);
  void ServerSendsBytes(const loopback::Bytes& payload, const loopback::Route& route);
  // Sends, then Drain.
  bool ServerSendsAndWait(tproto::MessageWithOpcode& message);
  bool ServerSendsAndWait(tproto::MessageWithOpcode& message, const loopback::Route& route);
  // Both ways: everything the client sent so far has reached the server, and
  // everything the server pushed so far has been dispatched (a frame is run when
  // dispatch waits for a scene change).
  bool Drain();

  // The next message of its opcode the client sent after those earlier calls
  // took, parsed; false after timeoutMs of real time.
  bool WaitForClient(tproto::MessageWithOpcode* message, int timeoutMs = 5000);
  bool WaitForClient(uint32_t opcode, int timeoutMs = 5000);

  // What the running scene shows in words: "dialog:<text>" of each message box,
  // "toast:<text>" of each toast, "waiting:<text>" of each waiting layer.
  std::vector<std::string> Shown() const;

 private:
  void SeatingAnswers();

  mutable std::mutex seatingMutex_;
  TableSeating seating_;
  trelon::PID pid_ = 0;
  std::map<uint32_t, size_t> taken_;
  bool loggedIn_ = false;
  int32_t sentinels_ = 0;
  int32_t sentinelsSeen_ = 0;
};

}  // namespace testkit
