// The fixture of a mahjong rule set's table tests: the local player seated at
// the rule set's table with three scripted opponents on the loopback test
// server, and the server's messages of a hand in one line each. `Names` lists
// the rule set's message classes (MJNames gives them, MJDeclaringNames for a
// rule set that declares with the discard).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "MJGame.h"
#include "UI/Button.h"
#include "component/gamerule/GameRulePanel.h"
#include "engine/TestSupport.h"
#include "testkit/GameTableEnv.h"
#include "engine/Director.h"

// A banker's 14 tiles: a run in two suits, 0x05 (the wild tile of Start),
// a pair of 0x15, 白 and 发, a pair of 0x21 and East.
const uint8_t kMJHand14[14] = {0x01, 0x02, 0x03, 0x05, 0x11, 0x12, 0x13,
                               0x15, 0x15, 0x35, 0x36, 0x21, 0x21, 0x31};

// A rule set's names: its own game start, the core's messages under its
// game id.
template <class Start, int Game>
struct MJNames {
  using GameStart = Start;
  using PushCard = trelon::MJGameMessage<trelon::MJMSG_PUSHCARD, Game * 10000 + 11>;
  using PickCard = trelon::MJGameMessage<trelon::MJMSG_PICKCARD, Game * 10000 + 12>;
  using Operate = trelon::MJGameMessage<trelon::MJMSG_OPERATE, Game * 10000 + 13>;
  using OperateNotify = trelon::MJGameMessage<trelon::MJMSG_OPERATE_NOTIFY, Game * 10000 + 14>;
  using Auto = trelon::MJGameMessage<trelon::MJMSG_AUTO, Game * 10000 + 17>;
  using DiscardRequest = trelon::MJGameMessage<trelon::MJMSG_PUSHCARD_REQUEST, Game * 10000 + 50>;
  using OperateRequest = trelon::MJGameMessage<trelon::MJMSG_OPERATE_REQUEST, Game * 10000 + 51>;
  using AutoRequest = trelon::MJGameMessage<trelon::MJMSG_AUTO_REQUEST, Game * 10000 + 52>;
};

// A rule set that declares with the discard.
template <class Start, int Game>
struct MJDeclaringNames : MJNames<Start, Game> {
  using DiscardRequest = trelon::MJGameMessage<trelon::MJMSG_DECLARE_PUSHCARD_REQUEST, Game * 10000 + 50>;
  using Xiao = trelon::MJGameMessage<trelon::MJMSG_XIAO, Game * 10000 + 18>;
};

namespace mjtest {
// The reveal and the wild tile, where the game start has them.
template <class M>
auto SetWild(M& m, uint8_t wild, int) -> decltype(void(m.wild = 0)) {
  m.indicator = 0x04;
  m.wild = wild;
}
template <class M>
void SetWild(M&, uint8_t, long) {}
}  // namespace mjtest

// A won game end for the score panel: chair 0 wins on chair 1's discard,
// chair 2 deals; gold, score and gang points per chair.
template <class End>
End MJColumnsGameEnd() {
  End end;
  end.kind = 1;
  end.banker = 2;
  end.winner = 0;
  end.discarder = 1;
  end.winTile = 0x14;
  end.hand = std::string("\x01\x02\x03", 3);
  for (int g : {30, -30, 0, 0}) end.gold.Get().push_back(g);
  for (int v : {3, -3, 0, 0}) end.score.Get().push_back(v);
  for (int g : {2, 0, -2, 0}) end.gang.Get().push_back(g);
  return end;
}

