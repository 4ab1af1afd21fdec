/*
 * Plays the counters of the top bar, the back bar and the pets' awakening dot through a whole
 * game. Static state such as UserInfo and TutorialState and calls to the router set the scene, and
 * taps by node name stand for the player. What a tap did is then read from shown texts,
 * visibility, analytics events or a counter that the test's own actions raise. Most steps build on
 * the screen that the step before left open, so their order matters.
 */
#include "boot/localised.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/pet_model.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/scene.h"
#include "engine/scene/canvas.h"
#include "engine/scene/input.h"
#include "home/back_component.h"
#include "home/info_user.h"
#include "platform/desktop/desktop_platform.h"
#include "shop/buy_gold_controller.h"
#include "tests/campaign/campaign_steps.h"
#include "tests/home/home_fixture.h"
#include "tests/support/tutorial_player.h"

namespace vorn {
namespace {

using Kind = InfoUser::Kind;

TEST(TopBar, ShowsWhatAScreenRegistersAndRestoresItFromTheCache) {
  Game game;
  int presses = 0;
  UserInfo::Gold = 1'234'567;
  InfoUser::ClearAction();
  // Gold adds 1 and the arena ticket adds 10, so the single total at the end tells which of the
  // two actions ran and how often.
  InfoUser::AddAction(Kind::Gold, [&] { ++presses; });
  InfoUser::AddAction(Kind::ArenaTicket, [&] { presses += 10; });
  // An empty action still registers a counter: the fire stone shows its amount, but without a "+"
  // to tap.
  for (const Kind kind : {Kind::StoneFire, Kind::LegendStone, Kind::FameWheel}) InfoUser::AddAction(kind, {});
  Router().ShowInfoUserVer2(500, false);
  // Of these two extra items only the known one makes an InfoUserItem, so an unknown name is
  // passed over and the count below is 1.
  Router().infoUser->CreateNewInfo("mew_coin", 7, {});
  Router().infoUser->CreateNewInfo("no_such_item", 7, {});
  // Thousands are cut off, not rounded: 1'234'567 would round to 1235k.
  EXPECT_EQ(game.TextOf("InfoUser/Gold"), "1234k");
  EXPECT_EQ(game.TextOf("InfoUser/StoneFire"), "5000");
  EXPECT_EQ(game.FindAll("InfoUserItem").size(), 1u);
  for (const char* hidden : {"StoneFire/Plus", "InfoUser/Gem", "InfoUser/LegendStone"}) {
    EXPECT_FALSE(game.IsShown(hidden)) << hidden;
  }

  // Only one of the two gold taps counts, as the second comes with a tutorial step set. The
  // ticket's tap gets through at that same step, which makes 1 + 10 = 11.
  game.Tap("Gold/Plus");
  TutorialState::STEP_TUTORIAL = 1300;
  game.Tap("Gold/Plus");
  game.Tap("ArenaTicket/Plus");
  EXPECT_EQ(presses, 11);

  // The cache has to be filled before the town's own set replaces what is showing. Restoring
  // brings back the counters and also the sorting order of 500 given above.
  Router().infoUser->CacheListShowing();
  Router().ShowInfoUserInHome();
  EXPECT_FALSE(game.IsShown("InfoUserItem"));
  Router().infoUser->ReshowFromCacheList();
  EXPECT_TRUE(game.IsShown("InfoUser/StoneFire"));
  EXPECT_EQ(Router().infoUser->GetComponent<Canvas>()->SortingOrder(), 500);

  // A tap on the counter itself, not on its "+", tells the full amount that the short form hides.
  game.Tap("InfoUser/Gold");
  game.WaitUntil([&] { return game.Sees(": 1234567"); }, 3s);
}

TEST(TopBar, OverTheBuyGoldScreenItShowsOnlyGems) {
  Game game;
  game.Tap("Gold/Plus");
  // Taking the callback and calling it at once plays the moment at which the screen has opened,
  // without waiting for it; OnClose below does the same for its closing.
  BuyGoldController::OnComplete.Take()();
  EXPECT_FALSE(game.IsShown("InfoUser/Gold"));
  EXPECT_TRUE(game.IsShown("Gem/Plus"));
  BuyGoldController::OnClose.Take()();
  EXPECT_TRUE(game.IsShown("Gold/Plus"));
}

// In front of the cash shop's gems, the gem "+" passes its tap over, and says so; over a screen that stands in front of
// them, it leads back to them.
TEST(TopBar, TheGemPlusPassesOnlyOverTheCashShopsGems) {
  Game game;
  // Each showing of the gems leaves an analytics event, so the count reveals a second showing even
  // where the picture would look the same.
  const auto gemsShown = [&] { return game.Services().Analytics().EventsNamed("payment_gems_view").size(); };
  // An empty reason means that a tap on the "+" would act.
  const auto whyInert = [&] { return std::string(Input::WhyTapInert(*game.Get("Gem/Plus"))); };
  game.Tap("Gem/Plus");
  game.WaitUntil([] { return Router().CashShop.IsOpen(); }, 5s, "the cash shop");
  game.Settle();
  const size_t shown = gemsShown();
  EXPECT_NE(whyInert(), "");
  game.Tap("Gem/Plus");
  game.Settle();
  EXPECT_EQ(gemsShown(), shown) << "the gems in front are not shown again";

  game.Tap("Gold/Plus");
  game.WaitUntil([] { return Router().BuyGold.IsOpen(); }, 5s, "the buy-gold screen");
  game.Settle();
  EXPECT_EQ(whyInert(), "") << "over the buy-gold screen";
  game.Tap("Gem/Plus");
  game.Settle();
  EXPECT_FALSE(Router().BuyGold.IsOpen());
  EXPECT_EQ(gemsShown(), shown + 1);
  EXPECT_NE(whyInert(), "") << "the gems are in front again";
}

/// The next win takes the player to that level.
void justShortOfLevel(Game& game, int level) {
  // Entry level - 1 holds the experience at which that level begins, so for level 6 this is entry
  // 5 less one point.
  const int64_t exp = GameStatic::ConfigLevel.at(level - 1) - 1;
  UserInfo::Exp = exp;
  // The sandbox's account gets the same experience, so that the battle's reward is added to the
  // same amount on both sides.
  game.Sandbox().PatchAccount([exp](const JsonMap& account) { account.GetDictionary("items").Set("exp", exp); });
}

// A level reached in a battle brings the player back to the town, where a hand points at what the level unlocked: the
// town's own counters come back with it, after the campaign's battle as after the tower's.
TEST(TopBar, ALevelUpInABattleLeadsBackToTheTownWithItsGoldAndGems) {
  Game game(Account::New);
  TutorialPlayer(game).PlayToEnd();
  game.Type("nameInput", "Pipsqueak");
  game.Tap("NewbieChallengeComplete/btnConfirm");
  game.Settle();
  game.Tap("btnClose");
  // Set up ahead of the first battle but meant for the second: the tower's floor is left with one
  // hit point and no support.
  game.Network().Edit(UrlConstant::GET_INFO_TOWER_VER_2, [](const JsonMap& answer) {
    answer.GetDictionary("data").GetDictionary("floor").Set("hp", 1).Remove("support");
  });
  BattleScreenPlayer battle(game);
  // A failed ASSERT leaves only this lambda, so the test itself goes on with its next step.
  const auto winAndLeave = [&](int level) {
    battle.WaitForBattle();
    ASSERT_TRUE(battle.PlayToResult());
    battle.LeaveResult();
    game.Settle();
    ASSERT_EQ(UserInfo::Level, level);
    ASSERT_TRUE(game.IsShown("CanvasHand")) << "level " << level;
    EXPECT_TRUE(game.IsShown("InfoUser/Gold")) << "level " << level;
    EXPECT_TRUE(game.IsShown("InfoUser/Gem")) << "level " << level;
  };

  justShortOfLevel(game, 6);
  OpenLobby(game);
  OpenLineUp(game);
  game.Tap("btnOkay");
  winAndLeave(6);

  // Level 6 unlocks the tower, so the hand leads there. Its help opens first and has to be closed
  // before btnStart can be reached.
  game.Tap("ModuleClickHandle");
  game.WaitFor("HelpController", 8s);
  game.Back();
  game.Settle();
  EXPECT_FALSE(game.IsShown("HelpController"));
  justShortOfLevel(game, 10);
  game.Tap("btnStart");
  game.WaitFor("btnOkay", 8s);
  game.Tap("btnOkay");
  winAndLeave(10);
}

TEST(BackBar, ForwardsItsButtonsAndHidesHelpWithoutAnAction) {
  Game game;
  std::string pressed;
  const Ref<BackComponent> bar = GameUtilities::CreateBackComponent(Router().GetNode());
  bar->InitData([&] { pressed += "back"; }, {}, 10);
  game.Tap("BackComponent/btnBack");
  EXPECT_FALSE(game.IsShown("BackComponent/btnHelp"));
  // A second InitData replaces both actions: back is now empty, and help, having an action, is
  // shown again.
  bar->InitData(
      {}, [&] { pressed += "help"; }, 10);
  game.Tap("BackComponent/btnHelp");
  EXPECT_EQ(pressed, "backhelp");
}

TEST(PetBadges, AnAwakeningNeedsADifferentPetForEachRequirement) {
  Game game;
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(5005);
  const auto isReadyWith = [&](const JsonList& requirements) {
    // The requirement is written into the shared upgrade config for the pet's next star, where the
    // router's check then finds it.
    DataUpgradeConfig::getRequiredUpgradeStar(pet->PetMod->TypeRarity, (pet->Star + 1).Value())
        .Set("piece", 1)
        .Set("pet", requirements);
    return Router().CheckNotifyPetAwaken(pet->Id);
  };
  // Only 5001 with 80 pieces and 5002 with 60 can serve as material; the pet to be awakened keeps
  // its own pieces.
  for (const Shared<UserPet>& other : UserInfo::UserPets) {
    if (other != pet) other->SetPiece(other->Id == 5001 ? 80 : other->Id == 5002 ? 60 : 0);
  }
  const JsonMap seventy{{"piece", 70}};
  EXPECT_TRUE(isReadyWith({}));
  // 5001 covers the 70 and 5002 the 60. One pet could not serve twice, as 80 is less than 130.
  EXPECT_TRUE(isReadyWith(JsonList{seventy, JsonMap{{"piece", 60}}}));
  EXPECT_FALSE(isReadyWith(JsonList{seventy, JsonMap{{"star", 1}}}));
  // The star requirement fails by itself too, with no other requirement competing for a pet.
  EXPECT_FALSE(isReadyWith(JsonList::New().Add(JsonMap{{"star", 1}})));
  // Asking whether a pet is ready must not spend the pieces that it counts.
  EXPECT_EQ(GameUtilities::GetUserPetById(5001)->Piece(), 80);
}

}  // namespace
}  // namespace vorn
