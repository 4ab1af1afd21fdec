/*
 * Drives the quick pass through the screens a player taps, from the lobby and line-up to the
 * result, and checks the client's figures against the requests it sent and the stock the server
 * holds. The first tests share two helpers, one that taps the pass and one that waits for its
 * result and returns to the lobby. Refusals, failures and edited answers are set on the network
 * before the tap that meets them. The last test calls the pass helper directly, once per mode.
 */
#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "campaign/pass_game_helper.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "tests/campaign/campaign_steps.h"
#include "tests/support/battle_player.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// Returns right after the tap, so the caller must wait or settle before it reads what the pass
// changed.
void tapPass(Game& game) {
  OpenLobby(game);
  OpenLineUp(game);
  game.Tap("btnPass");
}

void confirmResult(Game& game) {
  BattleScreenPlayer(game).WaitForResult();
  game.Tap("EndGameResult/btnOkay");
  WaitForLobby(game);
}

TEST(Tour, QuickPass) {
  Game game;
  // Taken as a plain number before the pass, to compare with the live balance afterwards.
  const int tickets = UserInfo::BattleTicket.Value();
  tapPass(game);
  game.Wait(4s);
  game.TourPicture("quick_pass_result");
  confirmResult(game);
  EXPECT_EQ(game.TextOf("txtNameMap"), "Stage 2-6");
  EXPECT_EQ(UserInfo::BattleTicket, tickets - 1);
  EXPECT_EQ(game.Requests().Last("LogCheckPassGame").GetString("module"), "campaign");
  game.ExpectStockMatchesServer();

  OpenLineUp(game);
  for (const char* place : {"Support1", "Support2", "Support3", "Support4"}) TapCardIn(game, place);
  game.Tap("btnPass");
  game.Settle();
  // Still the one request of the first pass: with the four supports tapped, the second tap sends
  // none.
  EXPECT_EQ(game.Requests().Count(UrlConstant::WIN_BOSS), 1) << "the team is too weak now";
}

TEST(QuickPass, OfTheLastStageEndsTheCampaign) {
  Game game(Account::Veteran, [](Game& game) {
    StandingAt(3, 10)(game);
    game.Sandbox().Grant({{"pet", JsonList{JsonMap{{"id", 5005}, {"level", 90}, {"star", 10}, {"evolve", 6}}}}});
  });
  tapPass(game);
  confirmResult(game);
  EXPECT_FALSE(game.IsShown("buttonStart"));
}

TEST(QuickPass, WithoutTicketsOffersToBuyThem) {
  Game game(Account::Veteran, [](Game& game) {
    game.Sandbox().PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("battle_ticket", 0); });
  });
  tapPass(game);
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_item", Localised("battle_ticket")));
  game.Tap("btnBuy");
  game.Tap("btnConfirm");
  game.Settle();
  EXPECT_GT(UserInfo::BattleTicket, 0);
  game.ExpectStockMatchesServer();
}

TEST(QuickPass, ARefusalChangesNothingAndABanOrALossReloads) {
  Game game;
  game.Network().Refuse(UrlConstant::WIN_BOSS);
  tapPass(game);
  game.Settle();
  EXPECT_EQ(game.AlertText(), Localised("wrong_data"));
  game.ConfirmAlert();
  EXPECT_EQ(UserInfo::CurrentNode, 5);
  game.ExpectStockMatchesServer();

  // Only the answer is altered, so the win itself still counts on the server: the stage moves from
  // 5 to 6 once the game has reloaded.
  game.Network().Edit(UrlConstant::WIN_BOSS, [](const JsonMap& answer) { answer.Set("code", 0).Set("ban", true); });
  game.Tap("btnPass");
  game.Settle();
  game.ConfirmAlert();
  game.RunToHome();
  EXPECT_EQ(UserInfo::CurrentNode, 6);

  game.Network().Fail(UrlConstant::WIN_BOSS).Times(4);
  tapPass(game);
  game.WaitUntil([&] { return !game.AlertText().empty(); });
  game.ConfirmAlert();
  game.RunToHome();
  EXPECT_EQ(UserInfo::CurrentNode, 6);
  game.ExpectStockMatchesServer();
}

TEST(QuickPass, AReloadAsTheGiftComesCountsItOnce) {
  Game game;
  const int tickets = UserInfo::BattleTicket.Value();
  tapPass(game);
  // The reload must come as soon as the balance moves, while the gift may still be on its way in.
  game.WaitUntil([&] { return UserInfo::BattleTicket != tickets; });
  MainGameController::Instance().ReloadGame();
  game.RunToHome();
  // Leaves time for anything late from before the reload to land, which would then show as a
  // mismatch in the stock.
  game.Wait(3s);
  game.ExpectStockMatchesServer();
}

// Whatever the pass says that it costs, or its answer's data counts, its tickets are the balance that the server's
// answer leaves.
TEST(QuickPass, EachModeTakesTheTicketsThatTheServerTook) {
  struct Mode {
    const char *name, *start, *end;
    int checks;
  };
  const Mode modes[] = {{PassGameHelper::kTower, "user/tower/startgame", "user/tower/endgame", 1},
                        {PassGameHelper::kHuntGuardian, "guardian/starthunt", "guardian/endhunt", 0},
                        {PassGameHelper::kAcient, "acient/v2/startgame", "acient/v2/endgame", 1}};
  // The cost differs from the other figures so that each source gives its own result: 100 - 3
  // would leave 97, the data says 5, and only the balances give 61.
  const JsonMap pass{{"cost", 3}, {"branch", "f"}, {"dataTeam", JsonMap{{"main", JsonMap{{"pet_id", 5005}}}}}};
  Game game;
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.name);
    UserInfo::BattleTicket = 100;
    const int64_t gold = UserInfo::Gold.Value();
    // Without this, the checks logged by the tower would be counted again for the modes after it.
    game.Requests().Clear();
    game.Network().Replace(mode.start, JsonMap::New());
    game.Network().Edit(mode.end, [](const JsonMap& answer) {
      answer.Set("code", 1).Set("data", JsonMap{{"gift", JsonMap{{"gold", 7}}}, {"battle_ticket", 5}});
      answer.Set("balances", JsonMap{{"battle_ticket", 61}});
    });
    PassGameHelper::ProcessPass(mode.name, pass);
    BattleScreenPlayer(game).WaitForResult();
    EXPECT_EQ(UserInfo::BattleTicket, 61);
    EXPECT_EQ(UserInfo::Gold, gold + 7);
    EXPECT_EQ(game.Requests().Count("LogCheckPassGame"), mode.checks);
    EXPECT_EQ(game.Requests().Last(mode.end).GetString("last_line_up"), pass.GetDictionary("dataTeam").ToJson());
    // The next mode waits for a result too, and must not find this one still open.
    PopupController::Instance().HideResultEndGame();
  }
}

}  // namespace
}  // namespace vorn
