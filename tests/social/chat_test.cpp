/*
 * Feeds chat records to the running game and checks the cards, badges, input and clocks that
 * result. The Chat fixture is itself a Game with two directions: say types a line and sends it as
 * the player would, while hear builds a record and hands it straight to ChatNotices, as if it had
 * arrived. The server clock ties them together, since it stamps heard records and measures the
 * pause between posts. Some tests also cover which screens hide the panel's handle, and the last
 * one takes pictures of the various cards.
 */
#include <gmock/gmock.h>

#include "app/main_game_controller.h"
#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "net/realtime/sfs_chat.h"
#include "social/chat/chat_controller.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using enum Enums::TypeChat;

struct Chat : testing::Test, Game {
  // The handle btnCollapse opens the panel; the half second lets it finish moving before anything
  // in it is used.
  void open() {
    Tap("btnCollapse");
    Wait(0.5s);
  }

  void say(const std::string& text) {
    Type("inputField", text);
    PressKey(Key::Enter);
    // Taken before Settle, which lets time pass, so that sums on the seconds left start from the
    // moment of sending.
    saidAt = GameStatic::SERVER_TIME;
    Settle();
  }

  // Starts from a stock sender and lets members add to or replace its fields. The type and channel
  // are put last, so the arguments win over members, while time_created is filled in only when
  // members lacks it. Text without JSON braces around it will not do for members.
  void hear(Enums::TypeChat kind, std::string_view members, ChatChannel channel = ChatChannel::All) {
    const RealtimeObject record = RealtimeObject::FromJsonText(
        R"({"sender": "Mira", "user_id": "77", "server_id": 1, "level": 12, "avatar_id": 5001})");
    for (const auto& [key, value] : RealtimeObject::FromJsonText(members)) record.Put(key, value);
    record.PutInt("type", static_cast<int>(kind)).PutInt("channel", static_cast<int>(channel));
    if (!record.ContainsKey("time_created")) record.PutLong("time_created", GameStatic::SERVER_TIME);
    ChatNotices::OnReceivedMessage(record);
    Frames(2);
  }

  // Uses one string as both id and name, so a later update can address the guild by the name seen
  // in the test. It starts with 18 of 20 members. The doubled braces are literal ones for fmt.
  void hearRecruitment(const std::string& guild) {
    hear(JoinClub,
         fmt::format(R"({{"data": {{"content": "We play every evening.", "info_guild": {{"id": "{0}", "name": "{0}",
      "quantity": 18, "max_quantity": 20, "flag_icon": 2, "flag_pattern": 3, "flag_color": 6}}}}}})",
                     guild));
  }

  size_t cards(const char* name) { return FindAll(name).size(); }

  /// The server time of the last `say`'s send.
  int64_t saidAt = 0;
};

TEST_F(Chat, ShowsTheEchoLiterallyAndKeepsTenSecondsBetweenPosts) {
  open();
  const std::string text = "Xin chào 🦊 <color=#f00>đỏ</color>";
  say(text);
  // Copied because the next say overwrites saidAt, even when its line is refused.
  const int64_t sent = saidAt;
  EXPECT_EQ(TextOf("ChatInfoMe/txtMessage"), text);
  Wait(3s);
  say("again");
  // A second try 3 seconds after the first gives sent + 10 - (sent + 3) = 7 seconds left.
  EXPECT_EQ(LastBubble(), Localised("message_so_fast", sent + 10 - saidAt)) << "the seconds left of the ten";
  // Brings the total to ten seconds since the first line, not since the refused one: a refusal
  // must not start the wait again.
  Wait(7s);
  Tap("btnEmoji");
  Tap("Emoji3");
  Settle();
  EXPECT_TRUE(IsShown("skeletonEmoji"));
  // The refused draft stays in the input field and is not lost by sending an emoji.
  EXPECT_EQ(TextOf("inputField/valueText"), "again");

  Back();
  Wait(0.5s);
  EXPECT_FALSE(ChatNotices::IsExpanded());
  EXPECT_EQ(AlertText(), "");
}

// The server passes a line on only as the channel's pace lets it, and tells its sender alone when it held one back.
TEST_F(Chat, TellsThePlayerOfALineThatTheServerHeldBack) {
  open();
  const size_t before = cards("ChatInfoMe") + cards("ChatInfoOther");
  // Such a record has no sender or message, just the channel and the flag, so it must become a
  // bubble and leave the number of cards unchanged.
  ChatNotices::OnReceivedMessage(RealtimeObject{{"channel", 1}, {"held_back", true}});
  Frames(2);
  EXPECT_EQ(LastBubble(), Localised("chat_held_back"));
  EXPECT_EQ(cards("ChatInfoMe") + cards("ChatInfoOther"), before) << "the word was shown as a line";
}

