/*
 * Plays the server's side of a table by looking up a function for the opcode of each message the
 * server hands over and letting it append replies. The constructor fills the lookup with default
 * answers, and OnClientSends can replace them later. Replies about the table are built from the
 * current seating, so SetSeating changes what later requests get. One mutex guards the answers,
 * game and seating, because answers run on the server's thread while a test changes them from its
 * own. Push bypasses the lookup and sends straight to the latest connection.
 */
#include "scripted_table/ScriptedTable.h"

#include "loopback_server/Messages.h"
#include "testkit/SampleLogin.h"

ScriptedTable::ScriptedTable(loopback::LoopbackServer* server) : server_(server) {
  DefaultAnswers();
  // The responder keeps a plain pointer to this table, so the table must stay alive for as long as
  // the server can still deliver messages.
  server_->SetResponder(
      [this](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) { Respond(m, out); });
}

TableSeating ScriptedTable::Opponents(int32_t chairCount, int32_t localChair, int32_t count) {
  TableSeating seating;
  seating.chairCount = chairCount;
  seating.localChair = localChair;
  for (int32_t i = 0; i < count; ++i) {
    TableSeat seat;
    seat.userId = 8001u + static_cast<uint32_t>(i);
    // Chairs wrap round after the last: with 4 chairs and the local player on 3, three opponents
    // get 0, 1 and 2. Keep count below chairCount, since one more would land on the local chair.
    // Without chairs the index itself is used.
    seat.chair = chairCount > 0 ? (localChair + 1 + i) % chairCount : i;
    seat.nickName = "对手" + std::to_string(i + 1);
    seating.opponents.push_back(seat);
  }
  return seating;
}

trelon::TGD_TABLE_PLAYER ScriptedTable::PlayerRecord(const TableSeat& seat) {
  trelon::TGD_TABLE_PLAYER record;
  record.chair = seat.chair;
  record.userId = seat.userId;
  record.state = seat.state;
  record.nickName = seat.nickName;
  record.sex = seat.sex;
  record.headUrl = seat.headUrl;
  record.level = 1;
  record.gold = seat.gold;
  record.vipLevel = seat.vipLevel;
  return record;
}

TableSeat ScriptedTable::LocalSeat(const TableSeating& seating) {
  // Gold, sex and headUrl are not part of the seating's local fields, so the local player keeps
  // the TableSeat defaults, such as 100000 gold.
  TableSeat local;
  local.userId = kLocalUserId;
  local.chair = seating.localChair;
  local.nickName = "玩家甲";
  local.state = seating.localState;
  local.vipLevel = seating.localVipLevel;
  return local;
}

void ScriptedTable::SetSeating(int32_t gameId, const TableSeating& seating) {
  std::lock_guard<std::mutex> lock(mutex_);
  gameId_ = gameId;
  seating_ = seating;
}

TableSeating ScriptedTable::seating() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Returns a copy made under the lock, so callers can build a whole reply from it while another
  // thread sets a new seating.
  return seating_;
}

trelon::MSG_LOBBY_ENTER_SCENE_REPLY ScriptedTable::EnterSceneReply(int32_t gameId,
                                                                   const TableSeating& seating) {
  trelon::MSG_LOBBY_ENTER_SCENE_REPLY reply;
  reply.result = 0;
  reply.domainId = static_cast<int32_t>(kTableDomain);
  reply.sceneId = static_cast<int32_t>(kTableScene);
  // The room is entered without a table; the table id reaches the client later, in the welcome
  // that follows a join request.
  reply.tableId = 0;
  reply.profile->gameId = gameId;
  reply.profile->sceneCategory = seating.sceneCategory;
  reply.profile->baseScore = seating.baseScore;
  return reply;
}

trelon::MSG_TABLE_WELCOME_NOTIFY ScriptedTable::Welcome(const TableSeating& seating) {
  trelon::MSG_TABLE_WELCOME_NOTIFY welcome;
  welcome.tableId = seating.tableId;
  welcome.baseScore = seating.baseScore;
  welcome.field3 = seating.welcomeValue;
  welcome.playersByUid[kLocalUserId] = PlayerRecord(LocalSeat(seating));
  // Players are keyed by user id, so an opponent must not use kLocalUserId or share an id with
  // another, or the later record replaces the earlier one.
  for (const TableSeat& seat : seating.opponents) welcome.playersByUid[seat.userId] = PlayerRecord(seat);
  return welcome;
}

