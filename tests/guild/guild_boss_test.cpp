// The guild boss: the panel of the hall, its fights on the guild's connection, and the kill notice.

#include <gtest/gtest.h>

#include <cstdlib>

#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/board/piece_controller.h"
#include "battle/screen/fight_wait.h"
#include "battle/screen/fighter/pet_support_extra.h"
#include "battle/screen/game_main_basic.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "engine/scene/camera.h"
#include "guild/guild_boss/game_main_club_boss.h"
#include "guild/guild_boss/guild_boss_controller.h"
#include "tests/guild/guild_test_support.h"
#include "tests/support/battle_player.h"
#include "tests/support/held_fight.h"
#include "tests/support/network/board_moves.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

JsonMap bossOfGuild(Game& game) { return GuildDocument(game, kVeteranGuild).GetDictionary("boss"); }

void openBossPanel(Game& game) {
  game.Tap("Guild");
  game.WaitFor("btnInfo");
  game.Settle();
  game.Tap("btnBoss");
  game.WaitFor("canvasSelectBoss");
  game.Settle();
}

/// The current node is the first one that can be chosen.
void chooseCurrentNode(Game& game) {
  for (const Ref<Node>& node : game.FindAll("btnNode")) {
    if (game.CanTap(node) && node->Parent()->Find("notify")) {
      game.Tap(node);
      game.WaitFor("canvasInfoBoss");
      return;
    }
  }
  FAIL() << "no node to choose";
}

/// Under the line-up while it is open.
bool showsFighter(Game& game) {
  return game.Get<GuildBossController>()
      ->GetNode()
      ->Find("transformController/canvasInfoBoss/Boss/transformUserFighting")
      ->ActiveInTree();
}

void fight(Game& game) {
  game.Tap("btnFight");
  game.WaitFor("btnOkay");
  game.Tap("btnOkay");
}

