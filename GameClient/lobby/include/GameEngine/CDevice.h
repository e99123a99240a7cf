// The device service: the host's device id (asked until it answers), brightness and
// vibration settings, and the music and effect volumes of the audio player.
#pragma once

#include <string>

#include "GameEngine/IDevice.h"

class CDevice : public IDevice {
 public:
  CDevice() = default;

  const char* GetDeviceUUID() override;
  int GetDeviceType() override { return 0; }
  float GetDeviceBrightness() override { return brightness_; }
  bool SetDeviceBrightness(float value) override;
  bool GetDeviceVibrate() override { return vibrate_; }
  void SetDeviceVibrate(bool vibrate) override { vibrate_ = vibrate; }
  void DeviceVibrate() override {}
  void DeviceVibrate(int) override {}
  void SetBGMusicValue(float value) override;
  float GetBGMusicValue() override { return musicValue_; }
  void SetEffectValue(float value) override;
  float GetEffectValue() override { return effectValue_; }
  virtual ~CDevice() = default;

 private:
  std::string deviceId_;
  float brightness_ = 0.5f;
  bool vibrate_ = false;
  float musicValue_ = 0.5f;
  float effectValue_ = 0.5f;
};
