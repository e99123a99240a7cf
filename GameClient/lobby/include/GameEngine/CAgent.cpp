/*
 * Keeps the player's identity and login state, and turns the agent's requests into host bridge
 * calls. Identity comes either from the device id, for an anonymous login, or from a run of host
 * queries, for a platform login; both paths store it through the same setters. Platform login
 * success is recorded and passed to the registered callback only after that run succeeds. Head
 * images and background or foreground changes go out as events through the shared dispatcher.
 */
#include "GameEngine/CAgent.h"

#include <algorithm>
#include <cstdlib>

#include "GameEngine/EnginePort.h"
#include "GameEngine/IDevice.h"
#include "GameEngine/INetManage.h"
#include "GameEngine/IUser.h"
#include "GameEngine/TextLimit.h"
#include "host_bridge/IHostBridge.h"
#include "util/ClientEvents.h"
#include "util/MyLog.h"
#include "util/Utf8.h"

namespace {

const char kTag[] = "AGENT";
// Prefixed to the host's user key to make the user serial sent at login.
const char kUserSerialPrefix[] = "pqvzd-";
// The sharing task and its step.
constexpr int32_t kShareTaskId = 10;

// Reports a single step of progress for the fixed task. It uses no agent state, so the delayed
// call made by OnShareComplete does not depend on the agent object.
void SendShareTaskStep() {
  trelon::MSG_ROLE_TASK_PROGRESS_REQUEST request;
  request.taskId = kShareTaskId;
  request.progress = 1;
  INetManage::shareNetMgr()->Send(1013u, request);
}

}  // namespace

// These flags are the starting values; Init later hands the same settings to ApplyAgentXml.
CAgentBase::CAgentBase() {
  settings_.anonymousLogin = true;
  settings_.platformLogin = false;
}

// False means only that Agent.xml was not applied; the agent object remains usable with the
// settings it holds.
bool CAgentBase::Init() {
  std::string data;
  if (!gameengine::port::ReadResource("Agent.xml", &data)) {
    MyLog(kTag, "Agent.xml not found: build defaults apply");
    return false;
  }
  if (!gameengine::ApplyAgentXml(data.data(), data.size(), settings_)) {
    MyLog(kTag, "Agent.xml does not parse: build defaults apply");
    return false;
  }
  return true;
}

int32_t CAgentBase::AddListener(int32_t eventId, const Kestov::EventListener& listener,
                                Kestov::WeakHost* host, int32_t priority) {
  return dispatcher_.AddListener(eventId, listener, host, priority);
}

bool CAgentBase::RemoveListener(int32_t listenerId) { return dispatcher_.RemoveListener(listenerId); }

// Signs in with the device id as the serial and a short form of it as the name. The platform flag
// is cleared first, so it is down even when no device id is available; in that case the earlier
// name and serial stay as they were.
void CAgentBase::GoAnonymousLogin() {
  platformLoginSucceeded_ = false;
  const char* device = IDevice::sharedDevice()->GetDeviceUUID();
  if (!device || !*device) return;
  SetUserSn(device);
  // The first 9 characters: whole UTF-8 characters, never half of one.
  std::string name(device);
  // Here end counts bytes while chars counts characters. An id such as "a1b2c3d4-e5f6" advances
  // one byte nine times and gives the name "a1b2c3d4-".
  size_t end = 0;
  for (int chars = 0; end < name.size() && chars < 9; ++chars) {
    int n = Kestov::utf8_bytes_from_leader(static_cast<unsigned char>(name[end]));
    // A byte that is no valid leader still advances by one, so the loop cannot stall.
    end += n > 0 ? static_cast<size_t>(n) : 1;
  }
  // The last leader may announce more bytes than the string has left, so end is capped at the
  // string's size.
  SetUserName(name.substr(0, std::min(end, name.size())).c_str());
}

void CAgentBase::OnShareComplete() {
  // One step of the sharing task, a second later, while the scene that shared runs.
  gameengine::port::RunOnSceneAfter(1.0f, [] { SendShareTaskStep(); });
}

// The event carries the address of a local object, so a listener must copy the strings during the
// call and must not keep the pointer. Null arguments become empty strings.
void CAgentBase::OnHeadSuccess(const char* headId, const char* localPath) {
  AgentHeadImage image(headId ? headId : "", localPath ? localPath : "");
  MyLog(kTag, "OnRecHeadSuccess %s - %s", image.first.c_str(), image.second.c_str());
  dispatcher_.DispatchEvent(Kestov::AGENT_EVENT_HEAD_IMAGE_READY, reinterpret_cast<int64_t>(&image), 0);
}

void CAgentBase::OnAppEnterBackground() {
  dispatcher_.DispatchEvent(Kestov::AGENT_EVENT_TO_BACKGROUND, 0, 0);
}

void CAgentBase::OnAppEnterForeground() {
  dispatcher_.DispatchEvent(Kestov::AGENT_EVENT_TO_FOREGROUND, 0, 0);
}

// When any host query fails, neither the flag nor the callback is touched. The flag is raised
// before the callback runs, so IsPlatformLoginSuccess already answers true inside it.
void CAgentBase::OnPlatformLoginSuccess() {
  if (!UpdatePlayerUserInfo()) return;
  MyLog(kTag, "OnPlatform LoginSuccess");
  platformLoginSucceeded_ = true;
  if (callback_) {
    UpdatePlayerUserInfo();
    callback_->OnAgentLoginSuccess();
  }
}

