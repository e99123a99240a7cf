// MJAutoPlayer: plays the local seat of a mahjong table by itself (the desktop
// host's --play): it takes any hu offered, passes on every other offer,
// discards each drawn tile, and reports each move and the result as a line.
// Step runs once per frame, after the frame's messages.
#pragma once

#include <functional>
#include <string>

class MJGame;

class MJAutoPlayer {
 public:
  using Printer = std::function<void(const std::string& line)>;

  explicit MJAutoPlayer(Printer print) : print_(std::move(print)) {}
  virtual ~MJAutoPlayer() = default;
  // Null while no table is up.
  void Step(MJGame* game);
  bool SawResult() const { return sawResult_; }

 protected:
  // Answers a new operation bar: a hu when offered, else a pass. True when
  // the turn is over for this frame (a hu taken). A rule set with a bar of
  // its own answers it.
  virtual bool AnswerBar(MJGame* game);
  void Say(const std::string& line) { print_(line); }

 private:
  Printer print_;
  // The seat and its turn of the last discard asked: one discard a turn. The
  // discard rows tell nothing: a claim of the discard takes the tile out again.
  const void* discardSeat_ = nullptr;
  int discardTurn_ = 0;
  bool sawResult_ = false;
  const void* resultSeen_ = nullptr;
  int answeredBar_ = 0;  // the serial of the bar answered last: a bar that stays is answered once
};
