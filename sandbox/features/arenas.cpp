// What the three arenas share: elo, the counting of a battle, and teams that no account owns.

#include "sandbox/features/arenas.h"

#include <algorithm>
#include <cmath>

#include "core/player/user_guardian.h"
#include "core/player/user_pet.h"
#include "sandbox/battles/battle_host.h"
#include "sandbox/feature.h"
#include "sandbox/features/profiles.h"
#include "sandbox/frame/options.h"

namespace vorn::sandbox {

namespace {

// The names of the figures in an arena's record of the player; only this file reads or writes them.
constexpr const char* kElo = "elo";
constexpr const char* kStreak = "streak";
constexpr const char* kBestStreak = "streak_max";
constexpr const char* kBattles = "count";
constexpr const char* kWins = "wins";
/// The day's battles of every arena, by arena, in a record that starts again each day.
constexpr const char* kBattlesToday = "arena_battles_today";
constexpr const char* kLiveArena = "arena_pvp";

}  // namespace

int ArenaElo(const Account& player, const std::string& arena) {
  const JsonMap state = player.State(arena);
  return state.ContainsKey(kElo) ? state.GetInt(kElo) : kStartingArenaElo;
}

void SetArenaElo(const Account& player, const std::string& arena, int elo) { player.State(arena).Set(kElo, elo); }

int64_t ArenaBestStreak(const Account& player, const std::string& arena) {
  return player.State(arena).GetLong(kBestStreak);
}

int ArenaBattlesToday(const Account& player, const std::string& arena) {
  return player.DailyState(kBattlesToday).GetInt(arena);
}

JsonMap LiveArenaBattleCount(const Account& player) {
  return {{"battle", ArenaBattlesToday(player, kLiveArena)}, {"max_battle", TableMap(kLiveArena).GetInt("max_battle")}};
}

int EloChange(int elo, int rivalElo, bool won) {
  const double expected = 1.0 / (1.0 + std::pow(10.0, (rivalElo - elo) / 400.0));
  const int change = static_cast<int>(std::lround(kEloFactor * ((won ? 1.0 : 0.0) - expected)));
  return std::max(change, -elo);
}

void SettleArenaBattle(const Account& player, const std::string& arena, const ArenaResult& result) {
  const JsonMap state = player.State(arena);
  const int elo = ArenaElo(player, arena);
  const int change = EloChange(elo, result.rivalElo, result.won);
  state.Set(kElo, elo + change);
  Increase(state, kBattles);
  Increase(player.DailyState(kBattlesToday), arena);
  if (result.won) {
    Increase(state, kWins);
    const int64_t streak = Increase(state, kStreak);
    state.Set(kBestStreak, std::max(streak, state.GetLong(kBestStreak)));
  } else {
    state.Set(kStreak, 0);
  }
  if (!result.rivalId.empty()) state.Set("recent_rival", result.rivalId);
  const JsonMap records = player.State("records");
  const std::string best = "best_elo_" + arena;
  records.Set(best, std::max(records.GetInt(best), elo + change));
  state.Set("result", JsonMap{{"win", result.won}, {"delta_elo", change}, {"paid", false}});

  Raise(player, {Signal::kBattlePlayed, arena});
  if (result.won) Raise(player, {Signal::kBattleWon, arena});
}

namespace {

/// An account as the arena's lists show it, read without the rest of the account.
struct Ranked {
  std::string userId;
  int serverId = 0;
  std::string name;
  int avatarId = 0;
  int level = 0;
  int elo = 0;
  int64_t value = 0;
};

/// Accounts that have fought in the arena come first; ties keep the order of the accounts' making.
std::vector<Ranked> ranked(const std::string& arena, int serverId, bool byStreak) {
  const std::string state = "$.features." + arena;
  std::vector<Ranked> players;
  for (const JsonList& row :
       Account::AllFields({"$.info.user_id", "$.info.server_id", "$.info.full_name", "$.info.avatar_id", "$.items.exp",
                           state + "." + kElo, state + "." + kBestStreak})) {
    const Ranked player{.userId = row[0].ToString(),
                        .serverId = row[1].ToInt(),
                        .name = row[2].ToString(),
                        .avatarId = row[3].ToInt(),
                        .level = Account::LevelOf(row[4].ToLong()),
                        .elo = row[5].IsNull() ? kStartingArenaElo : row[5].ToInt()};
    if (serverId > 0 && player.serverId != serverId) continue;
    players.push_back(player);
    players.back().value = byStreak ? row[6].ToLong() : player.elo;
  }
  std::stable_sort(players.begin(), players.end(), [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
  return players;
}

/// Only the rows that a list shows open their whole account, to count the team that stands for the player.
int64_t shownPower(const std::string& arena, const Ranked& player) {
  const std::optional<Account> account = Account::Find(player.userId, player.serverId);
  return account ? ArenaTeamPower(*account, arena) : 0;
}

}  // namespace

int64_t ArenaTeamPower(const Account& player, const std::string& arena) {
  const JsonMap defence = player.State(arena).GetDictionary("defence");
  return defence.IsNullOrEmpty() ? FightingTeamPower(player) : StoredTeamPower(player, defence);
}

JsonList ArenaRanking(const std::string& arena, int serverId, int limit, const std::string& eloKey, bool byStreak) {
  const JsonList rows = JsonList::New();
  int place = 0;
  for (const Ranked& player : ranked(arena, serverId, byStreak)) {
    if (++place > limit) break;
    const JsonMap row{{"top", place},
                      {"avatar_id", player.avatarId},
                      {"level", player.level},
                      {"power_point", shownPower(arena, player)},
                      {"full_name", player.name},
                      {"user_id", player.userId},
                      {"server_id", player.serverId},
                      {eloKey, player.elo}};
    if (byStreak) row.Set("streak_max", player.value);
    rows.Add(row);
  }
  return rows;
}

int ArenaRank(const Account& player, const std::string& arena) {
  int place = 0;
  for (const Ranked& entry : ranked(arena, player.ServerId(), false)) {
    ++place;
    if (entry.userId == player.UserId()) return place;
  }
  return place + 1;
}

JsonMap StoredPetRecord(const std::string& slot, const JsonMap& record) {
  if (slot == "guardian") {
    const JsonMap guardian = record.Clone();
    if (!guardian.ContainsKey("stat")) guardian.Set("stat", 1);
    return UserGuardian(guardian).ToDictionary();
  }
  const JsonMap pet = record.Clone();
  if (!pet.ContainsKey("id")) pet.Set("id", pet.GetInt("pet_id"));
  if (!pet.ContainsKey("stat")) pet.Set("stat", 1);
  if (!pet.ContainsKey("level")) pet.Set("level", 1);
  return UserPet(pet).ToDictionary();
}

namespace {

bool isNumberedTestName(std::string_view name) {
  if (!name.starts_with(kLoadTestPrefix)) return false;
  const std::string_view number = name.substr(std::string_view(kLoadTestPrefix).size());
  return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

/// The harness logs in as "test_<n>_1_test_<n>" and reports as "test_<n>".
bool IsLoadTestName(const std::string& name) {
  if (!options.loadTest) return false;
  const size_t server = name.find("_1_");
  if (server == std::string::npos) return isNumberedTestName(name);
  const std::string_view user = std::string_view(name).substr(0, server);
  return isNumberedTestName(user) && std::string_view(name).substr(server + 3) == user;
}

}  // namespace vorn::sandbox
