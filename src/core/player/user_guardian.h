#pragma once

#include <vector>

#include "core/config/guardian_model.h"
#include "core/holdings.h"
#include "core/json.h"
#include "engine/base/shared.h"

namespace vorn {

/// One guardian of a collection or of a fighter, with the bonuses that its passives give.
struct UserGuardian {
  /// Guardian 1 at level 30, for callers that go on to overwrite its fields.
  UserGuardian();
  explicit UserGuardian(const JsonMap& dataPet);

  // Whatever the type record lacks counts 0.
  float GetCritBonus() const;
  float GetArmorBonus() const;
  float GetArmorPenetrationBonus() const;
  float GetSkillBonus() const;
  float GetResistBranchBonus() const;
  float GetReduceDamage() const;
  float GetDamageBonus() const;
  float GetHpBonus() const;

  /// The guardian's entry in a line-up; without Stat and Piece.
  JsonMap ToDictionary() const;
  RealtimeObject ToSFSObjectLog() const;
  /// Writes the bonus sums to the log.
  void Test() const;

  /// Changing it does not change guardianModel.
  int Id = 1;
  ClampedInt Level{30};
  int Evolve = 1;
  /// 1 when owned.
  int Stat = 0;
  int LevelPassive1 = 2;
  int LevelPassive2 = 2;
  int LevelPassive3 = 2;
  int LevelPassive4 = 2;
  HeldInt Piece;
  Shared<GuardianModel> guardianModel;

 private:
  using BonusList = std::vector<float> GuardianModel::*;
  float bonusAt(BonusList list, int index) const;
  float passiveSum(BonusList list) const;
};

}  // namespace vorn
