// The local user: where the player is (domain, scene, table), the profile, gold and
// VIP with a display lock, sign-in, relief, tasks and tip flags.
#pragma once

#include <cstdint>
#include <string>

#include "GameEngine/Catalogue.h"

class IUser {
 public:
  // Created on first use, never freed.
  static IUser* shareLocalUser();

  virtual bool IsLocalUserExist() = 0;
  virtual void LocalUserOK() = 0;
  virtual void LocalUserExit() = 0;

  virtual int32_t getDomainId() = 0;
  virtual void setDomainId(int32_t id) = 0;
  virtual int32_t getSceneId() = 0;
  virtual void setSceneId(int32_t id) = 0;
  virtual int32_t getSceneCategory() = 0;
  virtual void setSceneCategory(int32_t category) = 0;
  virtual int32_t getSceneTableBase() = 0;
  virtual void setSceneTableBase(int32_t base) = 0;
  virtual int32_t getTableId() = 0;
  virtual void setTableId(int32_t id) = 0;
  virtual int32_t getGameId() = 0;
  virtual void setGameId(int32_t id) = 0;

  virtual uint32_t getId() = 0;
  virtual uint16_t getFaceId() = 0;
  virtual bool getCanSign() = 0;
  virtual uint16_t getTodaySignGold() = 0;
  virtual uint16_t getTomorowSignGold() = 0;
  virtual uint16_t getTotalSignDays() = 0;
  virtual const char* getName() = 0;
  virtual const char* getFaceAddr() = 0;
  virtual const char* getFaceLocalAddr() = 0;

  virtual int32_t getGold() = 0;
  virtual uint8_t getVIP() = 0;
  virtual bool IsVip() = 0;
  virtual uint32_t getVipExpire() = 0;
  virtual std::string getVipExpireText() = 0;
  virtual int32_t getVipRemainDay() = 0;

  // While locked, gold and VIP level changes are held back until unlockGold.
  virtual void lockGold() = 0;
  virtual void unlockGold() = 0;

  virtual void setId(uint32_t id) = 0;
  virtual void setFaceId(uint16_t id) = 0;
  virtual void setSignInfo(bool canSign) = 0;
  virtual void setSignInfo(uint16_t totalDays, uint16_t todayGold, uint16_t tomorrowGold, bool canSign) = 0;
  virtual void setName(const char* name) = 0;
  virtual void setFaceAddr(const char* address) = 0;
  virtual void setGold(int32_t gold) = 0;
  virtual void setVip(uint8_t level, uint32_t expiry) = 0;

  virtual int32_t getSex() = 0;
  virtual bool IsMale() = 0;
  virtual void setSex(int32_t sex) = 0;

  virtual void setBaseinfo(const trelon::TGD_ROLE_BASEINFO& info) = 0;
  virtual void setCoinCollection(const trelon::TGD_COIN_COLLECTION& coins) = 0;
  virtual void setVipInfo(const trelon::TGD_VIP& vip) = 0;
  virtual void setSuccourInfo(const trelon::TGD_RELIEF& relief) = 0;

  virtual void setSuccourLeftCount(uint8_t left) = 0;
  virtual uint8_t getSuccourMaxCnt() = 0;
  virtual uint8_t getSuccourLeftCnt() = 0;
  virtual void getSuccourInfo(uint8_t& most, uint8_t& left, int32_t& amount, int32_t& doubleAmount) = 0;

  virtual void setTaskInfo(const trelon::TGD_TASK_LIST& tasks) = 0;
  virtual void updateOneTask(int32_t taskId, const trelon::TGD_TASK& task) = 0;
  virtual const trelon::TGD_TASK_LIST& getTaskList() = 0;
  virtual void setTipFlags(const trelon::TGD_FLAGS& flags) = 0;
  virtual const trelon::TGD_FLAGS& getTipFlags() = 0;

 protected:
  ~IUser() = default;
};
