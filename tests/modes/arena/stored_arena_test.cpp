// The arena against stored teams, as a player meets it.

#include <gmock/gmock.h>

#include "app/main_game_controller.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/screen/game_main_basic.h"
#include "boot/localised.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/elements.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "modes/arena/arena_challenge_helper.h"
#include "tests/support/battle_player.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

// Reads the account from the sandbox at the moment of the call, so the expectations weigh what the
// server holds against what the client keeps in UserInfo. Call it after the step under test.
JsonMap arenaState(Game& game) { return game.Sandbox().ReadAccount().GetDictionary("features").GetDictionary("arena"); }

/// The first visit opens the arena's help.
void closeFirstHelp(Game& game) {
  game.WaitFor("HelpController/btnClose");
  game.Tap("HelpController/btnClose");
  game.Settle();
}

// Goes from the home screen to the arena's lobby and returns once btnStart is there. It suits an
// account whose lobby shows btnStart straight after the help. The test without a defence team
// meets a line-up there instead, so it walks these steps itself.
void openLobby(Game& game) {
  game.Tap("Arena/Button");
  game.Tap("arena_pve");
  // The first visit's help comes over the lobby as it opens, behind the lobby's own wait.
  closeFirstHelp(game);
  game.WaitFor("ArenaController/Start/btnStart");
}

/// Taps the start and the line-up's fight, and waits for the battle.
void startBattle(Game& game, BattleScreenPlayer& player) {
  game.Tap("btnStart");
  // The line-up opens between the lobby and the battle, so its button has to be waited for before
  // the tap.
  game.WaitFor("btnOkay");
  game.Tap("btnOkay");
  player.WaitForBattle();
}

// Walks the lobby, the rankings and the rewards in one visit. The request counts add up from step
// to step, so a later count includes the earlier requests.
TEST(Tour, StoredTeamArena) {
  Game game;
  openLobby(game);
  game.Wait(0.5s);
  game.TourPicture("arena_lobby");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_ARENA), 1);

  game.Tap("btnTopAll");
  game.Settle();
  game.Tap("btnTopAll");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_TOP_ALL_ARENA), 1) << "the world's tab shown twice asks once";
  EXPECT_THAT(game.TextOf("Ranking/txtName"), testing::HasSubstr("(S1)"));
  game.TourPicture("arena_world_ranking");
  // Going to the server's tab and back asks for the world's list again, which takes the count from
  // 1 to 2: the list is reused only while its tab stays chosen.
  game.Tap("btnTopServer");
  game.Tap("btnTopAll");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_TOP_ALL_ARENA), 2);

  game.Tap("btnGift");
  game.Settle();
  game.WaitFor("ToggleWeek");
  game.TourPicture("arena_rewards");
  game.Tap("ToggleWeek");
  EXPECT_EQ(game.TextOf("txtRewardTitle"), Localised("week_reward"));
  game.Back();
  EXPECT_FALSE(game.IsShown("ToggleWeek"));
  EXPECT_TRUE(game.IsShown("btnStart")) << "the back key closed the panel, not the lobby";
  game.Back();
  game.WaitFor("Arena/Button");
}

// A defeat that pays makes room above its shortcuts for the rewards, and one that pays nothing puts the shortcuts in
// their place.
TEST(StoredArena, ALostBattleMakesRoomForItsRewardsAndALostCampaignBattleDoesNot) {
  Game game;
  BattleScreenPlayer player(game);
  const auto shortcutsAfterDefeat = [&] {
    // ASSERT_TRUE cannot stand here: on failure it returns without a value, and this lambda
    // returns the shortcuts' height.
    EXPECT_TRUE(player.WaitForMyTurn());
    player.GiveUp();
    player.WaitForResult();
    game.Settle();
    // Screen units grow upwards.
    return game.Get("EndGameResult/btnSummon")->ScreenRect().Center().y;
  };
  openLobby(game);
  startBattle(game, player);
  const float paid = shortcutsAfterDefeat();
  player.LeaveResult();
  game.WaitFor("ArenaController/Start/btnStart");
  game.Settle();
  // The campaign battle is launched from home, so the lobby is closed and the home button awaited
  // first.
  game.Back();
  game.WaitFor("Arena/Button");

  player.LaunchStage(2, 5);
  const float unpaid = shortcutsAfterDefeat();
  // The margin of 20 keeps a tiny shift from counting as room made: with the unpaid shortcuts at
  // 200, the paid ones must stand below 180.
  EXPECT_LT(paid, unpaid - 20) << "the shortcuts of a paid defeat stand lower, below its rewards";
}

