#include "TableTestEnv.h"

#include <chrono>
#include <thread>

#include "GameEngine/CTableBase.h"
#include "GameEngine/CTableScene.h"
#include "GameEngine/IUser.h"
#include "engine/engine.h"
#include "loopback_server/Messages.h"

namespace {

const loopback::Route kLobby{0, 0, 1003};
// An opcode nobody handles: its arrival tells that everything pushed before it
// has been dispatched.
const uint32_t kSentinelOpcode = 10329999;

trelon::MSG_LOBBY_LOGIN_REPLY LoginReply() {
  trelon::MSG_LOBBY_LOGIN_REPLY reply;
  reply.userId = TableTestEnv::kLocalUserId;
  reply.serverTime = 1700000300u;
  reply.baseInfo->nickName = "玩家甲";
  reply.baseInfo->sex = 2;
  reply.coins->amountByCurrency[trelon::CURRENCY_GOLD] = 100000;
  reply.gameState->domainId = 0;
  return reply;
}

CTableBase* FindTable(engine::Node* node) {
  if (!node) return nullptr;
  if (auto* table = dynamic_cast<CTableBase*>(node)) return table;
  for (engine::Node* child : node->getChildren()) {
    if (CTableBase* table = FindTable(child)) return table;
  }
  return nullptr;
}

}  // namespace

TableTestEnv::TableTestEnv() {
  services.runScene();
  server_.reset(new loopback::LoopbackServer());
  DefaultAnswers();
  server_->SetResponder([this](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
    Respond(m, out);
  });
  if (!server_->Start()) return;
  services.writeConfigFor("127.0.0.1", server_->port());
  net()->AddListener(kSentinelOpcode, [this](int32_t, int32_t, int64_t, int64_t) { ++sentinelsSeen_; }, nullptr, 0);
  if (net()->Start() != 0) return;
  loggedIn_ = Pump([this] { return net()->IsLogined(); });
}

TableTestEnv::~TableTestEnv() {
  // The running scene (and the table on it) goes before the services it uses.
  engine::Director::getInstance()->replaceScene(engine::Scene::create());
  engine::Director::getInstance()->stepFrame();
  // The socket thread reads the test's clock: it ends before the clock does.
  net()->Shutdown();
  server_->Stop();
}

CNetManage* TableTestEnv::net() const { return static_cast<CNetManage*>(INetManage::shareNetMgr()); }

TableSeating TableTestEnv::Opponents(int32_t chairCount, int32_t localChair, int32_t count) {
  TableSeating seating;
  seating.chairCount = chairCount;
  seating.localChair = localChair;
  for (int32_t i = 0; i < count; ++i) {
    TableSeat seat;
    seat.userId = 8001u + static_cast<uint32_t>(i);
    seat.chair = chairCount > 0 ? (localChair + 1 + i) % chairCount : i;
    seat.nickName = "对手" + std::to_string(i + 1);
    seating.opponents.push_back(seat);
  }
  return seating;
}

trelon::TGD_TABLE_PLAYER TableTestEnv::PlayerRecord(const TableSeat& seat) {
  trelon::TGD_TABLE_PLAYER record;
  record.chair = seat.chair;
  record.userId = seat.userId;
  record.state = seat.state;
  record.nickName = seat.nickName;
  record.sex = seat.sex;
  record.headUrl = seat.headUrl;
  record.level = 1;
  record.gold = seat.gold;
  record.vipLevel = 0;
  return record;
}

loopback::Route TableTestEnv::TableRoute() const {
  return loopback::Route{kTableDomain, kTableScene, static_cast<uint32_t>(seating_.tableId)};
}

void TableTestEnv::DefaultAnswers() {
  OnClientSends(trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode, [](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
    trelon::MSG_LOBBY_LOGIN_REPLY reply = LoginReply();
    out->push_back({kLobby, loopback::Encode(reply)});
  });
  OnClientSends(trelon::MSG_LOBBY_ENTER_SCENE_REQUEST::kOpcode, [this](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
    trelon::MSG_LOBBY_ENTER_SCENE_REQUEST request;
    loopback::Decode(m, &request);
    trelon::MSG_LOBBY_ENTER_SCENE_REPLY reply;
    reply.result = 0;
    reply.domainId = kTableDomain;
    reply.sceneId = kTableScene;
    reply.tableId = 0;
    std::lock_guard<std::mutex> lock(mutex_);
    reply.profile->gameId = request.gameId ? static_cast<int32_t>(request.gameId) : pid_;
    reply.profile->sceneCategory = seating_.sceneCategory;
    reply.profile->baseScore = seating_.baseScore;
    out->push_back({kLobby, loopback::Encode(reply)});
  });
  OnClientSends(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode, [this](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
    trelon::MSG_SCENE_PEIZHUO_JOIN_REPLY reply;
    reply.result = 0;
    out->push_back({SceneRoute(), loopback::Encode(reply)});
    std::lock_guard<std::mutex> lock(mutex_);
    trelon::MSG_TABLE_WELCOME_NOTIFY welcome;
    welcome.tableId = seating_.tableId;
    welcome.baseScore = seating_.baseScore;
    welcome.field3 = seating_.welcomeValue;
    TableSeat local;
    local.userId = kLocalUserId;
    local.chair = seating_.localChair;
    local.nickName = "玩家甲";
    local.state = seating_.localState;
    welcome.playersByUid[kLocalUserId] = PlayerRecord(local);
    for (const TableSeat& seat : seating_.opponents) welcome.playersByUid[seat.userId] = PlayerRecord(seat);
    out->push_back({TableRoute(), loopback::Encode(welcome)});
  });
  OnClientSends(trelon::MSG_LOBBY_LEAVE_SCENE_REQUEST::kOpcode, [](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
    trelon::MSG_LOBBY_LEAVE_SCENE_REPLY reply;
    reply.result = 0;
    out->push_back({kLobby, loopback::Encode(reply)});
  });
  OnClientSends(trelon::MSG_TABLE_READY_REQUEST::kOpcode, [this](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
    trelon::MSG_TABLE_READY_NOTIFY notify;
    notify.userId = kLocalUserId;
    out->push_back({TableRoute(), loopback::Encode(notify)});
  });
}

