// Starting the sandbox's clock at a chosen moment, so that the modes that open by schedule can be played at any hour.

#include <gtest/gtest.h>

#include <thread>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "sandbox/frame/clock.h"
#include "sandbox/launch/start_time.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn::sandbox {
namespace {

/// A Saturday evening: the live arena's hours, and the weekend of the skill arena and the club war.
constexpr const char* kSaturdayEvening = "2027-01-02 20:00";
// 2027-01-02 is day 20820 after 1970-01-01, so 20820 * 86400 + 20 * 3600 gives this number: the
// text is read as UTC, whatever the machine's time zone.
constexpr int64_t kSaturdayEveningTime = 1798920000;

TEST(StartTime, IsReadOnlyAsARealDateAndTimeInItsOwnForm) {
  EXPECT_EQ(ReadStartTime(kSaturdayEvening), kSaturdayEveningTime);
  // Zero is a valid result, so a failed read has to be told apart by nullopt and not by a zero
  // time.
  EXPECT_EQ(ReadStartTime("1970-01-01 00:00"), 0);
  EXPECT_EQ(ReadStartTime("2028-02-29 23:59"), 1835481540) << "a leap day";
  // Besides wrong shapes, these hold well-formed dates that don't exist (2027 is no leap year),
  // signs and spaces that a lenient number parser would take, a minute before 1970, and a letter O
  // in place of a zero.
  for (const char* wrong :
       {"", "2027-01-02", "20:00", "2027-01-02 20:00 ", " 2027-01-02 20:00", "2027-1-02 20:00", "2027-01-02T20:00",
        "2027-01-02 20:00:00", "2027-02-29 10:00", "2027-13-01 10:00", "2027-01-00 10:00", "2027-01-02 24:00",
        "2027-01-02 20:60", "2027-01-02 -1:00", "2027-01-02 +1:00", "1969-12-31 23:59", "2027-01-02 2O:00"}) {
    EXPECT_EQ(ReadStartTime(wrong), std::nullopt) << '"' << wrong << '"';
    EXPECT_NE(StartTimeProblem(wrong), "") << '"' << wrong << '"';
  }
  EXPECT_EQ(StartTimeProblem(kSaturdayEvening), "");
}

TEST(StartTime, TheClockRunsOnFromItUntilATestStopsIt) {
  StartClockAt(kSaturdayEveningTime);
  const double started = PreciseNow();
  // The clock is already running, so its reading is compared within a second; once stopped at 100
  // below, it must match exactly.
  EXPECT_NEAR(started, kSaturdayEveningTime, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GT(PreciseNow(), started);
  SetClock(100);
  EXPECT_EQ(PreciseNow(), 100);
  StartClockAt(kSaturdayEveningTime);
  EXPECT_NEAR(PreciseNow(), kSaturdayEveningTime, 1);
}

// The end is exclusive: a window from 10 to 20 is open at 19 and closed at 20.
bool isOpen(int64_t now, int64_t start, int64_t end) { return start <= now && now < end; }

TEST(StartTime, ASandboxStartedAtAMomentServesItsTimeThenAndOpensTheScheduledModes) {
  SandboxProcess sandbox;
  sandbox.extraArguments = {"--clock", kSaturdayEvening};
  // The arguments are set before the restart, so that the process serving the rest of the test is
  // launched with them.
  sandbox.Restart();
  SandboxCaller caller(sandbox);
  caller.LogIn();
  const JsonMap data = caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data");
  const JsonMap times = data.GetDictionary("time");
  const int64_t now = times.GetLong("server").Value();
  EXPECT_GE(now, kSaturdayEveningTime);
  // The clock runs on during the start and the login, so a minute is allowed for both.
  EXPECT_LT(now, kSaturdayEveningTime + 60);

  const JsonMap live = times.GetList("arena_pvp")[0].AsMap();
  EXPECT_TRUE(isOpen(now, live.GetLong("start").Value(), live.GetLong("end").Value())) << live.ToJson();

  const ScriptedPeer chat(sandbox, "chat", data.GetDictionary("info").GetString("user_id") + "_1");
  const std::optional<RealtimeObject> welcome = chat.Last(ServerCommand::LOGIN_OK);
  // The loop below dereferences the welcome, so the test must stop here if none came.
  ASSERT_TRUE(welcome.has_value());
  for (const char* season : {"time_arena_skill", "time_club_war"}) {
    const RealtimeObject window = welcome->GetObject(season);
    // Each window is judged by the time sent along with it, not by the earlier HTTP answer's.
    EXPECT_GE(window.GetLong("time"), kSaturdayEveningTime) << season;
    EXPECT_TRUE(isOpen(window.GetLong("time").Value(), window.GetLong("start_time").Value(),
                       window.GetLong("end_time").Value()))
        << season;
  }
}

}  // namespace
}  // namespace vorn::sandbox
