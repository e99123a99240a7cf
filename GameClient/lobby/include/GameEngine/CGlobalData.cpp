/*
 * Derives client-wide values that need more than a plain member: the quick-start game and sign-in
 * mark kept in the persistent store, server time computed from the local clock plus an offset, and
 * default head pictures.
 */
#include "GameEngine/CGlobalData.h"

#include "GameEngine/EnginePort.h"
#include "GameEngine/IAgent.h"
#include "GameEngine/IUser.h"
#include "GameEngine/ServiceClock.h"

int32_t CGlobalData::GetQuickStartRoom() {
  // Read on first use: the default game comes from Agent.xml, which the agent reads
  // after the services are built.
  if (!quickStartRead_) {
    quickStartGame_ = gameengine::port::GetInt("quickGame", IAgent::sharedAgent()->GetDefaultPID());
    quickStartRead_ = true;
  }
  return quickStartGame_;
}

void CGlobalData::SetQuickStartRoom(int32_t gameId) {
  quickStartGame_ = gameId;
  quickStartRead_ = true;
  gameengine::port::SetInt("quickGame", gameId);
  gameengine::port::Flush();
}

// With the server at 1000 and the local clock at 940 the offset is 60, and getServerTime keeps
// advancing with the local clock.
void CGlobalData::setServerTime(int64_t serverTime) {
  serverTimeOffset_ = static_cast<int32_t>(serverTime - gameengine::NowSeconds());
}

int64_t CGlobalData::getServerTime() { return gameengine::NowSeconds() + serverTimeOffset_; }

const char* CGlobalData::GetDefaultHead() { return GetDefaultHead(IUser::shareLocalUser()->getSex()); }

const char* CGlobalData::GetDefaultHead(int32_t sex) {
  return sex == 1 ? "common/head.png" : "common/head_1.png";
}

const char* CGlobalData::_GetDefaultHead(bool flag) { return flag ? "common/head_1.png" : "common/head.png"; }

bool CGlobalData::IsPumpSigninToday() {
  const int64_t zone = gameengine::TimeZoneWestSeconds();
  const int64_t last = gameengine::port::GetInt("Signin", 0);
  const int64_t now = gameengine::NowSeconds();
  // Rounds down for times before the epoch too: local -1 gives -((1 + 86399) / 86400) = -1, not
  // day 0.
  auto day = [zone](int64_t t) {
    int64_t local = t - zone;
    return local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
  };
  if (day(last) == day(now)) return true;
  // The first call on a local day records it and returns false; later calls that day return true.
  gameengine::port::SetInt("Signin", static_cast<int>(now));
  gameengine::port::Flush();
  return false;
}
