// The server-pushed configuration store ("config.xml": version, relief limit,
// servers, activities), reached through IDataStorage::shareDataStorage.
#pragma once

#include <cstdint>
#include <vector>

#include "GameEngine/ConfigDocument.h"

class IDataStorage {
 public:
  // Created on first use (loading "config.xml"), never freed.
  static IDataStorage* shareDataStorage();

  virtual int32_t getConfigVersion() = 0;
  virtual const std::vector<SERVER_ITEM>& getServerList() = 0;
  virtual const std::vector<ACTIVITY_ITEM>& getActivityList() = 0;
  virtual int32_t getJiuJiLimit() = 0;

 protected:
  ~IDataStorage() = default;
};
