// Runs each test in a process of its own when a program is asked for several, as CTest does anyway.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vorn {
namespace {

std::vector<std::string> selectedTests(const testing::UnitTest& program) {
  std::vector<std::string> names;
  for (int s = 0; s < program.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *program.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const testing::TestInfo& test = *suite.GetTestInfo(t);
      if (test.should_run()) names.push_back(std::string(suite.name()) + "." + test.name());
    }
  }
  return names;
}

bool passesAlone(const std::string& test) {
  std::string program = "/proc/self/exe";
  std::string filter = "--gtest_filter=" + test;
  std::string brief = "--gtest_brief=1";
  char* arguments[] = {program.data(), filter.data(), brief.data(), nullptr};
  pid_t child = 0;
  int status = 0;
  std::fflush(stdout);
  return posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0 &&
         waitpid(child, &status, 0) == child && status == 0;
}

class OwnProcesses : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest& program) override {
    const std::vector<std::string> tests = selectedTests(program);
    if (tests.size() < 2) return;
    std::vector<std::string> failed;
    for (const std::string& test : tests) {
      if (!passesAlone(test)) failed.push_back(test);
    }
    std::printf("\n%zu of %zu tests passed.\n", tests.size() - failed.size(), tests.size());
    for (const std::string& test : failed) std::printf("FAILED: %s\n", test.c_str());
    std::fflush(stdout);
    _exit(failed.empty() ? 0 : 1);
  }
};

const bool kListening = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new OwnProcesses);
  return true;
}();

}  // namespace
}  // namespace vorn
