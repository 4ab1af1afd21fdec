/*
 * Reads and writes two kinds of settings. Device settings go through SettingsStore under keys
 * built by GetPlayerPref, and login secrets take a separate path through the same store. User
 * settings live in UserInfo::Setting as one map per module; they are changed there in memory and
 * leave the device when SaveSetting passes their JSON to Hooks. The saved line-up is one of those
 * modules, and the team queries at the end resolve their team through findTeam.
 */
#include "core/utilities/settings.h"

#include <algorithm>

#include "core/constants/prefs_constant.h"
#include "core/constants/setting_key.h"
#include "core/game_static.h"
#include "core/hooks.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"
#include "engine/storage/settings_store.h"

namespace vorn::GameUtilities {
namespace {

constexpr const char* kKeyPrefix = "VornGames_HP_";
constexpr const char* kCountRewardVideo = "count_reward_video";
constexpr const char* kCurrentTeam = "all";
constexpr const char* kFirstTeam = "1";

/// The system account's password is also kept for each region, under its name and the region's number.
bool isSecret(std::string_view strPref) {
  // The bare setting name is tested, before GetPlayerPref adds the prefix and player, so callers
  // must pass the name and not the finished key.
  return strPref == PrefsConstant::PASS_LOGIN || strPref == PrefsConstant::LAST_APPLE_TOKEN ||
         strPref.starts_with(PrefsConstant::SYS_PASS);
}

// Reads the module's map, changes one key and stores the map under the module again, so the
// module's other keys keep their values.
void setInModule(std::string_view module, std::string_view key, JsonValue value) {
  const JsonMap values = GetUserSettingByModule(module);
  values.Set(key, std::move(value));
  UserInfo::Setting.Set(module, values);
}

// Any team but "all" is looked up directly by its key. "all" first reads which team is current,
// and a line-up that names none falls back to team "1".
JsonMap findTeam(std::string_view team) {
  const JsonMap lineUp = GetUserSettingByModule(SettingKey::LINE_UP);
  if (team != kCurrentTeam) return lineUp.GetDictionary(team);
  const std::string current = lineUp.GetString(SettingKey::TEAM);
  return lineUp.GetDictionary(current.empty() ? kFirstTeam : current);
}

}  // namespace

// For a player "ann" and the setting "volume" the key is "VornGames_HP_ann_volume" with checkUser
// and "VornGames_HP_volume" without. A value must be read and removed with the same checkUser it
// was saved with. Changing the format orphans what is already stored.
std::string GetPlayerPref(std::string_view strPref, bool checkUser) {
  return kKeyPrefix + (checkUser ? UserInfo::SmartFoxName() + "_" : "") + std::string(strPref);
}

void SaveDataPref(std::string_view strPref, int value, bool checkUser) {
  SettingsStore::SetInt(GetPlayerPref(strPref, checkUser), value);
}

void SaveDataPref(std::string_view strPref, std::string_view value, bool checkUser) {
  // GetStringPref makes the same choice from the same test. The two must agree, or a secret would
  // be saved one way and looked up the other.
  const auto save = isSecret(strPref) ? SettingsStore::SetSecret : SettingsStore::SetString;
  save(GetPlayerPref(strPref, checkUser), value);
}

int GetIntPref(std::string_view strPref, int defaultValue, bool checkUser) {
  return SettingsStore::GetInt(GetPlayerPref(strPref, checkUser), defaultValue);
}

int GetIntPref(std::string_view strPref, bool checkUser) { return GetIntPref(strPref, 0, checkUser); }

std::string GetStringPref(std::string_view strPref, std::string_view defaultValue, bool checkUser) {
  const std::string key = GetPlayerPref(strPref, checkUser);
  if (isSecret(strPref)) return SettingsStore::GetSecret(key).value_or(std::string(defaultValue));
  return SettingsStore::GetString(key, defaultValue);
}

void RemovePref(std::string_view strPref, bool checkUser) {
  SettingsStore::DeleteKey(GetPlayerPref(strPref, checkUser));
}

// Returns the count from before the increase: the first call for a player returns 1 and stores 2.
int GetAndIncreaseCountRewardAds() {
  const int count = GetIntPref(kCountRewardVideo, 1, true);
  SaveDataPref(kCountRewardVideo, count + 1, true);
  return count;
}

// The result is the index in statusReceived, so "done" gives 2 and the array's order matters. An
// unknown text gives 0, the same as "none".
int GetStatusReceived(std::string_view status) {
  const auto found = std::find(statusReceived.begin(), statusReceived.end(), status);
  return found == statusReceived.end() ? 0 : static_cast<int>(found - statusReceived.begin());
}

JsonMap GetUserSettingByModule(std::string_view module) { return UserInfo::Setting.GetDictionary(module); }

void UpdateDataForModule(std::string_view module, std::string_view key, JsonValue value) {
  setInModule(module, key, std::move(value));
  Log::Debug("UserInfo.Setting {}", UserInfo::Setting.ToJson());
}

// Sound counts as on (1) while the user has no general module yet.
int GetSoundStatus() {
  const JsonMap general = GetUserSettingByModule(SettingKey::GENERAL);
  return general ? general.GetInt(SettingKey::SOUND).Value() : 1;
}

void UpdateSoundStatus(int sound) { setInModule(SettingKey::GENERAL, SettingKey::SOUND, sound); }

int GetPetIdByModule(std::string_view module) {
  const JsonMap values = GetUserSettingByModule(module);
  return values.ContainsKey(SettingKey::PET_ID) ? values.GetInt(SettingKey::PET_ID).Value() : -1;
}

void SaveSetting() {
  const std::string text = UserInfo::Setting.ToJson();
  // The whole JSON text is compared, so a setting that was changed and then put back causes no
  // upload.
  if (text == GameStatic::CacheUserSetting) return;
  GameStatic::CacheUserSetting = text;
  try {
    // A std::exception from the upload ends in the log, so callers of SaveSetting need not handle
    // it.
    Hooks::SaveDataSetting(text);
  } catch (const std::exception& error) {
    Log::Warning("The settings were not sent: {}", error.what());
  }
}

JsonMap GetCurrentDataTeam() { return findTeam(kCurrentTeam); }

JsonMap GetDataTeam(std::string_view team) { return findTeam(team); }

bool CheckHaveMainPet(std::string_view filterBranch) {
  const JsonMap team = findTeam(filterBranch);
  // The team is tested first, so an absent one gives false without its main pet being read.
  return team && GetUserPetById(team.GetInt(SettingKey::MAIN).Value());
}

std::map<int, int> GetListPetSupportByPetId(std::string_view teamBranch) {
  std::map<int, int> supports;
  for (const auto& [key, value] : findTeam(teamBranch)) {
    if (key == SettingKey::MAIN) continue;
    const int petId = value.ToInt().Value();
    const auto hasPet = [&](const auto& slot) { return slot.second == petId; };
    // The map is keyed by slot, so a repeated pet has to be searched for among the values. The
    // first slot met keeps the pet: slots 1, 2 and 3 holding pets 5, 5 and 9, visited in that
    // order, give {1: 5, 3: 9}.
    if (std::none_of(supports.begin(), supports.end(), hasPet)) supports.emplace(ParseStringToInt(key), petId);
  }
  return supports;
}

}  // namespace vorn::GameUtilities
