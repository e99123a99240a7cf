/*
 * Builds one fixed login reply, so that a test can check exact names, amounts and rooms;
 * TableTestEnv starts from it and sends it in LogIn.
 */
#include "testkit/SampleLogin.h"

namespace testkit {

trelon::MSG_LOBBY_LOGIN_REPLY SampleLoginReply() {
  trelon::MSG_LOBBY_LOGIN_REPLY reply;
  reply.userId = 7001u;
  reply.serverTime = 1700000300u;
  reply.baseInfo->nickName = "玩家甲";
  reply.baseInfo->sex = 2;
  // No head, as the agent has none: the login sends no profile report.
  reply.coins->amountByCurrency[1] = 3000;
  reply.vip->level = 1;
  reply.vip->expireTime = 1800000000u;
  reply.checkIn->totalDays = 4;
  reply.checkIn->canCheckInToday = true;
  reply.checkIn->todayGold = 300;
  reply.checkIn->tomorrowGold = 400;
  reply.relief->claimsPerDay = 3;
  reply.relief->claimsLeft = 2;
  reply.relief->goldPerClaim = 1500;
  reply.flags->firstChargeOpen = true;
  reply.gameState->domainId = 0;
  auto room = [](int game, const char* name, int grade, int kind) {
    trelon::TGD_ROOM r;
    r.gameId = game;
    r.name = name;
    r.grade = grade;
    // The base score follows the grade: grade 1 gives 10, grade 3 gives 30.
    r.baseScore = 10 * grade;
    r.kind = kind;
    return r;
  };
  // Game 5001 comes twice, as grade 1 and grade 3, so a lookup by game alone could not tell its
  // rooms apart.
  reply.roomList->rooms.push_back(room(5001, "新手场", 1, 2));
  reply.roomList->rooms.push_back(room(6007, "新手场", 1, 1));
  reply.roomList->rooms.push_back(room(5001, "高级场", 3, 2));
  reply.roomList->rooms.push_back(room(5002, "初级场", 1, 9));
  return reply;
}

}  // namespace testkit
