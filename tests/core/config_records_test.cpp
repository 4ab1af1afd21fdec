/*
 * Feeds small JSON texts to the configuration loaders and record models and checks what comes out,
 * including defaults, refused rows and numbers at the end of their range. The loaders fill static
 * tables, which the lookups in GameUtilities and the price functions then read. That state
 * outlives a statement, so the order of loads, clock changes and hook settings inside a test is
 * part of what it checks. ConfigRecords and GlobalState are one fixture under two suite names.
 */
#include <limits>

#include "core/config/boss_models.h"
#include "core/config/campaign_model.h"
#include "core/config/config_tables.h"
#include "core/config/pet_boost_model.h"
#include "core/config/pet_model.h"
#include "core/constants/game_constants.h"
#include "core/opponents/data_game_ai.h"
#include "core/opponents/data_hunt_guardian.h"
#include "core/opponents/data_player_arena.h"
#include "core/realtime_object.h"
#include "core/utilities/records.h"
#include "tests/core/records_fixture.h"

namespace vorn {
namespace {

using ConfigRecords = RecordsTest;
using GlobalState = RecordsTest;

TEST_F(ConfigRecords, BasePower) {
  EXPECT_EQ(PetModel(Map(R"({"name":"","hp":1000,"damage":100,"armor":10,"critical":0.05,"type":3})")).BasePower, 870);
  const PetModel pet(Map(R"({"name":"","hp":5000,"damage":250,"armor":20.5,"resist_branch":{"f":10,"w":5},
    "armor_penetration":3,"critical":0.1,"type":4})"));
  EXPECT_EQ(pet.BasePower, 2589);
}

TEST_F(ConfigRecords, BattleLogWritesEachKnownSkillOnce) {
  ConfigTables::LoadSkills(Answer(R"([{"id":11,"mana_cost":200}])"));
  // Skill 11 is listed twice, as a number in group 1 and as text in group 2, and must give one
  // entry. 404 is not in the loaded table and is left out. The bonus is written as the text "20"
  // while hp stays a number.
  const PetModel pet(Map(R"({"name":"A","hp":9,"support":{"bonus_hp":20},"skill":{"1":[11,404],"2":["11"]}})"));
  EXPECT_EQ(pet.ToSFSObjectLog().ToJson(),
            R"({"hp":9,"damage":0,"armor":0,"support":{"bonus_hp":"20"},"resist_branch":{},)"
            R"("skill":{"11":{"id":11,"mana_cost":200,"angry_cost":0,"skill_config":{},"cooldown":0}}})");
  EXPECT_FALSE(PetModel(Map(R"({"name":"A","skill":{}})")).ToSFSObjectLog().ContainsKey("skill"));
}

TEST_F(ConfigRecords, BattleLogsShareThePetEntryOnceEverySkillIsKnown) {
  const PetModel pet(Map(R"({"name":"A","skill":{"1":[11]}})"));
  // No skill table is loaded yet, so this log lacks skill 11. It must not be kept for reuse, or
  // the pet would go on showing it after the table arrived.
  const RealtimeObject early = pet.ToSFSObjectLog();
  EXPECT_FALSE(early.GetObject("skill").ContainsKey("11"));
  EXPECT_FALSE(early.IsSame(pet.ToSFSObjectLog()));

  ConfigTables::LoadSkills(Answer(R"([{"id":11,"mana_cost":200}])"));
  const RealtimeObject first = pet.ToSFSObjectLog();
  EXPECT_TRUE(first.GetObject("skill").ContainsKey("11"));
  EXPECT_TRUE(first.IsSame(pet.ToSFSObjectLog()));

  PetModel changed = pet;
  changed.Hp = 40;
  EXPECT_EQ(changed.ToSFSObjectLog().GetInt("hp"), 40);
}

TEST_F(ConfigRecords, BrokenTableFailsWholeSoThatTheNextLoadBuildsIt) {
  // The first row is complete and the second has a null name. Nothing of the first may remain: a
  // filled table is kept as it is, so the load of "First" below would be ignored, just as "Second"
  // is after it.
  EXPECT_THROW(ConfigTables::LoadPets(Answer(R"([{"id":1,"name":"A"},{"id":2,"name":null}])")), std::invalid_argument);
  EXPECT_THROW(ConfigTables::LoadLineUps(Answer(R"([{"id":"f"},{"id":"f"}])")), std::invalid_argument);
  EXPECT_THROW(ConfigTables::LoadLineUps(Answer(R"([{"hp":1}])")), std::invalid_argument);
  EXPECT_THROW(ConfigTables::LoadGuardians(Answer(R"([{"id":1,"config_hp":[]}])")), std::invalid_argument);
  EXPECT_THROW(ConfigTables::LoadCampaign(Answer(R"({"campaign":[]})")), std::invalid_argument);
  EXPECT_FALSE(ConfigTables::LoadPetStars({{"code", 0}}));

  ConfigTables::LoadPets(Answer(R"([{"id":5,"name":"First"}])"));
  ConfigTables::LoadPets(Answer(R"([{"id":6,"name":"Second"}])"));
  ASSERT_EQ(GameStatic::ConfigPetModel.size(), 1u);
  EXPECT_EQ(GameStatic::ConfigPetModel[0]->Name, "First");
}

TEST_F(ConfigRecords, CampaignLookups) {
  ConfigTables::LoadCampaign(Answer(R"({"campaign_info":[{"map_id":1,"map_name":"Old"},{"map_id":1,"map_name":"New"}],
    "campaign":[{"map_diff":1,"map_id":1,"node":10,"is_boss":1},{"map_diff":1,"map_id":3,"node":9,"is_boss":true}]})"));
  EXPECT_EQ(GameUtilities::GetCampaignModel(1, 1, 10)->MapName, "New");
  EXPECT_EQ(GameUtilities::GetCampaignModel(1, 3, 9)->MapName, "");
  // The flag is read as a number, and JSON true reads as 0 there, so this stage is no boss.
  EXPECT_FALSE(GameUtilities::GetCampaignModel(1, 3, 9)->IsBoss);
  EXPECT_FALSE(GameUtilities::GetCampaignModel(2, 1, 10));
  // Node 9 is the highest one loaded for map 3 and still not the last. Node 10 is, though no such
  // stage was loaded.
  EXPECT_FALSE(GameUtilities::IsLastCampaign(1, 3, 9));
  EXPECT_TRUE(GameUtilities::IsLastCampaign(1, 3, 10));
}

TEST_F(ConfigRecords, EachKindOfBossReadsItsOwnKeys) {
  const JsonMap data = Map(R"({"id":7,"boss_id":2,"hp":500,"max_hp":1000,"armor":12.5,"star":4,"reduce_damage":9,
    "level_branch_soul":{"f":2},"skill":{"3":5}})");

