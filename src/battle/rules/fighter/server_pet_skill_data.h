#pragma once

#include "engine/base/shared.h"

namespace vorn {

struct SkillModel;

/// One skill that a fighter can use, and its cooldown in the fighter's own turns.
struct ServerPetSkillData {
  void UpdateCooldown() { Cooldown = Cooldown > 1 ? Cooldown - 1 : 0; }
  void ResetCooldown() { Cooldown = DefaultCooldown; }

  int PetId = 0;
  Shared<SkillModel> skillModel;
  int Cooldown = 0;
  int DefaultCooldown = 0;
};

}  // namespace vorn
