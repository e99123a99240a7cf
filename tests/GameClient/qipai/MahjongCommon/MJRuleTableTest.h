// The fixture of a mahjong rule set's table tests: the local player seated at
// the rule set's table with three scripted opponents on the loopback test
// server, and the server's messages of a hand in one line each. `Names` lists
// the rule set's message classes (GameStart, PushCard, PickCard, Operate,
// OperateNotify, DiscardRequest).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "MJGame.h"
#include "UI/Button.h"
#include "component/gamerule/GameRulePanel.h"
#include "engine/TestSupport.h"
#include "testkit/GameTableEnv.h"

inline trelon::MJ_OPERATE_RECORD MJOp(int op, int card) {
  trelon::MJ_OPERATE_RECORD r;
  r.op = op;
  r.card = card;
  return r;
}

// What a panel of the settlement holds, a picture by its image or a label by
// its text, at its x and its depth below the panel's top edge.
struct MJPlaced {
  std::string what;
  float x, d;
};
inline bool operator==(const MJPlaced& a, const MJPlaced& b) {
  return a.what == b.what && a.x == b.x && a.d == b.d;
}
inline std::ostream& operator<<(std::ostream& out, const MJPlaced& p) {
  return out << p.what << " at (" << p.x << ", " << p.d << ")";
}
inline std::vector<MJPlaced> MJPlacedOn(engine::Node* panel) {
  std::vector<MJPlaced> out;
  if (panel == nullptr) return out;
  const float top = panel->getContentSize().height;
  for (engine::Node* child : panel->getChildren()) {
    std::string what;
    if (auto* label = dynamic_cast<engine::LabelTTF*>(child))
      what = label->getString();
    else if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
      what = sprite->getTextureSource();
    else
      continue;
    out.push_back({what, child->getPositionX(), top - child->getPositionY()});
  }
  return out;
}
inline size_t MJCountPlaced(const std::vector<MJPlaced>& placed, const std::string& what) {
  size_t n = 0;
  for (const MJPlaced& p : placed) n += p.what == what;
  return n;
}

// A rules text's lines.
inline std::vector<std::string> MJLines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0;;) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    if (end == std::string::npos) return lines;
    at = end + 1;
  }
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

  void Push(int chair, int card, const trelon::MJ_TING_RECORD& ting) {
    typename Names::PushCard m;
    m.chair = chair;
    m.card = card;
    m.ting = ting;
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

  // Taps the help button (the second from the top right); the rules panel it opens.
  CGameRulePanel* OpenRules() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    for (engine::Node* child : game->getChildren()) {
      auto* button = dynamic_cast<CButton*>(child);
      if (button == nullptr || button->getPositionX() != win.width - 50 ||
          button->getPositionY() != win.height - 145)
        continue;
      engine::test::tapNode(button);
      for (engine::Node* opened : game->getChildren())
        if (auto* rules = dynamic_cast<CGameRulePanel*>(opened)) return rules;
    }
    return nullptr;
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
