// The configuration store: loads "config.xml" from the writable folder, falling back
// to the copy among the resources, and replaces it when the server pushes a new one.
#pragma once

#include <string>

#include "GameEngine/ConfigDocument.h"
#include "GameEngine/IDataStorage.h"
#include "util/EventDispatcher.h"

class CDataStorage : public IDataStorage {
 public:
  CDataStorage();

  int32_t getConfigVersion() override { return values_.version; }
  const std::vector<SERVER_ITEM>& getServerList() override { return values_.servers; }
  const std::vector<ACTIVITY_ITEM>& getActivityList() override { return values_.activities; }
  int32_t getJiuJiLimit() override { return values_.jiujiLimit; }
  virtual ~CDataStorage() { weakHost_.Unlink(); }

  // Takes a pushed "config.xml": written to a temporary file and loaded from it; only
  // a text that loads and names at least one usable server replaces the stored file
  // and the values. True when it was taken.
  bool ReplaceConfig(const std::string& text);

  // Loads the stored file, else the resource copy (creation does this).
  void Load();

 private:
  bool LoadFile(const std::string& data, gameengine::ConfigValues& values);

  Kestov::WeakHost weakHost_;
  gameengine::ConfigValues values_;
};
