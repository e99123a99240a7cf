// gameclient --play 5001: a hand of Dou Di Zhu by the client's hints against the
// scripted dealer and its two opponents (LordDealer.h), which deals at every ready.
// It prints the local hand, every play and the result, and plays on, one hand
// after the other, for as many hands as the host asks.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GameEngine/CTableBase.h"
#include "LordDealer.h"
#include "LordGame.h"
#include "LordGameEnd.h"
#include "LordSeatDriver.h"
#include "play/DealerPlay.h"
#include "play/GamePlay.h"

namespace {

class LordPlay : public IGamePlay {
 public:
  TableSeating Seating() const override { return ScriptedTable::Opponents(3, 0, 2); }

  void ScriptServer(ScriptedTable& server) override {
    server_ = &server;
    AnswerWithDealer(server,
                     {trelon::MSG_LORD_CALL_REQUEST::kOpcode, trelon::MSG_LORD_PUSHCARD_REQUEST::kOpcode,
                      trelon::MSG_LORD_AUTO_REQUEST::kOpcode},
                     mutex_, dealer_);
    // Every ready starts the next hand.
    server.OnClientSends(trelon::MSG_TABLE_READY_REQUEST::kOpcode,
                         [this](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
                           std::lock_guard<std::mutex> lock(mutex_);
                           LordDealer::Options options;
                           options.seed = 5001 + static_cast<uint32_t>(deals_) * 7;
                           options.firstCaller = 0;
                           options.opponentGrabs[2] = deals_ % 2 == 1;
                           ++deals_;
                           dealer_.reset(new LordDealer(options));
                           printed_ = 0;
                           SendOnTable(*server_, dealer_->Deal(), out);
                         });
  }

  void Frame(PlayContext& context) override {
    CLordGame* table = dynamic_cast<CLordGame*>(context.table);
    if (table == nullptr) return;
    if (!driver_ || driverTable_ != table) {
      driverTable_ = table;
      driver_.reset(new LordSeatDriver(table, [](double) {}));
    }
    Print(context);
    // The local player moves when its widgets ask it to, a little after the last
    // move as a player would; the cannot-beat prompt passes by itself.
    if (context.seconds - lastMove_ < 0.3) return;
    LordSeatDriver::Move move = LordSeatDriver::kNothing;
    driver_->Act(true, &move);
    if (move != LordSeatDriver::kNothing) lastMove_ = context.seconds;
    if (CLordGameEnd* end = table->GetGameEnd()) {
      if (end->isVisible() && context.seconds - lastMove_ > 2.0) {
        ++hands_;
        lastMove_ = context.seconds;
        end->OnContinueClick();  // the next hand
      }
    }
  }

  int HandsPlayed() const override { return hands_; }

  std::vector<loopback::Bytes> Restore() override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!dealer_ || dealer_->stage() == LordDealer::kIdle || dealer_->stage() == LordDealer::kOver) return {};
    const LordDealer::Payload state = dealer_->Reconnect();
    return {loopback::Bytes(state.begin(), state.end())};
  }

 private:
  void Print(PlayContext& context) { PrintDealerLog(mutex_, dealer_, printed_, context.say, "[斗地主] "); }

  ScriptedTable* server_ = nullptr;
  std::mutex mutex_;
  std::unique_ptr<LordDealer> dealer_;
  size_t printed_ = 0;
  int deals_ = 0;  // the server's, under mutex_
  int hands_ = 0;
  CLordGame* driverTable_ = nullptr;
  std::unique_ptr<LordSeatDriver> driver_;
  double lastMove_ = 0;
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(trelon::PID_LORD, [] { return std::unique_ptr<IGamePlay>(new LordPlay); });
