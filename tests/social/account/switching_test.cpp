/*
 * Links, unlinks and switches accounts from the profile, the server list and the tutorial's login
 * popup, then checks which player the game runs as. To stage a conflict, a test links a new
 * sandbox user to a provider token and gives that token to the provider's identity, so the next
 * sign-in meets an account other than the one being played. Confirming the alert leads to a server
 * list, and choosing a server starts the game again. The results are read from the static player
 * data, the last-login preference and the sandbox, and those statics change with each restart, so
 * ids needed later are copied first.
 */
#include <gmock/gmock.h>

#include "app/main_game_controller.h"
#include "boot/system_account.h"
#include "core/constants/prefs_constant.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/utilities/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "platform/desktop/desktop_platform.h"
#include "social/account/profile_controller.h"
#include "social/account/server_item.h"
#include "social/profile_notices.h"
#include "social/server_list_controller.h"
#include "tests/support/game.h"
#include "tests/support/tutorial_player.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

MainGameController& router() { return MainGameController::Instance(); }

// Gives "gg" or "fb" after a link through that provider. The empty result is also the default for
// a preference that is not there.
std::string lastLogin() { return GameUtilities::GetStringPref(PrefsConstant::LAST_LOGIN_VORN, "", false); }

struct Switching : testing::Test, Game {
  // Turns Facebook login on before the profile opens, as the tests go on to tap its button there.
  // Settle lets the window come to rest before that tap.
  void openOwnProfile() {
    GameStatic::ALLOW_FACEBOOK_LOGIN = true;
    Tap("UserAvatar");
    WaitFor("ProfileController/btnClose");
    Settle();
  }

  std::string look(const char* button) { return Get(button)->Get<Image>()->GetSprite().Name(); }

  /// Picks the first server of a list that has none focused, and waits for the game to start again on it.
  void chooseServerAndReload() {
    WaitFor("ServerItem");
    Settle();
    // Any row will do only while none is focused: a tap on the focused row sends no switch
    // request, and the wait for home would have no restart to follow.
    Tap(FindAll("ServerItem").at(0));
    RunToHome();
  }
};

TEST_F(Switching, LinkingGoogleThenFacebookAndUnlinkingRestartsAsAGuest) {
  // Set before the profile opens so that the badge is there to begin with; linking Google must
  // then remove it.
  GameStatic::NotifySyncAcc = true;
  openOwnProfile();
  EXPECT_TRUE(IsShown("btnLoginGoogle/Notify"));
  Tap("btnLoginGoogle");
  Settle();
  EXPECT_EQ(LastBubble(), Localised("binding_account_complete"));
  EXPECT_FALSE(UserInfo::GoogleId.empty());
  EXPECT_EQ(look("btnLoginGoogle"), "link_gg_2");
  EXPECT_FALSE(IsShown("btnLoginGoogle/Notify"));
  EXPECT_EQ(lastLogin(), "gg");
  Tap("btnLoginFacebook");
  Settle();
  EXPECT_EQ(look("btnLoginFacebook"), "link_fb_2");
  EXPECT_EQ(lastLogin(), "fb");

  const std::string before = UserInfo::UserId;
  // Google is linked by now, so the same button offers to log out instead of linking.
  Tap("btnLoginGoogle");
  EXPECT_EQ(AlertText(), Localised("logout_3rd_confirm"));
  ConfirmAlert();
  RunToHome();
  // Cleared as a whole, although the last link was Facebook's and it was Google's button that was
  // tapped.
  EXPECT_EQ(lastLogin(), "");
  EXPECT_NE(UserInfo::UserId, before) << "a guest of this device again";
  EXPECT_TRUE(UserInfo::GoogleId.empty());
}

