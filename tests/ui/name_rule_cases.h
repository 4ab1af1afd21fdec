#pragma once

#include <string>

namespace vorn {

/// A name that a screen which takes one is given: the player's and the guild's screens all refuse and take the same,
/// and the server takes whatever they send.
struct NameCase {
  std::string typed;
  /// The key of the bubble that refuses it; null when it is taken.
  const char* refusal;
  const char* why;
  /// What the field keeps of it, when that is less.
  std::string kept = typed;
};

/// Counted by character, never by byte or UTF-16 unit.
inline const NameCase kNameCases[] = {
    {"Zoë", "name_must_length_4", "three characters in four bytes"},
    {"Zoëy", nullptr, "four characters in five bytes"},
    {"🦊ab", "name_must_length_4", "three characters in four UTF-16 units"},
    {"🦊Kit", nullptr, "four characters, one of them an emoji"},
    {"Grünwaldschütze1", nullptr, "sixteen characters in eighteen bytes"},
    {"Bartholomäusfüßen", nullptr, "seventeen characters, of which the field keeps sixteen", "Bartholomäusfüße"},
    {"Al ex", "name_contain_blank", "a space"},
    {"BigIdiot", "name_contain_bad_word", "a forbidden word"},
};

}  // namespace vorn