loopback::Route ScriptedTable::TableRoute() const {
  // seating() locks mutex_, which is not recursive, so this must not be called with the lock held.
  // The table id is read anew each time and follows SetSeating.
  return loopback::Route{kTableDomain, kTableScene, static_cast<uint32_t>(seating().tableId)};
}

void ScriptedTable::DefaultAnswers() {
  OnClientSends(trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode,
                [](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
                  trelon::MSG_LOBBY_LOGIN_REPLY reply = testkit::SampleLoginReply();
                  out->push_back({LobbyRoute(), loopback::Encode(reply)});
                });
  OnClientSends(trelon::MSG_LOBBY_ENTER_SCENE_REQUEST::kOpcode,
                [this](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
                  trelon::MSG_LOBBY_ENTER_SCENE_REQUEST request;
                  loopback::Decode(m, &request);
                  int32_t gameId = request.gameId;
                  // A request that names no game gets the one from SetSeating. The lock ends with
                  // this block because seating() below takes it again.
                  if (!gameId) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    gameId = gameId_;
                  }
                  trelon::MSG_LOBBY_ENTER_SCENE_REPLY reply = EnterSceneReply(gameId, seating());
                  out->push_back({LobbyRoute(), loopback::Encode(reply)});
                });
  OnClientSends(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode,
                [this](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
                  trelon::MSG_SCENE_PEIZHUO_JOIN_REPLY reply;
                  reply.result = 0;
                  // The success goes out on the scene route before the welcome on the table route,
                  // so the client learns that its join succeeded before it sees the table.
                  out->push_back({SceneRoute(), loopback::Encode(reply)});
                  trelon::MSG_TABLE_WELCOME_NOTIFY welcome = Welcome(seating());
                  out->push_back({TableRoute(), loopback::Encode(welcome)});
                });
  OnClientSends(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode,
                [](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
                  trelon::MSG_LOBBY_LEAVE_SCENE_REPLY reply;
                  reply.result = 0;
                  out->push_back({LobbyRoute(), loopback::Encode(reply)});
                });
  OnClientSends(trelon::MSG_TABLE_READY_REQUEST::kOpcode,
                [this](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
                  trelon::MSG_TABLE_READY_NOTIFY notify;
                  // Only the notification is sent; the stored seating keeps its localState, so a
                  // later welcome does not show the player as ready unless SetSeating says so.
                  notify.userId = kLocalUserId;
                  out->push_back({TableRoute(), loopback::Encode(notify)});
                });
}

void ScriptedTable::OnClientSends(uint32_t opcode, Answer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  // An opcode has one answer, and the last one set wins. To keep the table quiet, pass a function
  // that appends nothing: an empty Answer would throw when called.
  answers_[opcode] = std::move(answer);
}

void ScriptedTable::Respond(const loopback::ReceivedMessage& message,
                            std::vector<loopback::Outgoing>* replies) {
  Answer answer;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = answers_.find(message.opcode);
    if (it == answers_.end()) return;
    // The answer is copied so that it runs without the lock and can itself call OnClientSends,
    // SetSeating or TableRoute without deadlock. State that a mutable lambda holds by value is
    // lost after each message; capture it by reference or pointer instead.
    answer = it->second;
  }
  answer(message, replies);
}

void ScriptedTable::Push(tproto::MessageWithOpcode& message) { Push(message, TableRoute()); }

void ScriptedTable::Push(tproto::MessageWithOpcode& message, const loopback::Route& route) {
  PushBytes(loopback::Encode(message), route);
}

void ScriptedTable::PushBytes(const loopback::Bytes& payload, const loopback::Route& route) {
  // Connections are numbered from 0, so after two have been accepted this sends on 1. Wait for the
  // first connection before pushing, as the index is -1 until then.
  server_->Push(server_->Connections() - 1, route, payload);
}
