/*
 * Plays the server side of one hand, driven by the client's payloads. Start deals and offers the
 * opening discard; each accepted discard in OnClient then runs the other chairs' turns at once and
 * finishes with DrawForLocal, so between calls an unfinished hand waits for the local player.
 * Tiles leave wall_ from the front, and an empty wall or a hu goes through EndHand, which sets
 * finished_ and stops further answers. The payloads of a returned vector are in playing order.
 */
#include "MJHandDealer.h"

#include <algorithm>

#include "MJMessages.h"
#include "MJTile.h"

namespace MJCore {

namespace {

// The assignment through the base reference copies only the body's fields, so the opcode given to
// the constructor stays in place.
template <class Body>
Payload Encode(Body& body, int32_t opcode) {
  trelon::MJMessage<Body> message(opcode);
  static_cast<Body&>(message) = body;
  Payload out(static_cast<size_t>(message.GetSerializedSize()));
  message.Serialize(out.data());
  return out;
}

template <class Body>
bool Decode(const Payload& payload, Body* body) {
  return !payload.empty() && body->Unserialize(payload.data(), payload.data() + payload.size());
}

trelon::MJ_OPERATE_RECORD Record(int op, int card) {
  trelon::MJ_OPERATE_RECORD r;
  r.op = op;
  r.card = card;
  return r;
}

}  // namespace

// The rules are copied, but their traits pointer is not owned and must outlive the dealer.
MJHandDealer::MJHandDealer(const DealerRules& rules, uint32_t seed, int winOnDraw, int claimDiscard)
    : rules_(rules), random_(seed), winOnDraw_(winOnDraw), claimDiscard_(claimDiscard) {
  // A tile byte has the suit in its high four bits and the rank in the low four: suit 2, rank 5 is
  // 0x25. Suit 3 stops at rank 7, so the wall has 3 x 9 x 4 + 7 x 4 = 136 tiles.
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 1; rank <= (suit == 3 ? 7 : 9); ++rank)
      for (int copy = 0; copy < 4; ++copy) wall_.push_back(static_cast<char>(suit << 4 | rank));
  // One seed repeats the same wall only with the same standard library, as the standard does not
  // fix how std::shuffle uses the generator.
  std::shuffle(wall_.begin(), wall_.end(), random_);
}

Payload MJHandDealer::EncodePick(trelon::MJMSG_PICKCARD& pick) const {
  if (rules_.encodePick) return rules_.encodePick(pick);
  return Encode(pick, Op(rules_.traits->numbers.pickCard));
}

std::vector<Payload> MJHandDealer::Start() {
  std::vector<Payload> out;
  if (started_) return out;
  started_ = true;
  hand_ = wall_.substr(0, 14);
  // The other chairs' tiles go too: with four seats 14 + 39 = 53 leave and 83 stay. Their faces
  // are not kept, only the counts in held_.
  wall_.erase(0, 14 + static_cast<size_t>(Seats() - 1) * 13);
  GameStart start;
  start.banker = 0;
  // The tile is read, not removed, so it still counts in Remain.
  start.indicator = static_cast<uint8_t>(wall_.back());
  start.wild = rules_.traits->wildTile ? start.indicator : 0;
  wild_ = start.wild;
  start.remain = Remain();
  start.hand = hand_;
  out.push_back(rules_.encodeStart(start));
  trelon::MJMSG_OPERATE offer;
  offer.chair = 0;
  offer.operates.Get().push_back(Record(0x8000, 0));
  out.push_back(rules_.encodeOperate ? rules_.encodeOperate(offer)
                                     : Encode(offer, Op(rules_.traits->numbers.operate)));
  return out;
}

void MJHandDealer::DrawForLocal(std::vector<Payload>* out) {
  if (wall_.empty()) {
    EndHand(kDrawn, 0, out);
    return;
  }
  const uint8_t tile = static_cast<uint8_t>(wall_.front());
  wall_.erase(0, 1);
  hand_.push_back(static_cast<char>(tile));
  ++draws_;
  trelon::MJMSG_PICKCARD pick;
  pick.remain = Remain();
  pick.chair = 0;
  pick.card = tile;
  // draws_ already includes this draw: with winOnDraw 6, the sixth draw is the first to offer the
  // hu.
  if (draws_ >= winOnDraw_) pick.operates.Get().push_back(Record(128, tile));
  pick.operates.Get().push_back(Record(0x8000, 0));
  out->push_back(EncodePick(pick));
}

void MJHandDealer::EndHand(int kind, uint8_t winTile, std::vector<Payload>* out) {
  finished_ = true;
  GameEnd end;
  end.kind = kind;
  end.banker = 0;
  end.winner = kind == kDrawn ? -1 : 0;
  std::string hand = hand_;
  if (kind != kDrawn) {
    auto at = hand.find(static_cast<char>(winTile));
    // Takes one copy out of the local string, because the encoder gets the winning tile
    // separately; hand_ keeps it.
    if (at != std::string::npos) hand.erase(at, 1);
    // The rows sum to zero: with four seats 30, -10, -10, -10. A drawn hand keeps the record's
    // defaults.
    for (int c = 0; c < Seats(); ++c) end.gold[c] = end.score[c] = c == 0 ? 10 * (Seats() - 1) : -10;
  }
  out->push_back(rules_.encodeEnd(end, winTile, hand));
}

