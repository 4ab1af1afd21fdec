/*
 * Turns an item's stats and a set's bonuses into localised lines of text. EquipStatLines passes
 * each stat through a collector that drops zeros and merges equal resistances, while SetBonusLines
 * joins a value and a label that are both looked up through one table of stats.
 */
#include "pets/tooltips/equip_texts.h"

#include <algorithm>
#include <array>

#include "boot/localised.h"
#include "core/config/equip_model.h"
#include "core/player/stat_elements.h"

namespace vorn {
namespace {

// Slots count from 1, so the order matters: slot 1 is the weapon and slot 6 the artifact.
constexpr std::array kSlotNames = {"equip_weapon",    "equip_armor",    "equip_shoe",
                                   "equip_accessory", "equip_treasure", "equip_artifact"};
/// In the order of `kStatElements`.
constexpr std::array kResistNames = {"up_resist_fire",  "up_resist_earth", "up_resist_thunder",
                                     "up_resist_water", "up_resist_light", "up_resist_dark"};

constexpr const char* kReduceDamage = "reduce_damage";

struct BonusStat {
  const char* key;
  const char* label;
  bool inPercent;
};

// Maps the keys of a set bonus to their labels. A flat stat and its percentage may share a label,
// as "damage" and "percent_damage" do, and then only the percent sign tells them apart.
constexpr BonusStat kBonusStats[] = {
    {"hp", "up_hp", false},
    {"damage", "up_damage", false},
    {"armor", "up_armor", false},
    {"critical", "up_crit", true},
    {"armor_penetration", "up_penetration", false},
    {kReduceDamage, kReduceDamage, true},
    {"percent_damage", "up_damage", true},
    {"percent_hp", "up_hp", true},
    {"percent_armor", "up_armor", true},
    {"percent_resist_branch", "up_resist", true},
};

/// Collects the lines of the values that are not 0.
struct Lines {
  template <class Number>
  void Add(Number value, const char* unit, const char* label, const char* sign = "+") {
    // A critical value of 12 becomes "+ 12%" followed by its label. A value of 0 adds no line.
    if (value != 0) all.push_back(fmt::format("{} {}{} {}", sign, value, unit, Localised(label)));
  }

  // If all elements equal fire, one line covers them: 5 everywhere gives a single "+ 5" with the
  // general label, and 0 everywhere gives none. With 5 for fire and 0 for the rest, just the fire
  // line appears.
  void AddResists(const ObscuredFloatMap& resist) {
    const float fire = resist.Get(PetBranch::Fire);
    const auto isLikeFire = [&](const char* element) { return resist.Get(element) == fire; };
    if (std::all_of(kStatElements.begin(), kStatElements.end(), isLikeFire)) return Add(fire, "", "up_resist");
    for (size_t i = 0; i < kStatElements.size(); ++i) Add(resist.Get(kStatElements[i]), "", kResistNames[i]);
  }

  std::vector<std::string> all;
};

// Formats the value under the first key: {"critical": 8} gives "+ 8%" and {"hp": 100} gives "+
// 100". Damage reduction carries no plus sign.
std::string getValueStringBonus(const JsonMap& bonus) {
  const std::string key = bonus.FirstKey();
  const auto isPercentage = [&](const BonusStat& stat) { return stat.inPercent && key == stat.key; };
  const bool inPercent = std::any_of(std::begin(kBonusStats), std::end(kBonusStats), isPercentage);
  return (key == kReduceDamage ? "" : "+ ") + bonus.GetString(key) + (inPercent ? "%" : "");
}

// Returns the label of the first table row whose key the bonus holds, or nothing for an unknown
// stat. The value comes from the bonus's first key instead, so the two belong together when a
// bonus holds one stat.
std::string getStringBonus(const JsonMap& bonus) {
  for (const BonusStat& stat : kBonusStats) {
    if (bonus.ContainsKey(stat.key)) return Localised(stat.label);
  }
  return "";
}

}  // namespace

std::string EquipSlotName(int slot) {
  return slot >= 1 && slot <= std::ssize(kSlotNames) ? Localised(kSlotNames[slot - 1]) : "";
}

// The order of the calls is the order of the lines. Both kinds of armor penetration use the same
// label and stay separate lines when both are present.
std::vector<std::string> EquipStatLines(const EquipModel& equip) {
  Lines lines;
  lines.Add(equip.Hp, "", "up_hp");
  lines.Add(equip.Damage, "", "up_damage");
  lines.Add(equip.Critical, "%", "up_crit");
  lines.Add(equip.ArmorPenetration, "", "up_penetration");
  lines.Add(equip.PointArmorPenetration, "", "up_penetration");
  lines.Add(equip.Armor, "", "up_armor");
  lines.Add(equip.PercentHp, "%", "up_hp");
  lines.Add(equip.PercentDamage, "%", "up_damage");
  lines.Add(equip.PercentArmor, "%", "up_armor");
  lines.Add(equip.ReduceDamage, "%", kReduceDamage, "");
  lines.AddResists(equip.ResistBranch);
  lines.Add(equip.PercentResistBranch, "%", "up_resist");
  return lines.all;
}

std::vector<std::string> SetBonusLines(const JsonMap& bonuses) {
  std::vector<std::string> lines;
  for (const char* key : {"bonus1", "bonus2", "bonus3"}) {
    const JsonMap bonus = bonuses.GetDictionary(key);
    // A missing or empty bonus is skipped, so the result may have fewer than three lines.
    if (!bonus.IsNullOrEmpty()) lines.push_back(getValueStringBonus(bonus) + " " + getStringBonus(bonus));
  }
  // A pet that wears no pair of one set still shows the block, which then says how a bonus is had.
  if (lines.empty()) lines.push_back(Localised("set_equip_none"));
  return lines;
}

}  // namespace vorn
