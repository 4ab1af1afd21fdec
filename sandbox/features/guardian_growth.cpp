// A guardian's levels, passives and stages.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr int kMostLevel = 150;
constexpr int kMostPassiveLevel = 40;
constexpr int kPassives = 4;
constexpr int kLastStage = 3;
constexpr int kLevelsPerStage = 30;
// Indexed by the stage being left: 150 pieces from stage 0, 500 from 1 and 1200 from 2.
constexpr int kEvolvePieces[kLastStage] = {150, 500, 1200};

// Prices are counted in steps. Leaving a level takes as many steps as the level is high, and evolving four times that.
constexpr int kGoldPerStep = 900;
constexpr int kMaterialPerStep = 25;
constexpr int kEvolveStepsPerLevel = 4;
constexpr int kStepsBetweenPassives = 30;

// Leaving level 10 takes 10 steps, so 9000 gold and 250 of the material.
void charge(const Account& player, const char* material, int steps) {
  player.Charge({{"gold", steps * kGoldPerStep}, {material, steps * kMaterialPerStep}});
}

bool canAfford(const Account& player, const char* material, int steps) {
  // Must use the same products as charge, since grow relies on it to stop before a level that the
  // player cannot pay for.
  return player.Count("gold") >= steps * kGoldPerStep && player.Count(material) >= steps * kMaterialPerStep;
}

int levelCapOf(const JsonMap& guardian) {
  const auto stage = guardian.GetInt("evolve");
  // Stages 0, 1 and 2 cap the level at 30, 60 and 90; the last stage jumps to 150.
  return stage >= kLastStage ? kMostLevel : (kLevelsPerStage * (stage + 1)).Value();
}

struct Growth {
  /// The level's key in the guardian's record.
  std::string field;
  int cap;
  const char* material;
  const char* signalSubject;
  // Added to the level when a price is worked out, so that later passives cost more at the same
  // level.
  int extraSteps = 0;
};

/// Buys one level, or as many as the player can pay for, and answers with the totals.
JsonValue grow(Request& request, const JsonMap& guardian, const Growth& growth) {
  const Account player = request.Player();
  const bool toMax = request.Int("max_level") == 1;
  const auto before = guardian.GetInt(growth.field);
  // A level of 0 is refused too: a passive can't be bought until evolving has raised it to 1.
  Require(before >= 1 && before < growth.cap);
  int level = before.Value();
  // The first level is charged without asking canAfford, leaving a short balance to Charge; only
  // further levels are checked. From 28 with a cap of 30, a full run pays 28 and 29 steps and
  // stops at 30.
  do {
    charge(player, growth.material, level + growth.extraSteps);
    ++level;
  } while (toMax && level < growth.cap && canAfford(player, growth.material, level + growth.extraSteps));
  guardian.Set(growth.field, level);
  Raise(player, {Signal::kGuardianUpgraded, growth.signalSubject, level - before.Value()});
  return JsonMap{{"info", guardian}, {"gold", player.Count("gold")}, {growth.material, player.Count(growth.material)}};
}

JsonMap guardianOf(Request& request) { return request.Player().OwnedGuardian(request.Int("guardian_id")); }
std::string passiveField(int passive) { return "level_passive_" + std::to_string(passive); }

JsonValue raiseLevel(Request& request) {
  const JsonMap guardian = guardianOf(request);
  return grow(request, guardian, {"level", levelCapOf(guardian), "fruit_guardian", "level"});
}

JsonValue raisePassive(Request& request) {
  const int passive = request.Int("passive_id");
  Require(passive >= 1 && passive <= kPassives);
  // Passive 1 adds no steps and passive 3 adds 60, so leaving level 5 of passive 3 takes 65 steps.
  return grow(
      request, guardianOf(request),
      {passiveField(passive), kMostPassiveLevel, "flower_guardian", "skill", kStepsBetweenPassives * (passive - 1)});
}

JsonValue evolve(Request& request) {
  const Account player = request.Player();
  const JsonMap guardian = guardianOf(request);
  const auto stage = guardian.GetInt("evolve");
  // The stage check also keeps the index into kEvolvePieces within its three entries. The level
  // must have reached the stage's cap, so the first evolve at level 30 takes 120 steps: 108000
  // gold and 3000 fruit.
  Require(stage < kLastStage && guardian.GetInt("level") >= levelCapOf(guardian));
  charge(player, "fruit_guardian", static_cast<int>(kEvolveStepsPerLevel * guardian.GetInt("level")));
  player.Charge({{"piece_guardian", JsonMap{{guardian.GetString("guardian_id"), kEvolvePieces[stage.Value()]}}}});
  Increase(guardian, "evolve");
  // `stage` still holds the value from before the increase, so leaving stage 0 raises passive 2,
  // and leaving stage 2 raises passive 4.
  Increase(guardian, passiveField(static_cast<int>(stage + 2)));
  Raise(player, {Signal::kGuardianUpgraded, "evolve"});
  return guardian;
}

const Routes kRoutes{
    Signed(UrlConstant::UPGRADE_LEVEL_GUARDIAN, raiseLevel).Spends({{"guardian_id", 1}, {"max_level", 0}}),
    Signed(UrlConstant::UPGRADE_SKILL_GUARDIAN, raisePassive)
        .Spends({{"guardian_id", 1}, {"passive_id", 1}, {"max_level", 0}}),
    Signed(UrlConstant::UPGRADE_EVOLVE_GUARDIAN, evolve)
        .Spends({{"guardian_id", 1}},
                {{"op", "merge"}, {"json", R"({"guardians": [{"level": 30, "evolve": 0, "piece": 150}]})"}}),
};

// Enough to take the first guardian through its first evolve and beyond.
const Preset kVeteran{AccountKind::Veteran, [](const Account& player) {
                        // Going from level 1 to 30 takes 435 steps, or 10875 fruit, and the evolve
                        // 3000 more, which leaves 3125. Gold is not part of this grant.
                        player.Grant({{"fruit_guardian", 17000}, {"piece_guardian", JsonMap{{"1", kEvolvePieces[0]}}}});
                      }};

}  // namespace
}  // namespace vorn::sandbox
