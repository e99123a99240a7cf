/*
 * Logs the real client in to a loopback server, seats it at a table and lets a test exchange
 * messages with it step by step. Waiting goes through Pump, which dispatches network messages on
 * the calling thread until a condition holds or real time runs out. The constructor must have
 * logged in before EnterRoom or SeatAt can succeed. Drain counts sentinel messages in both
 * directions to know that traffic has settled, while WaitForClient remembers per opcode how many
 * sent messages a test has already taken.
 */
#include "TableTestEnv.h"

#include <chrono>
#include <thread>

#include "GameEngine/CTableBase.h"
#include "GameEngine/CTableScene.h"
#include "GameEngine/IUser.h"
#include "UI/TipDialog.h"
#include "UI/Toast.h"
#include "UI/WaitingLayer.h"
#include "engine/engine.h"
#include "loopback_server/Messages.h"

namespace {

// Walks the scene depth first, so texts come in scene graph order. A dialog or waiting layer adds
// its own label and ends the descent there; a toast adds only the labels directly beneath it. A
// null node, as when no scene is running, adds nothing.
void CollectShown(engine::Node* node, std::vector<std::string>* texts) {
  if (!node) return;
  if (auto* dialog = dynamic_cast<CTipDialog*>(node)) {
    if (dialog->getLabel()) texts->push_back("dialog:" + dialog->getLabel()->getString());
    return;
  }
  if (auto* waiting = dynamic_cast<CWaitingLayer*>(node)) {
    if (waiting->getLabel()) texts->push_back("waiting:" + waiting->getLabel()->getString());
    return;
  }
  const bool toast = dynamic_cast<CToast*>(node) != nullptr;
  for (engine::Node* child : node->getChildren()) {
    if (toast) {
      if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) texts->push_back("toast:" + label->getString());
    } else {
      CollectShown(child, texts);
    }
  }
}

// An opcode nobody handles: its arrival tells that everything pushed before it
// has been dispatched.
const uint32_t kSentinelOpcode = 10329999;

}  // namespace

// Each early return leaves loggedIn_ false, which makes EnterRoom and SeatAt return false later.
// The config is written once the server has started and its port can be read, and before the
// client's network starts. The sentinel listener is in place before any message can arrive.
TableTestEnv::TableTestEnv() {
  services.runScene();
  server_.reset(new loopback::LoopbackServer());
  scripted_.reset(new ScriptedTable(server_.get()));
  if (!server_->Start()) return;
  services.writeConfigFor("127.0.0.1", server_->port());
  net()->AddListener(kSentinelOpcode, [this](int32_t, int32_t, int64_t, int64_t) { ++sentinelsSeen_; }, nullptr, 0);
  if (net()->Start() != 0) return;
  loggedIn_ = Pump([this] { return net()->IsLogined(); });
}

TableTestEnv::~TableTestEnv() {
  // The running scene (and the table on it) goes before the services it uses.
  engine::Director::getInstance()->replaceScene(engine::Scene::create());
  // Carries out the pending replacement; without this frame the old table would still be on the
  // stage during the shutdown below.
  engine::Director::getInstance()->stepFrame();
  // The socket thread reads the test's clock: it ends before the clock does.
  net()->Shutdown();
  server_->Stop();
}

CNetManage* TableTestEnv::net() const { return static_cast<CNetManage*>(INetManage::shareNetMgr()); }

bool TableTestEnv::EnterRoom(trelon::PID pid, const TableSeating& seating) {
  scripted_->SetSeating(pid, seating);
  if (!loggedIn_) return false;
  // Remembered so that the final check can tell a new table from the old one still standing.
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
  // The listener captures locals of this call by reference, so it is unlinked before the function
  // can return, on a timeout as well.
  host.Unlink();
  if (!replied) return false;
  Frame();  // the scene change: the table enters the stage and resumes dispatch
  return table() != nullptr && table() != previous;
}

bool TableTestEnv::SeatAt(trelon::PID pid, const TableSeating& seating) {
  if (!EnterRoom(pid, seating)) return false;
  // A non-zero table id shows that the local player has been seated; Drain then lets the remaining
  // traffic of the welcome through.
  return Pump([] { return IUser::shareLocalUser()->getTableId() != 0; }) && Drain();
}

std::vector<std::string> TableTestEnv::Shown() const {
  std::vector<std::string> texts;
  CollectShown(engine::Director::getInstance()->getRunningScene(), &texts);
  return texts;
}

CTableBase* TableTestEnv::table() const { return CTableScene::RunningTable(); }

