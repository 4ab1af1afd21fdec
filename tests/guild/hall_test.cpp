/*
 * Plays the guild hall through taps on a running client and compares the screen, the requests sent
 * and the sandbox's guild document. The role rules are first checked as a plain table on
 * GuildRights; HallOfRole then holds the screen to the same rules for the roles below master. A
 * typical test opens the hall with openHall, taps, and calls Settle before it checks, because the
 * answer to a tap arrives later. Each test has a Game of its own, so request counts start afresh.
 */
#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/settings.h"
#include "engine/ui/text_input.h"
#include "guild/guild_hall_manager.h"
#include "guild/hall/guild_rights.h"
#include "guild/hall/request_join_guild.h"
#include "net/realtime/sfs_chat.h"
#include "tests/guild/guild_test_support.h"
#include "tests/ui/name_rule_cases.h"

namespace vorn {
namespace {

MainGameController& router() { return MainGameController::Instance(); }

/// Scrolls the member list until the row is in reach, and taps it.
void tapMember(Game& game, const std::string& name) {
  // The row is looked up afresh on each call, so no node from before a change to the list is
  // reused.
  const Ref<Node> row = RowNamed(game, "btnDetail", name);
  // Up to twelve steps go one way and then up to twelve the other, because an earlier tap may have
  // left the list scrolled past the row. CanTap is asked before each step, so a row already in
  // reach causes no scrolling.
  for (float notches : {2.f, -2.f}) {
    for (int tries = 0; tries < 12 && !game.CanTap(row); ++tries) game.Scroll("MemberGuildLayout/Viewport", notches);
  }
  game.Tap(row);
  // Callers look at the menu's buttons straight after this, so it gets two frames to come up.
  game.Frames(2);
}

void openHall(Game& game) {
  game.Tap("Guild");
  game.WaitFor("btnInfo");
  game.Settle();
}

TEST(GuildRights, FollowTheRolesOfViewerAndMember) {
  // The first two numbers are roles, where 1 is the master and 4 the lowest rank. The last three
  // flags are the actions expected for that pair.
  struct Case {
    int viewer, member;
    bool self;
    bool promote, demote, kick;
  };
  // Kicking and demoting exclude each other: a member of role 4 has no lower rank and can only be
  // kicked, while roles 2 and 3 must be demoted first. A viewer of role 2 may move a 4 up to 3,
  // but may not raise a 3 to its own rank. Viewers of roles 3 and 4 get no action beyond viewing.
  const Case cases[] = {
      {1, 1, true, false, false, false},  {1, 2, false, true, true, false},   {1, 3, false, true, true, false},
      {1, 4, false, true, false, true},   {2, 1, false, false, false, false}, {2, 2, false, false, false, false},
      {2, 3, false, false, true, false},  {2, 4, false, true, false, true},   {3, 4, false, false, false, false},
      {4, 4, false, false, false, false},
  };
  for (const Case& c : cases) {
    const GuildRights::MemberActions actions = GuildRights::ForMember(c.viewer, c.member, c.self);
    const std::string which = fmt::format("viewer {} member {}", c.viewer, c.member);
    EXPECT_TRUE(actions.view) << which;
    EXPECT_EQ(actions.promote, c.promote) << which;
    EXPECT_EQ(actions.demote, c.demote) << which;
    EXPECT_EQ(actions.kick, c.kick) << which;
  }
  // Viewing counts too: view, promote and demote make 3, as a deputy cannot be kicked directly.
  EXPECT_EQ(GuildRights::ForMember(1, 2, false).Count(), 3) << "so the menu is 205 high";
  // Each right is tested on both sides of its limit: renaming ends at role 1, editing at 2 and
  // answering requests at 3.
  EXPECT_TRUE(GuildRights::MayRename(1));
  EXPECT_FALSE(GuildRights::MayRename(2));
  EXPECT_TRUE(GuildRights::MayEdit(2));
  EXPECT_FALSE(GuildRights::MayEdit(3));
  EXPECT_TRUE(GuildRights::MayAnswerRequests(3));
  EXPECT_FALSE(GuildRights::MayAnswerRequests(4));
}

/// Each rank has a word of its own in the member list, and only the master's says that its holder leads the guild.
TEST(GuildHall, TheMemberListNamesEachRankByItsOwnWord) {
  Game game;
  openHall(game);
  game.Tap("btnInfo");
  game.Wait(1s);
  const std::pair<std::string, const char*> rows[] = {
      {UserInfo::DisplayName, "Master"}, {"Brindle", "Deputy"}, {"Quillon", "Elder"}, {"Sorrel", "Member"}};
  for (const auto& [name, word] : rows) {
    const Ref<Node> row = RowNamed(game, "btnDetail", name);
    // This has to be an ASSERT, because the next line dereferences the row.
    ASSERT_TRUE(row) << name;
    EXPECT_EQ(game.TextOf(row->Parent()->Find("txtRole")), word) << name;
  }
}

// Two of the first members show no model: one has none, the other names a pet that does not exist.
TEST(Tour, GuildHall) {
  Game game(Account::Veteran, [](Game& game) {
    game.Sandbox().ReadAccount();
    for (const auto& [account, avatar] : {std::pair{"900001_1", 0}, std::pair{"900002_1", 424242}}) {
      game.Sandbox().PatchDocument("accounts", account, [avatar](const JsonMap& document) {
        document.GetDictionary("info").Set("avatar_id", avatar);
      });
    }
  });
  openHall(game);
  game.Wait(3s);
  game.TourPicture("guild_hall");
  EXPECT_EQ(game.TextOf("txtNumMember"), "12/30");
  EXPECT_EQ(game.FindAll("listLeadingmember").size(), 9u) << "only the first nine of twelve";

  game.Back();
  EXPECT_FALSE(router().GuildHall.IsOpen());
  EXPECT_TRUE(game.CanTap("Guild"));
}

// The caption belongs to the countdown: once the war is on, the hall says so and no longer that it starts in.
void expectWarStatus(bool weekend) {
  Game game(Account::Veteran, [weekend](Game& game) {
    // Four days are 345,600 seconds. The sandbox's starting time must therefore be a weekday from
    // which four days lead into the war.
    if (weekend) game.Network().SkipServerTime(4 * 24 * 3600.0);
  });
  openHall(game);
  // Both captions are checked in both cases, so a hall that showed the two together would fail.
  EXPECT_EQ(game.Sees(Localised("guild_war_starts_in")), !weekend);
  EXPECT_EQ(game.Sees(Localised("guild_war_open")), weekend);
}

TEST(GuildHall, SaysOnAWeekdayThatTheWarStartsInItsCountdown) { expectWarStatus(false); }
TEST(GuildHall, SaysAtTheWeekendOnlyThatTheWarIsOn) { expectWarStatus(true); }

// The client, as master, takes in a second player and moves them up, down and out.
TEST(Tour, GuildMembersAndRequests) {
  Game game;
  // The request is made before the hall opens, so the hall's first load already has to show the
  // notify mark.
  SecondPlayer newcomer(game);
  ASSERT_EQ(newcomer.Signed(UrlConstant::REQUEST_JOIN_GUILD, {{"club_id", kVeteranGuild}}).GetInt("code"), 1);
  openHall(game);
  EXPECT_TRUE(game.IsShown("btnRequestJoin/notify"));

  game.Tap("btnRequestJoin");
  game.Settle();
  game.Wait(1s);
  game.TourPicture("guild_requests");
  game.Tap("btnAccept");
  game.Settle();
  EXPECT_EQ(RoleIn(game, kVeteranGuild, newcomer.AccountId()), 4);
  EXPECT_FALSE(game.IsShown("btnRequestJoin/notify")) << "the last request was answered";
  EXPECT_TRUE(game.IsShown("txtNone"));
  EXPECT_EQ(game.Requests().Count(ServerCommand::MESSAGE_TO_USER_GUILD), 2) << "on the guild and chat lines";
  game.Back();
  EXPECT_EQ(game.TextOf("txtNumMember"), "13/30");

  // A new account's display name is "Tamer" and its user id, which is how its row is found in the
  // member list.
  const std::string name = "Tamer" + newcomer.userId;
  game.Tap("btnInfo");
  game.Wait(1s);
  game.TourPicture("guild_members");
  const auto openMenu = [&] { tapMember(game, name); };
  openMenu();
  EXPECT_TRUE(game.IsShown("btnPromote"));
  EXPECT_TRUE(game.IsShown("btnKick"));
  EXPECT_FALSE(game.IsShown("btnDemote"));
  game.TourPicture("guild_member_menu");
  game.Tap("btnPromote");
  game.Settle();
  // The sandbox's document is asked, not the screen, so this proves that the server took the
  // promotion from 4 to 3.
  EXPECT_EQ(RoleIn(game, kVeteranGuild, newcomer.AccountId()), 3);

  openMenu();
  EXPECT_FALSE(game.IsShown("btnKick")) << "only a member of the lowest rank can be kicked";
  game.Tap("btnDemote");
  game.Settle();
  EXPECT_EQ(RoleIn(game, kVeteranGuild, newcomer.AccountId()), 4);

  openMenu();
  game.Tap("btnKick");
  game.Settle();
  EXPECT_EQ(RoleIn(game, kVeteranGuild, newcomer.AccountId()), 0);
  EXPECT_FALSE(RowNamed(game, "btnDetail", name));
  // The counts run from the start of the test: 2 of these 4 came with the acceptance, so
  // promoting, demoting and kicking add only 2 between them.
  EXPECT_EQ(game.Requests().Count(ServerCommand::MESSAGE_TO_USER_GUILD), 4);
  EXPECT_EQ(game.Requests().Count(ServerCommand::MESSAGE_CHANGE_MEMBER_GUILD), 2);

  tapMember(game, UserInfo::DisplayName);
  EXPECT_FALSE(game.IsShown("btnPromote")) << "the master's own row";
  EXPECT_TRUE(game.IsShown("btnView"));
}

TEST(GuildHall, ARefusedKickSendsNoNotice) {
  Game game;
  openHall(game);
  game.Network().Refuse(UrlConstant::KICK_MEMBER_GUILD);
  game.Tap("btnInfo");
  // Sorrel has the lowest rank, the only one whose menu offers the kick.
  tapMember(game, "Sorrel");
  game.Tap("btnKick");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(ServerCommand::MESSAGE_TO_USER_GUILD), 0);
  // The row must also survive: the client may drop a member only after the server has agreed.
  EXPECT_TRUE(RowNamed(game, "btnDetail", "Sorrel"));
}

TEST(Tour, GuildEditing) {
  Game game;
  openHall(game);
  // Taken before any edit, as the later checks measure the price of a rename against it.
  const int gems = UserInfo::Gem.Value();
  game.Tap("btnEdit");
  game.Tap("EditGuildLayout/btnConfirm");
  EXPECT_FALSE(game.IsShown("EditGuildLayout/btnConfirm")) << "nothing changed, so nothing is sent";
  EXPECT_EQ(game.Requests().Count(UrlConstant::EDIT_INFO_GUILD), 0);

  game.Tap("btnEdit");
  game.Tap("btnNextBg");
  Retype(game, "inputSlogan", "Paws before claws");
  game.TourPicture("guild_edit");
  game.Tap("EditGuildLayout/btnConfirm");
  game.Settle();
  // One tap on btnNextBg has to lead to 7, so this value depends on the flag colour that the guild
  // is seeded with.
  EXPECT_EQ(GuildDocument(game, kVeteranGuild).GetInt("flag_color"), 7);
  EXPECT_EQ(GuildDocument(game, kVeteranGuild).GetString("slogan"), "Paws before claws");

  game.Tap("btnEdit");
  game.Tap("btnInputName");
  // Each name breaks a rule that the client checks itself. "Paw" has 3 characters where 4 are
  // needed; "Paw s" has 5, so only its blank is at fault. "big idiots" has a blank as well but
  // must be reported for its word, so the word check takes precedence over the blank check.
  const std::pair<const char*, const char*> refusals[] = {
      {"", "input_your_guild_name"},
      {"Paw", "name_must_length_4"},
      {"Paw s", "name_contain_blank"},
      {"big idiots", "name_contain_bad_word"},
  };
  for (const auto& [name, key] : refusals) {
    Retype(game, "inputName", name);
    game.Tap("btnConfirmName");
    EXPECT_EQ(game.LastBubble(), Localised(key)) << name;
  }
  EXPECT_EQ(game.Requests().Count(UrlConstant::RENAME_GUILD), 0);
  // This name meets all the rules above and is refused only because it is taken. The box stays
  // open after a refusal, so the next name is typed without tapping btnInputName again.
  Retype(game, "inputName", "Emberclaw");
  game.Tap("btnConfirmName");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("change_name_duplicate"));
  EXPECT_EQ(game.TextOf("EditGuildLayout/txtName"), "Emberclaw") << "the refused name stays on show";
  EXPECT_EQ(UserInfo::Gem, gems);

