// `gameclient --play 5008`: Hold'em hands. The scripted dealer
// (HoldemDealer.h) plays the server's side with two opponents who call every bet;
// the local player sits, buys in and at every turn takes what the table's own bar
// offers by a fixed rule: check, else call, else all-in, else fold. The hole
// cards, the board, every action, the pots and the winners are printed.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "HoldemDealer.h"
#include "HoldemGame.h"
#include "HoldemText.h"
#include "play/GamePlay.h"

namespace {

// Registers a Hold'em session in which the scripted dealer's messages drive the real table and the
// local seat is played through its button bar. Client requests go to the dealer under a shared
// lock and its answers return on the table's route, while Serve pushes what is not an answer: the
// opening and the play held back after board cards. Frame runs on the client side, first printing
// what changed on the table and then clicking at most one button. ScriptServer has to run first,
// since it creates the dealer that Serve and Restore use.
std::string CardText(uint8_t card) {
  static const char* const kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
  static const char* const kSuits[] = {"♦", "♣", "♥", "♠"};
  // A card is rank times ten plus suit, with 11 to 14 for J, Q, K and A: 144 gives rank 14, suit
  // 4, so ♠A. Card 0 falls outside both ranges and gives "?".
  const int rank = card / 10;
  const int suit = card % 10;
  if (rank < 2 || rank > 14 || suit < 1 || suit > 4) return "?";
  return std::string(kSuits[suit - 1]) + kRanks[rank - 2];
}

class TexasPlay : public IGamePlay {
 public:
  TableSeating Seating() const override { return ScriptedTable::Opponents(9, 0, 2); }

  void ScriptServer(ScriptedTable& server) override {
    dealer_ = std::make_shared<Holdem::HoldemDealer>(ScriptedTable::kLocalUserId, 8001u, 8002u);
    std::shared_ptr<Holdem::HoldemDealer> dealer = dealer_;
    std::shared_ptr<std::mutex> lock = lock_;
    ScriptedTable* table = &server;
    for (uint32_t opcode : {Holdem::SitDownRequest::kOpcode, Holdem::ChipPurchaseRequest::kOpcode,
                            Holdem::AniFinishedNotify::kOpcode, Holdem::DoActionRequest::kOpcode,
                            Holdem::StandUpRequest::kOpcode}) {
      // The handler holds its own shared pointers to the dealer and the mutex, so both live as
      // long as it does; the table is a plain pointer and must outlive it.
      server.OnClientSends(opcode, [dealer, lock, table](const loopback::ReceivedMessage& m,
                                                         std::vector<loopback::Outgoing>* out) {
        std::lock_guard<std::mutex> hold(*lock);
        for (auto& payload : dealer->OnClient(m.payload)) out->push_back({table->TableRoute(), payload});
      });
    }
  }

  void OnSeated(PlayContext& context) override { context.say("[得州扑克] seated"); }

  // The dealer opens the table as the player sits down, and takes its turn after
  // new board cards once the client has had the time to turn them.
  void Serve(ScriptedTable& server, double seconds) override {
    if (dealer_ == nullptr) return;
    std::vector<Holdem::HoldemDealer::Bytes> out;
    {
      // The lock covers only the dealer and the timer. The messages are collected in out and
      // pushed after it is released, so that no push runs with the dealer locked.
      std::lock_guard<std::mutex> hold(*lock_);
      if (!opened_) {
        opened_ = true;
        out = dealer_->Start();
      } else if (!dealer_->HasAfterBoard()) {
        boardAt_ = -1;
      } else if (boardAt_ < 0) {
        // The first call that sees a pending turn only notes the time: seen at 10.0, it is taken
        // by the first call at 13.2 or later.
        boardAt_ = seconds;
      } else if (seconds - boardAt_ >= 3.2) {
        boardAt_ = -1;
        out = dealer_->TakeAfterBoard();
      }
    }
    for (auto& payload : out) server.PushBytes(payload, server.TableRoute());
  }

