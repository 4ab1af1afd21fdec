#include "ui/name_rule.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

/// Every refusal has a text, even the one that no field lets a player reach, as each field keeps no more characters
/// than its rule allows.
TEST(NameRule, EveryRefusalHasAText) {
  Game game;
  using enum NameRule::Fault;
  for (const NameRule& rule : {kPlayerName, kGuildRename, kGuildFounding}) {
    EXPECT_EQ(rule.FaultOf("Bartholomäusfüßen"), TooLong) << "seventeen characters";
    EXPECT_EQ(rule.FaultOf("Bartholomäusfüße"), None) << "sixteen characters";
    for (const NameRule::Fault fault : {Missing, TooShort, TooLong, ForbiddenWord, Space}) {
      const char* key = rule.TextOf(fault);
      ASSERT_NE(key, nullptr);
      EXPECT_NE(Localised(key), key);
    }
  }
}

}  // namespace
}  // namespace vorn
