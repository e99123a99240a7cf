#include "DesktopLobby.h"

#include <climits>
#include <ctime>

#include "testkit/SampleLogin.h"
#include "tproto/Payload.h"

namespace {

trelon::TGD_ROOM room(int gameId, const char* name, int grade, int baseScore, int minGold, int maxGold,
                      int kind) {
  trelon::TGD_ROOM r;
  r.gameId = gameId;
  r.name = name;
  r.grade = grade;
  r.baseScore = baseScore;
  r.minGold = minGold;
  r.maxGold = maxGold;
  r.kind = kind;
  return r;
}

}  // namespace

trelon::MSG_LOBBY_LOGIN_REPLY DesktopLobby::LoginReply() {
  // The tests' sample player, with today's time and the lobby's full set of rooms.
  trelon::MSG_LOBBY_LOGIN_REPLY reply = testkit::SampleLoginReply();
  reply.serverTime = static_cast<unsigned>(time(nullptr));
  reply.vip->expireTime = static_cast<unsigned>(time(nullptr)) + 30 * 86400u;
  reply.roomList->rooms.clear();
  auto& rooms = reply.roomList->rooms;
  rooms.push_back(room(5001, "新手场", 1, 10, 0, 20000, 2));
  rooms.push_back(room(5001, "初级场", 2, 50, 2000, 100000, 2));
  rooms.push_back(room(5001, "高级场", 3, 200, 20000, 0, 2));
  rooms.push_back(room(6007, "新手场", 1, 10, 0, 20000, 1));
  rooms.push_back(room(6007, "高级场", 3, 100, 10000, 0, 1));
  rooms.push_back(room(5002, "初级场", 1, 20, 1000, 50000, 9));
  rooms.push_back(room(5008, "初级场", 1, 50, 5000, 0, 9));
  return reply;
}

std::unique_ptr<DesktopLobby> DesktopLobby::Start(std::string* error) {
  std::unique_ptr<DesktopLobby> lobby(new DesktopLobby());
  loopback::ServerOptions options;
  options.max_lifetime_ms = INT_MAX;  // the host decides when the run ends
  options.max_messages = SIZE_MAX;
  lobby->server_.reset(new loopback::LoopbackServer(options));
  trelon::MSG_LOBBY_LOGIN_REPLY reply = LoginReply();
  lobby->rooms_ = static_cast<int>(reply.roomList->rooms.size());
  loopback::Script script;
  script.Expect(10030001, loopback::Route{0, 0, 1003})
      .Reply(loopback::Route{0, 0, 1003}, tproto::EncodePayload(reply));
  lobby->server_->SetScript(script);
  if (!lobby->server_->Start()) {
    *error = "cannot listen on 127.0.0.1";
    return nullptr;
  }
  return lobby;
}
