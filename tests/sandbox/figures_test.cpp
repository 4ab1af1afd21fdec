// The figures that play writes, as every screen that shows one of them shows it, after a few battles.

#include <gtest/gtest.h>

#include <functional>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

class SandboxFigures : public testing::Test {
 protected:
  SandboxFigures() {
    sandbox.clock = [this] { return now; };
  }

  /// A veteran's user id.
  static std::string enter(SandboxCaller& caller) {
    caller.LogIn();
    return caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id");
  }

  JsonMap data(const char* path) { return first.Get(path).GetDictionary("data"); }

  JsonMap profileOf(const std::string& userId) {
    const JsonMap answer = first.Signed(UrlConstant::VIEW_USER_PROFILE, {{"user_id", userId}, {"server_id", 1}});
    EXPECT_EQ(answer.GetInt("code"), 1) << answer.ToJson();
    return answer.GetDictionary("data");
  }

  /// The player's row of a ranking; empty when the player is not on it.
  static JsonMap rowOf(const JsonList& ranking, const std::string& userId) {
    for (const JsonMap& row : ranking.Maps()) {
      if (row.GetString("user_id") == userId) return row;
    }
    return {};
  }

  JsonMap guildMember(const std::string& userId) {
    return rowOf(data(UrlConstant::GET_INFO_GUILD).GetList("members"), userId);
  }

  /// A live battle that the first player wins, the second leaving it; gives the first player's end report.
  JsonMap winLiveBattle(ScriptedPeer& winner, ScriptedPeer& loser) {
    const RealtimeObject team{{"line_up", RealtimeObject{{"main", RealtimeObject{{"pet_id", 5005}}},
                                                         {"1", RealtimeObject{{"pet_id", 5001}}}}}};
    now += 60;
    winner.Clear();
    loser.Clear();
    winner.Send(ServerCommand::SEARCH_ARENA_PVP, team);
    loser.Send(ServerCommand::SEARCH_ARENA_PVP, team);
    winner.SendToRoom(ServerCommand::INIT_GAME);
    loser.SendToRoom(ServerCommand::INIT_GAME);
    loser.SendToRoom(ServerCommand::EXIT_GAME);
    EXPECT_TRUE(winner.Last(ServerCommand::END_GAME_BY_USER)) << "the battle did not end";
    const JsonMap paid =
        first.Signed(UrlConstant::END_GAME_ARENA_PVP, {{"level", 30}, {"power_point", 0}, {"last_line_up", ""}}, "300");
    EXPECT_EQ(paid.GetInt("code"), 1) << paid.ToJson();
    second.Signed(UrlConstant::END_GAME_ARENA_PVP, {{"level", 30}, {"power_point", 0}, {"last_line_up", ""}}, "300");
    return paid.GetDictionary("data");
  }

  double now = 1'900'000'000;
  SandboxProcess sandbox;
  SandboxCaller first{sandbox};
  SandboxCaller second{sandbox};
  const std::string firstId = enter(first);
  const std::string secondId = enter(second);
};

