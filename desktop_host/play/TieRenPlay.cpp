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
#include "loopback_server/Messages.h"
#include "play/BankerPlay.h"
#include "play/DealerPlay.h"
#include "play/GamePlay.h"

namespace {

using namespace trelon;

class TieRenPlay : public BankerPlay<TieRenDealer, TRSX::CTieRenGame, TieRenAutoPlay> {
 public:
  TieRenPlay() : BankerPlay("[铁人三项] ") {}

 private:
  TieRenDealer::Options Options() const override {
    TieRenDealer::Options options;
    options.opponentChairs = {1, 2};
    return options;
  }

  void ScriptGame(ScriptedTable& server) override {
    AnswerWithDealer(server, {MSG_TRSX_SHOWFINISH_REQUEST::kOpcode}, m_mutex, m_dealer);
  }

  // The server opens the matching phase once the deal has had its time to lie
  // face up on the table, as the real one does.
  void Serve(ScriptedTable& server, double seconds) override {
    std::vector<TieRenDealer::Payload> matching;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_dealer->stage() != TieRenDealer::kDealt) {
        m_dealtAt = -1;
        return;
      }
      if (m_dealtAt < 0) m_dealtAt = seconds;
      if (seconds - m_dealtAt < kDealSeconds) return;
      matching = m_dealer->Matching();
    }
    for (const TieRenDealer::Payload& p : matching)
      server.PushBytes(loopback::Bytes(p.begin(), p.end()), server.TableRoute());
  }

  static constexpr double kDealSeconds = 3.0;
  double m_dealtAt = -1;  // the server's: when it saw the deal
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(trelon::PID_TRSX, [] { return std::unique_ptr<IGamePlay>(new TieRenPlay); });
