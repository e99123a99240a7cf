/*
 * Maps hand-type codes 1 to 10 to display names; the empty slot 0 keeps code and index equal.
 */
#include "HoldemCard.h"

namespace Holdem {

const char* CardTypeName(int32_t type) {
  static const char* const kNames[] = {"",     "高牌", "一对", "两对",   "三张",      "顺子",
                                       "同花", "葫芦", "四张", "同花顺", "皇家同花顺"};
  return type >= 1 && type <= CARD_TYPE_ROYAL_FLUSH ? kNames[type] : "";
}

}  // namespace Holdem
