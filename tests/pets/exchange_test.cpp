/*
 * Plays the exchange tabs of the pet house through a Game, tapping named nodes and then reading
 * texts, notification dots, sent requests and the client's stock. The tests with a Game reach the
 * tabs through openExchange, and after a trade they compare the stock with the sandbox server's,
 * because both sides keep their own count. Two of the PetTrades tests start from counts just above
 * a price, so that one trade makes another unaffordable. The last test has no Game and sends its
 * requests straight to the sandbox.
 */
#include "core/constants/url_constant.h"
#include "core/hooks.h"
#include "core/player/user_info.h"
#include "pets/exchange/exchange_legend_pet_controller.h"
#include "pets/exchange/exchange_pet_stage.h"
#include "tests/pets/pet_detail_steps.h"
#include "tests/support/game.h"
#include "tests/support/network/sandbox_caller.h"

namespace vorn {
namespace {

void openExchange(Game& game) {
  game.Tap("PetHouse/Button");
  game.TapAndSettle("btnExchangPet");
}

TEST(Tour, PieceSwap) {
  Game game;
  openExchange(game);
  game.TourPicture("exchange_swap_start");
  game.Tap("btnSelect");
  game.Tap("btnBranchFilter");
  game.TourPicture("exchange_select");
  // No pet can be chosen in this branch, so the empty notice takes the list's place. The filter
  // has to be opened again before another branch can be tapped.
  game.Tap("btnBranch_l");
  EXPECT_TRUE(game.IsShown("transPetEmpty"));
  game.Tap("btnBranchFilter");
  game.Tap("btnBranch_w");
  game.TapAndSettle(game.Get("transContainerIconPet")->Child(0));
  EXPECT_EQ(game.TextOf("txtPieceA"), "50/80");
  game.TourPicture("exchange_swap_chosen");

  // The refusal meets one request: the tap after it must leave the stock alone, and the next tap
  // gets through.
  game.Network().Refuse(UrlConstant::ON_EXCHANGE_PET);
  game.TapAndSettle("btnExchange");
  game.ExpectStockMatchesServer();
  game.TapAndSettle("btnExchange");
  game.TapAndSettle("btnCancel");
  // A draw is paid in elixir at once, but its pieces go only on confirming, so the cancelled draw
  // leaves all 80.
  EXPECT_EQ(PiecesOf(5001), 80);
  game.TapAndSettle("btnExchange");
  game.TourPicture("exchange_swap_drawn");
  // 2000 less 50 for the cancelled draw and 50 for the one now pending; the refused request cost
  // nothing.
  EXPECT_EQ(UserInfo::Elixir, 1900);

  // A swap that is pending outlasts a change of tab and a visit home; one that is settled does not.
  game.TapAndSettle("togExchangeSuperPetTab");
  game.TapAndSettle("togExchangePetTab");
  EXPECT_EQ(game.TextOf("txtPieceA"), "80-50");
  game.Back();
  openExchange(game);
  game.TapAndSettle("btnConfirm");
  game.TapAndSettle("togExchangeSuperPetTab");
  game.TapAndSettle("togExchangePetTab");
  EXPECT_TRUE(game.IsShown("btnSelect"));
  EXPECT_EQ(PiecesOf(5001), 30);
  game.ExpectStockMatchesServer();

  game.Tap("btnElixirPlus");
  game.Back();
  game.WaitFor("PetHouse/Button");
}

TEST(Tour, SuperPetExchange) {
  Game game;
  openExchange(game);
  game.TapAndSettle("togExchangeSuperPetTab");
  game.TourPicture("exchange_super");
  EXPECT_TRUE(game.IsShown("transNotifyExchangeSuper"));
  game.TapAndSettle("btnExchange");
  EXPECT_EQ(game.TextOf("Pieces/txtPiece"), "50+50");
  EXPECT_EQ(game.TextOf("txtElixir"), "1900");
  game.ExpectStockMatchesServer();

  game.TapAndSettle("btnPre");
  // The price of this pet is not covered. The client turns the tap down itself, so the count stays
  // at the one request sent before.
  game.TapAndSettle("btnExchange");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_material"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::ON_EXCHANGE_SUPER_PET), 1);
  game.Tap("btnPet");
  game.TapAndSettle(game.Get("transContainerIconPet")->Child(0));
  EXPECT_EQ(game.TextOf("Pieces/txtPiece"), "50+50");
}

TEST(Tour, LegendPetExchange) {
  Game game;
  openExchange(game);
  game.TapAndSettle("togExchangeLegendPetTab");
  game.Tap("btnExchange");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_material"));
  game.Wait(4s);

  game.Tap("imgPieceDefault");
  EXPECT_EQ(game.FindAll("Candidate").size(), 2u);
  game.Tap("Candidate");
  game.TourPicture("exchange_legend");
  game.Tap("imgPieceDefault");
  game.TourPicture("exchange_legend_candidates");
  game.Tap("Candidate");
  game.TapAndSettle("btnExchange");
  EXPECT_EQ(game.Requests().Count(UrlConstant::ON_EXCHANGE_LEGEND_PET), 1);
  // Two candidates were tapped but three ids go out, so one slot is filled without a choice.
  // Places without a pet are sent as 0. The order counts too: the sandbox refuses the same pets
  // with 5001 ahead of 5005.
  EXPECT_EQ(game.Requests().Last(UrlConstant::ON_EXCHANGE_LEGEND_PET).GetString("pet_required"),
            "[3056,5005,5001,0,0,0]");
  EXPECT_EQ(PiecesOf(5011), 50);
  EXPECT_EQ(game.TextOf("txtLegendStone"), "150");
  game.ExpectStockMatchesServer();
}

TEST(LegendPetExchange, AnOfferKeepsNothingOfTheLastOne) {
  Game game;
  openExchange(game);
  game.Network().Replace(UrlConstant::GET_INFO_CONFIG_PET_LEGEND, JsonValue::Parse(R"({"list": [
      {"pet_id": 5011, "request": [{"branch": "f", "piece": 50}]},
      {"pet_id": 5012, "request": [{"branch": "", "piece": 50, "type_random": 7}, {"legend_stone": 9}]}]})"));
  // The list and this id must be in place before the tab opens. The id makes the tab start on
  // 5012, the second offer, and is then reset to 0.
  ExchangeLegendPetController::IDPetLegendPrior = 5012;
  game.TapAndSettle("togExchangeLegendPetTab");
  EXPECT_EQ(game.TextOf("txtCost"), "9");
  EXPECT_EQ(ExchangeLegendPetController::IDPetLegendPrior, 0);
  // Next wraps from the last offer to 5011, which asks for no legend stones, so the cost must
  // return from 9 to 0.
  game.TapAndSettle("btnNext");
  EXPECT_EQ(game.TextOf("txtCost"), "0");
  game.Tap("imgPieceDefault");
  EXPECT_EQ(game.FindAll("Candidate").size(), 2u);
}

// The super pets cost 100 elixir, a swap 50.
TEST(PetTrades, ElixirSpentOnASwapTakesBackTheSuperPetDot) {
  Game game(Account::Veteran, [](Game& game) {
    // 140 covers a super pet, but 140 - 50 leaves 90, which is less than 100.
    game.Sandbox().PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("elixir", 140); });
  });
  openExchange(game);
  EXPECT_TRUE(game.IsShown("transNotifyExchangeSuper"));
  game.Tap("btnSelect");
  game.TapAndSettle(game.Get("transContainerIconPet")->Child(0));
  game.TapAndSettle("btnExchange");
  EXPECT_EQ(UserInfo::Elixir, 90);
  EXPECT_FALSE(game.IsShown("transNotifyExchangeSuper"));
  game.ExpectStockMatchesServer();
}

