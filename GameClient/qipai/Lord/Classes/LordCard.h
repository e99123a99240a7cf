// The Dou Di Zhu views' card pictures over the family's card byte (ClimbCard.h).
#pragma once

#include <cstdint>
#include <string>

#include "ClimbCard.h"

// The Dou Di Zhu views' picture of a byte; 0 is the card back.
std::string LordCardImageName(uint8_t card);
