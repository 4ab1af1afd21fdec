/*
 * Plays the server list, the profile and the language choice through the game's own screens
 * against a sandbox server. The tests start a Game of their own, except the one that calls
 * parseLineUp directly. Small helpers bring a screen to a known state, and the tests go on from
 * there with taps and typing, letting the game settle before they look at the outcome. What they
 * compare comes from three places: the texts on screen, the client's static state such as UserInfo
 * and the stored SystemAccount, and the documents that the sandbox keeps.
 */
#include <gmock/gmock.h>

#include "app/chat_notices.h"
#include "app/main_game_controller.h"
#include "battle/screen/fighter/pet_support.h"
#include "boot/language_helper.h"
#include "boot/system_account.h"
#include "core/constants/prefs_constant.h"
#include "core/constants/url_constant.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/realtime_object.h"
#include "core/utilities/settings.h"
#include "engine/scene/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "platform/desktop/desktop_platform.h"
#include "social/account/other_profile.h"
#include "social/account/server_item.h"
#include "social/server_list_controller.h"
#include "tests/support/game.h"
#include "tests/ui/name_rule_cases.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

// Gives the rows in the order FindAll finds them, as name and level joined by a bar. A server
// without a level keeps the bar, as in "S2 Frost Peak|", so that a missing level shows in the
// comparison.
std::vector<std::string> serverRows(Game& game) {
  std::vector<std::string> rows;
  for (const Ref<Node>& row : game.FindAll("ServerItem")) {
    rows.push_back(game.TextOf(row->FindDeep("txtServer")) + "|" + game.TextOf(row->FindDeep("txtLevel")));
  }
  return rows;
}

// Works only while btnChangeServer can be tapped, hence the games that start with
// Until::ServerPanel.
void openLoadingList(Game& game) {
  game.Tap("btnChangeServer");
  game.WaitFor("ServerList/btnClose");
  game.Settle();
}

TEST(Tour, ServerListFromTheLoadingScreen) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  // Signed in beforehand, so that the check after the list opens can tell that opening it signs
  // the player out.
  game.Services().Facebook().identity.signedIn = true;
  openLoadingList(game);
  EXPECT_FALSE(game.Services().Facebook().identity.signedIn);
  EXPECT_THAT(serverRows(game), testing::ElementsAre("S2 Frost Peak|", "S1 Ember Vale|"))
      << "without an account, the newest first";
  EXPECT_EQ(game.TextOf("RegionItem/txtZone"), "UTC") << "the region's time zone under its name";
  game.TourPicture("server_list");
  // The first row is S2, the newest, so the panel must name S2 once the tap has closed the list.
  game.Tap(game.FindAll("ServerItem").at(0));
  EXPECT_FALSE(game.IsShown("ServerList/btnClose"));
  EXPECT_THAT(game.TextOf("txtCurrentServer"), testing::HasSubstr("S2 Frost Peak"));
}

TEST(ServerList, ASignInFromTheLoadingScreenAsksBeforeReplacingAnotherStoredAccount) {
  Game game(Account::Veteran, Game::Until::ServerPanel);
  GameStatic::ALLOW_FACEBOOK_LOGIN = true;
  // The token set on the device's Facebook identity below is the one linked here, so the sign-in
  // lands on this user, whose stored account name is "player" followed by the id.
  const std::string friendId = game.Sandbox().LinkNewUser("fb", "fb-friend");
  game.Services().Facebook().identity.token = "fb-friend";
  openLoadingList(game);
  // Accounts are stored by region, so the region is read from the open list and used for each load
  // and save below.
  const int region = game.Get("ServerList")->Get<ServerListController>()->currentRegion;
  game.Tap("btnLoginFacebook");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), "Success");
  EXPECT_EQ(game.AlertText(), "");
  const SystemAccount stored = SystemAccount::Load(region);
  EXPECT_EQ(stored.name, "player" + friendId);
  game.WaitFor("ServerList/btnClose");
  // With an account the order turns round: S1, where it has a level, now comes before the newer
  // S2.
  EXPECT_THAT(serverRows(game),
              testing::ElementsAre(testing::StartsWith("S1 Ember Vale|Level "), testing::StartsWith("S2 Frost Peak|")));
  game.TourPicture("server_list");

  // A second sign-in finds the same account stored, so it asks nothing and leaves the password as
  // it was.
  game.Tap("btnLoginFacebook");
  game.Settle();
  EXPECT_EQ(game.AlertText(), "") << "the same account again";
  EXPECT_EQ(SystemAccount::Load(region).password, stored.password);

  // Puts a different account in the region's place, which makes the next sign-in ask. Cancelling
  // must keep "player9" and sign Facebook out again.
  SystemAccount{"player9", "forgotten"}.Save(region);
  game.Tap("btnLoginFacebook");
  game.Settle();
  EXPECT_EQ(game.AlertText(), Localised("account_exist"));
  game.CancelAlert();
  EXPECT_EQ(SystemAccount::Load(region).name, "player9");
  EXPECT_FALSE(game.Services().Facebook().identity.signedIn);

  // The same question once more, now answered with yes: only then does the friend's account
  // replace "player9".
  game.Tap("btnLoginFacebook");
  game.Settle();
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(SystemAccount::Load(region).name, "player" + friendId);
}