TEST(PetTrades, PiecesSpentOnALegendPetTakeBackTheSuperPetDot) {
  Game game(Account::Veteran, [](Game& game) {
    game.Sandbox().PatchAccount([](const JsonMap& account) {
      // These counts make 5007 affordable until the legend exchange spends pieces of 5001, which
      // both trades use.
      for (const auto& [id, pieces] : {std::pair{3049, 0}, {3054, 50}, {5002, 50}})
        ServerRecord(account, "pets", "id", id).Set("piece", pieces);
    });
  });
  openExchange(game);
  game.TapAndSettle("togExchangeLegendPetTab");
  EXPECT_TRUE(game.IsShown("transNotifyExchangeSuper")) << "5007 asks for 50 pieces of 5001, 3054 and 5002";
  for (int slot = 0; slot < 2; ++slot) {
    game.Tap("imgPieceDefault");
    game.Tap("Candidate");
  }
  game.TapAndSettle("btnExchange");
  EXPECT_EQ(game.Requests().Last(UrlConstant::ON_EXCHANGE_LEGEND_PET).GetString("pet_required"),
            "[3056,5005,5001,0,0,0]");
  EXPECT_FALSE(game.IsShown("transNotifyExchangeSuper"));
}

TEST(PetTrades, TheSandboxRefusesWhatNoClientOffers) {
  SandboxProcess sandbox;
  SandboxCaller caller(sandbox);
  caller.LogIn();
  // Read after LogIn, so that whatever logging in changes is already part of it.
  const JsonMap before = sandbox.ReadAccount();
  const std::pair<const char*, JsonMap> cheats[] = {
      {UrlConstant::ON_CONFIRM_EXCHANGE_PET, {}},
      {UrlConstant::ON_EXCHANGE_PET, {{"pet_id", 3056}}},
      {UrlConstant::ON_EXCHANGE_SUPER_PET, {{"pet_id", 5013}}},
      {UrlConstant::ON_EXCHANGE_LEGEND_PET, {{"pet_id", 5011}, {"pet_required", "[3056,5005,5005,0,0,0]"}}},
      {UrlConstant::ON_EXCHANGE_LEGEND_PET, {{"pet_id", 5011}, {"pet_required", "[3056,5001,5005,0,0,0]"}}},
      {UrlConstant::UPGRADE_PET_VER_2, {{"type", "insert"}, {"pet_id", 5005}}},
      {UrlConstant::SUMMON_GUARDIAN, {{"guardian_id", 2}}},
      {UrlConstant::MERGE_EQUIP, {{"equip_id", 101}, {"quantity", 100}}},
  };
  // Code 0 is a refusal. One comparison after the loop serves for the whole list, since a change
  // made by an earlier request would still show.
  for (const auto& [path, fields] : cheats)
    EXPECT_EQ(caller.Signed(path, fields).GetInt("code"), 0) << path << fields.ToJson();
  EXPECT_EQ(sandbox.ReadAccount(), before);
}

}  // namespace
}  // namespace vorn
