// Which of the offers that open by themselves the list of running events names, for an account that takes every offer
// that it may have, as the real game's accounts do.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "core/constants/url_constant.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {
namespace {

constexpr double kDay = 24 * 3600;

class RunningOffers : public testing::Test {
 protected:
  explicit RunningOffers(sandbox::AccountKind kind = sandbox::AccountKind::New) : sandbox(kind) {
    sandbox.clock = [this] { return now; };
    caller.LogIn();
    offer("all");
  }

  void offer(const char* event) {
    sandbox.PatchAccount([event](const JsonMap& account) {
      if (!account.GetDictionary("features")) account.Set("features", JsonMap::New());
      const JsonMap features = account.GetDictionary("features");
      if (!features.GetDictionary("offers")) features.Set("offers", JsonMap::New());
      features.GetDictionary("offers").Set(event, true);
    });
  }

  /// Starts the game, as a client does, and gives the events that it is told of.
  std::set<std::string> startUp() {
    caller.Get(UrlConstant::INIT_DATA_VER_2);
    std::set<std::string> events;
    for (const JsonValue& event : caller.Get(UrlConstant::DATA_ALL_EVENT).GetList("data")) {
      events.insert(event.AsMap().GetString("type"));
    }
    return events;
  }

  double now = 1'900'000'000;
  SandboxProcess sandbox;
  SandboxCaller caller{sandbox};
};

class RunningOffersOfTheVeteran : public RunningOffers {
 protected:
  RunningOffersOfTheVeteran() : RunningOffers(sandbox::AccountKind::Veteran) {}
};

TEST_F(RunningOffers, TheComebackGiftWaitsForAReturnAfterAWeekAway) {
  EXPECT_FALSE(startUp().contains("gift_comeback")) << "a new account";
  now += 6 * kDay;
  EXPECT_FALSE(startUp().contains("gift_comeback")) << "six days away";
  now += 7 * kDay;
  EXPECT_TRUE(startUp().contains("gift_comeback")) << "back after a week";
  now += 6 * kDay;
  EXPECT_TRUE(startUp().contains("gift_comeback")) << "the offer's last day";
  now += kDay;
  EXPECT_FALSE(startUp().contains("gift_comeback")) << "its week is over";
}

TEST_F(RunningOffersOfTheVeteran, TheVeteranComesBack) { EXPECT_TRUE(startUp().contains("gift_comeback")); }

TEST_F(RunningOffers, OneBuildOfTheFirstPaymentOfferIsAnnounced) {
  std::set<std::string> events = startUp();
  EXPECT_TRUE(events.contains("first_payment"));
  EXPECT_FALSE(events.contains("first_payment_global"));
  offer("first_payment_global");
  events = startUp();
  EXPECT_FALSE(events.contains("first_payment"));
  EXPECT_TRUE(events.contains("first_payment_global"));
}

}  // namespace
}  // namespace vorn
