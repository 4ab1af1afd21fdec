#include <gtest/gtest.h>

#include "core/constants/url_constant.h"
#include "tests/support/network/crowded_sandbox.h"

namespace vorn {
namespace {

/// What a command may read beside the crowd: three times what it reads beside a few, and a page of a few dozen
/// records with what each shows. A look over all the accounts or guilds reads thousands.
constexpr int64_t kMostTimes = 3;
constexpr int64_t kPageRows = 300;

/// Each command of the route table, bare and with the fields that it reads, reads from the store beside 10,000
/// accounts with their lands and 6,000 guilds about what it reads beside ten of each.
TEST(SandboxLooks, NoCommandReadsMoreBesideTenThousandAccountsAndSixThousandGuilds) {
  CrowdedSandbox few(10, 6);
  CrowdedSandbox many(10'000, 6'000);
  const std::vector<RouteCall> calls = SweptCalls(few.Sandbox());
  ASSERT_EQ(calls.size(), SweptCalls(many.Sandbox()).size());
  ASSERT_GT(calls.size(), 300U);
  for (const RouteCall& call : calls) {
    const auto reading = [&](CrowdedSandbox& crowd) {
      const int64_t before = StoreReading(crowd.Sandbox());
      Send(crowd.Player(), call);
      return StoreReading(crowd.Sandbox()) - before;
    };
    const int64_t beside = reading(many);
    const int64_t against = reading(few);
    EXPECT_LE(beside, kMostTimes * against + kPageRows) << call.path << " " << call.fields.ToJson();
  }
  // The guild list is a page, however many the server has.
  const JsonList shown = many.Player().Get(UrlConstant::GET_DATA_ALL_GUILD).GetDictionary("data").GetList("clubs");
  EXPECT_GT(shown.Count(), 10);
  EXPECT_LE(shown.Count(), 60);
}

}  // namespace
}  // namespace vorn
