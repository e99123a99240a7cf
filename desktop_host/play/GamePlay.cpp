// The registry of the games' plays, and the framework's play for a game without
// one of its own: it sits down with the opponents of a full table, waits two
// seconds and leaves.
#include "play/GamePlay.h"

#include <map>

#include "GameEngine/CTableBase.h"

namespace {

std::map<trelon::PID, GamePlayFactory>& Plays() {
  static std::map<trelon::PID, GamePlayFactory> plays;
  return plays;
}

class SitAndLeavePlay : public IGamePlay {
 public:
  TableSeating Seating() const override { return ScriptedTable::Opponents(4, 0, 3); }
  void OnSeated(PlayContext& context) override {
    seatedAt_ = context.seconds;
    context.say("[牌桌] seated; this game has no play of its own: leaving in 2 s");
  }
  void Frame(PlayContext& context) override {
    if (left_ || seatedAt_ < 0 || context.seconds - seatedAt_ < 2.0 || !context.table) return;
    left_ = true;
    context.table->SendLeaveSceneRequest();
  }
  int HandsPlayed() const override { return 0; }
  bool Done() const override { return left_; }

 private:
  double seatedAt_ = -1;
  bool left_ = false;
};

}  // namespace

bool RegisterGamePlay(trelon::PID pid, GamePlayFactory factory) {
  return factory && Plays().emplace(pid, factory).second;
}

bool HasGamePlay(trelon::PID pid) { return Plays().count(pid) != 0; }

std::unique_ptr<IGamePlay> CreateGamePlay(trelon::PID pid) {
  auto it = Plays().find(pid);
  if (it != Plays().end()) return it->second();
  return std::unique_ptr<IGamePlay>(new SitAndLeavePlay);
}
