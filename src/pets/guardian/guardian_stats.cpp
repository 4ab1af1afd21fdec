/*
 * Ties each guardian bonus to its text, its total and its gain per passive level, through member
 * pointers, so that callers can loop over one table instead of naming each bonus. getTextByPassive
 * walks the table in an order of its own to build a tooltip.
 */
#include "pets/guardian/guardian_stats.h"

#include <cmath>

#include "boot/localised.h"
#include "core/config/guardian_model.h"
#include "core/player/user_guardian.h"

namespace vorn {

// Rows are found by index, both by the passives tab for its labels and by kTooltipOrder, so moving
// one means changing those too.
const std::array<GuardianStat, 8> kGuardianStats{{
    {"up_damage", &UserGuardian::GetDamageBonus, &GuardianModel::ConfigDamage},
    {"up_hp", &UserGuardian::GetHpBonus, &GuardianModel::ConfigHp},
    {"up_armor", &UserGuardian::GetArmorBonus, &GuardianModel::ConfigArmor},
    {"up_resist", &UserGuardian::GetResistBranchBonus, &GuardianModel::ConfigResistBranch},
    {"up_crit", &UserGuardian::GetCritBonus, &GuardianModel::ConfigCritical},
    {"up_penetration", &UserGuardian::GetArmorPenetrationBonus, &GuardianModel::ConfigArmorPenetration},
    {"bonus_skill", &UserGuardian::GetSkillBonus, &GuardianModel::ConfigBonusSkill},
    {"reduce_damage", &UserGuardian::GetReduceDamage, &GuardianModel::ConfigReduceDamage},
}};

// Rounds in hundredths of a per cent: 0.12346 becomes 1235 and then 12.35, while 0.05 gives just
// 5.
std::string PercentOf(float fraction) { return fmt::to_string(std::nearbyint(fraction * 10000) / 100); }

std::string getTextByPassive(const GuardianModel& model, int passive) {
  constexpr int kTooltipOrder[] = {0, 1, 4, 2, 5, 3, 6, 7};
  std::string text = fmt::format("<color=#00FFFF>{}</color>", Localised("up_passive_guardian"));
  for (const int row : kTooltipOrder) {
    const GuardianStat& stat = kGuardianStats[row];
    const std::vector<float>& gains = model.*stat.perPassive;
    // Passives count from 1, so passive 3 reads gains[2], and 0 must not be passed. A list too
    // short for the passive counts as no gain, and the line is left out.
    const float percent = passive <= std::ssize(gains) ? 100 * gains[passive - 1] : 0;
    if (percent <= 0) continue;
    text +=
        fmt::format("\n - {}: <color=#00FF00>{:g}%/{}</color>", Localised(stat.textKey), percent, Localised("level"));
  }
  return text;
}

}  // namespace vorn
