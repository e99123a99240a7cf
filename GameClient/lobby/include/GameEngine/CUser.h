// The local user (see IUser.h).
#pragma once

#include <string>

#include "GameEngine/Catalogue.h"
#include "GameEngine/IUser.h"
#include "util/EventDispatcher.h"

class IAgent;

// Mostly plain storage: the getters return what was last set, and the lock, the head image and the
// doubled relief amount are the parts with rules of their own.
class CUser : public IUser {
 public:
  // Construction registers no listener; until Attach is called, no downloaded head image reaches
  // this object.
  CUser() = default;
  // Takes the head images the agent reports for the user's head address.
  void Attach(IAgent& agent);

  bool IsLocalUserExist() override { return present_; }
  void LocalUserOK() override { present_ = true; }
  // Only the flag changes. Name, gold and ids stay readable until their setters overwrite them,
  // but head images are ignored while the flag is false.
  void LocalUserExit() override { present_ = false; }

  int32_t getDomainId() override { return domainId_; }
  void setDomainId(int32_t id) override { domainId_ = id; }
  int32_t getSceneId() override { return sceneId_; }
  void setSceneId(int32_t id) override { sceneId_ = id; }
  int32_t getSceneCategory() override { return sceneCategory_; }
  void setSceneCategory(int32_t category) override { sceneCategory_ = category; }
  int32_t getSceneTableBase() override { return sceneTableBase_; }
  void setSceneTableBase(int32_t base) override { sceneTableBase_ = base; }
  int32_t getTableId() override { return tableId_; }
  void setTableId(int32_t id) override { tableId_ = id; }
  int32_t getGameId() override { return gameId_; }
  void setGameId(int32_t id) override { gameId_ = id; }

  uint32_t getId() override { return id_; }
  uint16_t getFaceId() override { return faceId_; }
  bool getCanSign() override { return canSign_; }
  uint16_t getTodaySignGold() override { return todaySignGold_; }
  uint16_t getTomorowSignGold() override { return tomorrowSignGold_; }
  uint16_t getTotalSignDays() override { return totalSignDays_; }
  // The pointer belongs to the stored string, so it must not be kept across a call that changes
  // the name.
  const char* getName() override { return name_.c_str(); }
  const char* getFaceAddr() override { return faceAddr_.c_str(); }
  const char* getFaceLocalAddr() override { return faceLocalAddr_.c_str(); }

  int32_t getGold() override { return gold_; }
  uint8_t getVIP() override { return vip_; }
  // Follows the shown level, so a VIP change that arrives under the gold lock is not visible here
  // until unlockGold.
  bool IsVip() override { return vip_ != 0; }
  uint32_t getVipExpire() override { return vipExpire_; }
  std::string getVipExpireText() override;
  int32_t getVipRemainDay() override { return 1; }

  // The lock is a flag, not a count: one unlockGold ends it however often lockGold was called.
  void lockGold() override { goldLocked_ = true; }
  void unlockGold() override;

  void setId(uint32_t id) override { id_ = id; }
  void setFaceId(uint16_t id) override { faceId_ = id; }
  // This overload changes only the flag; the day count and the two gold amounts keep their values.
  void setSignInfo(bool canSign) override { canSign_ = canSign; }
  void setSignInfo(uint16_t totalDays, uint16_t todayGold, uint16_t tomorrowGold, bool canSign) override;
  void setName(const char* name) override { name_ = name ? name : ""; }
  void setFaceAddr(const char* address) override { faceAddr_ = address ? address : ""; }
  void setGold(int32_t gold) override;
  void setVip(uint8_t level, uint32_t expiry) override;

  int32_t getSex() override { return sex_; }
  bool IsMale() override { return sex_ == 2; }
  void setSex(int32_t sex) override { sex_ = sex; }

  void setBaseinfo(const trelon::TGD_ROLE_BASEINFO& info) override;
  void setCoinCollection(const trelon::TGD_COIN_COLLECTION& coins) override;
  void setVipInfo(const trelon::TGD_VIP& vip) override;
  void setSuccourInfo(const trelon::TGD_RELIEF& relief) override;

  // Lets the remaining count change on its own, without touching the daily maximum or the amounts.
  void setSuccourLeftCount(uint8_t left) override { succourLeft_ = left; }
  uint8_t getSuccourMaxCnt() override { return succourMost_; }
  uint8_t getSuccourLeftCnt() override { return succourLeft_; }
  void getSuccourInfo(uint8_t& most, uint8_t& left, int32_t& amount, int32_t& doubleAmount) override;

  void setTaskInfo(const trelon::TGD_TASK_LIST& tasks) override { tasks_ = tasks; }
  void updateOneTask(int32_t taskId, const trelon::TGD_TASK& task) override;
  // Returns the live list, so later setTaskInfo and updateOneTask calls show through the
  // reference; copy it to keep a snapshot.
  const trelon::TGD_TASK_LIST& getTaskList() override { return tasks_; }
  void setTipFlags(const trelon::TGD_FLAGS& flags) override;
  const trelon::TGD_FLAGS& getTipFlags() override { return tipFlags_; }
  // The body runs before the members are destroyed, so the callback is unlinked while the strings
  // it uses still exist.
  virtual ~CUser() { weakHost_.Unlink(); }

 private:
  Kestov::WeakHost weakHost_;
  void OnHeadImage(int64_t a);

  bool present_ = false;
  int32_t domainId_ = 0;
  int32_t sceneId_ = 0;
  int32_t sceneCategory_ = 0;
  int32_t sceneTableBase_ = 0;
  int32_t tableId_ = 0;
  int32_t gameId_ = 0;
  uint32_t id_ = 0;
  uint16_t faceId_ = 0;
  bool canSign_ = false;
  uint16_t todaySignGold_ = 0;
  uint16_t tomorrowSignGold_ = 0;
  uint16_t totalSignDays_ = 0;
  std::string name_;
  std::string faceAddr_;
  // Empty until an image for faceAddr_ has arrived and proved loadable, unless setBaseinfo has
  // since cleared it.
  std::string faceLocalAddr_;
  int32_t gold_ = 0;
  // With 500 shown and the lock on, setGold(800) stores 800 here while getGold still returns 500;
  // unlockGold then copies 800 across.
  int32_t latestGold_ = 0;
  uint8_t vip_ = 0;
  uint8_t latestVip_ = 0;
  // Seconds since the epoch, turned into local time for the expiry text.
  uint32_t vipExpire_ = 0;
  int32_t sex_ = 0;
  uint8_t succourMost_ = 0;
  uint8_t succourLeft_ = 0;
  int32_t succourAmount_ = 0;
  // Derived from succourAmount_ in setSuccourInfo, so the two must change together.
  int32_t succourDoubleAmount_ = 0;
  trelon::TGD_TASK_LIST tasks_;
  trelon::TGD_FLAGS tipFlags_;
  bool goldLocked_ = false;
};
