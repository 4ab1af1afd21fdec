/*
 * Casts single skills in a duel whose dice are fixed beforehand and compares the reply with a
 * fragment of the expected result. The table tests share one checking function, which builds a
 * fresh duel for each case, sets the common starting state, lets the case alter it and then casts.
 * Rolls are used up in order, so a case pins down the order in which the rules draw as well as the
 * outcome. The remaining tests drive the duel themselves, because they compare two casts, look at
 * the skill table, or follow refusals and turns.
 */
#include "core/config/skill_model.h"
#include "core/utilities/records.h"
#include "tests/battle/rules/duel.h"

namespace vorn {
namespace {

/// A cast by a pet of 100 damage against a boss with 200 mana and 400 rage, both at half of their 10000 hit points.
/// Unless a block comes between, the rolls are armour, critical, hit; in the final order the effects' come second.
struct SkillCase {
  const char* name;
  const char* skill;
  // A roll succeeds when it is not above the chance: against the critical chance of 10, a 10 is a
  // critical and an 11 is not. Cases sit on these borders on purpose, so changing the number or
  // order of draws breaks them.
  std::vector<int> rolls;
  // Names just the keys that matter to the case; a null asks that nothing is there.
  const char* result;
  // A plain function pointer, so a lambda given here cannot capture anything.
  void (*prepare)(Duel&) = [](Duel&) {};
};

void Check(const std::vector<SkillCase>& cases) {
  for (const SkillCase& test : cases) {
    SCOPED_TRACE(test.name);
    Duel duel({.petType = "{'critical': 10}", .skill = test.skill});
    duel.Me().Hp = duel.Boss().Hp = 5000;
    duel.Boss().Mp = 200;
    duel.Boss().Ap = 400;
    // Runs after the common values are set, so that a case can overwrite them, as those do that
    // lower the caster's hit points.
    test.prepare(duel);
    const RealtimeObject result = duel.Cast(test.rolls);
    // Statuses are keyed by the fighters' names; the copies under short keys let a case write 'me'
    // and 'boss' at the top level.
    result.PutObject("me", result.GetObject("list_user_status").GetObject("me"));
    result.PutObject("boss", result.GetObject("list_user_status").GetObject("Brute"));
    EXPECT_TRUE(Holds(result, test.result));
  }
}

// With no factor the damage is 0, and the lowest int in 'buff' marks that there was no heal, as
// opposed to a heal of 0. When both criticals strike, each adds a half and drops the fraction: 100
// + 25 percent of 100 damage is 125, then 187, then 280. Frenzy adds its 20 to both chances: 31
// still fails against 10 + 20, but 50 passes against 30 + 20, and a quarter of the 200 damage
// returns as 50.
TEST(Skill, TheHitAndItsCriticals) {
  // Buff and Suffer put an effect on the caster, Shield and Afflict on the boss. In the final
  // order effect 8 lands before the criticals are drawn, so a critical that depends on it already
  // finds it. The seal takes 25 percent off the damage, leaving 75, and costs half of 10000 hit
  // points, which is all that the caster has left, so side B wins.
  Check({
      {"no blocks",
       "{}",
       {1, 11, 1},
       "{'damage': 0, 'buff': -2147483648, 'is_crit': false, 'data_visual': null, 'data_spec_skill': null, 'team_win': "
       "''}"},
      {"both criticals",
       "{'factor': 100, 'in_by_lv': 25, 'critical': {'percent': 30, 'value': 50}}",
       {1, 10, 30, 1},
       "{'damage': 280, 'is_crit': true}"},
      {"frenzy raises the chance and heals",
       "{'factor': 100, 'critical': {'percent': 30, 'value': 100}}",
       {1, 31, 50, 1},
       "{'damage': 200, 'buff': 50}",
       [](Duel& duel) { duel.Buff(73, "{'in_percent': 20, 'base_on_damage': 25}"); }},
      {"a fresh effect makes the final hit critical",
       "{'factor': 100, 'attack_is_final': true, 'attach_effect': {'8': {'percent': 50, 'turn': 2}}, 'critical': "
       "{'value': 50, 'percent_base_on_effect': 8}}",
       {1, 50, 11, 1, 1},
       "{'damage': 150, 'is_crit': true}"},
      {"the prison drains even on a miss",
       "{'factor': 100}",
       {1, 11, 1},
       "{'damage': 0, 'data_visual': {'decrease_mana': 20}}",
       [](Duel& duel) {
         duel.Afflict(165, "{'config_thuynguc': {'factor': 50, 'decrease_mana': 20}}");
         // A miss chance of 100 leaves no roll that hits, so even a 1 misses.
         duel.Suffer(179, "{'percent_miss': 100}");
       }},
      {"the seal of balance can kill its bearer",
       "{'factor': 100}",
       {1, 11, 1},
       "{'damage': 75, 'damage_myself': -5000, 'team_win': 'B', 'data_end_game': {'win': 0}}",
       [](Duel& duel) { duel.Suffer(66, "{'decrease_damage_skill': 25, 'base_on_max_hp': 50}"); }},
  });
}

TEST(Skill, SkippedArmourIsAShareOfTheArmourUsedAsAPercentage) {
  // Armour of 50 lets 50 of the 100 damage through. The skipped half of the armour is 25, and 25
  // percent on top of 50 gives 62.5, cut to 62.
  const DuelSetup setup{.skill = "{'factor': 100, 'percent': 60, 'skip_armor': 50}", .boss = "{'armor': 50}"};
  // The first roll decides the skip: 60 meets the chance of 60, and 61 below does not. A new duel
  // for each cast keeps the first from touching the second.
  EXPECT_EQ(Duel(setup).Cast({60, 1, 1}).GetLong("damage"), 62);
  EXPECT_EQ(Duel(setup).Cast({61, 1, 1}).GetLong("damage"), 50);
}

// For huyet_quy and pha_giap the block's own roll comes before the armour's. At half of the hit
// points the range 51 to 100 does not fit, 0 to 50 does, and 0 to 99 gets nothing although it
// would fit too. A cleanse at 50.9 percent accepts a 50; it lifts the curse in time, so the heal
// is a gain. That heal is 25 percent of 10000, without the 900 of 'buff_factor', and the absorbed
// mana is 40 percent of 200.
TEST(Skill, SideBlocks) {
  // In thanh_kiem, 12.5 percent of 10000 and 25 percent of the 5000 lost give 1250 each, and its
  // success lands effect 167 despite a chance of 0 and a roll of 100. Detonating effect 4 deals 75
  // for each of its 3 turns, 225 in all, and skips the 'else' part. When planting, chances add up
  // along the list: 31 fails against 30, but 60 passes against 30 + 30. For nbpt, 180 percent of
  // 100 damage is 180, and a quarter of it heals 45.
  Check({
      {"huyet_quy attaches the first range that fits",
       R"({'huyet_quy': {'percent': 50, 'decrease_mana': 60, 'base_on_max_hp': 25, 'attach_effect': {
         '3': {'min': 51, 'max': 100, 'turn': 1}, '26': {'min': 0, 'max': 50, 'turn': 2}, '1': {'min': 0,
           'max': 99, 'turn': 1}}}})",
       {50, 1, 11, 1},
       "{'damage': 2500, 'data_visual': {'decrease_mana': 60}, 'boss': {'3': null, '26': {'turn': 2}, '1': null}}"},
      {"the final order does not deal it",
       "{'attack_is_final': true, 'huyet_quy': {'percent': 50, 'base_on_max_hp': 25}}",
       {50, 1, 11, 1},
       "{'damage': 0}"},
      {"pha_giap without a shield",
       "{'pha_giap': {'percent': 100, 'base_on_max_hp': 25, 'attach_effect': {'1': {'turn': 2}}}}",
       {1, 1, 11, 1},
       "{'damage': 2500, 'boss': {'1': null}}"},
      {"pha_giap with one",
       "{'pha_giap': {'percent': 100, 'attach_effect': {'1': {'turn': 2}}}}",
       {1, 1, 11, 1},
       "{'boss': {'29': {'turn': 0}, '1': {'turn': 2}}}",
       [](Duel& duel) { duel.Shield(29); }},
      {"cleansing comes before the heal",
       "{'clean': {'percent': 50.9}, 'absorb_mana': {'percent': 100, 'base_on_present': 40}, 'buff_factor': 900, "
       "'buff_base_on_max_hp': 25}",
       {50, 1, 11, 1, 1},
       "{'buff': 2500, 'data_visual': {'absorb_mana': 80}}",
       [](Duel& duel) { duel.Suffer(65); }},
      {"thanh_kiem decides its effect",
       R"({'thanh_kiem': {'percent': 60, 'percent_decrease_mana': 25, 'percent_decrease_angry': 50,
         'base_on_max_hp': 12.5, 'base_on_lost_hp': 25},
           'attach_effect': {'167': {'percent': 0, 'turn': 3}}})",
       {1, 11, 60, 1, 100},
       "{'damage': 2500, 'data_visual': {'decrease_mana': 50, 'decrease_angry': 200}, 'boss': {'167': {'turn': 3}}}"},
      {"kich_no detonates",
       "{'attack_is_final': true, 'kich_no': {'percent': 100, '4': {'attach_effect': {'98': {'turn': 2}}}, 'else': "
       "{'6': {'percent': 100}}}}",
       {1, 1, 11, 1},
       "{'damage': 225, 'boss': {'4': {'turn': 0}, '98': {'turn': 2}, '6': null}}",
       [](Duel& duel) { duel.Afflict(4, "{'factor': 50, 'in_by_lv': 25}"); }},
      {"kich_no plants",
       "{'kich_no': {'percent': 100, '4': {}, 'else': {'6': {'percent': 30, 'turn': 1}, '4': {'percent': 30, 'turn': "
       "2}}}}",
       {1, 11, 1, 1, 31, 60},
       "{'boss': {'6': null, '4': {'turn': 2}}}"},
      {"nbpt",
       "{'factor': 100, 'attack_is_final': true, 'nbpt': {'percent': 35, 'v': 180, 'base_on_damage': 25, "
       "'decrease_angry': 7, 'attach_effect': {'24': {'percent': 40, 'turn': 2}}}}",
       {1, 11, 35, 40, 1},
       "{'damage': 180, 'buff': 45, 'is_crit': true, 'data_visual': {'decrease_angry': 7}, 'boss': {'24': {'turn': "
       "2}}}"},
  });
}

