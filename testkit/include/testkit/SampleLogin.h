// The sample player every test and the desktop host log in as: one login reply,
// built here once.
#pragma once

#include "protocol/trelon_messages.h"

namespace testkit {

// A successful login reply for user 7001 called "玩家甲" (male, no head) with 3000
// gold, VIP 1 until 1800000000, check-in day 4 (300 today, 400 tomorrow, open),
// relief 2 of 3 claims of 1500, the first-charge flag, in no scene, and four rooms
// of three games: 5001 "新手场" (grade 1) and "高级场" (grade 3) of kind 2, 6007
// "新手场" of kind 1, 5002 "初级场" of kind 9; a room's base score is 10 x grade.
trelon::MSG_LOBBY_LOGIN_REPLY SampleLoginReply();

}  // namespace testkit
