/*
 * Fetches one answer from the update service, decides whether the player has to be asked, and
 * remembers the reply. Start() sends the request and OnResponse() fills url_, ver_, text_ and
 * required_. From there CheckToShow() guards ShowDialog(), whose buttons lead to OnAnswered() and
 * SaveAnswer(). An empty url_ means there is nothing to offer, and done_ ends prompting for the
 * rest of the run. The key-value store carries the last answered address, its time and the waiting
 * interval over to later runs.
 */
#include "update/UpdateChecker.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

#include "GameEngine/IAgent.h"
#include "UI/TipDialog.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "util/MyLog.h"
#include "util/Time.h"

namespace {

const char kTag[] = "UPDATE";
const char kUrlKey[] = "updateUrl";
const char kIntervalKey[] = "updateTipInterval";
const char kDateKey[] = "updateTipDate";
constexpr size_t kRequestBufferSize = 300;
constexpr int kDialogZOrder = 100;
constexpr int kDialogTouchOrder = -1;
constexpr float kDialogWidth = 400;

int64_t NowSeconds() { return Kestov::time_milliseconds() / 1000; }

// The store keeps 32-bit integers; the values written are in range by
// construction, the clock until 2038.
int StoredInt(int64_t value) {
  return static_cast<int>(std::min<int64_t>(std::max<int64_t>(value, INT_MIN), INT_MAX));
}

}  // namespace

std::string UpdateChecker::WebAddressHost(const std::string& url) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos) return std::string();
  std::string scheme = url.substr(0, colon);
  // tolower is defined only for unsigned char values and EOF, hence the unsigned parameter.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return std::string();
  const size_t start = colon + 3;
  // Without a path, query or fragment the search gives npos; the count is then still larger than
  // what remains, and substr takes everything to the end.
  std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
  // The host begins after the last '@', so what stands before it, even if it looks like a host, is
  // not reported as one.
  const size_t at = authority.rfind('@');
  if (at != std::string::npos) authority.erase(0, at + 1);
  std::string host = authority;
  if (!host.empty() && host[0] == '[') {
    // A bracketed IPv6 address contains colons itself, so it is cut after ']' and not at the first
    // colon: "[::1]:80" gives "[::1]". Without a closing bracket the whole text is kept.
    host = host.substr(0, host.find(']') == std::string::npos ? host.size() : host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  // The unsigned type matters: as negative signed values, bytes above 0x7F would count as blanks
  // and be refused.
  for (unsigned char c : host) {
    if (c <= ' ' || c == 0x7F) return std::string();  // no blanks or control bytes in a host
  }
  return host;
}

void UpdateChecker::Start() {
  IAgent* agent = IAgent::sharedAgent();
  char url[kRequestBufferSize];
  const int length = std::snprintf(url, sizeof(url), "http://%s/res/cv?a=%d&c=%d&p=%d&v=%d",
                                   agent->GetUpdateAddr(), agent->GetAppId(), agent->GetClientCategory(),
                                   agent->GetClientPartner(), agent->GetBuildVersion());
  // snprintf returns the length the full text needs without its terminator, so 299 still fits in
  // the 300 bytes and 300 is already cut.
  if (length < 0 || static_cast<size_t>(length) >= sizeof(url)) {
    // A cut address would ask some other service; an update host this long is a broken build setting.
    MyLogError(kTag, "update request of %d bytes does not fit: not sent", length);
    return;
  }
  auto* request = new engine::HttpRequest();
  request->setRequestType(engine::HttpRequest::Type::GET);
  request->setUrl(url);
  request->setResponseCallback(this, httpresponse_selector(UpdateChecker::OnResponse));
  engine::HttpClient::getInstance()->send(request);
  request->release();
}

void UpdateChecker::OnResponse(engine::HttpClient*, engine::HttpResponse* response) {
  if (response == nullptr || !response->isSucceed()) return;
  const std::vector<char>& body = *response->getResponseData();
  tinyxml2::XMLDocument doc;
  if (doc.Parse(body.data(), body.size()) != tinyxml2::XML_SUCCESS) {
    MyLog(kTag, "update answer is not XML");
    return;
  }
  const tinyxml2::XMLElement* answer = doc.FirstChildElement();
  if (answer == nullptr) return;
  ver_ = answer->IntAttribute("ver", 0);
  const char* url = answer->Attribute("url");
  const char* text = answer->Attribute("text");
  text_ = text != nullptr ? text : "";
  required_ = answer->IntAttribute("required", 0) != 0;
  // Cleared before the checks, so a missing or refused address leaves it empty.
  url_.clear();
  if (url != nullptr && *url != '\0') {
    const std::string host = WebAddressHost(url);
    if (host.empty()) {
      MyLogError(kTag, "update address refused: not an http or https address");
    } else {
      MyLog(kTag, "update %d offered from host %s%s", ver_, host.c_str(), required_ ? " (required)" : "");
      url_ = url;
    }
  }
  // An optional offer still inside its waiting time is settled here for this run; otherwise a
  // later CheckToShow() from the lobby would prompt after all.
  if (!IsNeedShow()) done_ = true;
  CheckToShow();
}

// The order decides: a required update ignores the stored values, and an address other than the
// one last answered is due at once. For the same address, a date of 1000000 with an interval of
// 172800 keeps quiet until 1172800.
bool UpdateChecker::IsNeedShow() {
  if (url_.empty()) return false;
  if (required_) return true;
  engine::UserDefault* store = engine::UserDefault::getInstance();
  if (store->getStringForKey(kUrlKey) != url_) return true;
  const int64_t date = store->getIntegerForKey(kDateKey, 0);
  const int64_t interval = store->getIntegerForKey(kIntervalKey, 0);
  return NowSeconds() >= date + interval;
}

void UpdateChecker::CheckToShow() {
  if (done_ || url_.empty()) return;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr || scene == promptedOn_.get()) return;
  // Set before the dialog opens, so that further calls on this scene do not stack a second prompt.
  promptedOn_ = scene;
  ShowDialog();
}

