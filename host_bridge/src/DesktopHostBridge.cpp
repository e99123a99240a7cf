/*
 * Stands in for the host without Java: an operation is written to calls_ by record, then answered
 * from settings_ or passed to an optional handler. Except for getInstance, the operations go
 * through record first, so a name listed in settings_.missingMethods fails there, before an out
 * value is written or a handler runs. The getters share text and number, which add the out value
 * to that step. A caller later reads the history back with callsOf.
 */
#include "host_bridge/DesktopHostBridge.h"

namespace hostbridge {

// Returns copies in the order the calls were made, and an empty vector when the method was not
// called or was listed as missing.
std::vector<HostCall> DesktopHostBridge::callsOf(const std::string& method) const {
  std::vector<HostCall> out;
  for (const HostCall& call : calls_) {
    if (call.method == method) out.push_back(call);
  }
  return out;
}

// A missing method leaves no trace in calls_, so a recorded entry means the call got through.
// Arguments are stored as text in parameter order.
bool DesktopHostBridge::record(const char* method, std::vector<std::string> args) {
  if (settings_.missingMethods.count(method)) return false;
  calls_.push_back(HostCall{method, std::move(args)});
  return true;
}

// The call is recorded even when out is null; on failure *out keeps what the caller had in it.
bool DesktopHostBridge::text(const char* method, const std::string& value, std::string* out) {
  if (!record(method)) return false;
  if (out) *out = value;
  return true;
}

bool DesktopHostBridge::number(const char* method, int value, int* out) {
  if (!record(method)) return false;
  if (out) *out = value;
  return true;
}

bool DesktopHostBridge::doLogin() {
  if (!record("doLogin")) return false;
  // Runs after the record is made, so a handler that looks at callsOf("doLogin") already finds
  // this call.
  if (onLogin) onLogin();
  return true;
}
bool DesktopHostBridge::startLobby() { return record("startLobby"); }
bool DesktopHostBridge::startGame() { return record("startGame"); }
bool DesktopHostBridge::opeLanhe() { return record("opeLanhe"); }
bool DesktopHostBridge::openChangeHead() { return record("openChangeHead"); }

bool DesktopHostBridge::doPay(int a, int b, int userId, int appId, int clientCategory, int gold,
                              int buildVersion) {
  // Numbers become decimal text: a = 1, b = 2, userId = 7 are stored as "1", "2", "7", followed by
  // the other four.
  return record("doPay",
                {std::to_string(a), std::to_string(b), std::to_string(userId), std::to_string(appId),
                 std::to_string(clientCategory), std::to_string(gold), std::to_string(buildVersion)});
}

bool DesktopHostBridge::Share(const std::string& picturePath, const std::string& text) {
  return record("Share", {picturePath, text});
}
bool DesktopHostBridge::OpenURL(const std::string& address) { return record("OpenURL", {address}); }
bool DesktopHostBridge::goUpdate(const std::string& address) { return record("goUpdate", {address}); }
bool DesktopHostBridge::RequestHead(int headId) { return record("RequestHead", {std::to_string(headId)}); }

bool DesktopHostBridge::getUserName(std::string* out) { return text("getUserName", settings_.userName, out); }
bool DesktopHostBridge::getUserKey(std::string* out) { return text("getUserKey", settings_.userKey, out); }
bool DesktopHostBridge::getUserFaceUrl(std::string* out) {
  return text("getUserFaceUrl", settings_.userFaceUrl, out);
}
bool DesktopHostBridge::getLHAccount(std::string* out) {
  return text("getLHAccount", settings_.lhAccount, out);
}
bool DesktopHostBridge::GetUUID(std::string* out) { return text("GetUUID", settings_.uuid, out); }
// Not recorded: it is the lookup before a call, not a call of its own.
bool DesktopHostBridge::getInstance() { return settings_.missingMethods.count("getInstance") == 0; }
bool DesktopHostBridge::getUserSex(int* out) { return number("getUserSex", settings_.userSex, out); }
bool DesktopHostBridge::getLHSpreaderId(int* out) {
  return number("getLHSpreaderId", settings_.lhSpreaderId, out);
}
bool DesktopHostBridge::getLHProvinceId(int* out) {
  return number("getLHProvinceId", settings_.lhProvinceId, out);
}
bool DesktopHostBridge::getLHRegionId(int* out) { return number("getLHRegionId", settings_.lhRegionId, out); }

bool DesktopHostBridge::StartRecorder(const std::string& clipPath, int* result) {
  if (!record("StartRecorder", {clipPath})) return false;
  if (result) *result = settings_.startRecorderResult;
  // The handler fires for result 1 alone. With a setting of 0 the function still returns true and
  // *result is 0, since the host was reached but gave another answer. *result is written before
  // the handler runs.
  if (settings_.startRecorderResult == 1 && onStartRecorder) onStartRecorder(clipPath);
  return true;
}

bool DesktopHostBridge::StopRecorder() {
  if (!record("StopRecorder")) return false;
  if (onStopRecorder) onStopRecorder();
  return true;
}

bool DesktopHostBridge::changedActivityOrientation(int landscape) {
  return record("changedActivityOrientation", {std::to_string(landscape)});
}

// Recorded under the name of the method asked for, not of this function: ("startGame", "()V")
// gives an entry "startGame" with the one argument "()V", while startGame() gives one with no
// arguments. The missingMethods check uses the same name.
bool DesktopHostBridge::CallJavaVoidFunction(const std::string& method, const std::string& signature) {
  return record(method.c_str(), {signature});
}
bool DesktopHostBridge::CallJavaObjFunction(const std::string& method, const std::string& signature) {
  return record(method.c_str(), {signature});
}

}  // namespace hostbridge