void TableTestEnv::ServerSends(tproto::MessageWithOpcode& message) { ServerSends(message, TableRoute()); }

void TableTestEnv::ServerSends(tproto::MessageWithOpcode& message, const loopback::Route& route) {
  ServerSendsBytes(loopback::Encode(message), route);
}

void TableTestEnv::ServerSendsBytes(const loopback::Bytes& payload, const loopback::Route& route) {
  scripted_->PushBytes(payload, route);
}

bool TableTestEnv::ServerSendsAndWait(tproto::MessageWithOpcode& message) {
  return ServerSendsAndWait(message, TableRoute());
}

bool TableTestEnv::ServerSendsAndWait(tproto::MessageWithOpcode& message, const loopback::Route& route) {
  ServerSends(message, route);
  return Drain();
}

// On the third call wanted is 3: it sends a sentinel, waits until the server has logged three,
// then has the server push one back and waits until the listener has counted three. The push comes
// second so that answers the server gave to earlier client messages are ahead of it.
bool TableTestEnv::Drain() {
  // Both ways: what the client sent has reached the server, and what the server
  // sent has been dispatched.
  const int32_t wanted = ++sentinels_;
  // The payload is the bare opcode, low byte first: 10329999 is 0x9D9F8F, so the bytes are 8F 9F
  // 9D 00.
  const uint8_t sentinel[4] = {static_cast<uint8_t>(kSentinelOpcode), static_cast<uint8_t>(kSentinelOpcode >> 8),
                               static_cast<uint8_t>(kSentinelOpcode >> 16), static_cast<uint8_t>(kSentinelOpcode >> 24)};
  net()->Send(1003u, sentinel, sizeof sentinel);
  if (!Pump([&] { return CountSent(kSentinelOpcode) >= static_cast<size_t>(wanted); })) return false;
  ServerSendsBytes(loopback::MakePayload(kSentinelOpcode), loopback::Route{0, 0, 1003});
  return Pump([&] { return sentinelsSeen_ >= wanted; });
}

// Filters the server's record without consuming anything, so a message keeps its index;
// WaitForClient depends on that.
std::vector<loopback::ReceivedMessage> TableTestEnv::ClientSent(uint32_t opcode) const {
  std::vector<loopback::ReceivedMessage> out;
  for (const loopback::ReceivedMessage& m : server_->Received()) {
    if (m.opcode == opcode) out.push_back(m);
  }
  return out;
}

size_t TableTestEnv::CountSent(uint32_t opcode) const { return ClientSent(opcode).size(); }

// taken_ starts at 0 for a new opcode, so the first call returns message 0, even one sent before
// the call, and the next call waits for message 1. A timeout leaves the count alone, and a later
// call waits for the same message.
bool TableTestEnv::WaitForClient(uint32_t opcode, loopback::ReceivedMessage* received, int timeoutMs) {
  const size_t index = taken_[opcode];
  if (!Pump([&] { return CountSent(opcode) > index; }, timeoutMs)) return false;
  if (received) *received = ClientSent(opcode)[index];
  taken_[opcode] = index + 1;
  return true;
}

// The message counts as taken even when decoding fails, so a repeated call moves on to the next
// one.
bool TableTestEnv::WaitForClient(tproto::MessageWithOpcode* message, int timeoutMs) {
  loopback::ReceivedMessage received;
  if (!WaitForClient(static_cast<uint32_t>(message->GetOpcode()), &received, timeoutMs)) return false;
  return loopback::Decode(received, message);
}

// Dispatch and the condition come before the deadline check, so even a timeout of 0 gets one full
// round.
bool TableTestEnv::Pump(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // With dispatch paused for a scene change, messages would stay undelivered until the wait
    // timed out; the frame puts up the new table, which resumes dispatch.
    if (!net()->IsDispatchEnabled() && engine::Director::getInstance()->hasPendingScene()) Frame();
    net()->DealNetMsg();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// The clock moves first, so code run by the frame already sees the new time.
void TableTestEnv::Frame() {
  services.clock.Advance(33);
  engine::Director::getInstance()->stepFrame();
}

// The test clock jumps the whole way before the engine runs its frames: for 3.0 it gains 3000 ms
// at once. Fractions of a millisecond are cut off, so 0.0335 adds 33 ms.
void TableTestEnv::Advance(double seconds) {
  services.clock.Advance(static_cast<int64_t>(seconds * 1000));
  engine::Director::getInstance()->advance(seconds);
}