void UpdateChecker::ShowDialog() {
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (scene == nullptr) return;
  char text[256];
  std::snprintf(text, sizeof(text), "有新版本需要更新，%s更新？", required_ ? "请现在" : "是否现在");
  // For a required update an event other than OK leaves done_ false, so the next scene prompts
  // again. For an optional one it counts as a refusal, which is stored and lengthens the wait.
  if (required_) {
    CTipDialog::popupWithOK(
        scene, text,
        [this](CTipDialog::EventType event) {
          if (event == CTipDialog::OK) OnAnswered(true);
        },
        kDialogZOrder, kDialogTouchOrder, kDialogWidth);
  } else {
    CTipDialog::popupWithOKCancel(
        scene, text, [this](CTipDialog::EventType event) { OnAnswered(event == CTipDialog::OK); },
        kDialogZOrder, kDialogTouchOrder, kDialogWidth);
  }
}

void UpdateChecker::OnAnswered(bool update) {
  done_ = true;
  // Drops the reference that would otherwise keep the prompted scene alive; with done_ set it is
  // no longer needed for comparison.
  promptedOn_.reset();
  if (update) IAgent::sharedAgent()->GoUpdate(url_.c_str());
  SaveAnswer();
}

void UpdateChecker::SaveAnswer() {
  if (url_.empty()) MyLog(kTag, "%s function:%s line:%d", __FILE__, __func__, __LINE__);
  engine::UserDefault* store = engine::UserDefault::getInstance();
  // Both old values are read before being overwritten; after the write below, the address
  // comparison would always succeed.
  const std::string storedUrl = store->getStringForKey(kUrlKey);
  const int64_t storedInterval = store->getIntegerForKey(kIntervalKey, 0);
  store->setStringForKey(kUrlKey, url_);
  int64_t interval = kTipIntervalStep;
  // A new address starts again at one day. For the same one 86400 becomes 172800, and 432000 plus
  // a day is held at 432000. The lower bound catches a negative stored interval.
  if (storedUrl == url_) {
    interval = storedInterval + kTipIntervalStep;
    if (interval < kTipIntervalStep) interval = kTipIntervalStep;
    if (interval > kTipIntervalMax - 1) interval = kTipIntervalMax;
  }
  store->setIntegerForKey(kIntervalKey, StoredInt(interval));
  store->setIntegerForKey(kDateKey, StoredInt(NowSeconds()));
}
