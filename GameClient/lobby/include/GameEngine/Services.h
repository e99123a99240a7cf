// The platform services, built in one place.
//
// Every service singleton reached through its accessor (IDevice::sharedDevice,
// IAudioRecorder::shareAudioRecorder, IAgent::sharedAgent, INetManage::shareNetMgr,
// IDataStorage::shareDataStorage, IUser::shareLocalUser, IGlobalData::sharedGlobalData,
// IGameEngine::shareGameEngine) is a member of one Services object, built on the
// first call of any accessor. Building has two steps:
//   1. construct, in this order: device, voice recorder, agent, network manager,
//      configuration store, local user, global data, engine services. A constructor
//      sets up its own state only; it never reaches another service.
//   2. connect, in the same order: the network manager creates its transport and
//      registers its own listeners; the configuration store listens for pushed
//      configurations (it reads config.xml when first asked); the local user listens for the agent's
//      head images; the room list listens on the network manager; the engine
//      services apply the stored mute switches to the device and install the UI
//      kit's scale and click-sound hooks.
// A service reaching an accessor while the set is being built is a wiring fault:
// it is logged and the process aborts, rather than meeting a half-built set.
//
// In the product the set lives for the whole process. Tests call Reset between
// cases: it stops the network manager and ends its socket thread, tears the set
// down in the reverse order, empties the room list and the layout traits, and the
// next accessor builds a fresh set (which reads config.xml and the stored settings
// again). Everything runs on the main thread.
#pragma once

#include <memory>

class CAgent;
class CAudioRecorderImpl;
class CDataStorage;
class CDevice;
class CGameEngine;
class CGlobalData;
class CNetManage;
class CUser;

namespace gameengine {

class Services {
 public:
  // The one set, built on first use.
  static Services& Get();
  // Tears the set down; the next Get builds a new one. For tests, between cases.
  static void Reset();
  // True while a set exists.
  static bool Built();

  CDevice& device() { return *device_; }
  CAudioRecorderImpl& recorder() { return *recorder_; }
  CAgent& agent() { return *agent_; }
  CNetManage& net() { return *net_; }
  CDataStorage& storage() { return *storage_; }
  CUser& user() { return *user_; }
  CGlobalData& globalData() { return *globalData_; }
  CGameEngine& gameEngine() { return *gameEngine_; }

  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

 private:
  Services();
  ~Services();
  void Connect();

  // Declared in build order: members are destroyed in the reverse one.
  std::unique_ptr<CDevice> device_;
  std::unique_ptr<CAudioRecorderImpl> recorder_;
  std::unique_ptr<CAgent> agent_;
  std::unique_ptr<CNetManage> net_;
  std::unique_ptr<CDataStorage> storage_;
  std::unique_ptr<CUser> user_;
  std::unique_ptr<CGlobalData> globalData_;
  std::unique_ptr<CGameEngine> gameEngine_;
};

}  // namespace gameengine
