// The battle between two sides that a realtime server hosts.

#include <gtest/gtest.h>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/variants/server_game_logic_versus.h"
#include "core/constants/server_command.h"
#include "core/player/user_pet.h"
#include "tests/support/tables.h"

namespace vorn {
namespace {

// Both sides get the same pet, level and stars, so they start with equal hit points and a test can
// tip the balance by itself.
ServerGameLogicVersus::Side side(const std::string& name, bool isBot = false) {
  const JsonMap main{{"id", 5005}, {"pet_id", 5005}, {"stat", 1}, {"level", 30}, {"star", 3}};
  return {.UserName = name,
          .UserId = name,
          .DisplayName = name,
          .Level = 30,
          .LineUp = JsonMap{{"main", UserPet(main).ToDictionary()}},
          .IsBot = isBot};
}

// The listener holds a pointer to this object, so a Hosted must stay where it was built. It is
// registered before the battle is initialised, so that the replies to that request reach it too.
struct Hosted {
  explicit Hosted(bool botB) : rules({.Dice = MakeShared<Random>(7)}, side("a"), side("b", botB), kTurns) {
    rules.AddEventListener([this](const std::string& command, const RealtimeObject& reply) {
      if (reply.ContainsKey("data_end_game")) ended = reply.GetObject("data_end_game");
      last = command;
    });
    rules.HandleClientRequest(ServerCommand::INIT_GAME, RealtimeObject::New());
  }

  /// Passes turns without a move until the limit ends the battle.
  void PlayOut() {
    // Allows kTurns turns for each side, 8 in all, so the loop also stops if the limit fails to
    // end the battle.
    for (int turn = 0; turn < 2 * kTurns && !ended; ++turn) rules.HandleClientRequest(ServerCommand::CHANGE_TURN, {});
  }

  static constexpr int kTurns = 4;
  ServerGameLogicVersus rules;
  RealtimeObject ended;
  std::string last;
};

TEST(Versus, AtTheTurnLimitTheLargerShareOfHitPointsWinsAndBKeepsATie) {
  LoadGameTables();
  Hosted tie(false);
  ASSERT_TRUE(tie.rules.HasStarted());
  EXPECT_TRUE(tie.rules.ListTeamB.front()->IsPlayer()) << "both sides are people";
  tie.PlayOut();
  ASSERT_TRUE(tie.ended);
  EXPECT_EQ(tie.ended.GetString("team_win"), "B");

  Hosted wounded(false);
  // One missing hit point is enough to lose the tie that B would otherwise keep.
  wounded.rules.ListTeamB.front()->Hp = wounded.rules.ListTeamB.front()->MaxHp - 1;
  wounded.PlayOut();
  EXPECT_EQ(wounded.ended.GetString("team_win"), "A");
  EXPECT_EQ(wounded.ended.GetString("rival_id"), "b");
}

TEST(Versus, ALeavingPlayerLosesAndTheComputerPlaysItsOwnTurns) {
  LoadGameTables();
  Hosted left(false);
  // Leaving ends the battle at once, without waiting for the turn limit.
  left.rules.Leave("a");
  EXPECT_EQ(left.last, ServerCommand::EXIT_GAME);
  EXPECT_EQ(left.ended.GetString("team_win"), "B");

  Hosted bot(true);
  EXPECT_FALSE(bot.rules.ListTeamB.front()->IsPlayer());
  // Side a has the first turn, so one change makes the computer the attacker.
  bot.rules.HandleClientRequest(ServerCommand::CHANGE_TURN, {});
  EXPECT_EQ(bot.rules.UserAttack->UserName, "b");
  EXPECT_TRUE(bot.rules.ChooseSwapForAttacker()) << "a move is always found on a fresh board";
}

}  // namespace
}  // namespace vorn