// An operation record of any catalogue (the core's by default).
template <class Record = trelon::MJ_OPERATE_RECORD>
Record MJOpAs(int op, int card) {
  Record r;
  r.op = op;
  r.card = card;
  return r;
}
inline trelon::MJ_OPERATE_RECORD MJOp(int op, int card) { return MJOpAs(op, card); }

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
  // The records of the rule set's offer (its own, or the core's).
  using OpRecord = typename decltype(std::declval<typename Names::Operate&>().operates)::value_type;
  using TingRecord = typename decltype(std::declval<typename Names::Operate&>().tings)::value_type;

  // The local player at chair 0, the other chairs taken by scripted opponents.
  void SeatAtTable(int gameId, int seats = 4) {
    env = std::make_unique<testkit::GameTableEnv>();
    ASSERT_TRUE(env->loggedIn());
    ASSERT_TRUE(env->SeatAt(gameId, testkit::GameTableEnv::Opponents(seats, 0, seats - 1)));
    game = dynamic_cast<Game*>(env->table());
    ASSERT_NE(game, nullptr);
  }

  void Start(const uint8_t* hand, int n, int banker = 0, uint8_t wild = 0x05) {
    typename Names::GameStart start;
    start.banker = banker;
    mjtest::SetWild(start, wild, 0);
    start.remain = 83;
    start.hand = std::string(reinterpret_cast<const char*>(hand), n);
    ASSERT_TRUE(env->ServerSendsAndWait(start));
  }

  void Offer(int chair, std::vector<OpRecord> ops, std::vector<TingRecord> tings = {}) {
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

  void Pick(int chair, int card, std::vector<OpRecord> ops = {}, std::vector<TingRecord> tings = {},
            int remain = 60) {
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

  // Taps a button of the local seat's bar; the operation request it sends.
  // (A template: a rule set's names without the requests leave it out.)
  template <class N = Names>
  typename N::OperateRequest Choose(MJCore::BarButton button) {
    typename N::OperateRequest sent;
    BaseMJBtn* bar = game->GetLocalSeat()->GetOperBtn();
    EXPECT_NE(bar, nullptr);
    if (bar == nullptr) return sent;
    engine::test::tapNode(bar->GetButton(button));
    EXPECT_TRUE(env->WaitForClient(&sent));
    return sent;
  }

  // The local draw of `tile` with a hu offered, taken on the bar: the
  // request names hu on that tile.
  void TakeSelfDrawnHu(uint8_t tile) {
    Pick(0, tile, {MJOp(128, tile)});
    const auto hu = Choose(MJCore::kBarHu);
    EXPECT_EQ(hu.op, 128);
    EXPECT_EQ(hu.card, tile);
  }

  // Auto play: the server turns it on, the seat's button asks to leave it,
  // the server turns it off and the button goes.
  void AutoPlayOnThenLeft() {
    MJPlayer0* local = game->GetLocalSeat();
    typename Names::Auto autoOn;
    autoOn.chair = 0;
    autoOn.autoPlay = true;
    ASSERT_TRUE(env->ServerSendsAndWait(autoOn));
    ASSERT_NE(local->GetAutoButton(), nullptr);
    engine::test::tapNode(local->GetAutoButton());
    typename Names::AutoRequest leaveAuto;
    ASSERT_TRUE(env->WaitForClient(&leaveAuto));
    EXPECT_FALSE(leaveAuto.autoPlay);
    typename Names::Auto autoOff;
    autoOff.chair = 0;
    ASSERT_TRUE(env->ServerSendsAndWait(autoOff));
    EXPECT_EQ(local->GetAutoButton(), nullptr);
  }

  // The local player at chair 0 again, now a VIP (named `nick`).
  void SeatLocalVip(const std::string& nick = "玩家甲") {
    trelon::MSG_TABLE_PLAYER_ENTER_NOTIFY enter;
    TableSeat me;
    me.userId = testkit::GameTableEnv::kLocalUserId;
    me.chair = 0;
    me.nickName = nick;
    me.state = 1 << 11;
    enter.player = testkit::GameTableEnv::PlayerRecord(me);
    enter.player->vipLevel = 1;
    ASSERT_TRUE(env->ServerSendsAndWait(enter));
    ASSERT_TRUE(game->LocalIsVip());
  }

  // Another chair draws, throws `card` declaring xiao, and the server's XIAO
  // lays its hand open: declared, its ting icon, the hand's faces shown.
  // (A template: a rule set's names without the xiao leave it out.)
  template <class N = Names>
  void TakeRemoteXiao(int chair, int card, const std::string& hand) {
    Pick(chair, 0);
    Push(chair, card);
    Notify(chair, chair, 512, card);
    typename N::Xiao xiao;
    xiao.chair = chair;
    xiao.hand = hand;
    ASSERT_TRUE(env->ServerSendsAndWait(xiao));
    EXPECT_EQ(game->GetDeclared(chair), 512);
    MJPlayer* seat = game->GetPlayerByChairId(chair);
    ASSERT_NE(seat, nullptr);
    EXPECT_NE(game->GetTingIcon(seat->GetViewId()), nullptr);
    ASSERT_EQ(seat->GetHandCards().size(), hand.size());
    EXPECT_EQ(seat->GetHandCards()[0]->GetCard(), static_cast<uint8_t>(hand[0]));
  }

  // Ting (256) or xiao (512) offered with the discard and chosen on the bar:
  // the table waits for the declaring discard.
  void ChooseDeclaration(int op, const TingRecord& ting) {
    Offer(0, {MJOpAs<OpRecord>(op, 0), MJOpAs<OpRecord>(0x8000, 0)}, {ting});
    BaseMJBtn* bar = game->GetLocalSeat()->GetOperBtn();
    ASSERT_NE(bar, nullptr);
    engine::test::tapNode(bar->GetButton(op == 512 ? MJCore::kBarXiao : MJCore::kBarTing));
    env->Frame();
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

  // The table's Back, Help and Chat buttons are of the `folder` set; Help
  // opens the rules panel at z order 1000, titled `title`, whose text has
  // `lineCount` lines, some of them given by number.
  void ExpectTableButtonsAndRules(const std::string& folder, const char* title, size_t lineCount,
                                  const std::vector<std::pair<size_t, std::string>>& someLines) {
    for (const char* name : {"Back.png", "Help.png", "Chat.png"}) {
      bool found = false;
      for (engine::Node* child : game->getChildren())
        if (auto* button = dynamic_cast<CButton*>(child))
          found = found || (button->getNormalSprite() != nullptr &&
                            button->getNormalSprite()->getTextureSource() == folder + name);
      EXPECT_TRUE(found) << folder << name;
    }
    CGameRulePanel* rules = OpenRules();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->getZOrder(), 1000);
    rules->removeFromParent();
    EXPECT_STREQ(game->GetTraits().title, title);
    const std::vector<std::string> lines = MJLines(game->GetTraits().rulesText);
    EXPECT_EQ(lines.size(), lineCount);
    for (const auto& line : someLines) {
      if (line.first < lines.size()) {
        EXPECT_EQ(lines[line.first], line.second) << "line " << line.first;
      }
    }
  }

  // The banners of `type` on the table.
  int Banners(int type) const {
    int n = 0;
    for (engine::Node* child : game->getChildren())
      if (auto* banner = dynamic_cast<BaseMJEffect*>(child)) n += banner->GetEffType() == type;
    return n;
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

// The fixture seated at a rule set's table, its module linked in:
// using XTMJTable = MJRuleTable<XTMJGame, Names, kGameId, &IGameModule_getModuleXingTai>;
template <class Game, class Names, int GameId, IGameModule* (*Module)()>
class MJRuleTable : public MJRuleTableTest<Game, Names> {
 protected:
  void SetUp() override {
    ASSERT_NE(Module(), nullptr);  // links the module's registration in
    this->SeatAtTable(GameId);
  }
};
