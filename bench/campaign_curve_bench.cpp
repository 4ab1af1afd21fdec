// The campaign's difficulty, measured with the battle rules alone: the computer plays both sides, the player's at its
// usual level, with teams of a stage's needed power and of a fifth less.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "battle/rules/variants/campaign_variants.h"
#include "bench/measuring.h"
#include "core/config/campaign_model.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/whole_numbers.h"
#include "tests/support/battle/bot_battle.h"
#include "tests/support/tables.h"

namespace vorn {
namespace {

/// The pets that the tutorial leaves a player with, the main one first.
const std::vector<int> kRoster{5005, 5001, 2008, 2011};
constexpr int kHighestLevel = 100;
constexpr int kLevelsBeforeEvolving = 30;
constexpr int kLevelsPerEvolve = 10;
constexpr float kWeakerShare = 0.8f;

/// What a stage must show: wins out of a hundred at its needed power, and the turns that a won battle lasts.
struct Aim {
  int fewestWins;
  int mostWins;
};
constexpr Aim kStageAim{60, 90};
constexpr Aim kBossAim{40, 70};
constexpr int kFewestTurns = 8;
constexpr int kMostTurns = 20;
/// A team a fifth under the needed power must lose most of its battles.
constexpr int kMostWinsWhenWeaker = 50;

constexpr int kHighestStar = 5;
/// A team within this share of the aimed power is near enough.
constexpr float kNearEnough = 0.05f;

/// Some of the roster, all at one level and star, with the evolutions that the level needs.
struct Team {
  int size = 1;
  int level = 1;
  int star = 0;
  int power = 0;

  std::vector<JsonMap> Records() const {
    std::vector<JsonMap> records;
    const BotTeam bot{.PetIds = kRoster, .Level = level, .Star = star};
    for (int slot = 0; slot < size; ++slot) {
      const int evolve = std::max(0, (level - kLevelsBeforeEvolving + kLevelsPerEvolve - 1) / kLevelsPerEvolve);
      records.push_back(bot.PetRecord(kRoster[slot]).Set("evolve", evolve));
    }
    return records;
  }
};

int powerOf(const Team& team) {
  int power = 0;
  for (const JsonMap& record : team.Records()) power += UserPet(record).GetPower();
  return power;
}

/// Of the teams of one size, the one whose power comes nearest to the aim: levels first, then stars.
Team nearestOfSize(int size, int aim) {
  Team best{size};
  best.power = powerOf(best);
  for (int star = 0; star <= kHighestStar; ++star) {
    for (int level = 1; level <= kHighestLevel; ++level) {
      Team team{size, level, star};
      team.power = powerOf(team);
      if (std::abs(team.power - aim) < std::abs(best.power - aim)) best = team;
      if (team.power > aim) return best;
    }
  }
  return best;
}

/// A player brings as many pets as the power allows: the largest team that comes near the aim.
Team teamOfPower(int aim) {
  Team nearest = nearestOfSize(1, aim);
  for (int size = IntCount(kRoster); size >= 1; --size) {
    const Team team = nearestOfSize(size, aim);
    if (static_cast<float>(std::abs(team.power - aim)) <= kNearEnough * static_cast<float>(aim)) return team;
    if (std::abs(team.power - aim) < std::abs(nearest.power - aim)) nearest = team;
  }
  return nearest;
}

/// The tutorial plays these with the team that it gives, and they stay as they are: too easy for the curve.
bool isTutorials(const CampaignModel& stage) { return stage.MapDiff == 1 && stage.MapId == 1 && stage.Node <= 3; }

std::string describe(const Team& team) { return fmt::format("{}x{}/{}", team.size, team.level, team.star); }

struct Outcome {
  int wins = 0;
  int played = 0;
  std::vector<double> turnsOfWins;

