#include "DesktopLobby.h"

#include <climits>
#include <ctime>

#include "testkit/SampleLogin.h"
#include "tproto/Payload.h"

namespace {

// The platform's 21 games in the lists they show in: mahjong, poker (the card and
// board games), casino (the banker, betting and shooting games), in lobby order.
struct LobbyGame {
  trelon::PID gameId;
  trelon::GameKind kind;
};
constexpr LobbyGame kLobbyGames[] = {
    {trelon::PID_GUOBIAO_2P, trelon::GAME_KIND_MAHJONG},
    {trelon::PID_LANGFANG, trelon::GAME_KIND_MAHJONG},
    {trelon::PID_BAZHOU, trelon::GAME_KIND_MAHJONG},
    {trelon::PID_SHIJIAZHUANG, trelon::GAME_KIND_MAHJONG},
    {trelon::PID_ANGUO, trelon::GAME_KIND_MAHJONG},
    {trelon::PID_RENQIU, trelon::GAME_KIND_MAHJONG},
    {trelon::PID_TANGSHAN_MJ, trelon::GAME_KIND_MAHJONG},
    {trelon::PID_ZHANGJIAKOU, trelon::GAME_KIND_MAHJONG},
    {trelon::PID_HANDAN, trelon::GAME_KIND_MAHJONG},
    {trelon::PID_CHENGDE, trelon::GAME_KIND_MAHJONG},
    {trelon::PID_XINGTAI, trelon::GAME_KIND_MAHJONG},
    {trelon::PID_GUOBIAO, trelon::GAME_KIND_MAHJONG},
    {trelon::PID_LORD, trelon::GAME_KIND_POKER},
    {trelon::PID_TSDC, trelon::GAME_KIND_POKER},
    {trelon::PID_ZEDIDEDER, trelon::GAME_KIND_POKER},
    {trelon::PID_CHINESE_CHESS, trelon::GAME_KIND_POKER},
    {trelon::PID_NIUNIU, trelon::GAME_KIND_CASINO},
    {trelon::PID_TYG, trelon::GAME_KIND_CASINO},
    {trelon::PID_TRSX, trelon::GAME_KIND_CASINO},
    {trelon::PID_TEXAS, trelon::GAME_KIND_CASINO},
    {trelon::PID_FISH, trelon::GAME_KIND_CASINO},
};

struct LobbyRoom {
  const char* name;
  int grade;
  int baseScore;
  int minGold;
  int maxGold;  // 0: no ceiling
};
// Every game has the beginners' room, which the sample player's 3000 gold enters;
// a few games show the higher rooms too, one of them above that gold.
constexpr LobbyRoom kBeginners = {"新手场", 1, 10, 0, 20000};
struct MoreRooms {
  trelon::PID gameId;
  LobbyRoom room;
};
constexpr MoreRooms kMoreRooms[] = {
    {trelon::PID_LORD, {"初级场", 2, 50, 2000, 100000}},
    {trelon::PID_LORD, {"高级场", 3, 200, 20000, 0}},
    {trelon::PID_LANGFANG, {"高级场", 3, 100, 10000, 0}},
    {trelon::PID_NIUNIU, {"初级场", 2, 20, 1000, 50000}},
    {trelon::PID_TEXAS, {"初级场", 2, 50, 5000, 0}},
};

trelon::TGD_ROOM room(const LobbyGame& game, const LobbyRoom& room) {
  trelon::TGD_ROOM r;
  r.gameId = game.gameId;
  r.name = room.name;
  r.grade = room.grade;
  r.baseScore = room.baseScore;
  r.minGold = room.minGold;
  r.maxGold = room.maxGold;
  r.kind = game.kind;
  return r;
}

}  // namespace

trelon::MSG_LOBBY_LOGIN_REPLY DesktopLobby::LoginReply() {
  // The tests' sample player, with today's time and the whole platform's rooms.
  trelon::MSG_LOBBY_LOGIN_REPLY reply = testkit::SampleLoginReply();
  reply.serverTime = static_cast<unsigned>(time(nullptr));
  reply.vip->expireTime = static_cast<unsigned>(time(nullptr)) + 30 * 86400u;
  auto& rooms = reply.roomList->rooms;
  rooms.clear();
  for (const LobbyGame& game : kLobbyGames) {
    rooms.push_back(room(game, kBeginners));
    for (const MoreRooms& more : kMoreRooms) {
      if (more.gameId == game.gameId) rooms.push_back(room(game, more.room));
    }
  }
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
