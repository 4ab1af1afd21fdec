/*
 * Plays the pet house by taps on a test game and reads the results from the screen, from the
 * requests sent and from shared player state such as UserInfo and TutorialState. The tests open
 * the house through one helper, and accepted combines go through another that needs the house open
 * already. Network rules are set before the tap whose request they must meet. The last test needs
 * no screen: it feeds levels, gold and pieces straight to the readiness rules behind the
 * notification dots.
 */
#include "pets/house/pet_house_controller.h"

#include <limits>

#include "app/main_game_controller.h"
#include "core/config/data_upgrade_config.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "pets/house/new_pet_layout.h"
#include "pets/house/pet_house_item.h"
#include "pets/house/pet_readiness.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

Ref<PetHouseController> openHouse(Game& game) {
  game.Tap("PetHouse/Button");
  game.WaitFor("PetHouseLayout/btnBack");
  return game.Get<PetHouseController>();
}

// The house must be open, as its controller finds the card. The wait for the reveal makes this fit
// for accepted combines only, so tests of refused ones tap the card themselves.
void combine(Game& game, int petId) {
  game.Tap(game.Get<PetHouseController>()->GetSelectPetFrameById(petId)->TransformSummon());
  game.WaitFor("NewPetLayout/btnClose");
  game.Wait(1s);
}

TEST(Tour, PetHouse) {
  Game game;
  const Ref<PetHouseController> house = openHouse(game);
  game.TourPicture("pet_house");
  game.Tap("PetHouseLayout/btnHelp");
  game.TourPicture("pet_house_help");
  game.Back();
  EXPECT_FALSE(game.IsShown("transHelpCanvas"));

  combine(game, 2007);
  game.TourPicture("new_pet");
  EXPECT_EQ(game.TextOf("NewPetLayout/txtName"), "Kindlefox");
  game.Tap("NewPetLayout/btnClose");
  EXPECT_TRUE(GameUtilities::CheckHavePet(2007));
  EXPECT_EQ(game.TextOf("txtQuanPet"), "20/42");

  game.Tap("btnTabGuardian");
  game.TourPicture("pet_house_guardians");
  // The first guardian is turned down on the client: the player gets the bubble, and the request
  // count stays at 0. The second one goes through to the server.
  game.Tap("transGuardianContainer/UGItemSelect#1/btnSummon");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_material"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::SUMMON_GUARDIAN), 0);
  game.Wait(5s);
  game.Tap("transGuardianContainer/UGItemSelect#2/btnSummon");
  game.Settle();
  EXPECT_TRUE(GameUtilities::CheckHaveGuardian(3));
  game.ExpectStockMatchesServer();

  game.Back();
  EXPECT_FALSE(house->ActiveSelf());
  EXPECT_TRUE(game.CanTap("PetHouse/Button"));
}

TEST(PetHouse, ListsCombinableThenOwnedThenTheRest) {
  // Pet 2010 takes 40 pieces, so 39 leave it one short: it must be listed with the rest and offer
  // no summon button.
  Game game(Account::Veteran, [](Game& game) { game.Sandbox().Grant({{"piece", JsonMap{{"2010", 39}}}}); });
  const Ref<PetHouseController> house = openHouse(game);
  // No pet has the id -1, so asking for what follows it gives the head of the list. Each answer is
  // then the question for the next step.
  EXPECT_EQ(house->GetIDNextPet(-1), 3056);
  EXPECT_EQ(house->GetIDNextPet(3056), 3050);
  EXPECT_EQ(house->GetIDNextPet(3050), 2007);
  EXPECT_TRUE(GameUtilities::CheckHavePet(house->GetIDNextPet(2007)));
  // The round trip holds whether the step back from the first pet wraps to the last one or gives
  // -1, since the pet after -1 is the first.
  EXPECT_EQ(house->GetIDNextPet(house->GetIDPrePet(3056)), 3056);

  game.Tap("Filters/Filter#4");
  EXPECT_EQ(game.TextOf("txtQuanPet"), "3/7");
  // Walks the filtered list by its own links until it holds the 7 pets of the label's total, so
  // that positions can be checked by index.
  std::vector<int> water{house->GetIDNextPet(-1)};
  while (water.size() < 7) water.push_back(house->GetIDNextPet(water.back()));
  EXPECT_EQ(water[2], 2004);
  EXPECT_EQ(water[5], 2010);
  const Ref<PetHouseItem> onePieceShort = house->GetSelectPetFrameById(2010);
  EXPECT_FALSE(onePieceShort->TransformSummon()->ActiveSelf());
  EXPECT_TRUE(game.Sees("39/40"));
}