  int WinsInAHundred() const { return played ? 100 * wins / played : 0; }
  double MedianTurns() const { return turnsOfWins.empty() ? 0 : Median(turnsOfWins); }
};

Outcome play(const Team& team, const CampaignModel& stage, int seeds) {
  Outcome outcome;
  const BotTeam bot{
      .PetIds = std::vector<int>(kRoster.begin(), kRoster.begin() + team.size), .Level = team.level, .Star = team.star};
  for (int seed = 1; seed <= seeds; ++seed) {
    BattleContext context = bot.Context(seed);
    context.Player.Pets.clear();
    for (const JsonMap& record : team.Records()) context.Player.Pets.push_back(MakeShared<UserPet>(record));
    ServerGameLogicBoss battle(std::move(context));
    const RealtimeObject request = bot.InitRequest();
    request.PutInt("map_diff", stage.MapDiff).PutInt("map_id", stage.MapId).PutInt("node", stage.Node);
    const BotResult result = PlayWithBot(battle, request, {.Check = false});
    ++outcome.played;
    if (!result.Won()) continue;
    ++outcome.wins;
    outcome.turnsOfWins.push_back(result.Turns);
  }
  return outcome;
}

/// Every stage of the three maps; only the first two unless measuring.
std::vector<Shared<CampaignModel>> stagesToPlay() {
  std::vector<Shared<CampaignModel>> stages;
  for (int mapId = 1; mapId <= 3; ++mapId) {
    for (const Shared<CampaignModel>& stage : GameUtilities::GetListCampaignByMapId(1, mapId)) stages.push_back(stage);
  }
  if (!IsMeasuring()) stages.resize(std::min<size_t>(stages.size(), 2));
  return stages;
}

TEST(Bench, CampaignCurve) {
  LoadGameTables();
  const int seeds = Rounds(40);
  // The tutorial's own fights are printed but not counted: their tables are not ours to tune.
  int holding = 0, counted = 0;
  const std::vector<Shared<CampaignModel>> stages = stagesToPlay();
  ASSERT_FALSE(stages.empty());
  std::string table = fmt::format(
      "{:<6}{:>7}{:>10}{:>7}{:>7}{:>10}{:>8}   (teams: pets x level / star; wins in a hundred; turns of a "
      "won battle)\n",
      "stage", "power", "team", "wins", "turns", "weaker", "wins");
  for (const Shared<CampaignModel>& stage : stages) {
    const Team needed = teamOfPower(stage->PassPow);
    // The same pets, less trained.
    const Team weaker = nearestOfSize(needed.size, static_cast<int>(kWeakerShare * static_cast<float>(stage->PassPow)));
    const Outcome atNeed = play(needed, *stage, seeds);
    const Outcome under = play(weaker, *stage, seeds);
    const Aim& aim = stage->IsBoss ? kBossAim : kStageAim;
    const double turns = atNeed.MedianTurns();
    const bool holds = atNeed.WinsInAHundred() >= aim.fewestWins && atNeed.WinsInAHundred() <= aim.mostWins &&
                       turns >= kFewestTurns && turns <= kMostTurns && under.WinsInAHundred() < kMostWinsWhenWeaker;
    if (!isTutorials(*stage)) {
      ++counted;
      holding += holds ? 1 : 0;
    }
    table += fmt::format("{:<6}{:>7}{:>10}{:>7}{:>7}{:>10}{:>8}   {}\n", stage->NodeDes + (stage->IsBoss ? "*" : ""),
                         stage->PassPow, describe(needed), atNeed.WinsInAHundred(), turns, describe(weaker),
                         under.WinsInAHundred(),
                         holds                 ? ""
                         : isTutorials(*stage) ? "the tutorial's own"
                                               : "off the curve");
    EXPECT_EQ(atNeed.played, seeds);
  }
  Report("campaign_curve", counted ? static_cast<double>(holding) / static_cast<double>(counted) : 0,
         fmt::format("of {} stages, the tutorial's own aside", counted));
  Explain(table);
}

}  // namespace
}  // namespace vorn
