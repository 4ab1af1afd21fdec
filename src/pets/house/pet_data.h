#pragma once

#include "core/clamped.h"
#include "engine/base/shared.h"

namespace vorn {

class UserPet;
struct PetModel;

/// A pet of the catalogue together with the player's record of it, if there is one.
struct PetData {
  int Piece() const;
  ClampedInt Star() const;
  bool Owned() const;

  Shared<PetModel> PetModel_;
  Shared<UserPet> UserPet_;
};

}  // namespace vorn
