/*
 * Decodes the raw game end and hands it to the core's settlement layer; a null one only stores the
 * callback.
 */
#include "GBMJGameEnd.h"

#include "GBMJGame.h"

namespace GBMJ {

void GBMJGameEnd::SetGameEnd(const trelon::MSG_GBMJ_GAMEEND* end, int localChair, GBMJGame* table,
                             const Callback& callback) {
  if (end == nullptr) {
    callback_ = callback;
    return;
  }
  MJGameEnd::SetGameEnd(Decode(*end), localChair, table, callback);
}

}  // namespace GBMJ
