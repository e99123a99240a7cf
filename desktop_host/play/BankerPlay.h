// What the plays of NiuNiu and TRSX share: the scripted dealer plays the server and
// two opponents on chairs 1 and 2; the ready request (the start button) deals the
// next hand once the last one is over; the local player's moves come from the
// game's auto player; every step the dealer logs is printed, and at each hand's end
// every seat's cards, before the start button readies again.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/TestSupport.h"
#include "loopback_server/Messages.h"
#include "play/DealerPlay.h"
#include "play/GamePlay.h"

template <class Dealer, class Game, class AutoPlay>
class BankerPlay : public IGamePlay {
 public:
  // tag: the game's prefix of every printed line ("[牛牛] ").
  explicit BankerPlay(std::string tag) : m_tag(std::move(tag)) {}

  TableSeating Seating() const override { return ScriptedTable::Opponents(5, 0, 2); }

  void ScriptServer(ScriptedTable& server) override {
    m_dealer.reset(new Dealer(Options()));
    ScriptGame(server);
    ScriptedTable* table = &server;
    server.OnClientSends(
        trelon::MSG_TABLE_READY_REQUEST::kOpcode,
        [this, table](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
          trelon::MSG_TABLE_READY_NOTIFY ready;
          ready.userId = ScriptedTable::kLocalUserId;
          out->push_back({table->TableRoute(), loopback::Encode(ready)});
          std::lock_guard<std::mutex> lock(m_mutex);
          if (m_dealer->stage() == Dealer::kIdle || m_dealer->stage() == Dealer::kOver) {
            SendOnTable(*table, m_dealer->Deal(), out);
          }
        });
  }

  void Frame(PlayContext& context) override {
    Game* game = dynamic_cast<Game*>(context.table);
    if (!game) return;
    PrintDealerLog(m_mutex, m_dealer, m_printed, context.say, m_tag);
    BeforeMove(game, context);
    const std::string pressed = m_player.Step(game);
    if (!pressed.empty()) context.say(m_tag + "我: " + pressed);
    if (game->GetEndButtons() && !m_ended) {
      m_ended = true;
      ++m_hands;
      PrintSeats(game, context);
      // The next hand: the start button readies again.
      engine::test::tapNode(game->GetEndButtons()->getChildren()[0]);
    }
    if (!game->GetEndButtons()) m_ended = false;
  }

  int HandsPlayed() const override { return m_hands; }

  std::vector<loopback::Bytes> Restore() override {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_dealer || m_dealer->stage() == Dealer::kIdle || m_dealer->stage() == Dealer::kOver) return {};
    const typename Dealer::Payload state = m_dealer->Reconnect();
    return {loopback::Bytes(state.begin(), state.end())};
  }

 protected:
  virtual typename Dealer::Options Options() const = 0;
  // The game's own part of the server: its requests to the dealer, say.
  virtual void ScriptGame(ScriptedTable& server) = 0;
  // Each frame before the auto player moves.
  virtual void BeforeMove(Game* game, PlayContext& context) {
    (void)game;
    (void)context;
  }

  std::mutex m_mutex;  // guards the dealer: the server answers on its own thread
  std::unique_ptr<Dealer> m_dealer;

 private:
  // What the table shows at the end of the hand: every seat's cards.
  void PrintSeats(Game* game, PlayContext& context) {
    for (int view = 0; view < 5; ++view) {
      auto* seat = game->GetSeat(view);
      if (!seat->IsUserExist() || seat->GetHandCards().empty()) continue;
      typename Dealer::Cards cards;
      for (auto* card : seat->GetHandCards()) cards.push_back(card->GetCard());
      context.say(m_tag + "座位 " + std::to_string(view) + (seat->IsBanker() ? " (庄)" : "") + ": " +
                  Dealer::CardsText(cards));
    }
  }

  const std::string m_tag;
  size_t m_printed = 0;
  AutoPlay m_player;
  bool m_ended = false;
  int m_hands = 0;
};
