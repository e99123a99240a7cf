/*
 * Runs one game's play from login to finish, with two clocks driven from the frame loop.
 * StartServer scripts the loopback server before it starts listening, OnLoggedIn asks for the
 * game's room, and Frame then advances the server's side before the player's. Login answers run on
 * the server's thread and learn from the atomic serverSeated_, set by ServeFrame, whether the
 * player has sat down. Frame or OnLobby sets finished_, after which Frame does nothing.
 */
#include "play/PlayHost.h"

#include "GameEngine/CTableBase.h"
#include "GameEngine/CTableScene.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/IUser.h"
#include "GameEngine/IGameModule.h"
#include "GameEngine/GameTraits.h"
#include "engine/engine.h"
#include "loopback_server/Messages.h"
#include "testkit/SampleLogin.h"

PlayHost::PlayHost(trelon::PID pid, int hands, std::function<void(const std::string&)> say, double dropEvery)
    : pid_(pid), hands_(hands), say_(std::move(say)), play_(CreateGamePlay(pid)), dropEvery_(dropEvery) {}

PlayHost::~PlayHost() {
  host_.Unlink();
  // The server's handlers hold raw pointers to table_, play_ and serverSeated_, and members are
  // destroyed in reverse order, table_ before server_, so the server has to stop first.
  if (server_) server_->Stop();
}

bool PlayHost::StartServer(std::string* error) {
  loopback::ServerOptions options;
  options.max_lifetime_ms = 24 * 3600 * 1000;
  options.max_messages = 100000000;
  server_.reset(new loopback::LoopbackServer(options));
  table_.reset(new ScriptedTable(server_.get()));
  table_->SetSeating(pid_, play_->Seating());
  play_->ScriptServer(*table_);
  AnswerRelogin();
  if (!server_->Start()) {
    *error = "cannot listen on 127.0.0.1";
    return false;
  }
  return true;
}

uint16_t PlayHost::port() const { return server_ ? server_->port() : 0; }

void PlayHost::OnLoggedIn() {
  // A login repeated after a dropped connection must not request the room again.
  if (entered_) return;
  entered_ = true;
  INetManage* net = INetManage::shareNetMgr();
  auto say = say_;
  // The lobby on the screen takes the reply: on success it pauses dispatch and
  // the table scene replaces it.
  net->AddListener(
      trelon::MSG_LOBBY_ENTER_SCENE_REPLY::kOpcode,
      [say, this](int32_t, int32_t, int64_t, int64_t) {
        host_.Unlink();
        // Domain 0 after the reply means no room was entered, which ends the run.
        if (IUser::shareLocalUser()->getDomainId() == 0) {
          say("[房间] entering the room was refused");
          finished_ = true;
        }
      },
      &host_, -1);
  say_(std::string("[房间] entering ") + GameTraits::GetGameName(pid_) + " (" + std::to_string(pid_) + ")" +
       (IsGameModuleBuilt(pid_) ? "" : ": not built here"));
  trelon::MSG_LOBBY_ENTER_SCENE_REQUEST request;
  request.gameId = pid_;
  net->SendToLobby(request);
}

void PlayHost::AnswerRelogin() {
  ScriptedTable* table = table_.get();
  IGamePlay* play = play_.get();
  const trelon::PID pid = pid_;
  std::atomic<bool>* seated = &serverSeated_;
  // On the server's thread, which holds the server's own lock: what it reads
  // of the server comes from the frames.
  table_->OnClientSends(
      trelon::MSG_LOBBY_LOGIN_REQUEST::kOpcode,
      [table, play, pid, seated](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
        trelon::MSG_LOBBY_LOGIN_REPLY reply = testkit::SampleLoginReply();
        std::vector<loopback::Bytes> restore;
        // Before the player sits down restore stays empty, so a first login gets the plain reply
        // without a table to return to.
        if (*seated) restore = play->Restore();
        const TableSeating seating = table->seating();
        if (!restore.empty()) {
          reply.gameState->domainId = static_cast<int32_t>(kTableDomain);
          reply.gameState->sceneId = static_cast<int32_t>(kTableScene);
          reply.gameState->tableId = seating.tableId;
          reply.gameState->gameId = pid;
        }
        out->push_back({ScriptedTable::LobbyRoute(), loopback::Encode(reply)});
        if (restore.empty()) return;
        // Back at the running game: everybody is playing, and the hand is as it stands.
        TableSeating playing = seating;
        // Replaces the whole state with 2048 (bit 11) in this copy; the table's own seating keeps
        // its values for later logins.
        playing.localState = 1 << 11;
        for (TableSeat& seat : playing.opponents) seat.state = 1 << 11;
        trelon::MSG_TABLE_WELCOME_NOTIFY welcome = ScriptedTable::Welcome(playing);
        out->push_back({table->TableRoute(), loopback::Encode(welcome)});
        for (loopback::Bytes& payload : restore) out->push_back({table->TableRoute(), std::move(payload)});
      });
}

void PlayHost::ServeFrame(double frameSeconds) {
  if (!server_) return;
  // served_ goes from -1 to 0 on the frame that first sees the join request, so Serve starts at 0
  // and frame time is added from the next frame on.
  if (served_ < 0) {
    if (server_->CountReceived(trelon::MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode) == 0) return;
    served_ = 0;
    serverSeated_ = true;
  } else {
    served_ += frameSeconds;
  }
  play_->Serve(*table_, served_);
  // The drop waits for a hand to be on; the clock is the frames', not the wall's.
  if (dropEvery_ <= 0 || (sinceDrop_ += frameSeconds) < dropEvery_ || play_->Restore().empty()) return;
  // Between hands sinceDrop_ keeps growing. With an interval of 10 and a hand starting at 13, the
  // drop comes at 13 and the next at 23 or later.
  sinceDrop_ = 0;
  ++drops_;
  say_("[服务器] dropping the connection mid-hand (" + std::to_string(drops_) + ")");
  server_->CloseConnection(server_->Connections() - 1);
}

void PlayHost::Frame(double frameSeconds) {
  if (finished_) return;
  ServeFrame(frameSeconds);
  CTableBase* table = CTableScene::RunningTable();
  if (!table) return;
  // Counts only frames with a running table, unlike the server's clock above.
  seconds_ += frameSeconds;
  PlayContext context;
  context.table = table;
  context.say = say_;
  context.seconds = seconds_;
  // seated_ is never cleared, so a reconnect does not call OnSeated again.
  if (!seated_ && IUser::shareLocalUser()->getTableId() != 0) {
    seated_ = true;
    play_->OnSeated(context);
  }
  if (seated_) {
    play_->Frame(context);
  } else {
    play_->Unseated(context);
  }
  const int played = play_->HandsPlayed();
  if (played != reported_) {
    reported_ = played;
    say_("[牌局] hands played: " + std::to_string(played));
  }
  // With hands_ at 0 there is no hand limit, and only Done or a return to the lobby ends the run.
  if ((hands_ > 0 && played >= hands_) || play_->Done()) finished_ = true;
}

void PlayHost::OnLobby() {
  lobby_ = true;
  // A lobby shown before the room was requested is only the starting point, not the end.
  if (entered_) finished_ = true;
}

int PlayHost::ExitCode() const {
  if (!HasGamePlay(pid_)) return seated_ || (lobby_ && !IsGameModuleBuilt(pid_)) ? 0 : 1;
  // Asked for 3 hands, a run that ends after 2 returns 1.
  return hands_ > 0 && play_->HandsPlayed() >= hands_ ? 0 : 1;
}