// Sends the same team twice, first refused and then accepted, and reads the server's account after
// each try.
TEST(StoredArena, SavesADefenceTeamAndARefusalChangesNothing) {
  Game game;
  openLobby(game);
  // The refusal is spent on the first save, so the second tap on btnOkay reaches the sandbox and
  // is stored.
  game.Network().Refuse(UrlConstant::SET_LINE_UP_DEFEND_ARENA, 0, "wrong_data", JsonMap{});
  game.Tap("btnDefence");
  game.WaitFor("btnOkay");
  game.Tap("btnOkay");
  game.Settle();
  EXPECT_EQ(game.AlertText(), Localised("wrong_data"));
  game.ConfirmAlert();
  // 5005 is the pet the account held before the save. The line-up stays open after the refusal,
  // which is why btnOkay can be tapped again below.
  EXPECT_EQ(arenaState(game).GetDictionary("defence").GetInt("main"), 5005);

  game.Tap("btnOkay");
  game.Settle();
  EXPECT_FALSE(game.IsShown("btnOkay"));
  // The team travels as JSON text inside the request's "data" field, so it has to be parsed before
  // its keys can be looked up.
  const JsonMap saved =
      JsonValue::Parse(game.Requests().Last(UrlConstant::SET_LINE_UP_DEFEND_ARENA).GetString("data")).AsMap();
  EXPECT_FALSE(saved.GetDictionary("main").ContainsKey("id"));
  EXPECT_EQ(saved.GetDictionary("main").GetInt("avatar_id"), UserInfo::AvatarId);
  EXPECT_EQ(arenaState(game).GetDictionary("defence").GetInt("main"), UserInfo::PetId);
}

// The account is patched to an empty defence map before the test begins to tap. The lobby then
// answers with a line-up, known by its btnOkay, and one back key must close both that and the
// lobby behind it.
TEST(StoredArena, ALobbyWithoutADefenceTeamAsksForOneAndClosingItLeaves) {
  Game game(Account::Veteran, [](Game& game) {
    game.Sandbox().PatchAccount([](const JsonMap& account) {
      account.GetDictionary("features").GetDictionary("arena").Set("defence", JsonMap::New());
    });
  });
  game.Tap("Arena/Button");
  game.Tap("arena_pve");
  closeFirstHelp(game);
  game.WaitFor("btnOkay");
  game.Back();
  game.WaitFor("Arena/Button");
  EXPECT_FALSE(MainGameController::Instance().arenaController.IsOpen());
}

// The edited answer ends the season 5 seconds after it arrives and starts the next one 100 seconds
// after it arrives. The lobby has to pass from the one state to the other by its own clock,
// without being reopened.
TEST(StoredArena, TheNextSeasonCountsFromWhenTheLobbyLearnedOfIt) {
  Game game(Account::Veteran, [](Game& game) {
    game.Network()
        .Edit(UrlConstant::GET_INFO_ARENA,
              [](const JsonMap& envelope) {
                envelope.GetDictionary("data").Set("time_reset", 5).Set("time_next_season", 100);
              })
        .Always();
  });
  openLobby(game);
  EXPECT_TRUE(game.CanTap("btnStart"));
  // Six seconds outlast the 5 of time_reset, so the season is over by the next check. The check
  // that btnStart can be tapped must come before this wait.
  game.Wait(6s);
  // The prefix accepts 90 to 99 seconds left. The expected 94 reads 00:01:34, which leaves a few
  // seconds for a slow opening, while an untouched 100 would read 00:01:40 and fail.
  EXPECT_THAT(game.TextOf("txtTimer"), testing::HasSubstr("00:01:3")) << "100 seconds less the 6 that have passed";
  EXPECT_FALSE(game.Find("btnStart")->Get<Button>()->Interactable()) << "no battle starts between seasons";
}

TEST(StoredArena, BuysTicketsForGems) {
  Game game;
  openLobby(game);
  const int tickets = UserInfo::ArenaTicket.Value();
  game.Tap("btnBuyTicket");
  game.WaitFor("inputQuantity");
  // The quantity starts at 1, so two taps on plus make 3.
  game.Tap("holdButtonPlus");
  game.Tap("holdButtonPlus");
  game.Tap("btnConfirm");
  game.Settle();
  // The same gain of 3 is checked in the client's data, on the label and in the sandbox, since any
  // of them could be left behind by itself.
  EXPECT_EQ(UserInfo::ArenaTicket, tickets + 3);
  EXPECT_EQ(game.TextOf("txtTicket"), std::to_string(tickets + 3));
  EXPECT_EQ(game.Sandbox().Count("ticket_arena"), tickets + 3);
  game.ExpectStockMatchesServer();
}