  void Frame(PlayContext& context) override {
    auto* game = dynamic_cast<CHoldemGame*>(context.table);
    if (game == nullptr) return;
    Report(game, context);
    CHoldemBtnInGame* bar = game->GetActionBar();
    // Only a bar that was absent in the previous frame counts, which gives one click per turn. It
    // must be gone for at least one frame before the next turn can be played.
    const bool fresh = bar != nullptr && !hadBar_;
    hadBar_ = bar != nullptr;
    if (!fresh) return;
    for (int type : {CHoldemBtnInGame::BTN_CHECK, CHoldemBtnInGame::BTN_CALL, CHoldemBtnInGame::BTN_ALL_IN,
                     CHoldemBtnInGame::BTN_FOLD}) {
      for (const auto& entry : bar->GetButtons()) {
        if (entry.first != type) continue;
        engine::LabelTTF* label = bar->GetButtonLabel(type);
        context.say("  me: " + (label != nullptr ? label->getString() : std::to_string(type)));
        bar->Click(type);
        // Leaves both loops at once, so a bar gets a single click and is not touched afterwards.
        return;
      }
    }
  }

  int HandsPlayed() const override { return hands_; }

  std::vector<loopback::Bytes> Restore() override {
    std::lock_guard<std::mutex> hold(*lock_);
    if (dealer_ == nullptr) return {};
    std::vector<loopback::Bytes> out;
    for (auto& payload : dealer_->Reconnect()) out.emplace_back(payload.begin(), payload.end());
    return out;
  }

 private:
  void Report(CHoldemGame* game, PlayContext& context) {
    const int stage = game->GetStage();
    // Acts only on the change into stage 1. Clearing the labels lets an action with the same text
    // as in the last hand print again.
    if (stage == 1 && stage_ != 1) {
      context.say("hand " + std::to_string(hands_ + 1) + ": " + game->GetBlindsLabel()->getString());
      shownHole_ = false;
      won_ = false;
      boardShown_ = 0;
      for (std::string& label : labels_) label.clear();
    }
    stage_ = stage;
    if (CHoldemPlayer* me = game->GetSeat(game->GetLocalSeat())) {
      const auto& hand = me->GetHandCards();
      if (!shownHole_ && hand.size() == 2 && hand[0]->GetCard() != 0 && hand[1]->GetCard() != 0) {
        shownHole_ = true;
        context.say("  hole cards: " + CardText(hand[0]->GetCard()) + " " + CardText(hand[1]->GetCard()));
      }
    }
    if (game->GetBoardCount() != boardShown_) {
      boardShown_ = game->GetBoardCount();
      std::string board;
      for (int i = 0; i < boardShown_; ++i) board += " " + CardText(game->GetBoard()[i]);
      context.say("  board:" + board);
    }
    std::string pots;
    for (CHoldemGoldPool* pool : game->GetPoolWidgets()) pots += " " + Holdem::GetGoldText(pool->getGold());
    // An emptied pot list is stored but not printed, so equal pots in the next hand still count as
    // a change.
    if (pots != pots_) {
      pots_ = pots;
      if (!pots.empty()) context.say("  pots:" + pots);
    }
    for (int seat = 0; seat < 9; ++seat) {
      CHoldemPlayer* player = game->GetSeat(seat);
      if (player == nullptr || !player->IsUserExist() || player->GetStateLabel() == nullptr) continue;
      const std::string label = player->GetStateLabel()->getString();
      if (label == labels_[seat]) continue;
      labels_[seat] = label;
      // The suffix takes three bytes in UTF-8; the size test keeps the subtraction from wrapping
      // on shorter labels.
      const bool win = label.size() >= 3 && label.compare(label.size() - 3, 3, "赢") == 0;
      // The local seat's own actions were already printed by Frame at the click, so only its win
      // is reported here.
      if (seat != game->GetLocalSeat() || win)
        context.say("  seat " + std::to_string(seat) + ": " + label +
                    (win ? " (chips " + std::to_string(game->GetChips(seat)) + ")" : ""));
      // When several seats win the same hand, each is printed but the hand counts once; won_ is
      // reset at the next stage 1.
      if (win && !won_) {
        won_ = true;
        ++hands_;
      }
    }
  }

  std::shared_ptr<Holdem::HoldemDealer> dealer_;
  std::shared_ptr<std::mutex> lock_ = std::make_shared<std::mutex>();
  bool opened_ = false;  // the server's, under lock_
  double boardAt_ = -1;  // the server's: when the board cards were dealt
  bool hadBar_ = false;
  int hands_ = 0;
  int stage_ = 0;
  int boardShown_ = 0;
  bool shownHole_ = false;
  bool won_ = false;
  std::string pots_;
  std::string labels_[9];
};

}  // namespace

KESTOV_REGISTER_GAME_PLAY(trelon::PID_TEXAS, [] { return std::unique_ptr<IGamePlay>(new TexasPlay); });