// Sorted as texts the keys run 1, 10, 2, and the last three rolls go to them in that order. Effect
// 1 depends on effect 2, which is not there yet, so it fails even with a 1. Effect 10 lands with
// 50 against 50. Effect 2 depends on effect 10, now present, so it lands even with a 100.
TEST(Skill, AttachedEffects) {
  // The two heals add up: a quarter of 200 damage is 50 and a quarter of 10000 hit points is 2500.
  // A shield already at 3 of 3 stays there. The second spear ends the first and leaves effect 5 in
  // its place. Blood magic pays out effect 170 at once, 50 for each of 3 turns, which makes 150.
  Check({
      {"keys sort as texts",
       R"({'attach_effect': {'2': {'percent_base_on_effect': 10, 'turn': 1}, '10': {'percent': 50, 'turn': 1},
                                                  '1': {'percent': 100, 'percent_base_on_effect': 2, 'turn': 1}}})",
       {1, 11, 1, 1, 50, 100},
       "{'boss': {'1': null, '10': {'turn': 1}, '2': {'turn': 1}}}"},
      {"heals leave no record",
       "{'factor': 200, 'attach_effect': {'13': {'percent': 100, 'base_on_damage': 25}, '31': {'percent': 100, "
       "'base_on_max_hp': 25}}}",
       {1, 11, 1, 1, 1},
       "{'buff': 2550, 'me': {'13': null, '31': null}}"},
      {"enough pets of an element",
       "{'attach_effect': {'181': {'me': true, 'turn': 1}, '183': {'me': true, 'count_pet_light_to_true_percent': 1}}}",
       {1, 11, 1, 1, 1},
       "{'me': {'181': {'turn': 1}, '183': null}}"},
      {"a shield stacks to its maximum",
       "{'attach_effect': {'37': {'percent': 100, 'turn': 4, 'max': 3}}}",
       {1, 11, 1, 1},
       "{'me': {'37': {'count': 3, 'turn': 4}}}",
       [](Duel& duel) { duel.Buff(37)->Count = 3; }},
      {"undying is not renewed",
       "{'attach_effect': {'55': {'percent': 100, 'turn': 4, 'me': true}}}",
       {1, 11, 1, 1},
       "{'me': {'55': {'turn': 0}}}",
       [](Duel& duel) { duel.Buff(55, "{'turn': 0}"); }},
      {"a second spear sets off the first",
       "{'attach_effect': {'82': {'percent': 100, 'turn': 4, 'attach_effect': {'5': {'turn': 2}}}}}",
       {1, 11, 1, 1},
       "{'boss': {'82': {'turn': 0}, '5': {'turn': 2}}}",
       [](Duel& duel) { duel.Afflict(82); }},
      {"blood magic bursts",
       "{'attack_is_final': true, 'attach_effect': {'172': {'percent': 100, 'turn': 4}}}",
       {1, 1, 11, 1},
       "{'damage': 150, 'boss': {'170': {'turn': 0}, '171': {'turn': 2}, '172': {'turn': 4}}}",
       [](Duel& duel) { duel.Afflict(170, "{'factor': 50, 'attach_effect': {'171': {'turn': 1}}}"); }},
  });
}

