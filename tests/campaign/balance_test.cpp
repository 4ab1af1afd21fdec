// Plays the first map on the battle rules alone, with the team that the tutorial leaves.

#include "battle/rules/variants/campaign_variants.h"
#include "core/config/campaign_model.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/pet_model.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "tests/support/battle/bot_battle.h"
#include "tests/support/tables.h"

namespace vorn {
namespace {

// Fights campaign stages on the game logic, with no screen, and counts a bot's wins over a run of
// seeds. A Tamer holds the pets, gold and stones: WinsOf fights with the pets as they stand, and
// Spend turns a stage's gift into equipment, evolutions and levels by calling raise until it can
// buy nothing more. Each stage has to be fought before its own gift is spent.
constexpr int kSeeds = 16;

class Tamer {
 public:
  Tamer() {
    for (const int petId : team.PetIds) pets.push_back(team.PetRecord(petId));
    pets[0].Set("level", 30).Set("evolve", 1).Set("equip", JsonMap{{"1", 102}, {"2", 201}, {"3", 301}});
  }

  int WinsOf(const CampaignModel& stage) const {
    int wins = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      BattleContext context = team.Context(seed);
      // Drops whatever pets the context came with, so that only the records as raised so far
      // fight.
      context.Player.Pets.clear();
      for (const JsonMap& pet : pets) context.Player.Pets.push_back(MakeShared<UserPet>(pet));
      ServerGameLogicBoss battle(std::move(context));
      const RealtimeObject request = team.InitRequest();
      request.PutInt("map_diff", stage.MapDiff).PutInt("map_id", stage.MapId).PutInt("node", stage.Node);
      wins += PlayWithBot(battle, request, {.Check = false}).Won();
    }
    return wins;
  }

  /// Wears the stage's equipment, and spends its gold and stones on levels, the main pet's first.
  void Spend(const JsonMap& gift) {
    gold += gift.GetInt("gold").Value();
    stones["evo"] += gift.GetDictionary("stones").GetInt("evo").Value();
    for (const char* element : {"f", "w", "e", "t", "l", "d"}) stones[element] += gift.GetInt("full_stones").Value();
    for (const std::string& id : gift.GetDictionary("equip").ListKey()) {
      // The id's first digit is its slot: 203 goes to slot "2" and replaces what was worn there.
      pets[0].GetDictionary("equip").Set(id.substr(0, 1), std::stoi(id));
    }
    for (const JsonMap& pet : pets) {
      while (raise(pet)) continue;
    }
  }

 private:
  bool raise(const JsonMap& pet) {
    const int level = pet.GetInt("level").Value();
    const int evolve = pet.GetInt("evolve").Value();
    // The level cap is 30 + 10 * evolve: a pet at evolve 1 buys levels up to 40, then must evolve,
    // which lifts the cap to 50.
    const bool mustEvolve = level >= 30 + 10 * evolve;
    const JsonMap cost = mustEvolve ? DataUpgradeConfig::getRequiredUpgradeEvolve(evolve)
                                    : DataUpgradeConfig::getRequiredUpgradeLevel(level + 1);
    // Evolving draws on stones that the pets share, a level on those of the pet's own branch. The
    // reference lets one check and one subtraction serve both.
    int& held = stones[mustEvolve ? "evo" : GameUtilities::GetPetModelById(pet.GetInt("pet_id").Value())->Branch];
    if (!cost || cost.GetInt("gold").Value() > gold || cost.GetInt("stone").Value() > held) return false;
    gold -= cost.GetInt("gold").Value();
    held -= cost.GetInt("stone").Value();
    mustEvolve ? pet.Set("evolve", evolve + 1) : pet.Set("level", level + 1);
    return true;
  }

  BotTeam team{.PetIds = {5005, 5001, 2008, 2011}};
  std::vector<JsonMap> pets;
  int gold = 0;
  std::map<std::string, int> stones;
};

TEST(CampaignBalance, SpendingTheRewardsClearsTheFirstMap) {
  LoadGameTables();
  Tamer tamer;
  for (const Shared<CampaignModel>& stage : GameUtilities::GetListCampaignByMapId(1, 1)) {
    // At least 8 wins of 16, with only the gifts of earlier stages spent.
    EXPECT_GE(tamer.WinsOf(*stage), kSeeds / 2) << stage->NodeDes;
    tamer.Spend(stage->Gift);
  }
}

TEST(CampaignBalance, NeverUpgradingStartsWellAndIsStopped) {
  LoadGameTables();
  const Tamer tamer;
  for (int n = 4; n < 16; ++n) EXPECT_EQ(tamer.WinsOf(*GameUtilities::GetCampaignModel(1, 1, 3)), kSeeds);
  // Integer division makes the limit 5 wins of 16.
  EXPECT_LE(tamer.WinsOf(*GameUtilities::GetCampaignModel(1, 1, 10)), kSeeds / 3);
  EXPECT_LE(tamer.WinsOf(*GameUtilities::GetCampaignModel(1, 2, 5)), 1);
}

}  // namespace
}  // namespace vorn