  Retype(game, "inputName", "Pawprint");
  game.Tap("btnConfirmName");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("change_name_success"));
  EXPECT_EQ(game.TextOf("GuildHallLayout/txtName"), "Pawprint");
  // The 500 gems are charged once, for the accepted name; the five refusals before it cost
  // nothing.
  EXPECT_EQ(UserInfo::Gem, gems - 500);
  game.ExpectStockMatchesServer();
}

/// The master's rename refuses and takes a name as the player's own renames do, and the server takes what it takes.
TEST(GuildEditing, RenameCountsANameByCharacter) {
  Game game;
  openHall(game);
  game.Tap("btnEdit");
  // The shared cases call propose for each name and compare the outcome with kept, which reads the
  // sandbox's document, so a name that only the screen had taken would not pass.
  ExpectEveryNameCase(game, {.command = UrlConstant::RENAME_GUILD,
                             .propose =
                                 [&](const std::string& typed) {
                                   // The box may still be open from a refused name, and then its
                                   // button must not be tapped again.
                                   if (!game.IsShown("transEditName")) game.Tap("btnInputName");
                                   Retype(game, "inputName", typed);
                                   game.Tap("btnConfirmName");
                                 },
                             .kept = [&] { return GuildDocument(game, kVeteranGuild).GetString("name"); }});
}

