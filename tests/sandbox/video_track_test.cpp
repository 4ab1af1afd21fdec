// The rewarded videos' track of milestones, which a player who watches every video offered reaches to its end.

#include <gtest/gtest.h>

#include <set>

#include "core/constants/url_constant.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {
namespace {

constexpr double kDay = 24 * 3600;
/// An hour into a Monday, when the sandbox's weeks begin.
constexpr double kMonday = 1'900'022'400 + 3600;

class VideoTrack : public testing::Test {
 protected:
  VideoTrack() {
    sandbox.clock = [this] { return now; };
    caller.LogIn();
  }

  JsonMap info() { return caller.Get(UrlConstant::GET_INFO_VIDEO_ADS).GetDictionary("data"); }

  /// Watches every video that each ad type offers now.
  void watchAll() {
    for (const auto& [type, entry] : info()) {
      if (!entry.IsMap() || type == "bonus") continue;
      for (auto left = entry.AsMap().GetInt("turn"); left > 0; --left) {
        ASSERT_EQ(
            caller.Signed(UrlConstant::RECEIVE_GIFT_VIDEO_ADS, {{"type", type}, {"allow", "true"}}).GetInt("code"), 1)
            << type;
      }
    }
  }

  /// Claims every milestone that can be claimed now; gives those that are claimed by the end.
  std::set<std::string> claimAll() {
    std::set<std::string> done;
    for (const auto& [views, milestone] : info().GetDictionary("bonus")) {
      if (milestone.AsMap().GetString("status") == "claim") {
        EXPECT_EQ(caller.Signed(UrlConstant::RECEIVE_GIFT_BONUS_VIDEO_ADS, {{"id", views}}).GetInt("code"), 1) << views;
      }
    }
    for (const auto& [views, milestone] : info().GetDictionary("bonus")) {
      if (milestone.AsMap().GetString("status") == "done") done.insert(views);
    }
    return done;
  }

  double now = kMonday;
  SandboxProcess sandbox{sandbox::AccountKind::New};
  SandboxCaller caller{sandbox};
};

TEST_F(VideoTrack, AWeekOfTheVideosOfferedReachesEveryMilestoneAndTheNextWeekStartsAfresh) {
  const JsonMap milestones = info().GetDictionary("bonus");
  ASSERT_GT(milestones.Count(), 0);
  std::set<std::string> done;
  for (int day = 0; day < 7; ++day, now += kDay) {
    SCOPED_TRACE(day);
    EXPECT_EQ(info().GetLong("bonus_reset_time"), static_cast<int64_t>(kMonday - 3600 + 7 * kDay - now))
        << "the track resets as the week ends";
    watchAll();
    done = claimAll();
  }
  EXPECT_EQ(done.size(), milestones.Count()) << "views made: " << info().GetInt("bonus_view");

  const JsonMap next = info();
  EXPECT_EQ(next.GetInt("bonus_view"), 0);
  for (const auto& [views, milestone] : next.GetDictionary("bonus")) {
    EXPECT_EQ(milestone.AsMap().GetString("status"), "none") << views;
  }
}

}  // namespace
}  // namespace vorn
