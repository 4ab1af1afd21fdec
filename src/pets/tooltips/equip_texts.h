#pragma once

// How equipment is put into words.

#include <string>
#include <vector>

#include "core/json.h"

namespace vorn {

struct EquipModel;

/// Empty for a slot that does not exist.
std::string EquipSlotName(int slot);
/// One line for each stat that the item has.
std::vector<std::string> EquipStatLines(const EquipModel& equip);
/// One line for each of the first three set bonuses, or one that says there is none.
std::vector<std::string> SetBonusLines(const JsonMap& bonuses);

}  // namespace vorn
