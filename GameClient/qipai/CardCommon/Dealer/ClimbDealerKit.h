// What the scripted servers of the climbing games (LordDealer, TsdcDealer) share:
// payloads as the wire carries them (the opcode first, little-endian, then the
// message), their cards as bytes, and the readable card text of their logs.
// For the end-to-end tests and the desktop host's --play; never used by a table.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tproto/Message.h"
#include "util/MyLog.h"

namespace ClimbDealerKit {

typedef std::vector<uint8_t> Cards;
typedef std::string Payload;

inline Payload Encode(tproto::MessageWithOpcode& message) {
  Kestov::Serializer sr;
  message.SerializeWithSR(sr);
  return Payload(reinterpret_cast<const char*>(sr.Start()), sr.Used());
}

inline std::string Bytes(const Cards& cards) { return std::string(cards.begin(), cards.end()); }

inline uint32_t OpcodeOf(const Payload& payload) {
  if (payload.size() < 4) return 0;
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

template <class Msg>
bool Decode(const Payload& payload, Msg& message) {
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  return message.Unserialize(p, p + payload.size());
}

// Removes the cards from the hand; false (hand unchanged) when one is missing.
inline bool TakeFrom(Cards& hand, const Cards& cards) {
  Cards rest = hand;
  for (uint8_t card : cards) {
    auto it = std::find(rest.begin(), rest.end(), card);
    if (it == rest.end()) return false;
    rest.erase(it);
  }
  hand = rest;
  return true;
}

// Whether the hand holds a play that beats the last one, by the game's hints.
template <class Rules>
bool CanBeat(const Cards& last, const Cards& hand) {
  Rules rules;
  rules.SetPushCard(last);
  rules.CalcTip(hand);
  return !rules.GetTipCards().empty();
}

// A server player's play: leading, the lowest group of its hand (one card of it
// when the rules refuse the group); following, the first hint, or a pass.
template <class Rules>
Cards ChooseForServer(const Cards& hand, const Cards& last, bool leads) {
  if (leads) {
    uint8_t lowest = 0xFF;
    for (uint8_t card : hand) lowest = std::min<uint8_t>(lowest, card >> 4);
    Cards play;
    for (uint8_t card : hand) {
      if ((card >> 4) == lowest) play.push_back(card);
    }
    uint8_t key = 0;
    if (Rules::GetCardType(play, key) == 0) play.resize(1);
    return play;
  }
  Rules rules;
  rules.SetPushCard(last);
  rules.CalcTip(hand);
  Cards hint;
  rules.Tip(hint);
  return hint;
}

// Whether the server takes the local player's play: cards it holds, of a type the
// rules know when it leads, beating the last play when it follows; a pass only
// when it follows.
template <class Rules>
bool TakesPlay(const Cards& hand, const Cards& cards, const Cards& last, bool leads) {
  if (cards.empty()) return !leads;
  Cards rest = hand;
  if (!TakeFrom(rest, cards)) return false;
  uint8_t key = 0;
  if (leads) return Rules::GetCardType(cards, key) != 0;
  Rules rules;
  rules.SetPushCard(last);
  return rules.CheckWithCard(cards);
}

// "3 3 4 K A 2 小王 大王"; "(pass)" for no cards.
inline std::string CardsText(const Cards& cards) {
  static const char* const kFaces[] = {"?", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};
  std::string out;
  for (uint8_t card : cards) {
    if (!out.empty()) out += ' ';
    const int value = card >> 4;
    if (card == 0xE0) {
      out += "小王";
    } else if (card == 0xE1) {
      out += "大王";
    } else if (value >= 1 && value <= 13) {
      out += kFaces[value];
    } else {
      out += "?";
    }
  }
  return out.empty() ? "(pass)" : out;
}

// The local player's play request (Request {cards}): taken into `cards` when it
// decodes, comes in the player's turn (inTurn) and TakesPlay accepts it; else
// refused with a log line under the tag, and false.
template <class Rules, class Request>
bool TakeLocalPlay(const Payload& payload, bool inTurn, const Cards& hand, const Cards& last, bool leads,
                   const char* tag, Cards& cards) {
  Request request;
  if (!Decode(payload, request) || !inTurn) {
    MyLogError(tag, "play out of turn refused");
    return false;
  }
  cards.assign(request.cards.Get().begin(), request.cards.Get().end());
  if (!TakesPlay<Rules>(hand, cards, last, leads)) {
    MyLogError(tag, "play %s refused", CardsText(cards).c_str());
    return false;
  }
  return true;
}

}  // namespace ClimbDealerKit
