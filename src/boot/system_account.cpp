/*
 * Keeps one name and password per region in the settings, and moves an account stored without a
 * region to the region it is given.
 */
#include "boot/system_account.h"

#include "core/constants/prefs_constant.h"
#include "core/utilities/settings.h"

namespace vorn {
namespace {

// Region 3 has the suffix "_3"; the account without a region uses an empty one.
std::string suffixOf(int region) { return "_" + std::to_string(region); }

SystemAccount load(const std::string& suffix) {
  return {GameUtilities::GetStringPref(PrefsConstant::SYS_NAME + suffix, "", false),
          GameUtilities::GetStringPref(PrefsConstant::SYS_PASS + suffix, "", false)};
}

void save(const SystemAccount& account, const std::string& suffix) {
  GameUtilities::SaveDataPref(PrefsConstant::SYS_NAME + suffix, account.name, false);
  GameUtilities::SaveDataPref(PrefsConstant::SYS_PASS + suffix, account.password, false);
}

}  // namespace

SystemAccount SystemAccount::Load(int region) { return load(suffixOf(region)); }

void SystemAccount::AdoptLegacy(int region) {
  const SystemAccount legacy = load("");
  if (!legacy.IsComplete()) return;
  // The region's copy is written before the old one is blanked. From then on the old account is
  // incomplete and later calls return early.
  legacy.Save(region);
  save({}, "");
}

void SystemAccount::Save(int region) const { save(*this, suffixOf(region)); }

}  // namespace vorn
