/*
 * Works through the equipment and rune tabs of a pet's detail and checks that the client's own
 * bookkeeping agrees with the account held by the sandbox server. Each screen test opens the
 * detail of one pet, acts on a tab, lets the requests finish and then compares both sides, after
 * refusals as well as after successes. The tooltip test is apart from this: it turns equipment
 * data into lines of text without starting a game.
 */
#include <gmock/gmock.h>

#include "core/config/equip_model.h"
#include "core/player/user_info.h"
#include "core/player/user_stocks.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "pets/tooltips/equip_texts.h"
#include "tests/pets/pet_detail_steps.h"

namespace vorn {
namespace {

using testing::ElementsAre;

// Covers both halves of wearing an item: what the pet has on, and how many of each stack count as
// used. A change that updates only one of them fails here.
void expectEquipmentMatchesServer(Game& game) {
  ExpectPetMatchesServer(game, kPyrrow);
  const JsonMap account = game.Sandbox().ReadAccount();
  for (const Shared<UserEquip>& stack : UserInfo::UserEquips) {
    EXPECT_EQ(stack->Used, ServerRecord(account, "equips", "equip_id", stack->Id).GetInt("used")) << stack->Id;
  }
}

TEST(Tour, PetEquipment) {
  // One each of 110 and 210 is granted, and both turn up in the automatic choice further down.
  Game game(Account::Veteran, [](Game& game) { game.Sandbox().Grant({{"equip", JsonMap{{"110", 1}, {"210", 1}}}}); });
  OpenPet(game, kPyrrow);
  game.Tap("btnEquipment");
  game.Tap("Slot1");
  game.TourPicture("pet_equipment_list");
  game.Back();
  game.Tap("Slot1");
  TapAndSettle(game, "transContainer/EquipItem#0");
  EXPECT_EQ(game.Requests().Count("pet/wear"), 1);
  // The item just put on is not the best for its slot, so the slot keeps its mark until the
  // automatic choice has run.
  EXPECT_TRUE(game.IsShown("Slot1/notify"));
  game.Wait(3s);
  game.TourPicture("pet_equipment");

  TapAndSettle(game, "btnAutoWear");
  // All six slots travel in one request, which takes the count from 1 to 2. The second tap finds
  // nothing better to wear and sends nothing, so the count stays at 2.
  EXPECT_EQ(game.Requests().Last("pet/wear").GetString("equip_id"), "[110,210,304,501,404,601]");
  EXPECT_FALSE(game.IsShown("transNotifyEquipTab"));
  TapAndSettle(game, "btnAutoWear");
  EXPECT_EQ(game.Requests().Count("pet/wear"), 2);
  expectEquipmentMatchesServer(game);

  game.Wait(3s);
  game.Tap("Slot1/EquipItem");
  game.WaitFor("btnChange");
  game.TourPicture("equipment_tooltip");
  game.Tap("btnChange");
  EXPECT_EQ(game.FindAll("transContainer/EquipItem").size(), 2u);
  game.Back();
  game.Tap("Slot2/EquipItem");
  TapAndSettle(game, "btnDisrobing");
  EXPECT_TRUE(game.IsShown("Slot2/imgPlus"));
  expectEquipmentMatchesServer(game);

  // The rule meets one request only: the first tap must leave the equipment on, and the next tap
  // goes through. The count below runs over the whole test and takes in the refused request.
  game.Network().Refuse("pet/remove/equip");
  TapAndSettle(game, "btnTakeOffAll");
  EXPECT_TRUE(game.IsShown("Slot1/EquipItem"));
  expectEquipmentMatchesServer(game);
  TapAndSettle(game, "btnTakeOffAll");
  TapAndSettle(game, "btnTakeOffAll");
  EXPECT_EQ(game.Requests().Count("pet/remove/equip"), 3);
  expectEquipmentMatchesServer(game);
  game.Back();
  EXPECT_FALSE(game.IsShown("UpgradePetLayout"));
}

TEST(EquipmentTooltip, PutsStatsAndSetBonusesIntoWords) {
  // No game is started, and the expected lines hold text keys such as up_hp in place of words.
  const auto linesOf = [](const char* json) { return EquipStatLines(EquipModel(JsonValue::Parse(json).AsMap())); };
  // The order of the lines is fixed by the code and not by the data: hp comes first though it is
  // given third, and fire precedes water. Critical is written as a percentage, and a reduction has
  // no plus sign.
  EXPECT_THAT(
      linesOf(R"({"reduce_damage":3,"critical":1.5,"hp":20,"resist_branch":{"w":2,"f":4}})"),
      ElementsAre("+ 20 up_hp", "+ 1.5% up_crit", " 3% reduce_damage", "+ 4 up_resist_fire", "+ 2 up_resist_water"));
  // Equal resistance to all six elements folds into one line instead of six.
  EXPECT_THAT(linesOf(R"({"resist_branch":{"f":2,"e":2,"t":2,"w":2,"l":2,"d":2}})"), ElementsAre("+ 2 up_resist"));
  // The bonuses are given backwards but come out by number: 12 armor, 4% hp, then the 5%
  // reduction. The entry bonus4 yields no line.
  EXPECT_THAT(SetBonusLines({{"bonus4", JsonMap{{"hp", 1}}},
                             {"bonus3", JsonMap{{"reduce_damage", 5}}},
                             {"bonus2", JsonMap{{"percent_hp", 4}}},
                             {"bonus1", JsonMap{{"armor", 12}}}}),
              ElementsAre("+ 12 up_armor", "+ 4% up_hp", "5% reduce_damage"));
  EXPECT_THAT(SetBonusLines(JsonMap::New()), ElementsAre("set_equip_none")) << "a heading is never left alone";
}

TEST(Tour, PetRunes) {
  Game game;
  OpenPet(game, kPyrrow);
  game.Tap("btnRune");
  // With no rune learned yet, a reset has nothing to undo and is answered with a bubble rather
  // than the confirmation seen later.
  game.Tap("btnReset");
  EXPECT_EQ(game.LastBubble(), Localised("have_not_learned_skill"));
  game.Tap("Rune_critical");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_stars_required"));

  // Read before the first upgrade, so that the reset can be held to giving back all the gold spent
  // on the three runes.
  const int64_t gold = UserInfo::Gold.Value();
  // Holding the button repeats the upgrade up to the limit of 30, where the button goes away.
  HoldButton(game, "btnUpgradeRune");
  EXPECT_EQ(game.TextOf("Rune_hp"), "30/30");
  EXPECT_FALSE(game.IsShown("btnUpgradeRune"));
  game.Tap("Rune_damage");
  TapAndSettle(game, "btnUpgradeRune");
  EXPECT_EQ(game.TextOf("txtGoldRequired"), "224");
  game.Wait(4s);
  game.TourPicture("pet_runes");
  HoldButton(game, "btnUpgradeRune");
  game.Tap("Rune_armor");
  HoldButton(game, "btnUpgradeRune");
  // How many requests the holds made is not fixed, so the count is taken here and must stay the
  // same after a tap that the stock cannot pay for.
  const int sent = game.Requests().Count("pet/upgrade/rune");
  game.Tap("btnUpgradeRune");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_material"));
  EXPECT_EQ(game.Requests().Count("pet/upgrade/rune"), sent);
  ExpectPetMatchesServer(game, kPyrrow);

  game.Tap("btnReset");
  EXPECT_EQ(game.AlertText(), Localised("confirm_reset", 200));
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(UserInfo::Gold, gold);
  EXPECT_TRUE(game.IsShown("Rune_hp/transNotify"));
  ExpectPetMatchesServer(game, kPyrrow);
}

// The detail may give way to another screen while a rune's answer is still on its way; what was spent and gained must
// still be taken in. Nothing may depend on the detail having been looked for while it was shown: a detail made anew,
// as after an awakening, has not been.
TEST(PetTabs, TakeInARuneAnswerThatArrivesAfterTheDetailHasGivenWay) {
  Game game;
  OpenPet(game, kPyrrow);
  game.Tap("btnRune");
  // The delay keeps the answer on its way while the tap on the plus button is already leading to
  // the summon screen. The upgrade is tapped last, just before the detail is replaced.
  game.Network().Delay("pet/upgrade/rune", 1);
  game.Tap("btnPiecePlus");
  game.Tap("btnUpgradeRune");
  game.WaitFor("SummonPetLayout");
  EXPECT_FALSE(game.IsShown("UpgradePetLayout"));
  // Removes the detail altogether before the answer is let in, so that taking it in cannot lean on
  // a living instance.
  UpgradePetManager::DestroyInstance();
  game.Settle();
  EXPECT_EQ(game.Requests().Count("pet/upgrade/rune"), 1);
  ExpectPetMatchesServer(game, kPyrrow);
}

}  // namespace
}  // namespace vorn