TEST(GuildHall, LeavingLeadsToTheListAndHandsTheGuildOver) {
  Game game;
  openHall(game);
  game.Tap("btnOutGuild");
  game.ConfirmAlert();
  game.WaitFor("transAllGuild/btnCreate");
  // Exists asks for more than IsOpen: a hall that is merely hidden still exists, but after leaving
  // it must be gone.
  EXPECT_FALSE(router().GuildHall.Exists());
  EXPECT_TRUE(UserInfo::ClubId().empty());
  EXPECT_EQ(RoleIn(game, kVeteranGuild, kClientAccount), 0);
  // With the client removed, the first entry left is the former deputy, whose role has to go from
  // 2 to 1 so that the guild keeps a master.
  EXPECT_EQ(GuildDocument(game, kVeteranGuild).GetList("members").Maps().front().GetInt("role"), 1)
      << "the deputy is the master now";
  EXPECT_EQ(game.Requests().Count(ServerCommand::MESSAGE_CHANGE_MEMBER_GUILD), 1);
}

/// How long a post to the world chat locks the recruitment box.
constexpr int64_t kThreeHours = 3 * 3600;

// Starts each test as the guild's master with the panel of requests open, which also holds the
// recruitment box.
struct Recruitment : testing::Test {
  void SetUp() override {
    openHall(game);
    game.Tap("btnRequestJoin");
    game.Settle();
  }

