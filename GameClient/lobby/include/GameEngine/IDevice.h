// Device identity, brightness and vibration settings, and the audio volumes.
#pragma once

class IDevice {
 public:
  // Created on first use, never freed.
  static IDevice* sharedDevice();

  // The device id, asked from the host until it answers; null while still empty.
  virtual const char* GetDeviceUUID() = 0;
  virtual int GetDeviceType() = 0;
  virtual float GetDeviceBrightness() = 0;
  // Raised to at least 0.3; stored when it moved by more than 0.01. True when unchanged.
  virtual bool SetDeviceBrightness(float value) = 0;
  virtual bool GetDeviceVibrate() = 0;
  virtual void SetDeviceVibrate(bool vibrate) = 0;
  virtual void DeviceVibrate() = 0;
  virtual void DeviceVibrate(int milliseconds) = 0;
  // The music volume is value x 0.5; the effect volume is the value itself.
  virtual void SetBGMusicValue(float value) = 0;
  virtual float GetBGMusicValue() = 0;
  virtual void SetEffectValue(float value) = 0;
  virtual float GetEffectValue() = 0;

 protected:
  ~IDevice() = default;
};
