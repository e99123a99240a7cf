// `gameclient --play 5002`: hands of NiuNiu by the hint. In-process the scripted
// dealer (NiuNiuDealer) plays the server and two opponents; the local player (a VIP,
// for the hint) bids and bets by the buttons and declares what the hint picks. Every
// step of the hand is printed: the cards, the bids, the banker, the bets, the
// declarations and the scores.
#include <memory>
#include <mutex>

#include "NiuNiuAutoPlay.h"
#include "NiuNiuDealer.h"
#include "NiuNiuGame.h"
#include "engine/TestSupport.h"
#include "loopback_server/Messages.h"
#include "play/GamePlay.h"

namespace {

using namespace trelon;

class NiuNiuPlay : public IGamePlay {
 public:
  TableSeating Seating() const override { return ScriptedTable::Opponents(5, 0, 2); }

  void ScriptServer(ScriptedTable& server) override {
    NiuNiuDealer::Options options;
    options.opponentChairs = {1, 2};
    options.opponentBids[1] = 2;
    options.opponentBids[2] = 1;
    options.opponentBets[1] = 10;
    options.opponentBets[2] = 20;
    m_dealer.reset(new NiuNiuDealer(options));
    ScriptedTable* table = &server;
    // The welcome of the seating, with the local player a VIP: the hint is theirs.
    server.OnClientSends(MSG_SCENE_PEIZHUO_JOIN_REQUEST::kOpcode,
                         [table](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
                           MSG_SCENE_PEIZHUO_JOIN_REPLY reply;
                           reply.result = 0;
                           out->push_back({ScriptedTable::SceneRoute(), loopback::Encode(reply)});
                           MSG_TABLE_WELCOME_NOTIFY welcome = ScriptedTable::Welcome(table->seating());
                           welcome.playersByUid[ScriptedTable::kLocalUserId].vipLevel = 1;
                           out->push_back({table->TableRoute(), loopback::Encode(welcome)});
                         });
    // Ready (the start button): the ready notification, then the next deal.
    server.OnClientSends(
        MSG_TABLE_READY_REQUEST::kOpcode,
        [this, table](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>* out) {
          MSG_TABLE_READY_NOTIFY ready;
          ready.userId = ScriptedTable::kLocalUserId;
          out->push_back({table->TableRoute(), loopback::Encode(ready)});
          std::lock_guard<std::mutex> lock(m_mutex);
          if (m_dealer->stage() == NiuNiuDealer::kIdle || m_dealer->stage() == NiuNiuDealer::kOver) {
            Append(m_dealer->Deal(), table, out);
          }
        });
    auto answer = [this, table](const loopback::ReceivedMessage& m, std::vector<loopback::Outgoing>* out) {
      std::lock_guard<std::mutex> lock(m_mutex);
      Append(m_dealer->OnRequest(NiuNiuDealer::Payload(m.payload.begin(), m.payload.end())), table, out);
    };
    server.OnClientSends(MSG_NN_QIANG_REQUEST::kOpcode, answer);
    server.OnClientSends(MSG_NN_DOWNCHIP_REQUEST::kOpcode, answer);
    server.OnClientSends(MSG_NN_SHOWCARD_REQUEST::kOpcode, answer);
  }

  void Frame(PlayContext& context) override {
    CNiuNiuGame* game = dynamic_cast<CNiuNiuGame*>(context.table);
    if (!game) return;
    PrintDealerLog(context);
    const std::string pressed = m_player.Step(game);
    if (!pressed.empty()) context.say("[牛牛] 我: " + pressed);
    if (game->GetEndButtons() && !m_ended) {
      m_ended = true;
      ++m_hands;
      PrintScores(game, context);
      // The next hand: the start button readies again.
      engine::test::tapNode(game->GetEndButtons()->getChildren()[0]);
    }
    if (!game->GetEndButtons()) m_ended = false;
  }

  int HandsPlayed() const override { return m_hands; }

 private:
  static void Append(const std::vector<NiuNiuDealer::Payload>& payloads, ScriptedTable* table,
                     std::vector<loopback::Outgoing>* out) {
    for (const NiuNiuDealer::Payload& p : payloads)
      out->push_back({table->TableRoute(), loopback::Bytes(p.begin(), p.end())});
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
    for (const std::string& line : lines) context.say("[牛牛] " + line);
  }

  // What the table shows at the end of the hand: every seat's cards and type.
  void PrintScores(CNiuNiuGame* game, PlayContext& context) {
    for (int view = 0; view < 5; ++view) {
      CNiuNiuPlayer* seat = game->GetSeat(view);
      if (!seat->IsUserExist() || seat->GetHandCards().empty()) continue;
      NiuNiuDealer::Cards cards;
      for (CNiuNiuCard* card : seat->GetHandCards()) cards.push_back(card->GetCard());
      context.say("[牛牛] 座位 " + std::to_string(view) + (seat->IsBanker() ? " (庄)" : "") + ": " +
                  NiuNiuDealer::CardsText(cards));
    }
  }

  std::mutex m_mutex;
  std::unique_ptr<NiuNiuDealer> m_dealer;
  size_t m_printed = 0;
  NiuNiuAutoPlay m_player;
  bool m_ended = false;
  int m_hands = 0;
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(trelon::PID_NIUNIU, [] { return std::unique_ptr<IGamePlay>(new NiuNiuPlay); });