  const DataGameAI hunted{DataHuntGuardian(data)};
  // Guardian id 7 becomes boss id 1000007, which keeps it apart from pet ids such as 5017 below.
  // The armor, star and skill in the data are not read for this kind, so they stay at 0.
  EXPECT_EQ(std::tuple(hunted.BossId, hunted.Hp, hunted.MaxHp, hunted.Armor), std::tuple(1'000'007, 500, 1000, 0));
  EXPECT_EQ(std::tuple(hunted.Star, hunted.Skill.Count(), hunted.ReduceDamage), std::tuple(0, 0, 9));

  // A guardian's id from outside may be too great for its pet id: that one is the greatest, and still a guardian's.
  const JsonMap greatest = data.Clone();
  // Set writes to the map behind the handle. On data itself it would change the id for the bosses
  // built further down, hence the clone.
  greatest.Set("id", std::numeric_limits<int>::max());
  EXPECT_EQ(DataHuntGuardian(greatest).BossId, std::numeric_limits<int>::max());
  for (const auto& [petId, isGuardian] :
       {std::pair{GameConstants::GuardianPetId(GameConstants::FIRST_GUARDIAN_ID), true},
        {GameConstants::GuardianPetId(std::numeric_limits<int>::max()), true},
        {GameConstants::RANGE_ID_GUARDIAN, false},
        {5017, false},
        {0, false}}) {
    EXPECT_EQ(GameConstants::IsGuardianPetId(petId), isGuardian) << petId;
  }

  const DataGameAI world{WorldBossModel(data)};
  EXPECT_EQ(std::tuple(world.MaxHp, world.ReduceDamage, world.LevelBranchSoul.Count()), std::tuple(1000, 0, 0));

  const DataGameAI rival{DataPlayerArena(data)};
  EXPECT_EQ(std::tuple(rival.MaxHp, rival.Armor, rival.Skill.Get("3")), std::tuple(500, 12.5f, 5));

