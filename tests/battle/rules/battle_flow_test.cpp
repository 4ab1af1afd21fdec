/*
 * Drives whole battles through a Duel and checks what goes on around the board: countdown, refused
 * requests, set-up, the end record, turn limits and the computer opponent. A test builds a Duel
 * from JSON changes to default records, sends client commands and compares the replies with Holds.
 * Dice are strict once the battle has started, so a test scripts its rolls or calls AnyRolls.
 */
#include "battle/rules/turn/computer_opponent.h"
#include "core/clamped.h"
#include "tests/battle/rules/duel.h"

namespace vorn {
namespace {

using testing::ElementsAre;

TEST(Countdown, EndsTheTurnUnlessSomethingHoldsIt) {
  Duel duel;
  duel.AnyRolls();
  BattleClock& clock = duel.battle->Context.Clock;
  const auto help = [&](bool shown) { duel.Send("ShowHelpClient", {{"is_show_help", shown}}); };
  clock.Advance(10);
  duel.Cast({});
  clock.Advance(100);
  duel.Send("CompleteSkill");
  help(true);
  clock.Advance(100);
  help(false);
  // Only 10 + 3.5 = 13.5 of the turn's 14 seconds have counted, since the two hundreds pass while
  // a skill runs or the help is open. The next half second ends the turn.
  clock.Advance(3.5f);
  EXPECT_TRUE(duel.Me().IsTurn());
  duel.Afflict(1);
  clock.Advance(0.5f);
  EXPECT_TRUE(Holds(duel.replies.back(),
                    "{'name_attack': 'Brute', 'boss_action': {'is_swap': null, 'info_return': {'team_win': ''}}}"));
  EXPECT_TRUE(clock.IsCountingDown()) << "a stunned boss does not stop it";

  // An open help holds the countdown across a change of turn, and the new turn still has its full
  // 14 seconds when it closes.
  help(true);
  duel.ChangeTurn();
  EXPECT_FALSE(clock.IsCountingDown());
  help(false);
  EXPECT_EQ(clock.RemainingTime(), 14);
  EXPECT_TRUE(clock.IsCountingDown());
  duel.battle->onHandleUserDisconnect();
  EXPECT_FALSE(clock.IsCountingDown());
}

TEST(Requests, WhatCannotBeServedIsIgnored) {
  Duel duel({.start = false});
  for (const char* cmd : {"SwapPiece", "ChangeTurn", "ActiveSkill", "CompleteSkill"}) EXPECT_FALSE(duel.Send(cmd));
  duel.battle->ExitGame();
  duel.Start();
  EXPECT_FALSE(duel.Send("ChangeAutoSkill"));
  // Columns run from 0 to 6, so 7 is off the board. A refused swap must leave the countdown
  // running, or the turn would not end by itself.
  EXPECT_FALSE(duel.Swap(0, 6, 0, 7));
  EXPECT_FALSE(duel.Swap(-1, 0, 0, 0));
  EXPECT_TRUE(duel.battle->Context.Clock.IsCountingDown());

  duel.battle->AutoWin();
  duel.battle->AutoWin();
  EXPECT_FALSE(duel.Send("ChangeTurn"));
  // One reply for InitGame and one for the end: neither the early ExitGame nor the second AutoWin
  // adds any.
  ASSERT_EQ(duel.replies.size(), 2u);
  EXPECT_TRUE(Holds(duel.replies[1], "{'team_win': 'A', 'data_end_game': {'log_game': {'swapA': 0}}}"));
}

TEST(SetUp, LeavesOutWhatIsMissingUnlessTheBattleNeedsIt) {
  // Id 77 is in none of the tables: the guardians become 0 and the support pets drop out, while
  // pet 2 stays in the boss's list after its main pet.
  const Duel lenient(
      {.boss =
           "{'guardian': {'guardian_id': 77}, 'support': {'list_pet': [{'pet_id': 77}, {'pet_id': 2, 'damage': 9}]}}",
       .request = "{'pet_support_slot_1': 77, 'guardian': 77}"});
  EXPECT_TRUE(Holds(lenient.replies.at(0), R"({'list_user_info_point': [{'guardian_id': 0, 'info_support': [{}]},
    {'guardian_id': 0, 'is_boss': true, 'info_support': [{'pet_id': 9}, {'pet_id': 2}]}]})"));

