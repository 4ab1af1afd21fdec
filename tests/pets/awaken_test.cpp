/*
 * Tests the awakening of pets in two ways: the tours tap through the screens against a sandboxed
 * server, while the other tests mostly call the readiness check, the soul points and the stats
 * preview directly. The tours compare the client's pet with the server's record after an
 * awakening. Several direct tests write their own pets or price rows into UserInfo and
 * DataUpgradeConfig, static state that the tested code reads, so every test builds its Game before
 * touching either.
 */
#include <limits>

#include "core/config/data_upgrade_config.h"
#include "core/player/user_info.h"
#include "home/home_controller.h"
#include "pets/awaken/awaken_pet_manager.h"
#include "pets/awaken/awaken_price.h"
#include "pets/awaken/awaken_readiness.h"
#include "pets/awaken/awaken_stats.h"
#include "tests/pets/pet_detail_steps.h"

namespace vorn {
namespace {

constexpr int kBlazemane = 3048;
constexpr int kPinchili = 2001;
constexpr int kKindlefox = 2007;
constexpr int kTidelle = 5001;
constexpr int kNightfang = 5002;

Shared<UserPet> pet(int id) { return GameUtilities::GetUserPetById(id); }

// Changes the server's account rather than UserInfo, which is why the tour calls it from the
// callback given to Game's constructor.
void setPet(Game& game, int id, int level, int star, int pieces) {
  game.Sandbox().PatchAccount([=](const JsonMap& account) {
    ServerRecord(account, "pets", "id", id).Set("level", level).Set("star", star).Set("piece", pieces);
  });
}

// An id of 0 names no particular pet; the materials tour relies on the screen then coming up on
// Pyrrow.
void openAwakening(Game& game, int id) {
  MainGameController::Instance().ShowUpgradeAwakenPet(id, {});
  game.WaitFor("btnFire");
  game.Wait(0.6s);
}

void choose(Game& game, const char* slot, int id) {
  game.Tap(slot);
  game.Wait(0.4s);
  game.Tap(fmt::format("Candidates/Pet_{}", id));
}

TEST(Tour, AwakeningFromThePetDetail) {
  Game game;
  OpenPet(game, kBlazemane);
  game.Tap("btnAwaken");
  game.WaitFor("btnFire");
  game.Wait(0.6s);
  EXPECT_EQ(game.TextOf("txtNamePet"), "Blazemane");
  game.TourPicture("awakening");
  game.Tap("btnInfoPet");
  game.Wait(0.3s);
  game.TourPicture("awakening_preview");
  // Read before the star is gained, to be matched below with the "+ N Health" line of the effect.
  const int gain = std::stoi(game.TextOf("transNextValue/txtHp")) - std::stoi(game.TextOf("transCurrentValue/txtHp"));
  game.Back();

  // Refuses one request only: the first tap must leave the star at 1 on both sides, and the second
  // goes through.
  game.Network().Refuse(kUpgradePet);
  TapAndSettle(game, "btnAwaken");
  EXPECT_EQ(pet(kBlazemane)->Star, 1);
  ExpectPetMatchesServer(game, kBlazemane);

  const int souls = UserInfo::BranchSoul.GetInt("f").Value();
  TapAndSettle(game, "btnAwaken");
  EXPECT_EQ(game.Requests().Last(kUpgradePet).GetString("pets"), "[]");
  EXPECT_TRUE(game.Get<AwakenPetManager>()->isAwaking);
  game.Wait(0.6s);
  game.TourPicture("awakening_effect");
  EXPECT_TRUE(game.Sees(fmt::format("+ {} Health", gain)));
  EXPECT_EQ(pet(kBlazemane)->Star, 2);
  EXPECT_GT(UserInfo::BranchSoul.GetInt("f"), souls);
  EXPECT_TRUE(game.TextOf("txtSoulQuan").starts_with(UserInfo::BranchSoul.GetString("f")));
  EXPECT_EQ(UserInfo::BranchSoul.GetInt("f"),
            game.Sandbox().ReadAccount().GetDictionary("items").GetDictionary("branch_soul").GetInt("f"));
  ExpectPetMatchesServer(game, kBlazemane);

  game.Wait(4s);
  // From 2 stars the next step needs level 40, so this tap raises an alert and sends nothing;
  // confirming it leads to the pet's detail.
  game.Tap("btnAwaken");
  EXPECT_EQ(game.AlertText(), Localised("upgrade_pet_to_level", 40));
  game.ConfirmAlert();
  game.WaitFor("Button-Evolve");
  game.Wait(0.3s);
  EXPECT_FALSE(game.IsShown("btnFire"));
  game.Back();
  game.WaitFor("btnFire");
  game.Back();
  game.WaitFor("Button-Evolve");
  // The refused request and the accepted one; the tap stopped by the level adds none.
  EXPECT_EQ(game.Requests().Count(kUpgradePet), 2);
}

TEST(Tour, AwakeningWithMaterialsAndLegendStones) {
  Game game(Account::Veteran, [](Game& game) {
    setPet(game, kPyrrow, 100, 10, 200);
    setPet(game, kBlazemane, 60, 6, 25);
    setPet(game, kPinchili, 30, 0, 40);
    setPet(game, kTidelle, 50, 4, 80);
    setPet(game, kNightfang, 50, 4, 20);
  });
  openAwakening(game, 0);
  game.Tap("btnAwakenLegend");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_material"));
  game.Wait(4s);

  choose(game, "Slot1", kBlazemane);
  choose(game, "Slot2", kTidelle);
  game.TourPicture("awakening_materials");
  // Choosing the same pet again takes it out of the slot, hence 0/20, and leaves the picker open
  // for the checks that follow until Back closes it.
  choose(game, "Slot2", kTidelle);
  EXPECT_EQ(game.TextOf("Slot2/txtQuantity"), "0/20");
  EXPECT_FALSE(game.IsShown("Candidates/Pet_3048"));
  EXPECT_FALSE(game.IsShown("Candidates/Pet_5005"));
  EXPECT_TRUE(game.IsShown("Candidates/Pet_2001/btnGoAwaken"));
  EXPECT_FALSE(game.IsShown(fmt::format("Candidates/Pet_{}/btnGoAwaken", kKindlefox))) << "it is not owned";
  game.TourPicture("awakening_picker");
  game.Back();
  // Slots 1 and 3 are filled but Slot2 is empty, so the tap on the button must not reach the
  // server.
  choose(game, "Slot3", kNightfang);
  game.Tap("btnAwakenLegend");
  EXPECT_EQ(game.Requests().Count(kUpgradePet), 0);

  choose(game, "Slot2", kTidelle);
  TapAndSettle(game, "btnAwakenLegend");
  // The ids go out in the order of the slots: Blazemane, Tidelle, Nightfang.
  EXPECT_EQ(game.Requests().Last(kUpgradePet).GetString("pets"), "[3048,5001,5002]");
  EXPECT_EQ(pet(kPyrrow)->Star, 11);
  // Nightfang began with exactly the 20 pieces that its slot takes.
  EXPECT_EQ(pet(kNightfang)->Piece(), 0);
  ExpectPetMatchesServer(game, kPyrrow);
  EXPECT_EQ(game.Requests().Count("BroadCast"), 1);

  game.Wait(4s);
  game.Tap("Slot1");
  game.Wait(0.4s);
  game.Tap("Candidates/Pet_2001/btnGoAwaken");
  EXPECT_EQ(game.TextOf("txtNamePet"), "Pinchili");
}

TEST(Awakening, OpensOnTheFirstElementWithPetsAndLeadsBackHome) {
  Game game;
  // With Tidelle alone left, the screen has to pass over elements without pets to open on hers.
  std::erase_if(UserInfo::UserPets, [](const Shared<UserPet>& each) { return each->Id != kTidelle; });
  pet(kTidelle)->Star = ClampedInt(13);
  DataUpgradeConfig::StarConfig = {};
  MainGameController::Instance().homeController->CallShowUpgrade();
  game.WaitFor("Pet_5001");
  game.Wait(0.6s);
  EXPECT_TRUE(game.IsShown("goReachedMaxStar"));
  EXPECT_FALSE(game.IsShown("btnAwaken") || game.IsShown("btnAwakenLegend") || game.IsShown("Slot0"));
  game.Back();
  game.WaitFor("PetHouse/Button");

  // The only pet left no longer counts once its Stat is 0, so the screen answers with a bubble
  // instead of opening.
  pet(kTidelle)->Stat = 0;
  MainGameController::Instance().ShowUpgradeAwakenPet(0, {});
  EXPECT_EQ(game.LastBubble(), Localised("require_pet_to_open_function"));
}

TEST(Awakening, Readiness) {
  Game game;
  // In this order: Pyrrow with 4 stars, Blazemane with 1 and Pinchili (of type 3) with 3, all fire, 20 pieces each.
  UserInfo::UserPets = {pet(kPyrrow), pet(kBlazemane), pet(kPinchili)};
  pet(kPinchili)->Star = ClampedInt(3);
  for (const Shared<UserPet>& each : UserInfo::UserPets) each->SetPiece(20);

  const struct {
    const char* why;
    // Bodies of two price rows: the one for star 5, Pyrrow's next, and the one for star 2,
    // Blazemane's next.
    const char *pyrrow, *blazemane;
    // Expected results with the second argument false and true; when true, a pet short of the star
    // asked for may count if it can itself be awakened.
    bool plain, descending;
  } cases[] = {
      {"own pieces", R"("piece":20)", R"("piece":99)", true, true},
      {"one piece short", R"("piece":21)", R"("piece":99)", false, false},
      {"a pet serves once", R"("pet":[{"piece":5,"type":3},{"piece":5}])", R"("piece":99)", false, false},
      {"type 0 ends the carry", R"("pet":[{"piece":5,"type":3},{"type":0}])", R"("piece":99)", true, true},
      {"no pieces asked", R"("pet":[{"piece":0}])", R"("piece":99)", false, false},
      {"a null entry", R"("pet":[null])", R"("piece":99)", false, false},
      {"a failed descent ends the scan", R"("pet":[{"piece":5,"star":3}])", R"("piece":99)", true, false},
      {"a payable descent", R"("pet":[{"piece":5,"star":9}])", R"("piece":10)", false, true},
      {"a circle for free", R"("pet":[{"piece":5,"star":9}])", R"("pet":[{"piece":5,"star":9}])", false, false},
  };
  // In "a pet serves once" the second entry inherits type 3, and Pinchili, the only such pet, is
  // already taken; type 0 lifts that limit and lets Blazemane serve. For star 3, the plain check
  // finds Pinchili, but the descending one meets Blazemane first, cannot pay its 99 pieces with
  // 20, and stops there. For star 9 nobody qualifies, yet Blazemane can pay 10 for its next star,
  // which is enough. When both rows ask for star 9, the descent must end in false rather than go
  // round forever.
  for (const auto& each : cases) {
    const std::string table = fmt::format(R"([{{"type_random":5,"star":5,{}}},{{"type_random":5,"star":2,{}}}])",
                                          each.pyrrow, each.blazemane);
    DataUpgradeConfig::StarConfig = JsonValue::Parse(table).AsList();
    EXPECT_EQ(AwakenReadiness().CheckNotifyPetItem(kPyrrow, false), each.plain) << each.why;
    EXPECT_EQ(AwakenReadiness().CheckNotifyPetItem(kPyrrow, true), each.descending) << each.why;
  }
  // The cases share these pets without resetting them, so a check that spent real pieces would
  // spoil the next ones.
  EXPECT_EQ(pet(kPyrrow)->Piece(), 20);
}

// The soul points that a star gives are the difference of two rows of the server's table: far rows give the nearest
// end rather than a difference wrapped round to the other side, which would credit souls for a star that gives none.
TEST(Awakening, TheSoulPointsOfAStarBetweenFarRowsStopAtTheEnd) {
  Game game;
  // This local hides the helper function pet() for the rest of the test.
  UserPet pet(kPyrrow, 1);
  pet.Star = ClampedInt(5);
  const int rarity = pet.PetMod->TypeRarity;
  constexpr int kLeast = std::numeric_limits<int>::min();
  constexpr int kMost = std::numeric_limits<int>::max();
  struct Case {
    int nextStar;
    int thisStar;
    int points;
  };
  // Next star less this star: 30 - 10 is 20, while the least int less 1 and the greatest less -1
  // stay at their ends.
  const Case cases[] = {{30, 10, 20}, {kLeast, 1, kLeast}, {kMost, -1, kMost}};
  // Kept to be put back after the loop, since the table is static. A failed EXPECT does not leave
  // the test, so the restoring line is still reached.
  const JsonList table = DataUpgradeConfig::BranchSoulPointConfig;
  for (const Case& expected : cases) {
    DataUpgradeConfig::BranchSoulPointConfig = {
        JsonMap{{"star", 6}, {"type_random", rarity}, {"point_soul", expected.nextStar}},
        JsonMap{{"star", 5}, {"type_random", rarity}, {"point_soul", expected.thisStar}}};
    EXPECT_EQ(SoulPointsOfNextStar(pet), expected.points) << expected.nextStar << " less " << expected.thisStar;
  }
  DataUpgradeConfig::BranchSoulPointConfig = table;
}

// A pet whose star the server sends at an end of an int has no next star to ask for or price, and the preview of
// its stars and their gains stops at the end, rather than wrap round to the other end.
TEST(Awakening, AStarAtAnEndOfAnIntStopsThere) {
  Game game;
  UserPet far(kPyrrow, 1);
  far.createNewEquipBonus();
  far.PetMod->Armor = 50;
  far.equipBonus->Armor = 5;
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  struct Case {
    int star;
    int armor;
  };
  // At the upper end the armor has grown to the limit of an int. At the lower end the pet's own 50
  // gives nothing and only the 5 from equipment remains.
  for (const Case& expected : {Case{kMost, kMost}, Case{kLeast, 5}}) {
    far.Star = ClampedInt(expected.star);
    EXPECT_FALSE(NextStarRecord(far)) << expected.star;
    EXPECT_EQ(SoulPointsOfNextStar(far), 0) << expected.star;
    EXPECT_EQ(AwakenStats::At(far, far.Star + 1).armor, expected.armor) << expected.star;
    // No gain at either end: below the least star there is no lower one to compare with, and next
    // to the greatest the armor is already at its limit.
    EXPECT_EQ(AwakenStats::At(far, far.Star).GainsSince(AwakenStats::At(far, far.Star - 1)).GetInt("armor"), 0)
        << expected.star;
  }
}

TEST(Awakening, PreviewCountsEnhancementMilestonesAndFlatEquipmentOnly) {
  Game game;
  UserPet plain(kPyrrow, 1);
  plain.createNewEquipBonus();
  plain.Enhance = 1;
  plain.PetMod->Hp = 1000;
  plain.PetMod->ResistBranch = {{"e", 10}, {"w", 500}};
  plain.equipBonus->Hp = ClampedInt(7);
  // Must not show in the preview: the totals expected below are the grown health plus exactly the
  // flat 7.
  plain.equipBonus->PercentHp = 50;
  plain.equipBonus->ResistBranch = {{"e", 2.5f}};
  // The star to preview is the argument, so the pet's own Star need not be set.
  EXPECT_EQ(AwakenStats::At(plain, ClampedInt(5)).hp, 3483 + 7);
  EXPECT_EQ(AwakenStats::At(plain, ClampedInt(6)).hp, 5016 + 7);
  EXPECT_EQ(AwakenStats::At(plain, ClampedInt(6)).resist, 50);
  // A level below the first grows nothing, however far below.
  plain.Level = ClampedInt(std::numeric_limits<int>::min());
  // The base health of 1000 now contributes nothing, and the flat 7 from equipment is all that is
  // left.
  EXPECT_EQ(AwakenStats::At(plain, ClampedInt(5)).hp, 7);
}

}  // namespace
}  // namespace vorn
