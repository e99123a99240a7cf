/*
 * Runs the client against a loopback server inside the test process. The server hands its requests
 * to Respond, which looks up an answer by opcode; without one the client gets no reply. Messages
 * from the server reach the client's listeners when DealNetMsg runs, so LogIn, EnterRoom and
 * PushAndHandle wait in PumpUntil, which keeps calling it. A table case logs in, enters a room,
 * and then takes its routes from the local user. What the client sent can be read back through
 * Sent.
 */
#include "testkit/TableTestEnv.h"

#include <chrono>
#include <thread>

#include "GameEngine/CNetManage.h"
#include "GameEngine/IUser.h"
#include "GameEngine/NetEvent.h"
#include "GameEngine/RoomList.h"
#include "GameEngine/Services.h"
#include "engine/TestSupport.h"
#include "engine/engine.h"
#include "loopback_server/Messages.h"
#include "testkit/SampleLogin.h"
#include "tproto/Payload.h"
#include "util/SingletonObject.h"

namespace testkit {
namespace {

INetManage* Net() { return INetManage::shareNetMgr(); }

// The enter-scene reply of the default answer: the asked game in {kDomainId, kSceneId}.
loopback::Bytes EnterSceneAnswer(const loopback::ReceivedMessage& request) {
  trelon::MSG_LOBBY_ENTER_SCENE_REQUEST asked;
  trelon::MSG_LOBBY_ENTER_SCENE_REPLY reply;
  if (!loopback::Decode(request, &asked)) {
    // The top bit is set, so EnterRoom reads the signed value as negative, a refusal.
    reply.result = 0x83031003u;
    return tproto::EncodePayload(reply);
  }
  reply.result = 0u;
  reply.domainId = static_cast<int>(TableTestEnv::kDomainId);
  reply.sceneId = static_cast<int>(TableTestEnv::kSceneId);
  reply.tableId = 0;
  reply.profile->gameId = asked.gameId;
  reply.profile->baseScore = asked.baseScore;
  return tproto::EncodePayload(reply);
}

}  // namespace

TableTestEnv::TableTestEnv(loopback::ServerOptions options) : loginReply(SampleLoginReply()) {
  runScene();
  Answer(trelon::MSG_LOBBY_ENTER_SCENE_REQUEST::kOpcode,
         [](const loopback::ReceivedMessage& m, Replies* out) {
           out->push_back(loopback::Outgoing{LobbyRoute(), EnterSceneAnswer(m)});
         });
  server_.reset(new loopback::LoopbackServer(options));
  server_->SetResponder([this](const loopback::ReceivedMessage& m, Replies* out) { Respond(m, out); });
  // The port is known only once the server runs, so the config is written after Start.
  if (server_->Start()) writeConfigFor("127.0.0.1", server_->port());
}

TableTestEnv::~TableTestEnv() {
  // The client's socket thread first: it reads the clock and talks to the server.
  gameengine::Services::Reset();
  // The responder captures this object, so the server stops while its members still live.
  server_->Stop();
}

// The ids are read at the time of the call, so a route kept from before a room change is stale.
loopback::Route TableTestEnv::SceneRoute() {
  IUser* user = IUser::shareLocalUser();
  return loopback::Route{static_cast<uint32_t>(user->getDomainId()),
                         static_cast<uint32_t>(user->getSceneId()), 0};
}

loopback::Route TableTestEnv::TableRoute() {
  IUser* user = IUser::shareLocalUser();
  return loopback::Route{static_cast<uint32_t>(user->getDomainId()),
                         static_cast<uint32_t>(user->getSceneId()),
                         static_cast<uint32_t>(user->getTableId())};
}

// An empty function removes the entry, and the opcode then gets no reply.
void TableTestEnv::Answer(uint32_t opcode, AnswerFn answer) {
  std::lock_guard<std::mutex> lock(answersMutex_);
  if (answer) {
    answers_[opcode] = std::move(answer);
  } else {
    answers_.erase(opcode);
  }
}

void TableTestEnv::AnswerWith(uint32_t opcode, const loopback::Route& route,
                              tproto::MessageWithOpcode& reply) {
  // Encoded here, once: changing reply afterwards has no effect on what is sent.
  const loopback::Bytes payload = tproto::EncodePayload(reply);
  Answer(opcode, [route, payload](const loopback::ReceivedMessage&, Replies* out) {
    out->push_back(loopback::Outgoing{route, payload});
  });
}

void TableTestEnv::Respond(const loopback::ReceivedMessage& request, Replies* replies) {
  AnswerFn answer;
  {
    std::lock_guard<std::mutex> lock(answersMutex_);
    auto it = answers_.find(request.opcode);
    if (it == answers_.end()) return;
    answer = it->second;
  }
  // Called on a copy and outside the lock, so an answer may itself call Answer without a deadlock.
  answer(request, replies);
}

bool TableTestEnv::LogIn() {
  // Registered again on each login, so changes to loginReply count; it replaces an answer the case
  // set for this opcode.
  AnswerWith(trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode, LobbyRoute(), loginReply);
  if (Net()->Start() != 0) return false;
  return PumpUntil([] { return INetManage::shareNetMgr()->IsLogined(); });
}

bool TableTestEnv::EnterRoom(int32_t gameId, int32_t grade) {
  trelon::MSG_LOBBY_ENTER_SCENE_REQUEST request;
  request.gameId = gameId;
  request.grade = grade;
  if (const trelon::TGD_ROOM* room =
          Kestov::SingletonObjectT<RoomList>::instance().GetGameInfoFromId(gameId, grade)) {
    request.baseScore = room->baseScore;
  }
  bool answered = false;
  bool entered = false;
  // Declared after the two flags and so destroyed before them; the handler below refers to both.
  Kestov::WeakHost host;
  gameengine::ListenTyped<trelon::MSG_LOBBY_ENTER_SCENE_REPLY>(
      *Net(), &host,
      [&](trelon::MSG_LOBBY_ENTER_SCENE_REPLY& reply) {
        answered = true;
        entered = reply.result.GetSigned() >= 0;
      },
      -100);
  if (Net()->SendToLobby(request) != 0) return false;
  // A reply in time is not enough: its result must be non-negative and the local user must have a
  // domain.
  return PumpUntil([&] { return answered; }) && entered && IUser::shareLocalUser()->getDomainId() != 0;
}

void TableTestEnv::Push(tproto::MessageWithOpcode& message, const loopback::Route& route, int connection) {
  server_->Push(connection, route, tproto::EncodePayload(message));
}

bool TableTestEnv::PushAndHandle(tproto::MessageWithOpcode& message, const loopback::Route& route,
                                 int connection) {
  int handled = 0;
  // Listens before pushing, so the message cannot slip by; the handler refers to a local, so it is
  // removed on a timeout too.
  const int32_t id = Net()->AddListener(
      message.GetOpcode(), [&](int32_t, int32_t, int64_t, int64_t) { ++handled; }, nullptr, -100);
  Push(message, route, connection);
  const bool done = PumpUntil([&] { return handled > 0; });
  Net()->RemoveListener(id);
  return done;
}

bool TableTestEnv::PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    Net()->DealNetMsg();
    // Checked before the deadline, so even a timeout of 0 pumps and checks once.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    // The I/O threads work in real time: give them a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void TableTestEnv::Advance(double seconds) {
  // The clock moves first, in whole milliseconds, so engine callbacks already read the end time:
  // 0.2 gives 200.
  clock.Advance(static_cast<int64_t>(seconds * 1000));
  engine::Director::getInstance()->advance(seconds);
  Net()->DealNetMsg();
}

void TableTestEnv::Frame() {
  engine::Director::getInstance()->stepFrame();
  Net()->DealNetMsg();
}

void TableTestEnv::Tap(const engine::Node* node) { engine::test::tapNode(node); }

std::vector<loopback::ReceivedMessage> TableTestEnv::Sent() const { return server_->Received(); }

std::vector<loopback::ReceivedMessage> TableTestEnv::Sent(uint32_t opcode) const {
  std::vector<loopback::ReceivedMessage> out;
  for (loopback::ReceivedMessage& m : server_->Received()) {
    if (m.opcode == opcode) out.push_back(std::move(m));
  }
  return out;
}

size_t TableTestEnv::CountSent(uint32_t opcode) const { return server_->CountReceived(opcode); }

// Waits on the server alone: nothing is pumped here, so client listeners do not run meanwhile.
bool TableTestEnv::WaitForSent(uint32_t opcode, size_t count, int timeoutMs) const {
  return server_->WaitForReceived(opcode, count, timeoutMs);
}

}  // namespace testkit
