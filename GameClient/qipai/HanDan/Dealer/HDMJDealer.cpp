/*
 * Turns the scripted dealer's results into Handan's messages, with core templates for the start
 * and the reconnect and a lambda for the end. The lambda writes a single winner record, or none
 * for a draw, although the message can hold several.
 */
#include "HDMJDealer.h"

#include <string>

#include "HDMJRules.h"
#include "MJEncode.h"

namespace HDMJ {

MJCore::DealerRules MakeDealerRules() {
  MJCore::DealerRules rules;
  rules.traits = &Traits();
  rules.encodeStart = MJCore::EncodeGameStart<trelon::MSG_HDMJ_GAMESTART, false>;
  rules.encodeEnd = [](const MJCore::GameEnd& end, uint8_t winTile, const std::string& hand) {
    trelon::MSG_HDMJ_GAMEEND m;
    m.kind = end.kind;
    m.banker = end.banker;
    m.discarder = end.discarder;
    if (end.kind != MJCore::kDrawn) {
      trelon::HDMJ_WINNER_INFO w;
      w.chair = end.winner;
      w.hand = hand;
      w.winTile = winTile;
      // Fan 0 is "自摸2番" in GetFanTypeName; a win of another kind goes out with an empty fan list.
      if (end.kind == MJCore::kSelfDrawn) w.fans.Get().push_back(0);
      m.winners.Get().push_back(w);
    }
    MJCore::FillRows<true>(m, end);
    return MJCore::EncodePayload(m);
  };
  rules.encodeReconnect = MJCore::EncodeReconnect<trelon::MSG_HDMJ_RECONNECT, false>;
  return rules;
}

}  // namespace HDMJ
