#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "core/json.h"

namespace vorn::GameUtilities {

// Local settings, kept on the device. `checkUser` selects the value of this player on this server.

std::string GetPlayerPref(std::string_view strPref, bool checkUser);
void SaveDataPref(std::string_view strPref, int value, bool checkUser);
/// Passwords and login tokens are stored enciphered.
void SaveDataPref(std::string_view strPref, std::string_view value, bool checkUser);
int GetIntPref(std::string_view strPref, int defaultValue, bool checkUser);
int GetIntPref(std::string_view strPref, bool checkUser);
std::string GetStringPref(std::string_view strPref, std::string_view defaultValue, bool checkUser);
void RemovePref(std::string_view strPref, bool checkUser);
int GetAndIncreaseCountRewardAds();

/// Claim states by the number of their Enums::StatusReceive.
inline constexpr std::array statusReceived = {"none", "claim", "done"};
int GetStatusReceived(std::string_view status);

// Per-user settings, kept by the server. Only SaveSetting sends them.

JsonMap GetUserSettingByModule(std::string_view module);
void UpdateDataForModule(std::string_view module, std::string_view key, JsonValue value);
int GetSoundStatus();
void UpdateSoundStatus(int sound);
/// -1 when the module names no pet.
int GetPetIdByModule(std::string_view module);
/// Uploads the settings if they changed since the last upload.
void SaveSetting();

// The saved line-up. A team is named by its key, or by "all" for the current one.

JsonMap GetCurrentDataTeam();
/// The team of that key, or the current one for "all"; absent when there is none.
JsonMap GetDataTeam(std::string_view team);
bool CheckHaveMainPet(std::string_view filterBranch);
/// Slot to pet id, without repeated pets. The guardian appears as slot 0.
std::map<int, int> GetListPetSupportByPetId(std::string_view teamBranch);

}  // namespace vorn::GameUtilities
