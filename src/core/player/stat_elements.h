#pragma once

#include <array>

#include "core/constants/pet_branch.h"

namespace vorn {

/// The order in which stats run over the elements. Float sums depend on it, and ARRAY_ALL_BRANCH has another.
inline constexpr std::array kStatElements = {PetBranch::Fire,  PetBranch::Earth, PetBranch::Thunder,
                                             PetBranch::Water, PetBranch::Light, PetBranch::Dark};

}  // namespace vorn
