// `gameclient --play ID` for a mahjong rule set of the core: the server's side
// is the core's scripted dealer in the rule set's own messages (the opponents
// draw and throw their draw away, the next chair pengs the player's second
// discard; from the sixth draw on the player is offered a self-drawn hu), and
// every ready of the player deals a new hand. The local seat
// discards each drawn tile and takes any hu, and every move and the result are
// printed; after a result the player continues, which readies for the next hand,
// against this server or any other.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "MJAutoPlayer.h"
#include "MJGame.h"
#include "MJGameEnd.h"
#include "MJHandDealer.h"
#include "loopback_server/Messages.h"
#include "play/GamePlay.h"

// The player's discard the next chair pengs in every hand.
constexpr int kClaimDiscard = 2;

// Any dealer with Start() and OnClient(opcode, payload): the core's or a
// family's own (one with a phase of its own answers more requests), and the
// local seat's player: the core's, or one that answers the family's own bar.
template <class Dealer, class AutoPlayer = MJAutoPlayer>
class MJDealerPlay : public IGamePlay {
 public:
  // `requests`: the rule set's request numbers the dealer answers besides the
  // discard, operation and auto requests.
  MJDealerPlay(const MJCore::RuleTraits& traits, std::function<std::shared_ptr<Dealer>()> makeDealer,
               std::string seatedLine, std::vector<int> requests = {})
      : traits_(traits),
        makeDealer_(std::move(makeDealer)),
        seatedLine_(std::move(seatedLine)),
        requests_(std::move(requests)) {}

  TableSeating Seating() const override {
    const int chairs = traits_.seatCount < 4 ? traits_.seatCount : 4;
    return ScriptedTable::Opponents(chairs, 0, chairs - 1);
  }

  void ScriptServer(ScriptedTable& server) override {
    std::shared_ptr<Current> dealer = dealer_;
    ScriptedTable* table = &server;
    // Every ready deals a new hand (the first comes as the player sits down).
    auto makeDealer = makeDealer_;
    server.OnClientSends(
        trelon::MSG_TABLE_READY_REQUEST::kOpcode,
        [dealer, table, makeDealer](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
          trelon::MSG_TABLE_READY_NOTIFY ready;
          ready.userId = ScriptedTable::kLocalUserId;
          out->push_back({table->TableRoute(), loopback::Encode(ready)});
          dealer->Replace(makeDealer());
          for (auto& payload : dealer->Start()) out->push_back({table->TableRoute(), payload});
        });
    std::vector<int> requests = {traits_.numbers.pushCardRequest, traits_.numbers.operateRequest,
                                 traits_.numbers.autoRequest};
    requests.insert(requests.end(), requests_.begin(), requests_.end());
    for (int n : requests) {
      server.OnClientSends(traits_.Opcode(n), [dealer, table](const loopback::ReceivedMessage& m,
                                                              std::vector<loopback::Outgoing>* out) {
        for (auto& payload : dealer->OnClient(m.opcode, m.payload))
          out->push_back({table->TableRoute(), payload});
      });
    }
  }

  void OnSeated(PlayContext& context) override { context.say(seatedLine_); }

  void Frame(PlayContext& context) override {
    if (player_ == nullptr) player_ = std::make_unique<AutoPlayer>(context.say);
    auto* game = dynamic_cast<MJGame*>(context.table);
    if (game != nullptr) BeforeStep(*game, context);
    player_->Step(game);
    if (player_->SawResult() && !counted_) {
      ++hands_;
      counted_ = true;
    }
    if (!counted_ || game == nullptr) return;
    // The settlement is up: continue (the ready of the next hand), and once it is
    // gone a new hand may be dealt.
    if (game->GetResultLayer() != nullptr) {
      if (!continued_) game->OnGameEndButton(MJGameEnd::Continue);
      continued_ = true;
    } else if (continued_) {
      counted_ = continued_ = false;
      player_.reset();
    }
  }

  int HandsPlayed() const override { return hands_; }

  std::vector<loopback::Bytes> Restore() override {
    loopback::Bytes state = dealer_->Reconnect();
    if (state.empty()) return {};
    return {std::move(state)};
  }

 protected:
  // A phase the auto player does not know, played before its step.
  virtual void BeforeStep(MJGame&, PlayContext&) {}

 private:
  // The dealer of the hand being played, shared with the server thread's answers.
  class Current {
   public:
    void Replace(std::shared_ptr<Dealer> dealer) {
      std::lock_guard<std::mutex> lock(mutex_);
      dealer_ = std::move(dealer);
    }
    using Payloads = decltype(std::declval<Dealer&>().Start());
    Payloads Start() {
      std::lock_guard<std::mutex> lock(mutex_);
      return dealer_ ? dealer_->Start() : Payloads();
    }
    MJCore::Payload Reconnect() {
      std::lock_guard<std::mutex> lock(mutex_);
      return dealer_ ? dealer_->Reconnect() : MJCore::Payload();
    }
    template <class Payload>
    Payloads OnClient(uint32_t opcode, const Payload& payload) {
      std::lock_guard<std::mutex> lock(mutex_);
      return dealer_ ? dealer_->OnClient(opcode, payload) : Payloads();
    }

   private:
    std::mutex mutex_;
    std::shared_ptr<Dealer> dealer_;
  };

  const MJCore::RuleTraits& traits_;
  std::function<std::shared_ptr<Dealer>()> makeDealer_;
  std::string seatedLine_;
  std::vector<int> requests_;
  std::shared_ptr<Current> dealer_ = std::make_shared<Current>();
  std::unique_ptr<AutoPlayer> player_;
  int hands_ = 0;
  bool counted_ = false;    // this hand's result is counted
  bool continued_ = false;  // and its settlement continued
};

// A rule set on the core's own dealer, its title in the seated line.
class MJPlay : public MJDealerPlay<MJCore::MJHandDealer> {
 public:
  MJPlay(MJCore::DealerRules rules, const char* name, uint32_t seed)
      : MJDealerPlay(
            *rules.traits,
            [rules, seed] { return std::make_shared<MJCore::MJHandDealer>(rules, seed, 6, kClaimDiscard); },
            std::string("[") + name + "] seated: the dealer deals") {}
};
