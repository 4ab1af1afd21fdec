// Runs each test in a process of its own when a program is asked for several, as CTest does anyway.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {
namespace {

/// Names the one test that a child is started for, so that the child can tell whether it was given that test.
constexpr std::string_view kAlone = "VORN_OWN_PROCESS_TEST";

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

/// The environment less what tells GoogleTest which tests to run (a filter, a shard, repeats), which would have the
/// child run some other set than its one test, or none; and with the name of that test.
std::vector<std::string> childEnvironment(const std::string& test) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    const std::string_view entry = *variable;
    if (!entry.starts_with("GTEST_") && !entry.starts_with(kAlone)) variables.emplace_back(entry);
  }
  variables.push_back(std::string(kAlone) + "=" + test);
  return variables;
}

bool passesAlone(const std::string& test) {
  std::string program = "/proc/self/exe";
  std::string filter = "--gtest_filter=" + test;
  std::string brief = "--gtest_brief=1";
  char* arguments[] = {program.data(), filter.data(), brief.data(), nullptr};
  std::vector<std::string> variables = childEnvironment(test);
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  pid_t child = 0;
  int status = 0;
  std::fflush(stdout);
  return posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()) == 0 &&
         waitpid(child, &status, 0) == child && status == 0;
}

class OwnProcesses : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest& program) override {
    const std::vector<std::string> tests = selectedTests(program);
    // A child that was not given its own test, and that test alone, fails rather than pass on what it did not run.
    if (const char* alone = std::getenv(kAlone.data())) {
      if (tests == std::vector<std::string>{alone}) {
        // A second client that the test starts is a program of its own, which is given no test.
        unsetenv(kAlone.data());
        return;
      }
      std::printf("\n%s was to run alone, and %zu tests were selected.\n", alone, tests.size());
      std::fflush(stdout);
      _exit(1);
    }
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