TEST(Skill, SortingTheEffectsLeavesTheTableAsItIs) {
  // The table lists 2 before 10, while sorting as texts puts 10 first. Sorting the shared model in
  // place would therefore change its first key, and with it what later casts read.
  Duel duel({.skill = "{'attach_effect': {'2': {}, '10': {}}}"});
  duel.Cast({1, 1, 1, 1, 1});
  EXPECT_EQ(GameUtilities::GetSkillModelById(Duel::kRageSkill)->AttachEffect().FirstKey(), "2");
}

// A mark that has run out keeps its count, so 1 becomes 2, reaches the maximum and fires; the
// record shows the count of 2, while the status is already reset to 0. Picks add up their chances:
// 65 passes against 25 + 40. A seed needs two successes, 50 and then 51 against 50, so it fails.
// The kept critical chance grows from 30 by 55 percent to 46.5, cut to 46, which a roll of 46 just
// meets.
TEST(Skill, SpecialSkills) {
  // Skill 57 takes 20 percent of both stores, 80 of 400 rage and 40 of 200 mana. The duel heals
  // whoever has fewer hit points, hence the 4999 against 5000. With 173 a single draw of 65 falls
  // into the second range, 31 to 65. The explosion is 70 percent of 200, so 140, and its own
  // critical makes it 210 though the hit had none. A limit of 50 percent includes exactly half. A
  // seed already planted keeps its 3 turns instead of taking the new 9.
  Check({
      {"an ended mark counts on",
       "{'special_effect': {'32': {'percent': 100, 'turn': 9, 'pre_anim': 'buff', 'config_thor': {'max': 2, "
       "'attach_effect': {'1': {'percent': 50, 'turn': 2}}}}}}",
       {1, 11, 1, 1, 50},
       R"({'data_spec_skill': {'32': {'pre_anim': 'buff', 'list_user_status': {'me': {'32': {'count': 2, 'turn': 9}}}}},
           'me': {'32': {'count': 0, 'turn': 0, 'destroy_when_active': true}}, 'boss': {'1': {'turn': 2}}})",
       [](Duel& duel) { duel.Buff(32, "{'turn': 0}")->Count = 1; }},
      {"a picked critical",
       "{'factor': 100, 'attack_is_final': true, 'special_effect': {'35': {'percent': 100, 'config_wukong': "
       "{'attach_effect': {'1': {'percent': 25}, 'critical': {'percent': 40, 'value': 75}}}}}}",
       {1, 1, 26, 65, 11, 1},
       "{'damage': 175, 'is_crit': true, 'boss': {'1': null}}"},
      {"a seed rolls twice",
       "{'special_effect': {'39': {'percent': 50, 'turn': 3}}}",
       {1, 11, 1, 50, 51},
       "{'boss': {'39': null}}"},
      {"vines grow from a seed",
       "{'special_effect': {'40': {'percent': 100, 'turn': 2, 'buff_factor': 150}}}",
       {1, 11, 1, 1},
       "{'data_spec_skill': {'40': {'have_buff': true, 'buff': 150}}, 'boss': {'39': {'turn': 0}, '40': {'turn': 2}}}",
       [](Duel& duel) { duel.Afflict(39); }},
      {"a kept critical chance grows",
       "{'factor': 100, 'attack_is_final': true, 'special_effect': {'41': {'percent': 30, 'config_crit_aqua': "
       "{'add_percent': 55}}}}",
       {1, 11, 46, 1},
       "{'damage': 200, 'me': {'41': {'turn': 0, 'bonus_crit': 46}}}",
       [](Duel& duel) { duel.Buff(41, "{'percent': 30, 'value': 100}"); }},
      {"a pick sets off the fire mark",
       "{'special_effect': {'47': {'percent': 100, 'config_3056': {'attach_effect': {'4': {'percent': 60, "
       "'config_hoaan': {'attach_effect': {'46': {'percent': 50, 'turn': 2}}}}}}}}}",
       {1, 11, 1, 1, 60, 50},
       "{'boss': {'45': {'turn': 0}, '46': {'turn': 2}, '4': null}}",
       [](Duel& duel) { duel.Afflict(45); }},
      {"one percentage steals both",
       "{'special_effect': {'57': {'percent': 100, 'steal_value_mp': 20}}}",
       {1, 11, 1, 1},
       "{'data_spec_skill': {'57': {'steal_angry': 80, 'steal_mana': 40}}}"},
      {"a duel heals the one behind",
       "{'special_effect': {'60': {'percent': 100, 'config_itsuka': {'attach_effect': {'buff_base_on_max_hp': 25}}}}}",
       {1, 11, 1, 1},
       "{'buff': 2500}",
       [](Duel& duel) { duel.Me().Hp = 4999; }},
      {"an empty duel heal leaves the skill's own",
       "{'buff_factor': 100, 'special_effect': {'60': {'percent': 100}}}",
       {1, 11, 1, 1},
       "{'buff': 100}",
       [](Duel& duel) { duel.Me().Hp = 100; }},
      {"one draw picks from a range",
       "{'special_effect': {'173': {'percent': 100, 'turn': 3, 'config_nella': {'attach_effect': {'5': {'percent': "
       "30}, '22': {'percent': 35, 'turn': 2}}}}}}",
       {1, 11, 1, 1, 65},
       "{'boss': {'173': {'turn': 3}, '5': null, '22': {'turn': 2}}}"},
      {"the explosion has its own critical",
       "{'factor': 200, 'special_effect': {'72': {'percent': 40, 'config_bung_no': {'after_anim': 'boom', "
       "'base_on_damage': 70}}}}",
       {1, 11, 1, 40, 10},
       "{'damage': 200, 'is_crit': false, 'data_spec_skill': {'72': {'after_anim': 'boom', 'dmg_bung_no': 210, "
       "'is_crit': true}}}"},
      {"at most three stripped buffs count",
       "{'factor': 100, 'attack_is_final': true, 'special_effect': {'80': {'percent': 100, 'factor': 25}}}",
       {1, 1, 11, 1},
       "{'damage': 200, 'data_spec_skill': {'80': {'count': 5}}}",
       [](Duel& duel) {
         // Five shields are stripped and reported, two more than may count towards the damage.
         for (const int id : {25, 38, 49, 52, 59}) duel.Shield(id);
       }},
      {"at half its hit points the defender is stunned",
       "{'special_effect': {'89': {'percent': 100, 'config_hoaquyen': {'attach_effect': {'critical': {'hp': 50}, '1': "
       "{'turn': 2}}}}}}",
       {1, 11, 1, 1},
       "{'boss': {'1': {'turn': 2}}, 'data_spec_skill': {'89': {'critical': null}}}"},
      {"at half its hit points the attacker is healed",
       "{'factor': 100, 'attack_is_final': true, 'special_effect': {'93': {'percent': 100, 'factor': 25, "
       "'config_nuthan': {'buff_base_on_max_hp': 25, 'attach_effect': {'49': {'turn': 3}}}}}}",
       {1, 1, 11, 1},
       "{'damage': 175, 'data_spec_skill': {'93': {'buff': 2500}}, 'me': {'49': {'turn': 3}}}",
       [](Duel& duel) { duel.Afflict(101); }},
      {"no second seed",
       "{'special_effect': {'177': {'percent': 100, 'config_lorraine': {'attach_effect': {'179': {'turn': 2}}, "
       "'attach_effect_random': {'39': {'percent': 100, 'turn': 9}}}}}}",
       {1, 11, 1, 1, 1},
       "{'boss': {'179': {'turn': 2}, '39': {'turn': 3}}}",
       [](Duel& duel) { duel.Afflict(39); }},
  });
}

