/*
 * Reads and edits the saved teams in the player's settings, works out a team's power and element
 * bonus, and builds the records in which pets and guardians are sent. Saved teams live under one
 * settings entry, which also names the team in use. The summary and the record builders look pets
 * up by id and treat ids below 1 as empty places.
 */
#include "campaign/line_up/team_record.h"

#include <map>

#include "core/constants/setting_key.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/elements.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"

namespace vorn {
namespace {

using BranchCounts = std::map<std::string, int>;

// The number of letters is also the number of different elements that earns the "full" bonus.
constexpr std::string_view kBranches = "fwetld";
constexpr int kFullTeam = 6;

/// Each name spells its mix: a count and an element, in turn.
constexpr std::string_view kMixes[] = {"3l3d", "3e3f", "3e3w", "3e3t", "3f3w", "3f3t", "3w3t", "2e2w2l", "2f2t2d"};

JsonMap storedRecord() { return UserInfo::Setting.GetDictionary(SettingKey::LINE_UP); }

JsonMap openChild(const JsonMap& parent, std::string_view key) {
  if (!parent.GetDictionary(key)) parent.Set(key, JsonMap::New());
  // The child is read back from the parent, so the caller gets the one stored there and can write
  // into it.
  return parent.GetDictionary(key);
}

// Reads pairs of a digit and a letter: "2e2w2l" gives e 2, w 2 and l 2. Counts are therefore
// limited to one digit.
BranchCounts countsOf(std::string_view mix) {
  BranchCounts counts;
  for (size_t i = 0; i + 1 < mix.size(); i += 2) counts[std::string(1, mix[i + 1])] = mix[i] - '0';
  return counts;
}

std::string bonusOf(const BranchCounts& counts) {
  if (counts.size() >= kBranches.size()) return "full";
  if (counts.size() == 1 && counts.begin()->second >= kFullTeam) return "6" + counts.begin()->first;
  for (const std::string_view mix : kMixes) {
    // The match must be exact, whatever order the pets stand in: three e and three f give "3e3f",
    // but three e and two f give "none".
    if (counts == countsOf(mix)) return std::string(mix);
  }
  return "none";
}

}  // namespace

std::string LineUpRecord::getTeamFromSetting() {
  const std::optional<std::string> key = storedRecord().FindString(SettingKey::TEAM);
  // A missing key and the text "null" both fall back to team "1".
  return !key || *key == "null" ? "1" : *key;
}

bool LineUpRecord::checkFilterTeam(std::string_view key) {
  // The length check matters because find would also accept an empty key or a run of letters such
  // as "fw".
  return key.size() == 1 && kBranches.find(key) != std::string_view::npos;
}

void LineUpRecord::Remember(const std::string& key) {
  if (const JsonMap record = storedRecord(); record && !checkFilterTeam(key)) record.Set(SettingKey::TEAM, key);
}

JsonMap LineUpRecord::Team(const std::string& key) { return storedRecord().GetDictionary(key); }

JsonMap LineUpRecord::OpenTeam(const std::string& key) {
  const JsonMap record = openChild(UserInfo::Setting, SettingKey::LINE_UP);
  if (!record.ContainsKey(SettingKey::TEAM)) record.Set(SettingKey::TEAM, key);
  return openChild(record, key);
}

TeamSummary::TeamSummary(const std::vector<int>& petIds) {
  BranchCounts counts;
  std::vector<UserPet> pets;
  for (const int petId : petIds) {
    if (petId < 1) continue;
    // The element is counted before the player's record is looked up, so a pet without a record
    // adds to the bonus but not to the power.
    ++counts[GameUtilities::GetBranchPetById(petId)];
    if (const Shared<UserPet> pet = GameUtilities::GetUserPetById(petId)) pets.push_back(*pet);
  }
  Power = TeamPowerOf(pets);
  Bonus = bonusOf(counts);
}

JsonMap OwnedPetRecord(int petId) {
  const Shared<UserPet> pet = petId >= 1 ? GameUtilities::GetUserPetById(petId) : nullptr;
  return pet ? pet->ToDictionary() : JsonMap();
}

JsonMap OwnedGuardianRecord(int guardianId) {
  // Ownership is checked first because the lookup's result is dereferenced without a test.
  if (!GameUtilities::CheckHaveGuardian(guardianId)) return {};
  return GameUtilities::GetUserGuardianById(guardianId)->ToDictionary();
}

JsonMap CurrentTeamRecords() {
  const JsonMap team = JsonMap::New();
  for (const auto& [slot, id] : GameUtilities::GetCurrentDataTeam()) {
    if (slot == "guardian") {
      if (const auto guardian = GameUtilities::GetUserGuardianById(static_cast<int>(id.ToLong()))) {
        team.Set(slot, guardian->ToDictionary());
      }
    } else if (const auto pet = GameUtilities::GetUserPetById(id.ToLong().Value())) {
      team.Set(slot, pet->ToDictionary());
    }
  }
  return team;
}

}  // namespace vorn
