/*
 * Lists the clip names for pet skeletons, which must match the names in the skeleton data exactly.
 */
#pragma once

namespace vorn {

/// Names of the pet skeletons' clips.
struct SpineAnimationKey {
  static constexpr const char* NORMAL = "normal";
  static constexpr const char* SEAL = "seal";
  static constexpr const char* UNSEAL = "unseal";
  static constexpr const char* AWAKE = "awake";
  static constexpr const char* BEAT = "beat";
  static constexpr const char* SHOOT = "shoot";
  static constexpr const char* HURT = "hurt";
  static constexpr const char* DIE = "die";
  static constexpr const char* UNDYING = "undying";
  // The two numbered skills are finished names, and "spec_skill" below has no number, so it falls
  // outside that pattern.
  static constexpr const char* SKILL_1 = "skill_1";
  static constexpr const char* SKILL_2 = "skill_2";
  static constexpr const char* BUFF = "buff";
  static constexpr const char* SPEC_SKILL = "spec_skill";
};

}  // namespace vorn