TEST_F(SandboxFigures, EveryScreenShowsTheEloStreakAndBattlesThatWerePlayed) {
  // Above the players whom the sandbox seeds, so that the rankings show the first player, who meets the second.
  constexpr int kFirstElo = 2000;
  for (const std::string& player : {firstId, secondId}) {
    sandbox.PatchDocument("accounts", player + "_1", [](const JsonMap& account) {
      const JsonMap features = account.GetDictionary("features");
      for (const char* arena : {"arena", "arena_pvp"}) {
        if (!features.ContainsKey(arena)) features.Set(arena, JsonMap::New());
        features.GetDictionary(arena).Set("elo", kFirstElo);
      }
    });
  }
  constexpr int kWins = 3;
  int liveElo = kFirstElo;
  {
    ScriptedPeer a(sandbox, "arena", firstId + "_1");
    ScriptedPeer b(sandbox, "arena", secondId + "_1");
    for (int battle = 1; battle <= kWins; ++battle) {
      const JsonMap report = winLiveBattle(a, b);
      liveElo += report.GetInt("delta_elo_pvp").Value();
      EXPECT_EQ(report.GetInt("elo_pvp"), liveElo);
      EXPECT_EQ(report.GetInt("battle"), battle) << "the battle count on the result";
      EXPECT_EQ(report.GetInt("max_battle"), 10);
    }
  }
  ASSERT_GT(liveElo, kFirstElo);

  const std::string rival =
      first.Signed(UrlConstant::FIND_RIVAL_ARENA_VER_2).GetDictionary("data").GetString("user_id");
  const JsonMap stored = first
                             .Signed(UrlConstant::END_GAME_ARENA,
                                     {{"user_id", rival},
                                      {"win", "1"},
                                      {"level", 30},
                                      {"power_point", 0},
                                      {"last_line_up", ""},
                                      {"data", "{}"}},
                                     "1300")
                             .GetDictionary("data");
  const int storedElo = (kFirstElo + stored.GetInt("delta_elo")).Value();
  ASSERT_NE(storedElo, kFirstElo) << stored.ToJson();
  EXPECT_EQ(stored.GetInt("elo"), storedElo);

  const JsonMap profile = profileOf(firstId);
  const JsonMap member = guildMember(firstId);
  ASSERT_TRUE(member) << "the veteran is in the seeded guild";
  const JsonMap liveLobby = data(UrlConstant::GET_INFO_ARENA_PVP);
  const JsonMap storedLobby = data(UrlConstant::GET_INFO_ARENA);
  const struct {
    const char* screen;
    int64_t shown;
    int64_t played;
  } kShown[] = {
      {"profile, live elo", profile.GetDictionary("arena_pvp").GetInt("elo").Value(), liveElo},
      {"profile, win streak", profile.GetDictionary("arena_pvp").GetLong("win_streak").Value(), kWins},
      {"profile, stored elo", profile.GetDictionary("arena").GetInt("elo").Value(), storedElo},
      {"guild list, live elo", member.GetInt("arena_pvp_elo").Value(), liveElo},
      {"guild list, stored elo", member.GetInt("arena_elo").Value(), storedElo},
      {"live lobby", liveLobby.GetDictionary("info").GetInt("elo_pvp").Value(), liveElo},
      {"live ranking", rowOf(liveLobby.GetList("top"), firstId).GetInt("elo_pvp").Value(), liveElo},
      {"best streaks",
       rowOf(data(UrlConstant::GET_TOP_STREAK_ARENA_PVP).GetList("top_all"), firstId).GetLong("streak_max").Value(),
       kWins},
      {"stored lobby", storedLobby.GetDictionary("info").GetInt("elo").Value(), storedElo},
      {"stored ranking", rowOf(storedLobby.GetList("top"), firstId).GetInt("elo").Value(), storedElo},
      {"stored ranking, all servers",
       rowOf(data(UrlConstant::GET_TOP_ALL_ARENA).GetList("top_all"), firstId).GetInt("elo").Value(), storedElo},
      {"live battles today", data(UrlConstant::GET_ARENA_STATUS).GetDictionary("pvp").GetInt("battle").Value(), kWins},
  };
  for (const auto& [screen, shown, played] : kShown) EXPECT_EQ(shown, played) << screen;

  // A restart keeps the day's count, and the next day starts it again.
  sandbox.Restart();
  EXPECT_EQ(data(UrlConstant::GET_ARENA_STATUS).GetDictionary("pvp").GetInt("battle"), kWins);
  now += 86400;
  EXPECT_EQ(data(UrlConstant::GET_ARENA_STATUS).GetDictionary("pvp").GetInt("battle"), 0);
}

TEST_F(SandboxFigures, TheGuildListShowsTheRatingsOfSeededMembersAsTheirProfilesDo) {
  int compared = 0;
  for (const JsonMap& member : data(UrlConstant::GET_INFO_GUILD).GetList("members").Maps()) {
    const std::string userId = member.GetString("user_id");
    const JsonMap profile = profileOf(userId);
    EXPECT_EQ(member.GetInt("arena_elo"), profile.GetDictionary("arena").GetInt("elo")) << userId;
    EXPECT_EQ(member.GetInt("arena_pvp_elo"), profile.GetDictionary("arena_pvp").GetInt("elo")) << userId;
    const JsonMap ranked = rowOf(data(UrlConstant::GET_INFO_ARENA).GetList("top"), userId);
    if (ranked) EXPECT_EQ(member.GetInt("arena_elo"), ranked.GetInt("elo")) << userId;
    if (member.GetInt("arena_elo") != 1000) ++compared;
  }
  EXPECT_GT(compared, 0) << "no seeded member has a rating of their own";
}

}  // namespace
}  // namespace vorn
