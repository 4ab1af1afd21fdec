#pragma once

#include <string_view>

namespace vorn {

/// What a player's or a guild's name may be: a length in characters between two bounds, no space and no forbidden word.
/// The kinds of name differ only in their bounds and in what is said of a missing one; every screen that takes a name
/// asks here, so that none accepts what another refuses.
struct NameRule {
  /// The rule that a name breaks, in the order in which they are tried.
  enum class Fault { None, Missing, TooShort, TooLong, ForbiddenWord, Space };

  /// The bounds, in characters.
  int shortest;
  int longest;
  /// The key of the text that says that no name was given.
  const char* missingText;

  Fault FaultOf(std::string_view name) const;
  bool IsLongEnough(std::string_view name) const;
  /// The key of the text that a screen shows for the fault; null for none.
  const char* TextOf(Fault fault) const;
  /// The key of the text that says why the name is refused; null when it is not.
  const char* RefusalOf(std::string_view name) const { return TextOf(FaultOf(name)); }
};

/// A player's own name, which the profile and the popup at the tutorial's end change.
inline constexpr NameRule kPlayerName{.shortest = 4, .longest = 16, .missingText = "name_must_length_4"};
/// A guild's name as its master changes it.
inline constexpr NameRule kGuildRename{.shortest = 4, .longest = 16, .missingText = "input_your_guild_name"};
/// A guild's name as it is founded, which asks no least length beyond having one.
inline constexpr NameRule kGuildFounding{.shortest = 1, .longest = 16, .missingText = "input_your_guild_name"};

}  // namespace vorn
