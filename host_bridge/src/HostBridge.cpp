#include "host_bridge/IHostBridge.h"

namespace hostbridge {

// Class names use slashes, the form JNI class lookup takes, not the dots of Java source.
const char kHostBaseClass[] = "com/qz/api/CNGameBase";
const char kHostUtilsClass[] = "com/qz/api/utils";

const HostMethod kHostMethods[] = {
    {kHostBaseClass, "doLogin", "()V"},
    {kHostBaseClass, "startLobby", "()V"},
    {kHostBaseClass, "startGame", "()V"},
    {kHostBaseClass, "opeLanhe", "()V"},
    {kHostBaseClass, "openChangeHead", "()V"},
    {kHostBaseClass, "doPay", "(IIIIIII)V"},
    {kHostBaseClass, "Share", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {kHostBaseClass, "OpenURL", "(Ljava/lang/String;)V"},
    {kHostBaseClass, "goUpdate", "(Ljava/lang/String;)V"},
    {kHostBaseClass, "RequestHead", "(I)V"},
    {kHostBaseClass, "getUserName", "()Ljava/lang/String;"},
    {kHostBaseClass, "getUserKey", "()Ljava/lang/String;"},
    {kHostBaseClass, "getUserFaceUrl", "()Ljava/lang/String;"},
    {kHostBaseClass, "getLHAccount", "()Ljava/lang/String;"},
    {kHostBaseClass, "GetUUID", "()Ljava/lang/String;"},
    {kHostBaseClass, "getUserSex", "()I"},
    {kHostBaseClass, "getLHSpreaderId", "()I"},
    {kHostBaseClass, "getLHProvinceId", "()I"},
    {kHostBaseClass, "getLHRegionId", "()I"},
    {kHostBaseClass, "StartRecorder", "(Ljava/lang/String;)I"},
    {kHostBaseClass, "StopRecorder", "()V"},
    {kHostUtilsClass, "changedActivityOrientation", "(I)V"},
};
// Follows the table by itself: the 22 rows above give 22.
const int kHostMethodCount = static_cast<int>(sizeof(kHostMethods) / sizeof(kHostMethods[0]));
// Kept apart from the table because it is a static method, called to get the object the other
// CNGameBase methods are called on.
const HostMethod kHostInstanceMethod = {kHostBaseClass, "getInstance", "()Ljava/lang/Object;"};

namespace {

// A process without a host: every class is missing.
class AbsentHost : public IHostBridge {
 public:
  bool doLogin() override { return false; }
  bool startLobby() override { return false; }
  bool startGame() override { return false; }
  bool opeLanhe() override { return false; }
  bool openChangeHead() override { return false; }
  bool doPay(int, int, int, int, int, int, int) override { return false; }
  bool Share(const std::string&, const std::string&) override { return false; }
  bool OpenURL(const std::string&) override { return false; }
  bool goUpdate(const std::string&) override { return false; }
  bool RequestHead(int) override { return false; }
  // The out pointer is not touched, so a caller's default value survives.
  bool getUserName(std::string*) override { return false; }
  bool getUserKey(std::string*) override { return false; }
  bool getUserFaceUrl(std::string*) override { return false; }
  bool getLHAccount(std::string*) override { return false; }
  bool GetUUID(std::string*) override { return false; }
  bool getInstance() override { return false; }
  bool getUserSex(int*) override { return false; }
  bool getLHSpreaderId(int*) override { return false; }
  bool getLHProvinceId(int*) override { return false; }
  bool getLHRegionId(int*) override { return false; }
  bool StartRecorder(const std::string&, int*) override { return false; }
  bool StopRecorder() override { return false; }
  bool changedActivityOrientation(int) override { return false; }
  bool CallJavaVoidFunction(const std::string&, const std::string&) override { return false; }
  bool CallJavaObjFunction(const std::string&, const std::string&) override { return false; }
};

AbsentHost g_absent;
// Null means no bridge is set. The pointer is not owned and nothing here deletes it.
IHostBridge* g_bridge = nullptr;

}  // namespace

// The choice is made at each call, so a reference kept by a caller does not follow a later
// SetHostBridge.
IHostBridge& HostBridge() { return g_bridge ? *g_bridge : g_absent; }

// The bridge must outlive its time here; pass null before destroying it, which brings g_absent
// back. The pointer is swapped without a lock.
void SetHostBridge(IHostBridge* bridge) { g_bridge = bridge; }

}  // namespace hostbridge