TEST(GuildBoss, PagesAndPercents) {
  for (const auto& [node, first] : {std::pair{0, 1}, {1, 1}, {8, 1}, {9, 9}, {16, 9}, {17, 17}}) {
    EXPECT_EQ(GuildBossController::FirstNodeOfPage(node), first) << node;
  }
  EXPECT_EQ(GuildBossController::PercentOfHp(1, 1'000'000), 1);
  EXPECT_EQ(GuildBossController::PercentOfHp(0, 1'000'000), 0);
  EXPECT_EQ(GuildBossController::PercentOfHp(999'999, 1'000'000), 99);
  EXPECT_EQ(GuildBossController::PercentOfHp(5, 0), 0) << "a boss without hit points in the table";
}

TEST(GuildBoss, TheKillNoticeRaisesThePlayersRowInPlace) {
  UserInfo::UserId = "7";
  UserInfo::DisplayName = "Me";
  const JsonList ranking{JsonMap{{"user_id", "7"}, {"full_name", "Me"}, {"damage", 100}},
                         JsonMap{{"user_id", "8"}, {"full_name", "Big"}, {"damage", 500}},
                         JsonMap{{"user_id", "9"}, {"full_name", "Small"}, {"damage", 50}}};
  const RealtimeArray top = GameMainClubBoss::TopOfKillNotice(ranking, 200);
  ASSERT_EQ(top.Count(), 3);
  EXPECT_EQ(top.GetObject(0).GetString("name"), "Big");
  EXPECT_EQ(top.GetObject(1).GetString("damage"), "300");
  EXPECT_EQ(top.GetObject(2).GetString("damage"), "50");
  EXPECT_EQ(ranking.Maps()[1].GetLong("damage"), 300) << "the panel's list holds the new total";

  const JsonList others{JsonMap{{"user_id", "8"}, {"full_name", "Big"}, {"damage", 500}}};
  EXPECT_EQ(GameMainClubBoss::TopOfKillNotice(others, 80).GetObject(1).GetString("name"), "Me");
  EXPECT_EQ(others.Count(), 2);

  const RealtimeArray alone = GameMainClubBoss::TopOfKillNotice({}, 80);
  ASSERT_EQ(alone.Count(), 1);
  EXPECT_EQ(alone.GetObject(0).GetString("damage"), "80");
}

// A free fight, then a paid one that kills the boss: the kill goes to the guild's chat and the panel opens again on
// the next boss.
TEST(Tour, GuildBoss) {
  Game game(Account::Veteran);
  openBossPanel(game);
  game.Wait(2s);
  game.TourPicture("guild_boss_select");
  EXPECT_EQ(game.FindAll("pages").size(), 2u) << "twelve nodes";
  game.Tap("btnTopGuild");
  game.WaitFor("btnCloseTopGuild");
  game.Wait(1s);
  game.TourPicture("guild_boss_ranking");
  EXPECT_TRUE(game.Sees("Pawsome"));
  game.Tap("btnCloseTopGuild");

  chooseCurrentNode(game);
  game.Wait(2s);
  game.TourPicture("guild_boss_info");
  EXPECT_EQ(game.TextOf("txtHP"), "91%") << "the seeded members have hit it";
  game.Tap("btnReward");
  game.Wait(1s);
  game.TourPicture("guild_boss_rewards");
  game.Tap("btnCloseReward");
  game.Tap("btnView");
  game.Settle();

  const int gems = UserInfo::Gem.Value();
  fight(game);
  BattleScreenPlayer player(game);
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  EXPECT_EQ(game.TextOf("PetIndexRight/txtHp"),
            std::to_string(static_cast<int>(bossOfGuild(game).GetLong("hp"))) + "/60000")
      << "the boss fights with what the guild left it";
  game.TourPicture("guild_boss_battle");
  player.PlayMove();
  game.WaitUntil([&] { return game.Requests().Count(ServerCommand::CHANGE_TURN) > 0; }, 30s, "the end of the turn");
  ASSERT_TRUE(player.WaitForMyTurn());
  player.GiveUp();
  player.WaitForResult();
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_START_GAME_CLUB_BOSS), 1);
  EXPECT_EQ(game.Requests().Count(UrlConstant::END_GAME_CLUB_BOSS), 1);
  EXPECT_EQ(UserInfo::Gem, gems) << "the first fight is free";
  const auto hpAfterFirst = bossOfGuild(game).GetLong("hp");
  player.LeaveResult();
  game.WaitFor("canvasSelectBoss");
  game.Settle();

  game.Sandbox().PatchDocument("guilds", kVeteranGuild,
                               [](const JsonMap& guild) { guild.GetDictionary("boss").Set("hp", 1); });
  chooseCurrentNode(game);
  EXPECT_EQ(game.TextOf("txtFightCost"), "20");
  EXPECT_LT(hpAfterFirst, 60'000) << "the first fight hurt the boss";
  fight(game);
  player.WaitForBattle();
  EXPECT_TRUE(player.PlayToResult()) << "the blow that takes the last hit point wins";
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 20);
  EXPECT_EQ(bossOfGuild(game).GetInt("node"), 2);
  EXPECT_EQ(game.Requests().Count(ServerCommand::USER_CHAT), 1) << "the kill notice";
  // The guild's chat shows the fall of the first node with the damage that the store counted, the blow's included.
  const JsonList posted = game.Sandbox().ReadDocument("chat", std::string("club_") + kVeteranGuild).GetList("entries");
  ASSERT_GT(posted.Count(), 0) << "the kill notice was refused";
  const JsonMap notice = posted[posted.Count() - 1].AsMap();
  EXPECT_EQ(notice.GetInt("type"), 2);
  EXPECT_EQ(notice.GetDictionary("data").GetInt("node"), 1);
  const std::vector<JsonMap> ranking = notice.GetDictionary("data").GetList("top").Maps();
  EXPECT_TRUE(std::ranges::any_of(ranking, [](const JsonMap& row) {
    return row.GetString("name") == UserInfo::DisplayName;
  })) << "the ranking leaves out the member who felled the boss";
  player.LeaveResult();
  game.WaitFor("canvasSelectBoss");
  game.Settle();
  game.ExpectStockMatchesServer({"club_coin"});

  game.Back();
  game.Settle();
  EXPECT_FALSE(game.IsShown("canvasSelectBoss"));
  EXPECT_TRUE(game.IsShown("btnInfo")) << "the back key closes the panel first";
  game.Back();
  game.Settle();
  EXPECT_FALSE(game.IsShown("btnInfo"));
}

