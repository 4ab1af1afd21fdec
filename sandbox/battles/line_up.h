#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/player/user_pet.h"
#include "sandbox/frame/account.h"

namespace vorn::sandbox {

/// The places of a line-up, as the client's line-up holds them: the main pet, five supports and the guardian.
inline constexpr const char* kLineUpSlots[] = {"main", "1", "2", "3", "4", "5", "guardian"};
inline bool IsLineUpSlot(std::string_view slot) {
  return std::find(std::begin(kLineUpSlots), std::end(kLineUpSlots), slot) != std::end(kLineUpSlots);
}

/// The rules and the client's line-up read the client's tables; the sandbox fills them once from the files that it
/// serves.
void LoadRulesTables();

/// Where a team that names the player's pets by id comes from, which decides what is done with a wrong place.
enum class TeamSource {
  /// Sent by the client to fight or to be kept now: a place that a line-up does not have, a pet or guardian that the
  /// player does not own and a pet in two places refuse the command.
  Sent,
  /// Kept earlier, or saved by the client in its settings: such places are left out, as a pet since spent is, and a pet
  /// counts in the first of the line-up's places that names it.
  Stored,
};

/// The one reading of a team that names the player's pets and guardian by id, as a number or in a record
/// ({"pet_id"}, {"guardian_id"}), under the places of a line-up: the ids in those places, each owned, a pet once.
JsonMap TeamIds(const Account& player, const JsonMap& team, TeamSource source);
/// A seat's line-up from the player's own pets and guardian, named by id under their slot keys, as the client's line-up
/// setting holds them: the records of a sent team's ids (TeamIds). Refuses also a team without a main pet.
JsonMap LineUpOfPets(const Account& player, const JsonMap& team);
/// A stored team as it stands now: the records of its ids (TeamIds), under their places. A pet or guardian since spent
/// leaves its place empty, and whatever else the team holds is left out.
JsonMap OwnedTeamRecords(const Account& player, const JsonMap& team);
/// The pets of a line-up as the client's rules read them, with their models; the guardian aside.
std::vector<UserPet> PetsOf(const JsonMap& lineUp);
/// The power of a line-up's pet records, as the client counts it (`TeamPowerOf`); the guardian does not count.
int TeamPower(const JsonMap& lineUp);
/// The power of a stored team of pet ids, from the pets as the player owns them now (OwnedTeamRecords).
int StoredTeamPower(const Account& player, const JsonMap& team);

}  // namespace vorn::sandbox
