#include "NetFixture.h"

#include <chrono>
#include <thread>

#include "GameEngine/IUser.h"
#include "engine/engine.h"
#include "tproto/Serializer.h"

loopback::Bytes PayloadOf(tproto::MessageWithOpcode& message) {
  Kestov::Serializer sr;
  message.SerializeWithSR(sr);
  return loopback::Bytes(sr.Start(), sr.Start() + sr.Used());
}

bool ParseReceived(const loopback::ReceivedMessage& received, tproto::MessageWithOpcode& message) {
  const uint8_t* p = received.payload.data();
  return message.Unserialize(p, p + received.payload.size());
}

trelon::MSG_LOBBY_LOGIN_REPLY SampleLoginReply() {
  trelon::MSG_LOBBY_LOGIN_REPLY reply;
  reply.userId = 7001u;
  reply.serverTime = 1700000300u;
  reply.baseInfo->nickName = "玩家甲";
  reply.baseInfo->sex = 2;
  // No head, as the agent has none: the login sends no profile report.
  reply.coins->amountByCurrency[1] = 3000;
  reply.vip->level = 1;
  reply.vip->expireTime = 1800000000u;
  reply.checkIn->totalDays = 4;
  reply.checkIn->canCheckInToday = true;
  reply.checkIn->todayGold = 300;
  reply.checkIn->tomorrowGold = 400;
  reply.relief->claimsPerDay = 3;
  reply.relief->claimsLeft = 2;
  reply.relief->goldPerClaim = 1500;
  reply.flags->firstChargeOpen = true;
  reply.gameState->domainId = 0;
  auto room = [](int game, const char* name, int grade, int kind) {
    trelon::TGD_ROOM r;
    r.gameId = game;
    r.name = name;
    r.grade = grade;
    r.baseScore = 10 * grade;
    r.kind = kind;
    return r;
  };
  reply.roomList->rooms.push_back(room(5001, "新手场", 1, 2));
  reply.roomList->rooms.push_back(room(6007, "新手场", 1, 1));
  reply.roomList->rooms.push_back(room(5001, "高级场", 3, 2));
  reply.roomList->rooms.push_back(room(5002, "初级场", 1, 9));
  return reply;
}

void NetFixture::TearDown() {
  // The socket thread reads the test's clock: it ends before the clock does.
  net()->Shutdown();
  if (server) server->Stop();
}

void NetFixture::StartServer(const loopback::Script& script, const std::map<int, loopback::Script>& perConnection,
                             loopback::ServerOptions options) {
  server.reset(new loopback::LoopbackServer(options));
  server->SetScript(script);
  for (const auto& entry : perConnection) server->SetScriptFor(entry.first, entry.second);
  ASSERT_TRUE(server->Start());
  env.writeConfigFor("127.0.0.1", server->port());
}

void NetFixture::StartLoginServer() {
  trelon::MSG_LOBBY_LOGIN_REPLY reply = SampleLoginReply();
  StartServer(loopback::Script().Expect(10030001, kLobbyRoute).Reply(kLobbyRoute, PayloadOf(reply)));
}

bool NetFixture::PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    net()->DealNetMsg();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool NetFixture::StartAndLogIn() {
  if (net()->Start() != 0) return false;
  return PumpUntil([this] { return net()->IsLogined(); });
}

void NetFixture::Push(tproto::MessageWithOpcode& message, const loopback::Route& route, int connection) {
  server->Push(connection, route, PayloadOf(message));
}

void NetFixture::PushAndHandle(tproto::MessageWithOpcode& message, const loopback::Route& route,
                               int connection) {
  const int32_t opcode = message.GetOpcode();
  int handled = 0;
  int32_t id = net()->AddListener(opcode, [&](int32_t, int32_t, int64_t, int64_t) { ++handled; }, nullptr,
                                  -100);
  Push(message, route, connection);
  EXPECT_TRUE(PumpUntil([&] { return handled > 0; })) << "opcode " << opcode;
  net()->RemoveListener(id);
}

void NetFixture::Watch(int32_t eventId) {
  net()->AddListener(eventId, [this](int32_t e, int32_t, int64_t, int64_t) { ++counts_[e]; }, nullptr, 0);
}

int NetFixture::Count(int32_t eventId) const {
  auto it = counts_.find(eventId);
  return it == counts_.end() ? 0 : it->second;
}
