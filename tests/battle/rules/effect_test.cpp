/*
 * Places effects on fighters by id and checks what they refuse, become, report and do when the
 * turn changes. Each case builds its own small duel, lets the player or the boss put effects on a
 * fighter, then reads the status directly or sends a turn change and compares the reply.
 * Comparisons look for a subset, so a null is what proves a key absent. A turn change hands the
 * attack to the other side, so the first one in a duel makes the boss the attacker.
 */
#include "tests/battle/rules/duel.h"

namespace vorn {
namespace {

RealtimeObject StatusOf(const RealtimeObject& reply) { return reply.GetObject("list_user_status"); }

// The ward goes on first, since it can refuse only what is attached after it. The allowed effect
// shows that the refusal is not general: 94 stops 52 but lets 4 through, and 155 does the reverse.
TEST(AttachEffect, ProtectionsRefuseTheirClassOnly) {
  const struct {
    int ward;
    int refused;
    int allowed;
  } cases[] = {{94, 52, 4}, {29, 1, 3}, {155, 4, 52}, {109, 1, 170}, {81, 3, 4}, {111, 171, 179}};
  for (const auto& [ward, refused, allowed] : cases) {
    Duel duel;
    for (const int id : {ward, refused, allowed}) duel.Afflict(id);
    EXPECT_FALSE(duel.Boss().Status.GetDataEffect(refused)) << ward;
    EXPECT_TRUE(duel.Boss().Status.IsActive(allowed)) << ward;
  }
}

TEST(AttachEffect, AnEndedEffectKeepsItsPlaceAndReportsItsUseOnce) {
  Duel duel;
  duel.Shield(29, "{'destroy_when_active': true}");
  // Effect 1 is refused by ward 29, and that one use ends the ward because of its flag.
  duel.Afflict(1);
  duel.Afflict(101);
  ServerUserEffectStatus& status = duel.Boss().Status;
  // Reading has a side effect here: the first ParseData carries the flag of the used ward and the
  // second no longer does, so these two lines can't be merged or reordered.
  EXPECT_TRUE(Holds(status.ParseData(), "{'29': {'turn': 0, 'destroy_when_active': true}, '1': null}"));
  EXPECT_TRUE(Holds(status.ParseData(), "{'29': {'turn': 0, 'destroy_when_active': null}}"));
  duel.Shield(29);
  duel.Shield(105);
  // Ward 29 is attached again after 101 and still comes first, because the ended entry kept its
  // slot.
  EXPECT_THAT(status.ParseData().GetKeys(), testing::ElementsAre("29", "101", "105"));
  EXPECT_EQ(status.GetTotalStatusBuffInjury(), 2);
  EXPECT_EQ(status.RemoveStatusShield(), 2);
}

TEST(AttachEffect, ASnapshotIsSharedOnlyWhileNothingInItChanges) {
  Duel duel;
  duel.Afflict(1);
  duel.Afflict(101);
  ServerUserEffectStatus& status = duel.Boss().Status;
  const RealtimeObject first = status.ParseData();
  EXPECT_TRUE(status.ParseData().IsSame(first));

  // The turn is written straight into the effect after a snapshot was handed out. The next
  // snapshot must notice this without altering the first, while the untouched effect 1 is still
  // the same shared object in both.
  status.GetDataEffect(101)->Turn = 7;
  const RealtimeObject second = status.ParseData();
  EXPECT_TRUE(Holds(second, "{'101': {'turn': 7}}"));
  EXPECT_FALSE(Holds(first, "{'101': {'turn': 7}}"));
  EXPECT_TRUE(second.GetObject("1").IsSame(first.GetObject("1")));

  duel.Afflict(1);
  status.GetDataEffect(1)->Count = 3;
  EXPECT_TRUE(Holds(status.ParseData(), "{'1': {'count': 3}, '101': {'turn': 7}}"));
  EXPECT_FALSE(Holds(second, "{'1': {'count': 3}}"));
}

// The rows are percentages unless noted. For 4, 25 plus 25 for one level is 50 % of 144, so 72;
// for 56, 25 plus 25 for each of two stars is 75 %, so 108. For 169, 25 % is taken of the boss's
// full 10000, not of the 5000 left. For 88, 50 % of the given 300 is 150 and the factor has no
// say. For 49, 2 plus 0.5 for each star is 3 times 144, so 432.
TEST(EffectTick, EachRuleOnItsLastTurn) {
  // The player, a pet of two stars and 144 damage, has placed the effect on the boss. Both have 5000 hit points left.
  const struct {
    int id;
    const char* data;
    const char* status;
  } cases[] = {
      {4, "{'factor': 25, 'in_by_lv': 25}", "{'Brute': {'4': {'turn': 1, 'damage': 72, 'att_res': {}}}}"},
      {56, "{'factor_star': 25, 'in_by_star': 25}", "{'Brute': {'56': {'damage': 108}}}"},
      {70, "{'factor_star': 12.5, 'in_by_star_2': 6.25}", "{'Brute': {'70': {'damage': 2500}}}"},
      {91, "{'factor_star': 25, 'attach_effect': {'21': {'turn': 3}}}",
       "{'Brute': {'91': {'damage': 3600}, '21': {'turn': 3}}}"},
      {169, "{'base_on_max_hp': 25}",
       "{'Brute': {'169': {'damage': 2500}}, 'me': {'100': {'turn': 1, 'buff': 2500, 'skill_id': 0}}}"},
      {88, "{'base_on_damage': 50, 'damage': 300, 'factor': 999}",
       "{'Brute': {'88': {'damage': 150}}, 'me': {'100': {'buff': 150}}}"},
      {9, "{'factor': 50, 'buff_factor': 25}", "{'Brute': {'9': {'damage': 72}}, 'me': {'100': {'buff': 36}}}"},
      {82, "{'attach_effect': {'5': {'turn': 3}}}", "{'Brute': {'82': {'turn': 1}, '5': {'turn': 2}}}"},
      {76, "{'increase_mana': 30, 'attach_effect': {'15': {'turn': 3}}}",
       "{'Brute': {'76': {'mp': 30}}, 'me': {'15': {'turn': 3}}}"},
      {182, "{'increase_angry': 25, 'increase_mana': 5}", "{'Brute': {'182': {'turn': 1, 'ap': 25, 'mp': 5}}}"},
      {20, "{'decrease_mana': 25, 'decrease_angry': 130}", "{'Brute': {'20': {'ap': -100, 'mp': null}}}"},
      {49, "{'buff': 2, 'in_by_star': 0.5}", "{'Brute': {'49': {'turn': 0}}, 'me': {'54': {'turn': 1, 'buff': 432}}}"},
      {15, "{}", "{'Brute': {'15': {'turn': 0}}}"},
  };
  for (const auto& [id, data, status] : cases) {
    Duel duel({.pet = "{'star': 2}"});
    // Half-full fighters leave room for heals as well as damage, and tell shares of the maximum
    // from shares of what is left.
    duel.Me().Hp = duel.Boss().Hp = 5000;
    duel.Afflict(id, data)->Turn = 1;
    const RealtimeObject reply = duel.ChangeTurn();
    EXPECT_TRUE(Holds(StatusOf(reply), status));
    // The reply also holds the boss's own action, by which time the effect has ended and must not
    // repeat its damage.
    const RealtimeObject later = StatusOf(reply.GetObject("boss_action")).GetObject("Brute");
    EXPECT_TRUE(Holds(later.GetObject(std::to_string(id)), "{'turn': 0, 'damage': null, 'att_res': null}"));
  }
}

// The boss becomes the attacker, so its effect goes from 2 turns to 1, while the player's keeps
// its default of 3.
TEST(EffectTick, OnlyTheNewAttackersEffectsAge) {
  Duel duel;
  duel.Suffer(4, "{'factor': 100}");
  duel.Afflict(1, "{'turn': 2}");
  EXPECT_TRUE(Holds(duel.ChangeTurn(), R"({'before_turn': null, 'name_attack': 'Brute', 'remain_turn': 19,
    'list_user_status': {'me': {'4': {'turn': 3}}, 'Brute': {'1': {'turn': 1}}},
      'list_user_info_point': [{'hp': 10000}, {'ap': 100}]})"));
}

// The ward ends 4 and 1 before they act, so 4 reports no damage. The heal is 4 % of the maximum of
// 10000, which is 400.
TEST(EffectTick, AWardCleansesBeforeAnythingTicks) {
  Duel duel;
  duel.Boss().Hp = 5000;
  duel.Shield(85, "{'attach_effect': {'86': {'turn': 2, 'buff_base_on_max_hp': 4}}}");
  duel.Shield(156);
  duel.Afflict(4, "{'factor': 100}");
  duel.Afflict(1);
  EXPECT_TRUE(Holds(StatusOf(duel.ChangeTurn()), R"({'Brute': {'4': {'turn': 0, 'damage': null}, '1': {'turn': 0},
    '87': {'turn': 0}, '86': {'buff': 400}, '157': {'turn': 0}, '156': {'count': 2}}})"));
}

TEST(EffectTick, StruckShieldsAnswerEvenInTheGuidedBattle) {
  Duel duel;
  duel.tutorialStep = 600;
  duel.Shield(95, "{'attach_effect': {'58': {'percent': 30, 'turn': 2}, '17': {'percent': 30, 'turn': 4}}}");
  duel.Shield(61, "{'config_3063': {'62': {'percent': 70, 'turn': 2}}}");
  // The shields answer a hit, so the boss must be struck before the turn changes. The first roll,
  // 31, is one above the 30 percent of 58, which stays off.
  duel.Boss().UpdateBlood(-100, duel.Me(), Duel::kPet, "beat", {});
  EXPECT_TRUE(Holds(StatusOf(duel.ChangeTurn({31, 60, 70})),
                    "{'me': {'58': null, '17': {'turn': 4}}, 'Brute': {'61': {'turn': 0}, '62': {'turn': 2}}}"));
}

// The marks 39 and 45 run out on the boss and are reported for the player who placed them, under
// the new ids 40 and 46. The heal is 150 % of 100 damage.
TEST(BeforeTurn, MarksReportUnderWhatTheyBecome) {
  Duel duel;
  duel.Me().Hp = duel.Boss().Hp = 5000;
  duel.Afflict(39, "{'turn': 1, 'config_ceres': {'buff_factor': 150, 'attach_effect': {'40': {'turn': 2}}}}");
  duel.Afflict(45, "{'turn': 1, 'config_hoaan': {'attach_effect': {'46': {'turn': 3}}}}");
  EXPECT_TRUE(Holds(duel.ChangeTurn(),
                    R"({'list_user_action_before_turn': {'me': {'40': {'have_buff': true, 'buff': 150}, '46': {}}},
    'list_user_status': {'Brute': {'39': {'turn': 0}, '40': {'turn': 1}, '46': {'turn': 2}}}})"));
  // The second change makes the player the attacker, which is when its own effect 166 runs out and
  // heals 25 % of 10000.
  duel.Buff(166, "{'turn': 1, 'heal_when_done_by_max_hp': 25}");
  EXPECT_TRUE(Holds(duel.ChangeTurn(), "{'list_user_action_before_turn': {'me': {'166': {'buff': 2500}}}}"));
}

// The tick of 1000 would kill at 10 hit points, but the boss holds at 1. The next change gives
// 600, 3 % of 10000 for each of two stars. The third ticks again, and 601 can't outlast 1000 once
// the limit of 1 is spent.
TEST(BeforeTurn, UndyingHoldsOnceAndRevivesAtTheNextChange) {
  Duel duel({.boss = "{'star': 2}"});
  duel.Boss().Hp = 10;
  duel.Shield(55, "{'limit': 1, 'in_by_star': 3}");
  duel.Afflict(4, "{'factor': 1000}");
  EXPECT_TRUE(Holds(duel.ChangeTurn(), "{'undying': [{'name': 'Brute', 'hp': 1}], 'team_win': null}"));
  EXPECT_TRUE(Holds(duel.ChangeTurn(), "{'list_user_action_before_turn': {'Brute': {'55': {'buff': 600}}}}"));
  EXPECT_TRUE(Holds(duel.ChangeTurn(), "{'undying': null, 'team_win': 'A', 'data_end_game': {'win': 1}}"));
}

}  // namespace
}  // namespace vorn