// The server uses the free fight whenever its clock has it back: a lobby that still shows the fight's price has the
// fight charged as the server took it.
TEST(GuildBoss, AFreeFightTheLobbyShowsPricedCostsNothing) {
  Game game(Account::Veteran);
  game.Network()
      .Edit(UrlConstant::GET_INFO_CLUB_BOSS,
            [](const JsonMap& answer) {
              answer.GetDictionary("data").GetDictionary("info_fight").Set("type_turn", "gems").Set("cost_turn", 20);
            })
      .Always();
  openBossPanel(game);
  chooseCurrentNode(game);
  EXPECT_EQ(game.TextOf("txtFightCost"), "20");
  fight(game);
  BattleScreenPlayer player(game);
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_START_GAME_CLUB_BOSS), 1);
  game.ExpectStockMatchesServer();
  player.GiveUp();
  player.WaitForResult();
  player.LeaveResult();
  game.WaitFor("canvasSelectBoss");
  game.Settle();
  game.ExpectStockMatchesServer();
}

// A cast holds the host's clock only until the fighter's screen has shown it, well inside the six seconds for which the
// host would wait to hear so, and the turn goes on to the fighter's swap.
TEST(GuildBoss, TheHostsClockRunsOnAsSoonAsTheFightersScreenHasShownACast) {
  Game game(Account::Veteran);
  openBossPanel(game);
  chooseCurrentNode(game);
  fight(game);
  BattleScreenPlayer player(game);
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  const auto order = [&](const char* op) {
    return game.Sandbox().Order({{"op", op}, {"zone", "guild"}, {"name", kClientAccount}});
  };
  const auto counting = [&] { return order("hosted_battle").GetBool("counting_down"); };
  order("fill_attacker");
  ASSERT_NE(player.CastSupportSkill(), 0);
  game.WaitUntil([&] { return game.Requests().Count(ServerCommand::ACTIVE_SKILL) == 1 && !counting(); }, 1s,
                 "the cast to hold the host's clock");
  game.WaitUntil(counting, 4s, "the host's clock to run on");
  EXPECT_EQ(game.Requests().Count(ServerCommand::COMPLETE_SKILL), 1);
  EXPECT_EQ(game.Requests().Count(ServerCommand::CHANGE_TURN), 0) << "the cast has not ended the turn";

  ASSERT_TRUE(player.WaitForMyTurn());
  player.PlayMove();
  game.WaitUntil([&] { return game.Requests().Count(ServerCommand::CHANGE_TURN) == 1; }, 30s, "the swap's replay");
  EXPECT_EQ(game.Requests().Count(ServerCommand::SWAP_PIECE), 1);
  player.GiveUp();
}

// A spectator pays nothing, reports nothing, and leaves its result without rewards.
TEST(GuildBoss, ASpectatorNeitherPaysNorReports) {
  Game game(Account::Veteran);
  game.Network()
      .Edit(ServerCommand::INIT_GAME, [](const JsonMap& params) { params.Set("is_spectator", true); })
      .Always();
  openBossPanel(game);
  chooseCurrentNode(game);
  const int gems = UserInfo::Gem.Value();
  fight(game);
  BattleScreenPlayer player(game);
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  player.GiveUp();
  player.WaitForResult();
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_START_GAME_CLUB_BOSS), 0);
  EXPECT_EQ(game.Requests().Count(UrlConstant::END_GAME_CLUB_BOSS), 0);
  player.LeaveResult();
  game.WaitFor("canvasSelectBoss");
  EXPECT_EQ(UserInfo::Gem, gems);
  game.ExpectStockMatchesServer({"club_coin"});
}

