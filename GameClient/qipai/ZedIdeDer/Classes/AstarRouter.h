// The state of one path search over the ZedIdeDer board.
//
// A plain value object of fixed size: one search node per cell, the last node
// of the pool being the start node, the others handed out from the top of the
// pool down. The open list is circular with a sentinel and kept sorted by
// f = g + h ascending, h being the Manhattan distance to the target; among equal
// f the newest node goes first. Every step costs 1, diagonal steps too.
//
// Use: Begin, then PopItem until it fails; for each neighbour the caller
// accepts call Pass, and End when a neighbour is the target.
#pragma once

#include <cstdint>
#include <vector>

#include "ChessDefines.h"

namespace ZedIdeDer {

class AstarRouter {
 public:
  struct NODE {
    int16_t next;
    int16_t prev;
    int16_t parent;  // -1: none
    SMALL_POINT pt;
    uint8_t closed;
    uint8_t h;
    uint16_t g;
    uint16_t f;
  };

  AstarRouter();

  void Begin(SMALL_POINT from, SMALL_POINT to);
  bool PopItem(SMALL_POINT& point);
  void Pass(int x, int y);
  void End(std::vector<SMALL_POINT>& path) const;

 private:
  static constexpr int16_t kStartNode = kCellCount - 1;  // last node of the pool
  static constexpr int16_t kSentinel = kCellCount;       // head of the open list
  static constexpr int16_t kNoNode = -1;

  void InsertOpenList(int16_t node);
  void Unlink(int16_t node);

  int16_t cellMap_[kCellCount];  // cell index -> node, or kNoNode
  NODE nodes_[kCellCount + 1];   // the pool, then the sentinel
  int16_t freeCount_;
  int16_t current_;
  SMALL_POINT target_;
};

}  // namespace ZedIdeDer