// Fights three battles in one game: a win, a defeat, and a defeat whose report is refused. The elo
// is noted again before each, so every comparison covers one battle only.
TEST(StoredArena, BeatsAStoredTeamAndThenLosesToOne) {
  Game game;
  BattleScreenPlayer player(game);
  openLobby(game);
  const int eloBefore = UserInfo::ArenaElo.Value();
  startBattle(game, player);
  // The rivals can be weakened only once the battle is up, because startBattle is what brings
  // their fighters into the rules. With 1 hp each, they fall fast enough for a sure win.
  for (const auto& rival : player.Rules().ListTeamB) rival->Hp = 1;
  EXPECT_TRUE(player.PlayToResult());
  game.Settle();
  game.TourPicture("arena_victory");
  EXPECT_GT(UserInfo::ArenaElo, eloBefore);
  EXPECT_EQ(UserInfo::ArenaElo, arenaState(game).GetInt("elo").Value());
  EXPECT_EQ(game.Requests().Last(UrlConstant::END_GAME_ARENA).GetInt("win"), 1);
  EXPECT_FALSE(JsonValue::Parse(game.Requests().Last(UrlConstant::END_GAME_ARENA).GetString("data"))
                   .AsMap()
                   .ContainsKey("userId"));
  player.LeaveResult();
  game.WaitFor("ArenaController/Start/btnStart");
  game.Settle();

  const int eloAfterWin = UserInfo::ArenaElo.Value();
  startBattle(game, player);
  ASSERT_TRUE(player.WaitForMyTurn());
  player.GiveUp();
  player.WaitForResult();
  game.Settle();
  game.TourPicture("arena_defeat");
  EXPECT_TRUE(game.IsShown("EndGameResult/btnSummon"));
  EXPECT_GT(player.RewardsClearOfShortcuts(), 0) << "a lost battle pays too";
  EXPECT_LT(UserInfo::ArenaElo, eloAfterWin);
  EXPECT_EQ(UserInfo::ArenaElo, arenaState(game).GetInt("elo").Value());
  player.LeaveResult();
  game.WaitFor("ArenaController/Start/btnStart");
  game.Settle();
  EXPECT_EQ(UserInfo::ArenaTicket, game.Sandbox().Count("ticket_arena"));
  game.ExpectStockMatchesServer({"arena_coin"});

  // The refusal is set before the battle starts, so that it is waiting when the battle's end is
  // reported.
  game.Network().Refuse(UrlConstant::END_GAME_ARENA);
  const int eloBeforeRefusal = UserInfo::ArenaElo.Value();
  startBattle(game, player);
  ASSERT_TRUE(player.WaitForMyTurn());
  player.GiveUp();
  // The alert comes only after the report has been answered, so the test polls for its text for up
  // to 30 seconds.
  game.WaitUntil([&] { return !game.AlertText().empty(); }, 30s, "the refusal");
  EXPECT_EQ(game.AlertText(), Localised("wrong_data"));
  game.ConfirmAlert();
  player.WaitForResult();
  // Neither side may move the elo on a refused report, although the result screen still opens once
  // the alert is confirmed.
  EXPECT_EQ(UserInfo::ArenaElo, eloBeforeRefusal);
  EXPECT_EQ(arenaState(game).GetInt("elo"), eloBeforeRefusal);
}

/// A rival's guardian of the greatest id has no card: the battle is fought without its picture.
TEST(StoredArena, ARivalsGuardianOfTheGreatestIdStillLetsTheBattleStart) {
  Game game;
  BattleScreenPlayer player(game);
  openLobby(game);
  // The edit is in place before btnStart is tapped, so the rival that is found already carries the
  // guardian.
  game.Network().Edit(UrlConstant::FIND_RIVAL_ARENA_VER_2, [](const JsonMap& answer) {
    answer.GetDictionary("data").GetDictionary("line_up").Set(
        "guardian", JsonMap{{"guardian_id", std::numeric_limits<int>::max()}, {"level", 1}});
  });
  startBattle(game, player);
  // Reaching the player's turn shows that the battle loaded and began despite the guardian.
  ASSERT_TRUE(player.WaitForMyTurn());
  player.GiveUp();
  player.WaitForResult();
}