// On a squarer window the boss's panel and its damage ranking keep the design's room under them rather than stopping
// where the design canvas would end.
TEST(GuildBoss, TheInfoPanelsFollowASquarerWindowDown) {
  setenv("VORN_SCREEN", "1300x975", 1);
  Game game(Account::Veteran);
  unsetenv("VORN_SCREEN");
  openBossPanel(game);
  chooseCurrentNode(game);
  game.Settle();
  for (const char* name : {"canvasInfoBoss/Boss", "canvasInfoBoss/Damage"}) {
    const Ref<Node> panel = game.Find(name);
    ASSERT_TRUE(panel) << name;
    EXPECT_NEAR(panel->ScreenRect().Min().y, 25 * Screen::CanvasScale(), 4 * Screen::CanvasScale()) << name;
  }
}

// A refused information opens the panel empty, and without a cycle that would fetch it again at every tick.
TEST(GuildBoss, ARefusedInformationOpensAnEmptyPanelOnce) {
  Game game(Account::Veteran);
  game.Network().Refuse(UrlConstant::GET_INFO_CLUB_BOSS).Always();
  openBossPanel(game);
  const int asked = game.Requests().Count(UrlConstant::GET_INFO_CLUB_BOSS);
  game.Wait(5s);
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_CLUB_BOSS), asked);
  EXPECT_TRUE(game.FindAll("btnNode").empty());
  EXPECT_TRUE(game.CanTap("btnTopGuild"));
}

// The server answers a fight only with its battle; one that never comes ends the wait.
TEST(GuildBoss, AFightThatHearsNothingEndsTheWait) {
  Game game(Account::Veteran);
  game.Network().Drop(ServerCommand::CLIENT_LOAD_ASSET).Always();
  openBossPanel(game);
  chooseCurrentNode(game);
  fight(game);
  game.WaitUntil([&] { return game.AlertText() == Localised("connection_error"); }, 90s, "the end of the wait");
  game.ConfirmAlert();
  EXPECT_TRUE(game.CanTap("btnOkay")) << "the waiting overlay has gone, and the line-up lets the player try again";
}

/// A paid fight left before any move has not begun: the host voids it, and the gems that its start took come back as
/// the result shows, before any count from the server.
TEST(GuildBoss, APaidFightLeftBeforeAnyMoveGivesItsGemsBack) {
  Game game(Account::Veteran);
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    account.GetDictionary("features").Set("guild_boss", JsonMap{{"free_at", GameStatic::SERVER_TIME + 8 * 3600}});
  });
  openBossPanel(game);
  chooseCurrentNode(game);
  ASSERT_EQ(game.TextOf("txtFightCost"), "20");
  const int64_t gems = UserInfo::Gem.Value();
  BattleScreenPlayer player(game);
  fight(game);
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  EXPECT_EQ(UserInfo::Gem, gems - 20) << "the start took its gems";
  player.GiveUp();
  player.WaitForResult();
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems);
  game.ExpectStockMatchesServer({"club_coin"});
}

/// The player was told that the fight failed: its battle, coming after all, is left rather than launched, so that it
/// takes no gems, holds the boss from nobody and lets the player fight again at once.
TEST(GuildBoss, ABattleThatComesAfterTheFightWasGivenUpIsLeft) {
  Game game(Account::Veteran);
  openBossPanel(game);
  chooseCurrentNode(game);
  const int64_t gems = UserInfo::Gem.Value();
  game.Network().Delay(ServerCommand::CLIENT_LOAD_ASSET, FightWait::kPatience + 5);
  fight(game);
  game.WaitUntil([&] { return game.AlertText() == Localised("connection_error"); }, 30s, "the end of the wait");
  game.ConfirmAlert();
  game.Wait(6s);
  EXPECT_TRUE(game.AlertText().empty()) << "the player is told once";
  EXPECT_FALSE(LoadingController::Instance().CheckBattleLoading());
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_START_GAME_CLUB_BOSS), 0);
  EXPECT_EQ(UserInfo::Gem, gems);
  game.ExpectStockMatchesServer();

  BattleScreenPlayer player(game);
  game.Tap("btnOkay");
  player.WaitForBattle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_START_GAME_CLUB_BOSS), 1);
}

