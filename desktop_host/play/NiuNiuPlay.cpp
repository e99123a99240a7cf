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
#include "loopback_server/Messages.h"
#include "play/BankerPlay.h"
#include "play/DealerPlay.h"
#include "play/GamePlay.h"

namespace {

using namespace trelon;

class NiuNiuPlay : public BankerPlay<NiuNiuDealer, CNiuNiuGame, NiuNiuAutoPlay> {
 public:
  NiuNiuPlay() : BankerPlay("[牛牛] ") {}

  // The local player a VIP: the hint is theirs (also in a reconnect's welcome).
  TableSeating Seating() const override {
    TableSeating seating = BankerPlay::Seating();
    seating.localVipLevel = 1;
    return seating;
  }

 private:
  NiuNiuDealer::Options Options() const override {
    NiuNiuDealer::Options options;
    options.opponentChairs = {1, 2};
    options.opponentBids[1] = 2;
    options.opponentBids[2] = 1;
    options.opponentBets[1] = 10;
    options.opponentBets[2] = 20;
    return options;
  }

  void ScriptGame(ScriptedTable& server) override {
    AnswerWithDealer(
        server,
        {MSG_NN_QIANG_REQUEST::kOpcode, MSG_NN_DOWNCHIP_REQUEST::kOpcode, MSG_NN_SHOWCARD_REQUEST::kOpcode},
        m_mutex, m_dealer);
  }
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(trelon::PID_NIUNIU, [] { return std::unique_ptr<IGamePlay>(new NiuNiuPlay); });
