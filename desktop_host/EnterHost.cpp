/*
 * Makes one attempt to enter a game's recommended room and reports how it ended. StartServer, when
 * used, prepares a scripted table and a login reply before the server listens. OnLoggedIn then
 * asks the lobby for the room, Frame polls until the player has a seat or time runs out, and
 * OnLobby handles a return to the lobby. Each outcome passes through Finish, after which Frame and
 * OnLobby do nothing.
 */
#include "EnterHost.h"

#include "DesktopLobby.h"
#include "GameEngine/CTableBase.h"
#include "GameEngine/CTableScene.h"
#include "GameEngine/GameTraits.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/IUser.h"
#include "GameEngine/RoomList.h"
#include "LobbyScene.h"
#include "RoomContainer.h"
#include "engine/engine.h"
#include "play/GamePlay.h"
#include "scripted_table/ScriptedTable.h"
#include "tproto/Payload.h"
#include "util/SingletonObject.h"
#include "util/StringFormat.h"

using Kestov::string_format2_t;

EnterHost::EnterHost(trelon::PID pid, std::function<void(const std::string&)> say)
    : pid_(pid), say_(std::move(say)), play_(CreateGamePlay(pid)) {}

EnterHost::~EnterHost() {
  // Members are destroyed in reverse order, play_ and table_ before server_, so the server is
  // stopped while both still exist.
  if (server_) server_->Stop();
}

bool EnterHost::StartServer(std::string* error) {
  loopback::ServerOptions options;
  options.max_lifetime_ms = 24 * 3600 * 1000;
  options.max_messages = 100000000;
  server_.reset(new loopback::LoopbackServer(options));
  table_.reset(new ScriptedTable(server_.get()));
  table_->SetSeating(pid_, play_->Seating());
  // The game's own answers: a table that asks its menu first seats the player
  // only once the server has answered the choice.
  play_->ScriptServer(*table_);
  // The sample lobby, with a room of the game when it lists none.
  trelon::MSG_LOBBY_LOGIN_REPLY login = DesktopLobby::LoginReply();
  bool listed = false;
  // Scans the whole list without stopping; once a room of the game is found, listed stays true.
  for (const auto& room : login.roomList->rooms) listed = listed || room.gameId == pid_;
  if (!listed) {
    trelon::TGD_ROOM room;
    room.gameId = pid_;
    room.name = "新手场";
    room.grade = 1;
    room.baseScore = 10;
    room.kind = trelon::GAME_KIND_CASINO;
    login.roomList->rooms.push_back(room);
  }
  // Encoded once and captured by value, so the handler owns its bytes after this function has
  // returned.
  const loopback::Bytes reply = tproto::EncodePayload(login);
  table_->OnClientSends(trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode,
                        [reply](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
                          out->push_back({ScriptedTable::LobbyRoute(), reply});
                        });
  // Listening starts only after the script and the login handler are in place, so the first client
  // already finds its answers.
  if (!server_->Start()) {
    *error = "cannot listen on 127.0.0.1";
    return false;
  }
  return true;
}

uint16_t EnterHost::port() const { return server_ ? server_->port() : 0; }

void EnterHost::OnLoggedIn() {
  // A repeated login must not ask for the room again. The flag is set before the checks below, so
  // a failed attempt is not retried either.
  if (entered_) return;
  entered_ = true;
  const char* name = GameTraits::GetGameName(pid_);
  const RoomList::GameInfo* game = Kestov::SingletonObjectT<RoomList>::instance().GetGameInfoByGameId(pid_);
  // A game missing from the list and a game with no recommended room both leave room null and end
  // the run with the same message.
  const trelon::TGD_ROOM* room = game ? CRoomContainer::GetTuiJianRoom(game->rooms) : nullptr;
  if (!room) {
    Finish(false, string_format2_t("[房间] the lobby recommends no room of %s (%d) for %d gold", name, pid_,
                                   IUser::shareLocalUser()->getGold()));
    return;
  }
  CLobbyScene* lobby = nullptr;
  if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
    // The lobby is looked for among the direct children of the running scene, and the first match
    // is kept.
    for (engine::Node* child : running->getChildren()) {
      if (!lobby) lobby = dynamic_cast<CLobbyScene*>(child);
    }
  }
  if (!lobby) {
    Finish(false, "[房间] the lobby is not on the screen");
    return;
  }
  say_(string_format2_t("[房间] entering the recommended room %s of %s (%d)%s", room->name.c_str(), name,
                        pid_, IsGameModuleBuilt(pid_) ? "" : ": not built here"));
  lobby->EnterRoom(pid_, room->grade);
}

void EnterHost::Frame(double frameSeconds) {
  // Time before the room was asked for is not counted, so the 15 s start with OnLoggedIn.
  if (!entered_ || finished_) return;
  seconds_ += frameSeconds;
  if (CTableBase* table = CTableScene::RunningTable()) {
    // For a game that is not built, reaching any running table already counts as success, since no
    // seat will follow.
    if (!IsGameModuleBuilt(pid_)) {
      Finish(true, string_format2_t("[入座] %s (%d) is not built here: its stand-in table",
                                    GameTraits::GetGameName(pid_), pid_));
      return;
    }
    IUser* user = IUser::shareLocalUser();
    // Both signs are needed: the user carries a table id and the table knows the player, whose
    // chair is then read.
    if (user->getTableId() != 0 && table->GetTablePlayerById(static_cast<int32_t>(user->getId()))) {
      ITablePlayer* self = table->GetTablePlayerById(static_cast<int32_t>(user->getId()));
      Finish(true, string_format2_t("[入座] seated at table %d of %s (%d), chair %d", user->getTableId(),
                                    GameTraits::GetGameName(pid_), pid_, self->GetChairId()));
      return;
    }
    // The table's own menu (the board games' game choice, a layout) comes before
    // the seat: the player answers it as --play does.
    PlayContext context;
    context.table = table;
    context.say = say_;
    context.seconds = seconds_;
    play_->Unseated(context);
  }
  // Checked after the seat, so a seat found in the very frame that passes 15 s still counts as
  // success. It also runs when no table is up.
  if (seconds_ > kSeatTimeout) Finish(false, "[入座] no seat after 15 s");
}

void EnterHost::OnLobby() {
  if (!entered_ || finished_) return;
  // The same event means success for a game that is not built and failure for one that is.
  if (!IsGameModuleBuilt(pid_)) {
    Finish(true,
           string_format2_t("[入座] %s (%d) is not built here: its stand-in table led back to the lobby",
                            GameTraits::GetGameName(pid_), pid_));
  } else {
    Finish(false, "[入座] the table sent the player back to the lobby");
  }
}

// Records the result that ExitCode turns into 0 or 1. Callers return right after it, so one line
// reports the outcome.
void EnterHost::Finish(bool seated, const std::string& line) {
  say_(line);
  seated_ = seated;
  finished_ = true;
}