// Wherever the hold-up catches the fight, the player meets it once: no battle and the gems back, or the battle.
class GuildBossHeldUp : public testing::TestWithParam<HeldMoment> {};

TEST_P(GuildBossHeldUp, RightAfterFightTheFightEndsOneWay) {
  Game game(Account::Veteran);
  openBossPanel(game);
  chooseCurrentNode(game);
  ExpectAHeldFightEndsOneWay(
      game, GetParam(), [&] { fight(game); }, [] { return UserInfo::Gem.Value(); });
}

INSTANTIATE_TEST_SUITE_P(
    AtTheFightTheBattleOrItsStart, GuildBossHeldUp,
    testing::Values(HeldMoment{ServerCommand::FIGHT_GUILD_BOSS}, HeldMoment{ServerCommand::INIT_GAME},
                    HeldMoment{UrlConstant::UPDATE_START_GAME_CLUB_BOSS},
                    HeldMoment{UrlConstant::UPDATE_START_GAME_CLUB_BOSS, kStartHoldSeconds},
                    HeldMoment{UrlConstant::UPDATE_START_GAME_CLUB_BOSS, kLateStartSeconds, true}));

TEST(GuildBoss, AFightAskedForBeforeALoginThatNeverComesEndsTheWait) {
  Game game(Account::Veteran);
  game.Network().Delay(LockstepNetwork::kConnect, 600);
  game.Tap("Guild");
  game.WaitFor("btnInfo");
  game.Wait(2s);
  game.Tap("btnBoss");
  game.WaitFor("canvasSelectBoss");
  game.Wait(2s);
  chooseCurrentNode(game);
  fight(game);
  game.WaitUntil([&] { return game.AlertText() == Localised("connection_error"); }, 60s, "the end of the wait");
  game.ConfirmAlert();
  EXPECT_TRUE(game.CanTap("btnOkay"));
  EXPECT_EQ(game.Requests().Count(ServerCommand::FIGHT_GUILD_BOSS), 0);
}

/// Another member of the guild, who logs in to the guild's zone by hand and fights with its own pets.
struct OtherMember {
  explicit OtherMember(Game& game) : game(game), player(game) {
    game.Sandbox().PatchDocument("guilds", kVeteranGuild, [&](const JsonMap& guild) {
      guild.GetList("members").Add(JsonMap{{"account", player.AccountId()}, {"role", 4}});
    });
    game.Sandbox().PatchDocument("accounts", player.AccountId(), [](const JsonMap& account) {
      account.GetDictionary("info").Set("club_id", kVeteranGuild).Set("club_name", "Pawsome");
    });
    peer = std::make_unique<ScriptedPeer>(game.Sandbox(), "guild", player.AccountId());
  }

  /// Asks for the fight with its first pets, the first of them as the main pet, begins its battle and pays for it, as a
  /// client does; the boss is the member's from the pay.
  void Fight(const JsonMap& boss, int supports = 0) {
    const RealtimeObject lineUp{{"main", RealtimeObject{{"pet_id", 5005}}}};
    const JsonList pets = game.Sandbox().ReadDocument("accounts", player.AccountId()).GetList("pets");
    for (int slot = 1; slot <= supports; ++slot) {
      lineUp.PutObject(std::to_string(slot), {{"pet_id", pets[slot].AsMap().GetInt("id")}});
    }
    peer->Send(ServerCommand::FIGHT_GUILD_BOSS,
               {{"diff", boss.GetInt("diff")}, {"node", boss.GetInt("node")}, {"line_up", lineUp}});
    peer->SendToRoom(ServerCommand::INIT_GAME);
    EXPECT_EQ(player.Signed(UrlConstant::UPDATE_START_GAME_CLUB_BOSS).GetInt("code"), 1);
  }

  Game& game;
  SecondPlayer player;
  std::unique_ptr<ScriptedPeer> peer;
};