void TableTestEnv::OnClientSends(uint32_t opcode, Answer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_[opcode] = std::move(answer);
}

void TableTestEnv::Respond(const loopback::ReceivedMessage& message, std::vector<loopback::Outgoing>* replies) {
  Answer answer;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = answers_.find(message.opcode);
    if (it == answers_.end()) return;
    answer = it->second;
  }
  answer(message, replies);
}

bool TableTestEnv::EnterRoom(trelon::PID pid, const TableSeating& seating) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pid_ = pid;
    seating_ = seating;
  }
  if (!loggedIn_) return false;
  CTableBase* previous = table();
  // What the lobby does: the enter-scene request; on its reply dispatch pauses
  // and the table scene replaces the lobby. At a table, the table does that
  // itself (as for a knock-out round).
  bool entered = false;
  Kestov::WeakHost host;
  net()->AddListener(trelon::MSG_LOBBY_ENTER_SCENE_REPLY::kOpcode, [&](int32_t, int32_t, int64_t, int64_t) {
    entered = true;
    if (previous) return;
    net()->Pause();
    engine::Director::getInstance()->replaceScene(CTableScene::scene(pid));
  }, &host, -1);
  trelon::MSG_LOBBY_ENTER_SCENE_REQUEST request;
  request.gameId = pid;
  net()->SendToLobby(request);
  const bool replied = Pump([&] { return entered; });
  host.Unlink();
  if (!replied) return false;
  Frame();  // the scene change: the table enters the stage and resumes dispatch
  return table() != nullptr && table() != previous;
}

bool TableTestEnv::SeatAt(trelon::PID pid, const TableSeating& seating) {
  if (!EnterRoom(pid, seating)) return false;
  return Pump([] { return IUser::shareLocalUser()->getTableId() != 0; }) && Drain();
}

CTableBase* TableTestEnv::table() const { return FindTable(engine::Director::getInstance()->getRunningScene()); }

void TableTestEnv::ServerSends(tproto::MessageWithOpcode& message) { ServerSends(message, TableRoute()); }

void TableTestEnv::ServerSends(tproto::MessageWithOpcode& message, const loopback::Route& route) {
  ServerSendsBytes(loopback::Encode(message), route);
}

void TableTestEnv::ServerSendsBytes(const loopback::Bytes& payload, const loopback::Route& route) {
  server_->Push(server_->Connections() - 1, route, payload);
}

bool TableTestEnv::ServerSendsAndWait(tproto::MessageWithOpcode& message) {
  return ServerSendsAndWait(message, TableRoute());
}

bool TableTestEnv::ServerSendsAndWait(tproto::MessageWithOpcode& message, const loopback::Route& route) {
  ServerSends(message, route);
  return Drain();
}

bool TableTestEnv::Drain() {
  const int32_t wanted = ++sentinels_;
  ServerSendsBytes(loopback::MakePayload(kSentinelOpcode), loopback::Route{0, 0, 1003});
  return Pump([&] { return sentinelsSeen_ >= wanted; });
}

std::vector<loopback::ReceivedMessage> TableTestEnv::ClientSent(uint32_t opcode) const {
  std::vector<loopback::ReceivedMessage> out;
  for (const loopback::ReceivedMessage& m : server_->Received()) {
    if (m.opcode == opcode) out.push_back(m);
  }
  return out;
}

size_t TableTestEnv::CountSent(uint32_t opcode) const { return ClientSent(opcode).size(); }

bool TableTestEnv::WaitForClient(uint32_t opcode, loopback::ReceivedMessage* received, int timeoutMs) {
  const size_t index = taken_[opcode];
  if (!Pump([&] { return CountSent(opcode) > index; }, timeoutMs)) return false;
  if (received) *received = ClientSent(opcode)[index];
  taken_[opcode] = index + 1;
  return true;
}

bool TableTestEnv::WaitForClient(tproto::MessageWithOpcode* message, int timeoutMs) {
  loopback::ReceivedMessage received;
  if (!WaitForClient(static_cast<uint32_t>(message->GetOpcode()), &received, timeoutMs)) return false;
  return loopback::Decode(received, message);
}

bool TableTestEnv::Pump(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    net()->DealNetMsg();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void TableTestEnv::Frame() {
  services.clock.Advance(33);
  engine::Director::getInstance()->stepFrame();
}

void TableTestEnv::Advance(double seconds) {
  services.clock.Advance(static_cast<int64_t>(seconds * 1000));
  engine::Director::getInstance()->advance(seconds);
}
