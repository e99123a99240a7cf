// The fish table at the loopback server, for the table and end-to-end tests:
// the local player seated through the real client, the scripted fish server
// (FishDealer) answering the game's requests, the wall clock following the
// engine's frames (60 a second at this table).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FishDealer.h"
#include "FishTable.h"
#include "FishTestKit.h"
#include "GameEngine/IGameModule.h"
#include "testkit/GameTableEnv.h"

namespace fishtest {

// A fish of the test tracks that rests right of the centre for 400 units.
inline FishDealer::FishPlan Resting(int id, int kind = 5, int coinValue = 12) {
  FishDealer::FishPlan plan;
  plan.fishId = id;
  plan.kind = kind;
  plan.coinValue = coinValue;
  plan.trackId = 5;
  plan.speed = 1;
  return plan;
}

class FishTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(IGameModule_getFish(), nullptr);  // links the module's registration in
    env = std::make_unique<testkit::GameTableEnv>();
    ASSERT_TRUE(env->loggedIn());
  }

  // Seats the local player on `local` with `others` opponents on the chairs after
  // it; then the fish welcome of the dealer, unless told not to.
  void Seat(int local, int others, bool welcome = true, FishDealer::Options options = FishDealer::Options()) {
    seating = testkit::GameTableEnv::Opponents(4, local, others);
    options.localChair = local;
    options.otherChairs.clear();
    for (const TableSeat& seat : seating.opponents) options.otherChairs.push_back(seat.chair);
    dealer = std::make_unique<FishDealer>(options);
    for (uint32_t opcode : {Fish::MSG_FISH_FIRE_REQUEST::kOpcode, Fish::MSG_FISH_CAPTURE_REQUEST::kOpcode,
                            Fish::MSG_FISH_LOCK_REPORT::kOpcode, Fish::MSG_FISH_ADJUST_PAO_REQUEST::kOpcode,
                            Fish::MSG_FISH_KIND_LIST_REQUEST::kOpcode}) {
      env->Answer(opcode, [this](const loopback::ReceivedMessage& m, testkit::Replies* out) {
        for (const FishDealer::Payload& p :
             dealer->OnRequest(FishDealer::Payload(m.payload.begin(), m.payload.end())))
          out->push_back({testkit::TableTestEnv::TableRoute(), loopback::Bytes(p.begin(), p.end())});
      });
    }
    ASSERT_TRUE(env->SeatAt(trelon::PID_FISH, seating));
    table = dynamic_cast<Fish::GameTable*>(env->table());
    ASSERT_NE(table, nullptr);
    clock = std::make_unique<EngineClock>();
    if (welcome) Push(dealer->Welcome());
  }

  void Push(const FishDealer::Payload& payload) {
    env->ServerSendsBytes(loopback::Bytes(payload.begin(), payload.end()),
                          testkit::TableTestEnv::TableRoute());
    ASSERT_TRUE(env->Drain());
  }
  void Push(const std::vector<FishDealer::Payload>& payloads) {
    for (const FishDealer::Payload& p : payloads)
      env->ServerSendsBytes(loopback::Bytes(p.begin(), p.end()), testkit::TableTestEnv::TableRoute());
    ASSERT_TRUE(env->Drain());
  }
  void Send(tproto::MessageWithOpcode& message) { ASSERT_TRUE(env->ServerSendsAndWait(message)); }

  // Frames for that long; what the client sent meanwhile reaches the server and
  // its answers are handled.
  void Play(double seconds) {
    env->Advance(seconds);
    ASSERT_TRUE(env->Drain());
    env->Frame();
  }

  Fish::FishManager* fishes() const { return table->fishManager(); }
  Fish::FireManager* fire() const { return table->fireManager(); }

  std::unique_ptr<FishDealer> dealer;
  std::unique_ptr<testkit::GameTableEnv> env;
  std::unique_ptr<EngineClock> clock;
  TableSeating seating;
  Fish::GameTable* table = nullptr;
};

}  // namespace fishtest