TEST(GuildBoss, AnotherMembersFightIsSharedAndKeepsTheBossToThem) {
  Game game(Account::Veteran);
  OtherMember other(game);
  openBossPanel(game);
  chooseCurrentNode(game);
  game.Tap("btnFight");
  game.WaitFor("btnOkay");

  other.Fight(bossOfGuild(game));
  game.WaitUntil([&] { return showsFighter(game); }, 30s, "the other member's fight");
  const int gems = UserInfo::Gem.Value();
  game.Tap("btnOkay");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("other_user_attack_boss"));
  EXPECT_FALSE(game.IsShown("btnOkay"));
  EXPECT_EQ(UserInfo::Gem, gems);
  EXPECT_EQ(game.Sandbox().Count("gem"), gems);

  const JsonMap fighter = game.Sandbox().ReadDocument("accounts", other.player.AccountId()).GetDictionary("info");
  EXPECT_EQ(game.TextOf("txtUserNameFighting"), fighter.GetString("full_name")) << "the mark names who fights";
  EXPECT_FALSE(game.IsShown("btnFight")) << "the mark takes the fight button's place";
  other.peer->Close();
  game.WaitUntil([&] { return !showsFighter(game); }, 30s, "the fight's end");
  EXPECT_TRUE(game.IsShown("btnFight"));
}

/// The pieces of the battle screen's board, row by row.
std::string boardShown(BattleScreenPlayer& player) {
  std::string types;
  for (int row = 0; row < board_moves::kSide; ++row) {
    for (int col = 0; col < board_moves::kSide; ++col) {
      const Ref<PieceController> piece = player.Screen()->gameBoardLogic->GetPieceByRowCol(row, col);
      types += std::to_string(piece ? piece->Type : 0) + " ";
    }
  }
  return types;
}

/// The host's board of the member's battle, as `boardShown` writes it.
std::string boardHeld(Game& game, const std::string& account) {
  const RealtimeObject battle = game.Sandbox().Order({{"op", "hosted_battle"}, {"zone", "guild"}, {"name", account}});
  const board_moves::Grid grid = board_moves::GridOf(battle.GetArray("board"));
  std::string types;
  for (const auto& row : grid) {
    for (const int type : row) types += std::to_string(type) + " ";
  }
  return types;
}

/// Fails the test for a support card of either fighter that the edge of the screen cuts.
/// The card with all that is shown of it: its element's badge stands out beyond its frame.
Rect shownWithParts(const Ref<Node>& node) {
  Rect shown = node->ScreenRect();
  for (const Ref<Node>& part : node->Children()) {
    if (!part->ActiveInTree()) continue;
    const Rect inner = shownWithParts(part);
    if (inner.Empty()) continue;
    shown = shown.Empty()
                ? inner
                : Rect::FromCorners({std::min(shown.x, inner.x), std::min(shown.y, inner.y)},
                                    {std::max(shown.Max().x, inner.Max().x), std::max(shown.Max().y, inner.Max().y)});
  }
  return shown;
}

void expectCardsOnScreen(BattleScreenPlayer& player, const std::string& when) {
  for (const Shared<UserController>& fighter : player.Screen()->DicAllUserController) {
    for (const Ref<PetSupportExtra>& card : fighter->GetPetSupportExtras()) {
      const Rect shown = shownWithParts(card->GetNode());
      EXPECT_TRUE(shown.x >= 0 && shown.Max().x <= Screen::Width())
          << when << ": the card of pet " << card->PetId() << " of " << fighter->DisplayName << " lies at x " << shown.x
          << " to " << shown.Max().x;
    }
  }
}

