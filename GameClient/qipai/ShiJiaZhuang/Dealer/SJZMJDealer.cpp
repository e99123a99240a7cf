/*
 * Builds the DealerRules that turn a scripted hand into Shijiazhuang messages: start and reconnect
 * use the core's templates, while the end has its own lambda.
 */
#include "SJZMJDealer.h"

#include <string>

#include "FBEncode.h"
#include "SJZMJRules.h"
#include "MJEncode.h"

namespace SJZMJ {

MJCore::DealerRules MakeDealerRules() {
  MJCore::DealerRules rules;
  rules.traits = &Traits();
  rules.encodeStart = MJCore::EncodeGameStart<trelon::MSG_SJZMJ_GAMESTART, false>;
  rules.encodeEnd = [](const MJCore::GameEnd& end, uint8_t winTile, const std::string& hand) {
    trelon::MSG_SJZMJ_GAMEEND m;
    MJFamilyB::FillOutcome(m, end, winTile);
    m.hand0 = hand;
    // A drawn hand sets no win flag even when end.winner is 0, and so carries no fan.
    m.won0 = end.kind != MJCore::kDrawn && end.winner == 0;
    if (m.won0) {
      m.fanKinds0.Get().push_back(0);
      m.fanValues0.Get().push_back(2);
    }
    MJFamilyB::FillColumns(m.firstRow, m.secondRow, end);
    return MJCore::EncodePayload(m);
  };
  rules.encodeReconnect = MJCore::EncodeReconnect<trelon::MSG_SJZMJ_RECONNECT, false>;
  return rules;
}

}  // namespace SJZMJ