TEST(Skill, ARefusedCastChangesNothingAndTheCountdownRunsOn) {
  Duel duel;
  duel.Me().Ap = 199;
  // Both requests go to the same duel, so the second also shows that the first refusal left the
  // rage at 199.
  for (const int skillId : {Duel::kRageSkill, 999}) {
    const RealtimeObject reply =
        duel.Send("ActiveSkill", {{"skill_id", skillId}, {"pet_id", Duel::kPet}, {"is_ultimate", true}});
    EXPECT_TRUE(
        Holds(reply, "{'code': -1, 'res_skill': null, 'info_return': {'list_user_info_point': [{'ap': 199}, {}]}}"));
    // A refusal must not stop the clock, as the player still has the turn to finish.
    EXPECT_TRUE(duel.battle->Context.Clock.IsCountingDown());
  }
}

// The turn goes to the boss first, so the cooldown drops with the second and fourth change, when
// it comes back to the owner: 2, 1, 1, 0.
TEST(Skill, ACooldownFallsOnlyInItsOwnersTurns) {
  Duel duel;
  duel.Cast({1, 1, 1});
  EXPECT_EQ(duel.Me().Ap, 300);
  std::vector<int> cooldowns;
  for (int turn = 0; turn < 4; ++turn) {
    duel.ChangeTurn();
    cooldowns.push_back(duel.Me().GetPetSkillDataByPetIdAndSkillId(Duel::kPet, Duel::kRageSkill)->Cooldown);
  }
  EXPECT_THAT(cooldowns, testing::ElementsAre(2, 1, 1, 0));
}

}  // namespace
}  // namespace vorn