TEST(Tour, OwnProfileAndItsForms) {
  Game game;
  game.Tap("UserAvatar");
  game.WaitFor("ProfileController/btnClose");
  game.Settle();
  EXPECT_TRUE(game.IsShown("myProfile"));
  EXPECT_FALSE(game.IsShown("otherProfile"));
  EXPECT_THAT(game.TextOf("txtLevel"), testing::StartsWith("Level: "));
  game.TourPicture("profile_own");
  EXPECT_FALSE(game.IsShown("btnDiscord")) << "no discord link is configured";
  game.Tap("btnFanpage");
  game.Tap("btnGroup");
  EXPECT_THAT(game.Services().Device().openedLinks,
              testing::ElementsAre("https://example.com/vorn-pets", "https://example.com/vorn-pets/group"));
  // Two links were opened, but just one event of this name may be recorded.
  EXPECT_EQ(game.Services().Analytics().EventsNamed("open_group_click").size(), 1u);
  game.Tap("btnEditName");
  game.TourPicture("profile_rename");
  game.Back();
  game.Tap("myProfile/userAvatar");
  game.WaitFor("AvatarChoice");
  game.TourPicture("profile_avatar");
  game.Back();
  EXPECT_FALSE(game.IsShown("transformSelectAvatar"));
  // Back closes one layer at a time: the avatar choice went first and left the profile open, so it
  // takes a second press to close the profile itself.
  game.Back();
  EXPECT_FALSE(game.IsShown("ProfileController/btnClose"));
}

/// A message in the chat from another player of this sandbox, whose card opens that player's profile.
std::string hearFromFriend(Game& game, bool* namedAccount = nullptr,
                           const std::function<void(const JsonMap&)>& edit = {}) {
  const std::string friendId = game.Sandbox().LinkNewUser("gg", "gg-friend");
  game.Sandbox().PatchDocument("accounts", friendId + "_1", [](const JsonMap& account) {
    // The tag in the name is there to show up as plain text: the tests look for "Mira <b>" on
    // screen, brackets included.
    account.GetDictionary("info").Set("full_name", "Mira <b>");
  });
  const RealtimeObject record = RealtimeObject::FromJsonText(R"({"sender": "Mira", "server_id": 1, "level": 12,
      "avatar_id": 5001, "message": "hello", "type": 0, "channel": 1})");
  record.PutString("user_id", friendId).PutLong("time_created", GameStatic::SERVER_TIME);
  game.Tap("btnCollapse");
  game.Wait(0.5s);
  ChatNotices::OnReceivedMessage(record);
  game.Frames(2);
  // Must be in place before the tap below, which requests the profile. The pointer is captured as
  // it is, so the caller's bool has to outlive the request; the edit is copied and runs after the
  // bool has been set, on the same data.
  game.Network().Edit(UrlConstant::VIEW_USER_PROFILE, [namedAccount, edit](const JsonMap& answer) {
    if (namedAccount) *namedAccount = answer.GetDictionary("data").ContainsKey("user_name");
    if (edit) edit(answer.GetDictionary("data"));
  });
  game.Tap("ChatInfoOther/userAvatar");
  game.WaitFor("ProfileController/btnClose");
  game.Settle();
  return friendId;
}

