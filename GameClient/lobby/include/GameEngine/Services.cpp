/*
 * Builds, wires and tears down the set of platform services, and defines the static accessors
 * through which other code reaches them. The first accessor call runs the constructor and then
 * Connect; later calls return the same object. Reset deletes it, and the destructor also resets
 * two singletons that live outside the set.
 */
#include "GameEngine/Services.h"

#include <cstdlib>

#include "GameEngine/CAgent.h"
#include "GameEngine/CAudioRecorder.h"
#include "GameEngine/CDataStorage.h"
#include "GameEngine/CDevice.h"
#include "GameEngine/CGameEngine.h"
#include "GameEngine/CGlobalData.h"
#include "GameEngine/CNetManage.h"
#include "GameEngine/CUser.h"
#include "GameEngine/LayoutTraits.h"
#include "GameEngine/RoomList.h"
#include "util/MyLog.h"
#include "util/SingletonObject.h"

namespace gameengine {
namespace {

Services* g_services = nullptr;
bool g_building = false;

}  // namespace

Services& Services::Get() {
  if (!g_services) {
    // g_services is assigned only after the constructor returns, so an accessor called from a
    // service's constructor lands here; without the check it would start a second build inside the
    // first.
    if (g_building) {
      MyLog("SERVICES", "a service reached another while the services were being built");
      std::abort();
    }
    g_building = true;
    g_services = new Services();
    g_services->Connect();
    g_building = false;
  }
  return *g_services;
}

void Services::Reset() {
  if (!g_services) return;
  delete g_services;
  g_services = nullptr;
}

bool Services::Built() { return g_services != nullptr; }

Services::Services()
    : device_(new CDevice()),
      recorder_(new CAudioRecorderImpl()),
      agent_(new CAgent()),
      net_(new CNetManage()),
      storage_(new CDataStorage()),
      user_(new CUser()),
      globalData_(new CGlobalData()),
      gameEngine_(new CGameEngine()) {}

void Services::Connect() {
  net_->Init();
  storage_->Attach(*net_);
  user_->Attach(*agent_);
  // The room list outlives the set, so each new set has to attach it to its own network manager.
  Kestov::SingletonObjectT<RoomList>::instance().Attach(*net_);
  gameEngine_->Start(*device_);
}

Services::~Services() {
  // The socket thread reads the client's clock and posts to the manager: it ends first.
  net_->Shutdown();
  // Done in the destructor body, while net_ still exists: the members are destroyed only
  // afterwards.
  Kestov::SingletonObjectT<RoomList>::instance().Clear();
  Kestov::SingletonObjectT<LayoutTraits>::instance() = LayoutTraits();
}

}  // namespace gameengine

// The full class headers are needed here, since each accessor converts a concrete pointer to its
// interface.
IDevice* IDevice::sharedDevice() { return &gameengine::Services::Get().device(); }
IAudioRecorder* IAudioRecorder::shareAudioRecorder() { return &gameengine::Services::Get().recorder(); }
IAgent* IAgent::sharedAgent() { return &gameengine::Services::Get().agent(); }
INetManage* INetManage::shareNetMgr() { return &gameengine::Services::Get().net(); }
IDataStorage* IDataStorage::shareDataStorage() { return &gameengine::Services::Get().storage(); }
IUser* IUser::shareLocalUser() { return &gameengine::Services::Get().user(); }
IGlobalData* IGlobalData::sharedGlobalData() { return &gameengine::Services::Get().globalData(); }
IGameEngine* IGameEngine::shareGameEngine() { return &gameengine::Services::Get().gameEngine(); }