TEST_F(Chat, OtherChannelsOnlyLightBadgesAndALoginStartsOverOnAll) {
  hear(Normal, R"({"message": "for the guild", "guild_name": "Night Owls"})", ChatChannel::Club);
  EXPECT_TRUE(IsShown("notifyNew"));
  open();
  EXPECT_EQ(cards("dicNotifyChannel"), 1u);
  EXPECT_FALSE(Sees("for the guild"));
  Tap("ChatController/tabs#2");
  EXPECT_TRUE(Sees("for the guild"));
  // In the guild's own tab the line is shown without the guild's name.
  EXPECT_FALSE(Sees("Night Owls"));

  // This tab has no input field, so the field's return after InitChat shows that the chat went
  // back to a channel that can be written in.
  Tap("ChatController/tabs#0");
  EXPECT_FALSE(IsShown("transformInput"));
  // Four seconds ahead, to tell a clock taken from the login data from one that merely stood
  // still.
  const int64_t later = GameStatic::SERVER_TIME + 4;
  MainGameController::Instance().InitChat({{"time", later}, {"time_hell_gate", RealtimeObject{{"end_time", 99}}}});
  EXPECT_TRUE(IsShown("transformInput"));
  EXPECT_EQ(GameStatic::SERVER_TIME, later);
  EXPECT_EQ(GameStatic::END_TIME_HELL_GATE, 99);
}

TEST_F(Chat, AnAbsurdTimeInAnAnswerLeavesTheClocksAsTheyWere) {
  const int64_t now = GameStatic::SERVER_TIME;
  // The largest value, a negative one and the first value past the accepted limit. Each goes in by
  // three ways: the server time answer, the login data and a message's own time_created.
  for (const int64_t absurd : {INT64_MAX, int64_t{-1}, GameStatic::LATEST_TIME + 1}) {
    SCOPED_TRACE(absurd);
    Network().Replace(ServerCommand::GET_SERVER_TIME, JsonMap{{"time", absurd}});
    SFSChat::API->GetServerTime();
    Settle();
    MainGameController::Instance().InitChat({{"time", absurd}, {"time_club_war", RealtimeObject{{"time", absurd}}}});
    hear(Normal, fmt::format(R"({{"message": "late", "time_created": {}}})", absurd));
    // The clock runs on during the test, so it is allowed a minute's drift instead of having to
    // stand still.
    EXPECT_LT(GameStatic::SERVER_TIME - now, 60);
    EXPECT_LT(GameStatic::NOW_TIME_CLUB_WAR, GameStatic::LATEST_TIME);
    // Advances the clocks with whatever the round left in them; adding to a stored INT64_MAX would
    // overflow.
    GameStatic::AdvanceClocks();
  }
}

