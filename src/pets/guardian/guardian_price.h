#pragma once

namespace vorn {

struct UserGuardian;

/// The price of one of a guardian's upgrades.
struct GuardianPrice {
  /// Each of these prices the step after the guardian's present one.
  static GuardianPrice OfLevel(const UserGuardian& guardian);
  static GuardianPrice OfPassive(const UserGuardian& guardian, int passive);
  static GuardianPrice OfEvolve(const UserGuardian& guardian);

  /// False, after a bubble that says what is short.
  bool CheckAffordable(const UserGuardian& guardian) const;

  int gold = 0;
  int fruit = 0;
  int flower = 0;
  /// The guardian's own.
  int pieces = 0;
};

}  // namespace vorn