TEST_F(Switching, ToTheAccountThatAProviderIsLinkedToAndBack) {
  const std::string own = UserInfo::UserId;
  const int64_t ownGems = Sandbox().Count("gem");
  openOwnProfile();
  // Ties Facebook to the own account first. That link is the way back in the second half of the
  // test.
  Tap("btnLoginFacebook");
  Settle();
  ASSERT_FALSE(UserInfo::FacebookId.empty());

  // From here Google's token belongs to another user, so linking it runs into an existing account.
  const std::string friendId = Sandbox().LinkNewUser("gg", "gg-friend");
  Services().Google().identity.token = "gg-friend";
  Tap("btnLoginGoogle");
  Settle();
  EXPECT_EQ(AlertText(), Localised("account_exist"));
  CancelAlert();
  EXPECT_EQ(UserInfo::UserId, own);
  // Declining must undo the provider's sign-in too, not just leave the player unchanged.
  EXPECT_FALSE(Services().Google().identity.signedIn);

  Tap("btnLoginGoogle");
  Settle();
  ConfirmAlert();
  WaitFor("ServerList/btnClose");
  Settle();
  // The event must name the player who is leaving, not the one being switched to. Calling back()
  // needs at least one such event to have been recorded.
  EXPECT_EQ(Services().Analytics().EventsNamed("user_link_account").back().Value("user_id"), own);
  // The row of the server just played must not count as current for the new account;
  // chooseServerAndReload depends on this.
  for (const Ref<Node>& row : FindAll("ServerItem")) EXPECT_FALSE(row->Get<ServerItem>()->IsFocus());
  // Neither the back key nor the close button may dismiss the list here: the switch is already
  // confirmed, and a server has to be chosen.
  Back();
  Tap("ServerList/btnClose");
  EXPECT_TRUE(IsShown("ServerList/btnClose")) << "the old player's profile must not come back";
  EXPECT_FALSE(CanTap(router().profileController->GetNode()->Find("Window/Panel/btnClose")));
  chooseServerAndReload();
  EXPECT_EQ(UserInfo::UserId, friendId);
  EXPECT_EQ(lastLogin(), "gg");
  ExpectStockMatchesServer();

  // Facebook was signed in earlier in this test, so it is signed out to make the next tap a fresh
  // sign-in. Its token still belongs to the own account.
  Services().Facebook().identity.signedIn = false;
  openOwnProfile();
  Tap("btnLoginFacebook");
  Settle();
  ConfirmAlert();
  chooseServerAndReload();
  EXPECT_EQ(UserInfo::UserId, own);
  EXPECT_EQ(Sandbox().Count("gem"), ownGems) << "a switch and its way back leave the account as it was";
  ExpectStockMatchesServer();
}

TEST_F(Switching, ARefusedServerListAfterTheSwitchStartsOverAsTheNewPlayer) {
  const std::string friendId = Sandbox().LinkNewUser("gg", "gg-friend");
  Services().Google().identity.token = "gg-friend";
  openOwnProfile();
  Tap("btnLoginGoogle");
  Settle();
  // Refused only now, after the alert has come up, so the sign-in before it runs normally and the
  // failure meets the list requested after the confirmation. No row is tapped: the game has to
  // reach home by itself.
  Network().Refuse(UrlConstant::VORN_ALL_SERVER);
  ConfirmAlert();
  RunToHome();
  EXPECT_EQ(UserInfo::UserId, friendId);
}

TEST_F(Switching, ServerAndBackFromTheProfile) {
  openOwnProfile();
  Tap("btnSwitchServer");
  WaitFor("ServerItem");
  Settle();
  // Searches afresh on each call, so it also works on the list opened after a restart. The row is
  // returned by value and outlives the temporary result of FindAll; a missing id throws, which
  // ends the test there.
  const auto rowOf = [this](int serverId) {
    for (const Ref<Node>& row : FindAll("ServerItem")) {
      if (row->Get<ServerItem>()->ServerId() == serverId) return row;
    }
    throw std::runtime_error("no such row");
  };
  EXPECT_TRUE(rowOf(1)->Get<ServerItem>()->IsFocus());
  // Server 1 is the focused one, so nothing is sent and the list stays open for the tap on server
  // 2.
  Tap(rowOf(1));
  Settle();
  EXPECT_EQ(Requests().Count(UrlConstant::VORN_SWITCH_SERVER), 0) << "the focused server is the one played";
  Tap(rowOf(2));
  RunToHome();
  EXPECT_EQ(UserInfo::ServerId, 2);
  ExpectStockMatchesServer();

  openOwnProfile();
  Tap("btnSwitchServer");
  WaitFor("ServerItem");
  Settle();
  Tap(rowOf(1));
  RunToHome();
  EXPECT_EQ(UserInfo::ServerId, 1);
}

