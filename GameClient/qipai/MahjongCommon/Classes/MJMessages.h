// The common mahjong messages under a rule set's opcode.
//
// The classes of mahjong_messages.msg carry the message number n as their
// opcode; MJGameMessage fixes a rule set's full opcode (game id x 10000 + n)
// at compile time, for the names a rule set keeps (trelon::MSG_BZMJ_PICKCARD),
// and MJMessage takes it at run time, for the core flow that serves every
// rule set from its traits.
#pragma once

#include <cstdint>
#include <vector>

#include "MJRecords.h"
#include "MahjongCommon/mahjong_messages.h"

namespace trelon {

template <class Body, int32_t Opcode>
class MJGameMessage : public Body {
 public:
  static constexpr int32_t kOpcode = Opcode;
  int32_t GetOpcode() const override { return Opcode; }
};

template <class Body>
class MJMessage : public Body {
 public:
  explicit MJMessage(int32_t opcode) : opcode_(opcode) {}
  int32_t GetOpcode() const override { return opcode_; }

 private:
  int32_t opcode_;
};

}  // namespace trelon

namespace MJCore {

// Any record with op and card fields (the common one or a rule set's own).
template <class Record>
MJ_OPERATE ToOperate(const Record& r) {
  return {r.op.Get(), r.card.Get()};
}
template <class List>
std::vector<MJ_OPERATE> ToOperates(const List& list) {
  std::vector<MJ_OPERATE> out;
  for (size_t i = 0; i < list.size(); ++i) out.push_back(ToOperate(list[i]));
  return out;
}
// Any record with discard, tiles, fans and remains fields.
template <class Record>
MJTingParam ToTing(const Record& r) {
  MJTingParam p;
  p.discard = r.discard.Get();
  p.tiles = r.tiles.Get();
  for (size_t i = 0; i < r.fans.size(); ++i) p.fans.push_back(r.fans[i].Get());
  for (size_t i = 0; i < r.remains.size(); ++i) p.remains.push_back(r.remains[i].Get());
  return p;
}
template <class List>
std::vector<MJTingParam> ToTings(const List& list) {
  std::vector<MJTingParam> out;
  for (size_t i = 0; i < list.size(); ++i) out.push_back(ToTing(list[i]));
  return out;
}

}  // namespace MJCore
