/*
 * Drives the guardian screen through levelling, evolving and raising passives, and checks the
 * client's guardian and stock against the sandbox account. Tests open the screen directly with
 * openGuardian, or by way of the pet house. The helpers press and hold both wait for the game to
 * settle, so a request has been answered before the next line reads any state. Tests that need a
 * special guardian pass startingWith to the Game, which changes the account's record during setup.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/utilities/records.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

void openGuardian(Game& game) {
  MainGameController::Instance().ShowUpgradeGuardian({}, 1);
  game.WaitFor("btnTabUpgrade");
  game.Wait(0.5s);
}

void press(Game& game, const char* button) {
  game.Tap(button);
  game.Settle();
}

// Keeps the button down for a second, which repeats the upgrade where a press does it once. The
// point is worked out before pressing, so the release lands on the same spot even if the button
// has gone by then.
void hold(Game& game, const char* button) {
  const Vec2 point = game.ReachablePoint(game.Get(button)).value();
  game.Press(point);
  game.Wait(1s);
  game.Release(point);
  game.Settle();
}

Shared<UserGuardian> guardian() { return GameUtilities::GetUserGuardianById(1); }

// The returned function holds its own copy of the fields, because it runs after the map passed in
// has gone. It writes to the first guardian of the account's list.
std::function<void(Game&)> startingWith(const JsonMap& fields) {
  return [fields](Game& game) {
    game.Sandbox().PatchAccount([&](const JsonMap& account) {
      for (const auto& [key, value] : fields) account.GetList("guardians")[0].AsMap().Set(key, value);
    });
  };
}

TEST(Guardian, LevelsToTheGateEvolvesAndRaisesTheNewPassive) {
  Game game;
  openGuardian(game);
  press(game, "btnUpgrade");
  EXPECT_EQ(guardian()->Level, 11);
  // The hold would go on past 30, but that level is the gate: the upgrade button gives way to the
  // evolve button.
  hold(game, "btnUpgrade");
  EXPECT_EQ(guardian()->Level, 30);
  EXPECT_FALSE(game.IsShown("btnUpgrade"));

  game.Tap("btnEvolve");
  EXPECT_EQ(game.TextOf("up_hp/txtCurrent"), "3 %");
  EXPECT_EQ(game.TextOf("up_hp/txtPlus"), "8.5 %");
  EXPECT_FALSE(game.IsShown("up_armor"));
  game.Wait(0.5s);
  press(game, "btnConfirmEvolve");
  EXPECT_EQ(game.LastBubble(), Localised("successful_evolution"));
  EXPECT_EQ(guardian()->Piece, 0);
  game.ExpectStockMatchesServer();

  game.Tap("btnTabSkill");
  game.Tap("Passive2/Button");
  // Tapping a locked passive shows a message and leaves Passive2 selected, so the upgrade below
  // still goes to Passive2.
  game.Tap("Passive3/Button");
  EXPECT_EQ(game.LastBubble(), Localised("skill_not_activated"));
  const int flowers = UserInfo::FlowerGuardian.Value();
  press(game, "btnUpgradeSkill");
  EXPECT_EQ(game.TextOf("Passive2/TxtLevel"), "Lv.2");
  // The price is 25 * 31 = 775 flowers.
  EXPECT_EQ(UserInfo::FlowerGuardian, flowers - 25 * 31);
  EXPECT_TRUE(game.Sees("+9%"));
  game.ExpectStockMatchesServer();

  // The server's record goes through UserGuardian as well, so that both sides are written out by
  // the same code before they are compared.
  const JsonMap record = game.Sandbox().ReadAccount().GetList("guardians")[0].AsMap();
  EXPECT_EQ(guardian()->ToDictionary(), UserGuardian(record).ToDictionary());
}

// An upgrade's fruits and flowers come from its answer's balances, not from the counts that its data shows.
TEST(Guardian, AnUpgradesMaterialsAreItsBalanceWhateverItsDataSays) {
  Game game;
  openGuardian(game);
  for (const char* command : {UrlConstant::UPGRADE_LEVEL_GUARDIAN, UrlConstant::UPGRADE_SKILL_GUARDIAN}) {
    game.Network()
        .Edit(command,
              [](const JsonMap& answer) {
                answer.GetDictionary("data").Set("fruit_guardian", 7).Set("flower_guardian", 7);
              })
        .Always();
  }
  press(game, "btnUpgrade");
  game.ExpectStockMatchesServer();
  game.Tap("btnTabSkill");
  game.Tap("Passive1/Button");
  press(game, "btnUpgradeSkill");
  game.ExpectStockMatchesServer();
  // Without this count the stock check would also pass if the skill upgrade had never been sent.
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPGRADE_SKILL_GUARDIAN), 1);
}

TEST(Guardian, ShortagesSendNothingAndRefusalsChangeNothing) {
  Game game(Account::Veteran, startingWith({{"level", 29}, {"piece", 149}}));
  openGuardian(game);
  const int fruit = UserInfo::FruitGuardian.Value();
  // One short of the price at level 29: 25 * 29 = 725, so 724 is held. The real amounts are put
  // back further down, before the stock is compared with the server.
  UserInfo::FruitGuardian = 25 * 29 - 1;
  press(game, "btnUpgrade");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_material"));
  const int64_t gold = UserInfo::Gold.Value();
  // 26099 against a price of 26100. The fruits are still short as well, so the message shows that
  // gold is checked first.
  UserInfo::Gold = 900 * 29 - 1;
  press(game, "btnUpgrade");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_gold"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPGRADE_LEVEL_GUARDIAN), 0);
  UserInfo::FruitGuardian = fruit;
  UserInfo::Gold = gold;

  game.Network().Refuse(UrlConstant::UPGRADE_LEVEL_GUARDIAN);
  press(game, "btnUpgrade");
  EXPECT_EQ(guardian()->Level, 29);
  press(game, "btnUpgrade");
  game.Tap("btnEvolve");
  game.Wait(0.5s);
  // The accepted upgrade reached level 30, so evolving is offered, but 149 pieces do not pay for
  // it and the client sends nothing.
  press(game, "btnConfirmEvolve");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_material"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPGRADE_EVOLVE_GUARDIAN), 0);
  game.Back();
  EXPECT_TRUE(game.CanTap("btnEvolve"));
  game.ExpectStockMatchesServer();
}

TEST(Guardian, NothingIsOfferedAtTheCapsOrForAMissingGuardian) {
  Game game(Account::Veteran, startingWith({{"level", 150}, {"evolve", 3}, {"level_passive_1", 40}}));
  game.Tap("PetHouse/Button");
  game.Wait(1s);
  game.Tap("btnTabGuardian");
  game.Tap("imageGuardian");
  game.WaitFor("btnTabSkill");
  EXPECT_EQ(game.TextOf("txtMaxLevel"), Localised("is_max_level"));
  game.Tap("btnTabSkill");
  EXPECT_FALSE(game.IsShown("btnUpgradeSkill"));

  // The next guardian is not owned, so the same text node now says that instead of naming the top
  // level.
  game.Tap("btnNextPet");
  game.Tap("btnTabSkill");
  EXPECT_EQ(game.TextOf("txtMaxLevel"), Localised("not_owning_a_guardian_yet"));
  game.Back();
  game.WaitFor("imageGuardian");
}

// The tables may name a guardian whose id is the greatest: its screen shows it under the greatest card id.
TEST(Guardian, OneWhoseIdIsTheGreatestOpens) {
  constexpr int kMost = std::numeric_limits<int>::max();
  Game game;
  GameStatic::ConfigGuardianModel[kMost] = GameStatic::ConfigGuardianModel.at(1);
  MainGameController::Instance().ShowUpgradeGuardian({}, kMost);
  game.WaitFor("btnTabUpgrade");
  game.Wait(0.5s);
  game.Tap("btnTabSkill");
  EXPECT_EQ(game.TextOf("txtMaxLevel"), Localised("not_owning_a_guardian_yet"));
  // The table is static and outlives this Game, so the added entry must go or later tests in the
  // same process would find it.
  GameStatic::ConfigGuardianModel.erase(kMost);
}

TEST(Tour, Guardian) {
  Game game;
  openGuardian(game);
  game.TourPicture("guardian");
  // The evolve button appears only at the gate, so the guardian is first held up to it.
  hold(game, "btnUpgrade");
  game.Tap("btnEvolve");
  game.Wait(1s);
  game.TourPicture("guardian_evolve");
  press(game, "btnConfirmEvolve");
  game.Tap("btnTabSkill");
  game.Wait(4s);
  game.TourPicture("guardian_passives");
  game.Tap("Passive1/btnInfo");
  EXPECT_TRUE(game.Sees("0.5%/"));
}

}  // namespace
}  // namespace vorn
