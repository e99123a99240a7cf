// Reading the NiuNiu messages with every length and range checked (the readers of
// BankerReaders.h). The server sends five entries for every list by chair, five
// cards per hand (four in the deal) and a shown-cards entry for every chair it marks
// as shown; a hostile or broken stream may send less, or bytes that are no cards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "BankerReaders.h"
#include "NiuNiu/niuniu_messages.h"

namespace niuniu {

using nnfamily::ByteAt;
using nnfamily::IsChair;
using nnfamily::kChairCount;
using nnfamily::ListAt;
using nnfamily::ReadCards;

// What a reconnect or a game-state message says of the running hand.
struct ChairState {
  bool playing = false;
  bool hasBid = false;
  int bid = 0;
  bool hasBet = false;
  int bet = 0;  // a signed byte
  bool hasShown = false;
  int shownType = 0;
  std::string shownCards;  // five bytes; face-down when the server sent none
};

struct HandRestore {
  int phase = 0;  // 1 robbing the banker, 2 betting, 3 showing
  int banker = -1;
  bool hasLocalHand = false;  // reconnect only
  int localType = 0;
  std::string localCards;  // five bytes
  ChairState chairs[kChairCount];
};

HandRestore ReadRestore(const trelon::MSG_NN_RECONNECT& message);
HandRestore ReadRestore(const trelon::MSG_NN_GAMESTATE& message);

}  // namespace niuniu
