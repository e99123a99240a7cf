// gameclient --play 7002: regular games of Chinese chess against the scripted
// server and its opponent (ChessReferee.h) on the in-process server. The local
// player takes the start menu's regular game and then moves by the board's own
// rules core (ChessSeatDriver.h), tapping stone and target; every move and the
// result are printed, and the end panel's continue starts the next game.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ChessGame.h"
#include "ChessPanels.h"
#include "ChessPlayer.h"
#include "ChessReferee.h"
#include "ChessSeatDriver.h"
#include "GameEngine/CTableBase.h"
#include "loopback_server/Messages.h"
#include "play/GamePlay.h"

namespace {

using namespace CCHESS;

const uint32_t kClientOpcodes[] = {
    MSG_CHESS_SELECT_REQUEST::kOpcode,         MSG_CHESS_MOVESTONE_REQUEST::kOpcode,
    MSG_CCHESS_BOARDDATA_REQUEST::kOpcode,     MSG_CCHESS_GOBACK_REQUEST::kOpcode,
    MSG_CCHESS_PEACE_REQUEST::kOpcode,         MSG_CCHESS_SELECT_GOBACK_REQUEST::kOpcode,
    MSG_CCHESS_SELECT_GIVEUP_REQUEST::kOpcode, MSG_CCHESS_SELECT_PEACE_REQUEST::kOpcode,
};

class ChineseChessPlay : public IGamePlay {
 public:
  TableSeating Seating() const override { return ScriptedTable::Opponents(2, 0, 1); }

  void ScriptServer(ScriptedTable& server) override {
    server_ = &server;
    for (uint32_t opcode : kClientOpcodes) {
      server.OnClientSends(
          opcode, [this](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!referee_) return;
            for (const ChessReferee::Payload& reply :
                 referee_->OnRequest(std::string(m.payload.begin(), m.payload.end())))
              out->push_back({server_->TableRoute(), loopback::Bytes(reply.begin(), reply.end())});
          });
    }
    // Every ready starts the next game: the board for the local player.
    server.OnClientSends(trelon::MSG_TABLE_READY_REQUEST::kOpcode,
                         [this](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
                           trelon::MSG_TABLE_READY_NOTIFY ready;
                           ready.userId = ScriptedTable::kLocalUserId;
                           out->push_back({server_->TableRoute(), loopback::Encode(ready)});
                           std::lock_guard<std::mutex> lock(mutex_);
                           ChessReferee::Options options;
                           options.seed = 7002 + static_cast<uint32_t>(deals_) * 13;
                           options.opponentPicksRed = deals_ % 2 == 1;
                           ++deals_;
                           options.maxPlies = 300;
                           referee_.reset(new ChessReferee(options));
                           printed_ = 0;
                           for (const ChessReferee::Payload& p : referee_->Start())
                             out->push_back({server_->TableRoute(), loopback::Bytes(p.begin(), p.end())});
                         });
  }

  void Unseated(PlayContext& context) override {
    // The start menu: a regular game.
    auto* table = dynamic_cast<CChessGame*>(context.table);
    if (table == nullptr || table->GetGameStart() == nullptr || chosen_) return;
    chosen_ = true;
    context.say("[中国象棋] 常规棋局");
    table->GetGameStart()->Press(2);
  }

  void Frame(PlayContext& context) override {
    auto* table = dynamic_cast<CChessGame*>(context.table);
    if (table == nullptr) return;
    Print(context);
    if (context.seconds - lastMove_ < 0.4) return;
    if (driver_.Act(table->GetLocalView())) lastMove_ = context.seconds;
    CChessGameEnd* end = table->GetGameEnd();
    if (end != nullptr && end->isVisible() && context.seconds - lastMove_ > 2.0) {
      ++games_;
      lastMove_ = context.seconds;
      end->Press("againBtn");  // the next game
    }
  }

  int HandsPlayed() const override { return games_; }

  // The colour choice or the game on. Not while the referee waits for the
  // board the client sends back at once: a reconnect there has nothing to give.
  std::vector<loopback::Bytes> Restore() override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!referee_ ||
        (referee_->stage() != ChessReferee::kColours && referee_->stage() != ChessReferee::kPlaying))
      return {};
    const ChessReferee::Payload state = referee_->Reconnect();
    return {loopback::Bytes(state.begin(), state.end())};
  }

 private:
  void Print(PlayContext& context) {
    std::vector<std::string> lines;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!referee_) return;
      const std::vector<std::string>& log = referee_->log();
      for (; printed_ < log.size(); ++printed_) lines.push_back(log[printed_]);
    }
    for (const std::string& line : lines) context.say("[中国象棋] " + line);
  }

  ScriptedTable* server_ = nullptr;
  std::mutex mutex_;
  std::unique_ptr<ChessReferee> referee_;
  size_t printed_ = 0;
  int deals_ = 0;  // the server's games, under mutex_
  int games_ = 0;
  bool chosen_ = false;
  ChessSeatDriver driver_{7002};
  double lastMove_ = 0;
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(trelon::PID_CHINESE_CHESS,
                          [] { return std::unique_ptr<IGamePlay>(new ChineseChessPlay); });
