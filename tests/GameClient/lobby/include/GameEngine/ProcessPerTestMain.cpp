// A main that runs every selected test in a process of its own, for programs
// whose state outlives a case in ways no reset reaches (a Java virtual machine,
// a host's statics). The platform services do not need it: ServicesTestEnv
// resets them between cases. CTest asks for one test at a time and gets it run
// here; asked for more (the program run by hand, with or without a filter), this
// main runs each selected test in a child process of its own and sums them up.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kChildVariable[] = "GAMEENGINE_TEST_CHILD";

bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Runs this program again with the arguments; its exit code (128 + signal when it
// was killed), or -1 when it could not run. out, when given, gets its output.
int runSelf(const std::vector<std::string>& args, std::string* out) {
  int fds[2] = {-1, -1};
  if (out && pipe(fds) != 0) return -1;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (out) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
    }
    setenv(kChildVariable, "1", 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  if (out) {
    close(fds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out->append(buffer, static_cast<size_t>(n));
    close(fds[0]);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// "Suite.Name" of every test the filter selects, from the program's own listing.
bool listSelected(const std::string& program, const std::string& filter, std::vector<std::string>* tests) {
  std::string listing;
  if (runSelf({program, "--gtest_list_tests", "--gtest_filter=" + filter}, &listing) != 0) return false;
  std::istringstream lines(listing);
  std::string line, suite;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    const std::string name = line.substr(0, line.find(" #"));
    if (name[0] != ' ') {
      suite = name;  // "Suite."
    } else {
      tests->push_back(suite + name.substr(name.find_first_not_of(' ')));
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> original(argv, argv + argc);
  ::testing::InitGoogleTest(&argc, argv);
  if (std::getenv(kChildVariable) || ::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

  std::vector<std::string> tests;
  if (!listSelected(original[0], ::testing::GTEST_FLAG(filter), &tests) || tests.size() <= 1) {
    return RUN_ALL_TESTS();
  }
  // The children get the same arguments, but one test each and no shared report file.
  std::vector<std::string> passed;
  for (const std::string& a : original) {
    if (!startsWith(a, "--gtest_filter") && !startsWith(a, "--gtest_output")) passed.push_back(a);
  }
  std::vector<std::string> failed;
  for (const std::string& test : tests) {
    std::vector<std::string> args = passed;
    args.push_back("--gtest_filter=" + test);
    if (runSelf(args, nullptr) != 0) failed.push_back(test);
  }
  std::printf("[ PROCESSES ] %zu tests, each in its own process: %zu passed, %zu failed\n", tests.size(),
              tests.size() - failed.size(), failed.size());
  for (const std::string& test : failed) std::printf("[  FAILED  ] %s\n", test.c_str());
  return failed.empty() ? 0 : 1;
}
