// The scripted dealer's side of a rule set's own messages (MJHandDealer's
// DealerRules): the fields the layouts share, filled from the neutral records,
// and the whole rules of the one-winner layouts. The client's decoders of the
// same layouts are MJDecode.h.
#pragma once

#include <string>

#include "MJHandDealer.h"
#include "MJMessages.h"
#include "MJRecords.h"

namespace MJCore {

template <class M>
Payload EncodePayload(M& message) {
  Payload out(static_cast<size_t>(message.GetSerializedSize()));
  message.Serialize(out.data());
  return out;
}

// A game start; `Wild` for a layout with the reveal tile and the wild tile.
template <class Start, bool Wild>
Payload EncodeGameStart(const GameStart& start) {
  Start m;
  m.banker = start.banker;
  m.remain = start.remain;
  m.hand = start.hand;
  if constexpr (Wild) {
    m.indicator = start.indicator;
    m.wild = start.wild;
  }
  return EncodePayload(m);
}

// A reconnect: the fields every layout shares; the wild tile where `Wild`.
template <class M, bool Wild>
Payload EncodeReconnect(const Reconnect& r) {
  M m;
  m.banker = r.banker;
  m.remain = r.remain;
  if constexpr (Wild) m.wild = r.wild;
  m.chairs.Get().resize(4);
  for (size_t c = 0; c < 4; ++c) {
    const ReconnectChair& chair = r.chairs[c];
    m.autoPlay.Get().push_back(chair.autoPlay);
    m.chairs[c].discards = chair.discards;
    m.chairs[c].hand = chair.hand;
    m.chairs[c].melds.Get().resize(chair.melds.size());
    for (size_t i = 0; i < chair.melds.size(); ++i) {
      m.chairs[c].melds[i].op = chair.melds[i].op;
      m.chairs[c].melds[i].card = chair.melds[i].card;
    }
  }
  m.turnChair = r.turnChair;
  m.mustDiscard = r.mustDiscard;
  m.operates.Get().resize(r.offers.size());
  for (size_t i = 0; i < r.offers.size(); ++i) {
    m.operates[i].op = r.offers[i].op;
    m.operates[i].card = r.offers[i].card;
  }
  return EncodePayload(m);
}

// A game end's result, banker, winner and the winner's tiles.
template <class End>
void FillGameEnd(End& m, const GameEnd& end, uint8_t winTile, const std::string& hand) {
  m.kind = end.kind;
  m.banker = end.banker;
  m.winner = end.winner;
  m.hand = hand;
  m.winTile = winTile;
}

// Gold and score per chair, and the gang points where `Gang`.
template <bool Gang, class End>
void FillRows(End& m, const GameEnd& end) {
  for (int c = 0; c < 4; ++c) {
    m.gold.Get().push_back(end.gold[c]);
    m.score.Get().push_back(end.score[c]);
    if constexpr (Gang) m.gang.Get().push_back(end.gang[c]);
  }
}

// The dealer's game start and game end in a rule set's own messages of the
// one-winner layouts: a reveal and a wild tile at game start where `Wild`,
// gang points per chair where `Gang`; a self-drawn win lists `selfDrawnFan`;
// `more` fills what a rule set's game end adds.
template <class Start, class End, bool Wild, bool Gang>
DealerRules OneWinnerDealerRules(const RuleTraits& traits, int selfDrawnFan,
                                 void (*more)(End&, const GameEnd&) = nullptr) {
  DealerRules rules;
  rules.traits = &traits;
  rules.encodeStart = EncodeGameStart<Start, Wild>;
  rules.encodeEnd = [selfDrawnFan, more](const GameEnd& end, uint8_t winTile, const std::string& hand) {
    End m;
    FillGameEnd(m, end, winTile, hand);
    m.discarder = end.discarder;
    FillRows<Gang>(m, end);
    if (end.kind == kSelfDrawn) m.fans.Get().push_back(selfDrawnFan);
    if (more != nullptr) more(m, end);
    return EncodePayload(m);
  };
  return rules;
}

// With a wild tile and a gang score per chair.
template <class Start, class End>
DealerRules GangScoreDealerRules(const RuleTraits& traits, int selfDrawnFan) {
  return OneWinnerDealerRules<Start, End, true, true>(traits, selfDrawnFan);
}

// The one fan a scripted dealer lists for a won hand of a rule set with a
// named fan list (MJNamedFans.h).
template <class Fan>
Fan SelfDrawnNamedFan() {
  Fan fan;
  fan.name = "自摸";
  fan.count = 1;
  return fan;
}

// The core's draw or offer in a rule set's own layout (the core's fields
// under the same numbers): what ToCorePick and ToCoreOperate read back.
template <class Pick>
Pick FromCorePick(const trelon::MJMSG_PICKCARD& core) {
  Pick m;
  m.remain = core.remain.Get();
  m.chair = core.chair.Get();
  m.card = core.card.Get();
  CopyOperates(core.operates, m.operates);
  CopyTings(core.tings, m.tings);
  return m;
}
template <class Offer>
Offer FromCoreOperate(const trelon::MJMSG_OPERATE& core) {
  Offer m;
  m.chair = core.chair.Get();
  CopyOperates(core.operates, m.operates);
  CopyTings(core.tings, m.tings);
  return m;
}

}  // namespace MJCore
