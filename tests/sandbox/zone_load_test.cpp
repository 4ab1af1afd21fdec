// Fifty realtime connections at once on the arena's, the guild's, the world boss's, the club war's and the hell gate's
// zones, for a few rounds: every battle ends, is heard by its players, is settled and paid once, and the sandbox gives
// back the memory that the round took.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>

#include "core/constants/url_constant.h"
#include "tests/support/network/period_records.h"
#include "tests/support/network/zone_load.h"

namespace vorn {
namespace {

constexpr int kPlayers = 50;
constexpr int kRounds = 3;
/// The arena's twenty pair off, the club war's ten too; the others each fight a boss.
constexpr int kMatchesPerRound = 10 + 5 + 10 + 5 + 5;
/// What a round may leave behind in the sandbox once its players have gone: well under what one round's fifty
/// connections and thirty-five battles take, so that a room, a peer or a battle kept per match shows.
constexpr int64_t kResidentMarginKb = 1024;

/// The address sanitizer holds freed memory back for a while, so there the resident size tells nothing.
constexpr bool kFreedMemoryReturns =
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    false;
#else
    true;
#endif
#else
    true;
#endif

int64_t arenaBattles(SandboxProcess& sandbox, const std::string& name) {
  return sandbox.ReadDocument("accounts", name)
      .GetDictionary("features")
      .GetDictionary("arena_pvp")
      .GetLong("count")
      .Value();
}

TEST(ZoneLoad, FiftyPlayersSearchPlayAndLeaveWithEveryBattleSettledOnce) {
  ZoneLoad load(kPlayers);
  SandboxProcess& sandbox = load.Sandbox();
  std::map<std::string, int64_t> bossHp;
  const auto worldBoss = [&](ZoneLoad::Player& player) {
    return player.caller->Get(UrlConstant::GET_INFO_WORLD_BOSS).GetDictionary("data");
  };
  ZoneLoad::Player* aWorldBossPlayer = nullptr;
  for (ZoneLoad::Player& player : load.Players()) {
    if (player.zone == "world_boss") aWorldBossPlayer = &player;
  }
  ASSERT_TRUE(aWorldBossPlayer);
  const JsonMap before = worldBoss(*aWorldBossPlayer);
  const int node = before.GetInt("node").Value();
  const auto hpBefore = before.GetList("info_boss")[node - 1].AsMap().GetLong("hp").Value();

  ZoneLoad::Figures worst;
  int64_t settledKb = 0;
  for (int round = 0; round < kRounds; ++round) {
    const ZoneLoad::Figures figures = load.Round();
    EXPECT_EQ(figures.matches, kMatchesPerRound) << "round " << round;
    // The first round loads the rules' tables and makes every player's records.
    if (round == 0) {
      settledKb = load.SandboxResidentKb();
      continue;
    }
    worst.matches += figures.matches;
    worst.seconds += figures.seconds;
    worst.slowestReplyMs = std::max(worst.slowestReplyMs, figures.slowestReplyMs);
  }
  const int64_t leftKb = load.SandboxResidentKb();
  fmt::print("{} matches a second, the slowest reply in {:.1f} ms; the sandbox holds {} kB, {} kB after one round\n",
             static_cast<int>(worst.MatchesPerSecond()), worst.slowestReplyMs, leftKb, settledKb);
  EXPECT_GT(settledKb, 0);
  if (kFreedMemoryReturns) EXPECT_LE(leftKb - settledKb, kResidentMarginKb);

  int64_t worldBossDamage = 0;
  for (ZoneLoad::Player& player : load.Players()) {
    SCOPED_TRACE(player.name + " in " + player.zone);
    EXPECT_EQ(player.ends, kRounds) << "each battle's end is heard once";
    EXPECT_EQ(player.paid, kRounds);
    EXPECT_EQ(player.paidTwice, 0);
    if (player.zone == "arena") EXPECT_EQ(arenaBattles(sandbox, player.name), kRounds);
    if (player.zone == "world_boss") {
      EXPECT_EQ(worldBoss(player).GetDictionary("my_info").GetLong("damage"), player.damage);
      worldBossDamage += player.damage;
    }
    if (player.zone == "guild") {
      const JsonMap info = player.caller->Get(UrlConstant::GET_INFO_CLUB_BOSS).GetDictionary("data");
      const JsonList top = info.GetDictionary("info_fight").GetList("top_damage");
      ASSERT_EQ(top.Count(), 1u);
      EXPECT_EQ(top[0].AsMap().GetLong("damage"), player.damage);
    }
    if (player.zone == "club_war") {
      const JsonMap season = PeriodRecord(sandbox.ReadDocument("accounts", player.name), "club_war");
      EXPECT_EQ(season.GetDictionary("turn").GetInt("turn_1"), 5 - kRounds) << "a turn a battle";
    }
  }
  const JsonMap after = worldBoss(*aWorldBossPlayer);
  EXPECT_EQ(after.GetList("info_boss")[node - 1].AsMap().GetLong("hp").Value(), hpBefore - worldBossDamage);
}

}  // namespace
}  // namespace vorn