  for (const DuelSetup& broken :
       {DuelSetup{.request = "{'pet_id': 77}"}, {.boss = "{'boss_id': 77}"}, {.request = "{'node': 77}"}}) {
    Duel duel({.mode = Mode::Campaign, .boss = broken.boss, .request = broken.request, .start = false});
    int failures = 0;
    duel.battle->OnSetUpFailed = [&] { ++failures; };
    duel.Start();
    duel.Send("ChangeTurn");
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(duel.replies.empty());
    ASSERT_EQ(duel.events.size(), 1u);
    EXPECT_EQ(duel.events[0].first, "initUserData_boss_error");
    EXPECT_EQ(duel.events[0].second.at(8),
              (ParamEvent{"campiagn_model", broken.request == "{'node': 77}" ? "null" : "not_null"}));
  }
}

TEST(EndRecord, HasEachModesKeys) {
  const std::pair<Mode, const char*> cases[] = {
      {Mode::Tower,
       "{'floor': 4, 'log_game': {'users': [{'name': 'me', 'auto_support': false}, {'name': 'Brute', 'auto_support': "
       "null}]}}"},
      {Mode::Campaign,
       "{'node': 3, 'map_id': 2, 'map_diff': 1, 'log_game': {'users': [{'name': null}, {}], 'list_turn': ['Brute', {}, "
       "{}]}}"},
      {Mode::Arena,
       "{'rival_id': '55', 'log_game': {'users': [{}, {'name': 'Rival'}], 'list_turn': [{'have_swap': false}, {}]}}"},
      {Mode::Treasure, "{'node': 3, 'branch': 'w', 'log_game': {'users': [{'name': null}, {}]}}"},
      {Mode::Hunt,
       "{'guardian_id': 7, 'level': 1, 'hp': 200, 'log_game': {'list_turn': ['Warden', {}, {'name': 'me'}]}}"},
      {Mode::NewPet,
       "{'node': 3, 'log_game': {'users': [{'main_pet': {'pet_id': 1, 'config_pet': {'damage': 110}}}, {}]}}"},
      {Mode::WorldBoss, "{'node': 3, 'hp': 337}"},
  };
  // Holds lets a map have further keys but compares a list's length, so {} stands for an entry
  // that must be there with content that does not matter.
  for (const auto& [mode, keys] : cases) {
    Duel duel({.mode = mode,
               .petType = "{'damage': 110}",
               .boss = mode == Mode::Hunt ? "{'hp': 200}" : "{'hp': 200, 'max_hp': 200}"});
    // One full round brings the boss's turn into the log. Only the 2.5 seconds advanced below
    // pass, and they come back as the duration.
    duel.ChangeTurn();
    duel.ChangeTurn();
    duel.battle->Context.Clock.Advance(2.5f);
    const RealtimeObject end = duel.MatchThree(1, {1, 1}).GetObject("info_return").GetObject("data_end_game");
    EXPECT_TRUE(Holds(end, keys));
    EXPECT_TRUE(Holds(
        end,
        "{'win': 1, 'log_game': {'game_version': '42', 'swapA': 1, 'swapB': 1, 'countPieceA': 3, 'duration': 2.5}}"));
  }
}

TEST(EndOfBattle, TheAttackerWinsADoubleFallAndUndyingDoesNotHoldWhoLeaves) {
  Duel both;
  // The boss is now the attacker, so it wins although both sides are at 0.
  both.ChangeTurn();
  both.Me().Hp = both.Boss().Hp = 0;
  EXPECT_EQ(both.battle->CheckEndGame(), "B");

  Duel duel;
  duel.Buff(55, "{'limit': 1}");
  duel.battle->ExitGame();
  EXPECT_TRUE(Holds(duel.replies.back(),
                    "{'team_win': 'B', 'list_user_info_point': [{'hp': 0}, {}], 'data_end_game': {'win': 0}}"));
}

TEST(TurnLimit, IsTheModesOwnAndIsADefeat) {
  const std::pair<DuelSetup, int> cases[] = {
      {{.boss = "{'limit_turn': 3}"}, 3},
      {{.boss = "{'limit_turn': 0}"}, 30},
      {{.mode = Mode::NewPet, .boss = "{'limit_turn': -1}"}, 30},
      {{.mode = Mode::Arena}, 20},
      {{.mode = Mode::Arena, .config = "{'game_data': {'max_turn_arena': 6}}"}, 6},
      {{.mode = Mode::WorldBoss, .boss = "{'limit_turn': 2}"}, 4},
  };
  // The loop stops one change short of the limit, and the next change must lose the battle. A
  // world boss limit of 2 takes 4 changes, so there a unit is worth two.
  for (const auto& [setup, changes] : cases) {
    Duel duel(setup);
    for (int change = 1; change < changes; ++change) ASSERT_FALSE(duel.ChangeTurn().ContainsKey("team_win"));
    EXPECT_TRUE(Holds(duel.ChangeTurn(), "{'team_win': 'B', 'remain_turn': 0, 'data_end_game': {'win': 0}}"));
  }
  // In a hunt a limit of 0 means no limit, where the boss with 0 above fell back to 30.
  const Duel hunt({.mode = Mode::Hunt, .boss = "{'limit_turn': 0, 'turn_skill': 3}"});
  EXPECT_TRUE(
      Holds(hunt.replies[0], "{'check_limit_turn': false, 'remain_turn': 0, 'turn_skill': 3, 'max_turn_skill': 3}"));
}

TEST(Variants, TheEventCapsStarsAndTheArenaPromotesAMainPet) {
  const Duel event({.mode = Mode::NewPet, .pet = "{'star': 6}", .boss = "{'limit_star': 1}"});
  EXPECT_EQ(event.Me().MaxHp, 12000);

  // Only slot 2 is filled, so its pet becomes the main one: the rival's 1000 hp are those of pet
  // 2.
  Duel arena({.mode = Mode::Arena,
              .boss = "{'is_boss': 0, 'level': 33, 'line_up': {'2': {'pet_id': 2, 'level': 1, 'avatar_id': 8}}}"});
  EXPECT_TRUE(Holds(arena.replies[0].GetArray("list_user_info_point").GetObject(1),
                    "{'user_name': 'Rival', 'is_bot': true, 'level': 33, 'avatar_id': 8, 'mhp': 1000}"));
  arena.battle->AutoWin();
  EXPECT_EQ(arena.replies.size(), 1u);
  arena.AnyRolls();
  EXPECT_TRUE(arena.ChangeTurn().GetObject("boss_action").GetBool("is_swap"));
}

TEST(Variants, AFailureInTheBosssTurnIsReportedAndTheTurnStillChanges) {
  Duel duel({.mode = Mode::Campaign, .boss = "{'iq': 3}"});
  duel.AnyRolls();
  std::string report;
  duel.battle->Context.InsertLogError = [&](const std::string& text) { report = text; };
  // The log callback is the way to make code inside the boss's turn throw; the text must match
  // exactly, trailing space included, or nothing fails.
  duel.battle->Context.WriteLog = [](LogLevel, const std::string& line) {
    if (line == "activeSkillInTurn ") throw std::runtime_error("broken");
  };
  EXPECT_TRUE(Holds(duel.ChangeTurn(), "{'name_attack': 'Brute', 'boss_action': null}"));
  EXPECT_THAT(report, testing::ContainsRegex("broken.*\n.Data.: .*name_attack"));
}

ServerDataOneCase Move(PieceCounts counts, std::span<const ServerDataOneCase> replies = {}) {
  return {.ListPieceResult = counts, .TotalAttack = counts[1] + counts[4], .RemainCase = replies};
}

TEST(ComputerOpponent, EachLevelHasItsOwnFavourite) {
  Duel duel;
  EXPECT_THAT(ComputerOpponent::getWeightPieceOfUser(duel.Boss()), ElementsAre(0, 16, 9, 10, 16, 8));
  EXPECT_THAT(ComputerOpponent::getWeightPieceOfUser(duel.Boss(), duel.Me()), ElementsAre(0, 20, 11, 12, 20, 10));

  const ServerDataOneCase replies[] = {Move({0, 9, 0, 0, 0, 0}), Move({0, 0, 0, 0, 0, 3})};
  const ServerDataOneCase moves[] = {
      Move({0, 0, 3, 0, 0, 0}), Move({0, 3, 0, 0, 3, 0}, std::span(replies).first(1)),
      Move({0, 0, 0, 0, 0, 7}),  // 56, and at level 4 another 160 for the skill that its rage pays for
      Move({0, 0, 0, 0, 6, 0}), Move({0, 4, 0, 0, 0, 0}, replies),
  };
  const auto choice = [&](int iq, const std::vector<int>& rolls = {}) -> int {
    // With no rolls given the strict dice fail the test on any draw, so the calls without a list
    // also prove that those levels choose without chance.
    duel.Rolls(rolls);
    const ServerDataOneCase* move = ComputerOpponent(duel.battle->Context, duel.Boss(), duel.Me()).Choose(iq, moves);
    return move ? SaturatedCast<int>(move - moves) : -1;
  };
  EXPECT_EQ(choice(0), 0);
  EXPECT_EQ(choice(1, {2}), 2);
  EXPECT_EQ(choice(2, {1}), 1) << "a move with both attacks is listed twice";
  EXPECT_EQ(choice(3), 3);
  EXPECT_EQ(choice(4), 2);
  // Move 2 won by 7 * 8 + 160 = 216 against 96 for moves 1 and 3, and weighing that rage must not
  // add it to the boss.
  EXPECT_EQ(duel.Boss().Ap, 0);
  EXPECT_EQ(choice(5), 1);
  EXPECT_EQ(choice(6), 4);
  EXPECT_EQ(choice(7), -1);
}

}  // namespace
}  // namespace vorn
