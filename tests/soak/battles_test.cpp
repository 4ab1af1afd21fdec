// Random teams fight whole battles of every single-player kind, with every reply checked.

#include <gmock/gmock.h>

#include "battle/rules/variants/campaign_variants.h"
#include "battle/rules/variants/server_game_logic_arena.h"
#include "battle/rules/variants/stage_variants.h"
#include "core/config/campaign_model.h"
#include "core/config/guardian_model.h"
#include "core/config/pet_model.h"
#include "core/game_static.h"
#include "tests/soak/luck.h"
#include "tests/soak/soak_run.h"
#include "tests/support/battle/bot_battle.h"
#include "tests/support/tables.h"

namespace vorn {
namespace {

constexpr int kComputerLevels = 7;

BotTeam randomTeam(Luck& luck) {
  BotTeam team{.Level = luck.Range(1, 81),
               .Star = luck.Range(0, 7),
               .SkillLevel = luck.Range(1, 6),
               .GuardianId = luck.Pick(GameStatic::ConfigGuardianModel).first,
               .GuardianLevel = luck.Range(1, 31),
               .GuardianEvolve = luck.Range(0, 4)};
  for (const size_t size = luck.Range(2, 5); team.PetIds.size() < size;) {
    const int id = luck.Pick(GameStatic::ConfigPetModel)->Id;
    if (std::count(team.PetIds.begin(), team.PetIds.end(), id) == 0) team.PetIds.push_back(id);
  }
  return team;
}

BotResult playCampaign(const BotTeam& team, Luck& luck, BotOptions options) {
  const CampaignModel& stage = *luck.Pick(GameStatic::ConfigCampaignModel);
  return PlayCampaignStage(team, stage, luck.NextBits(), options);
}

template <class Variant>
BotResult playAgainstTeam(const BotTeam& team, Luck& luck, BotOptions options) {
  BattleContext context = team.Context(luck.NextBits());
  const BotTeam rival = randomTeam(luck);
  rival.Oppose(context, luck.Range(0, kComputerLevels));
  Variant battle(context);
  return PlayWithBot(battle, team.InitRequest(), options);
}

constexpr BotResult (*kModes[])(const BotTeam&, Luck&, BotOptions) = {
    playCampaign,
    playAgainstTeam<ServerGameLogicArena>,
    playAgainstTeam<ServerGameLogicAcientTreasure>,
    playAgainstTeam<ServerGameLogicTower>,
    playAgainstTeam<ServerGameLogicHuntGuardian>,
    playAgainstTeam<ServerGameLogicNewPetEvent>,
    playAgainstTeam<ServerGameLogicWorldBoss>,
};

void playBattle(uint64_t seed) {
  Luck luck(seed);
  BotTeam team = randomTeam(luck);
  if (luck.OneIn(3)) team.GuardianId = 0;
  if (luck.OneIn(5)) team.PetIds.resize(1);
  const BotOptions options{.Iq = luck.Range(0, kComputerLevels)};
  const auto play = luck.Pick(kModes);
  const BotResult result = play(team, luck, options);
  EXPECT_TRUE(result.End) << "the battle did not end in " << result.Turns << " turns";
  EXPECT_THAT(result.Violations, testing::IsEmpty());
}

class SoakBattles : public testing::TestWithParam<uint64_t> {};

TEST_P(SoakBattles, HoldTheInvariants) {
  LoadGameTables();
  const int count = SoakRun::Count(10);
  for (uint64_t seed = GetParam(); seed < GetParam() + count; ++seed) {
    SCOPED_TRACE(fmt::format("this battle alone: VORN_SEED={} VORN_COUNT=1", seed));
    EXPECT_NO_THROW(playBattle(seed));
  }
  SoakRun::Report("battles", count);
}

INSTANTIATE_TEST_SUITE_P(, SoakBattles, testing::ValuesIn(SoakRun::Seeds(1)));

}  // namespace
}  // namespace vorn
