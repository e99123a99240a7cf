// gameclient --play 5007: games of the Tangshan climbing game by the client's
// panels and hints against the scripted server and its three opponents
// (TsdcDealer.h) on the in-process server. The local player declares when it
// can, and the games take turns: dark play, an opponent's pingxuan that the local
// player kicks, a mengxuan or a chengchu of its own. It prints the local hand,
// every declaration, play and the result, and plays on, one game after the other,
// for as many games as the host asks.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GameEngine/CTableBase.h"
#include "TsdcDealer.h"
#include "TsdcGame.h"
#include "TsdcGameEnd.h"
#include "TsdcSeatDriver.h"
#include "play/DealerPlay.h"
#include "play/GamePlay.h"

namespace {

class TsdcPlay : public IGamePlay {
 public:
  TableSeating Seating() const override { return ScriptedTable::Opponents(4, 0, 3); }

  void ScriptServer(ScriptedTable& server) override {
    server_ = &server;
    AnswerWithDealer(server,
                     {trelon::MSG_TSDC_SURE_REQUEST::kOpcode, trelon::MSG_TSDC_CHUAI_REQUEST::kOpcode,
                      trelon::MSG_TSDC_PUSHCARD_REQUEST::kOpcode, trelon::MSG_TSDC_AUTO_REQUEST::kOpcode},
                     mutex_, dealer_);
    // Every ready starts the next game.
    server.OnClientSends(trelon::MSG_TABLE_READY_REQUEST::kOpcode,
                         [this](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
                           std::lock_guard<std::mutex> lock(mutex_);
                           TsdcDealer::Options options;
                           options.seed = 5007 + static_cast<uint32_t>(deals_) * 7;
                           options.pingxuanBy = deals_ % 2 == 1 ? 1 : -1;
                           ++deals_;
                           options.partnerFollows = true;
                           dealer_.reset(new TsdcDealer(options));
                           printed_ = 0;
                           SendOnTable(*server_, dealer_->Deal(), out);
                         });
  }

  void Frame(PlayContext& context) override {
    TSDC::CTsdcGame* table = dynamic_cast<TSDC::CTsdcGame*>(context.table);
    if (table == nullptr) return;
    if (!driver_ || driverTable_ != table) {
      driverTable_ = table;
      driver_.reset(new TsdcSeatDriver(table, [](double) {}));
    }
    Print(context);
    // The local player moves when its widgets ask it to, a little after the last
    // move as a player would; the cannot-beat prompt passes by itself.
    if (context.seconds - lastMove_ < 0.3) return;
    TsdcSeatDriver::Choices choices;
    choices.declare = hands_ % 2 == 0;
    choices.answer = 1;
    TsdcSeatDriver::Move move = TsdcSeatDriver::kNothing;
    driver_->Act(choices, &move);
    if (move != TsdcSeatDriver::kNothing) lastMove_ = context.seconds;
    if (TSDC::CTsdcGameEnd* end = table->GetGameEnd()) {
      if (end->isVisible() && context.seconds - lastMove_ > 2.0) {
        ++hands_;
        lastMove_ = context.seconds;
        end->OnContinueClick();  // the next game
      }
    }
  }

  int HandsPlayed() const override { return hands_; }

  std::vector<loopback::Bytes> Restore() override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!dealer_ || dealer_->phase() == TsdcDealer::kIdle || dealer_->phase() == TsdcDealer::kOver) return {};
    const TsdcDealer::Payload state = dealer_->Reconnect();
    return {loopback::Bytes(state.begin(), state.end())};
  }

 private:
  void Print(PlayContext& context) { PrintDealerLog(mutex_, dealer_, printed_, context.say, "[唐山打储] "); }

  ScriptedTable* server_ = nullptr;
  std::mutex mutex_;
  std::unique_ptr<TsdcDealer> dealer_;
  size_t printed_ = 0;
  int deals_ = 0;  // the server's, under mutex_
  int hands_ = 0;
  TSDC::CTsdcGame* driverTable_ = nullptr;
  std::unique_ptr<TsdcSeatDriver> driver_;
  double lastMove_ = 0;
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(trelon::PID_TSDC, [] { return std::unique_ptr<IGamePlay>(new TsdcPlay); });
