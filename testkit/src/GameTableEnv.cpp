/*
 * Plays a scripted table server against the real client. The answers run on the server's thread
 * and build the scene reply, the matching reply and the welcome from a seating that is stored
 * under a mutex before the request goes out, while the test's thread runs frames until the client
 * has caught up. After that, messages are pushed to the newest connection, and counted sentinels
 * tell when both directions are worked through. What the client sent is consumed per opcode by a
 * running count.
 */
#include "testkit/GameTableEnv.h"

#include <utility>

#include "GameEngine/CNetManage.h"
#include "GameEngine/CTableBase.h"
#include "GameEngine/CTableScene.h"
#include "GameEngine/IUser.h"
#include "UI/WaitingLayer.h"
#include "engine/engine.h"
#include "loopback_server/Messages.h"
#include "testkit/ScreenReader.h"
#include "tproto/Payload.h"

namespace testkit {
namespace {

// An opcode nobody handles, sent both ways: its arrival tells that everything
// sent before it on the connection has arrived.
const uint32_t kSentinelOpcode = 10329999;

// Built from the seating and not from the user's state as TableRoute() is: the answers use it on
// the server's thread, and the welcome leaves before the client has its table.
loopback::Route SeatingTableRoute(const TableSeating& seating) {
  return loopback::Route{TableTestEnv::kDomainId, TableTestEnv::kSceneId,
                         static_cast<uint32_t>(seating.tableId)};
}

}  // namespace

GameTableEnv::GameTableEnv(loopback::ServerOptions options) : TableTestEnv(std::move(options)) {
  SeatingAnswers();
  INetManage::shareNetMgr()->AddListener(
      kSentinelOpcode, [this](int32_t, int32_t, int64_t, int64_t) { ++sentinelsSeen_; }, nullptr, 0);
  loggedIn_ = LogIn();
}

// The members of this class are destroyed before ~TableTestEnv runs, so an answer still running by
// then would lock a mutex that is gone.
GameTableEnv::~GameTableEnv() { server().Stop(); }

TableSeating GameTableEnv::seating() const {
  std::lock_guard<std::mutex> lock(seatingMutex_);
  return seating_;
}

void GameTableEnv::SeatingAnswers() {
  const loopback::Route scene{kDomainId, kSceneId, 0};
  Answer(trelon::MSG_LOBBY_ENTER_SCENE_REQUEST::kOpcode,
         [this](const loopback::ReceivedMessage& m, Replies* out) {
           trelon::MSG_LOBBY_ENTER_SCENE_REQUEST request;
           loopback::Decode(m, &request);
           int32_t gameId = request.gameId;
           // A request with game id 0 means the game last given to EnterTable. The lock must end
           // with this block, since seating() below takes the same non-recursive mutex.
           if (!gameId) {
             std::lock_guard<std::mutex> lock(seatingMutex_);
             gameId = pid_;
           }
           trelon::MSG_LOBBY_ENTER_SCENE_REPLY reply = ScriptedTable::EnterSceneReply(gameId, seating());
           out->push_back({LobbyRoute(), tproto::EncodePayload(reply)});
         });
  Answer(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode,
         [this, scene](const loopback::ReceivedMessage&, Replies* out) {
           trelon::MSG_SCENE_PEIZHUO_JOIN_REPLY reply;
           reply.result = 0u;
           out->push_back({scene, tproto::EncodePayload(reply)});
           const TableSeating seating = this->seating();
           trelon::MSG_TABLE_WELCOME_NOTIFY welcome = ScriptedTable::Welcome(seating);
           out->push_back({SeatingTableRoute(seating), tproto::EncodePayload(welcome)});
         });
  Answer(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode, [](const loopback::ReceivedMessage&, Replies* out) {
    trelon::MSG_LOBBY_LEAVE_SCENE_REPLY reply;
    reply.result = 0u;
    out->push_back({LobbyRoute(), tproto::EncodePayload(reply)});
  });
  Answer(trelon::MSG_TABLE_READY_REQUEST::kOpcode, [this](const loopback::ReceivedMessage&, Replies* out) {
    trelon::MSG_TABLE_READY_NOTIFY notify;
    notify.userId = kLocalUserId;
    out->push_back({SeatingTableRoute(seating()), tproto::EncodePayload(notify)});
  });
}

bool GameTableEnv::EnterTable(trelon::PID pid, const TableSeating& seating) {
  {
    // Stored before the request is sent, because the enter-scene answer reads both values on the
    // server's thread as soon as it arrives.
    std::lock_guard<std::mutex> lock(seatingMutex_);
    pid_ = pid;
    seating_ = seating;
  }
  if (!loggedIn_) return false;
  INetManage* net = INetManage::shareNetMgr();
  CTableBase* previous = table();
  // What the lobby does on the reply: dispatch pauses and the table scene comes.
  // At a table the table does that itself (as for a knock-out round).
  bool entered = false;
  // The listener captures locals by reference, so it has to be unlinked before this method
  // returns, on the timeout path as well.
  Kestov::WeakHost host;
  net->AddListener(
      trelon::MSG_LOBBY_ENTER_SCENE_REPLY::kOpcode,
      [&](int32_t, int32_t, int64_t, int64_t) {
        entered = true;
        if (previous) return;
        // Messages that arrive behind the reply are held from here on, so that they are not
        // dispatched before the new table is there.
        net->Pause();
        engine::Director::getInstance()->replaceScene(CTableScene::scene(pid));
      },
      &host, -1);
  trelon::MSG_LOBBY_ENTER_SCENE_REQUEST request;
  request.gameId = pid;
  net->SendToLobby(request);
  const bool replied = PumpUntil([&] { return entered; });
  host.Unlink();
  if (!replied) return false;
  Frame();  // the scene change: the table enters the stage and resumes dispatch
  return table() != nullptr && table() != previous;
}

bool GameTableEnv::SeatAt(trelon::PID pid, const TableSeating& seating) {
  if (!EnterTable(pid, seating)) return false;
  return PumpUntil([] { return IUser::shareLocalUser()->getTableId() != 0; }) && Drain();
}

CTableBase* GameTableEnv::table() const { return CTableScene::RunningTable(); }

bool GameTableEnv::ReconnectAtTable() {
  TableSeating playing = seating();
  trelon::MSG_LOBBY_LOGIN_REPLY again = loginReply;
  again.gameState->domainId = static_cast<int32_t>(kDomainId);
  again.gameState->sceneId = static_cast<int32_t>(kSceneId);
  again.gameState->tableId = playing.tableId;
  {
    std::lock_guard<std::mutex> lock(seatingMutex_);
    again.gameState->gameId = pid_;
  }
  AnswerWith(trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode, LobbyRoute(), again);
  // Connections() still counts closed ones, and the wait relies on that: with one so far, index 0
  // is closed and the count must reach 2 with the login done.
  const int connections = server().Connections();
  server().CloseConnection(connections - 1);
  if (!PumpUntil([&] { return server().Connections() > connections && net()->IsLogined(); }, 10000)) {
    return false;
  }
  // Only this copy gets the state 1 << 11 (2048); the stored seating keeps its own, so a later
  // matching request is welcomed as before.
  playing.localState = 1 << 11;
  for (TableSeat& seat : playing.opponents) seat.state = 1 << 11;
  trelon::MSG_TABLE_WELCOME_NOTIFY welcome = ScriptedTable::Welcome(playing);
  ServerSends(welcome);
  return true;
}

void GameTableEnv::ServerSends(tproto::MessageWithOpcode& message) { ServerSends(message, TableRoute()); }

void GameTableEnv::ServerSends(tproto::MessageWithOpcode& message, const loopback::Route& route) {
  ServerSendsBytes(tproto::EncodePayload(message), route);
}

void GameTableEnv::ServerSendsBytes(const loopback::Bytes& payload, const loopback::Route& route) {
  server().Push(server().Connections() - 1, route, payload);
}

bool GameTableEnv::ServerSendsAndWait(tproto::MessageWithOpcode& message) {
  return ServerSendsAndWait(message, TableRoute());
}

bool GameTableEnv::ServerSendsAndWait(tproto::MessageWithOpcode& message, const loopback::Route& route) {
  ServerSends(message, route);
  return Drain();
}

// Sentinels are counted over the environment's life: the third Drain waits until the client has
// sent 3, and only then pushes one back and runs frames until the listener has counted 3.
bool GameTableEnv::Drain() {
  const int32_t wanted = ++sentinels_;
  const loopback::Bytes sentinel = loopback::MakePayload(kSentinelOpcode);
  INetManage* net = INetManage::shareNetMgr();
  net->Send(1003u, sentinel.data(), static_cast<int32_t>(sentinel.size()));
  if (!WaitForSent(kSentinelOpcode, static_cast<size_t>(wanted))) return false;
  ServerSendsBytes(sentinel, LobbyRoute());
  return PumpUntil([&] {
    // Dispatch paused for a scene change resumes only with the next frame.
    if (!static_cast<CNetManage*>(net)->IsDispatchEnabled() &&
        engine::Director::getInstance()->hasPendingScene()) {
      Frame();
    }
    return sentinelsSeen_ >= wanted;
  });
}

// taken_ starts at 0 for each opcode. With 2 taken this waits for a third message; on a timeout
// the count stays at 2, so the next call waits for the same one.
bool GameTableEnv::WaitForClient(uint32_t opcode, int timeoutMs) {
  const size_t index = taken_[opcode];
  if (!WaitForSent(opcode, index + 1, timeoutMs)) return false;
  taken_[opcode] = index + 1;
  return true;
}

// The overload above has already raised the count, so the message sits at count - 1. It stays
// taken even if decoding it fails.
bool GameTableEnv::WaitForClient(tproto::MessageWithOpcode* message, int timeoutMs) {
  const uint32_t opcode = static_cast<uint32_t>(message->GetOpcode());
  if (!WaitForClient(opcode, timeoutMs)) return false;
  return loopback::Decode(Sent(opcode)[taken_[opcode] - 1], message);
}

CNetManage* GameTableEnv::net() const { return static_cast<CNetManage*>(INetManage::shareNetMgr()); }

std::vector<std::string> GameTableEnv::Shown() const {
  std::vector<std::string> shown;
  for (const std::string& text : DialogTexts()) shown.push_back("dialog:" + text);
  for (const std::string& text : ToastTexts()) shown.push_back("toast:" + text);
  for (CWaitingLayer* layer : FindAll<CWaitingLayer>(RunningScene())) {
    // A waiting layer without a label is still listed, as "waiting:" with nothing after it.
    shown.push_back("waiting:" + (layer->getLabel() ? layer->getLabel()->getString() : std::string()));
  }
  return shown;
}

}  // namespace testkit
