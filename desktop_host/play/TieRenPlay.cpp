// `gameclient --play 5004`: games of TRSX by the hint. In-process the scripted
// dealer (TieRenDealer) plays the server and two opponents; the local player opens
// the matching phase's board, presses the hint and the finish button. Every step of
// the game is printed: the banker, the hand, the arrangements, the stage scores,
// the great hands and the result.
#include <memory>
#include <mutex>

#include "TieRenAutoPlay.h"
#include "TieRenDealer.h"
#include "TieRenGame.h"
#include "engine/TestSupport.h"
#include "loopback_server/Messages.h"
#include "play/GamePlay.h"

namespace {

using namespace trelon;

class TieRenPlay : public IGamePlay {
 public:
  TableSeating Seating() const override { return ScriptedTable::Opponents(5, 0, 2); }

  void ScriptServer(ScriptedTable& server) override {
    TieRenDealer::Options options;
    options.opponentChairs = {1, 2};
    m_dealer.reset(new TieRenDealer(options));
    m_server = &server;
    ScriptedTable* table = &server;
    // Ready (the start button): the ready notification, then the next game.
    server.OnClientSends(
        MSG_TABLE_READY_REQUEST::kOpcode,
        [this, table](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
          MSG_TABLE_READY_NOTIFY ready;
          ready.userId = ScriptedTable::kLocalUserId;
          out->push_back({table->TableRoute(), loopback::Encode(ready)});
          std::lock_guard<std::mutex> lock(m_mutex);
          if (m_dealer->stage() == TieRenDealer::kIdle || m_dealer->stage() == TieRenDealer::kOver) {
            Append(m_dealer->Deal(), table, out);
          }
        });
    server.OnClientSends(
        MSG_TRSX_SHOWFINISH_REQUEST::kOpcode,
        [this, table](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
          std::lock_guard<std::mutex> lock(m_mutex);
          Append(m_dealer->OnRequest(TieRenDealer::Payload(m.payload.begin(), m.payload.end())), table, out);
        });
  }

  void Frame(PlayContext& context) override {
    TRSX::CTieRenGame* game = dynamic_cast<TRSX::CTieRenGame*>(context.table);
    if (!game) return;
    PrintDealerLog(context);
    OpenMatching(game);
    const std::string pressed = m_player.Step(game);
    if (!pressed.empty()) context.say("[铁人三项] 我: " + pressed);
    if (game->GetEndButtons() && !m_ended) {
      m_ended = true;
      ++m_hands;
      PrintTable(game, context);
      // The next game: the start button readies again.
      engine::test::tapNode(game->GetEndButtons()->getChildren()[0]);
    }
    if (!game->GetEndButtons()) m_ended = false;
  }

  int HandsPlayed() const override { return m_hands; }

 private:
  static void Append(const std::vector<TieRenDealer::Payload>& payloads, ScriptedTable* table,
                     std::vector<loopback::Outgoing>* out) {
    for (const TieRenDealer::Payload& p : payloads)
      out->push_back({table->TableRoute(), loopback::Bytes(p.begin(), p.end())});
  }

  // The server opens the matching phase once the dealt cards lie face up, as the
  // real one does after the deal's time.
  void OpenMatching(TRSX::CTieRenGame* game) {
    if (!m_server) return;
    const std::vector<TRSX::CTieRenCard*>& hand = game->GetLocalSeat()->GetHandCards();
    if (hand.size() != 6 || hand.back()->GetCard() == 0 || hand.back()->getNumberOfRunningActions() > 0)
      return;
    std::vector<TieRenDealer::Payload> matching;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_dealer->stage() != TieRenDealer::kDealt) return;
      matching = m_dealer->Matching();
    }
    for (const TieRenDealer::Payload& p : matching)
      m_server->PushBytes(loopback::Bytes(p.begin(), p.end()), m_server->TableRoute());
  }

  void PrintDealerLog(PlayContext& context) {
    if (!m_dealer) return;
    std::vector<std::string> lines;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      const std::vector<std::string>& log = m_dealer->log();
      for (size_t i = m_printed; i < log.size(); ++i) lines.push_back(log[i]);
      m_printed = log.size();
    }
    for (const std::string& line : lines) context.say("[铁人三项] " + line);
  }

  // What the table shows at the end of the game: every seat's groups.
  void PrintTable(TRSX::CTieRenGame* game, PlayContext& context) {
    for (int view = 0; view < 5; ++view) {
      TRSX::CTieRenPlayer* seat = game->GetSeat(view);
      if (!seat->IsUserExist() || seat->GetHandCards().empty()) continue;
      TieRenDealer::Cards cards;
      for (TRSX::CTieRenCard* card : seat->GetHandCards()) cards.push_back(card->GetCard());
      context.say("[铁人三项] 座位 " + std::to_string(view) + (seat->IsBanker() ? " (庄)" : "") + ": " +
                  TieRenDealer::CardsText(cards));
    }
  }

  std::mutex m_mutex;
  std::unique_ptr<TieRenDealer> m_dealer;
  ScriptedTable* m_server = nullptr;
  size_t m_printed = 0;
  TieRenAutoPlay m_player;
  bool m_ended = false;
  int m_hands = 0;
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(trelon::PID_TRSX, [] { return std::unique_ptr<IGamePlay>(new TieRenPlay); });
