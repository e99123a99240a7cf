// The configuration store: loads "config.xml" from the writable folder, falling back
// to the copy among the resources, and replaces it when the server pushes a new one.
#pragma once

#include <string>

#include "GameEngine/ConfigDocument.h"
#include "GameEngine/IDataStorage.h"
#include "util/EventDispatcher.h"

class INetManage;

class CDataStorage : public IDataStorage {
 public:
  CDataStorage() = default;

  int32_t getConfigVersion() override { return values().version; }
  const std::vector<SERVER_ITEM>& getServerList() override { return values().servers; }
  const std::vector<ACTIVITY_ITEM>& getActivityList() override { return values().activities; }
  int32_t getJiuJiLimit() override { return values().jiujiLimit; }
  virtual ~CDataStorage() { weakHost_.Unlink(); }

  // Takes a pushed "config.xml": written to a temporary file and loaded from it; only
  // a text that loads and names at least one usable server replaces the stored file
  // and the values. True when it was taken.
  bool ReplaceConfig(const std::string& text);

  // Takes the configurations the server pushes through the network manager.
  void Attach(INetManage& net);
  // Loads the stored file, else the resource copy. The first read of a value does
  // this when nothing did: the file is read when first needed, not when the
  // services are built.
  void Load();

 private:
  const gameengine::ConfigValues& values() {
    if (!loaded_) Load();
    return values_;
  }

  bool LoadFile(const std::string& data, gameengine::ConfigValues& values);

  Kestov::WeakHost weakHost_;
  gameengine::ConfigValues values_;
  bool loaded_ = false;
};
