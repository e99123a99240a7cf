// The deal at game start, one tick at a time (a tick every 0.3 s).
//
// The local seat is dealt the bytes of the game start, the other seats 13
// face-down tiles each (also when one of them is the banker's: the server
// sends the banker's 14th as its first draw). Each tick gives every seat up to
// four tiles, in view order; the first tick that finds any seat's count spent
// ends the deal for all. So 13 tiles go 4, 4, 4, 1, 14 go 4, 4, 4, 2, and the
// fifth tick ends the deal.
#pragma once

#include <cstdint>
#include <string>

namespace MJCore {

class DealSchedule {
 public:
  DealSchedule() = default;
  // `others` tiles to each of views 1..3 (13 in the rule sets of the core).
  DealSchedule(const std::string& localHand, int others = 13);

  struct Tick {
    std::string localTiles;  // the bytes dealt to view 0
    int counts[4] = {0, 0, 0, 0};
    bool finished = false;
  };
  Tick Next();
  bool Running() const { return running_; }
  void Stop() { running_ = false; }

 private:
  std::string queue_;
  int counts_[4] = {0, 0, 0, 0};
  bool running_ = false;
};

}  // namespace MJCore