  EXPECT_EQ(TowerModel({{"hp", 5'000'000'000}}).MaxHp, 5'000'000'000);
  EXPECT_EQ(AcientTreasureBossModel({{"hp", 5'000'000'000}}).MaxHp, std::numeric_limits<int>::max());
}

TEST_F(ConfigRecords, BoostIsActiveAtBothEnds) {
  const PetBoostModel boost(Map(R"({"start_time":10,"expired_time":20,"game_boost":0})"));
  EXPECT_EQ(boost.GameBoost, 1);
  // The multiples of ten among the four seconds are exactly the start and the end; 9 and 21 lie
  // one second outside.
  for (const int second : {9, 10, 20, 21}) EXPECT_EQ(boost.ApproveBoost(second), second % 10 == 0) << second;
}

TEST_F(ConfigRecords, ProgressionCosts) {
  using Config = DataUpgradeConfig;
  ConfigTables::LoadUpgradeConfig(Map(R"({"rune_factor_2":{"hp":{"factor":0.1},"armor":{"factor":0.15}},
    "evolve":[{"gold":1}],"skill":[{"skill":1,"level":2,"pet_level":3},{"skill":2,"level":2,"pet_level":8}]})"));
  // The rune prices fit a base compounded by the factor once for each level above the first, then
  // cut to a whole: 200 * 1.1^9 is 471.59, giving 471. Armor at level 2 is 200 * 1.15 = 230, and a
  // type without a factor stays at 200.
  EXPECT_EQ(Config::getGoldRequiredUpgradeRune(ClampedInt(10), "hp"), 471);
  EXPECT_EQ(Config::getGemSoulRequiredUpgradeRune(ClampedInt(10), "hp"), 23);
  EXPECT_EQ(Config::getGoldRequiredUpgradeRune(ClampedInt(2), "armor"), 230);
  EXPECT_EQ(Config::getGoldRequiredUpgradeRune(ClampedInt(30), "unknown"), 200);
  EXPECT_EQ(Config::GetRequireGoldUpSkillGuardian(ClampedInt(2), 2), 27900);
  EXPECT_EQ(Config::GetRequireFruitUpEvolveGuardian(ClampedInt(30)), 3000);
  EXPECT_EQ(Config::getRequiredUpgradeLevelSKillPet(2, 2).GetInt("pet_level"), 8);
  EXPECT_FALSE(Config::getRequiredUpgradeEvolve(1));

  EXPECT_EQ(Config::GetStarMax(), 14);
  ConfigTables::LoadPetStars(Answer(R"([3,{"type_random":5,"star":9,"piece":"40"}])"));
  EXPECT_EQ(Config::GetStarMax(), 9);
  EXPECT_EQ(Config::GetQuantityPieceNeedByType(5, 9), 40);
  ConfigTables::LoadPetStars(Answer(R"([{"star":2}])"));
  EXPECT_EQ(Config::GetStarMax(), 9);
}

// A price worked out of a level at the end of its range is the greatest price, not one wrapped below nothing.
TEST_F(ConfigRecords, APriceOfALevelAtTheEndOfItsRangeIsTheGreatest) {
  using Config = DataUpgradeConfig;
  // The factor is needed: without one a rune price stays flat whatever the level and would not
  // reach the end of the range.
  ConfigTables::LoadUpgradeConfig(Map(R"({"rune_factor_2":{"hp":{"factor":0.1}}})"));
  const ClampedInt farthest(INT32_MAX);
  const ClampedInt prices[] = {
      Config::GetRequireGoldUpEvolveGuardian(farthest),   Config::GetRequireFruitUpEvolveGuardian(farthest),
      Config::GetRequireGoldUpSkillGuardian(farthest, 4), Config::GetRequireFlowerUpSkillGuardian(farthest, 4),
      Config::GetRequireGoldUpLevelGuardian(farthest),    Config::GetRequireFruitUpLevelGuardian(farthest),
      Config::getGoldRequiredUpgradeRune(farthest, "hp"), Config::getGemSoulRequiredUpgradeRune(farthest, "hp"),
  };
  for (size_t i = 0; i < std::size(prices); ++i) EXPECT_EQ(prices[i], INT32_MAX) << "price " << i;
}

TEST_F(GlobalState, ExperienceGivesLevelsAndAnnouncesOnlyAChange) {
  EXPECT_EQ(GameUtilities::GetLevelByExp(5), 0);
  EXPECT_EQ(GameUtilities::GetPrevExpByExp(5), 0);
  GameStatic::ConfigLevel = {0, 100, 300};
  EXPECT_EQ(GameUtilities::GetPrevExpByExp(299), 100);
  EXPECT_EQ(GameUtilities::GetNextExpByExp(300), 0);

  std::string calls;
  Hooks::HandleLevelUp = [&](int from, int to) { calls += fmt::format("{}>{} ", from, to); };
  Hooks::ShowLevelInHome = [&] { calls += "show "; };
  UserInfo::Exp = 0;
  UserInfo::Level = 1;
  // 99 stays below the threshold of 100, so only the display is refreshed. The next gift makes
  // 5099, which passes 100 and 300 at once: a single level-up call from 1 to 3, made before the
  // refresh.
  GameUtilities::AddExp(ReadCount(JsonValue(99)));
  GameUtilities::AddExp(ReadCount(JsonValue(5000)));
  EXPECT_EQ(calls, "show 1>3 show ");
}

TEST_F(GlobalState, GiftsMerge) {
  const JsonMap first = Map(R"({"gold":100,"items":{"3":1},"piece_general":[{"type":3}]})");
  GameUtilities::MergeGift(first, Map(R"({"gold":50,"items":{"3":2,"4":1},"gem":5,"piece_general":[{"type":4}]})"));
  EXPECT_EQ(first.ToJson(), R"({"gold":150,"items":{"3":3,"4":1},"piece_general":[{"type":3},{"type":4}],"gem":5})");
  EXPECT_EQ(first.Get("gold").GetKind(), JsonValue::Kind::Float);
}

TEST_F(GlobalState, ScheduledActionsRunOnlyOnTheirExactSecond) {
  std::string ran;
  GameUtilities::AddTimerAction(0, [&] { ran += "past"; });
  GameUtilities::AddTimerAction(1, [&] {
    ran += "a";
    // Removing the actions of second 1 while they run must not stop those still waiting in that
    // second, so b runs too.
    GameUtilities::RemoveTimerAction(1);
  });
  GameUtilities::AddTimerAction(1, [&] { ran += "b"; });
  GameUtilities::AddTimerAction(3, [&] { ran += "skipped"; });
  GameStatic::AdvanceClocks();
  // The clock jumps to 3 by hand and the next advance moves on from there, so the action for 3 is
  // lost, not caught up.
  GameStatic::SERVER_TIME = 3;
  GameStatic::AdvanceClocks();
  EXPECT_EQ(ran, "ab");
}

TEST_F(GlobalState, TreasureSeasonTurnsOverAfterItsLastSecond) {
  GameStatic::MODULE_TIME = Map(R"({"acient":{"start":{"now":1,"next":11},"end":{"now":5,"next":15}}})");
  GameStatic::SERVER_TIME = 5;
  EXPECT_EQ(GameStatic::ACIENT_TIME().ToJson(), R"({"start":1,"end":5})");
  // Second 5 still belongs to the season that ends at 5; at 6 the next start and end are given.
  GameStatic::SERVER_TIME = 6;
  EXPECT_EQ(GameStatic::ACIENT_TIME().ToJson(), R"({"start":11,"end":15})");
  GameStatic::MODULE_TIME = {};
  EXPECT_FALSE(GameStatic::ACIENT_TIME());
}

TEST_F(GlobalState, ConfigurationSectionsBeforeAndAfterLoading) {
  EXPECT_TRUE(GameConfig::ServerChatConfig());
  EXPECT_FALSE(GameUtilities::GetDataEffectByEffectId(4));

  GameConfig::ServerConfig = Map(R"({"server_game":{"zone_3":{"arena":{"port":9}}}})");
  // The name has to match whole: effect_40 comes first and begins with effect_4, but must not be
  // taken for effect 4.
  GameConfig::Configs = Map(R"({"game_play":{"sk_1":[{"name":"effect_40"}],"sk_2":[{"name":"effect_4","top":true}]}})");
  GameStatic::SERVER_GAME = 3;
  EXPECT_EQ(GameConfig::ServerArenaConfig().GetInt("port"), 9);
  EXPECT_FALSE(GameConfig::ServerChatConfig());
  EXPECT_TRUE(GameUtilities::GetDataEffectByEffectId(4).GetBool("top"));
  EXPECT_FALSE(GameUtilities::GetDataEffectBySkillIdAndEffectId(1, 4));
}

}  // namespace
}  // namespace vorn