  void post(const std::string& text) {
    // The old text has to be replaced, since a refused post leaves its text in the field.
    Retype(game, "inputFieldDescription", text);
    game.Tap("btnRecruit");
    game.Settle();
  }

  Game game;
};

TEST_F(Recruitment, PostsToTheWorldChatOnceInThreeHours) {
  // An empty text is refused without starting the lock: the very next post goes through.
  post("");
  EXPECT_EQ(game.LastBubble(), Localised("input_content_recruitment"));
  post("Come and tame with us");
  EXPECT_EQ(game.LastBubble(), Localised("recruitment_post_complete"));
  const JsonList entries = game.Sandbox().ReadDocument("chat", "public").GetList("entries");
  ASSERT_EQ(entries.Count(), 1);
  const JsonMap guild = entries[0].AsMap().GetDictionary("data").GetDictionary("info_guild");
  EXPECT_EQ(guild.GetString("id"), kVeteranGuild);
  EXPECT_FALSE(guild.ContainsKey("slogan"));

  post("Once more");
  // Hardly any time has passed since the post, so the message names the full 10,800 seconds.
  EXPECT_EQ(game.LastBubble(), Localised("recruitment_post_after", kThreeHours));
  EXPECT_EQ(game.Get("inputFieldDescription")->Get<TextInput>()->GetText(), "Once more");
}

