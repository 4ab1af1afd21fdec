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

/// Beside 6,000 guilds, the list is a page of those that can be joined, which a guild founded now reaches at once and
/// one that has filled up leaves.
TEST(GuildListBesideACrowd, ShowsTheNewestGuildsWithRoomFirst) {
  constexpr int kGuilds = 6'000;
  CrowdedSandbox crowd(kGuilds, kGuilds);
  SandboxProcess& sandbox = crowd.Sandbox();
  // The newest of the crowd are full, more of them than a page holds.
  constexpr int kWithRoom = kGuilds - 60;
  for (int index = kWithRoom; index < kGuilds; ++index) {
    sandbox.PatchDocument("guilds", CrowdedSandbox::GuildId(index),
                          [](const JsonMap& guild) { guild.Set("max_quantity", guild.GetList("members").Count()); });
  }
  SandboxCaller founder(sandbox);
  founder.LogIn();
  const JsonMap founded =
      founder.Signed(UrlConstant::CREATE_NEW_GUILD,
                     {{"name", "Newcomers"}, {"slogan", ""}, {"flag_icon", 1}, {"flag_pattern", 1}, {"flag_color", 1}});
  ASSERT_EQ(founded.GetInt("code"), 1);
  const std::string id = founded.GetDictionary("data").GetString("id");

  const auto shown = [&] {
    std::vector<JsonMap> clubs;
    for (const JsonMap& club :
         crowd.Player().Get(UrlConstant::GET_DATA_ALL_GUILD).GetDictionary("data").GetList("clubs").Maps()) {
      EXPECT_LT(club.GetInt("quantity"), club.GetInt("max_quantity")) << club.GetString("name") << " is full";
      clubs.push_back(club);
    }
    EXPECT_GT(clubs.size(), 10U);
    EXPECT_LE(clubs.size(), 60U);
    return clubs;
  };
  std::vector<JsonMap> clubs = shown();
  ASSERT_FALSE(clubs.empty());
  EXPECT_EQ(clubs.front().GetString("id"), id) << "the new guild is not at the top";
  EXPECT_EQ(clubs.back().GetString("id"), CrowdedSandbox::GuildId(kWithRoom - static_cast<int>(clubs.size() - 1)))
      << "newest first";

  // Filled, it gives its place to the next.
  sandbox.PatchDocument("guilds", id, [](const JsonMap& guild) { guild.Set("max_quantity", 1); });
  clubs = shown();
  ASSERT_FALSE(clubs.empty());
  EXPECT_EQ(clubs.front().GetString("id"), CrowdedSandbox::GuildId(kWithRoom - 1));
}

}  // namespace
}  // namespace vorn
