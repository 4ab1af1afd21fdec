#pragma once

#include "core/clamped.h"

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

  ClampedInt gold;
  ClampedInt fruit;
  ClampedInt flower;
  /// The guardian's own.
  ClampedInt pieces;
};

}  // namespace vorn
