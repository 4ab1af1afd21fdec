/*
 * Drives the guild list, its search and its create panel through a running game, and checks the
 * screen against the requests sent and the sandbox server's own record. Each test opens the list
 * by way of the fixture, acts by tapping and typing, and then reads bubbles, texts and stored
 * guild documents. What the client refuses by itself is told from what the server refuses by
 * counting the requests. The last test adds a second player, whose commands change the guild and
 * whose line tells the client of it.
 */
#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "core/utilities/formatting.h"
#include "engine/scene/input.h"
#include "sandbox/frame/zone.h"
#include "tests/guild/guild_test_support.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

MainGameController& router() { return MainGameController::Instance(); }

// The guilds in the order of the list: those with room, the newest first, and then the full one.
constexpr int kMoonlitRow = 3;
// The id of the guild shown in row kMoonlitRow, by which its stored document is read.
constexpr const char* kMoonlitGuild = "2";
constexpr int kFullRow = 5;

// GoogleTest builds a new fixture, and so a new game, for each test: no request or founded guild
// carries over from one to the next.
struct GuildList : testing::Test {
  void openList() {
    game.Tap("Guild");
    game.WaitFor("transAllGuild/btnCreate");
    game.Settle();
  }

  // The path of a part inside one row: row(3, "btnJoin") gives "Cell 3/btnJoin". Rows count what
  // is shown, so a guild's index changes once a search narrows the list.
  std::string row(int index, const char* part) { return fmt::format("Cell {}/{}", index, part); }

  // The new text replaces the old, and the two frames let the list redraw before a test looks at
  // it.
  void search(const std::string& text) {
    Retype(game, "inputFind", text);
    game.Tap("btnFind");
    game.Frames(2);
  }

  // The account starts outside its seeded guild, for a tap on "Guild" has to lead to the list and
  // not to a guild hall.
  Game game{Account::Veteran, LeaveSeededGuild};
};

// With nothing typed, a search shows every guild from the top: a tap on it passes only when the list is so already.
TEST_F(GuildList, ASearchForNothingPassesOnlyOverTheWholeListAtItsTop) {
  openList();
  const Ref<Node> find = game.Get("btnFind");
  // WhyTapInert gives the reason why a tap would do nothing, and an empty text when the tap would
  // act.
  EXPECT_NE(Input::WhyTapInert(*find), "") << "the whole list at its top";
  game.Scroll(row(0, "btnJoin"), -3);
  game.Frames(5);
  EXPECT_EQ(Input::WhyTapInert(*find), "") << "a search brings a scrolled list back to its top";
  search("moon");
  EXPECT_EQ(Input::WhyTapInert(*find), "") << "typed";
  search("");
  EXPECT_NE(Input::WhyTapInert(*find), "") << "the whole list again";
}

TEST_F(GuildList, SearchesJoinsAndWithdraws) {
  openList();
  EXPECT_TRUE(game.Sees("moonlit paws"));
  EXPECT_TRUE(game.Sees("Emberclaw"));

  // The capitals matter: "MOON" has to find "moonlit paws" whatever the case.
  search("MOON");
  EXPECT_TRUE(game.Sees("moonlit paws"));
  EXPECT_FALSE(game.Sees("Emberclaw"));
  search("zzz");
  EXPECT_EQ(game.LastBubble(), Localised("guild_not_found"));
  EXPECT_FALSE(game.Sees("moonlit paws"));
  search("");
  EXPECT_TRUE(game.Sees("Emberclaw"));

  game.Tap(row(kMoonlitRow, "btnJoin"));
  game.Settle();
  EXPECT_TRUE(game.IsShown(row(kMoonlitRow, "btnCancel")));
  EXPECT_TRUE(GuildDocument(game, kMoonlitGuild).GetList("requests").Contains(kClientAccount));
  // Under this search the guild moves from row 3 to row 0, so its buttons are looked for there.
  search("moon");
  EXPECT_TRUE(game.IsShown(row(0, "btnCancel"))) << "a search keeps the requests";
  search("");
  game.Wait(3s);
  game.TourPicture("guild_list");
  search("moon");

  game.Tap(row(0, "btnCancel"));
  game.Settle();
  EXPECT_TRUE(game.IsShown(row(0, "btnJoin")));
  EXPECT_FALSE(GuildDocument(game, kMoonlitGuild).GetList("requests").Contains(kClientAccount));

  search("");
  game.Tap(row(kFullRow, "btnJoin"));
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("already_enough_members"));
  // The single request counted is the earlier one to the moonlit guild: the tap on the full guild
  // added none.
  EXPECT_EQ(game.Requests().Count(UrlConstant::REQUEST_JOIN_GUILD), 1) << "a full guild is refused at once";

  game.Back();
  EXPECT_FALSE(router().JoinGuild.IsOpen());
}

