#include "GameEngine/LocalUserSync.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "GameEngine/IAgent.h"
#include "GameEngine/IGlobalData.h"
#include "GameEngine/IUser.h"
#include "GameEngine/NetEvent.h"
#include "GameEngine/RoomList.h"
#include "util/ClientEvents.h"
#include "util/SingletonObject.h"

namespace {

// A default server nickname: "U" followed by text that reads as a non-zero number.
bool isDefaultName(const std::string& name) {
  return name.size() > 1 && name[0] == 'U' && std::strtol(name.c_str() + 1, nullptr, 10) != 0;
}

}  // namespace

void LocalUserSync::Listen() {
  gameengine::ListenTyped<trelon::MSG_LOBBY_ROLE_DATA_NOTIFY>(
      bus_, nullptr, [this](trelon::MSG_LOBBY_ROLE_DATA_NOTIFY& notify) { OnRoleData(notify); });
  gameengine::ListenTyped<trelon::MSG_LOBBY_ENTER_SCENE_REPLY>(
      bus_, nullptr, [](trelon::MSG_LOBBY_ENTER_SCENE_REPLY& reply) {
        if (reply.result.GetSigned() < 0) return;
        IUser* user = IUser::shareLocalUser();
        user->setDomainId(reply.domainId);
        user->setSceneId(reply.sceneId);
        user->setSceneCategory(reply.profile->sceneCategory);
        user->setTableId(reply.tableId);
        user->setSceneTableBase(reply.profile->baseScore);
        user->setGameId(reply.profile->gameId);
      });
  gameengine::ListenTyped<trelon::MSG_LOBBY_LEAVE_SCENE_REPLY>(
      bus_, nullptr, [](trelon::MSG_LOBBY_LEAVE_SCENE_REPLY& reply) {
        if (reply.result.GetSigned() < 0) return;
        IUser* user = IUser::shareLocalUser();
        user->setDomainId(0);
        user->setSceneId(0);
        user->setTableId(0);
        user->setGameId(0);
      });
  gameengine::ListenTyped<trelon::MSG_TABLE_WELCOME_NOTIFY>(
      bus_, nullptr,
      [](trelon::MSG_TABLE_WELCOME_NOTIFY& notify) { IUser::shareLocalUser()->setTableId(notify.tableId); });
  gameengine::ListenTyped<trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY>(
      bus_, nullptr, [](trelon::MSG_TABLE_PLAYER_LEAVE_NOTIFY& notify) {
        IUser* user = IUser::shareLocalUser();
        if (static_cast<uint32_t>(notify.userId) == user->getId()) user->setTableId(0);
      });
  gameengine::ListenTyped<trelon::MSG_ROLE_CHECKIN_DO_REPLY>(bus_, nullptr,
                                                             [](trelon::MSG_ROLE_CHECKIN_DO_REPLY& reply) {
                                                               if (reply.result.GetSigned() >= 0)
                                                                 IUser::shareLocalUser()->setSignInfo(false);
                                                             });
  gameengine::ListenTyped<trelon::MSG_ROLE_RELIEF_RECEIVE_REPLY>(
      bus_, nullptr, [](trelon::MSG_ROLE_RELIEF_RECEIVE_REPLY& reply) {
        if (reply.result.GetSigned() < 0) return;
        IUser::shareLocalUser()->setSuccourLeftCount(static_cast<uint8_t>(reply.claimsLeft));
      });
  gameengine::ListenTyped<trelon::MSG_ROLE_TASK_DETAIL_REPLY>(
      bus_, nullptr, [](trelon::MSG_ROLE_TASK_DETAIL_REPLY& reply) {
        IUser::shareLocalUser()->setTaskInfo(*reply.taskList);
      });
  gameengine::ListenTyped<trelon::MSG_ROLE_TASK_FINISH_REPLY>(
      bus_, nullptr, [](trelon::MSG_ROLE_TASK_FINISH_REPLY& reply) {
        if (reply.result.GetSigned() < 0) return;
        IUser::shareLocalUser()->updateOneTask(reply.taskId, *reply.task);
      });
  gameengine::ListenTyped<trelon::MSG_ROLE_TASK_PROGRESS_REPLY>(
      bus_, nullptr, [](trelon::MSG_ROLE_TASK_PROGRESS_REPLY& reply) {
        if (reply.result.GetSigned() < 0) return;
        IUser::shareLocalUser()->updateOneTask(reply.task->taskId, *reply.task);
      });
}