TEST(PetHouse, ACardShowsWhatTheUpgradeScreenChanged) {
  Game game;
  const Ref<PetHouseController> house = openHouse(game);
  game.Tap(house->GetSelectPetFrameById(5005)->TransformImagePet());
  game.WaitUntil([&] { return !house->ActiveSelf(); });
  // Swapping each pet for a changed copy leaves the old objects at their old level. A card that
  // still read the object it was made with would not show 77, so it must look its pet up again
  // when the house returns.
  for (Shared<UserPet>& pet : UserInfo::UserPets) {
    pet = pet->DeepCopy();
    pet->Level = ClampedInt(77);
  }
  game.Wait(1s);
  game.Back();
  EXPECT_EQ(game.TextOf(house->GetSelectPetFrameById(5005)->GetNode()->FindDeep("txtLevel")), "77");
}

TEST(PetHouse, MakesOnlyTheCardsInView) {
  Game game;
  // Adds 500 copies of one model under ids of their own, before the house opens, so that the list
  // is far longer than the view.
  for (int id = 100'000; id < 100'500; ++id) {
    const Shared<PetModel> model = MakeShared<PetModel>(*GameUtilities::GetPetModelById(1001));
    model->Id = id;
    GameStatic::ConfigPetModel.push_back(model);
  }
  const Ref<PetHouseController> house = openHouse(game);
  game.Scroll("optimizeScrollView", -20);
  game.Wait(1s);
  // Pet 3056 heads the list, so after the scroll it is out of view and its lookup gives null.
  // Callers of GetSelectPetFrameById must reckon with that for a pet that is in the list but not
  // on screen.
  EXPECT_FALSE(house->GetSelectPetFrameById(3056));
  EXPECT_LE(house->GetNode()->GetAllInChildren<PetHouseItem>(true).size(), 36u);
}

TEST(PetHouse, CombineThatIsRefusedOrHasNoRecord) {
  Game game;
  const Ref<PetHouseController> house = openHouse(game);
  // The refusal is spent on one request, so the same card can be tapped again below and reach the
  // next rule.
  game.Network().Refuse(UrlConstant::UPGRADE_PET_VER_2);
  game.Tap(house->GetSelectPetFrameById(2007)->TransformSummon());
  game.Settle();
  EXPECT_FALSE(GameUtilities::CheckHavePet(2007));

  // The answer names pet 5017 although the card of 2007 was tapped. What is revealed and added
  // must follow the answer, not the tap.
  game.Network().Replace(UrlConstant::UPGRADE_PET_VER_2,
                         JsonMap{{"pet", JsonMap{{"id", 5017}, {"stat", 1}, {"level", 1}}}});
  game.Tap(house->GetSelectPetFrameById(2007)->TransformSummon());
  game.WaitUntil([&] { return game.IsShown("NewPetLayout"); });
  // A Back given as soon as the reveal appears must not close it: the name is still there two
  // seconds later, and only the second Back takes the layout away.
  game.Back();
  game.Wait(2s);
  EXPECT_EQ(game.TextOf("NewPetLayout/txtName"), "Wraithwisp");
  EXPECT_TRUE(GameUtilities::CheckHavePet(5017));
  game.Back();
  EXPECT_FALSE(game.IsShown("NewPetLayout"));
  EXPECT_TRUE(game.CanTap("btnTabGuardian"));
}

// A combined pet of no kind that the game has can only come of a garbled answer: the player is told, not left with
// a tap that opened nothing.
class CombinedPetOfNoKind : public testing::TestWithParam<int> {};

TEST_P(CombinedPetOfNoKind, IsRefusedAsAGarbledAnswer) {
  Game game;
  const Ref<PetHouseController> house = openHouse(game);
  game.Network().Replace(UrlConstant::UPGRADE_PET_VER_2,
                         JsonMap{{"pet", JsonMap{{"id", GetParam()}, {"stat", 1}, {"level", 1}}}});
  game.Tap(house->GetSelectPetFrameById(2007)->TransformSummon());
  game.Settle();
  EXPECT_FALSE(game.IsShown("NewPetLayout"));
  EXPECT_FALSE(game.AlertText().empty()) << "the player is told nothing";
  // Asserted rather than expected, as the next line reads the last such request and needs one to
  // be there.
  ASSERT_EQ(game.Requests().Count(UrlConstant::TRACE_ERROR_LOG), 1);
  EXPECT_TRUE(game.Requests().Last(UrlConstant::TRACE_ERROR_LOG).GetString("data").starts_with("hack__ "));
  // The garbled pet must leave no record behind among the player's pets.
  EXPECT_FALSE(GameUtilities::GetUserPetById(GetParam()));
  game.ConfirmAlert();
}