/// The ladder's best elo, its track and its rank labels stand apart, and no gift's button reaches into another cell.
void expectLadderLaidOut(Game& game) {
  // Finds a node by name, climbs depth parents and returns that ancestor's screen rectangle. Depth
  // 2 gives the grandparent, so moving a label to another level of the layout means changing its
  // number here.
  const auto plateOf = [&](const char* number, int depth) {
    Ref<Node> plate = game.Get(number);
    while (depth-- > 0) plate = plate->Parent();
    return plate->ScreenRect();
  };
  const Rect track = game.Get("maskMain")->Parent()->ScreenRect();
  EXPECT_TRUE(plateOf("eloBar", 2).Intersection(track).Empty()) << "the best elo under the track";
  for (const char* rank : {"elo19", "elo16", "elo13", "elo10", "elo7"}) {
    EXPECT_TRUE(plateOf(rank, 3).Intersection(track).Empty()) << rank << " over the track";
  }
  // The column beside the track is a key, not a row of buttons: each elo stands by the crest of the rank it reaches.
  for (const auto& [rank, elo] :
       {std::pair{"elo19", 8000}, {"elo16", 6400}, {"elo13", 5000}, {"elo10", 3600}, {"elo7", 2600}}) {
    const Ref<Node> line = game.Get(rank)->Parent()->Parent()->Parent();
    // The crest is taken to be the first image found under the line, so an image placed ahead of
    // it would be compared instead.
    const Ref<Image> first = line->GetInChildren<Image>();
    ASSERT_TRUE(first) << rank;
    EXPECT_EQ(first->GetSprite().Name(), GameUtilities::GetNameSpriteEloIcon(elo)) << rank;
  }
  for (const char* hanging : {"btnReceive", "pricePanel", "pricePanel2"}) {
    for (const Ref<Node>& part : game.FindAll(hanging)) {
      for (const Ref<Node>& cell : game.FindAll("imgBgFrame")) {
        // A part and the frame of its own cell share a parent, and there an overlap is expected.
        // The other pairs must not touch.
        if (part->Parent() == cell->Parent()) continue;
        EXPECT_TRUE(part->ScreenRect().Intersection(cell->ScreenRect()).Empty()) << hanging << " in another cell";
      }
    }
  }
}

// Starts with a best elo of 1450, which lies above the two milestones handled here, 1100 and 1200,
// so neither is held back by the player's elo.
TEST(Tour, StoredTeamArenaMilestones) {
  Game game(Account::Veteran, [](Game& game) {
    game.Sandbox().PatchAccount([](const JsonMap& account) {
      account.GetDictionary("features").Set("records", JsonMap{{"best_elo_arena", 1450}});
    });
  });
  openLobby(game);
  // The ladder's data is requested and settled before btnProgress opens the panel.
  MainGameController::Instance().GetDataArenaChallenge();
  game.Settle();
  game.Tap("btnProgress");
  game.WaitFor("ArenaChallengeLayout");
  game.Settle();
  game.TourPicture("arena_milestones");
  expectLadderLaidOut(game);

  const int64_t gems = UserInfo::Gem.Value();
  // The second free gift is tried before the first on purpose: gifts are received in order, so
  // this tap gives only a bubble. The next tap takes the first one, at 1100.
  game.Tap(game.FindAll("giftItemFree/btnReceive").at(1));
  EXPECT_EQ(game.LastBubble(), Localised("receive_landmark_gift_before"));
  game.Tap(game.FindAll("giftItemFree/btnReceive").at(0));
  game.Settle();
  // Index 1 is the bonus at 1200. It costs gems, so an alert has to be confirmed before it is
  // given.
  game.Tap(game.FindAll("giftItemBonus/btnMaskClick").at(1));
  game.ConfirmAlert();
  game.Settle();
  EXPECT_LT(UserInfo::Gem, gems);
  EXPECT_EQ(ArenaChallengeHelper.GetChallengeDataByID(1100).Status, Enums::StatusReceive::Done);
  EXPECT_EQ(ArenaChallengeHelper.GetChallengeDataByID(1200).StatusBonus, Enums::StatusReceive::Done);
  game.ExpectStockMatchesServer({"arena_coin"});
}

TEST(Tour, ArenaMenu) {
  Game game;
  MainGameController::Instance().ShowArenaMenu();
  game.WaitFor("btnArenaPVE");
  game.Settle();
  game.TourPicture("arena_menu");

  // Integer division drops the time of day: 200000 / 86400 is 2, and 2 * 86400 gives 172800, the
  // start of that day. Hour 17 then becomes 172800 + 61200 = 234000.
  const int64_t day = GameStatic::SERVER_TIME / 86400 * 86400;
  // Both hours lie outside the time when the arena between players is open, one in the afternoon
  // and one late in the evening.
  for (const int hour : {17, 23}) {
    GameStatic::SERVER_TIME = day + hour * 3600;
    game.Tap("btnArenaPVP");
    EXPECT_EQ(game.LastBubble(), "Chưa đến giờ") << hour;
  }
  // The client turns the player away by its own clock, without asking the server.
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_ARENA_PVP), 0);
  game.Tap("btnArenaPVE");
  closeFirstHelp(game);
  game.WaitFor("ArenaController/Start/btnStart");
  EXPECT_FALSE(game.IsShown("btnArenaPVE"));
}

}  // namespace
}  // namespace vorn
