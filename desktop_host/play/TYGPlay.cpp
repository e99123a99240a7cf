// `gameclient --play 5003`: rounds of TYG with fixed bets. The scripted server
// seats two players on the board, makes chair 1 the banker and runs each round's
// phases on a timeline from the moment the player sits down (free, start,
// betting, dice, deal, reveal, compare, settlement), echoing the local player's
// bets; the local player bets 1000 on 出门 and 500 on 末门 by tapping a chip and a
// door while the chips are offered, as a player would. Printed: the bets, the
// named hands and the local player's net of each round, which counts as a hand.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TYGChips.h"
#include "TYGMJGame.h"
#include "engine/TestSupport.h"
#include "loopback_server/Messages.h"
#include "play/GamePlay.h"

namespace {

using namespace trelon;

const int kBanker = 1;
constexpr double kRound = 20.0;  // seconds of one round's timeline

std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// The Chinese name of a hand's effect (TYGLogic::getCardPoint).
std::string HandName(const std::string& effect) {
  static const std::map<std::string, std::string> kNames = {
      {"huangshang", "皇上"}, {"tianjiuwang", "天九王"}, {"tiangang", "天杠"}, {"digang", "地杠"},
      {"duitian", "对天"},    {"duidi", "对地"},         {"duiren", "对人"},   {"duie", "对鹅"},
      {"mawo", "麻窝"},       {"bandeng", "板凳"},       {"tongchui", "铜锤"}, {"pingshi", "平十"},
      {"changsan", "长三"},   {"futou", "斧头"},         {"gaoqi", "高七"},    {"ZAJIU", "杂九"},
      {"ZAWU", "杂五"},       {"ZABA", "杂八"},          {"ZAQI", "杂七"},     {"bishi", "毙十"},
      {"yidian", "一点"},     {"liangdian", "二点"},     {"sandian", "三点"},  {"sidian", "四点"},
      {"wudian", "五点"},     {"liudian", "六点"},       {"qidian", "七点"},   {"badian", "八点"},
      {"jiudian", "九点"},
  };
  auto it = kNames.find(effect);
  return it == kNames.end() ? effect : it->second;
}

// Two rounds of hands and results, then again.
struct RoundScript {
  int first, second;  // dice
  std::string hands[4];
  std::string doors;  // per door, 1: the door beat the banker
};
const RoundScript kRounds[2] = {
    {3,
     2,
     {Bytes({0x18, 0x4c}), Bytes({0x1d, 0x3d}), Bytes({0x14, 0x34}), Bytes({0x1a, 0x2a})},
     Bytes({1, 0, 0})},
    {1,
     1,
     {Bytes({0x22, 0x42}), Bytes({0x17, 0x26}), Bytes({0x2c, 0x19}), Bytes({0x36, 0x48})},
     Bytes({0, 1, 1})},
};

class TYGPlay : public IGamePlay {
 public:
  TableSeating Seating() const override {
    TableSeating seating = ScriptedTable::Opponents(30, 0, 3);
    seating.opponents[0].gold = 900000;  // the banker
    return seating;
  }

  void ScriptServer(ScriptedTable& server) override {
    ScriptedTable* table = &server;
    // A bet request: the server books it for the local chair.
    server.OnClientSends(MSG_TYG_GAME_BETDOWN::kOpcode, [this, table](const loopback::ReceivedMessage& m,
                                                                      std::vector<loopback::Outgoing>* out) {
      MSG_TYG_GAME_BETDOWN bet;
      if (!loopback::Decode(m, &bet) || bet.door.Get() < 1 || bet.door.Get() > 3) return;
      bet.chair = 0;
      bet.result = 0;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        Book(bet.door.Get(), bet.chip.Get(), true);
      }
      out->push_back({table->TableRoute(), loopback::Encode(bet)});
    });
    // Every other request of the table is heard and left unanswered.
    for (uint32_t opcode : {MSG_TYG_UpDownChair::kOpcode, MSG_TYG_ZhuangList::kOpcode,
                            MSG_TYG_VILLAGE::kOpcode, MSG_TYG_TongJiList::kOpcode}) {
      server.OnClientSends(opcode, [](const loopback::ReceivedMessage&, std::vector<loopback::Outgoing>*) {});
    }
  }