// Both ends of int and zero cover ids far above, far below and right beside the valid ones. With
// the empty prefix the tests run under the bare suite name.
INSTANTIATE_TEST_SUITE_P(, CombinedPetOfNoKind,
                         testing::Values(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0));

TEST(PetHouse, TutorialLeadsThroughTwoCombinesAndHome) {
  Game game;
  const Ref<PetHouseController> house = openHouse(game);
  // The step is set once the house is open. At 1200 only FIRST_PET may be combined, so the tap on
  // 2007 sends nothing, and the tap on Back must leave the house open for the combines that
  // follow.
  TutorialState::FIRST_PET = 3050;
  TutorialState::SECOND_PET = 2007;
  TutorialState::SetStep(1200);
  game.Tap(house->GetSelectPetFrameById(2007)->TransformSummon());
  game.Tap("PetHouseLayout/btnBack");
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPGRADE_PET_VER_2), 0);

  // Each combine and each closing of the reveal moves the step by one: 1200 to 1201, 1202, then
  // 1203. The second combine already reports 1300 to the server, while the client gets there only
  // when the reveal closes, which also leaves the house.
  combine(game, 3050);
  EXPECT_EQ(TutorialState::STEP_TUTORIAL, 1201);
  game.Tap("NewPetLayout/btnClose");
  EXPECT_EQ(TutorialState::STEP_TUTORIAL, 1202);
  combine(game, 2007);
  EXPECT_EQ(TutorialState::STEP_TUTORIAL, 1203);
  EXPECT_EQ(game.Requests().Last("newbie/update/step").GetInt("step"), 1300);
  game.Tap("NewPetLayout/btnClose");
  EXPECT_EQ(TutorialState::STEP_TUTORIAL, 1300);
  EXPECT_FALSE(house->ActiveSelf());
}

TEST(PetReadiness, DotsFollowCapsEvolvePointsAndCosts) {
  Game game;
  // Level 29 is one short of the evolve point at 30. Pet 1002 has nothing left to do at level 60
  // with evolve 3, while 5005 still earns a dot at 95 with evolve 6, so the cap depends on the
  // pet.
  const struct {
    int petId, level, evolve;
    bool atEvolvePoint, dot;
  } cases[] = {{1002, 29, 0, false, true},  {1002, 30, 0, true, true}, {1002, 45, 1, true, true},
               {1002, 60, 3, false, false}, {5005, 80, 5, true, true}, {5005, 95, 6, false, true}};
  for (const auto& each : cases) {
    UserPet pet(each.petId, each.level);
    pet.Stat = 1;
    pet.Evolve = ClampedInt(each.evolve);
    EXPECT_EQ(PetReadiness::CheckCanEvolve(pet), each.atEvolvePoint) << each.level;
    EXPECT_EQ(PetReadiness::checkNotifyUpgradePet(pet), each.dot) << each.level;
  }

  // Gold is set to exactly the price of the next level, which is enough. One less puts the dot
  // out, so the comparison includes equality.
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(5005);
  UserInfo::Gold = DataUpgradeConfig::getRequiredUpgradeLevel((pet->Level + 1).Value()).GetInt("gold").Value();
  EXPECT_TRUE(PetReadiness::checkNotifyUpgradePet(*pet));
  UserInfo::Gold -= SpendCount(1);
  EXPECT_FALSE(PetReadiness::checkNotifyUpgradePet(*pet));
  EXPECT_EQ(PetReadiness::getListPetInLineUp(), (std::vector{5005, 5001, 5002, 2008, 2011}));

  // Guardians are improved with pieces, so having no gold does not matter here, while 49 pieces
  // apiece are too few for any of them.
  UserInfo::Gold = 0;
  EXPECT_TRUE(PetReadiness::AnyGuardianToImprove());
  for (const Shared<UserGuardian>& guardian : UserInfo::UserGuardians) guardian->Piece = 49;
  EXPECT_FALSE(PetReadiness::AnyGuardianToImprove());
}

}  // namespace
}  // namespace vorn
