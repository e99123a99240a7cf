// `gameclient --play 7003`: the fish shooter. The scripted fish server
// (FishDealer.h) spawns fish on the test tracks, echoes every shot, captures what
// the local player's bullets hit and pays the gold; an opponent on chair 1 shoots
// now and then. The local player aims at the nearest fish and fires by touch, as
// a finger would. Fish, shots, captures and gold are printed; a fish the local
// player captured counts as a hand (--hands N stops after N of them). A player
// who logs in again while seated gets the fish welcome and its gold back; the
// fish on the screen swim on.
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FishData.h"
#include "FishDealer.h"
#include "FishManager.h"
#include "FishTable.h"
#include "PaoManager.h"
#include "engine/TestSupport.h"
#include "play/GamePlay.h"

namespace {

class FishPlay : public IGamePlay {
 public:
  TableSeating Seating() const override { return ScriptedTable::Opponents(4, 0, 1); }

  void ScriptServer(ScriptedTable& server) override {
    FishDealer::Options options;
    options.otherChairs = {1};
    options.captureEvery = 2;
    dealer_ = std::make_shared<FishDealer>(options);
    std::shared_ptr<FishDealer> dealer = dealer_;
    ScriptedTable* table = &server;
    for (uint32_t opcode : {Fish::MSG_FISH_FIRE_REQUEST::kOpcode, Fish::MSG_FISH_CAPTURE_REQUEST::kOpcode,
                            Fish::MSG_FISH_LOCK_REPORT::kOpcode, Fish::MSG_FISH_ADJUST_PAO_REQUEST::kOpcode,
                            Fish::MSG_FISH_KIND_LIST_REQUEST::kOpcode}) {
      server.OnClientSends(
          opcode, [dealer, table](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
            for (const FishDealer::Payload& p :
                 dealer->OnRequest(FishDealer::Payload(m.payload.begin(), m.payload.end())))
              out->push_back({table->TableRoute(), loopback::Bytes(p.begin(), p.end())});
          });
    }
  }

  void OnSeated(PlayContext& context) override { context.say("[捕鱼] seated"); }

  // The server's side: the fish welcome as the player sits down, a school of
  // fish every few seconds, the opponent's shots, an empty capture notice for
  // every bullet left flying.
  void Serve(ScriptedTable& server, double seconds) override {
    if (!dealer_) return;
    auto push = [&server](const FishDealer::Payload& payload) {
      server.PushBytes(loopback::Bytes(payload.begin(), payload.end()), server.TableRoute());
    };
    if (!welcomed_) {
      welcomed_ = true;
      push(dealer_->Welcome());
    }
    if (seconds >= nextSchool_) {
      nextSchool_ = seconds + 6;
      std::vector<FishDealer::FishPlan> school;
      const int tracks[] = {1, 6, 2, 5};
      for (int i = 0; i < 4; ++i) {
        FishDealer::FishPlan plan;
        plan.fishId = nextFish_++;
        plan.kind = 1 + (plan.fishId * 7) % 24;
        plan.coinValue = 5 * (1 + plan.fishId % 9);
        plan.trackId = tracks[i];
        plan.delay = i;
        plan.speed = tracks[i] == 5 ? 20 : 3;
        school.push_back(plan);
      }
      push(dealer_->AddFish(school));
    }
    if (seconds >= nextOther_) {
      nextOther_ = seconds + 1.5;
      push(dealer_->OtherShot(1, static_cast<int>(seconds * 37) % 120 - 60));
    }
    if (seconds >= nextSweep_) {
      nextSweep_ = seconds + 5;
      for (const FishDealer::Payload& p : dealer_->Sweep()) push(p);
    }
  }

  // Back at the table: the fish welcome (stage, sizes, every chair's size) and
  // the gold as it stands; empty before the player first sat down.
  std::vector<loopback::Bytes> Restore() override {
    if (!dealer_ || !welcomed_) return {};
    std::vector<loopback::Bytes> out;
    for (const FishDealer::Payload& p : {dealer_->Welcome(), dealer_->Gold()})
      out.emplace_back(p.begin(), p.end());
    return out;
  }

  void Frame(PlayContext& context) override {
    // A table welcome empties the table's statistics: what they held is kept.
    const int captured = Captured();
    if (captured < shownCaptured_) before_ += shownCaptured_;
    shownCaptured_ = captured;
    auto* table = dynamic_cast<Fish::GameTable*>(context.table);
    if (!table || !table->fishManager()) return;
    Report(table, context);
    Aim(table, context);
  }

  // The fish the local player captured, by the table's own statistics.
  int HandsPlayed() const override { return before_ + shownCaptured_; }

 private:
  static int Captured() {
    int captured = 0;
    for (const auto& kind : Fish::MyData::instance().stats()) captured += kind.second;
    return captured;
  }

  void Report(Fish::GameTable* table, PlayContext& context) {
    // The in-process server's log (empty against another server).
    if (dealer_) {
      for (const std::string& line : dealer_->TakeLog()) context.say("[捕鱼] " + line);
    }
    const size_t fish = table->fishManager()->fishes().size();
    if (fish != shownFish_) {
      shownFish_ = fish;
      context.say("[捕鱼] fish on the table: " + std::to_string(fish));
    }
    const Fish::SeatRecord* me = Fish::MyData::instance().localSeat();
    if (me && me->gold != shownGold_) {
      shownGold_ = me->gold;
      context.say("[捕鱼] gold: " + std::to_string(me->gold));
    }
  }

  // A touch on the swimming fish nearest to the local cannon, every half second.
  void Aim(Fish::GameTable* table, PlayContext& context) {
    if (context.seconds < nextTouch_ || !Fish::MyData::instance().seatedHere()) return;
    nextTouch_ = context.seconds + 0.5;
    Fish::PaoNode* pao = table->paoManager()->getPao(Fish::MyData::instance().localChair());
    if (!pao) return;
    const engine::Point origin = pao->getOriginPosition();
    const Fish::Fish* nearest = nullptr;
    float best = 0;
    for (auto& entry : table->fishManager()->fishes()) {
      const Fish::Fish& fish = entry.second;
      if (!fish.hasSprite() || fish.dying() || fish.dead()) continue;
      const engine::Point p = fish.getPosition();
      const float d = std::hypot(p.x - origin.x, p.y - origin.y);
      if (p.y <= origin.y + 10 || p.x < 0 || p.y < 0) continue;
      if (!nearest || d < best) {
        nearest = &fish;
        best = d;
      }
    }
    if (!nearest) return;
    const engine::Point at = nearest->getPosition();
    engine::test::touchBegin(at);
    engine::test::touchEnd(at);
  }

  std::shared_ptr<FishDealer> dealer_;
  // The server's (its own thread answers only through the dealer).
  std::atomic<bool> welcomed_{false};
  double nextSchool_ = 0.5;
  double nextOther_ = 1;
  double nextSweep_ = 5;
  int nextFish_ = 1;
  // The player's.
  double nextTouch_ = 2;
  size_t shownFish_ = 0;
  int shownCaptured_ = 0;  // by the statistics since the last table welcome
  int before_ = 0;         // captured before it
  int shownGold_ = -1;
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(trelon::PID_FISH, [] { return std::unique_ptr<IGamePlay>(new FishPlay); });
