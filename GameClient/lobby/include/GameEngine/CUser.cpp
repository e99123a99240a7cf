/*
 * Holds the local user's data as the server structs and plain setters deliver it. Gold and VIP
 * level each have a shown and a latest value: setters write the latest, and the shown one follows
 * at once or, under the gold lock, when unlockGold runs. The head image comes separately, through
 * the listener that Attach registers.
 */
#include "GameEngine/CUser.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include "GameEngine/EnginePort.h"
#include "GameEngine/IAgent.h"
#include "util/ClientEvents.h"
#include "util/MyLog.h"

namespace {
const char kTag[] = "IUSER";
}  // namespace

void CUser::Attach(IAgent& agent) {
  agent.AddListener(
      Kestov::AGENT_EVENT_HEAD_IMAGE_READY, [this](int32_t, int32_t, int64_t a, int64_t) { OnHeadImage(a); },
      &weakHost_, 0);
}

void CUser::OnHeadImage(int64_t a) {
  const AgentHeadImage* image = reinterpret_cast<const AgentHeadImage*>(a);
  // The pair holds the address first and the local file second. A late image for an earlier
  // address fails the comparison and is dropped.
  if (!image || !present_ || image->first != faceAddr_) return;
  MyLog(kTag, "IUSER asyn get user head callback %s - %s", image->first.c_str(), image->second.c_str());
  if (gameengine::port::CanLoadImage(image->second)) {
    MyLog(kTag, "IUSER asyn get user head success - %s", image->second.c_str());
    faceLocalAddr_ = image->second;
  } else {
    MyLog(kTag, "IUSER asyn get user head failed!!! - %s", image->second.c_str());
  }
}

std::string CUser::getVipExpireText() {
  time_t t = static_cast<time_t>(vipExpire_);
  struct tm local {};
  if (!localtime_r(&t, &local)) return "";
  char text[32];
  // tm_year counts from 1900 and tm_mon from 0, so a tm_mon of 2 prints as 03.
  std::snprintf(text, sizeof text, "%d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return text;
}

void CUser::unlockGold() {
  goldLocked_ = false;
  gold_ = latestGold_;
  vip_ = latestVip_;
}

void CUser::setSignInfo(uint16_t totalDays, uint16_t todayGold, uint16_t tomorrowGold, bool canSign) {
  totalSignDays_ = totalDays;
  todaySignGold_ = todayGold;
  tomorrowSignGold_ = tomorrowGold;
  canSign_ = canSign;
}

void CUser::setGold(int32_t gold) {
  latestGold_ = gold;
  if (!goldLocked_) gold_ = gold;
}

// The lock holds back only the level; the new expiry shows at once.
void CUser::setVip(uint8_t level, uint32_t expiry) {
  latestVip_ = level;
  vipExpire_ = expiry;
  if (!goldLocked_) vip_ = level;
}

void CUser::setBaseinfo(const trelon::TGD_ROLE_BASEINFO& info) {
  sex_ = info.sex;
  name_ = info.nickName.Get();
  faceAddr_ = info.headUrl.Get();
  // The downloaded image belonged to the old address.
  faceLocalAddr_.clear();
}

void CUser::setCoinCollection(const trelon::TGD_COIN_COLLECTION& coins) {
  // Without an entry for currency 1 the gold becomes 0 instead of keeping its old value. Going
  // through setGold keeps the lock in force.
  const auto* gold = coins.amountByCurrency.Find(1);
  setGold(gold ? static_cast<int32_t>(*gold) : 0);
}

void CUser::setVipInfo(const trelon::TGD_VIP& vip) {
  setVip(static_cast<uint8_t>(vip.level.Get()), vip.expireTime.Get());
}

void CUser::setSuccourInfo(const trelon::TGD_RELIEF& relief) {
  succourMost_ = static_cast<uint8_t>(relief.claimsPerDay.Get());
  succourLeft_ = static_cast<uint8_t>(relief.claimsLeft.Get());
  succourAmount_ = relief.goldPerClaim;
  // The amount comes from the server: doubling must not overflow.
  const int64_t doubled = 2 * static_cast<int64_t>(succourAmount_);
  // An amount of 1500000000 doubles to 3000000000 in 64 bits and is cut to 2147483647.
  succourDoubleAmount_ = doubled > INT32_MAX   ? INT32_MAX
                         : doubled < INT32_MIN ? INT32_MIN
                                               : static_cast<int32_t>(doubled);
}

void CUser::getSuccourInfo(uint8_t& most, uint8_t& left, int32_t& amount, int32_t& doubleAmount) {
  most = succourMost_;
  left = succourLeft_;
  amount = succourAmount_;
  doubleAmount = succourDoubleAmount_;
}

void CUser::updateOneTask(int32_t taskId, const trelon::TGD_TASK& task) {
  // A task carrying a different id means removal: id 7 with a task whose taskId is 0 erases entry
  // 7.
  if (task.taskId == taskId) {
    tasks_.tasksById[taskId] = task;
  } else {
    tasks_.tasksById.erase(taskId);
  }
}

void CUser::setTipFlags(const trelon::TGD_FLAGS& flags) { tipFlags_ = flags; }
