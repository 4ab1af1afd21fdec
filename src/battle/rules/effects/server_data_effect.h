#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/base/shared.h"

namespace vorn {

struct ServerDataEffect;
class ServerUserData;
class UserPet;

/// Who places an effect. The parameter maps are shared with the configuration and never written.
struct EffectOrigin {
  Shared<ServerDataEffect> Make(const JsonMap& data, int turn) const;
  /// A record that lasts the "turn" of its parameters.
  Shared<ServerDataEffect> Make(const JsonMap& data) const;
  void Attach(ServerUserData& target, int effectId, const JsonMap& data) const;
  /// Attaches every entry of an "attach_effect" map.
  void AttachAll(ServerUserData& target, const JsonMap& entries, int extraTurns = 0) const;

  ServerUserData* source;
  int petId;
  int skillId;
};

/// One timed effect on a fighter.
struct ServerDataEffect {
  /// The `Turn` of an effect that ended in the last turn update and is reported once more.
  static constexpr int kJustExpired = std::numeric_limits<int32_t>::min();

  ServerDataEffect(int turn, ServerUserData& source, int petId, int skillId, JsonMap dataEffect);

  bool IsActive() const { return Turn > 0; }
  EffectOrigin Origin() const { return OriginFrom(*ServerUserDataSource); }
  /// This effect's pet and skill in the hands of another fighter.
  EffectOrigin OriginFrom(ServerUserData& source) const { return {&source, PetIdSource, SkillIdSource}; }
  /// The parameter "attach_effect".
  JsonMap FollowUps() const;
  /// Count, or 1 before the first stack.
  int Stacks() const { return Count == 0 ? 1 : Count; }

  // What the placing pet or guardian brings; 0 when there is none.
  Shared<UserPet> SourcePet() const;
  ClampedInt GetStarSource() const;
  int GetLevelSource() const;
  ClampedInt GetLevelSkillGuardian() const;

  // A parameter and its growth with the source's stars or levels.
  float PercentByStar(std::string_view base, std::string_view growth) const;
  float FractionByStar(std::string_view base, std::string_view growth) const;
  float PercentByGuardianLevel(std::string_view base, std::string_view growth) const;
  /// What XUYEN_THAU takes from its bearer instead of a heal.
  int LossInPlaceOfHeal(int64_t heal) const;

  /// Turns of the bearer left.
  int Turn;
  // What the last turn update did to the bearer; all but Buff are reported once.
  int64_t Damage = 0;
  int64_t Buff = 0;
  int Mana = 0;
  int Angry = 0;
  int PercentCritical = 0;
  int PercentBungNo = 0;
  /// Never null: fighters outlive their effects.
  ServerUserData* ServerUserDataSource;
  int PetIdSource;
  int SkillType = 0;
  int SkillIdSource;
  /// The effect was used up; reported once.
  bool StatusActive = false;
  JsonMap DataEffect;
  /// The result of the last damage tick; reported once.
  RealtimeObject CustomData;
  int Count = 0;
  int CountActive = 1;
  /// BAT_DIET has held its bearer and revives it at the next change of turn.
  bool ActiveUndying = false;
  /// HINH_NHAN has absorbed a hit.
  bool DataHinhNhan = false;
};

struct EffectSlot {
  int id;
  Shared<ServerDataEffect> effect;
};
/// Effects by id, in the order in which the ids first came.
using EffectTable = std::vector<EffectSlot>;

}  // namespace vorn
