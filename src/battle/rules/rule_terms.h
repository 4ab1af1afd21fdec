#pragma once

// The vocabulary of the rules' own source files. A server re-verifies the battle logs, so every formula stays in single
// precision and keeps the order of its operations.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/constants/effect_constant.h"
#include "core/constants/game_constants.h"
#include "core/constants/properties_key.h"
#include "core/constants/server_key.h"
#include "core/constants/skill_config_param.h"
#include "core/json.h"
#include "core/utilities/parsing.h"
#include "core/whole_numbers.h"

namespace vorn {

using Fx = EffectConstant;
using Param = SkillConfigParam;
using Property = PropertiesKey;
using Wire = ServerKey;

/// The "buff" of an action that healed nothing.
inline constexpr int64_t kNoHeal = std::numeric_limits<int32_t>::min();

// Parameters that have no shared constant.
inline constexpr const char* kMaxCountParam = "max";

// The line-up slots that hold no support pet.
inline constexpr const char* kMainSlot = "main";
inline constexpr const char* kGuardianSlot = "guardian";

inline int64_t TruncToLong(double value) { return ToWhole<int64_t>(value); }
inline int64_t FloorToLong(double value) { return ToWhole<int64_t>(std::floor(value)); }
/// The low 32 bits, as a sum of 32-bit integers would have left them.
constexpr int WrapToInt(int64_t value) { return static_cast<int32_t>(value); }
constexpr int64_t WrappingSum(int64_t a, int64_t b) { return static_cast<uint64_t>(a) + static_cast<uint64_t>(b); }

/// A percentage parameter as a fraction.
inline float Fraction(const JsonMap& data, std::string_view key) { return data.GetFloat(key) / 100; }

/// A parameter that grows with stars or levels, in per cent.
template <WholeOperand Steps>
float GrownPercent(const JsonMap& data, std::string_view base, std::string_view growth, const Steps& steps) {
  return data.GetFloat(base) + data.GetFloat(growth) * static_cast<float>(steps);
}

/// The same as a fraction. Each term is divided on its own, which rounds differently from GrownPercent / 100.
template <WholeOperand Steps>
float GrownFraction(const JsonMap& data, std::string_view base, std::string_view growth, const Steps& steps) {
  return Fraction(data, base) + Fraction(data, growth) * static_cast<float>(steps);
}

inline bool EitherPositive(const JsonMap& data, std::string_view base, std::string_view growth) {
  return data.GetFloat(base) > 0 || data.GetFloat(growth) > 0;
}

/// Whether a list of element letters holds that one, or "all".
inline bool ListsBranch(const JsonList& branches, std::string_view branch) {
  return branches.Contains("all") || branches.Contains(branch);
}

/// The effect id that a key of an "attach_effect" map names; 0 for a word.
inline int EffectIdOf(std::string_view key) { return GameUtilities::ParseStringToInt(key).Value(); }

/// The first entry at which `passes` accepts the sum of the "percent" values so far, or null.
template <class Passes>
const JsonEntry* PickByRunningSum(const JsonMap& entries, Passes passes) {
  float sum = 0;
  for (const JsonEntry& entry : entries) {
    sum += entry.value.AsMap().GetFloat(Param::PERCENT);
    if (passes(sum)) return &entry;
  }
  return nullptr;
}

inline void AddHeal(int64_t& buff, int64_t gain) { buff = (buff == kNoHeal ? 0 : buff) + gain; }

}  // namespace vorn
