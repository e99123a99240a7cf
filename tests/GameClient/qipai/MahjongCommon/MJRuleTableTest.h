// The fixture of a mahjong rule set's table tests: the local player seated at
// the rule set's table with three scripted opponents on the loopback test
// server, and the server's messages of a hand in one line each. `Names` lists
// the rule set's message classes (GameStart, PushCard, PickCard, Operate,
// OperateNotify, DiscardRequest).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MJGame.h"
#include "UI/Button.h"
#include "engine/TestSupport.h"
#include "testkit/GameTableEnv.h"

inline trelon::MJ_OPERATE_RECORD MJOp(int op, int card) {
  trelon::MJ_OPERATE_RECORD r;
  r.op = op;
  r.card = card;
  return r;
}

template <class Game, class Names>
class MJRuleTableTest : public ::testing::Test {
 protected:
  void SeatAtTable(int gameId) {
    env = std::make_unique<testkit::GameTableEnv>();
    ASSERT_TRUE(env->loggedIn());
    ASSERT_TRUE(env->SeatAt(gameId, testkit::GameTableEnv::Opponents(4, 0, 3)));
    game = dynamic_cast<Game*>(env->table());
    ASSERT_NE(game, nullptr);
  }

  void Start(const uint8_t* hand, int n, int banker = 0, uint8_t wild = 0x05) {
    typename Names::GameStart start;
    start.banker = banker;
    start.indicator = 0x04;
    start.wild = wild;
    start.remain = 83;
    start.hand = std::string(reinterpret_cast<const char*>(hand), n);
    ASSERT_TRUE(env->ServerSendsAndWait(start));
  }

  void Offer(int chair, std::vector<trelon::MJ_OPERATE_RECORD> ops,
             std::vector<trelon::MJ_TING_RECORD> tings = {}) {
    typename Names::Operate m;
    m.chair = chair;
    m.operates.Get() = ops;
    m.tings.Get() = tings;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Push(int chair, int card) {
    typename Names::PushCard m;
    m.chair = chair;
    m.card = card;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Pick(int chair, int card, std::vector<trelon::MJ_OPERATE_RECORD> ops = {},
            std::vector<trelon::MJ_TING_RECORD> tings = {}, int remain = 60) {
    typename Names::PickCard m;
    m.chair = chair;
    m.card = card;
    m.remain = remain;
    m.operates.Get() = ops;
    m.tings.Get() = tings;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  void Notify(int source, int chair, int op, int card) {
    typename Names::OperateNotify m;
    m.sourceChair = source;
    m.chair = chair;
    m.op = op;
    m.card = card;
    ASSERT_TRUE(env->ServerSendsAndWait(m));
  }

  BaseMJCard* LocalTile(uint8_t card) {
    for (BaseMJCard* tile : game->GetLocalSeat()->GetHandCards())
      if (tile->GetCard() == card) return tile;
    return nullptr;
  }

  // A tap raises the tile, a second tap discards it; returns what was sent.
  typename Names::DiscardRequest Discard(uint8_t card) {
    typename Names::DiscardRequest sent;
    BaseMJCard* tile = LocalTile(card);
    EXPECT_NE(tile, nullptr);
    if (tile == nullptr) return sent;
    engine::test::tapNode(tile);
    engine::test::tapNode(tile);
    EXPECT_TRUE(env->WaitForClient(&sent));
    return sent;
  }

  std::unique_ptr<testkit::GameTableEnv> env;
  Game* game = nullptr;
};
