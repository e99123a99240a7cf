// The server's side of a game table, for the loopback test server: it answers a
// client that logs in, enters a game's room, asks for a table, readies and leaves,
// seats it with scripted opponents, and lets a test or a game's scripted dealer
// answer any other message and push messages on the table's route.
//
//   loopback::LoopbackServer server;
//   ScriptedTable table(&server);               // installs its responder: call before Start
//   table.SetSeating(ScriptedTable::Opponents(3, 0, 2));
//   table.OnClientSends(lord::MSG_LORD_CALL_REQUEST::kOpcode, [&](const auto& m, auto* out) {
//     out->push_back({table.TableRoute(), loopback::Encode(next)});
//   });
//   server.Start();
//   ... the client logs in, enters, is seated ...
//   table.Push(deal);                            // on the table route
//
// What it answers by itself: the login with the sample player (testkit's
// SampleLogin.h: kLocalUserId, "玩家甲"); an enter-scene request with the room of the game asked for (domain
// kTableDomain, scene kTableScene); the table-matching request with a success and
// the table welcome of the seating; a leave-scene request with a success; the
// ready request with a ready notification of the local player. OnClientSends
// replaces any of these. Answers run on the server's thread; every operation is
// safe from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "loopback_server/LoopbackServer.h"
#include "protocol/trelon_messages.h"

// One seated player as the table welcome lists it.
struct TableSeat {
  uint32_t userId = 0;
  int32_t chair = 0;
  std::string nickName;
  int32_t gold = 100000;
  int32_t state = 0;  // bit 9 ready, bit 11 in the running game
  int32_t sex = 2;
  std::string headUrl;
  int32_t vipLevel = 0;
};

struct TableSeating {
  int32_t chairCount = 0;
  int32_t localChair = 0;
  int32_t localState = 0;
  int32_t localVipLevel = 0;
  std::vector<TableSeat> opponents;
  int32_t tableId = 1;
  int32_t baseScore = 10;
  int32_t welcomeValue = 0;
  int32_t sceneCategory = 0;  // 9: a match scene
};

constexpr uint32_t kTableDomain = 7;
constexpr uint32_t kTableScene = 1;

class ScriptedTable {
 public:
  static constexpr uint32_t kLocalUserId = 7001;

  using Answer =
      std::function<void(const loopback::ReceivedMessage& message, std::vector<loopback::Outgoing>* replies)>;

  // Installs the table's responder on the server (before server->Start()).
  explicit ScriptedTable(loopback::LoopbackServer* server);

  // chairCount chairs, the local player on localChair and count opponents (user
  // ids 8001, 8002, ... named "对手1", "对手2", ...) on the chairs after it.
  static TableSeating Opponents(int32_t chairCount, int32_t localChair, int32_t count);
  static trelon::TGD_TABLE_PLAYER PlayerRecord(const TableSeat& seat);
  // The local player's seat of a seating.
  static TableSeat LocalSeat(const TableSeating& seating);

  // The game and seating the next enter-scene and matching requests get.
  void SetSeating(int32_t gameId, const TableSeating& seating);
  TableSeating seating() const;
  // The successful enter-scene reply into the game's room of the seating.
  static trelon::MSG_LOBBY_ENTER_SCENE_REPLY EnterSceneReply(int32_t gameId, const TableSeating& seating);
  // The welcome of a seating: the local player and the opponents.
  static trelon::MSG_TABLE_WELCOME_NOTIFY Welcome(const TableSeating& seating);

  // Replaces the answer to the client's messages of an opcode.
  void OnClientSends(uint32_t opcode, Answer answer);

  loopback::Route TableRoute() const;
  static loopback::Route SceneRoute() { return loopback::Route{kTableDomain, kTableScene, 0}; }
  static loopback::Route LobbyRoute() { return loopback::Route{0, 0, 1003}; }

  // Sends to the client on its latest connection (the table route unless given).
  void Push(tproto::MessageWithOpcode& message);
  void Push(tproto::MessageWithOpcode& message, const loopback::Route& route);
  void PushBytes(const loopback::Bytes& payload, const loopback::Route& route);

 private:
  void Respond(const loopback::ReceivedMessage& message, std::vector<loopback::Outgoing>* replies);
  void DefaultAnswers();

  loopback::LoopbackServer* server_;
  mutable std::mutex mutex_;
  std::map<uint32_t, Answer> answers_;
  TableSeating seating_;
  int32_t gameId_ = 0;
};
