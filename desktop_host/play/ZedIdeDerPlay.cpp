// gameclient --play 7001: games of ZedIdeDer against the scripted server and its
// opponent (ZHZDealer.h) which deals at every ready. The local player lays out at
// random, readies (which asks for a table), and moves by the client's own
// router (ZHZSeatDriver.h); every move, fight, leader death and the result are
// printed, and the next game follows from the result panel's continue button.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Chessboard.h"
#include "GameLogic.h"
#include "GameTable.h"
#include "MyDialog.h"
#include "ResultPanel.h"
#include "ZHZCommon.h"
#include "ZHZDealer.h"
#include "ZHZSeatDriver.h"
#include "ZedIdeDer/zhz_messages.h"
#include "play/GamePlay.h"

namespace {

using namespace ZedIdeDer;

// A game that has not ended after this many moves of the local player is given up.
const int kMaxMoves = 6;

class ZedIdeDerPlay : public IGamePlay {
 public:
  TableSeating Seating() const override { return ScriptedTable::Opponents(2, 0, 1); }

  void ScriptServer(ScriptedTable& server) override {
    server_ = &server;
    server.OnClientSends(MSG_ZHZ_READY_REQUEST::kOpcode,
                         [this](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
                           std::lock_guard<std::mutex> lock(mutex_);
                           ZHZDealer::Options options;
                           options.seed = 7001 + static_cast<uint32_t>(deals_) * 13;
                           options.firstChair = deals_ % 2;
                           ++deals_;
                           dealer_.reset(new ZHZDealer(options));
                           printed_ = 0;
                           Reply(dealer_->OnReady(Payload(m)), out);
                         });
    for (uint32_t opcode : {MSG_ZHZ_MOVE_REQUEST::kOpcode, MSG_ZHZ_DRAW_REQUEST::kOpcode,
                            MSG_ZHZ_DRAW_ANSWER::kOpcode, MSG_ZHZ_GIVEUP_REQUEST::kOpcode}) {
      server.OnClientSends(opcode,
                           [this](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
                             std::lock_guard<std::mutex> lock(mutex_);
                             if (dealer_) Reply(dealer_->OnRequest(Payload(m)), out);
                           });
    }
  }

  // Lays out at random and readies, which asks for a table.
  void Unseated(PlayContext& context) override {
    GameTable* table = dynamic_cast<GameTable*>(context.table);
    if (table == nullptr || table->board() == nullptr) return;
    if (table->board()->phase() != Chessboard::PHASE_LAYOUT || context.seconds < 0.5) return;
    std::string layout;
    GameLogic::RandomLayout(layout);
    table->board()->Layout_putData(0, layout);
    context.say("[指挥者] laid out at random; ready");
    Events().DispatchEvent(EVENT_LAYOUT_READY);  // the ready button
  }

  void Frame(PlayContext& context) override {
    GameTable* table = dynamic_cast<GameTable*>(context.table);
    if (table == nullptr || table->board() == nullptr) return;
    Print(context);
    Chessboard* board = table->board();
    if (board->phase() == Chessboard::PHASE_LAYOUT && context.seconds - last_ > 1.0) {
      last_ = context.seconds;
      Events().DispatchEvent(EVENT_LAYOUT_READY);
    }
    if (board->phase() == Chessboard::PHASE_MY_TURN && context.seconds - last_ > 0.3 &&
        board->Move_getAnimationLeftTime() == 0) {
      last_ = context.seconds;
      if (moves_ >= kMaxMoves) {
        context.say("[指挥者] no end in sight: giving up");
        Events().DispatchEvent(EVENT_GIVEUP_CONFIRM);
      } else if (!ZHZSeatDriver(board).Move()) {
        Events().DispatchEvent(EVENT_GIVEUP_CONFIRM);
      } else {
        ++moves_;
      }
    }
    if (auto* result = dynamic_cast<ResultPanel*>(MyDialogBase::find(ResultPanel::kId))) {
      if (context.seconds - last_ > 2.0) {
        last_ = context.seconds;
        ++games_;
        moves_ = 0;
        context.say("[指挥者] result: " + std::string(result->outcome() == 1   ? "win"
                                                      : result->outcome() == 2 ? "loss"
                                                                               : "draw"));
        result->onButton(EVENT_RESULT_CONTINUE);  // the next game
      }
    }
  }

  int HandsPlayed() const override { return games_; }

  // A game on is given back whole: the board, the dead leaders and the turn.
  std::vector<loopback::Bytes> Restore() override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!dealer_ || dealer_->stage() != ZHZDealer::kPlaying) return {};
    const ZHZDealer::Payload state = dealer_->GameStates();
    return {loopback::Bytes(state.begin(), state.end())};
  }

 private:
  static ZHZDealer::Payload Payload(const loopback::ReceivedMessage& m) {
    return ZHZDealer::Payload(m.payload.begin(), m.payload.end());
  }
  void Reply(const std::vector<ZHZDealer::Payload>& payloads, std::vector<loopback::Outgoing>* out) {
    for (const ZHZDealer::Payload& payload : payloads) {
      out->push_back({server_->TableRoute(), loopback::Bytes(payload.begin(), payload.end())});
    }
  }
  void Print(PlayContext& context) {
    std::vector<std::string> lines;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!dealer_) return;
      const std::vector<std::string>& log = dealer_->log();
      for (; printed_ < log.size(); ++printed_) lines.push_back(log[printed_]);
    }
    for (const std::string& line : lines) context.say("[指挥者] " + line);
  }

  ScriptedTable* server_ = nullptr;
  std::mutex mutex_;
  std::unique_ptr<ZHZDealer> dealer_;
  size_t printed_ = 0;
  int deals_ = 0;  // the server's games, under mutex_
  int games_ = 0;
  int moves_ = 0;  // the local player's moves this game
  double last_ = 0;
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(trelon::PID_ZEDIDEDER,
                          [] { return std::unique_ptr<IGamePlay>(new ZedIdeDerPlay); });