TEST_F(Recruitment, ALockRunsOutWithTheStoredTime) {
  game.Back();
  // Puts the last post exactly 10,800 seconds back, the edge of the lock. The panel is closed
  // before this and opened again after it, so it meets the new time on opening.
  GameUtilities::SaveDataPref(RequestJoinGuild::kRecruitTime, std::to_string(GameStatic::SERVER_TIME - kThreeHours),
                              true);
  game.Tap("btnRequestJoin");
  game.Settle();
  post("Still locked");
  // At the edge itself 0 seconds remain and the post is still refused; the lock ends only once
  // more than three hours have passed, which the two seconds below bring about.
  EXPECT_EQ(game.LastBubble(), Localised("recruitment_post_after", 0));
  game.Wait(2s);
  post("Now free");
  EXPECT_EQ(game.LastBubble(), Localised("recruitment_post_complete"));
}

TEST_F(Recruitment, ADownChatKeepsTheTextAndTheBox) {
  // Marks the chat line as down on the client, while the rest of the game stays connected.
  SFSChat::API->IsConnectSuccess = false;
  post("Come and tame with us");
  EXPECT_EQ(game.LastBubble(), Localised("connection_error"));
  EXPECT_EQ(game.Get("inputFieldDescription")->Get<TextInput>()->GetText(), "Come and tame with us");
  // No time is stored for a post that failed, so the player can try again without waiting three
  // hours.
  EXPECT_TRUE(GameUtilities::GetStringPref(RequestJoinGuild::kRecruitTime, "", true).empty());
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

/// The client's role in its guild is changed before it starts; the seeded deputy becomes the master.
struct HallOfRole : testing::TestWithParam<int> {
  static void demoteClient(Game& game, int role) {
    game.Sandbox().ReadAccount();
    game.Sandbox().PatchDocument("guilds", kVeteranGuild, [role](const JsonMap& guild) {
      for (const JsonMap& member : guild.GetList("members").Maps()) {
        if (member.GetString("account") == kClientAccount) member.Set("role", role);
        // The seeded deputy takes over role 1, so the guild still has one master after the
        // client's role is lowered.
        if (member.GetString("account") == "900001_1") member.Set("role", 1);
      }
    });
  }

  // Must stay declared before game: members are initialised in the order of their declaration, and
  // the callback reads role while game is being constructed.
  int role = GetParam();
  Game game{Account::Veteran, [this](Game& game) { demoteClient(game, role); }};
};

TEST_P(HallOfRole, ShowsOnlyTheControlsThatTheRoleMayUse) {
  // The pending request gives the panel an entry to show, whatever the client's own role.
  SecondPlayer newcomer(game);
  newcomer.Signed(UrlConstant::REQUEST_JOIN_GUILD, {{"club_id", kVeteranGuild}});
  openHall(game);
  // The expected values come from GuildRights, whose limits the table test pins. For role 3, for
  // example, the notify mark is shown but btnEdit is not.
  EXPECT_EQ(game.IsShown("btnRequestJoin/notify"), GuildRights::MayAnswerRequests(role));
  EXPECT_EQ(game.IsShown("btnEdit"), GuildRights::MayEdit(role));
  // Of the roles tested only the deputy gets here, since 3 and 4 may not edit.
  if (game.IsShown("btnEdit")) {
    game.Tap("btnEdit");
    EXPECT_FALSE(game.IsShown("btnInputName")) << "only the master renames";
    game.Back();
  }
  game.Tap("btnRequestJoin");
  game.Settle();
  // Even a plain member sees who has asked to join; only the button to accept is withheld.
  EXPECT_TRUE(game.IsShown("RequestJoinGuildItem"));
  EXPECT_EQ(game.IsShown("btnAccept"), GuildRights::MayAnswerRequests(role));
  EXPECT_EQ(game.IsShown("transRecruitBox"), GuildRights::MayRecruit(role));
  EXPECT_FALSE(game.IsShown("txtNone"));
}

TEST_P(HallOfRole, AnEmptyListOfRequestsSaysSo) {
  openHall(game);
  game.Tap("btnRequestJoin");
  game.Settle();
  EXPECT_FALSE(game.IsShown("RequestJoinGuildItem"));
  ASSERT_TRUE(game.IsShown("txtNone")) << "an empty panel without a word";
  // Roles 2 and 3 can answer requests and get one wording; role 4 gets the other.
  EXPECT_EQ(game.TextOf("txtNone"),
            Localised(GuildRights::MayAnswerRequests(role) ? "guild_requests_none" : "guild_requests_none_member"));
}

// Role 1 is left out: the seeded client is already the master, and demoteClient would leave the
// guild with two.
INSTANTIATE_TEST_SUITE_P(Roles, HallOfRole, testing::Values(2, 3, 4));

TEST(GuildHall, AKickWhileTheHallIsHiddenRaisesNoAlert) {
  Game game;
  openHall(game);
  // Hides the hall but keeps its object, as the last check confirms, so it is still there when the
  // kick notice arrives.
  router().HideGuildHall(false);
  game.Network().Push("guild", ServerCommand::MESSAGE_TO_USER_GUILD, {{"type", "kick_member"}});
  // Gives the pushed notice time to be handled; without these frames the missing alert would prove
  // nothing.
  game.Frames(3);
  EXPECT_TRUE(game.AlertText().empty());
  EXPECT_TRUE(router().GuildHall.Exists());
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST(GuildHall, OpensFromTheRequiredLevelOn) {
  Game game;
  const int required = GameConfig::RequireLevel().GetInt("guild").Value();
  // One level short is the nearest refusal. It must come from the client alone, so no request for
  // the guild's info may go out.
  UserInfo::Level = required - 1;
  game.Tap("Guild");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("require_level", required));
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_GUILD), 0);
  UserInfo::Level = required;
  openHall(game);
  // The refused tap added nothing, so the one request belongs to this opening.
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_GUILD), 1);
}

// The guild shop's event runs, so its button leaves the hall for the mall, which closes to the home screen.
TEST(GuildHall, TheShopButtonOpensTheGuildShopInTheMall) {
  Game game;
  openHall(game);
  game.Tap("btnShop");
  game.WaitUntil([] { return router().MallShop.IsOpen(); });
  game.Settle();
  EXPECT_FALSE(router().GuildHall.IsOpen());
  // The hall was closed on the way to the mall, so going back has to end on the home screen and
  // not in the hall.
  game.Back();
  game.WaitUntil([] { return !router().MallShop.IsOpen(); });
  EXPECT_TRUE(game.CanTap("Guild"));
}

}  // namespace
}  // namespace vorn