void LocalUserSync::ApplyLogin(const trelon::MSG_LOBBY_LOGIN_REPLY& reply) {
  loggedInUserId_ = reply.userId;
  Kestov::SingletonObjectT<RoomList>::instance().Reset(*reply.roomList);

  IUser* user = IUser::shareLocalUser();
  user->setId(reply.userId);
  user->setBaseinfo(*reply.baseInfo);
  user->setCoinCollection(*reply.coins);
  user->setVipInfo(*reply.vip);
  user->setSuccourInfo(*reply.relief);
  const auto& checkin = *reply.checkIn;
  user->setSignInfo(static_cast<uint16_t>(checkin.totalDays), static_cast<uint16_t>(checkin.todayGold),
                    static_cast<uint16_t>(checkin.tomorrowGold), checkin.canCheckInToday);
  user->setTipFlags(*reply.flags);
  const auto& state = *reply.gameState;
  user->setDomainId(state.domainId);
  user->setSceneId(state.sceneId);
  user->setTableId(state.tableId);
  user->setGameId(state.gameId);
  user->setSceneCategory(state.sceneCategory);

  IGlobalData::sharedGlobalData()->setServerTime(reply.serverTime.Get());
  user->LocalUserOK();
}

bool LocalUserSync::ProfileReport(IUser& user, IAgent& agent,
                                  trelon::MSG_ROLE_CHANGE_PROPERTY_REQUEST* request) {
  const std::string serverName = user.getName();
  const std::string agentName = agent.GetUserName();
  const std::string agentHead = agent.GetUserHead();
  if (agentHead == user.getFaceAddr() && !isDefaultName(serverName)) return false;
  if (agentName == serverName && agentHead == user.getFaceAddr() && agent.GetSex() == user.getSex())
    return false;
  request->nickName = agentName;
  request->headUrl = agentHead;
  request->sex = agent.GetSex();
  return true;
}

void LocalUserSync::OnRoleData(const trelon::MSG_LOBBY_ROLE_DATA_NOTIFY& notify) {
  const uint32_t userId = notify.userId;
  if (userId != 0 && userId != loggedInUserId_) return;
  IUser* user = IUser::shareLocalUser();
  // Each record is parsed from its text; one that does not parse is skipped.
  auto apply = [this](const std::string& text, tproto::Message& record, int32_t event,
                      const std::function<void()>& take) {
    if (!record.Unserialize(text.data(), text.data() + text.size())) return;
    take();
    bus_.DispatchEvent(event, 0, 0);
  };
  for (const auto& entry : notify.recordsByKind) {
    const std::string& text = entry.second.Get();
    if (entry.first == 1) {
      trelon::TGD_ROLE_BASEINFO r;
      apply(text, r, Kestov::CLIENT_EVENT_BASEINFO_CHANGED, [&] { user->setBaseinfo(r); });
    } else if (entry.first == 2) {
      trelon::TGD_COIN_COLLECTION r;
      apply(text, r, Kestov::CLIENT_EVENT_COINS_CHANGED, [&] { user->setCoinCollection(r); });
    } else if (entry.first == 4) {
      trelon::TGD_VIP r;
      apply(text, r, Kestov::CLIENT_EVENT_VIP_CHANGED, [&] { user->setVipInfo(r); });
    } else if (entry.first == 256) {
      trelon::TGD_FLAGS r;
      apply(text, r, Kestov::CLIENT_EVENT_TIPFLAGS_CHANGED, [&] { user->setTipFlags(r); });
    }
  }
}
