/*
 * Sums what a pet's equipment gives. ParseData adds the stats of each piece and counts the pieces
 * by set key, PairPieces turns the counts into pairs, and each pair may bring one bonus from the
 * configured table through AddValueBonus. The totals are added to, not replaced, so ResetData must
 * come first when a fresh sum is wanted.
 */
#include "core/player/equip_bonus.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "core/config/data_upgrade_config.h"
#include "core/config/equip_model.h"
#include "core/constants/properties_key.h"
#include "core/hooks.h"
#include "core/player/stat_elements.h"
#include "core/utilities/records.h"
#include "core/vorn_logger.h"

namespace vorn {
namespace {

using Key = PropertiesKey;
/// Set key to pieces, the best grade first.
using SetCounts = std::map<int, int, std::greater<>>;

// A set key is quality x 100 + star, so 504 is quality 5 with star 4.
constexpr int kSetKeysPerQuality = 100;
constexpr int kLowestSetKey = 304;
constexpr int kHighestSetKey = 1000;
/// Holds the leftovers, none, when every piece has a partner.
constexpr int kNoSingle = 999999;

float DamageTakenFactor(ClampedInt reductionPercent) { return static_cast<float>(reductionPercent) / -100 + 1; }

/// Pairs the pieces of each grade and credits all that are left over to the lowest grade that has one.
SetCounts PairPieces(const SetCounts& worn) {
  // With three pieces of 505 and one of 504, 505 keeps 2 and the two leftovers make a pair at 504,
  // the lower grade.
  SetCounts sets;
  int leftovers = 0;
  int lowestSingle = kNoSingle;
  int lowestOdd = 0;
  for (const auto& [key, count] : worn) {
    // Pieces below the lowest set key count for nothing, not even as leftovers.
    if (key < kLowestSetKey) continue;
    leftovers += count % 2;
    if (count == 1) {
      lowestSingle = std::min(lowestSingle, key);
      continue;
    }
    sets[key] = count - count % 2;
    // Keys come in descending order, so the last one stored here is the lowest.
    if (count % 2 != 0) lowestOdd = key;
  }
  sets[lowestOdd != 0 && lowestOdd < lowestSingle ? lowestOdd : lowestSingle] += leftovers;
  return sets;
}

void ReportUnknownEquipment(int id) {
  Hooks::LogEvent("error_parse_data_equip_check_equip_module", {{Key::ID, id}});
  const std::string description = GameExtension::ExceptionToLog(std::out_of_range(fmt::format("No equipment {}", id)));
  Hooks::LogEvent("error_parse_data_equip", {{"log", description}});
  Hooks::InsertLogError("bonusequip_parsedata_" + description);
}

}  // namespace

void EquipBonus::ResetData() {
  // The assignment below replaces every field, so the handle to the active sets is held here and
  // put back.
  const JsonMap activeSets = DataBonusSet;
  *this = EquipBonus();
  DataBonusSet = activeSets;
}

void EquipBonus::ParseData(const JsonMap& bonusEquip) {
  // Made only when absent, to keep resistances already summed; SetEquip starts anew with each
  // parse.
  if (!ResistBranch) ResistBranch = ObscuredFloatMap::New();
  SetEquip = ObscuredIntMap::New();

  SetCounts worn;
  for (const auto& [slot, value] : bonusEquip) {
    const int id = value.ToInt().Value();
    if (id < 1) continue;
    const Shared<EquipModel> model = GameUtilities::GetEquipModelById(id);
    // Pieces handled before the unknown id stay in the totals, but no set is counted, and
    // DataBonusSet keeps its earlier content.
    if (!model) return ReportUnknownEquipment(id);
    addPiece(*model);
    ++worn[(model->Quality * kSetKeysPerQuality + model->Star).Value()];
  }

  // Must be empty before the loop, since its count numbers the bonuses.
  DataBonusSet = JsonMap::New();
  for (const auto& [key, count] : PairPieces(worn)) {
    SetEquip.Set(std::to_string(key), count);
    // The kNoSingle entry lies above the highest key, so it is never looked up. Halving drops an
    // odd piece: 3 pieces give one pair.
    if (key <= kHighestSetKey) addSetBonuses(key, count / 2);
  }
}

void EquipBonus::addPiece(const EquipModel& model) {
  Armor += model.Armor;
  ArmorPenetration += model.ArmorPenetration;
  PointArmorPenetration += model.PointArmorPenetration;
  Damage += model.Damage;
  Hp += model.Hp;
  PercentHp += static_cast<float>(model.PercentHp);
  PercentDamage += static_cast<float>(model.PercentDamage);
  PercentArmor += model.PercentArmor;
  PercentResistBranch += model.PercentResistBranch;
  Critical += model.Critical;
  ReduceDamage *= DamageTakenFactor(model.ReduceDamage);
  MergeResistBranch(model.ResistBranch);
}

void EquipBonus::addSetBonuses(int setKey, int pairs) {
  const JsonMap table = DataUpgradeConfig::GetBonusEquip(setKey / kSetKeysPerQuality, setKey % kSetKeysPerQuality);
  for (int pair = 0; pair < pairs; ++pair) {
    // The numbering runs on across grades: after two pairs of a better set, this one's first pair gives "bonus3".
    const std::string name = fmt::format("bonus{}", DataBonusSet.Count() + 1);
    // A name that the table lacks is not recorded, so the count stands still and the next pair
    // asks for the same name.
    if (const JsonMap bonus = table.GetDictionary(name)) {
      AddValueBonus(bonus);
      DataBonusSet.Set(name, bonus);
    }
  }
}

void EquipBonus::AddValueBonus(const JsonMap& dataBonus) {
  ClampedInt value;
  // Also stores the stat in value when the key is there, so the order of the tests below decides
  // which stat of an entry counts.
  const auto holds = [&](std::string_view key) {
    if (!dataBonus.ContainsKey(key)) return false;
    value = getValueBonus(dataBonus, key);
    return true;
  };

  if (holds(Key::HP)) {
    Hp += value;
  } else if (holds(Key::DAMAGE)) {
    Damage += value;
  } else if (holds(Key::ARMOR)) {
    Armor += static_cast<float>(value);
  } else if (holds(Key::PERCENT_HP)) {
    PercentHp += static_cast<float>(value);
  } else if (holds(Key::PERCENT_DAMAGE)) {
    PercentDamage += static_cast<float>(value);
  } else if (holds(Key::PERCENT_ARMOR)) {
    PercentArmor += static_cast<float>(value);
  } else if (holds(Key::CRITICAL)) {
    // In hundredths of a point, like the penetration, but here only whole points count.
    const ClampedInt wholePoints = value / 100;
    Critical += static_cast<float>(wholePoints);
  } else if (holds(Key::ARMOR_PENETRATION)) {
    ArmorPenetration += static_cast<float>(value) / 100;
  } else if (holds(Key::REDUCE_DAMAGE)) {
    ReduceDamage *= DamageTakenFactor(value);
  } else if (holds(Key::PERCENT_RESIST)) {
    PercentResistBranch += value;
  }
}

void EquipBonus::MergeResistBranch(const ObscuredFloatMap& resist) {
  for (const char* branch : kStatElements) {
    const float added = resist.Get(branch);
    // Skipping zeros avoids entries for elements that no piece raises. Keys outside kStatElements
    // are not merged.
    if (added != 0) ResistBranch.Set(branch, added + ResistBranch.Get(branch));
  }
}

JsonMap EquipBonus::ToDictionary() const {
  return {{Key::HP, Hp},
          {Key::DAMAGE, Damage},
          {Key::CRITICAL, Critical},
          {Key::ARMOR, Armor},
          {Key::ARMOR_PENETRATION, ArmorPenetration},
          {Key::RESIST_BRANCH, ResistBranch ? ResistBranch.ToNumbers() : JsonMap()}};
}

}  // namespace vorn
