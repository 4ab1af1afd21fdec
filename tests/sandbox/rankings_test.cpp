// The powers that rankings, lobbies and profiles show, against the teams that they stand for.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/constants/url_constant.h"
#include "core/player/user_pet.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/tables.h"

namespace vorn {
namespace {

// Logs two players in to one sandbox, patches their accounts so that their teams differ in power,
// and compares the power in each answer with one counted here from the stored pets. The expected
// numbers come from the account documents and the game tables, not from the server's answers.
// Accounts are patched before they are read, and read before rankings are asked for, so both sides
// count the same teams.
struct Player {
  explicit Player(SandboxProcess& sandbox) : caller(sandbox) {
    caller.LogIn();
    userId = caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id");
  }
  // The key of the player's account document: user 1001 has "1001_1".
  std::string AccountId() const { return userId + "_1"; }

  SandboxCaller caller;
  std::string userId;
};

/// The power of a team of the account's pets, given by id under slot keys, as the client counts it.
int countedPower(const JsonMap& account, const JsonMap& team) {
  std::vector<UserPet> pets;
  for (const auto& [slot, id] : team) {
    // The guardian's id is not a pet's, and could match one by number.
    if (slot == "guardian") continue;
    for (const JsonMap& pet : account.GetList("pets").Maps()) {
      if (pet.GetInt("id") == id.ToInt()) pets.emplace_back(pet);
    }
  }
  return TeamPowerOf(pets);
}

JsonMap fightingTeam(const JsonMap& account) {
  // "team" holds the key of the line-up in use: with "team" at "1", the team is line_up["1"].
  const JsonMap lineUps = account.GetDictionary("setting").GetDictionary("line_up");
  return lineUps.GetDictionary(lineUps.GetString("team"));
}

TEST(SandboxRankings, ShowEachPlayersPowerCountedFromTheTeamThatStandsForThemThere) {
  LoadGameTables();
  SandboxProcess sandbox;
  Player first(sandbox);
  Player second(sandbox);
  // The second fights with a smaller team than the first, and has no defence team in the stored arena.
  sandbox.PatchDocument("accounts", second.AccountId(), [](const JsonMap& account) {
    account.GetDictionary("setting").GetDictionary("line_up").Set("1", JsonMap{{"main", 5001}, {"1", 2008}});
    // Without a defence team the stored arena must fall back on the fighting team, which is why
    // storedArena expects secondFighting for this player.
    account.GetDictionary("features").GetDictionary("arena").Remove("defence");
  });
  // Both rank above the players whom the sandbox seeds into the guilds.
  for (const Player* player : {&first, &second}) {
    sandbox.PatchDocument("accounts", player->AccountId(), [](const JsonMap& account) {
      const JsonMap features = account.GetDictionary("features");
      for (const char* arena : {"arena", "arena_pvp"}) {
        // The record has to be in the account before "elo" is set, so that the value lands in the
        // stored document.
        if (!features.ContainsKey(arena)) features.Set(arena, JsonMap::New());
        features.GetDictionary(arena).Set("elo", 2000);
      }
    });
  }
  const JsonMap firstAccount = sandbox.ReadDocument("accounts", first.AccountId());
  const JsonMap secondAccount = sandbox.ReadDocument("accounts", second.AccountId());
  const int firstDefence = countedPower(
      firstAccount, firstAccount.GetDictionary("features").GetDictionary("arena").GetDictionary("defence"));
  const int firstFighting = countedPower(firstAccount, fightingTeam(firstAccount));
  const int secondFighting = countedPower(secondAccount, fightingTeam(secondAccount));
  ASSERT_GT(firstDefence, 0);
  // If these powers were equal, a ranking that counted the wrong team, or gave one player the
  // other's power, could still pass.
  ASSERT_NE(firstDefence, firstFighting);
  ASSERT_NE(secondFighting, firstFighting);

  const std::map<std::string, int> storedArena{{first.userId, firstDefence}, {second.userId, secondFighting}};
  const std::map<std::string, int> otherModes{{first.userId, firstFighting}, {second.userId, secondFighting}};
  const auto data = [&](const std::string& path) { return first.caller.Get(path).GetDictionary("data"); };
  const struct {
    const char* name;
    // Held as a function so that each request is sent in the loop below, under its own ranking's
    // name.
    std::function<JsonList()> rows;
    const std::map<std::string, int>& powers;
  } rankings[] = {
      {"stored arena", [&] { return data(UrlConstant::GET_INFO_ARENA).GetList("top"); }, storedArena},
      {"stored arena, all servers", [&] { return data(UrlConstant::GET_TOP_ALL_ARENA).GetList("top_all"); },
       storedArena},
      {"live arena", [&] { return data(UrlConstant::GET_INFO_ARENA_PVP).GetList("top"); }, otherModes},
      {"live arena, best streaks", [&] { return data(UrlConstant::GET_TOP_STREAK_ARENA_PVP).GetList("top_all"); },
       otherModes},
      {"tower", [&] { return data(UrlConstant::GET_INFO_TOWER_VER_2).GetList("top"); }, otherModes},
  };
  for (const auto& ranking : rankings) {
    int found = 0;
    for (const JsonMap& row : ranking.rows().Maps()) {
      const auto power = ranking.powers.find(row.GetString("user_id"));
      // Rows of other players, such as the seeded ones, have no expected power here.
      if (power == ranking.powers.end()) continue;
      ++found;
      EXPECT_EQ(row.GetInt("power_point"), power->second) << ranking.name << ": " << row.ToJson();
    }
    // Without this a ranking that lists neither player would pass with nothing compared; one of
    // the two is enough.
    EXPECT_GT(found, 0) << ranking.name;
  }

  // The requests are the first player's, so "info" is that player's own entry: the defence team in
  // the stored arena, the fighting team in the live one.
  EXPECT_EQ(data(UrlConstant::GET_INFO_ARENA).GetDictionary("info").GetInt("power_point"), firstDefence);
  EXPECT_EQ(data(UrlConstant::GET_INFO_ARENA_PVP).GetDictionary("info").GetInt("power_point"), firstFighting);
  const JsonMap profile =
      first.caller.Signed(UrlConstant::VIEW_USER_PROFILE, {{"user_id", second.userId}, {"server_id", 1}})
          .GetDictionary("data");
  EXPECT_EQ(profile.GetInt("power_point"), secondFighting);
}

}  // namespace
}  // namespace vorn
