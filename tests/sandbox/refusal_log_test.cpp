// The log of refusals: each caller's first few of a minute in full, the rest in one summary line a minute.

#include "sandbox/frame/refusal_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn {
namespace {

using namespace std::literals;
using sandbox::RefusalLog;

class RefusalLogOnATestClock : public testing::Test {
 protected:
  /// Each caller's refusals, so many of them, in turn.
  void refuse(const std::string& caller, int times) {
    for (int time = 0; time < times; ++time) log.Note(caller, "refused " + caller + " " + std::to_string(time));
  }

  size_t bytesWritten() const {
    size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size() + 1;
    return bytes;
  }

  RefusalLog::Clock::time_point now{};
  std::vector<std::string> lines;
  RefusalLog log{[this] { return now; }, [this](std::string_view line) { lines.emplace_back(line); }};
};

TEST_F(RefusalLogOnATestClock, WritesACallersFirstFewInFullAndTheRestAsOneLineAtTheMinutesEnd) {
  refuse("127.0.0.1", 61'379);
  refuse("1001_1", 2);
  EXPECT_EQ(lines.size(), RefusalLog::kLinesOfACaller + 2u) << "the flood's first five and the player's two";
  EXPECT_EQ(lines[1], "refused 127.0.0.1 1");
  EXPECT_EQ(lines.back(), "refused 1001_1 1") << "a flood left out another caller's lines";
  now += 59s;
  log.Summarise();
  EXPECT_EQ(lines.size(), RefusalLog::kLinesOfACaller + 2u) << "summed up before the minute ended";
  now += 1s;
  log.Summarise();
  ASSERT_EQ(lines.size(), RefusalLog::kLinesOfACaller + 3u);
  EXPECT_EQ(lines.back(), "refused in the last minute: 61379 from 127.0.0.1, 2 from 1001_1 (7 of them written above)");

  // A new minute writes the caller's first few in full again, and a quiet one writes nothing.
  refuse("127.0.0.1", 1);
  EXPECT_EQ(lines.back(), "refused 127.0.0.1 0");
  now += 1min;
  log.Summarise();
  EXPECT_EQ(lines.back(), "refused 127.0.0.1 0") << "a minute of which nothing was left out was summed up";
}

// However many callers refuse and however fast, a minute's log holds a bounded number of lines of a bounded length.
TEST_F(RefusalLogOnATestClock, HoldsAMinuteOfAnyFloodOfCallersToAFewKilobytes) {
  const struct {
    const char* what;
    int callers;
    int each;
  } floods[] = {
      {"one caller", 1, 500'000},
      {"many callers, a few each", 20'000, 3},
      {"a crowd past those counted apart", static_cast<int>(RefusalLog::kMostCallersCounted) * 2, 10},
  };
  for (const auto& flood : floods) {
    lines.clear();
    for (int caller = 0; caller < flood.callers; ++caller) refuse("127.0." + std::to_string(caller), flood.each);
    log.Flush();
    EXPECT_LE(lines.size(), RefusalLog::kLinesOfAMinute + 1u) << flood.what;
    EXPECT_LT(bytesWritten(), 8u << 10) << flood.what;
    EXPECT_THAT(lines.back(), testing::StartsWith("refused in the last minute: ")) << flood.what;
    if (flood.callers > static_cast<int>(RefusalLog::kCallersNamed)) {
      EXPECT_THAT(lines.back(), testing::HasSubstr("from other callers")) << flood.what;
    }
  }
}

}  // namespace
}  // namespace vorn