TEST_F(Chat, KeepsTheLatestRecordsAndHidesACardThatCannotBeFilled) {
  // The <= sends one record more than the limit: with a limit of 100, #0# to #100# are 101 records
  // and the oldest has to go. The closing # keeps #10# from matching inside #100#.
  for (int i = 0; i <= ChatNotices::LIMIT_CHAT; ++i) hear(Normal, fmt::format(R"({{"message": "#{}#"}})", i));
  open();
  EXPECT_EQ(cards("ChatInfoOther"), 100u);
  // No pet has this id, so the card cannot be filled. It must stay hidden without disturbing the
  // lines around it.
  hear(SharePet, R"({"data": {"pet_id": -5}})");
  EXPECT_FALSE(IsShown("ChatSharePetOther"));
  EXPECT_TRUE(Sees("#100#"));
}

TEST_F(Chat, ARecruitmentCardKeepsItsOwnGuildsRequest) {
  // Only a player without a guild is offered to join one.
  UserInfo::SetClubId("");
  open();
  hearRecruitment("Owls");
  // An empty answer lets the join request succeed, which turns the button of the Owls' card into a
  // cancel button.
  Network().Replace(UrlConstant::REQUEST_JOIN_GUILD, JsonMap::New());
  Tap("btnJoin");
  Settle();
  hearRecruitment("Foxes");
  hearRecruitment("Foxes");
  // A recruitment without any guild data, to see that it does not upset the cards beside it.
  hear(JoinClub, "{}");
  ChatNotices::OnUpdateNotifyGuild({{"club_id", "Owls"}, {"value_change", 1}});
  // Leaving the channel and coming back makes the cards show their records again, so the request
  // and the new member count must survive that.
  for (const char* tab : {"ChatController/tabs#0", "ChatController/tabs#1"}) Tap(tab);
  EXPECT_EQ(cards("ChatJoinClub"), 3u);
  // 18 members plus the change of 1 gives 19, on the Owls' card that was heard first.
  EXPECT_EQ(TextOf("ChatJoinClub#0/txtMember"), "19/20");
  EXPECT_TRUE(IsShown("ChatJoinClub#0/btnCancel"));
  // Exactly one cancel button: the request must not spread to the Foxes' cards.
  EXPECT_EQ(cards("ChatJoinClub/btnCancel"), 1u);
}

TEST_F(Chat, TheClosedPanelsHandleLiesUnderOtherScreensAndPopups) {
  // Shows that the handle can be tapped in the bare town, so each later refusal is down to the
  // screen on top.
  EXPECT_TRUE(CanTap("btnCollapse"));
  Tap("Shop/Button");
  WaitFor("MallShopLayout/togShopAnniversary");
  EXPECT_FALSE(CanTap("btnCollapse")) << "it would lie over the mall's tabs";
  Back();
  Settle();
  open();
  EXPECT_FALSE(CanTap("HomeLayout/Shop/Button")) << "the open panel covers the town";
  Tap("ChatController/btnClose");
  Wait(0.5s);
  // An assertion that stops the test, since the checks below mean nothing if the handle does not
  // come back after closing.
  ASSERT_TRUE(CanTap("btnCollapse"));
  Tap("Inbox");
  WaitFor("MailBoxLayout/btnClose");
  EXPECT_FALSE(CanTap("btnCollapse")) << "a popup's dim covers it";
  Tap("MailBoxLayout/btnClose");
  Settle();
  // Screens drawn through a camera lie under every overlay canvas; the handle must lie under them all the same.
  Tap("Campaign/Button");
  WaitFor("buttonMap");
  Wait(1s);
  EXPECT_FALSE(CanTap("btnCollapse")) << "it would lie over the campaign lobby";
  Back();
  WaitFor("Guild");
  Settle();
  EXPECT_TRUE(CanTap("btnCollapse")) << "back in the town";
  Tap("Guild");
  WaitFor("btnBoss", 10s);
  Settle();
  EXPECT_FALSE(CanTap("btnCollapse")) << "it would lie over the guild hall";
}

// Adds nothing to Chat; GoogleTest takes the suite name from the fixture class, so this puts the
// picture test under Tour with the same helpers.
struct Tour : Chat {};

TEST_F(Tour, Chat) {
  open();
  hear(Normal,
       R"({"message": "Does anybody know how to beat the boss of the second map?", "guild_name": "Night Owls"})");
  say("Bring a water pet!");
  hear(Emoji, R"({"message": "10"})");
  TourPicture("chat");

  ChatNotices::OnSharePet(5005, ChatChannel::All);
  // Leaves ten seconds between the two shares, the same gap that the first test checks between
  // posts.
  Wait(10s);
  const auto pet = [](int id) { return GameUtilities::GetUserPetById(id)->ToDictionary(); };
  ChatNotices::OnShareTeam({{"1", pet(5001)}, {"main", pet(5005)}, {"2", pet(5002)}}, ChatChannel::All, 12345);
  Wait(4s);
  hearRecruitment("Night Owls");
  TourPicture("chat_shares");

  // One text serves five kinds of card, so the entries carry the same value under two names, such
  // as name and full_name or damage and total_damage.
  const char* ranking =
      R"({"data": {"id": 5002, "boss_id": 5002, "node": 7, "star": 3, "level": 40, "season": 1, "rank": 12,
    "top": [{"name": "Mira", "full_name": "Mira", "damage": "91,200", "total_damage": "91,200", "elo": 2100, "user_elo": 2100},
            {"name": "Bảo", "full_name": "Bảo", "damage": "7,050", "total_damage": "7,050", "elo": 1400, "user_elo": 1400}]}})";
  for (const auto kind : {NotifyBoss, NotifyArenaPVE, NotifyArenaPVP}) hear(kind, ranking);
  TourPicture("chat_rankings");
  for (const auto kind : {WorldBoss, ClubWar}) hear(kind, ranking);
  // Only the left side carries a status, and the two flags differ in icon, pattern and colour, so
  // a mix-up of the sides would show in the picture.
  hear(ResultGameClubWar, R"({"data": {
    "left": {"status": "victory", "full_name": "Mira", "club_name": "Night Owls", "flag_icon": 3, "flag_pattern": 1, "flag_color": 7},
    "right": {"full_name": "Bảo", "club_name": "Red Foxes", "flag_icon": 17, "flag_pattern": 2, "flag_color": 1}}})");
  TourPicture("chat_guild_war");
}

}  // namespace
}  // namespace vorn