Payload MJHandDealer::Reconnect() const {
  if (!started_ || finished_ || !rules_.encodeReconnect) return Payload();
  MJCore::Reconnect r;
  r.banker = 0;
  r.wild = wild_;
  r.remain = Remain();
  for (int c = 0; c < Seats(); ++c) {
    r.chairs[c].discards = rows_[c];
    r.chairs[c].melds = melds_[c];
    // Another chair's hand is a run of zero bytes that gives only its length.
    r.chairs[c].hand = c == 0 ? hand_ : std::string(static_cast<size_t>(held_[c]), '\0');
  }
  r.turnChair = 0;
  r.mustDiscard = true;
  // The drawn tile is at the back of hand_ because DrawForLocal appends it. The draws_ > 0 test
  // keeps a winOnDraw of 0 from offering a hu on the opening hand.
  if (draws_ > 0 && draws_ >= winOnDraw_) r.offers.push_back({128, static_cast<uint8_t>(hand_.back())});
  r.offers.push_back({kOpDiscard, 0});
  return rules_.encodeReconnect(r);
}

std::vector<Payload> MJHandDealer::OnClient(uint32_t opcode, const Payload& payload) {
  std::vector<Payload> out;
  if (finished_ || !started_) return out;
  const MessageNumbers& n = rules_.traits->numbers;
  if (static_cast<int32_t>(opcode) == Op(n.pushCardRequest)) {
    trelon::MJMSG_PUSHCARD_REQUEST request;
    if (!Decode(payload, &request)) return out;
    auto at = hand_.find(static_cast<char>(request.card.Get()));
    if (at == std::string::npos) return out;  // not a tile of the hand: refused
    hand_.erase(at, 1);
    trelon::MJMSG_PUSHCARD push;
    push.chair = 0;
    push.card = request.card;
    out.push_back(Encode(push, Op(n.pushCard)));
    rows_[0].push_back(static_cast<char>(request.card.Get()));
    int next = 1;
    // The increment comes first, so every discard is counted whatever the other tests say, and a
    // claimDiscard of 0 matches none.
    if (++discards_ == claimDiscard_ && Seats() > 1 && !wall_.empty()) {
      // The next chair pengs the discard, then throws a tile of its hand.
      trelon::MJMSG_OPERATE_NOTIFY peng;
      peng.sourceChair = 0;
      peng.chair = 1;
      peng.op = kOpPeng;
      peng.card = request.card;
      out.push_back(Encode(peng, Op(n.operateNotify)));
      // The claimed tile moves from the discard row to the meld, so a reconnect does not show it
      // twice.
      rows_[0].pop_back();
      melds_[1].push_back({kOpPeng, request.card.Get()});
      // Two tiles go into the meld and one is thrown, so 13 becomes 10. The thrown face comes from
      // the wall, since this hand is only a count.
      held_[1] -= 3;
      trelon::MJMSG_PUSHCARD thrown;
      thrown.chair = 1;
      thrown.card = static_cast<uint8_t>(wall_.front());
      wall_.erase(0, 1);
      rows_[1].push_back(static_cast<char>(thrown.card.Get()));
      out.push_back(Encode(thrown, Op(n.pushCard)));
      next = 2;
    }
    // After a peng this starts at chair 2, because chair 1 has already thrown.
    for (int chair = next; chair < Seats(); ++chair) {
      if (wall_.empty()) {
        EndHand(kDrawn, 0, &out);
        return out;
      }
      const uint8_t tile = static_cast<uint8_t>(wall_.front());
      wall_.erase(0, 1);
      trelon::MJMSG_PICKCARD pick;
      pick.remain = Remain();
      // No card is set for another chair; the tile's face is first sent with the throw below.
      pick.chair = chair;
      out.push_back(EncodePick(pick));
      trelon::MJMSG_PUSHCARD thrown;
      thrown.chair = chair;
      thrown.card = tile;
      rows_[chair].push_back(static_cast<char>(tile));
      out.push_back(Encode(thrown, Op(n.pushCard)));
    }
    DrawForLocal(&out);
  } else if (static_cast<int32_t>(opcode) == Op(n.operateRequest)) {
    trelon::MJMSG_OPERATE_REQUEST request;
    // Any operation but 128, a pass included, gets no answer and changes nothing, so the player
    // still has to discard.
    if (!Decode(payload, &request) || request.op != 128 || hand_.empty()) return out;
    const uint8_t tile = static_cast<uint8_t>(hand_.back());
    trelon::MJMSG_OPERATE_NOTIFY notice;
    notice.sourceChair = 0;
    notice.chair = 0;
    notice.op = 128;
    notice.card = tile;
    out.push_back(Encode(notice, Op(n.operateNotify)));
    EndHand(kSelfDrawn, tile, &out);
  } else if (static_cast<int32_t>(opcode) == Op(n.autoRequest)) {
    trelon::MJMSG_AUTO autoOff;
    autoOff.chair = 0;
    out.push_back(Encode(autoOff, Op(n.autoPlay)));
  }
  return out;
}

}  // namespace MJCore