  // The round's timeline on the server's clock, the first a second after the player sits down.
  void Serve(ScriptedTable& server, double seconds) override {
    // Pushed once the state is let go: the server's thread takes the state under
    // the server's own lock, which a push takes too.
    std::vector<loopback::Bytes> pushes;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      Timeline(seconds, &pushes);
    }
    for (const loopback::Bytes& payload : pushes) server.PushBytes(payload, server.TableRoute());
  }

  void Frame(PlayContext& context) override {
    TYG::CTYGMJGame* game = dynamic_cast<TYG::CTYGMJGame*>(context.table);
    if (!game) return;
    const int phase = game->GetPhase();
    if (phase != m_phase) {
      if (m_phase == kBetting) PrintBets(game, context);
      if (phase == kCompare) PrintHands(game, context);
      m_phase = phase;
      m_phaseAt = context.seconds;
    }
    if (phase == kBetting) {
      // The door touch cool-down lasts 8 frames: the second bet comes later.
      if (m_bets == 0 && BetOn(game, 3, 0)) {
        ++m_bets;
        m_betAt = context.seconds;
      } else if (m_bets == 1 && context.seconds - m_betAt >= 1.0 && BetOn(game, 2, 2)) {
        ++m_bets;
      }
    }
    // The settlement has had its time: the round is over.
    if (phase == kSettled && !m_counted && context.seconds - m_phaseAt >= 1.5) {
      m_counted = true;
      const long long net = game->GetBoard()->NetOf(game->GetLocalChair());
      context.say("[推一锅] 输赢: " + std::string(net > 0 ? "+" : "") + std::to_string(net));
      ++m_hands;
    }
    if (phase != kSettled) m_counted = false;
    if (phase < kBetting) m_bets = 0;
  }

  int HandsPlayed() const override { return m_hands; }

  // The round as it stands on the server's timeline, from the start to the compare.
  std::vector<loopback::Bytes> Restore() override {
    std::lock_guard<std::mutex> lock(m_mutex);
    const double t = m_now - 1.0 - kRound * m_rounds;
    int phase = -1;
    double ends = 0;
    for (const Step& step : kSteps) {
      if (t < step.at) {
        ends = step.at;
        break;
      }
      phase = step.phase;
    }
    if (phase < 1 || phase > 6) return {};
    const RoundScript& round = kRounds[m_rounds % 2];
    MSG_TYG_RECONNECT state;
    state.phase = phase;
    state.seconds = static_cast<int>(ends - t + 0.5);
    state.dice = round.first | round.second << 4;
    state.banker = round.hands[0];
    state.door1 = round.hands[1];
    state.door2 = round.hands[2];
    state.door3 = round.hands[3];
    state.bankerChair = kBanker;
    state.total1 = m_totals[0];
    state.total2 = m_totals[1];
    state.total3 = m_totals[2];
    state.bet1 = m_mine[0];
    state.bet2 = m_mine[1];
    state.bet3 = m_mine[2];
    state.chair = 0;
    std::string seats(7, static_cast<char>(0xFF));
    if (m_seated) seats[0] = 2;
    state.seats = seats;
    return {loopback::Encode(state)};
  }

 private:
  // A bet booked on a door (1..3): the door's total, and the local player's own.
  void Book(int door, int chipId, bool mine) {
    m_totals[door - 1] += TYG::GetChipValue(chipId);
    if (mine) m_mine[door - 1] += TYG::GetChipValue(chipId);
  }

  // The round's steps that are due at `seconds`, in order.
  void Timeline(double seconds, std::vector<loopback::Bytes>* pushes) {
    m_now = seconds;
    auto Push = [pushes](tproto::MessageWithOpcode& message) {
      pushes->push_back(loopback::Encode(message));
    };
    const double t = seconds - 1.0 - kRound * m_rounds;
    if (t < 0) return;
    const RoundScript& round = kRounds[m_rounds % 2];
    At(t, 0.0, [&] {
      if (m_rounds == 0) {
        MSG_TYG_ChairDate seat;
        seat.seat = 0;
        seat.chair = 2;
        seat.sitDown = true;
        Push(seat);
        m_seated = true;
        MSG_TYG_ZhuangList queue;
        queue.queue = Bytes({kBanker});
        queue.takeHead = true;
        queue.chair = kBanker;
        Push(queue);
      }
      MSG_TYG_GAME_FREE free;
      free.seconds = 2;
      free.banker = kBanker;
      Push(free);
    });
    At(t, 2.0, [&] {
      MSG_TYG_GAME_STAR star;
      star.banker = kBanker;
      for (int door = 0; door < 3; ++door) m_totals[door] = m_mine[door] = 0;
      Push(star);
    });
    At(t, 3.0, [&] {
      MSG_TYG_GAME_BET bet;
      bet.banker = kBanker;
      Push(bet);
    });
    At(t, 4.0, [&] {
      // The others' bets: chair 2 on 天门, chair 3 on 出门.
      for (const int* b : {kOther1, kOther2}) {
        MSG_TYG_GAME_BETDOWN other;
        other.door = b[0];
        other.chip = b[1];
        other.chair = b[2];
        Book(b[0], b[1], false);
        Push(other);
      }
    });
    At(t, 6.0, [&] {
      MSG_TYG_GAME_TOUZI dice;
      dice.first = round.first;
      dice.second = round.second;
      Push(dice);
    });
    At(t, 9.0, [&] {
      MSG_TYG_GAME_FAPAI deal;
      deal.banker = round.hands[0];
      deal.door1 = round.hands[1];
      deal.door2 = round.hands[2];
      deal.door3 = round.hands[3];
      Push(deal);
    });
    At(t, 12.0, [&] {
      MSG_TYG_GAME_CUOCARD squeeze;
      squeeze.banker = kBanker;
      Push(squeeze);
    });
    At(t, 15.0, [&] {
      MSG_TYG_GAME_BIJIAOCARD compare;
      compare.doors = round.doors;
      Push(compare);
    });
    At(t, 16.0, [&] {
      MSG_TYG_GAME_END end;
      end.goldMoves = Bytes({round.doors[0] ? 2 : 0, 0, 0, 0});
      end.doors = round.doors;
      Push(end);
    });
    At(t, 18.0, [&] {
      ++m_rounds;
      m_done.clear();
    });
  }

  // Runs f once when the round's time t has passed `at`.
  void At(double t, double at, const std::function<void()>& f) {
    if (t < at || m_done.count(at)) return;
    m_done[at] = true;
    f();
  }

  // A bet as a player makes it: the chip, then the door; only while chips are offered.
  static bool BetOn(TYG::CTYGMJGame* game, int chipId, int doorIndex) {
    TYG::CTYGBK* board = game->GetBoard();
    if (!board->GetChipButton(chipId) || !board->GetChipButton(chipId)->isVisible()) return false;
    engine::test::tapNode(board->GetChipButton(chipId));
    engine::test::tapNode(board->GetDoor(doorIndex));
    return true;
  }

  // The four hands as the board holds them, by name.
  static void PrintHands(TYG::CTYGMJGame* game, PlayContext& context) {
    static const char* const kWho[4] = {"庄家", "出门", "天门", "末门"};
    for (int i = 0; i < 4; ++i) {
      const TYG::Hand& h = game->GetBoard()->GetHand(i);
      context.say(std::string("[推一锅] ") + kWho[i] + ": " +
                  HandName(TYG::TYGLogic::getCardPoint(h.cards[0], h.cards[1], false)));
    }
  }

  void PrintBets(TYG::CTYGMJGame* game, PlayContext& context) {
    static const char* const kDoors[3] = {"出门", "天门", "末门"};
    for (int door = 1; door <= 3; ++door) {
      context.say(std::string("[推一锅] ") + kDoors[door - 1] + ": 总注 " +
                  std::to_string(game->GetDoorTotal(door)) + ", 我 " +
                  std::to_string(game->GetBet(door, game->GetLocalChair())));
    }
  }

  static constexpr int kOther1[3] = {2, 4, 2};
  static constexpr int kOther2[3] = {1, 1, 3};

  // The table's phases (CTYGMJGame::GetPhase).
  static constexpr int kBetting = 2, kCompare = 6, kSettled = 7;

  // The phase each step of the timeline opens, and when.
  struct Step {
    double at;
    int phase;
  };
  static constexpr Step kSteps[] = {{0.0, 0},  {2.0, 1},  {3.0, 2},  {6.0, 3},   {9.0, 4},
                                    {12.0, 5}, {15.0, 6}, {16.0, 7}, {kRound, 0}};

  // The server's, under m_mutex: its frames and the relogin answer on its thread read them.
  std::mutex m_mutex;
  int m_rounds = 0;
  std::map<double, bool> m_done;
  double m_now = 0;
  bool m_seated = false;  // chair 2 sits on the board's first seat
  int m_totals[3] = {};
  int m_mine[3] = {};
  // The player's.
  int m_hands = 0;
  int m_phase = -1;
  double m_phaseAt = 0;
  int m_bets = 0;
  double m_betAt = 0;
  bool m_counted = false;
};

constexpr int TYGPlay::kOther1[3];
constexpr int TYGPlay::kOther2[3];
constexpr TYGPlay::Step TYGPlay::kSteps[];

}  // namespace

KESTOV_REGISTER_GAME_PLAY(trelon::PID_TYG, [] { return std::unique_ptr<IGamePlay>(new TYGPlay); });
