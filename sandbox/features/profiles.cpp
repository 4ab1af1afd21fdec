// What players see of one another: profiles built from the accounts, and the avatar and rating that a player sets.

#include "sandbox/features/profiles.h"
#include "sandbox/battles/battle_host.h"
#include "sandbox/feature.h"
#include "sandbox/features/arenas.h"

namespace vorn::sandbox {
namespace {

constexpr int kMostStars = 5;

JsonMap ladder(const Account& player, const std::string& arena) {
  return JsonMap{{"elo", ArenaElo(player, arena)}, {"win_streak", ArenaBestStreak(player, arena)}};
}

/// The highest floor climbed: the tower keeps the next one.
int towerFloor(const Account& player) {
  const JsonMap tower = player.State("tower");
  return tower.ContainsKey("floor") ? std::max<int>(0, static_cast<int>(tower.GetInt("floor") - 1)) : 0;
}

/// A pet of a line-up record as a profile's card shows it.
JsonMap petSlot(const JsonMap& pet) {
  return JsonMap{{"pet_id", pet.GetInt("pet_id")},
                 {"star", pet.GetInt("star")},
                 {"level", pet.GetInt("level")},
                 {"skin", pet.GetInt("skin")},
                 {"equip", pet.GetDictionary("equip").Clone()}};
}

/// The team that the player fights with, slot by slot as a profile shows it, and its power as the client counts it.
std::pair<JsonMap, int64_t> shownTeam(const Account& player) {
  const JsonMap records = OwnedTeamRecords(player, FightingTeam(player));
  const JsonMap slots = JsonMap::New();
  for (const auto& [slot, value] : records) {
    const JsonMap record = value.AsMap();
    slots.Set(slot, slot == "guardian"
                        ? JsonMap{{"guardian_id", record.GetInt("guardian_id")}, {"level", record.GetInt("level")}}
                        : petSlot(record));
  }
  return {slots, TeamPower(records)};
}

JsonValue profile(Request& request) {
  const std::optional<Account> found = Account::Find(request.Text("user_id"), request.Int("server_id"));
  Require(found.has_value(), "not_found_user");
  const Account& player = *found;
  const JsonMap info = player.Info();
  const auto [lineUp, power] = shownTeam(player);
  const JsonMap shown{{"vip", player.VipLevel()},
                      {"exp", player.Count("exp")},
                      {"full_name", player.Name()},
                      {"guild_name", info.GetString("club_name")},
                      {"arena", ladder(player, "arena")},
                      {"arena_pvp", ladder(player, "arena_pvp")},
                      {"tower_floor", towerFloor(player)},
                      {"avatar_id", info.GetInt("avatar_id")},
                      {"server_id", player.ServerId()},
                      {"line_up", lineUp},
                      {"power_point", power}};
  // The name of the system account is the owner's to see.
  if (player.UserId() == request.UserId()) shown.Set("user_name", Document("users", player.UserId()).GetString("name"));
  return shown;
}

JsonValue setAvatar(Request& request) {
  const Account player = request.Player();
  const int avatar = request.Int("avatar_id");
  player.OwnedPet(avatar);
  player.Info().Set("avatar_id", avatar);
  return {};
}

JsonValue rate(Request& request) {
  const int stars = request.Int("rating");
  Require(stars >= 1 && stars <= kMostStars);
  request.Player().Info().Set("rating", stars);
  return {};
}

const Routes kRoutes{
    Signed(UrlConstant::VIEW_USER_PROFILE, profile),
    Signed(UrlConstant::SET_USER_AVATAR, setAvatar),
    Signed(UrlConstant::VORN_RATING, rate),
};

}  // namespace

JsonMap FightingTeam(const Account& player) {
  const JsonMap lineUps = player.SavedLineUps();
  return lineUps.GetDictionary(lineUps.ContainsKey("team") ? lineUps.GetString("team") : "1");
}

int64_t FightingTeamPower(const Account& player) { return TeamPower(OwnedTeamRecords(player, FightingTeam(player))); }

}  // namespace vorn::sandbox
