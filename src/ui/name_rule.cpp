/*
 * Tries a name against the rule's checks in a fixed order, stops at the first that fails, and maps
 * each fault to the key of its text.
 */
#include "ui/name_rule.h"

#include <string>

#include "boot/language_helper.h"
#include "core/constants/game_constants.h"
#include "core/utilities/text.h"

namespace vorn {

namespace {

bool hasForbiddenWord(std::string_view name) {
  // The verdict is read from the returned text: it contains `BAD_WORD` when the name is refused.
  return LanguageHelper::CheckBadWord(name).find(GameConstants::BAD_WORD) != std::string::npos;
}

}  // namespace

NameRule::Fault NameRule::FaultOf(std::string_view name) const {
  if (name.empty()) return Fault::Missing;
  const int length = Utf8::Length(name);
  if (length < shortest) return Fault::TooShort;
  if (length > longest) return Fault::TooLong;
  // Tried before the space, so a name with both faults is refused for the word.
  if (hasForbiddenWord(name)) return Fault::ForbiddenWord;
  if (name.find(' ') != std::string_view::npos) return Fault::Space;
  return Fault::None;
}

bool NameRule::IsLongEnough(std::string_view name) const { return !name.empty() && Utf8::Length(name) >= shortest; }

const char* NameRule::TextOf(Fault fault) const {
  switch (fault) {
    case Fault::None:
      return nullptr;
    case Fault::Missing:
      return missingText;
    case Fault::TooShort:
      // Shared by every rule, but a rule with a least length of 1 never gets here: an empty name
      // is already `Missing`.
      return "name_must_length_4";
    case Fault::TooLong:
      return "name_too_long";
    case Fault::ForbiddenWord:
      return "name_contain_bad_word";
    case Fault::Space:
      return "name_contain_blank";
  }
  return nullptr;
}

}  // namespace vorn
