// Raising a pet: levels, evolutions, skills, runes, its element's soul, and the gift for reading its story.

#include <algorithm>
#include <cmath>

#include "sandbox/feature.h"
#include "sandbox/features/awakening.h"
#include "sandbox/features/combining.h"

namespace vorn::sandbox {
namespace {

constexpr int kSkillSlots = 4;
constexpr int kEvolveStages = 6;
constexpr int kHighestLevel = 100;
constexpr int kFirstTypeWithRunes = 5;
constexpr int kRuneResetGems = 200;
constexpr float kFirstRuneGold = 200;
constexpr float kFirstRuneGemSoul = 10;

JsonMap tables() { return StartUpFile("upgrade_config"); }
JsonMap modelOf(const JsonMap& pet) { return RequireRow(TableList("pet"), "id", pet.GetInt("id")); }

// The cap grows by 20 levels per type and is cut at kHighestLevel: type 1 gives 40, type 4 gives
// 100, and type 5 would give 120 but stays at 100.
int levelCapOf(const JsonMap& pet) {
  return std::min<int>(static_cast<int>(20 + 20 * modelOf(pet).GetInt("type")), kHighestLevel);
}

/// The level that the pet cannot pass without evolving.
int stageEndOf(const JsonMap& pet) {
  // Each evolution moves the end by 10 levels: 30 at evolve 0, 80 at evolve 5. From evolve 6 on
  // the formula no longer applies and the end is kHighestLevel.
  const auto evolve = pet.GetInt("evolve");
  return evolve < kEvolveStages ? (30 + 10 * evolve).Value() : kHighestLevel;
}

JsonMap stonesAndGold(const JsonMap& row, const std::string& stoneKind) {
  return {{"gold", row.GetInt("gold")}, {"stones", JsonMap{{stoneKind, row.GetInt("stone")}}}};
}

bool canPay(const Account& player, const JsonMap& cost) {
  for (const auto& [kind, amount] : cost) {
    // A cost holds either a plain number under its kind, such as gold, or a map of counts under
    // it, such as stones, whose entries the inner loop compares one by one.
    if (!amount.IsMap() && player.Count(kind) < amount.ToLong()) return false;
    for (const auto& [key, count] : amount.AsMap()) {
      if (player.Count(kind, key) < count.ToLong()) return false;
    }
  }
  return true;
}

/// Buys the level after `from` or, for a held button, as many as the player can pay for, and gives the level reached.
/// `costOf` gives no cost for a level that is out of reach.
int climb(Request& request, const char* what, int from, const std::function<JsonMap(int level)>& costOf) {
  // The first level goes straight to Charge; canPay decides only whether a held button goes on.
  // With `from` 3 and funds for two levels, it charges for 4 and 5, raises one signal that carries
  // 2, and returns 5. Storing the level is left to the caller.
  const Account player = request.Player();
  const bool allTheWay = request.Int("max_level") == 1;
  int level = from;
  JsonMap cost = costOf(level + 1);
  // An empty cost at the first step gives this refusal whatever the reason, so a skill that waits
  // for a higher pet level is refused in the same words as one at its end.
  Require(static_cast<bool>(cost), "is_max_level");
  do {
    player.Charge(cost);
    ++level;
    cost = costOf(level + 1);
  } while (allTheWay && cost && canPay(player, cost));
  Raise(player, {Signal::kPetUpgraded, what, level - from});
  return level;
}

void raiseLevel(Request& request, const JsonMap& pet) {
  // The nearer limit wins: a type 2 pet at evolve 1 has a cap of 60 but a stage end of 40, so it
  // stops at 40 until it evolves.
  const int limit = std::min(levelCapOf(pet), stageEndOf(pet));
  const std::string element = modelOf(pet).GetString("branch");
  const JsonList prices = tables().GetList("level");
  pet.Set("level", climb(request, "level", pet.GetInt("level").Value(), [&](int level) {
            // The limit is tested before the price row is required, because climb also asks for
            // the level after the last one bought, for which the table need not have a row.
            return level <= limit ? stonesAndGold(RequireRow(prices, "level", level), element) : JsonMap();
          }));
}

void evolve(const Account& player, const JsonMap& pet) {
  const auto stage = pet.GetInt("evolve");
  const auto level = pet.GetInt("level");
  // Evolving needs the stage's last level and room below the cap. A type 1 pet, capped at 40,
  // evolves at level 30, but at evolve 1 its stage end is 40 too, so it cannot evolve again.
  Require(stage < kEvolveStages && level >= stageEndOf(pet) && level < levelCapOf(pet));
  // The price list is indexed by the stage being left, so entry 0 pays for the first evolution.
  // The check above keeps the index below kEvolveStages.
  player.Charge(stonesAndGold(tables().GetList("evolve")[stage.Value()].AsMap(), "evo"));
  pet.Set("evolve", stage + 1);
  Raise(player, {Signal::kPetUpgraded, "evolve"});
}

JsonMap skillCost(const JsonMap& pet, int slot, int level) {
  for (const JsonMap& row : tables().GetList("skill").Maps()) {
    if (row.GetInt("skill") != slot || row.GetInt("level") != level) continue;
    // The row's "material" is JSON text that parses into a cost map. When the pet's level is below
    // "pet_level" the row is passed over and the search ends in an empty map, which climb takes as
    // out of reach.
    if (pet.GetInt("level") >= row.GetInt("pet_level")) return JsonValue::Parse(row.GetString("material")).AsMap();
  }
  return {};
}

void raiseSkill(Request& request, const JsonMap& pet) {
  const JsonMap levels = ChildMap(pet, "skill");
  // Every slot has level 1 without payment, so the first purchase in a slot is level 2. The
  // missing entries are filled in before the chosen slot's level is read.
  for (int each = 1; each <= kSkillSlots; ++each) {
    if (!levels.ContainsKey(std::to_string(each))) levels.Set(std::to_string(each), 1);
  }
  const int slot = request.Quantity("skill_id", kSkillSlots);
  const std::string key = std::to_string(slot);
  levels.Set(
      key, climb(request, "skill", levels.GetInt(key).Value(), [&](int level) { return skillCost(pet, slot, level); }));
}

JsonValue upgradePet(Request& request) {
  const std::string& type = request.Text("type");
  // These two types leave before the pet is looked up here, and their answers are those of
  // CombinePet and AwakenPet, without the stones and gold added below.
  if (type == "insert") return CombinePet(request);
  if (type == "star") return AwakenPet(request);

  const Account player = request.Player();
  const JsonMap pet = player.OwnedPet(request.Int("pet_id"));
  if (type == "level") {
    raiseLevel(request, pet);
  } else if (type == "skill") {
    raiseSkill(request, pet);
  } else {
    Require(type == "evolve");
    evolve(player, pet);
  }
  // Counted after the purchase, so the answer carries the balances that remain.
  const JsonMap stones = JsonMap::New();
  for (const char* kind : {"f", "w", "e", "t", "l", "d", "evo", "legend"}) {
    stones.Set(kind, player.Count("stones", kind));
  }
  return JsonMap{{"pet", pet}, {"gold", player.Count("gold")}, {"stones", stones}};
}

JsonMap runeOf(const std::string& kind) { return tables().GetDictionary("rune_factor_2").GetDictionary(kind); }

/// In `float`, as the client shows it.
JsonMap runeCost(const JsonMap& rune, int level) {
  // Level 1 has exponent 0 and costs the base prices, 200 and 10. With a factor of 0.5, level 3
  // grows by 2.25 and costs 450 gold and 22 gem_soul, as the cast drops the fraction. Computing in
  // double could move a price by one.
  const float growth = std::pow(1 + rune.GetFloat("factor"), static_cast<float>(level - 1));
  return {{"gold", static_cast<int>(growth * kFirstRuneGold)},
          {"gem_soul", static_cast<int>(growth * kFirstRuneGemSoul)}};
}

JsonValue raiseRune(Request& request) {
  const Account player = request.Player();
  const JsonMap pet = player.OwnedPet(request.Int("pet_id"));
  const std::string& kind = request.Text("type");
  const JsonMap rune = runeOf(kind);
  // A kind that the table does not know gives an empty `rune` and is refused here, before its
  // fields are used as limits.
  Require(rune && modelOf(pet).GetInt("type") >= kFirstTypeWithRunes);
  Require(pet.GetInt("star") >= rune.GetInt("star_unlock"), "not_enough_stars_required");
  const JsonMap levels = ChildMap(pet, "rune");
  levels.Set(kind, climb(request, "rune", levels.GetInt(kind).Value(), [&](int level) {
               return level <= rune.GetInt("level_max") ? runeCost(rune, level) : JsonMap();
             }));
  request.Attach("gold", player.Count("gold"));
  request.Attach("gem_soul", player.Count("gem_soul"));
  return JsonMap{{"rune", levels}};
}

JsonValue resetRunes(Request& request) {
  const Account player = request.Player();
  const JsonMap pet = player.OwnedPet(request.Int("pet_id"));
  const JsonMap levels = ChildMap(pet, "rune");
  const JsonMap refund = JsonMap::New();
  for (const std::string& kind : levels.ListKey()) {
    // Adds up the price of each level from 1 to the current one with the runeCost that raiseRune
    // charges. At a factor of 0.5, level 2 gives back 200 + 300 gold and 10 + 15 gem_soul. Changed
    // prices would also change the refund for levels already bought.
    for (int level = 1; level <= levels.GetInt(kind); ++level) AddToGift(refund, runeCost(runeOf(kind), level));
    levels.Set(kind, 0);
  }
  // A pet whose runes all stand at 0 collects no refund and is refused before the gems are
  // charged.
  Require(!refund.IsNullOrEmpty(), "have_not_learned_skill");
  player.Charge("gem", kRuneResetGems);
  return JsonMap{{"pet", pet}, {"gift", player.Grant(refund)}};
}

/// Every pet's record repeats the soul level of its element.
void copySoulLevels(const Account& player) {
  const JsonMap levels = player.Document().GetDictionary("level_branch_soul");
  for (const JsonMap& pet : player.Document().GetList("pets").Maps()) {
    const auto level = levels.GetInt(FindRow(TableList("pet"), "id", pet.GetInt("id")).GetString("branch"));
    if (level > 0) pet.Set("level_branch_soul", level);
  }
}

JsonValue raiseSoul(Request& request) {
  const Account player = request.Player();
  const std::string& element = request.Text("branch");
  const int level = static_cast<int>(Increase(ChildMap(player.Document(), "level_branch_soul"), element));
  const JsonMap row = RequireRow(TableList("branch_soul"), "level", level);
  // The soul's points are a threshold and are not spent: the charge below names gold and elixir
  // alone.
  Require(player.Count("branch_soul", element) >= row.GetInt("point_soul"), "not_enough_material");
  player.Charge({{"gold", row.GetInt("gold")}, {"elixir", row.GetInt("elixir")}});
  // Must follow the increase, since it reads the levels from the player's document.
  copySoulLevels(player);
  return {};
}

JsonValue claimStory(Request& request) {
  const Account player = request.Player();
  const JsonMap pet = player.OwnedPet(request.Int("pet_id"));
  // The mark sits on the pet's own record, so the gift is counted per owned pet, not per account.
  Require(pet.GetInt("story_gift") != 1, "already_claimed");
  pet.Set("story_gift", 1);
  return JsonMap{{"gift", player.Grant(modelOf(pet).GetDictionary("story_gift"))}};
}

const Routes kRoutes{
    Signed(UrlConstant::UPGRADE_PET_VER_2, upgradePet)
        .Within(BodyBytes::kTeam)
        .Spends({{"type", "level"}, {"pet_id", 2009}, {"max_level", 0}}),
    Signed(UrlConstant::UPGRADE_RUNE_PET, raiseRune).Spends({{"pet_id", 5005}, {"type", "hp"}, {"max_level", 0}}),
    Signed(UrlConstant::RESET_RUNE_PET, resetRunes).Spends({{"pet_id", 5005}}),
    Signed(UrlConstant::ON_UPGRADE_BRANCH_SOUL, raiseSoul).Spends({{"branch", "f"}}),
    Signed(UrlConstant::CLAIM_GIFT_STORY, claimStory),
};

// A pet gained after its element's soul was raised would otherwise lack the level until the next
// raise.
const Listener kNewPets{Signal::kPetGained, [](const Account& player, const Signal&) { copySoulLevels(player); }};

const Preset kVeteran{
    AccountKind::Veteran, [](const Account& player) {
      // These are the counts that raiseSoul compares with "point_soul".
      player.Grant({{"branch_soul", JsonMap{{"f", 45}, {"w", 35}, {"e", 20}, {"t", 15}, {"l", 20}, {"d", 35}}}});
    }};

}  // namespace
}  // namespace vorn::sandbox
