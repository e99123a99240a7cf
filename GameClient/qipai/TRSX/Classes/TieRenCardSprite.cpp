/*
 * Defines the one style that CTieRenCard passes to its base class.
 */
#include "TieRenCardSprite.h"

namespace TRSX {

const nnfamily::CardStyle CTieRenCard::kStyle = {"game/tierensanxiang/Pokerbei.png", false};

}  // namespace TRSX
