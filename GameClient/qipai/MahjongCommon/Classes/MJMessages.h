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

// The shared messages under a family's names and opcodes, in namespace
// trelon: MJ_FAMILY_MESSAGES(XTMJ, 6020) names trelon::MSG_XTMJ_PICKCARD
// (60200012) and the rest; `DISCARD` is the discard request's body.
#define MJ_FAMILY_MESSAGES_WITH(P, GAME, DISCARD)                                            \
  namespace trelon {                                                                         \
  using MSG_##P##_PUSHCARD = MJGameMessage<MJMSG_PUSHCARD, GAME * 10000 + 11>;               \
  using MSG_##P##_PICKCARD = MJGameMessage<MJMSG_PICKCARD, GAME * 10000 + 12>;               \
  using MSG_##P##_OPERATE = MJGameMessage<MJMSG_OPERATE, GAME * 10000 + 13>;                 \
  using MSG_##P##_OPERATE_NOTIFY = MJGameMessage<MJMSG_OPERATE_NOTIFY, GAME * 10000 + 14>;   \
  using MSG_##P##_AUTO = MJGameMessage<MJMSG_AUTO, GAME * 10000 + 17>;                       \
  using MSG_##P##_PUSHCARD_REQUEST = MJGameMessage<DISCARD, GAME * 10000 + 50>;              \
  using MSG_##P##_OPERATE_REQUEST = MJGameMessage<MJMSG_OPERATE_REQUEST, GAME * 10000 + 51>; \
  using MSG_##P##_AUTO_REQUEST = MJGameMessage<MJMSG_AUTO_REQUEST, GAME * 10000 + 52>;       \
  using MSG_##P##_HU_REQUEST = MJGameMessage<MJMSG_HU_REQUEST, GAME * 10000 + 53>;           \
  }
#define MJ_FAMILY_MESSAGES(P, GAME) MJ_FAMILY_MESSAGES_WITH(P, GAME, MJMSG_PUSHCARD_REQUEST)
// A rule set that declares ting or xiao with the discard: its discard request
// carries the declaration, and it has the xiao notice (GAME * 10000 + 18).
#define MJ_DECLARING_FAMILY_MESSAGES(P, GAME)                          \
  MJ_FAMILY_MESSAGES_WITH(P, GAME, MJMSG_DECLARE_PUSHCARD_REQUEST)     \
  namespace trelon {                                                   \
  using MSG_##P##_XIAO = MJGameMessage<MJMSG_XIAO, GAME * 10000 + 18>; \
  }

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

// Between lists of two catalogues' records with the same fields.
template <class From, class To>
void CopyOperates(const From& from, To& to) {
  for (size_t i = 0; i < from.size(); ++i) {
    typename To::value_type r;
    r.op = from[i].op.Get();
    r.card = from[i].card.Get();
    to.push_back(r);
  }
}
template <class From, class To>
void CopyTings(const From& from, To& to) {
  for (size_t i = 0; i < from.size(); ++i) {
    typename To::value_type r;
    r.discard = from[i].discard.Get();
    r.tiles = from[i].tiles.Get();
    r.fans.Get() = from[i].fans.Get();
    r.remains.Get() = from[i].remains.Get();
    to.push_back(r);
  }
}
// A rule set's own draw or offer (the core's fields under the same numbers,
// its own added) as the core's message, for the core's flow.
template <class Pick>
trelon::MJMSG_PICKCARD ToCorePick(const Pick& m) {
  trelon::MJMSG_PICKCARD pick;
  pick.remain = m.remain.Get();
  pick.chair = m.chair.Get();
  pick.card = m.card.Get();
  CopyOperates(m.operates, pick.operates);
  CopyTings(m.tings, pick.tings);
  return pick;
}
template <class Offer>
trelon::MJMSG_OPERATE ToCoreOperate(const Offer& m) {
  trelon::MJMSG_OPERATE offer;
  offer.chair = m.chair.Get();
  CopyOperates(m.operates, offer.operates);
  CopyTings(m.tings, offer.tings);
  return offer;
}

}  // namespace MJCore
