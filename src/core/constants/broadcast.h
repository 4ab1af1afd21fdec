#pragma once

#include <string>

namespace vorn {

/// A broadcast's values are text keys, which each reader puts in its own words, or literals, such as a player's name,
/// which end with this mark.
inline constexpr const char* kBroadcastLiteralMark = "bc_vorngames";

inline std::string BroadcastLiteral(const std::string& text) { return text + kBroadcastLiteralMark; }

}  // namespace vorn
