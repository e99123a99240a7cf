// The headers of the lobby, its services, the shared components and the games include
// what they use: never the whole engine, and never test support (a host application
// that includes a widget header compiles against the engine parts it needs only).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Offenders(const fs::path& folder, const std::vector<std::string>& banned) {
  std::vector<std::string> found;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file() || item.path().extension() != ".h") continue;
    std::ifstream in(item.path());
    std::string line;
    while (std::getline(in, line)) {
      for (const std::string& include : banned) {
        if (line.rfind("#include \"" + include + "\"", 0) == 0) {
          found.push_back(fs::relative(item.path(), KESTOV_SOURCE_DIR).string() + ": " + include);
        }
      }
    }
  }
  return found;
}

TEST(ProductHeaders, IncludeTheEnginePartsTheyUseAndNoTestSupport) {
  const std::vector<std::string> banned = {"engine/engine.h", "engine/TestSupport.h"};
  for (const char* folder : {"GameClient/lobby/include", "GameClient/lobby/Classes", "GameClient/qipai"}) {
    SCOPED_TRACE(folder);
    const std::vector<std::string> found = Offenders(fs::path(KESTOV_SOURCE_DIR) / folder, banned);
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
  }
}

}  // namespace
