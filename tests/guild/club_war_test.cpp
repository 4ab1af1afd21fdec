// The guild war: its lobby on the mode's connection, the search, the battle against a rival or the computer, and the
// standings, banner and reward table that follow.

#include <gmock/gmock.h>

#include <functional>

#include "boot/localised.h"
#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "guild/club_war/club_war_controller.h"
#include "guild/club_war/game_main_club_war.h"
#include "tests/guild/guild_test_support.h"
#include "tests/support/battle_player.h"
#include "tests/support/network/period_records.h"
#include "tests/support/network/scripted_peer.h"
#include "ui/widgets/number_image.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

constexpr const char* kZone = "club_war";

/// The tests' clock starts on a Tuesday morning; the war is fought at the weekend.
void atWeekend(Game& game) { game.Network().SkipServerTime(4 * 24 * 3600.0); }

JsonMap warSeason(Game& game, const std::string& account = kClientAccount) {
  return PeriodRecord(game.Sandbox().ReadDocument("accounts", account), "club_war");
}

void openLobby(Game& game) {
  game.Tap("Guild");
  game.WaitFor("btnClubWar");
  game.Settle();
  game.Tap("btnClubWar");
  // Before the season its panel covers the lobby.
  game.WaitUntil([&] { return game.IsShown("btnStart"); }, 30s, "the lobby");
  game.Settle();
}

/// Puts the first pet of the list into the first team, and starts it. Until it has attacked the team is not the
/// server's yet, and its start asks first.
void startSearch(Game& game, bool attackedBefore = false) {
  game.Tap("btnStart");
  game.WaitFor("Team1/Start");
  game.Tap("Team1");
  game.Tap(game.FindAll("PetSupport").front());
  game.Wait(0.3s);
  game.Tap("Team1/Start");
  if (attackedBefore) {
    EXPECT_EQ(game.AlertText(), "") << "a team that the server holds starts without asking";
  } else {
    EXPECT_EQ(game.AlertText(), Localised("confirm_attack_club_war"));
    game.ConfirmAlert();
  }
}

void search(Game& game) {
  startSearch(game);
  game.WaitFor("btnCancelSearch");
}

