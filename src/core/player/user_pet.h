#pragma once

#include <string_view>
#include <vector>

#include "core/clamped.h"
#include "core/config/pet_model.h"
#include "core/json.h"
#include "core/number_map.h"
#include "core/player/equip_bonus.h"
#include "engine/base/shared.h"

namespace vorn {

/// One pet of a collection, owned or held only in pieces, with the stats that the screens show for it. The battle has
/// stat formulas of its own.
class UserPet {
 public:
  UserPet();
  /// A bare pet of a type: no stars, skills, runes or equipment.
  UserPet(int id, int level);
  explicit UserPet(const JsonMap& dataPet);

  int Skin() const { return (ClampedInt(Enhance) + 1).Value(); }
  int Piece() const { return piece; }
  /// Also refreshes prioritizeValue.
  void SetPiece(int value);

  void createNewEquipBonus();
  /// Sums Equip again after it has changed. powerValue is not refreshed.
  void updateEquip();
  /// The live factor; ReduceDamage is the copy taken at the last updateEquip.
  float GetReduceDamage() const;
  ObscuredIntMap GetEquipSet() const;

  // Stats, computed afresh on each call; 0 for a pet without a type record.
  /// The value grown by level, evolve and star.
  float calculationValue(float value) const;
  float getBonusRuneByType(std::string_view typeRune) const;
  int GetBloodAfterBonus() const;
  int GetDamageAfterBonus() const;
  float GetArmorAfterBonus() const;
  float GetCriticalAfterBonus() const;
  float GetArmorPenetrationAfterBonus() const;
  float GetPointArmorPenetrationAfterBonus() const;
  ObscuredIntMap GetResistAfterBonus() const;
  float GetTotalResistAfterBonus() const;
  int GetPower() const;
  void UpdatePowerValue() { powerValue = GetPower(); }
  void SetPowerValue(int value) { powerValue = value; }

  // Sorting keys. They are floats, so pets of one grade with nearly the same power tie.
  void updatePrioritizeValue();
  float PrioritizeValue() const { return prioritizeValue + static_cast<float>(powerValue); }
  ClampedInt PrioritizeAwaken() const;
  float PrioritizeBagItem() const;

  /// The pet's entry in a line-up request or battle set-up.
  JsonMap ToDictionary() const;
  /// {"<id>": 0}: the item data that shows the pet's piece icon.
  JsonMap IdToDictionary() const;
  /// A copy to preview an upgrade on. It shares Equip, equipBonus, LevelSkill and Rune with this pet.
  Shared<UserPet> DeepCopy() const;

  /// The pet type.
  int Id = 0;
  /// Never set.
  int PetId = 0;
  ClampedInt Level;
  /// The steps that the pet's stats have grown by since level 1, counted in floats: a record's level may lie anywhere
  /// in an int's range.
  float LevelSteps() const { return static_cast<float>(Level) - 1; }
  ClampedInt Star;
  int Enhance = 0;
  /// 1 when owned, 0 when only pieces are held.
  int Stat = 0;
  ClampedInt Evolve;
  /// The state of the story reward.
  int AlreadyReceived = 0;
  float ReduceDamage = 1;
  float prioritizeValue = 0;
  int powerValue = 0;
  bool Load = true;
  bool IsPetMain = false;
  ObscuredIntMap LevelSkill;
  ObscuredIntMap Rune;
  /// Slot to equipment id.
  JsonMap Equip;
  Shared<EquipBonus> equipBonus;
  Shared<PetModel> PetMod;
  int LevelBranchSoul = 0;

 private:
  bool hasStats() const { return PetMod && equipBonus; }
  float percentageStat(float base, std::string_view runeKind, float flatBonus, float percentBonus) const;
  float resistOf(std::string_view branch) const;
  int rarityPriority() const;

  int piece = 0;
};

/// The power of a team as its line-up shows it: its pets' powers added up, held at the largest int.
int TeamPowerOf(const std::vector<UserPet>& pets);

}  // namespace vorn
