// Random teams fight whole battles of every single-player kind, with every reply checked.

#include <gmock/gmock.h>

#include "battle/rules/variants/campaign_variants.h"
#include "battle/rules/variants/server_game_logic_arena.h"
#include "battle/rules/variants/server_game_logic_versus.h"
#include "battle/rules/variants/stage_variants.h"
#include "core/config/campaign_model.h"
#include "core/config/guardian_model.h"
#include "core/config/pet_model.h"
#include "core/game_static.h"
#include "core/player/user_pet.h"
#include "tests/soak/hosted_battles.h"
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

/// The guided first battle, whatever the team: the rules lend their own.
BotResult playTutorial(const BotTeam& team, Luck& luck, BotOptions options) {
  ServerGameLogicTutorial battle(team.Context(luck.NextBits()));
  return PlayWithBot(battle, team.InitRequest(), options);
}

ServerGameLogicVersus::Side sideOf(const BotTeam& team, const std::string& name, bool isBot) {
  const JsonMap lineUp = JsonMap::New();
  for (size_t slot = 0; slot < team.PetIds.size(); ++slot) {
    const std::string key = slot == 0 ? "main" : std::to_string(slot);
    lineUp.Set(key, UserPet(team.PetRecord(team.PetIds[slot]).Set("id", team.PetIds[slot])).ToDictionary());
  }
  if (team.GuardianId != 0) lineUp.Set("guardian", team.GuardianRecord());
  return {.UserName = name, .UserId = name, .DisplayName = name, .Level = team.Level, .LineUp = lineUp, .IsBot = isBot};
}

/// A hosted battle's rules without the host: two players, or a player against a computer seat as in the hell gate,
/// the club war and the land war. The bot plays every human side.
BotResult playVersus(const BotTeam& team, Luck& luck, BotOptions options) {
  const BotTeam rival = randomTeam(luck);
  ServerGameLogicVersus battle(team.Context(luck.NextBits()), sideOf(team, "a", false),
                               sideOf(rival, "b", luck.OneIn(2)), luck.Range(4, 41));
  return PlayWithBot(battle, RealtimeObject::New(), options);
}

constexpr BotResult (*kModes[])(const BotTeam&, Luck&, BotOptions) = {
    playCampaign,
    playAgainstTeam<ServerGameLogicArena>,
    playAgainstTeam<ServerGameLogicAcientTreasure>,
    playAgainstTeam<ServerGameLogicTower>,
    playAgainstTeam<ServerGameLogicHuntGuardian>,
    playAgainstTeam<ServerGameLogicNewPetEvent>,
    playAgainstTeam<ServerGameLogicWorldBoss>,
    playTutorial,
    playVersus,
};

/// One battle in so many is a realtime one on the sandbox's host.
constexpr int kHostedOneIn = 4;

void playBattle(uint64_t seed, std::unique_ptr<HostedBattles>& host) {
  Luck luck(seed);
  if (luck.OneIn(kHostedOneIn)) {
    if (!host) host = std::make_unique<HostedBattles>();
    return host->Play(luck);
  }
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
  // The sandbox goes on from battle to battle, so one battle alone may not fail as it did among the others.
  std::unique_ptr<HostedBattles> host;
  for (uint64_t seed = GetParam(); seed < GetParam() + count; ++seed) {
    SCOPED_TRACE(fmt::format("this battle alone: VORN_SEED={} VORN_COUNT=1", seed));
    EXPECT_NO_THROW(playBattle(seed, host));
  }
  SoakRun::Report("battles", count);
}

INSTANTIATE_TEST_SUITE_P(, SoakBattles, testing::ValuesIn(SoakRun::Seeds(1)));

}  // namespace
}  // namespace vorn