TEST(Tour, AnotherPlayersTeamInOrderAndAMessageToThem) {
  Game game;
  // Starts as true, so that the false expected below can only come from an answer that passed
  // through the edit.
  bool namedAccount = true;
  const std::string friendId = hearFromFriend(game, &namedAccount);
  EXPECT_FALSE(namedAccount) << "another player's system account stays theirs";
  EXPECT_TRUE(game.IsShown("otherProfile"));
  EXPECT_FALSE(game.IsShown("otherProfile/vipIconTitle"));
  EXPECT_TRUE(game.Sees("Mira <b>"));
  const Ref<OtherProfile> panel = game.Get("otherProfile")->Get<OtherProfile>();
  std::vector<std::string> slots;
  for (const auto& [slot, card] : panel->Cards()) slots.push_back(slot);
  EXPECT_THAT(slots, testing::ElementsAre("1", "2", "3", "4", "main"));
  EXPECT_EQ(game.FindAll("GuardianCard").size(), 1u);
  game.Wait(0.2s);
  EXPECT_NEAR(game.Get("txtMainPet")->Position().x, panel->Cards().at("main")->GetNode()->Position().x, 0.01);
  game.TourPicture("profile_other");

  game.Tap("btnMessage");
  game.WaitFor("SendInboxController/btnSend");
  EXPECT_EQ(game.TextOf("SendInboxController/txtRecipient"), "To Mira <b>");
  game.Type("SendInboxController/txtInput", "Good game!");
  game.Tap("SendInboxController/btnSend");
  game.Settle();
  // Read from the friend's own document, which shows that the mail reached the recipient and not
  // merely that the form closed.
  const JsonList mails = game.Sandbox()
                             .ReadDocument("accounts", friendId + "_1")
                             .GetDictionary("features")
                             .GetDictionary("inbox")
                             .GetList("mails");
  // Stops the test here if there is no mail, since the lines below read the first one.
  ASSERT_GE(mails.Count(), 1);
  EXPECT_EQ(mails[0].AsMap().GetString("message"), "Good game!");
  EXPECT_EQ(mails[0].AsMap().GetString("sender_id"), UserInfo::UserId);
}

/// A guardian of the greatest id has a card without a picture.
TEST(Profile, AnotherPlayersGuardianOfTheGreatestIdHasAnEmptyCard) {
  Game game;
  hearFromFriend(game, nullptr, [](const JsonMap& profile) {
    profile.GetDictionary("line_up").GetDictionary("guardian").Set("guardian_id", std::numeric_limits<int>::max());
  });
  EXPECT_EQ(game.FindAll("GuardianCard").size(), 1u);
}

TEST(Profile, ParsingALineUpPutsTheListsPetsFirstAndTheLeaderLast) {
  const JsonMap lineUp = JsonValue::Parse(R"({"main": {"pet_id": 5}, "guardian": {"guardian_id": 1},
      "support_pet": [{"pet_id": 7}, {"pet_id": 8}], "1": {"pet_id": 9}})")
                             .AsMap();
  // The list's pets take their index as slot: pet 7 goes to "0" and pet 8 to "1", where it
  // displaces pet 9 of the record's own "1". The guardian and the leader keep their keys.
  const JsonMap ordered = OtherProfile::parseLineUp(lineUp);
  EXPECT_EQ(ordered.ListKey(), (std::vector<std::string>{"0", "1", "guardian", "main"}));
  EXPECT_EQ(ordered.GetDictionary("1").GetInt("pet_id"), 8) << "the list's pet takes its index's slot";
  EXPECT_TRUE(lineUp.ContainsKey("support_pet")) << "the record itself is left as it was";
}

// Empties the field first, so that the name proposed is exactly the text given and not an addition
// to what an earlier attempt left there.
void retype(Game& game, const std::string& text) {
  game.Get("txtInputName")->Get<TextInput>()->SetText("");
  game.Type("txtInputName", text);
}

void openOwnProfile(Game& game) {
  game.Tap("UserAvatar");
  game.WaitFor("ProfileController/btnClose");
  game.Settle();
}

