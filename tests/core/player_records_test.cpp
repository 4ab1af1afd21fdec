#include <algorithm>
#include <functional>
#include <limits>

#include "core/config/config_tables.h"
#include "core/player/user_guardian.h"
#include "core/player/user_pet.h"
#include "core/player/user_stocks.h"
#include "core/utilities/records.h"
#include "tests/core/records_fixture.h"

namespace vorn {
namespace {

class PlayerRecords : public RecordsTest {
 protected:
  PlayerRecords() {
    ConfigTables::LoadPets(Answer(R"([
      {"id":1,"name":"A","type":2,"hp":1000,"damage":100,"armor":50,"critical":10,"armor_penetration":20,
       "point_armor_penetration":5,"resist_branch":{"f":40,"w":20}},
      {"id":2,"name":"B","type":2,"hp":1000,"damage":100,"armor":50,"critical":250,"armor_penetration":200,
       "point_armor_penetration":5,"resist_branch":{"f":60}},
      {"id":3,"name":"C","type":3,"type_random":4,"hp":10}])"));
    ConfigTables::LoadEquips(Map(R"({"data":[
      {"id":303,"quality":3,"star":3,"reduce_damage":10}, {"id":304,"quality":3,"star":4,"reduce_damage":20},
      {"id":405,"quality":4,"star":5}, {"id":505,"quality":5,"star":5}, {"id":1005,"quality":10,"star":5},
      {"id":7,"hp":30,"percent_hp":25,"resist_branch":{"d":7.5}},
      {"id":8,"hp":2147483647,"damage":2147483647,"percent_resist_branch":2147483647},
      {"id":9,"quality":2147483647,"star":5}],
      "data_bonus":[
      {"quality":4,"star":5,"bonus1":{"hp":1,"damage":99},"bonus2":{"hp":10},"bonus3":{"hp":100}},
      {"quality":3,"star":4,"bonus1":{"hp":1000},"bonus2":{"hp":10000}},
      {"quality":10,"star":5,"bonus1":{"hp":5}}]})"));
  }

