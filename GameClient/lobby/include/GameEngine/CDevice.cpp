/*
 * Caches the host's device id and filters small changes out of the brightness and volume settings
 * before storing or applying them.
 */
#include "GameEngine/CDevice.h"

#include <cmath>

#include "GameEngine/EnginePort.h"
#include "GameEngine/TextLimit.h"
#include "host_bridge/IHostBridge.h"
#include "util/MyLog.h"

namespace {
// With 0.50 stored, 0.505 is ignored and 0.52 is taken.
bool movedEnough(float a, float b) { return std::fabs(a - b) > 0.01f; }
}  // namespace

const char* CDevice::GetDeviceUUID() {
  // Only a non-empty id is kept, so a failed query is repeated on the next call.
  if (deviceId_.empty()) {
    MyLog("DEVICE", " Android Get Device UUID");
    hostbridge::IHostBridge& host = hostbridge::HostBridge();
    std::string uuid;
    if (!host.getInstance()) {
      MyLog("DEVICE", "GetStaticMethod 'com-qz-api-CNGameBase::getInstance' Failed !");
    } else {
      MyLog("DEVICE", "GetStaticMethod 'com-qz-api-CNGameBase::getInstance' success !");
      if (host.GetUUID(&uuid)) {
        MyLog("DEVICE", "Call Function GetStaticMethod 'com-qz-api-CNGameBase::GetUUID' success !");
        deviceId_ = gameengine::CutUtf8(uuid);
        // The device id signs the player in anonymously: log a fingerprint only.
        MyLog("DEVICE", "UUID : '%s'", gameengine::Fingerprint(deviceId_).c_str());
      } else {
        MyLog("DEVICE", "Error! Exception : GetDeviceUUID()");
      }
    }
  }
  // Callers must handle null. Once an id is held it is not replaced, so the pointer stays good as
  // long as this object lives.
  return deviceId_.empty() ? nullptr : deviceId_.c_str();
}

bool CDevice::SetDeviceBrightness(float value) {
  // Brightness has a floor of 0.3, so a request for 0.1 is treated as 0.3.
  if (value < 0.3f) value = 0.3f;
  if (!movedEnough(value, brightness_)) return true;
  brightness_ = value;
  return false;
}

void CDevice::SetBGMusicValue(float value) {
  if (!movedEnough(value, musicValue_)) return;
  musicValue_ = value;
  // The player gets half the setting, so 0.8 plays at 0.4, while the getter still returns 0.8.
  gameengine::port::SetMusicVolume(value * 0.5f);
}

void CDevice::SetEffectValue(float value) {
  if (!movedEnough(value, effectValue_)) return;
  effectValue_ = value;
  gameengine::port::SetEffectsVolume(value);
}
