/*
 * Checks the forge screen, which turns pieces of one equipment into the next, from the quantity it
 * offers to the answer it takes in. Equipment is granted while the Game is set up, before
 * openForge, so the quantity field starts at what the stock allows. The helpers quantity and
 * hasDot read the screen, and the tests set these beside the client's records and the requests
 * sent.
 */
#include <limits>

#include "core/constants/url_constant.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_stocks.h"
#include "core/utilities/records.h"
#include "engine/ui/text_input.h"
#include "pets/forge/forge_equip_manager.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

void openForge(Game& game) {
  game.Tap("BlackSmith/Button");
  game.WaitFor("btnForge");
  game.Wait(1s);
}

std::string quantity(Game& game) { return game.Get("txtInputQuantity")->Get<TextInput>()->GetText(); }

bool hasDot(Game& game, int listIndex) {
  return game.Get("ForgeEquipLayout/transContainer")->Child(listIndex)->FindDeep("transAlert")->ActiveSelf();
}

TEST(Tour, Forge) {
  Game game(Account::Veteran, [](Game& game) { game.Sandbox().Grant({{"equip", JsonMap{{"101", 5}}}}); });
  openForge(game);
  game.TourPicture("forge");
  EXPECT_EQ(quantity(game), "3");
  EXPECT_TRUE(hasDot(game, 0));
  EXPECT_FALSE(hasDot(game, 1));
  // Two forges cost 800, so one costs 400. A typed 9 exceeds the stock and falls back to 3.
  game.Tap("btnMinus");
  EXPECT_EQ(game.TextOf("ForgeEquipLayout/txtGold"), "800");
  game.Type("txtInputQuantity", "9");
  EXPECT_EQ(quantity(game), "3");

  game.Network().Refuse(UrlConstant::MERGE_EQUIP);
  game.Tap("btnForge");
  game.Settle();
  game.ExpectStockMatchesServer();
  game.Tap("btnForge");
  game.Settle();
  EXPECT_EQ(game.Requests().Last(UrlConstant::MERGE_EQUIP).GetInt("equip_id"), 101);
  EXPECT_EQ(GameUtilities::getUserEquipById(102)->Quantity, 3);
  game.ExpectStockMatchesServer();
  EXPECT_FALSE(hasDot(game, 0));
  EXPECT_TRUE(hasDot(game, 1));

  game.Tap("btnForge");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_material"));
  // Gold drops on the client alone, so the stock is not compared with the server after this. The
  // two requests counted below are the refused and the accepted forge above.
  UserInfo::Gold = 1;
  game.Tap("Slot2");
  game.Tap("btnForge");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_gold"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::MERGE_EQUIP), 2);
  game.Back();
  game.WaitFor("BlackSmith/Button");
}

// What a forge made is the forged equipment's count over the one held before, both from outside: a count at the least
// int makes a gain that stops at the end of the range rather than overflowing.
TEST(Forge, ANextCountAtTheLeastIntGainsWithoutOverflowing) {
  // Some of 102 must be held beforehand: the least int minus 5 does not fit an int, while minus 0
  // would.
  Game game(Account::Veteran, [](Game& game) { game.Sandbox().Grant({{"equip", JsonMap{{"101", 5}, {"102", 5}}}}); });
  openForge(game);
  game.Network().Edit(UrlConstant::MERGE_EQUIP, [](const JsonMap& answer) {
    answer.GetDictionary("data").GetDictionary("next_equip").Set("quantity", std::numeric_limits<int>::min());
  });
  game.Tap("btnForge");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::MERGE_EQUIP), 1);
}

TEST(Forge, WornPiecesAndTheTutorialLimitTheQuantity) {
  Game game(Account::Veteran, [](Game& game) { game.Sandbox().Grant({{"equip", JsonMap{{"101", 24}}}}); });
  GameUtilities::getUserEquipById(101)->Used = 1;
  openForge(game);
  EXPECT_EQ(quantity(game), "9");

  // InitData makes the open screen take up the step. Minus, typing and back then change nothing,
  // and the quantity is 3 instead of 9.
  TutorialState::SetStep(5200);
  game.Get<ForgeEquipManager>()->InitData();
  game.Tap("btnMinus");
  game.Type("txtInputQuantity", "1");
  game.Tap("ForgeEquipLayout/btnBack");
  EXPECT_EQ(quantity(game), "3");
}

}  // namespace
}  // namespace vorn
