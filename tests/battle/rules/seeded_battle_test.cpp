// Whole battles on the game's own tables.

#include <set>

#include "battle/rules/variants/campaign_variants.h"
#include "battle/rules/variants/server_game_logic_arena.h"
#include "battle/rules/variants/stage_variants.h"
#include "core/config/campaign_model.h"
#include "core/config/pet_model.h"
#include "core/config/skill_model.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "tests/battle/rules/duel.h"
#include "tests/support/battle/battle_checker.h"
#include "tests/support/battle/bot_battle.h"
#include "tests/support/tables.h"

namespace vorn {
namespace {

/// Each pet leads one team, with its neighbour in the table as support and the guardians in turn.
BotTeam TeamOf(size_t index) {
  // Both indexes wrap round the table, so any index is allowed. With 50 pets, index 49 pairs the
  // last pet with the first.
  const auto& pets = GameStatic::ConfigPetModel;
  return {.PetIds = {pets[index % pets.size()]->Id, pets[(index + 1) % pets.size()]->Id},
          .Level = 20,
          .Star = 4,
          .GuardianId = static_cast<int>(index % GameStatic::ConfigGuardianModel.size()) + 1};
}

// The checks do not stop the test, so one bad battle is reported under its trace and the loop of
// the caller goes on to the next.
void ExpectSound(const BotResult& result) {
  EXPECT_TRUE(result.End) << "the battle did not end";
  EXPECT_THAT(result.Violations, testing::IsEmpty());
}

/// All effect ids but those that name a block or a special skill which leaves no record, or nothing at all.
std::set<int> TimedEffects() {
  // The loop takes 1 to 111 and 154 to 185, which is 143 ids; the 25 erased below leave 118 to be
  // seen.
  std::set<int> ids;
  for (int id = 1; id <= 185; ++id) {
    if (id <= 111 || id >= 154) ids.insert(id);
  }
  for (const int id :
       {11, 12, 13, 19, 28, 30, 31, 34, 35, 42, 44, 47, 51, 57, 60, 68, 78, 80, 89, 93, 97, 99, 158, 175, 177})
    ids.erase(id);
  return ids;
}

// The index alone settles the teams, the seed, the strength of the opponent and the wit of the
// bot, so the index in a failure's trace is enough to replay that battle.
TEST(SeededBattles, EveryPetAndLevelPlaysSoundlyAndEveryTimedEffectOccurs) {
  LoadGameTables();
  // Pieces that count double bring skills in quick succession, which the follow-up effects need.
  GameConfig::GamePlayLogic().Set("turn_x2", 6);
  // Read after the tables are loaded, since the size bounds the loop and divides the index.
  const size_t pets = GameStatic::ConfigPetModel.size();
  std::set<int> unseen = TimedEffects();
  // Two rounds of the table are played in any case. Further rounds follow only while some effect
  // is unseen, and end after the twentieth: 50 pets mean 100 battles at least and 1000 at most.
  for (size_t index = 0; index < 2 * pets || (!unseen.empty() && index < 20 * pets); ++index) {
    SCOPED_TRACE(index);
    const BotTeam team = TeamOf(index);
    BattleContext context = team.Context(index);
    // The round number, index / pets, shifts both arguments, so a pet meets someone else in its
    // next round. With 50 pets, index 0 faces team 3 and index 50 faces team 254, led by pet 4.
    // Without the shift, a table whose size is a multiple of 7 would give a pet the same second
    // argument in every round.
    TeamOf(index * 5 + index / pets + 3).Oppose(context, (index + index / pets) % 7);
    ServerGameLogicTower battle(context);
    ExpectSound(PlayWithBot(battle, team.InitRequest(), {.Iq = static_cast<int>(index % 5)}));
    for (const auto& fighter : battle.ListUserInGame) {
      // Statuses are read once the battle is over, so an effect counts if its slot is still listed
      // then. Erasing an id that is not in the set does nothing.
      for (const EffectSlot& slot : fighter->Status.Effects()) unseen.erase(slot.id);
    }
  }
  EXPECT_THAT(unseen, testing::IsEmpty());
}

// Puts the keys of all skills into one set and then asks for each name that the rules handle, so a
// rule that no skill in the table uses any longer shows up here.
TEST(SkillTable, UsesEveryBlockAndSpecialSkill) {
  LoadGameTables();
  std::set<std::string> used;
  for (const auto& skill : GameStatic::ConfigSkillModel) {
    for (const std::string& key : skill->SkillConfig.ListKey()) used.insert(key);
    for (const std::string& key : skill->SpecialEffect().ListKey()) used.insert(key);
    // The prefix keeps attached effects apart from special skills, as both are keyed by numbers:
    // an attached 60 must not pass for the special skill 60.
    for (const std::string& key : skill->AttachEffect().ListKey()) used.insert("attach " + key);
  }
  for (const char* block : {"critical", "huyet_quy", "pha_giap", "clean", "absorb_mana", "thanh_kiem", "kich_no",
                            "nbpt", "skip_armor", "true_damage", "attack_is_final", "buff_factor",
                            "buff_base_on_max_hp", "attach 13", "attach 31", "attach 34"}) {
    EXPECT_TRUE(used.contains(block)) << block;
  }
  for (const int special :
       {30, 32, 35, 36, 39, 40, 41, 42, 43, 44, 45, 47, 57, 59, 60, 68, 72, 78, 79, 80, 89, 93, 173, 175, 176, 177}) {
    EXPECT_TRUE(used.contains(std::to_string(special))) << special;
  }
}

TEST(SeededBattles, EveryCampaignStagePlaysSoundly) {
  LoadGameTables();
  const BotTeam team{.PetIds = {5005, 5001, 2008, 2011}, .Level = 40, .Star = 3};
  for (const auto& stage : GameStatic::ConfigCampaignModel) {
    SCOPED_TRACE(stage->NodeDes);
    // The same team meets every stage with that stage's own boss, so a failure points at the stage
    // named in the trace.
    ExpectSound(PlayCampaignStage(team, *stage, stage->BossId));
  }
}

// Teams are the same for every variant and seed, so two logs of one variant can differ through the
// seed alone.
template <class Variant>
std::string LogOf(uint64_t seed) {
  const BotTeam team = TeamOf(3);
  BattleContext context = team.Context(seed);
  TeamOf(24).Oppose(context, 6);
  Variant battle(context);
  const BotResult result = PlayWithBot(battle, team.InitRequest());
  ExpectSound(result);
  return result.End.ToJson();
}

TEST(SeededBattles, EveryVariantGivesTheSameLogForTheSameSeed) {
  LoadGameTables();
  // Every instance has the same signature, which lets the list hold them as plain function
  // pointers.
  for (const auto play :
       {LogOf<ServerGameLogicArena>, LogOf<ServerGameLogicBoss>, LogOf<ServerGameLogicAcientTreasure>,
        LogOf<ServerGameLogicTower>, LogOf<ServerGameLogicHuntGuardian>, LogOf<ServerGameLogicNewPetEvent>,
        LogOf<ServerGameLogicWorldBoss>, LogOf<ServerGameLogicTutorial>}) {
    const std::string log = play(1);
    // Comparing inside EXPECT_TRUE keeps two whole battle logs out of the failure message.
    EXPECT_TRUE(play(1) == log);
    // Without this check, a battle that ignored its seed would pass the one above.
    EXPECT_TRUE(play(2) != log);
  }
}

TEST(Tutorial, TheSixthGuidedSwapWinsTheScriptedBattle) {
  LoadGameTables();
  GameConfig::TutorialConfig().GetDictionary("user_pet").GetDictionary("main").Remove("pet_id");
  // Taken after the pet id is removed and compared at the end, to show that the battle does not
  // write to the shared config.
  const std::string config = GameConfig::TutorialConfig().ToJson();
  const struct {
    int step;
    int row1, col1, row2, col2;
  } lessons[] = {{500, 2, 4, 3, 4}, {600, 3, 3, 3, 4}, {700, 4, 2, 3, 2},
                 {800, 2, 2, 2, 3}, {900, 3, 4, 2, 4}, {910, 2, 3, 2, 2}};

  int step = 500;
  BattleContext context = BotTeam{}.Context(1);
  // The battle asks for the step through a reference, so step must outlive it and must be set
  // before the request that it belongs to.
  context.TutorialStep = [&] { return step; };
  ServerGameLogicTutorial battle(context);
  const Shared<BattleChecker> checker = BattleChecker::Watch(battle);
  RealtimeObject reply;
  // Only the latest event is kept. Two ChangeTurn requests still follow the winning swap, and the
  // end is read from what is left here.
  battle.AddEventListener([&](const std::string&, const RealtimeObject& latest) { reply = latest; });
  battle.HandleClientRequest("InitGame", {{"pet_id", 5005}});
  EXPECT_EQ(battle.serverGameBoard->GetAllLookForPossibles(SearchDepth::Moves).Moves().size(), 15u);
  // The main pet's fixed 3500, and a fifth of the support pet's 4100.
  EXPECT_EQ(battle.UserAttack->MaxHp, 4320);

  for (const auto& lesson : lessons) {
    // The battle must still be open before each lesson, which proves that none of the first five
    // swaps wins it.
    ASSERT_FALSE(battle.IsEndGame);
    EXPECT_FALSE(battle.Context.Clock.IsCountingDown());
    step = lesson.step;
    battle.HandleClientRequest("SwapPiece", {{"row_1", lesson.row1},
                                             {"col_1", lesson.col1},
                                             {"row_2", lesson.row2},
                                             {"col_2", lesson.col2},
                                             {"priority_support", step == 800 ? 5001 : 0}});
    battle.HandleClientRequest("ChangeTurn", {});
    // The first request hands the turn to the opponent and the second brings it back for the next
    // lesson.
    battle.HandleClientRequest("ChangeTurn", {});
  }
  const RealtimeObject end = reply.GetObject("info_return").GetObject("data_end_game");
  EXPECT_THAT(end.GetKeys(), testing::ElementsAre("log_game", "win"));
  EXPECT_TRUE(Holds(end,
                    "{'win': 1, 'log_game': {'game_version': null, 'swapA': 6, 'users': [{'guardian': null, "
                    "'auto_support': null}, {}]}}"));
  EXPECT_THAT(checker->Violations(), testing::IsEmpty());
  EXPECT_EQ(GameConfig::TutorialConfig().ToJson(), config);
}

}  // namespace
}  // namespace vorn
