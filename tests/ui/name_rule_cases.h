#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "boot/localised.h"
#include "tests/support/game.h"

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

/// A screen that takes a name: how a name is typed into it and confirmed, the command that sends it, and the name as
/// the server keeps it.
struct NameForm {
  std::string command;
  std::function<void(const std::string& typed)> propose;
  std::function<std::string()> kept;
};

/// Proposes each case in turn: a refused name is told by its bubble and sends nothing, and a taken one is kept by the
/// server as the field keeps it. The holdings are the server's after all of them.
inline void ExpectEveryNameCase(Game& game, const NameForm& form) {
  for (const NameCase& name : kNameCases) {
    const int sent = game.Requests().Count(form.command);
    form.propose(name.typed);
    game.Settle();
    if (name.refusal) {
      EXPECT_EQ(game.LastBubble(), Localised(name.refusal)) << name.why;
      EXPECT_EQ(game.Requests().Count(form.command), sent) << name.why;
      continue;
    }
    EXPECT_EQ(game.LastBubble(), Localised("change_name_success")) << name.why;
    EXPECT_EQ(form.kept(), name.kept) << name.why;
  }
  game.ExpectStockMatchesServer();
}

}  // namespace vorn
