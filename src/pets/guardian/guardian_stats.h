#pragma once

#include <array>
#include <string>
#include <vector>

namespace vorn {

struct GuardianModel;
struct UserGuardian;

inline constexpr int kGuardianStages = 4;

/// One of the bonuses that a guardian gives its team, as a fraction.
struct GuardianStat {
  const char* textKey;
  float (UserGuardian::*total)() const;
  /// What each level of the four passives adds.
  std::vector<float> GuardianModel::*perPassive;
};

/// In the order of the screens' rows.
extern const std::array<GuardianStat, 8> kGuardianStats;

/// The fraction in per cent, to two decimals and without trailing zeros.
std::string PercentOf(float fraction);
/// Lists what each level of passive 1 to 4 gives.
std::string getTextByPassive(const GuardianModel& model, int passive);

}  // namespace vorn