  static EquipBonus Wearing(const std::vector<int>& ids) {
    const JsonMap slots = JsonMap::New();
    for (const int id : ids) slots.Set(std::to_string(slots.Count() + 1), id);
    EquipBonus bonus;
    bonus.ParseData(slots);
    return bonus;
  }
};

TEST_F(PlayerRecords, PowerCapsCriticalAndPenetration) {
  EXPECT_EQ(UserPet(1, 1).GetPower(), 1130);
  EXPECT_EQ(UserPet(2, 1).GetPower(), 1530);
}

TEST_F(PlayerRecords, APetWhoseCountsLieAtTheEndsOfTheirRangeHasAPowerWithoutOverflowing) {
  const struct {
    const char* record;
    int awakenKey;
  } far[] = {
      {R"({"id":1,"level":-2147483648,"evolve":-2147483648,"star":-2147483648})", std::numeric_limits<int>::min()},
      {R"({"id":1,"level":2147483647,"evolve":2147483647,"star":2147483647})", std::numeric_limits<int>::max()}};
  for (const auto& [record, awakenKey] : far) {
    const UserPet pet(Map(record));
    EXPECT_GE(pet.GetPower(), 0) << record;
    EXPECT_EQ(pet.PrioritizeAwaken(), awakenKey) << record;
  }
  // A level below the first grows nothing: the step down from the bottom of the range does not wrap to the top.
  const UserPet bottom(1, std::numeric_limits<int>::min());
  EXPECT_EQ(bottom.calculationValue(1000), 0);
  // The skin after the greatest enhancement is the greatest.
  EXPECT_EQ(UserPet(Map(R"({"id":1,"enhance":2147483647})")).Skin(), std::numeric_limits<int>::max());
}

TEST_F(PlayerRecords, StatsGrowWithStarsRunesAndEquipment) {
  UserPet starred(1, 1);
  for (const auto& [star, hp] : {std::pair{5, 2488}, {6, 3583}, {11, 10699}, {13, 18488}}) {
    starred.Star = ClampedInt(star);
    EXPECT_EQ(starred.GetBloodAfterBonus(), hp) << star;
  }

  GameConfig::Configs = Map(R"({"altar_config":{"rune_bonus":{"hp":250,"critical":75}}})");
  const UserPet pet(Map(R"({"id":1,"level":1,"rune":{"hp":20,"critical":3},"equip":{"1":7,"2":"0","3":""}})"));
  EXPECT_EQ(pet.GetBloodAfterBonus(), 1000 + 500 + 30 + 250);
  EXPECT_FLOAT_EQ(pet.GetCriticalAfterBonus(), 12.2f);
  EXPECT_EQ(pet.GetResistAfterBonus().ToNumbers().ToJson(), R"({"f":40,"e":0,"t":0,"w":20,"l":0,"d":7})");
  EXPECT_EQ(pet.GetTotalResistAfterBonus(), 67.5f);
}

TEST_F(PlayerRecords, LeftoverPiecesCountTowardTheLowestSet) {
  const struct {
    std::vector<int> worn;
    const char* sets;
    int hp;
  } cases[] = {
      {{}, R"({"999999":0})", 0},
      {{405, 405}, R"({"405":2,"999999":0})", 1},
      {{405, 405, 405, 304}, R"({"405":2,"304":2})", 1 + 10000},
      {{505, 405}, R"({"405":2})", 1},
      {{505, 405, 405, 405}, R"({"405":4})", 1 + 10},
      {{303, 303, 405}, R"({"405":1})", 0},
      {{1005, 1005}, R"({"1005":2,"999999":0})", 0},
      // A grade beyond the tables keys its set at the end of an int, where no set bonus lies.
      {{9, 9}, R"({"2147483647":2,"999999":0})", 0},
  };
  for (const auto& [worn, sets, hp] : cases) {
    const EquipBonus bonus = Wearing(worn);
    EXPECT_EQ(bonus.SetEquip.ToNumbers(), Map(sets)) << sets;
    EXPECT_EQ(bonus.Hp, hp) << sets;
    EXPECT_EQ(bonus.Damage, 0) << "only the first stat of a set bonus counts";
  }
}

TEST_F(PlayerRecords, ReductionsMultiplyAndSetCriticalDropsItsFraction) {
  EquipBonus bonus = Wearing({303, 304});
  EXPECT_FLOAT_EQ(bonus.ReduceDamage, 0.72f);
  bonus.AddValueBonus({{"critical", 250}});
  bonus.AddValueBonus({{"armor_penetration", 250}});
  EXPECT_EQ(bonus.Critical, 2);
  EXPECT_EQ(bonus.ArmorPenetration, 2.5f);
}

// Set bonuses and pieces come of the tables that the server sends: added up, those at the ends of an int stop there
// rather than wrap round to the other end.
TEST_F(PlayerRecords, SetBonusesAndPiecesAtTheEndsOfAnIntAddUpToTheEnd) {
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  EquipBonus bonus;
  for (const char* key : {"hp", "damage", "percent_resist_branch"}) {
    bonus.AddValueBonus({{key, kMost}});
    bonus.AddValueBonus({{key, kMost}});
  }
  EXPECT_EQ(bonus.Hp, kMost);
  EXPECT_EQ(bonus.Damage, kMost);
  EXPECT_EQ(bonus.PercentResistBranch, kMost);
  EquipBonus debt;
  debt.AddValueBonus({{"hp", kLeast}});
  debt.AddValueBonus({{"hp", -1}});
  EXPECT_EQ(debt.Hp, kLeast);

  const EquipBonus worn = Wearing({8, 8});
  EXPECT_EQ(worn.Hp, kMost);
  EXPECT_EQ(worn.Damage, kMost);
  EXPECT_EQ(worn.PercentResistBranch, kMost);
}

TEST_F(PlayerRecords, UnknownEquipmentEndsTheParseAndIsReported) {
  const EquipBonus bonus = Wearing({7, 99, 7});
  EXPECT_EQ(bonus.Hp, 30);
  EXPECT_EQ(bonus.SetEquip.Count(), 0);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (Event{"error_parse_data_equip_check_equip_module", {{"id", 99}}}));
  EXPECT_EQ(events[1].name, "error_parse_data_equip");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("bonusequip_parsedata_"));
}

TEST_F(PlayerRecords, PetOfAnUnknownTypeIsReportedAndHasNoStats) {
  const UserPet pet(Map(R"({"id":1,"pet_id":15,"level":3})"));
  EXPECT_EQ(pet.PrioritizeValue(), 0);
  EXPECT_EQ(pet.PrioritizeAwaken(), 0);
  const Event report{"GetBloodAfterBonus_petmodul_null",
                     {{"GameStatic.ConfigCampaignModel", 0}, {"GameStatic.ConfigPetModel", 3}, {"pet_id", 15}}};
  EXPECT_EQ(events, std::vector{report});
}

