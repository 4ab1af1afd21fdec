// The client's test programs run each test in a process of its own; this one stands for them all.

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace vorn {
namespace {

bool failOnPurpose() { return std::getenv("VORN_FAIL_ON_PURPOSE") != nullptr; }

// A program's tests, as the program runs them when it is asked for more than one. The second and the fourth fail
// when asked to: under a shard of two, both fall to the second shard.
TEST(OwnProcessProbe, First) {}
TEST(OwnProcessProbe, Second) { EXPECT_FALSE(failOnPurpose()); }
TEST(OwnProcessProbe, Third) {}
TEST(OwnProcessProbe, Fourth) { EXPECT_FALSE(failOnPurpose()); }

struct ProbeRun {
  int status = -1;
  std::string output;
};

ProbeRun runProbes(const std::string& environment) {
  const std::string command = "env -u VORN_OWN_PROCESS_TEST " + environment + " VORN_FAIL_ON_PURPOSE=1 " +
                              std::filesystem::read_symlink("/proc/self/exe").string() +
                              " --gtest_filter='OwnProcessProbe.*' 2>&1";
  ProbeRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A child that inherited the shard of its parent would run none of its tests, and pass on what it did not run.
TEST(OwnProcesses, EachTestOfAShardFailsOrPassesOnItsOwnRun) {
  const ProbeRun second = runProbes("GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=1");
  EXPECT_EQ(second.status, 1) << second.output;
  EXPECT_THAT(second.output, testing::HasSubstr("0 of 2 tests passed."));
  EXPECT_THAT(second.output, testing::HasSubstr("FAILED: OwnProcessProbe.Second"));
  EXPECT_THAT(second.output, testing::HasSubstr("FAILED: OwnProcessProbe.Fourth"));

  const ProbeRun first = runProbes("GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=0");
  EXPECT_EQ(first.status, 0) << first.output;
  EXPECT_THAT(first.output, testing::HasSubstr("2 of 2 tests passed."));
}

}  // namespace
}  // namespace vorn
