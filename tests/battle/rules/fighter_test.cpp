/*
 * Checks how a fighter's numbers are built from its pet, team and items, and how hits, heals, mana
 * and rage then change them. The stats tests read a freshly started fighter or its start log,
 * where each source of a bonus is listed. The later ones put effects on a fighter and call its
 * update methods directly, without going through a request. The last of these also check that the
 * damage log and the info points share objects between replies without changing those already
 * given out.
 */
#include <fmt/format.h>

#include <limits>

#include "core/config/pet_boost_model.h"
#include "core/game_static.h"
#include "core/player/user_guardian.h"
#include "core/player/user_pet.h"
#include "tests/battle/rules/duel.h"

namespace vorn {
namespace {

RealtimeObject StartLog(const ServerUserData& fighter) { return fighter.GetSFSObjectInit().GetObject("log_ver_2"); }

// One star turns 1000 into 1200, of which the guardian's 0.1 gives 120 and the rune's 0.05 gives
// 60. The sum is 1695, and the boost of one half makes it 2542.5, which is cut to 2542.
TEST(FighterStats, EverySourceOfHitPointsIsRoundedOnItsOwnAndLogged) {
  Duel duel({.petType = "{'hp': 1000}",
             .pet = "{'star': 1, 'rune': {'hp': 2}, 'equip': {'1': 1}}",
             .request = "{'pet_support_slot_3': 2, 'guardian': 7, 'boost': [{'key': 'bonus_hp', 'value': 0.5}]}"});
  // (1200 + guardian 120 + rune 60 + equipment 30 and 120 + 15 % of the support pet's 1100) x 1.5
  EXPECT_TRUE(Holds(StartLog(duel.Me()), R"({'mhp': 2542, 'hp': 2542, 'mmp': 400, 'map': 500, 'damage': 120,
    'final_bonus_hp': {'team': 0, 'guardian': 120, 'rune': 60, 'support': 165, 'level': 1200},
    'value_guardian': {'hp': 0.1}, 'value_rune': {'hp': 0.05}, 'value_equip': {'hp': 30},
    'value_boost_from_item': {'boost_item': 0, 'hp': 0.5}, 'team_key': ''})"));
  // The support pet's 1000 is raised by the guardian's tenth before the 15 % is taken, which gives
  // the 165 in the log.
  EXPECT_EQ(duel.Me().GetMaxHitPoint(Duel::kSupport), 1100);
  EXPECT_TRUE(Holds(duel.replies[0].GetArray("list_user_info_point").GetObject(0), R"({'map': 200, 'g_p_max': 3,
    'team': 'A', 'guardian_id': 7, 'info_support': [{'pet_id': 1, 'main': true}, {'pet_id': 2, 'main': null}]})"));
}

/// A fighter that goes on from an earlier battle keeps what it held, within its bounds, and its log says so.
TEST(FighterStats, AStandingFromAnEarlierBattleIsKeptWithinBounds) {
  Duel duel({.petType = "{'hp': 1000}"});
  ServerUserData& me = duel.Me();
  // Here 400 fits and is kept, the mana is above the maximum and falls to it, and the negative
  // rage becomes 0.
  me.StartFrom(Json("{'hp': 400, 'mp': 99999, 'ap': -5}"));
  EXPECT_EQ(me.Hp, 400);
  EXPECT_EQ(me.Mp, me.MaxMp);
  EXPECT_EQ(me.Ap, 0);
  EXPECT_EQ(StartLog(me).GetInt("hp"), 400);
  me.StartFrom(Json("{'hp': 99999999}"));
  EXPECT_EQ(me.Hp, me.MaxHp);
  EXPECT_EQ(me.Mp, me.MaxMp) << "what the record lacks stays";
}

// Critical and penetration start from the same 30. Times 4.156 that is 124.68, which critical
// shows cut to 124 while penetration stops at 100. A negative damage stays negative rather than
// being raised to zero.
TEST(FighterStats, GrowthIsTrimmedAndOnlyPenetrationIsCapped) {
  Duel duel({.petType = "{'damage': -10, 'armor_penetration': 30, 'critical': 30}",
             .pet = "{'level': 11, 'star': 6, 'evolve': 1}"});
  EXPECT_EQ(ServerUserData::GetBonusAllUpgrade(*duel.Me().MainUserPet()), 4.156f);
  EXPECT_EQ(duel.Me().GetDamagePetOneTurn(), -21);
  EXPECT_EQ(duel.Me().GetArmorPenetrationOneTurn(), 100);
  EXPECT_EQ(duel.Me().GetCriticalOneTurn(), 124);
  EXPECT_EQ(duel.Me().GetArmorPenetrationOneTurn(1000007), 0);
}

/// A pet at the least level an int holds grows by nothing, and a guardian at it has the least skill level, rather than
/// a level that wraps round to the greatest.
TEST(FighterStats, TheLeastLevelGrowsNothingRatherThanWrapRound) {
  Duel duel({.pet = "{'level': -2147483648}", .request = "{'guardian': 7}"});
  EXPECT_EQ(ServerUserData::GetBonusAllUpgrade(*duel.Me().MainUserPet()), 0);
  duel.Me().userGuardian->Level = ClampedInt(std::numeric_limits<int>::min());
  EXPECT_EQ(duel.Me().GetLevelSkillGuardian(), std::numeric_limits<int>::min());
}

// The boosts add up before they are applied: 0.25 from the request and 0.5 from the pet's boost
// make 175 of 100, where multiplying would give 187.5. The pet's boost is set after the battle has
// started and ends by the server's time, so damage has to be worked out anew at each call.
TEST(FighterStats, APetBoostLapsesInMidBattle) {
  Duel duel({.request = "{'boost': [{'key': 'buff_main', 'value': 0.25}]}"});
  GameStatic::ConfigPetBoost[Duel::kPet] = MakeShared<PetBoostModel>(Json("{'game_boost': 1.5, 'expired_time': 10}"));
  EXPECT_EQ(duel.Me().GetDamagePetOneTurn(), 175);
  duel.serverTime = 11;
  EXPECT_EQ(duel.Me().GetDamagePetOneTurn(), 125);
}

// The main pet counts too, so five fire supports make six of a kind and four are not enough. Not
// every even split has a key: three fire with three "e" does, three fire with three "l" does not.
TEST(FighterStats, TheMixOfElementsPicksTheTeamBonus) {
  // The main pet is fire; an id ends in 0 to 5 for f, e, t, w, l, d.
  const std::pair<std::vector<int>, const char*> cases[] = {
      {{100, 110, 120, 130, 140}, "f"},      {{100, 110, 120, 130}, ""},
      {{100, 110, 101, 111, 121}, "3e3f"},   {{100, 110, 104, 114, 124}, ""},
      {{100, 102, 112, 105, 115}, "2f2t2d"}, {{100, 101, 111, 103, 113}, ""},
      {{101, 102, 103, 104, 105}, "full"},
  };
  for (const auto& [supports, key] : cases) {
    const JsonMap request = JsonMap::New();
    // The count is read before the new entry goes in, so the slots are numbered from 1.
    for (const int petId : supports) request.Set(fmt::format("pet_support_slot_{}", request.Count() + 1), petId);
    const Duel duel({.request = request.ToJson()});
    EXPECT_EQ(StartLog(duel.Me()).GetString("team_key"), key);
    // The single-element team has a quarter more hit points and 7 critical; the other keys leave
    // both as they were.
    EXPECT_EQ(duel.Me().MaxHp, std::string(key) == "f" ? 12500 : 10000);
    EXPECT_EQ(duel.Me().GetCriticalOneTurn(), std::string(key) == "f" ? 7 : 0);
  }
}

// Effect 59 counts twice, so it adds 50 % armour and 25 % damage. The boss's five stars make the
// armour loss 15 + 2 x 5 = 25 % and the damage loss 40 + 2 x 5 = 50 %. That leaves 125 armour and
// a factor of 0.75, and the support pets' factor is untouched.
TEST(FighterStats, EffectsAddUpInArmourAndDamage) {
  Duel duel({.petType = "{'armor': 100}", .pet = "{}", .boss = "{'star': 5}"});
  duel.Buff(59, "{'percent_increase_armor': 25, 'percent_increase_damage': 12.5}")->Count = 2;
  duel.Suffer(82,
              "{'percent_decrease_armor': -15, 'in_by_star': -2, 'percent_decrease_damage': 40, 'in_by_star_2': 2}");
  EXPECT_EQ(duel.Me().GetArmorOneTurnWrapper(), 125);
  EXPECT_EQ(duel.Me().GetFactorDamage(), 0.75f);
  EXPECT_EQ(duel.Me().GetFactorDamagePetSupport(), 1);
  // A further 200 % would take armour below zero, where it would add to the damage taken, so it
  // stops at 0.
  duel.Suffer(64, "{'percent_decrease_armor': -200}");
  EXPECT_EQ(duel.Me().GetArmorOneTurnWrapper(), 0);
}

// Percent penetration comes before points: 40 armour less 25 % is 30, less 5 is 25. With 10
// resistance, 65 of 100 damage remain.
TEST(Damage, ArmourResistanceAndElements) {
  const auto bossHit = [](const char* petType, const char* pet, bool trueDamage, float bonus = 0) {
    const Duel duel({.petType = petType,
                     .pet = pet,
                     .boss = "{'damage': 100, 'armor_penetration': 25, 'point_armor_penetration': 5}"});
    return duel.battle->DealDamageOneTurn(duel.Boss(), duel.Me(), kMainPet, trueDamage, bonus, -1);
  };
  EXPECT_EQ(bossHit("{'armor': 40, 'resist_branch': {'d': 10}}", "{}", false), 65);
  // The bonus of 200 can wipe out the armour but not turn it negative, so the hit stays at 100. In
  // the next case armour exceeds the damage and the hit stops at 0 instead of healing.
  EXPECT_EQ(bossHit("{'armor': 40}", "{}", false, 200), 100);
  EXPECT_EQ(bossHit("{'armor': 400}", "{}", false), 0);
  // Dark against light doubles the hit, and true damage skips the armour. One soul level on the
  // defender lowers the doubling to 1.5, so 75 becomes 112.5, with the fraction kept.
  EXPECT_EQ(bossHit("{'armor': 40, 'branch': 'l'}", "{}", true), 200);
  EXPECT_EQ(bossHit("{'armor': 40, 'branch': 'l'}", "{'level_branch_soul': 1}", false), 112.5f);
}

// Raising effects add up and reductions multiply: 50 % more and 25 % less make 1250, which effect
// 62 halves to 625. Two reductions of 50 % leave 251 of 1001, not 0. Effect 48 halves the hit to
// 500, then gives back half of what it held off. Cuts to healing do add up: 15 + 5 x 2 and 25
// leave half of 1000. The last row heals by 5000 because the maximum is 10000.
TEST(HitPoints, EffectsShapeHitsAndHeals) {
  const struct {
    std::vector<std::pair<int, const char*>> effects;
    int delta;
    int change;
    const char* records = "{}";
  } cases[] = {
      {{{2, "{'allow': ['d'], 'more_damage': 15, 'more_damage_by_star': 5}"}}, -1000, -1250},
      {{{2, "{'allow': ['f'], 'more_damage': 25}"}}, -1000, -1000},
      {{{7, "{'allow': ['all'], 'more_damage': 25, '7': {'allow': ['d']}}"}}, -1000, -1500},
      {{{75, "{'more_damage': 50}"}, {25, "{'more_damage': -25}"}, {62, "{'reduce_damage': 50}"}}, -1000, -625},
      {{{76, "{'reduce_damage': 50}"}, {90, "{'reduce_damage': 50}"}}, -1001, -251},
      {{{48, "{'reduce_damage': 50, 'buff_hp_base_on_shield': 50}"}}, -1000, -250},
      {{{174, "{}"}}, -1000, 0},
      {{{50, "{'reduce_damage': 25}"}}, -1000, -750, "{'counter_3059': {'name_attack': 'me', 'name_defend': 'Brute'}}"},
      {{{53, "{'reduce_buff': 15, 'in_by_star_2': 5}"}, {161, "{'reduce_buff': 25}"}}, 1000, 500},
      {{{65, "{}"}}, 30000000, 0, "{'data_quyan': {'damage': -25000000}}"},
      {{{178, "{'base_on_max_hp': 50}"}}, 1000, -500, "{'data_xuyenthau': {'damage': -500}}"},
      {{}, 9000, 5000},
  };
  for (const auto& [effects, delta, change, records] : cases) {
    SCOPED_TRACE(effects.empty() ? 0 : effects[0].first);
    Duel duel({.boss = "{'star': 2}"});
    duel.Me().Hp = 5000;
    // The boss is the source, so its two stars drive the star terms and its dark type decides
    // whether an "allow" list applies.
    for (const auto& [id, data] : effects) duel.Suffer(id, data);
    const RealtimeObject response = RealtimeObject::New();
    duel.Me().UpdateBlood(delta, duel.Boss(), Duel::kBoss, delta < 0 ? "beat" : "buff", response);
    // The player is the battle's attacker here, so a reflection comes back to it.
    EXPECT_EQ(duel.Me().Hp - 5000 - response.GetObject("counter_3059").GetLong("damage"), change);
    EXPECT_TRUE(Holds(response, records));
  }
}

TEST(HitPoints, AHitGivesRageAndIsLoggedUnlessNothingGetsThrough) {
  Duel duel({.boss = "{'reduce_damage': 50}"});
  const auto hit = [&](int amount, int petId) {
    return duel.Boss().UpdateBlood(-amount, duel.Me(), petId, "skill", {});
  };
  // Half of 1999 is 999.5, which counts as a full 1000.
  EXPECT_EQ(hit(1999, Duel::kPet), -1000);
  EXPECT_EQ(duel.Boss().Ap, 20);
  hit(100, 1000007);
  // This takes half of the boss's 50 % reduction away, so 25 % is left and 400 becomes 300.
  duel.Afflict(172, "{'decrease_reduce_damage': 50}");
  EXPECT_EQ(hit(400, Duel::kPet), -300);
  // At a count of 2 the shield is worth 50 % of 10000, more than the 3750 that get past the
  // reduction.
  duel.Shield(37, "{'base_on_max_hp': 25}")->Count = 2;
  EXPECT_EQ(hit(5000, Duel::kPet), 0);
  // An attacker without hit points deals nothing, however large the hit.
  duel.Me().Hp = 0;
  EXPECT_EQ(hit(9000, Duel::kPet), 0);
  const RealtimeObject log = duel.Me().GetSFSObjectDamage();
  // The log belongs to the attacker and its keys are the amounts that got through, in the order
  // dealt. Neither hit of 0 leaves a key.
  EXPECT_THAT(log.GetKeys(), testing::ElementsAre("1000", "50", "300"));
  EXPECT_TRUE(Holds(log, "{'1000': [{'type_damage': 'skill', 'pet_id': 1, 'level': 1}], '50': []}"));
}

TEST(HitPoints, HitsThatReadAlikeShareOneEntryOfTheDamageLog) {
  Duel duel;
  for (const char* action : {"skill", "skill", "beat"})
    duel.Boss().UpdateBlood(-100, duel.Me(), Duel::kPet, action, {});
  duel.Boss().UpdateBlood(-200, duel.Me(), Duel::kPet, "skill", {});
  // Hits of one amount are listed under that amount, yet the entry describes only the action and
  // pet. The hit of 200 can therefore share the object of the first hit of 100, while "beat" needs
  // its own.
  const RealtimeObject log = duel.Me().GetSFSObjectDamage();
  ASSERT_EQ(log.Count(), 2);
  const RealtimeArray first = log.GetArray(log.GetKeys()[0]);
  ASSERT_EQ(first.Count(), 3);
  EXPECT_TRUE(first.GetObject(0).IsSame(first.GetObject(1)));
  EXPECT_FALSE(first.GetObject(0).IsSame(first.GetObject(2)));
  EXPECT_EQ(first.GetObject(2).GetString("type_damage"), "beat");
  EXPECT_TRUE(log.GetArray(log.GetKeys()[1]).GetObject(0).IsSame(first.GetObject(0)));
}

// An unchanged fighter hands out the same object again. After a change it must build a new one,
// because the earlier one may already be part of a reply.
TEST(HitPoints, TheInfoPointsShowEachChangeAndLeaveEarlierRepliesAlone) {
  Duel duel;
  ServerUserData& boss = duel.Boss();
  const RealtimeObject first = boss.GetInfoPoint(false);
  EXPECT_TRUE(boss.GetInfoPoint(false).IsSame(first));
  boss.UpdateBlood(-100, duel.Me(), Duel::kPet, "skill", {});
  const RealtimeObject second = boss.GetInfoPoint(false);
  EXPECT_EQ(second.GetLong("hp"), boss.Hp);
  EXPECT_EQ(first.GetLong("hp"), boss.MaxHp);
  // Negative hit points are written directly and are shown as 0.
  boss.Hp = -5;
  EXPECT_EQ(boss.GetInfoPoint(false).GetLong("hp"), 0);
  EXPECT_TRUE(boss.GetInfoPoint(true).ContainsKey("team"));
  EXPECT_FALSE(boss.GetInfoPoint(false).ContainsKey("team"));
}

TEST(ManaAndRage, GainsAreBoundedAndCanBeBlocked) {
  Duel duel;
  std::vector<int> bonuses;
  for (int turn = 0; turn < 12; ++turn) {
    duel.Me().BonusAngry();
    // Rage is emptied after each call so that every reading is one gain, not a running total.
    // Gains start at 100 and grow by 15 until they stay at 250.
    bonuses.push_back(std::exchange(duel.Me().Ap, 0));
  }
  EXPECT_THAT(bonuses, testing::ElementsAre(100, 115, 130, 145, 160, 175, 190, 205, 220, 235, 250, 250));

  duel.Me().UpdateMana(999);
  EXPECT_EQ(duel.Me().Mp, 400);
  // A quarter less of 10 is 7.5, which is rounded up to 8.
  duel.Suffer(167, "{'reduce_buff': 25}");
  duel.Me().UpdateAngry(10);
  EXPECT_EQ(duel.Me().Ap, 8);
  // Effect 84 blocks gains but not losses: the rage stays at 8, while the mana still drops and
  // stops at 0.
  duel.Suffer(84);
  duel.Me().UpdateAngry(10);
  duel.Me().UpdateMana(-999);
  EXPECT_EQ(duel.Me().Ap, 8);
  EXPECT_EQ(duel.Me().Mp, 0);
}

}  // namespace
}  // namespace vorn
