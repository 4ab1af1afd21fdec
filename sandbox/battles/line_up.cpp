/*
 * Turns a team, a map from line-up slot to the id of a pet or guardian, into the player's own
 * records and into a power figure, and loads the tables of the battle rules. Both kinds of team
 * pass through TeamIds first, and the records are then looked up in the account by id, so a sent
 * team contributes nothing but its ids. A fault in a sent team refuses the request, while a stored
 * team just loses that slot.
 */
#include "sandbox/battles/line_up.h"

#include <set>

#include "battle/rules/rule_terms.h"
#include "core/config/config_tables.h"
#include "core/constants/server_key.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/user_guardian.h"
#include "sandbox/frame/refusal.h"
#include "sandbox/frame/request.h"
#include "sandbox/frame/tables.h"

namespace vorn::sandbox {
namespace {

JsonMap answerOf(const std::string& table) { return {{"code", 1}, {"data", JsonValue::Parse(TableText(table))}}; }

}  // namespace

// The flag is set after the last table, so a load cut short by an exception starts over from the
// reset at the next call.
void LoadRulesTables() {
  static bool loaded = false;
  if (loaded) return;
  GameStatic::ResetForReload();
  GameConfig::Configs = StartUpFile("game_config");
  ConfigTables::LoadUpgradeConfig(StartUpFile("upgrade_config"));
  ConfigTables::LoadCampaign(answerOf("campaign"));
  ConfigTables::LoadEquips(answerOf("equip").Set("data_bonus", JsonValue::Parse(TableText("equip_bonus"))));
  ConfigTables::LoadSkills(answerOf("skill"));
  ConfigTables::LoadPets(answerOf("pet"));
  ConfigTables::LoadLevels(answerOf("level"));
  ConfigTables::LoadLineUps(answerOf("line_up"));
  ConfigTables::LoadGuardians(answerOf("guardian"));
  ConfigTables::LoadPetStars(answerOf("pet_star"));
  ConfigTables::LoadPetExchange(answerOf("pet_convert"));
  ConfigTables::LoadBranchSouls(
      answerOf("branch_soul").Set("config_point", JsonValue::Parse(TableText("branch_soul_point"))));
  loaded = true;
}

namespace {

/// The id that a team names in a place, as a number or in a record; null when the place is empty.
const JsonValue& namedId(const std::string& slot, const JsonValue& value) {
  return value.IsMap() ? value.AsMap().Get(slot == kGuardianSlot ? ServerKey::GUARDIAN_ID : ServerKey::PET_ID) : value;
}

}  // namespace

JsonMap TeamIds(const Account& player, const JsonMap& team, TeamSource source) {
  const bool sent = source == TeamSource::Sent;
  if (sent) {
    // The loop below walks the known slots alone and would silently drop an unknown one; such a
    // key passes here only if it names nothing.
    for (const auto& [slot, value] : team) Require(IsLineUpSlot(slot) || namedId(slot, value).IsNull());
  }
  const JsonMap ids = JsonMap::New();
  std::set<int> pets;
  for (const char* slot : kLineUpSlots) {
    const JsonValue& named = namedId(slot, team.Get(slot));
    if (named.IsNull()) continue;
    const int id = sent ? SentInt(named) : named.ToInt().Value();
    // Zero or a negative id means an empty slot, in a sent team too.
    if (id < 1) continue;
    const bool guardian = slot == std::string_view(kGuardianSlot);
    const bool owned = (guardian ? player.FindGuardian(id) : player.FindPet(id)).GetInt("stat") == 1;
    // Guardians are looked up apart from pets, so guardian 5 may stand beside pet 5. When a stored
    // team names pet 7 twice, the first slot in the order of kLineUpSlots keeps it.
    const bool once = guardian || pets.insert(id).second;
    if (sent) {
      Require(owned);
      Require(once, "pet_twice_in_team");
    } else if (!owned || !once) {
      continue;
    }
    ids.Set(slot, id);
  }
  return ids;
}

namespace {

/// The records of a team's ids, as the rules and the client's line-up read them.
JsonMap recordsOf(const Account& player, const JsonMap& ids) {
  const JsonMap records = JsonMap::New();
  for (const auto& [slot, id] : ids) {
    records.Set(slot, slot == kGuardianSlot ? UserGuardian(player.FindGuardian(id.ToInt().Value())).ToDictionary()
                                            : UserPet(player.FindPet(id.ToInt().Value())).ToDictionary());
  }
  return records;
}

}  // namespace

JsonMap LineUpOfPets(const Account& player, const JsonMap& team) {
  const JsonMap lineUp = recordsOf(player, TeamIds(player, team, TeamSource::Sent));
  // Only a sent team must have its main pet; OwnedTeamRecords may return none.
  Require(lineUp.ContainsKey(kMainSlot), "no_main_pet");
  return lineUp;
}

JsonMap OwnedTeamRecords(const Account& player, const JsonMap& team) {
  return recordsOf(player, TeamIds(player, team, TeamSource::Stored));
}

std::vector<UserPet> PetsOf(const JsonMap& lineUp) {
  LoadRulesTables();
  std::vector<UserPet> pets;
  for (const auto& [slot, record] : lineUp) {
    // The guardian is left out, so it adds nothing to TeamPower.
    if (slot != kGuardianSlot && record.IsMap()) pets.emplace_back(record.AsMap());
  }
  return pets;
}

int TeamPower(const JsonMap& lineUp) { return TeamPowerOf(PetsOf(lineUp)); }

int StoredTeamPower(const Account& player, const JsonMap& team) { return TeamPower(OwnedTeamRecords(player, team)); }

}  // namespace vorn::sandbox