// The View button: a bubble while nobody fights, and then the other member's battle, move by move to its end, after
// which the watcher is back at the panel, neither paid nor charged. Whoever attacks, both rows of cards stand on the
// screen, each growing from its own corner.
TEST(GuildBoss, AMemberWatchesAnotherMembersFightToItsEnd) {
  Game game(Account::Veteran);
  OtherMember other(game);
  openBossPanel(game);
  chooseCurrentNode(game);
  game.Tap("btnView");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), Localised("guild_boss_no_battle"));
  EXPECT_FALSE(game.IsShown("GameBoard"));

  other.Fight(bossOfGuild(game), 4);
  other.peer->SendToRoom(ServerCommand::INIT_GAME);
  other.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  const auto opening = other.peer->Last(ServerCommand::INIT_GAME);
  ASSERT_TRUE(opening);
  game.WaitUntil([&] { return showsFighter(game); }, 30s, "the other member's fight");
  const int gems = UserInfo::Gem.Value();
  game.Tap("btnView");
  BattleScreenPlayer player(game);
  player.WaitForBattle();
  EXPECT_EQ(player.Screen()->MyTeam, "A") << "a watcher sees the fight from the fighter's side";
  EXPECT_EQ(boardShown(player), boardHeld(game, other.player.AccountId()));
  game.Wait(1s);
  expectCardsOnScreen(player, "the member's turn");
  game.TourPicture("guild_boss_watched");

  const RealtimeObject move = board_moves::BoardMove(opening->GetArray("board"));
  ASSERT_TRUE(move);
  player.Swap(move.GetInt("row_1").Value(), move.GetInt("col_1").Value(), move.GetInt("row_2").Value(),
              move.GetInt("col_2").Value());
  game.Settle();
  EXPECT_EQ(game.Requests().Count(ServerCommand::SWAP_PIECE), 0) << "the watcher's board takes no move";

  other.peer->SendToRoom(ServerCommand::SWAP_PIECE, move);
  game.WaitUntil([&] { return game.Requests().Count(ServerCommand::CHANGE_TURN) > 0; }, 30s, "the move's replay");
  EXPECT_EQ(boardShown(player), boardHeld(game, other.player.AccountId())) << "the move as the fighter made it";
  other.peer->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", opening->GetInt("game_turn")}});
  game.WaitUntil([&] { return player.Screen()->UserControllerAttack->IsBoss; }, 30s, "the boss's turn");
  game.Wait(1s);
  expectCardsOnScreen(player, "the boss's turn");
  game.TourPicture("guild_boss_watched_boss_turn");

  other.peer->SendToRoom(ServerCommand::EXIT_GAME);
  player.WaitForResult();
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_START_GAME_CLUB_BOSS), 0);
  EXPECT_EQ(game.Requests().Count(UrlConstant::END_GAME_CLUB_BOSS), 0);
  EXPECT_EQ(player.RewardsClearOfShortcuts(), 0);
  player.LeaveResult();
  game.WaitFor("canvasSelectBoss");
  EXPECT_EQ(UserInfo::Gem, gems);
  game.ExpectStockMatchesServer({"club_coin"});
}

// A watcher who goes back leaves through the result to the panel, and the fight goes on without them.
TEST(GuildBoss, AWatcherWhoGoesBackLeavesTheFightToTheFighter) {
  Game game(Account::Veteran);
  OtherMember other(game);
  openBossPanel(game);
  chooseCurrentNode(game);
  other.Fight(bossOfGuild(game));
  other.peer->SendToRoom(ServerCommand::INIT_GAME);
  other.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  const auto opening = other.peer->Last(ServerCommand::INIT_GAME);
  ASSERT_TRUE(opening);
  game.WaitUntil([&] { return showsFighter(game); }, 30s, "the other member's fight");
  game.Tap("btnView");
  BattleScreenPlayer player(game);
  player.WaitForBattle();
  player.GiveUp();
  player.WaitForResult();
  player.LeaveResult();
  game.WaitFor("canvasSelectBoss");
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_START_GAME_CLUB_BOSS), 0);
  EXPECT_EQ(game.Requests().Count(UrlConstant::END_GAME_CLUB_BOSS), 0);

  other.peer->SendToRoom(ServerCommand::SWAP_PIECE, board_moves::BoardMove(opening->GetArray("board")));
  EXPECT_EQ(other.peer->Count(ServerCommand::SWAP_PIECE), 1) << "the fighter plays on";
  EXPECT_EQ(other.peer->Count(ServerCommand::END_GAME_BY_USER), 0);
  game.Settle();
  EXPECT_TRUE(game.IsShown("canvasSelectBoss"));
  game.ExpectStockMatchesServer({"club_coin"});
}

}  // namespace
}  // namespace vorn
