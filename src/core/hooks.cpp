/*
 * Gives the static hooks their storage, one set shared by the whole program, each unwired at
 * start. Wiring and calling take no lock.
 */
#include "core/hooks.h"

#include "engine/base/shared.h"

namespace vorn {

decltype(Hooks::ShowPopUpAlertConnectionError) Hooks::ShowPopUpAlertConnectionError;
decltype(Hooks::InsertLogError) Hooks::InsertLogError;
decltype(Hooks::SaveDataSetting) Hooks::SaveDataSetting;
decltype(Hooks::UpdateClubId) Hooks::UpdateClubId;
decltype(Hooks::LogEvent) Hooks::LogEvent;
decltype(Hooks::GetTextByKey) Hooks::GetTextByKey;
decltype(Hooks::HandleLevelUp) Hooks::HandleLevelUp;
decltype(Hooks::ShowLevelInHome) Hooks::ShowLevelInHome;
decltype(Hooks::AddPrizeRushPoint) Hooks::AddPrizeRushPoint;
decltype(Hooks::GetAssetBundleByName) Hooks::GetAssetBundleByName;
decltype(Hooks::AddPool) Hooks::AddPool;
decltype(Hooks::SystemMemorySize) Hooks::SystemMemorySize;

// Only an unwired hook falls back to the key; a wired one's answer is returned as it is, even when
// empty.
std::string Hooks::Localised(const std::string& key) { return GetTextByKey ? GetTextByKey(key) : key; }

void Hooks::Reset() {
  const auto unwire = [](auto&... hooks) { ((hooks = nullptr), ...); };
  // The list is kept by hand: a hook left out of it would stay wired after Reset.
  unwire(ShowPopUpAlertConnectionError, InsertLogError, SaveDataSetting, UpdateClubId, LogEvent, GetTextByKey,
         HandleLevelUp, ShowLevelInHome, AddPrizeRushPoint, GetAssetBundleByName, AddPool, SystemMemorySize);
}

}  // namespace vorn