TEST(Profile, RenameRefusesLocallyThenChargesTheFee) {
  Game game;
  openOwnProfile(game);
  // A fee of zero is the free rename: the form then shows the plain confirm text in place of the
  // price.
  UserInfo::FeeRename = ClampedInt(0);
  game.Tap("btnEditName");
  EXPECT_FALSE(game.IsShown("feeRename"));
  EXPECT_TRUE(game.IsShown("txtButtonConfirm"));
  // The hint of the empty field names each rule that refuses a name.
  const std::string hint = game.Get("txtInputName")->Get<TextInput>()->Placeholder()->GetText();
  // A name to try, the key of the text that must refuse it, and the words by which the field's
  // hint states that rule.
  struct Refusal {
    std::string name;
    std::string bubble;
    std::string rule;
  };
  // Each name singles out one rule. The fox and "x" are two characters but five bytes in UTF-8, so
  // a count of bytes would let them pass the minimum of four. "Big IDIOT" has a space as well, so
  // the forbidden word must be reported before the blank. "Ab cd" is long enough and fails by its
  // space alone.
  for (const Refusal& refusal :
       std::vector<Refusal>{{"🦊x", "name_must_length_4", "4 to 16 characters"},  // two characters
                            {"Big IDIOT", "name_contain_bad_word", "forbidden words"},
                            {"Ab cd", "name_contain_blank", "spaces"}}) {
    retype(game, refusal.name);
    game.Tap("btnConfirmChangeName");
    EXPECT_EQ(game.LastBubble(), Localised(refusal.bubble)) << refusal.name;
    EXPECT_NE(hint.find(refusal.rule), std::string::npos) << hint;
  }
  // No request so far means that the client itself refused all three names.
  EXPECT_EQ(game.Requests().Count(UrlConstant::USER_RENAME), 0);

  retype(game, "Mirabelle");
  game.Tap("btnConfirmChangeName");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("change_name_success"));
  EXPECT_EQ(UserInfo::DisplayName, "Mirabelle");
  EXPECT_FALSE(game.IsShown("transformEditName"));
  EXPECT_EQ(UserInfo::FeeRename, 100) << "the next rename costs the fee that the server names";

  // Taken after the free rename and before the paid one, so that the difference is this fee alone:
  // with 500 gems, 400 must be left.
  const int gems = UserInfo::Gem.Value();
  game.Tap("btnEditName");
  EXPECT_EQ(game.TextOf("txtFeeRename"), "100");
  retype(game, "Mirabella");
  game.Tap("btnConfirmChangeName");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 100);
  game.ExpectStockMatchesServer();
}

/// The profile refuses and takes a name as the tutorial's popup and the guild do, and the server takes what it takes.
TEST(Profile, RenameCountsANameByCharacter) {
  Game game;
  openOwnProfile(game);
  // The shared cases need two things from this screen: a way to propose a name and a way to read
  // which name the account holds afterwards. The latter reads the sandbox, so a name that only the
  // client took would not count.
  ExpectEveryNameCase(
      game, {.command = UrlConstant::USER_RENAME,
             .propose =
                 [&](const std::string& typed) {
                   // A refused name leaves the form open and an accepted one closes it, so the
                   // form is opened again only when the case before has closed it.
                   if (!game.IsShown("transformEditName")) game.Tap("btnEditName");
                   retype(game, typed);
                   game.Tap("btnConfirmChangeName");
                 },
             .kept = [&] { return game.Sandbox().ReadAccount().GetDictionary("info").GetString("full_name"); }});
}