// In this and the setters below, null leaves the stored value alone, while an empty string
// replaces it.
void CAgentBase::SetEquipmentId(const char* id) {
  if (id) equipmentId_ = gameengine::CutUtf8(id);
}
void CAgentBase::SetUserName(const char* name) {
  if (name) userName_ = gameengine::CutUtf8(name);
}
void CAgentBase::SetUserSn(const char* serial) {
  if (serial) userSn_ = gameengine::CutUtf8(serial);
}
void CAgentBase::SetUserHead(const char* head) {
  if (head) userHead_ = gameengine::CutUtf8(head);
}
// Unlike the setters above, this one stores the text without passing it through CutUtf8.
void CAgentBase::SetLHAccount(const char* account) {
  if (account) lhAccount_ = account;
}

// The base constructor has already run and allowed only anonymous login; both flags are turned
// round here.
CAgent::CAgent() {
  settings_.anonymousLogin = false;
  settings_.platformLogin = true;
}

void CAgent::GoLogin() { hostbridge::HostBridge().doLogin(); }

// The count is not passed on. GoPay(10, 1, 10) reaches the host as doPay(10, 10, ...), followed by
// the local user's id and gold and the agent's application, category and build numbers.
void CAgent::GoPay(int32_t a, int32_t /*count*/, int32_t b) {
  IUser* user = IUser::shareLocalUser();
  hostbridge::HostBridge().doPay(a, b, static_cast<int>(user->getId()), GetAppId(), GetClientCategory(),
                                 user->getGold(), GetBuildVersion());
}

void CAgent::Share(const char* picturePath, const char* text) {
  std::string pic = picturePath ? picturePath : "";
  std::string words = text ? text : "";
  MyLog(kTag, "share pic = %s   text = %s", pic.c_str(), words.c_str());
  hostbridge::HostBridge().Share(pic, words);
}

void CAgent::GoChangeHead() { hostbridge::HostBridge().openChangeHead(); }

// The host takes a number, so the text is parsed as decimal: "12ab" asks for 12, and null or text
// without leading digits asks for 0.
void CAgent::AsynRequestHead(const char* headId) {
  hostbridge::HostBridge().RequestHead(headId ? static_cast<int>(std::strtol(headId, nullptr, 10)) : 0);
}

void CAgent::StartLobby() { hostbridge::HostBridge().startLobby(); }
void CAgent::StartGame() { hostbridge::HostBridge().startGame(); }
void CAgent::OnPlatformButton(int32_t) { hostbridge::HostBridge().opeLanhe(); }

void CAgent::GoUpdate(const char* address) {
  std::string url = address ? address : "";
  MyLog(kTag, "GoUpdate URL = %s", url.c_str());
  hostbridge::HostBridge().goUpdate(url);
}

void CAgent::OnOpenURL(const char* address) {
  std::string url = address ? address : "";
  MyLog(kTag, "Open URL = %s", url.c_str());
  hostbridge::HostBridge().OpenURL(url);
}

// Queries the host field by field and stops at the first failure. Fields read before that point
// keep their new values, so after false the identity may be a mix of new and old.
bool CAgent::UpdatePlayerUserInfo() {
  hostbridge::IHostBridge& host = hostbridge::HostBridge();
  std::string text;
  if (!host.getUserName(&text)) return false;
  SetUserName(text.c_str());
  if (!host.getUserKey(&text)) return false;
  SetUserSn((kUserSerialPrefix + text).c_str());
  int number = 0;
  if (!host.getUserSex(&number)) return false;
  // The host's 0 becomes 2 and any other number becomes 1.
  sex_ = number == 0 ? 2 : 1;
  if (!host.getUserFaceUrl(&text)) return false;
  SetUserHead(text.c_str());
  if (!host.getLHAccount(&text)) return false;
  SetLHAccount(text.c_str());
  // The three numbers are written straight into the members, without going through their setters.
  if (!host.getLHSpreaderId(&lhSpreaderId_)) return false;
  if (!host.getLHProvinceId(&lhProvinceId_)) return false;
  if (!host.getLHRegionId(&lhRegionId_)) return false;
  MyLog(kTag, "GetPlatformUserData : userName ------ '%s'!", userName_.c_str());
  // The serial is the login credential: only its fingerprint goes to the log.
  MyLog(kTag, "GetPlatformUserData : userSn -------- '%s'!", gameengine::Fingerprint(userSn_).c_str());
  MyLog(kTag, "GetPlatformUserData : sex -------- '%d'!", sex_);
  MyLog(kTag, "GetPlatformUserData : headAddr -------- '%s'!", userHead_.c_str());
  MyLog(kTag, "GetPlatformUserData : lhAccount ------- '%s'", lhAccount_.c_str());
  MyLog(kTag, "GetPlatformUserData : lhSpreaderId------ '%d'", lhSpreaderId_);
  MyLog(kTag, "GetPlatformUserData : lhProvinceId------ '%d'", lhProvinceId_);
  MyLog(kTag, "GetPlatformUserData : lhRegionId------ '%d'", lhRegionId_);
  return true;
}