TEST_F(GuildList, FoundsAGuildForItsFee) {
  openList();
  const int gems = UserInfo::Gem.Value();
  // Two buttons are called btnCreate. The path tells the one that opens the panel from the one
  // under CreateGuild that sends the form.
  game.Tap("transAllGuild/btnCreate");
  EXPECT_EQ(game.TextOf("txtLogo"), Localised("guild_logo_icon", 1));
  // One step back from icon 1 wraps round to icon 30, the last.
  game.Tap("btnPreLogo");
  EXPECT_EQ(game.TextOf("txtLogo"), Localised("guild_logo_icon", 30));
  game.Tap("btnNextPattern");
  EXPECT_EQ(game.TextOf("txtPattern"), Localised("guild_logo_pattern", 2));
  game.Type("inputName", "Foxden");
  game.Type("inputSlogan", "Sly and swift");
  game.TourPicture("guild_create");

  game.Back();
  EXPECT_TRUE(game.IsShown("transAllGuild/btnCreate")) << "the back key closes only the panel";
  game.Tap("transAllGuild/btnCreate");
  EXPECT_EQ(game.TextOf("txtLogo"), Localised("guild_logo_icon", 1)) << "the panel starts afresh";

  Retype(game, "inputName", "");
  game.Tap("CreateGuild/btnCreate");
  EXPECT_EQ(game.LastBubble(), Localised("input_your_guild_name"));
  Retype(game, "inputName", "BigIdiot");
  game.Tap("CreateGuild/btnCreate");
  EXPECT_EQ(game.LastBubble(), Localised("name_contain_bad_word"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::CREATE_NEW_GUILD), 0) << "refused before it is sent";
  // The seeded guild is "Emberclaw", so names that differ in case alone count as the same. This
  // refusal comes from the server, hence the Settle before the bubble is read.
  Retype(game, "inputName", "emberclaw");
  game.Tap("CreateGuild/btnCreate");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("change_name_duplicate"));
  // A refused founding costs nothing. The gems fall by 500 further down, once the name is
  // accepted.
  EXPECT_EQ(UserInfo::Gem, gems);

  Retype(game, "inputName", "Foxden");
  game.Tap("CreateGuild/btnCreate");
  game.WaitFor("btnInfo");
  game.Settle();
  EXPECT_EQ(game.TextOf("GuildHallLayout/txtName"), "Foxden");
  EXPECT_EQ(UserInfo::Gem, gems - 500);
  EXPECT_FALSE(router().JoinGuild.Exists());
  game.ExpectStockMatchesServer();
}

TEST_F(GuildList, TheFeeIsCheckedBeforeAsking) {
  openList();
  game.Tap("transAllGuild/btnCreate");
  game.Type("inputName", "Foxden");
  // 499 is one gem short and has to stop the request in the client. 500 is the fee exactly and has
  // to be enough.
  UserInfo::Gem = 499;
  game.Tap("CreateGuild/btnCreate");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_gem"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::CREATE_NEW_GUILD), 0);
  UserInfo::Gem = 500;
  game.Tap("CreateGuild/btnCreate");
  game.WaitFor("btnInfo");
  game.Settle();
  game.ExpectStockMatchesServer();
}

// The second player founds a guild, takes the client in and throws it out again, each time telling it so.
TEST_F(GuildList, AnOfficerTakesThePlayerInAndThrowsItOut) {
  SecondPlayer officer(game);
  const JsonMap founded =
      officer.Signed(UrlConstant::CREATE_NEW_GUILD,
                     {{"name", "Foxden"}, {"slogan", ""}, {"flag_icon", 3}, {"flag_pattern", 2}, {"flag_color", 5}});
  const std::string foxden = founded.GetDictionary("data").GetString("id");
  ASSERT_FALSE(foxden.empty());
  ScriptedPeer officerLine(game.Sandbox(), sandbox::ZoneName::kGuild, officer.AccountId());
  // Sends the client, user 1001, a guild notice over the officer's line. It changes nothing on the
  // server, so a test can tell the client something before it is true.
  const auto tell = [&](const char* type) {
    officerLine.Send(
        ServerCommand::MESSAGE_TO_USER_GUILD,
        {{"type", type}, {"user_id", "1001"}, {"server_id", 1}, {"club_id", foxden}, {"guild_name", "Foxden"}});
  };

  openList();
  search("Foxden");
  game.Tap(row(0, "btnJoin"));
  game.Settle();
  // The request is still waiting at this point, so the notice runs ahead of the facts and the list
  // has to stay open.
  tell("join_guild");
  game.Settle();
  EXPECT_TRUE(router().JoinGuild.IsOpen()) << "a notice that is not so changes nothing";

  game.Tap("transAllGuild/btnCreate");
  // The acceptance comes before the notice, so that this time the client finds itself in the
  // guild.
  EXPECT_EQ(officer.Signed(UrlConstant::ACCEPT_REQUEST_JOIN_GUILD, {{"user_id", "1001"}}).GetInt("code"), 1);
  tell("join_guild");
  game.WaitFor("btnInfo");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), GameUtilities::UppercaseFirst(Localised("join_guild_success")));
  EXPECT_FALSE(router().JoinGuild.IsOpen()) << "the list closes, even with its create panel open";
  EXPECT_EQ(game.TextOf("GuildHallLayout/txtName"), "Foxden");
  EXPECT_EQ(UserInfo::ClubId(), foxden);

  EXPECT_EQ(officer.Signed(UrlConstant::KICK_MEMBER_GUILD, {{"user_id", "1001"}}).GetInt("code"), 1);
  tell("kick_member");
  // The notice arrives in its own time, so the test waits for the alert to have a text before
  // comparing it.
  game.WaitUntil([&] { return !game.AlertText().empty(); });
  EXPECT_EQ(game.AlertText(), GameUtilities::UppercaseFirst(Localised("kicked_out_of_guild")));
  game.ConfirmAlert();
  game.WaitFor("transAllGuild/btnCreate");
  EXPECT_FALSE(router().GuildHall.Exists());
  EXPECT_TRUE(UserInfo::ClubId().empty());
}

}  // namespace
}  // namespace vorn
