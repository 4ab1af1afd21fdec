/*
 * Checks the server list as it opens from the loading screen, and the player's own profile. The
 * list tests stop the game at the server panel, before it reaches home. A Facebook sign-in there
 * writes a SystemAccount, kept by region, and fills the rows with that account's levels; a
 * different account already stored brings up a question first.
 */
#include <gmock/gmock.h>

#include "boot/system_account.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "platform/desktop/desktop_platform.h"
#include "social/account/server_item.h"
#include "social/server_list_controller.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

// Joins each row's server and level as "server|level" in list order, so a row without a level ends
// in the bar, as in "S2 Frost Peak|".
std::vector<std::string> serverRows(Game& game) {
  std::vector<std::string> rows;
  for (const Ref<Node>& row : game.FindAll("ServerItem")) {
    rows.push_back(game.TextOf(row->FindDeep("txtServer")) + "|" + game.TextOf(row->FindDeep("txtLevel")));
  }
  return rows;
}

void openLoadingList(Game& game) {
  game.Tap("btnChangeServer");
  game.WaitFor("ServerList/btnClose");
  game.Settle();
}

TEST(ServerList, FromTheLoadingScreenListsTheAccountsServersAndSignsTheProvidersOut) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  // Signed in beforehand, so that finding it signed out afterwards shows the effect of opening the
  // list.
  game.Services().Facebook().identity.signedIn = true;
  openLoadingList(game);
  EXPECT_FALSE(game.Services().Facebook().identity.signedIn);
  EXPECT_THAT(serverRows(game), testing::ElementsAre("S2 Frost Peak|", "S1 Ember Vale|"))
      << "without an account, the newest first";
  game.Tap(game.FindAll("ServerItem").at(0));
  EXPECT_FALSE(game.IsShown("ServerList/btnClose"));
  EXPECT_THAT(game.TextOf("txtCurrentServer"), testing::HasSubstr("S2 Frost Peak"));
}

TEST(ServerList, ASignInFromTheLoadingScreenAsksBeforeReplacingAnotherStoredAccount) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  GameStatic::ALLOW_FACEBOOK_LOGIN = true;
  const std::string friendId = game.Sandbox().LinkNewUser("fb", "fb-friend");
  game.Services().Facebook().identity.token = "fb-friend";
  openLoadingList(game);
  // Stored accounts are looked up by region, so the test reads and writes under the region that
  // the list itself uses.
  const int region = game.Get("ServerList")->Get<ServerListController>()->currentRegion;
  game.Tap("btnLoginFacebook");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), "Success");
  EXPECT_EQ(game.AlertText(), "");
  const SystemAccount stored = SystemAccount::Load(region);
  EXPECT_EQ(stored.name, "player" + friendId);
  game.WaitFor("ServerList/btnClose");
  // With an account the order turns round: S1, which has a level, now comes before the newer S2.
  EXPECT_THAT(serverRows(game),
              testing::ElementsAre(testing::StartsWith("S1 Ember Vale|Level "), testing::StartsWith("S2 Frost Peak|")));
  game.TourPicture("server_list");

  game.Tap("btnLoginFacebook");
  game.Settle();
  EXPECT_EQ(game.AlertText(), "") << "the same account again";
  // Signing in to the same account must keep the stored password as well as ask nothing.
  EXPECT_EQ(SystemAccount::Load(region).password, stored.password);

  // Overwrites the stored account with another name, which makes the next sign-in a conflict.
  // Cancelling has to keep player9, and confirming has to put the friend's account in its place.
  SystemAccount{"player9", "forgotten"}.Save(region);
  game.Tap("btnLoginFacebook");
  game.Settle();
  EXPECT_EQ(game.AlertText(), Localised("account_exist"));
  game.CancelAlert();
  EXPECT_EQ(SystemAccount::Load(region).name, "player9");
  EXPECT_FALSE(game.Services().Facebook().identity.signedIn);

  game.Tap("btnLoginFacebook");
  game.Settle();
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(SystemAccount::Load(region).name, "player" + friendId);
}

TEST(Profile, Tour) {
  Game game;
  game.Tap("UserAvatar");
  game.WaitFor("ProfileController/btnClose");
  game.Settle();
  EXPECT_TRUE(game.IsShown("myProfile"));
  EXPECT_FALSE(game.IsShown("otherProfile"));
  EXPECT_THAT(game.TextOf("txtLevel"), testing::StartsWith("Level: "));
  game.TourPicture("profile_own");
  game.Back();
  EXPECT_FALSE(game.IsShown("ProfileController/btnClose"));
}

}  // namespace
}  // namespace vorn
