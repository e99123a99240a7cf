// The composition point: one set of services, built on first use, torn down and
// built afresh by Reset.
#include "GameEngine/Services.h"

#include <gtest/gtest.h>

#include "GameEngine/CAgent.h"
#include "GameEngine/CGlobalData.h"
#include "GameEngine/CNetManage.h"
#include "GameEngine/CUser.h"
#include "GameEngine/EnginePort.h"
#include "GameEngine/IGameEngine.h"
#include "GameEngine/RoomList.h"
#include "ServicesTestEnv.h"
#include "util/ClientEvents.h"
#include "util/SingletonObject.h"

namespace {

// The environment is a member, so each test gets its own, built before the test body. It must
// leave the services unbuilt, since the first test expects Built() to be false before it calls
// Get().
class ServicesTest : public ::testing::Test {
 protected:
  ServicesTestEnv env;
};

TEST_F(ServicesTest, EveryAccessorReachesTheOneSet) {
  EXPECT_FALSE(gameengine::Services::Built());
  gameengine::Services& services = gameengine::Services::Get();
  EXPECT_TRUE(gameengine::Services::Built());
  // The casts turn each concrete service into the interface its accessor returns, so both sides
  // compare as the same pointer type.
  EXPECT_EQ(INetManage::shareNetMgr(), static_cast<INetManage*>(&services.net()));
  EXPECT_EQ(IUser::shareLocalUser(), static_cast<IUser*>(&services.user()));
  EXPECT_EQ(IAgent::sharedAgent(), static_cast<IAgent*>(&services.agent()));
  EXPECT_EQ(IGlobalData::sharedGlobalData(), static_cast<IGlobalData*>(&services.globalData()));
}

TEST_F(ServicesTest, ResetBuildsAFreshSetThatReadsTheStoredSettingsAgain) {
  IUser::shareLocalUser()->setId(7001);
  IUser::shareLocalUser()->LocalUserOK();
  EXPECT_FALSE(IGameEngine::shareGameEngine()->IsBGMusicMute());
  // Stored only after the current engine has answered false, so the true read after the reset can
  // only come from a set that loaded the setting anew.
  gameengine::port::SetBool("BGMusicMute", true);

  gameengine::Services::Reset();
  // Has to come before the accessors below, because using one builds the set again.
  EXPECT_FALSE(gameengine::Services::Built());
  EXPECT_FALSE(IUser::shareLocalUser()->IsLocalUserExist());
  EXPECT_EQ(IUser::shareLocalUser()->getId(), 0u);
  EXPECT_TRUE(IGameEngine::shareGameEngine()->IsBGMusicMute());
}

TEST_F(ServicesTest, TheRebuiltSetIsWiredAsTheFirstAndTheRoomListStartsEmpty) {
  // Taken once and used on both sides of Services::Reset(): the room list object itself stays, and
  // only its contents and its link to the network manager are renewed.
  RoomList& rooms = Kestov::SingletonObjectT<RoomList>::instance();
  trelon::TGD_ROOM_LIST list;
  trelon::TGD_ROOM room;
  room.gameId = 5001;
  room.kind = 2;
  list.rooms.push_back(room);
  gameengine::Services::Get();
  rooms.Reset(list);
  ASSERT_NE(rooms.GetGameInfoByGameId(5001), nullptr);

  gameengine::Services::Reset();
  EXPECT_EQ(rooms.GetGameInfoByGameId(5001), nullptr);
  // The room list follows the new manager: a disconnection forgets the sign-ups.
  CNetManage& net = gameengine::Services::Get().net();
  // The sign-up is asserted before the event, so the final false is the work of the disconnection.
  // The event goes through the rebuilt manager's dispatcher, which the list hears only if it was
  // attached again after the reset.
  rooms.MatchSignup(5001, 41, 0, 0);
  ASSERT_TRUE(rooms.IsMatchIdSigned(41));
  net.dispatcher().DispatchEvent(Kestov::CLIENT_EVENT_DISCONNECTED, 0, 0);
  EXPECT_FALSE(rooms.IsMatchIdSigned(41));
}

}  // namespace