TEST_F(PlayerRecords, SortingKeysAreSinglePrecision) {
  UserPet owned(Map(R"({"id":3,"stat":1,"piece":12})"));
  owned.SetPowerValue(1500);
  EXPECT_EQ(owned.PrioritizeValue(), 300'001'504.0f);
  EXPECT_EQ(owned.PrioritizeBagItem(), 4000.12f);

  UserPet inPieces(3, 1);
  inPieces.SetPiece(60);
  inPieces.SetPowerValue(200);
  EXPECT_EQ(inPieces.PrioritizeValue(), 349'000'192.0f);
}

TEST_F(PlayerRecords, LineUpRecordAndPreviewCopy) {
  const UserPet pet(
      Map(R"({"id":1,"level":4,"star":2,"enhance":1,"skill":{"4":250},"equip":{},"level_branch_soul":3})"));
  EXPECT_EQ(pet.ToDictionary().ToJson(), R"({"pet_id":1,"id":1,"level":4,"star":2,"enhance":1,"evolve":0,)"
                                         R"("skill":{"4":250},"rune":{},"equip":{},"skin":2,"level_branch_soul":3})");

  const Shared<UserPet> copy = pet.DeepCopy();
  EXPECT_EQ(copy->LevelBranchSoul, 0);
  EXPECT_EQ(GameUtilities::GetLevelSkillUserPet(copy, 6), 200);
  EXPECT_EQ(GameUtilities::GetLevelSkillUserPet(copy, 3), 1);
  copy->Equip.Set("1", 7);
  copy->updateEquip();
  EXPECT_EQ(pet.Equip.GetInt("1"), 7);
  EXPECT_EQ(pet.equipBonus->Hp, 30);
}

TEST_F(PlayerRecords, GuardianSumsItsPassivesAndSurvivesShortTables) {
  ConfigTables::LoadGuardians(Answer(R"([{"id":7,"config_hp":["10",20.5,"x"],"config_hp_evolve":[100,250],
    "config_damage":[],"config_damage_evolve":[],"config_critical":[],"config_armor":[1.5,2,3,4],
    "config_armor_penetration":[],"config_resist_branch":[],"config_bonus_skill":[],
    "config_active_skill":[[{"cost":5}],[{"cost":10},{"cost":20},{"cost":30}]]}])"));
  const UserGuardian guardian(Map(R"({"guardian_id":7,"evolve":1,"level_passive_1":2,"level_passive_4":1})"));
  EXPECT_EQ(guardian.GetArmorBonus(), 7);
  EXPECT_EQ(guardian.GetHpBonus(), 270);
  EXPECT_EQ(guardian.GetReduceDamage(), 0);
  EXPECT_EQ(UserGuardian().GetDamageBonus(), 0);

  const GuardianModel& model = *guardian.guardianModel;
  EXPECT_EQ(model.GetCost(5, 2), 30);
  EXPECT_EQ(model.GetCost(0, 1), 0);
  EXPECT_EQ(model.GetNextIndex(1, 2), 2);
  EXPECT_EQ(model.GetNextIndex(1, 3), 2);
}

TEST_F(PlayerRecords, StartUpDataFillsThePlayerWithinTheCaps) {
  std::string toldClub;
  Hooks::UpdateClubId = [&](const std::string& id) { toldClub = id; };
  GameStatic::ConfigLevel = {0, 100, 300};
  GameStatic::SetBattleTicketMax(10);
  UserInfo::ParseInfo(Map(R"({"info":{"user_id":"u","server_id":3,"gold":2500000000,"battle_ticket":12,"exp":100,
    "club_id":"c9"},"stones":{"evo":4},"piece_general":[{"type":4,"branch":"w","quantity":7}]})"));

  EXPECT_EQ(UserInfo::SmartFoxName(), "u_3");
  EXPECT_EQ(UserInfo::Level, 2);
  EXPECT_EQ(toldClub, "c9");
  EXPECT_EQ(UserInfo::Gold.Value(), 2'000'000'000);
  EXPECT_EQ(UserInfo::BattleTicket.Value(), 10);
  EXPECT_EQ(UserInfo::UserStones.size(), 8u);
  EXPECT_EQ(GameUtilities::GetUserStoneByType("evo"), 4);
  EXPECT_EQ(UserInfo::UserPieceGenerals.at(0)->DataDictionary().ToJson(), R"({"type":4,"quantity":"7","branch":"w"})");

  GameStatic::SetBattleTicketMax(-1);
  AddToHolding(UserInfo::BattleTicket, HoldingCount::Steps(2));
  EXPECT_EQ(UserInfo::BattleTicket.Value(), 12);
}

