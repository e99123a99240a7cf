/*
 * Keeps the configuration values in step with a stored config.xml. Values are loaded once, from
 * the writable folder or else from the resources, and later replaced when the server pushes a new
 * text. A pushed text goes through a pending file and a separate set of values, so a rejected one
 * leaves the current configuration in use.
 */
#include "GameEngine/CDataStorage.h"

#include <cstdio>
#include <fstream>

#include "GameEngine/Catalogue.h"
#include "GameEngine/EnginePort.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/NetEvent.h"
#include "util/MyLog.h"

namespace {
const char kTag[] = "CONFIG";
const char kConfigFile[] = "config.xml";
const char kPendingFile[] = "config.xml.new";
}  // namespace

void CDataStorage::Attach(INetManage& net) {
  // The listener captures this object and is tied to weakHost_, which the destructor unlinks.
  net.AddListener(
      trelon::MSG_LOBBY_CONFIG_NOTIFY::kOpcode,
      [this](int32_t, int32_t, int64_t a, int64_t) {
        trelon::MSG_LOBBY_CONFIG_NOTIFY notify;
        if (!gameengine::ParseEvent(a, notify)) return;
        ReplaceConfig(notify.configXml.Get());
      },
      &weakHost_, 0);
}

bool CDataStorage::LoadFile(const std::string& data, gameengine::ConfigValues& values) {
  return gameengine::LoadConfigText(data.data(), data.size(), values);
}

void CDataStorage::Load() {
  // Set before anything is read, so a failed load is not retried on each getter call.
  loaded_ = true;
  std::string data;
  if (gameengine::port::ReadFile(gameengine::port::WritablePath() + kConfigFile, &data) &&
      LoadFile(data, values_)) {
    return;
  }
  data.clear();
  if (gameengine::port::ReadResource(kConfigFile, &data) && LoadFile(data, values_)) return;
  MyLog(kTag, "no usable config.xml: version %d, %zu servers", values_.version, values_.servers.size());
}

bool CDataStorage::ReplaceConfig(const std::string& text) {
  const std::string stored = gameengine::port::WritablePath() + kConfigFile;
  const std::string pending = gameengine::port::WritablePath() + kPendingFile;
  {
    std::ofstream out(pending, std::ios::binary | std::ios::trunc);
    if (!out) {
      MyLog(kTag, "pushed config.xml not taken: %s cannot be created", pending.c_str());
      return false;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
      std::remove(pending.c_str());
      MyLog(kTag, "pushed config.xml not taken: writing %s failed", pending.c_str());
      return false;
    }
  }
  // Loaded from the written file, into a copy: the stored file and the values change
  // only once the new text is known good.
  gameengine::ConfigValues fresh = values();
  // Reading the pending file back checks what actually reached the disk, not just the text in
  // memory.
  std::string written;
  const bool loaded = gameengine::port::ReadFile(pending, &written) && LoadFile(written, fresh);
  // A text that loads but names no server is refused too, since it would leave the client with
  // nothing to connect to.
  if (!loaded || fresh.servers.empty()) {
    std::remove(pending.c_str());
    MyLog(kTag, "pushed config.xml not taken: %s; the stored one stays",
          loaded ? "it names no usable server" : "it does not load");
    return false;
  }
  // Both names are in the same folder, so the rename swaps the file in one step and the stored
  // name never holds a half-written text.
  if (std::rename(pending.c_str(), stored.c_str()) != 0) {
    std::remove(pending.c_str());
    MyLog(kTag, "pushed config.xml not taken: it cannot replace %s", stored.c_str());
    return false;
  }
  // Memory changes only after the file has. The lists returned by reference from the getters live
  // in values_, so iterators into them do not survive this line.
  values_ = std::move(fresh);
  MyLog(kTag, "config.xml replaced: version %d, %zu servers", values_.version, values_.servers.size());
  return true;
}