TEST_F(Switching, FromTheTutorialsPopup) {
  const std::string friendId = Sandbox().LinkNewUser("fb", "fb-friend");
  Services().Facebook().identity.token = "fb-friend";
  // Facebook login is switched off and Google counts as linked, yet the popup must still let
  // Facebook through while Google's button is dead.
  GameStatic::ALLOW_FACEBOOK_LOGIN = false;
  UserInfo::GoogleId = "linked already";
  router().ShowTutorialLogin();
  WaitFor("LoginInTutorial/btnFacebook");
  EXPECT_FALSE(Get("LoginInTutorial/btnGoogle")->Get<Button>()->Interactable());
  Tap("LoginInTutorial/btnFacebook");
  Settle();
  EXPECT_EQ(AlertText(), Localised("account_exist"));
  ConfirmAlert();
  // This list opens inside the popup, hence the longer path.
  WaitFor("LoginInTutorial/ServerList/btnClose");
  Settle();
  EXPECT_TRUE(FindAll("RegionItem").empty()) << "no region has the key of this list";
  Back();
  EXPECT_TRUE(IsShown("LoginInTutorial/ServerList/btnClose"));
  chooseServerAndReload();
  EXPECT_EQ(UserInfo::UserId, friendId);
  EXPECT_EQ(lastLogin(), "fb");
}

TEST(Tour, TutorialLoginAboveTheBoardMask) {
  Game game(Account::New);
  TutorialPlayer(game).PlayTo(500);
  game.Tap("ButtonLogin");
  game.WaitFor("LoginInTutorial/btnGoogle");
  game.TourPicture("tutorial_login");
  game.Tap("LoginInTutorial/btnGoogle");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("binding_account_complete"));
  // Linking from the popup disables the button, the same state that a Google id set beforehand
  // gives in the test above.
  EXPECT_FALSE(game.Get("LoginInTutorial/btnGoogle")->Get<Button>()->Interactable());
  EXPECT_EQ(lastLogin(), "gg");
  game.Tap("LoginInTutorial/btnClose");
  EXPECT_FALSE(game.IsShown("LoginInTutorial/btnGoogle"));
  EXPECT_TRUE(game.CanTap("ButtonLogin"));
}

TEST_F(Switching, ClosingTheRenameFormThatTheTutorialOpensFinishesTheTutorial) {
  // The second round repeats everything with the back key, so the flag is set and the event count
  // taken anew each time: closing clears the one and raises the other.
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey);
    TutorialState::CHANGE_NAME = true;
    const size_t renames = Services().Analytics().EventsNamed("rename_success").size();
    // The notice passed last brings up the rename form on the profile. Closing that form must
    // close the profile along with it.
    router().ShowProfile(UserInfo::UserId, UserInfo::ServerId, "default", ProfileNotices::OnShowChangeName);
    WaitFor("transformEditName");
    byBackKey ? Back() : Tap("btnCloseChangeName");
    Settle();
    EXPECT_FALSE(TutorialState::CHANGE_NAME);
    EXPECT_EQ(Services().Analytics().EventsNamed("rename_success").size(), renames + 1);
    EXPECT_FALSE(IsShown("ProfileController/btnClose"));
  }
}

}  // namespace
}  // namespace vorn
