// A small table for the seats and the settlement of the core on the headless
// engine: purple tiles, the core's meld and bar, a seated-player record and a
// seat host that records what the seats send.
#pragma once

#include <vector>

#include "GameEngine/ITablePlayer.h"
#include "MJMessages.h"
#include "MJPlayer.h"
#include "MJRuleWidgets.h"
#include "engine/TestSupport.h"
#include "engine_testing/EngineTest.h"
#include "testkit/FakeTablePlayer.h"
#include "tproto/Message.h"

namespace mjtest {

using namespace engine;

using Card = MJStyledCard<3>;
// A free function, so that its address can be given to the meld's constructor and the host can
// share it.
inline BaseMJCard* MakeCard(uint8_t t, int seat, int type) { return MJConstructCreate<Card>(t, seat, type); }

class Meld : public MJRuleOPCard {
 public:
  Meld() : MJRuleOPCard(&MakeCard) {}
};
inline Node* MakeMeld(int seat, uint8_t t, int op) { return MJInitCreate<Meld>(seat, t, op); }

class Bar : public MJRuleBtn {
 public:
  Bar() : MJRuleBtn(1, &MakeMeld) {}
};

// An opponent at the view of its chair: user 8000 + chair, "对手", 123456 gold.
class Player : public testkit::FakeTablePlayer {
 public:
  Player(int chair, bool vip) : FakeTablePlayer(8000 + chair, chair, chair, "对手") {
    this->vip = vip ? 1 : 0;
    gold = 123456;
  }
};

// The card style repeats the 3 in `Card`; keep the two equal, or the traits describe other backs
// than the tiles the factories make.
inline MJCore::RuleTraits TestTraits() {
  MJCore::RuleTraits t;
  t.gameId = 6011;
  t.folder = "game/bzmj/";
  t.cardStyle = 3;
  t.wildTile = true;
  t.headBk0 = "game/bzmj/head_bk_0.png";
  t.headBk1 = "game/bzmj/head_bk_1.png";
  return t;
}

// What the seats ask for goes through the same factories as above, and what they send stays in
// public fields for a test to read. Traits and wild tile are read afresh at each call, so a test
// may change them between steps. The table node is only borrowed.
class Host : public MJSeatHost {
 public:
  explicit Host(Node* table) : table_(table) {}
  const MJCore::RuleTraits& GetTraits() const override { return traits; }
  uint8_t GetLaiZi() const override { return wild; }
  BaseMJCard* CreateSeatCard(uint8_t card, int seat, int type) override { return MakeCard(card, seat, type); }
  Node* CreateSeatMeld(int seat, uint8_t card, int op) override { return MakeMeld(seat, card, op); }
  // Counted before the bar is made, so the count tells how often a seat asked for one.
  BaseMJBtn* CreateOperateBar(const std::vector<MJ_OPERATE>& offers) override {
    ++bars;
    return MJInitCreate<Bar>(offers);
  }
  void OnPlayerSelectCard(BaseMJCard* tile) override { selected.push_back(tile->GetCard()); }
  Node* GetTableNode() override { return table_; }
  // The request is written out to bytes at once, since it may be a local of the caller, as in
  // SendDiscardRequest, and gone after the call.
  void SendTableRequest(tproto::MessageWithOpcode& request) override {
    std::vector<uint8_t> bytes(request.GetSerializedSize());
    request.Serialize(bytes.data());
    sent.push_back(bytes);
  }
  // Takes the same way as other requests, so `sent` keeps them all in the order of sending.
  void SendDiscardRequest(uint8_t card) override {
    trelon::MJMessage<trelon::MJMSG_PUSHCARD_REQUEST> request(traits.Opcode(traits.numbers.pushCardRequest));
    request.card = card;
    SendTableRequest(request);
  }
  ITablePlayer* GetPlayerOfChair(int) override { return nullptr; }

  MJCore::RuleTraits traits = TestTraits();
  uint8_t wild = 0x05;
  int bars = 0;
  std::vector<int> selected;
  std::vector<std::vector<uint8_t>> sent;

 private:
  Node* table_;
};

// The opcode and the fields of a sent request.
template <class Body>
Body Sent(const std::vector<uint8_t>& bytes) {
  // A body that does not parse fails the test but is still returned, so the caller's later checks
  // run too.
  Body body;
  EXPECT_TRUE(body.Unserialize(bytes.data(), bytes.data() + bytes.size()));
  return body;
}
// The opcode is the first four bytes, lowest first: E2 34 95 03 gives 0x039534E2, which is
// 60110050. At least four bytes must be there.
inline int32_t OpcodeOf(const std::vector<uint8_t>& bytes) {
  return static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
}

// Four seats on one layer, sharing one host. The order of set-up matters: the host takes the
// layer, and the seats take the host.
class MJSeats : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = engine::test::runScene();
    table = Layer::create();
    scene->addChild(table);
    host = std::make_unique<Host>(table);
    for (int v = 0; v < 4; ++v) {
      seats[v] = MJPlayer::create(host.get(), v);
      table->addChild(seats[v]);
    }
    // The cast is unchecked and relies on `create` giving an MJPlayer0 for view 0.
    local = static_cast<MJPlayer0*>(seats[0]);
  }
  std::vector<uint8_t> Bytes(std::initializer_list<int> tiles) {
    std::vector<uint8_t> out;
    for (int t : tiles) out.push_back(static_cast<uint8_t>(t));
    return out;
  }

  Scene* scene = nullptr;
  Layer* table = nullptr;
  std::unique_ptr<Host> host;
  MJPlayer* seats[4] = {};
  MJPlayer0* local = nullptr;
};

}  // namespace mjtest