TEST(ClubWar, RankTiersAndTheBattleSummary) {
  for (const auto& [rank, tier] :
       {std::pair{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {10, 2}, {11, 3}, {50, 3}, {51, 4}, {100, 4}, {101, 5}}) {
    EXPECT_EQ(ClubWarController::TierOfRank(rank), tier) << rank;
  }
  const RealtimeObject log{{"win", "B"}};
  log.PutArray("users", RealtimeArray{RealtimeObject{{"display_name", "Ana"}, {"club_name", "Reds"}},
                                      RealtimeObject{{"display_name", "Bo"}, {"flag_icon", 4}}});
  const JsonMap summary = GameMainClubWar::parseLogToDataSendResult(log);
  EXPECT_EQ(summary.GetDictionary("left").GetString("status"), "");
  EXPECT_EQ(summary.GetDictionary("left").GetString("club_name"), "Reds");
  EXPECT_EQ(summary.GetDictionary("right").GetString("status"), "victory");
  EXPECT_EQ(summary.GetDictionary("right").GetInt("flag_icon"), 4);
  EXPECT_TRUE(GameMainClubWar::parseLogToDataSendResult(RealtimeObject{{"win", "A"}}).IsNullOrEmpty());
}

// Before the weekend the lobby counts down to the season and refuses to search.
TEST(ClubWar, BeforeTheSeasonTheStartIsRefused) {
  Game game(Account::Veteran);
  openLobby(game);
  EXPECT_EQ(game.Get<ClubWarController>()->CurrentState(), ClubWarController::State::NotStart);
  EXPECT_TRUE(game.Sees("Opens in"));
  game.TourPicture("club_war_next_season");
  game.Tap("btnOkNewSeason");
  game.Tap("btnStart");
  EXPECT_EQ(game.LastBubble(), Localised("not_time_arena_pvp"));
  EXPECT_EQ(game.Requests().Count(ServerCommand::SEARCH_CLUB_WAR), 0);
}

// A season's start or end may lie further off than an int's seconds reach: the lobby counts down to it from the longest
// time that it can show, rather than from a negative time that ends at once.
void expectFarOffCountdown(const std::function<void(Game&)>& prepare, const char* key, const char* countdown) {
  Game game(Account::Veteran, prepare);
  game.Network()
      .Edit(ServerCommand::LOGIN_OK,
            [key](const JsonMap& params) {
              const JsonMap data = params.GetDictionary("data");
              if (data.ContainsKey(key)) data.Set(key, data.GetLong("time") + int64_t{3'000'000'000});
            })
      .Always();
  openLobby(game);
  game.Wait(3s);
  EXPECT_THAT(game.TextOf(countdown), testing::HasSubstr("596523:1"));
}

TEST(ClubWar, ASeasonStartingFarOffCountsDownFromTheLongestTimeShown) {
  expectFarOffCountdown([](Game&) {}, "start_time", "txtTimeNewSeason");
}

TEST(ClubWar, ASeasonEndingFarOffCountsDownFromTheLongestTimeShown) {
  expectFarOffCountdown(atWeekend, "end_time", "txtTimeSeason");
}

// The fifth notice since the login answer also asks for the standings; a notice without both sides hides the banner.
TEST(ClubWar, NoticesShowTheBannerAndEveryFifthRefreshesTheStandings) {
  Game game(Account::Veteran, atWeekend);
  openLobby(game);
  const RealtimeObject side{{"status", "victory"}, {"full_name", "Ana"}, {"club_name", "Reds"}};
  for (int notice = 1; notice <= 5; ++notice) {
    game.Network().Push(kZone, ServerCommand::NOTIFY_END_GAME_CLUB_WAR, {{"left", side}, {"right", side}});
    game.Frames(3);
    EXPECT_EQ(game.Requests().Count(ServerCommand::GET_NEW_TOP_CLUB_WAR), notice == 5 ? 1 : 0) << notice;
  }
  game.Settle();
  EXPECT_TRUE(game.IsShown("clubWarResultEndGame"));
  game.Network().Push(kZone, ServerCommand::NOTIFY_END_GAME_CLUB_WAR, {{"left", side}});
  game.Frames(3);
  EXPECT_FALSE(game.IsShown("clubWarResultEndGame"));
}

// A player who began the season in another guild sees the war but may not fight it, even before it begins.
TEST(ClubWar, AChangeOfGuildInTheSeasonKeepsThePlayerOut) {
  Game game(Account::Veteran, [](Game& game) {
    atWeekend(game);
    game.Sandbox().PatchAccount([](const JsonMap& account) {
      SetPeriodRecord(account, "club_war", JsonMap{{"club_id", "3"}});
    });
  });
  openLobby(game);
  EXPECT_EQ(game.Get<ClubWarController>()->CurrentState(), ClubWarController::State::AnotherClub);
  game.Tap("btnStart");
  EXPECT_EQ(game.LastBubble(), Localised("cant_attack_cause_another_club"));
  EXPECT_FALSE(game.IsShown("Team1/Start"));
}

TEST(Tour, ClubWarAgainstTheComputer) {
  Game game(Account::Veteran, atWeekend);
  openLobby(game);
  game.Wait(1s);
  game.TourPicture("club_war_lobby");
  EXPECT_EQ(game.Requests().Count(ServerCommand::CANCEL_SEARCH_CLUB_WAR), 1) << "every login answer cancels";

  search(game);
  game.Wait(2s);
  game.TourPicture("club_war_search");
  game.Tap("btnCancelSearch");
  game.Settle();
  EXPECT_FALSE(game.IsShown("btnCancelSearch"));

  search(game);
  BattleScreenPlayer player(game);
  game.Wait(16s);
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  game.TourPicture("club_war_battle");
  player.GiveUp();
  player.WaitForResult();
  game.Settle();
  const JsonMap season = warSeason(game);
  EXPECT_EQ(game.Requests().Count(UrlConstant::END_GAME_CLUB_WAR), 1);
  const JsonList posted = game.Sandbox().ReadDocument("chat", std::string("club_") + kVeteranGuild).GetList("entries");
  ASSERT_GT(posted.Count(), 0) << "the battle's result card was refused";
  const JsonMap card = posted[posted.Count() - 1].AsMap();
  EXPECT_EQ(card.GetInt("type"), 10);
  EXPECT_EQ(card.GetDictionary("data").GetDictionary("left").GetString("full_name"), UserInfo::DisplayName);
  EXPECT_EQ(card.GetDictionary("data").GetDictionary("right").GetString("status"), "victory") << "the computer won";
  EXPECT_LT(season.GetInt("elo"), 1000);
  EXPECT_EQ(season.GetDictionary("turn").GetInt("turn_1"), 4);
  EXPECT_FALSE(game.IsShown("petStage")) << "the three teams choose no main pet, and an empty frame says nothing";
  game.TourPicture("club_war_result");
  player.LeaveResult();
  game.WaitFor("btnStart");
  game.Settle();
  EXPECT_EQ(UserInfo::EloClubWar, season.GetInt("elo").Value());

  game.Tap("btnReward");
  game.WaitFor("btnCloseReward");
  game.Wait(1s);
  game.TourPicture("club_war_rewards");
  for (const Ref<Node>& badge : game.FindAll("Ranks/imageTop")) {
    const Rect row = badge->Parent()->ScreenRect();
    for (const Ref<Image>& digit : badge->GetInChildren<NumberImage>()->rawImages) {
      if (!digit->IsActiveAndEnabled()) continue;
      const Rect rank = digit->GetNode()->ScreenRect();
      EXPECT_TRUE(row.Contains({rank.x, rank.y}) && row.Contains({rank.x + rank.width, rank.y + rank.height}))
          << "a rank out of its row";
      EXPECT_TRUE(badge->ScreenRect().Intersection(rank).Empty()) << "a rank over its badge";
    }
  }
  for (const Ref<Node>& words : game.FindAll("Ranks/txtDesc")) {
    EXPECT_LE(words->Get<Text>()->PreferredSize()->x, words->Size().x) << "a tier's words shrunk";
  }
  game.Back();
  game.Settle();
  EXPECT_FALSE(game.IsShown("btnCloseReward"));
  game.ExpectStockMatchesServer({"club_coin"});
}

/// A member of another guild, who searches by hand.
struct Rival {
  explicit Rival(Game& game) : player(game) {
    game.Sandbox().PatchDocument("guilds", "2", [&](const JsonMap& guild) {
      guild.GetList("members").Add(JsonMap{{"account", player.AccountId()}, {"role", 4}});
    });
    game.Sandbox().PatchDocument("accounts", player.AccountId(), [](const JsonMap& account) {
      account.GetDictionary("info").Set("club_id", "2").Set("club_name", "moonlit paws");
    });
    peer = std::make_unique<ScriptedPeer>(game.Sandbox(), kZone, player.AccountId());
  }

  void Search() {
    peer->Send(ServerCommand::SEARCH_CLUB_WAR,
               {{"team", 0}, {"line_up", RealtimeObject{{"main", RealtimeObject{{"pet_id", 5005}}}}}});
  }

  /// Answers the host as a client would, until the battle has begun; counts the battles, which the peer's log holds.
  void JoinBattle(Game& game) {
    ++battles;
    game.WaitUntil([&] {
      peer->Poll();
      return peer->Count(ServerCommand::CLIENT_LOAD_ASSET) >= battles;
    });
    peer->SendToRoom(ServerCommand::INIT_GAME);
    game.WaitUntil([&] {
      peer->Poll();
      return peer->Count(ServerCommand::INIT_GAME) >= battles;
    });
    peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  }

  int battles = 0;
  SecondPlayer player;
  std::unique_ptr<ScriptedPeer> peer;
};

// A rival of another guild concedes: the player's elo and guild's rise, and everyone in the zone sees the banner.
TEST(Tour, ClubWarAgainstAMemberOfAnotherGuild) {
  Game game(Account::Veteran, atWeekend);
  Rival rival(game);
  openLobby(game);
  search(game);
  rival.Search();
  BattleScreenPlayer player(game);
  rival.JoinBattle(game);
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  rival.peer->SendToRoom(ServerCommand::EXIT_GAME);
  player.WaitForResult();
  game.Settle();
  EXPECT_GT(warSeason(game).GetInt("elo"), 1000);
  EXPECT_EQ(game.Requests().Count(ServerCommand::NOTIFY_END_GAME_CLUB_WAR), 1);
  rival.peer->Poll();
  ASSERT_TRUE(rival.peer->Last(ServerCommand::NOTIFY_END_GAME_CLUB_WAR).has_value());
  EXPECT_EQ(rival.peer->Last(ServerCommand::NOTIFY_END_GAME_CLUB_WAR)->GetObject("left").GetString("status"),
            "victory");
  player.LeaveResult();
  game.WaitFor("btnStart");
  game.Wait(0.5s);
  EXPECT_GT(GuildDocument(game, kVeteranGuild).GetDictionary("club_war").Count(), 0);

  // The rival wins the next one; its notice shows the banner in the open lobby.
  rival.Search();
  game.Wait(0.5s);
  startSearch(game, true);
  rival.JoinBattle(game);
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  player.GiveUp();
  player.WaitForResult();
  player.LeaveResult();
  game.WaitFor("btnStart");
  game.Settle();
  rival.peer->Send(ServerCommand::NOTIFY_END_GAME_CLUB_WAR);
  game.WaitUntil([&] { return game.IsShown("clubWarResultEndGame"); }, 30s, "the banner");
  game.Wait(0.2s);
  game.TourPicture("club_war_banner");
}

/// The guild's rating in the season under way; the starting one before its first battle.
int guildElo(Game& game, const std::string& guild) {
  for (const auto& [week, season] : GuildDocument(game, guild).GetDictionary("club_war")) {
    return season.AsMap().GetInt("elo").Value();
  }
  return 1000;
}

// A rival whose game dies in the battle loses it: the player who stayed sees a won battle's result, reports it and
// leaves it for the lobby, and the two guilds' ratings and the two players' turns come out as a win and a loss.
TEST(ClubWar, ARivalWhoseGameDiesLosesAndThePlayerWhoStayedGoesOn) {
  Game game(Account::Veteran, atWeekend);
  Rival rival(game);
  openLobby(game);
  search(game);
  rival.Search();
  BattleScreenPlayer player(game);
  rival.JoinBattle(game);
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  rival.peer->Close();
  player.WaitForResult();
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::END_GAME_CLUB_WAR), 1);
  const JsonMap mine = warSeason(game);
  const JsonMap theirs = warSeason(game, rival.player.AccountId());
  EXPECT_GT(mine.GetInt("elo"), 1000);
  EXPECT_LT(theirs.GetInt("elo"), 1000) << "the leaver's loss was not counted";
  EXPECT_GT(guildElo(game, kVeteranGuild), 1000);
  EXPECT_LT(guildElo(game, "2"), 1000);
  EXPECT_EQ(mine.GetDictionary("turn").GetInt("turn_1"), 4);
  EXPECT_EQ(theirs.GetDictionary("turn").GetInt("turn_1"), 4);
  player.LeaveResult();
  game.WaitFor("btnStart");
  game.Settle();
  EXPECT_EQ(UserInfo::EloClubWar, mine.GetInt("elo"));
}

// A rival whose game dies while the battle loads: the player is told, goes back to the lobby, and has won.
TEST(ClubWar, ARivalWhoLeavesBeforeTheBattleBringsTheNoticeAndTheWin) {
  Game game(Account::Veteran, atWeekend);
  Rival rival(game);
  openLobby(game);
  search(game);
  rival.Search();
  game.WaitUntil([&] {
    rival.peer->Poll();
    return rival.peer->Count(ServerCommand::CLIENT_LOAD_ASSET) > 0;
  });
  rival.peer->Close();
  game.WaitUntil([&] { return !game.AlertText().empty(); }, 60s, "the notice");
  EXPECT_EQ(game.AlertText(), Localised("rival_quit_game"));
  game.ConfirmAlert();
  game.WaitFor("btnStart", 60s);
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::END_GAME_CLUB_WAR), 0) << "nothing to report: the host paid it";
  EXPECT_GT(warSeason(game).GetInt("elo"), 1000);
  EXPECT_LT(warSeason(game, rival.player.AccountId()).GetInt("elo"), 1000);
  EXPECT_GT(guildElo(game, kVeteranGuild), 1000);
  EXPECT_EQ(UserInfo::EloClubWar, warSeason(game).GetInt("elo"));
}

}  // namespace
}  // namespace vorn