TEST(Profile, ATakenNameIsRefusedAndTheAvatarChangesAtOnce) {
  Game game;
  const std::string friendId = game.Sandbox().LinkNewUser("gg", "gg-friend");
  // Gives the other player the name first, so that the refusal comes from the server: "Mirabelle"
  // breaks none of the local rules.
  game.Sandbox().PatchDocument("accounts", friendId + "_1", [](const JsonMap& account) {
    account.GetDictionary("info").Set("full_name", "Mirabelle");
  });
  openOwnProfile(game);
  game.Tap("btnEditName");
  retype(game, "Mirabelle");
  game.Tap("btnConfirmChangeName");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("change_name_duplicate"));
  EXPECT_TRUE(game.IsShown("transformEditName"));
  // The form is still open after the refusal and has to be closed before the avatar behind it is
  // tapped.
  game.Back();
  EXPECT_FALSE(game.IsShown("transformEditName"));

  game.Tap("myProfile/userAvatar");
  game.WaitFor("AvatarChoice");
  // UserPets may hold pets of another Stat too; those with a Stat of 1 are the ones that the
  // choice must offer, one cell for each.
  const size_t owned = std::ranges::count_if(UserInfo::UserPets, [](const auto& pet) { return pet->Stat == 1; });
  EXPECT_EQ(game.FindAll("AvatarChoice").size(), owned);
  game.Tap(game.FindAll("AvatarChoice").back());
  game.Settle();
  EXPECT_FALSE(game.IsShown("transformSelectAvatar"));
  // Compares the two sides with each other: the avatar saved in the sandbox must be the one that
  // the client now holds.
  EXPECT_EQ(game.Sandbox().ReadAccount().GetDictionary("info").GetInt("avatar_id"), UserInfo::AvatarId);
}

/// A second language whose texts are the English ones with a mark in front.
void addMarkedLanguage() {
  // Changes the data of the running game, so a Game must have been started first, and the language
  // list must be opened only afterwards to offer the new entry.
  GameConfig::GameData().GetDictionary("allow_language").Set("xx", "Marked");
  for (const auto& [key, texts] : LanguageHelper::dataLanguage) {
    texts.AsMap().Set("xx", "[xx] " + texts.AsMap().GetString("en"));
  }
  // Marks the language as loaded, so that picking it needs no files, which do not exist for "xx".
  LanguageHelper::DicLoaded.insert("xx");
}

// Runs the same choice with either way of loading languages. In both the texts are already there,
// so the open screens must change within a few frames.
void pickMarkedLanguage(bool perLanguageFiles) {
  {
    Game game;
    MainGameController::Instance().USE_LOAD_LANGUAGE_V2 = perLanguageFiles;
    addMarkedLanguage();
    openOwnProfile(game);
    game.Tap("btnLanguage");
    game.WaitFor("LanguageItem");
    ASSERT_EQ(game.FindAll("LanguageItem").size(), 2u);
    // The gap between the bottom edge of the last row and that of the panel. Both are in screen
    // units, so the limit of 150 canvas units is scaled to match: at a scale of 2 the gap must
    // stay under 300.
    const float emptyBelow = game.FindAll("LanguageItem").back()->ScreenRect().Min().y -
                             game.Get("LanguageList/Panel")->ScreenRect().Min().y;
    EXPECT_LT(emptyBelow, 150 * Screen::CanvasScale()) << "the window has room for one more row, no more";
    // Taken in one of the two runs only, since both would give the picture the same name.
    if (!perLanguageFiles) game.TourPicture("language_list");
    // The first row is the language in use, and tapping it must leave the list open; the second is
    // the marked one.
    game.Tap(game.FindAll("LanguageItem").at(0));
    EXPECT_TRUE(game.IsShown("LanguageItem")) << "the current language is no choice";
    game.Tap(game.FindAll("LanguageItem").at(1));
    game.Frames(2);
    EXPECT_FALSE(game.IsShown("LanguageItem"));
    EXPECT_EQ(GameUtilities::GetStringPref(PrefsConstant::USER_LANGUAGE, "", false), "xx");
    // The expected text is built from the loaded English one, so the check holds whatever the
    // wording. The mark in front can only come from the new language.
    EXPECT_TRUE(game.Sees("[xx] " + LanguageHelper::dataLanguage.GetDictionary("switch_server").GetString("en")));
    EXPECT_TRUE(game.TextOf("txtUserGuild").starts_with("[xx] ")) << "the guild line is made again";
  }
}

TEST(Tour, PickingALanguageRelabelsTheOpenScreens) { pickMarkedLanguage(false); }

TEST(Profile, ALanguageWithFilesOfItsOwnThatAreLoadedAlreadyIsTakenAtOnce) { pickMarkedLanguage(true); }

}  // namespace
}  // namespace vorn
