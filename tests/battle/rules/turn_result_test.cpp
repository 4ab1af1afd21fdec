/*
 * Plays one match of three pieces at a time and checks everything that the turn sets off: gains,
 * piece attacks, skills, the guardian, counterattacks and reflections. Each test prepares a duel
 * with effects and points, makes the match with fixed rolls and compares parts of the reply. Turn
 * results sit under one key of the reply, while statuses, previews and counterattacks stand beside
 * it, so some tests look at the whole reply. Damage in piece attacks is rounded up, and the
 * expected numbers depend on when that happens.
 */
#include "tests/battle/rules/duel.h"

namespace vorn {
namespace {

constexpr int kBeat = 1;
constexpr int kHp = 2;
constexpr int kMana = 3;
constexpr int kShoot = 4;
constexpr int kRage = 5;

// Suits checks on the turn alone; statuses, previews and counterattacks lie outside this object.
RealtimeObject ResultOf(const RealtimeObject& reply) { return reply.GetObject("info_return"); }

TEST(PieceAttacks, RollTheCriticalAndThenTheHit) {
  const DuelSetup setup{.petType = "{'damage': 110, 'critical': 30}"};
  // Three pieces deal 330 x 1.02, or 330 x 0.61 as a shot, rounded up.
  EXPECT_TRUE(Holds(ResultOf(Duel(setup).MatchThree(kBeat, {31, 100})),
                    "{'info_beat': {'damage': 337, 'is_crit': false, 'buff': -2147483648}, 'info_shoot': null}"));
  // The critical's half is added before rounding: 336.6 x 1.5 is 504.9 and becomes 505, whereas
  // 337 x 1.5 would have become 506.
  EXPECT_TRUE(
      Holds(ResultOf(Duel(setup).MatchThree(kBeat, {30, 100})), "{'info_beat': {'damage': 505, 'is_crit': true}}"));

  Duel duel(setup);
  // Gives the shot something to destroy: 45 of the 100 mana go, which leaves 55. The 202 damage
  // leaves 9798 of 10000 hit points.
  duel.Boss().Mp = duel.Boss().Ap = 100;
  EXPECT_TRUE(Holds(ResultOf(duel.MatchThree(kShoot, {31, 100})),
                    R"({'list_user_info_point': [{'g_p_count': 3}, {'hp': 9798, 'mp': 55, 'ap': 74}],
    'info_shoot': {'damage': 202, 'mana_destroy': 45, 'angry_destroy': 30, 'is_miss': false}})"));
}

TEST(PieceAttacks, AMissHealsNothingAndABlockedShotStillChargesTheGuardian) {
  Duel duel;
  // A hit now needs a roll of 60 or less, so the 61 below just misses. The healing effect is
  // active, so the reply holds a heal of 0 and not the lowest int that stands for none.
  duel.Suffer(179, "{'percent_miss': 40}");
  duel.Buff(77, "{'buff_factor': 50}");
  EXPECT_TRUE(
      Holds(ResultOf(duel.MatchThree(kShoot, {1, 61})), "{'info_shoot': {'damage': 0, 'is_miss': true, 'buff': 0}}"));

  Duel roped;
  roped.Suffer(23);
  // No rolls are handed in, because a blocked shot draws none; its three pieces still count for
  // the guardian.
  EXPECT_TRUE(Holds(ResultOf(roped.MatchThree(kShoot)),
                    "{'info_shoot': null, 'list_user_info_point': [{'g_p_count': 3}, {}]}"));
}

TEST(PieceAttacks, TheGuidedBattleDrawsItsRollsButIgnoresThem) {
  Duel duel({.petType = "{'damage': 110, 'critical': 200}"});
  // Must be set before the match. Outside the lesson, the roll of 1 would be a critical and the
  // effect below would make the attack miss; here the damage is the plain 337.
  duel.tutorialStep = 500;
  duel.Suffer(179, "{'percent_miss': 100}");
  EXPECT_TRUE(Holds(ResultOf(duel.MatchThree(kBeat, {1, 100})), "{'info_beat': {'damage': 337, 'is_crit': false}}"));
  EXPECT_EQ(duel.events.at(0).first, "newbie_b02_1_Play_tutorial_drag_piece_yellow");
}

TEST(PieceGains, TheHealIsTheSumOfItsPreviews) {
  // Counted in the turn as six pieces, but previewed as three.
  Duel duel({.config = "{'game_play_logic': {'turn_x2': 1}}"});
  duel.Me().Hp = 1000;
  // Six pieces are worth 2 x 135 = 270 in the turn's total, but the hit points rise by the
  // previewed 135, from 1000 to 1135.
  EXPECT_TRUE(Holds(duel.MatchThree(kHp), R"({
    'list_data_piece': [{'list_remove_piece': [{'data_per_step': {'bonus_hp': 135, 'is_quyan': false}}]}],
    'info_return': {'bonus_hp': 270, 'list_user_info_point': [{'hp': 1135}, {}]}})"));
}

TEST(PieceGains, ACursedHealEndsTheBattleBeforeAnyAttack) {
  Duel duel;
  // Exactly as much as the cursed heal takes, so reaching 0 already loses. No skill result
  // follows, as the battle ends there.
  duel.Me().Hp = 135;
  duel.Suffer(65);
  EXPECT_TRUE(Holds(ResultOf(duel.MatchThree(kHp)), R"({'bonus_hp': -135, 'is_quyan': true, 'early_win': true,
    'team_win': 'B', 'data_end_game': {'win': 0}, 'info_skill': null})"));
}

TEST(PieceGains, AreStolenFromAndCountedAgainstTheAttacker) {
  Duel duel;
  duel.Suffer(33, "{'config_loki': {'in_by_star': 2, 'steal_value_mp': 12.5}}");
  const auto stack = duel.Afflict(
      43, "{'max': 5, 'attach_effect': {'8': {'percent': 40, 'turn': 2}, '3': {'percent': 40, 'turn': 2}}}");
  // Three pieces bring the count from 2 to its maximum of 5, which sets off the effects and resets
  // it. The buff below raises each chance of 40 by half to 60, so the roll of 60 lands effect 8
  // and the 61 fails for effect 3.
  stack->Count = 2;
  duel.Buff(38, "{'value': 50}");
  EXPECT_TRUE(Holds(duel.MatchThree(kMana, {60, 61}), R"({
    'info_return': {'bonus_mana': 90, 'steal_mana': 30, 'list_user_info_point': [{'mp': 90}, {'mp': 30}]},
    'list_user_status': {'Brute': {'43': {'turn': 0, 'count': 0}, '8': {'turn': 2}, '3': null}}})"));
}

TEST(TurnSkills, TheManaSkillFiresBeforeTheChosenSummon) {
  Duel duel({.request = "{'pet_support_slot_1': 2}"});
  duel.Me().Mp = 280;
  duel.Me().Ap = 100;
  duel.Shield(90, "{'attach_effect': {'91': {'turn': 2, 'attach_effect': {'21': {'turn': 5}}}}}");
  // The summon hits 30 % harder for one support pet. The blessing answers twice: with its mark, then the follow-up.
  EXPECT_TRUE(Holds(duel.MatchThree(kMana, {1, 1, 1, 1, 1, 1}, Duel::kSupport), R"({
    'info_return': {'have_sm': null, 'info_skill': [{'code': 1, 'res_skill': {'skill_id': 11, 'damage': 300}},
                                                    {'res_skill': {'skill_id': 22, 'pet_id': 2, 'damage': 260}}]},
    'list_user_status': {'me': {'91': {'turn': 2}, '21': {'turn': 5}}}})"));
  // The summoned pet's skill stands at the end of the fighter's list.
  EXPECT_EQ(duel.Me().ListPetSkill.back().PetId, Duel::kSupport);

  Duel unasked({.request = "{'pet_support_slot_1': 2}"});
  // Plenty of rage is not enough: without a support pet named in the match, no skill fires.
  unasked.Me().Ap = 500;
  EXPECT_TRUE(Holds(ResultOf(unasked.MatchThree(kRage)), "{'info_skill': [], 'bonus_angry': 90}"));
}

TEST(TurnSkills, ThreeOfEveryTypeEarnAFreeUltimate) {
  Duel duel({.pet = "{'level_branch_soul': 1}", .skill = "{'factor': 400}"});
  // The turn is not changed between these matches, since that would clear the counts.
  for (const int type : {kHp, kMana, kRage}) duel.MatchThree(type);
  // The counts last until the turn changes, and the paralysis leaves no rolls for the attacks.
  duel.Suffer(5);
  EXPECT_TRUE(Holds(ResultOf(duel.MatchThree(kBeat)), "{'info_skill': []}"));
  EXPECT_TRUE(Holds(ResultOf(duel.MatchThree(kShoot, {1, 1, 1})), R"({'list_user_info_point': [{'ap': 270}, {}],
    'info_skill': [{'res_skill': {'skill_id': 12, 'is_ultimate': true, 'damage': 500}}]})"));
}

TEST(Guardian, ActsAtFullChargeOnTheLastChainThatItHas) {
  // The guardian chosen as 7 reports itself as 1000007, its id raised by a million.
  Duel duel({.request = "{'guardian': 7}"});
  duel.Me().Hp = 1000;
  // Level 32 is level 2 of evolve 1: 250 % damage and a chance of floor(41.5).
  EXPECT_TRUE(Holds(ResultOf(duel.MatchThree(kRage, {41})), R"({
    'info_guardian': {'guardian_id': 1000007, 'damage': 250, 'buff': 2750, 'bonus_mana': 5, 'anim': 'roar',
                      'list_user_status': {'Brute': {'104': {'turn': 2, 'pet_id': 1000007, 'skill_id': 0}}}},
    'list_user_info_point': [{'g_p_count': 0, 'g_index': 1, 'g_p_max': 8}, {}]})"));
}

TEST(Guardian, OneWhoseIdIsTheGreatestActsUnderTheGreatestCardId) {
  // Adding a million to the greatest int would overflow, so the id in the reply stays at that
  // greatest value.
  constexpr int kMost = std::numeric_limits<int>::max();
  // Doubled braces are how fmt writes a single literal one.
  Duel duel({.request = fmt::format("{{'guardian': {}}}", kMost), .guardian = kMost});
  duel.Me().Hp = 1000;
  EXPECT_TRUE(
      Holds(ResultOf(duel.MatchThree(kRage, {41})), fmt::format("{{'info_guardian': {{'guardian_id': {}}}}}", kMost)));
}

TEST(CounterAttack, BothEffectsAnswerAndUndyingHoldsTheAttacker) {
  Duel duel;
  duel.Shield(81, "{'counter_attack': {'factor': 200, 'in_by_lv': 50}}");
  duel.Shield(36, "{'config_wukong_dup': {'counter_attack': {'factor': 100, 'anim': 'jab'}}}");
  duel.Buff(55, "{'limit': 1}");
  // The first answer, 100 percent of the boss's 50 damage, leaves 50 hit points. The second, 200 +
  // 50 percent, deals 125 and would kill, so undying holds the attacker at 1.
  duel.Me().Hp = 100;
  const RealtimeObject reply = duel.MatchThree(kBeat, {1, 1});
  EXPECT_THAT(reply.GetObject("counter_attack").GetKeys(), testing::ElementsAre("36", "81"));
  EXPECT_TRUE(Holds(reply, R"({'list_user_status': {'Brute': {'36': {'turn': 0}}}, 'counter_attack': {
    '36': {'damage': 50, 'anim': 'jab', 'undying': null}, '81': {'damage': 125, 'undying': [{'name': 'me',
      'hp': 1}]}}})"));
}

TEST(Reflection, CanWinTheBattleInsideTheAttack) {
  Duel duel({.petType = "{'damage': 110}"});
  duel.Me().Hp = 100;
  duel.Shield(50, "{'reduce_damage': 50}");
  // The attacker bears the same effect, yet the returned damage is not halved again. Half of 336.6
  // is dealt as 169, and the 168 sent back exceeds the attacker's 100 hit points.
  duel.Buff(50, "{'reduce_damage': 50}");
  EXPECT_TRUE(Holds(ResultOf(duel.MatchThree(kBeat, {1, 1})), R"({'team_win': 'B', 'info_beat': {'damage': 169,
    'att_res': {'team_win': 'B', 'counter_3059': {'name_attack': 'me', 'name_defend': 'Brute', 'damage': -168}}}})"));
}

}  // namespace
}  // namespace vorn
