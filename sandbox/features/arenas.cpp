// What the three arenas share: elo, the counting of a battle, and teams that no account owns.

#include "sandbox/features/arenas.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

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
  return state.ContainsKey(kElo) ? state.GetInt(kElo).Value() : kStartingArenaElo;
}

void SetArenaElo(const Account& player, const std::string& arena, int elo) { player.State(arena).Set(kElo, elo); }

int64_t ArenaBestStreak(const Account& player, const std::string& arena) {
  return player.State(arena).GetLong(kBestStreak).Value();
}

int ArenaBattlesToday(const Account& player, const std::string& arena) {
  return player.DailyState(kBattlesToday).GetInt(arena).Value();
}

JsonMap LiveArenaBattleCount(const Account& player) {
  return {{"battle", ArenaBattlesToday(player, kLiveArena)}, {"max_battle", TableMap(kLiveArena).GetInt("max_battle")}};
}

int EloChange(int elo, int rivalElo, bool won) {
  const double expected = 1.0 / (1.0 + std::pow(10.0, (rivalElo - elo) / 400.0));
  const int change = static_cast<int>(std::lround(kEloFactor * ((won ? 1.0 : 0.0) - expected)));
  return std::max(change, -elo);
}

int SettleArenaBattle(const Account& player, const std::string& arena, const ArenaResult& result) {
  const JsonMap state = player.State(arena);
  const int elo = ArenaElo(player, arena);
  const int change = EloChange(elo, result.rivalElo, result.won);
  state.Set(kElo, elo + change);
  Increase(state, kBattles);
  Increase(player.DailyState(kBattlesToday), arena);
  if (result.won) {
    Increase(state, kWins);
    const int64_t streak = Increase(state, kStreak);
    state.Set(kBestStreak, std::max<int64_t>(streak, static_cast<int64_t>(state.GetLong(kBestStreak))));
  } else {
    state.Set(kStreak, 0);
  }
  if (!result.rivalId.empty()) state.Set("recent_rival", result.rivalId);
  const JsonMap records = player.State("records");
  const std::string best = "best_elo_" + arena;
  // The elo held before the first battle, never stored, is reached too.
  records.Set(best, std::max({records.GetInt(best), ClampedInt(elo), ClampedInt(elo) + change}));

  Raise(player, {Signal::kBattlePlayed, arena});
  if (result.won) Raise(player, {Signal::kBattleWon, arena});
  return change;
}

namespace {

std::string statePath(const std::string& arena, const char* figure) { return "$.features." + arena + "." + figure; }

/// What the lists show of each account; the teams too when they show each one's power.
std::vector<std::string> rankingPaths(const std::string& arena) {
  return {"$.info.user_id",
          "$.info.server_id",
          "$.info.full_name",
          "$.info.avatar_id",
          "$.items.exp",
          statePath(arena, kElo),
          statePath(arena, kBestStreak),
          statePath(arena, "defence"),
          "$.pets",
          "$.guardians"};
}

}  // namespace

int64_t ArenaTeamPower(const Account& player, const std::string& arena) {
  const JsonMap defence = player.State(arena).GetDictionary("defence");
  return defence.IsNullOrEmpty() ? FightingTeamPower(player) : StoredTeamPower(player, defence);
}

ArenaOrder::ArenaOrder(std::string arena, Figure figure, bool onServer, bool withDefence)
    : arena(arena),
      figure(figure),
      order(Account::Order(statePath(arena, figure == Figure::Elo ? kElo : kBestStreak),
                           figure == Figure::Elo ? kStartingArenaElo : 0, onServer,
                           withDefence ? statePath(arena, "defence") : "")) {}

JsonList ArenaRanking(const ArenaOrder& ranked, int serverId, int limit, const std::string& eloKey) {
  const std::string& arena = ranked.arena;
  const bool byStreak = ranked.figure == ArenaOrder::Figure::BestStreak;
  const JsonList rows = JsonList::New();
  int place = 0;
  for (const std::string& id : HighestDocuments(ranked.order, serverId, limit)) {
    const Account account = Account::At(id, rankingPaths(arena));
    const JsonMap row{{"top", ++place},
                      {"avatar_id", account.Info().GetInt("avatar_id")},
                      {"level", account.Level()},
                      {"power_point", ArenaTeamPower(account, arena)},
                      {"full_name", account.Name()},
                      {"user_id", account.UserId()},
                      {"server_id", account.ServerId()},
                      {eloKey, ArenaElo(account, arena)}};
    if (byStreak) row.Set("streak_max", ArenaBestStreak(account, arena));
    rows.Add(row);
  }
  return rows;
}

int ArenaRank(const ArenaOrder& byElo, const Account& player) {
  return static_cast<int>(DocumentsBefore(byElo.order, player.ServerId(), player.Id())) + 1;
}

void VisitArenaDefenders(const ArenaOrder& defenders, int serverId, int elo,
                         const std::function<bool(const std::string& id)>& visit) {
  VisitNearestDocuments(defenders.order, serverId, elo, [&](const std::string& id, int64_t) { return visit(id); });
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

JsonMap NearestArenaBot(int elo) {
  JsonMap best;
  for (const JsonMap& team : TableList("arena_bots").Maps()) {
    if (!best || Abs(team.GetInt("elo") - elo) < Abs(best.GetInt("elo") - elo)) best = team;
  }
  return best;
}

JsonMap ArenaBotLineUp(const JsonMap& bot) {
  const JsonMap lineUp = JsonMap::New();
  for (const auto& [slot, pet] : bot.GetDictionary("line_up")) lineUp.Set(slot, StoredPetRecord(slot, pet.AsMap()));
  return lineUp;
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