TEST_F(PlayerRecords, BagAnswerZeroesWhatItLacksUnlessEmpty) {
  UserInfo::Carrot = 3;
  UserInfo::Gem = 9;
  UserInfo::ParseUserDataCoin(JsonMap::New());
  EXPECT_EQ(UserInfo::Carrot.Value(), 3);
  UserInfo::ParseUserDataCoin({{"club_coin", 5}});
  EXPECT_EQ(UserInfo::GuildCoin.Value(), 5);
  EXPECT_EQ(UserInfo::Carrot.Value(), 0);
  EXPECT_EQ(UserInfo::Gem.Value(), 9);
}

TEST_F(PlayerRecords, EarningAndSpendingAreReported) {
  int rushPoints = 0;
  Hooks::AddPrizeRushPoint = [&](const std::string& type, int value, int) { rushPoints += type == "gem" ? value : 0; };
  UserInfo::Gold = 1'999'999'950;
  UserInfo::Gem = 20;
  UserInfo::AddGold(ReadCount(JsonValue(100)), "mail");
  UserInfo::ReportSpent("gem", 30, "user/rename");

  EXPECT_EQ(UserInfo::Gold.Value(), 2'000'000'000);
  EXPECT_EQ(rushPoints, 30);
  EXPECT_EQ(events, (std::vector<Event>{{"gold_earn", {{"volume", 100}, {"position", "mail"}}},
                                        {"gem_spend", {{"volume", 30}, {"position", "user/rename"}}}}));
}

// An answer sets a holding whole. A count beyond the holding's width can only come of a garbled answer, which is
// refused as a broken one is: the holding keeps its value rather than the count's wrapped or zeroed reading.
TEST_F(PlayerRecords, ACountThatSetsAHoldingBeyondItsWidthIsRefused) {
  struct Case {
    const char* answer;
    int gem, guildCoin;
    size_t refusals;
  };
  const Case cases[] = {
      {R"({"info":{"gem":3000000000}})", 9, 4, 1},   {R"({"info":{"gem":-3000000000}})", 9, 4, 1},
      {R"({"info":{"gem":12}})", 12, 4, 0},          {R"({"data_coin":{"club_coin":3000000000}})", 9, 4, 1},
      {R"({"data_coin":{"club_coin":6}})", 9, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    UserInfo::Gem = 9;
    UserInfo::GuildCoin = 4;
    errors.clear();
    const JsonMap answer = Map(c.answer);
    if (answer.ContainsKey("info")) UserInfo::ParseInfo(answer);
    if (answer.ContainsKey("data_coin")) UserInfo::ParseUserDataCoin(answer.GetDictionary("data_coin"));
    EXPECT_EQ(std::tuple(UserInfo::Gem.Value(), UserInfo::GuildCoin.Value()), std::tuple(c.gem, c.guildCoin));
    EXPECT_EQ(errors.size(), c.refusals);
  }
}

// A spend takes away, stopping at the end of the width; a negative one, which would add, is refused whatever spends it,
// and the holding keeps its value.
TEST_F(PlayerRecords, ASpendNeverAdds) {
  UserInfo::Gem = 20;
  UserInfo::Gem -= SpendCount(ReadCount(JsonValue(INT32_MIN)));
  UserInfo::Gold = 7;
  UserInfo::Gold -= SpendCount(ReadCount(JsonValue(INT64_MIN)));
  EXPECT_EQ(std::tuple(UserInfo::Gem.Value(), UserInfo::Gold.Value()), std::tuple(20, 7));
  EXPECT_EQ(std::ssize(errors), 2);

  UserInfo::Gem -= SpendCount(INT64_MAX);
  UserInfo::Gold -= SpendCount(7);
  EXPECT_EQ(std::tuple(UserInfo::Gem.Value(), UserInfo::Gold.Value()), std::tuple(INT32_MIN, 0));
  EXPECT_EQ(std::ssize(errors), 2);
}

// A holding grows only through AddToHolding, which refuses what it cannot take, and shrinks only by a SpendCount: none
// of its counters takes any other arithmetic, nor does the number that it reads as while it is still the counter's.
// Each probe holds for a plain number, so that a probe which could never hold does not pass for a refusal.
#define VORN_TAKES(...) \
  requires(Kind & held) { __VA_ARGS__; }
template <typename Kind>
constexpr bool kTakes[] = {
    VORN_TAKES(held + 1),
    VORN_TAKES(1 + held),
    VORN_TAKES(held + int64_t{1}),
    VORN_TAKES(held + 0.5),
    VORN_TAKES(held + held),
    VORN_TAKES(held - 1),
    VORN_TAKES(1 - held),
    VORN_TAKES(held * 2),
    VORN_TAKES(2 * held),
    VORN_TAKES(held / 2),
    VORN_TAKES(2 / held),
    VORN_TAKES(held % 2),
    VORN_TAKES(2 % held),
    VORN_TAKES(-held),
    VORN_TAKES(+held),
    VORN_TAKES(held += 1),
    VORN_TAKES(held -= 1),
    VORN_TAKES(held -= -1),
    VORN_TAKES(held -= int64_t{1}),
    VORN_TAKES(held *= 2),
    VORN_TAKES(held /= 2),
    VORN_TAKES(held %= 2),
    VORN_TAKES(++held),
    VORN_TAKES(held++),
    VORN_TAKES(--held),
    VORN_TAKES(held--),
    VORN_TAKES(held = held + 1),
    VORN_TAKES(held = 1 + held),
    VORN_TAKES(held = held * 2),
    VORN_TAKES(held = -held),
};
#undef VORN_TAKES

template <typename Kind>
concept KeptHolding = std::ranges::none_of(kTakes<Kind>, std::identity()) && requires(Kind& holding, int64_t count) {
  holding -= SpendCount(count);
  holding = 1;
  { holding.Value() } -> std::integral;
};
static_assert(std::ranges::all_of(kTakes<int>, std::identity()));
static_assert(KeptHolding<decltype(UserInfo::Gold)> && KeptHolding<decltype(UserInfo::BattleTicket)> &&
              KeptHolding<decltype(UserInfo::Gem)> && KeptHolding<decltype(UserInfo::Exp)> &&
              KeptHolding<decltype(UserInfo::Elixir)> && KeptHolding<decltype(UserStone::Quantiy)> &&
              KeptHolding<decltype(UserEquip::Quantity)> && KeptHolding<decltype(UserPieceGeneral::Quantity)> &&
              KeptHolding<decltype(UserGuardian::Piece)>);

// A counter compares by value with a number of any width and signedness, and what is worked out of its clamped read
// stops at the ends rather than wrapping.
TEST_F(PlayerRecords, ACounterComparesByValueAndItsReadSaturates) {
  UserInfo::Gem = -1;
  UserInfo::Gold = 0;
  EXPECT_TRUE(UserInfo::Gem < size_t{1});
  EXPECT_TRUE(UserInfo::Gem < UserInfo::Gold && UserInfo::Gold > INT64_MIN && UserInfo::Gem == -1);
  UserInfo::Gem = INT32_MIN;
  EXPECT_EQ(UserInfo::Gem.Read() - 1, INT32_MIN);
  EXPECT_EQ(5 - UserInfo::Gem.Read(), INT32_MAX);
  EXPECT_EQ(UserInfo::Gem.Read() * 2, INT32_MIN);
}

TEST_F(PlayerRecords, TotalPowerTakesTheStrongestWeakestOrFirst) {
  for (const int id : {1, 3, 2}) UserInfo::UserPets.push_back(MakeShared<UserPet>(id, 1));
  EXPECT_EQ(UserInfo::GetTotalPow(1, 2), 1530 + 1130);
  EXPECT_EQ(UserInfo::GetTotalPow(-1, 1), 1);
  EXPECT_EQ(UserInfo::GetTotalPow(0, 1), 1130);
  EXPECT_EQ(UserInfo::GetTotalPow(1, 6), 1530 + 1130 + 1);
}

}  // namespace
}  // namespace vorn
