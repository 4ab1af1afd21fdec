#pragma once

#include "core/clamped.h"
#include "core/json.h"

namespace vorn {

class UserPet;

/// The stats that the awakening screen promises for a star. They are not those of `UserPet`: enhancement counts, the
/// base is floored before the runes, equipment adds only its flat bonuses, and the resistance is that against the one
/// element which the pet beats.
struct AwakenStats {
  static AwakenStats At(const UserPet& pet, ClampedInt star);
  /// In the form that `EffectTextUpgrade` takes.
  JsonMap GainsSince(const AwakenStats& before) const;

  ClampedInt hp;
  ClampedInt damage;
  ClampedInt armor;
  ClampedInt resist;
};

}  // namespace vorn
