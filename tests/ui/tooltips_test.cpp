/*
 * Checks what the tooltips of items and of plain text say, which buttons they offer and where
 * those lead. Two tests ask the tables behind them directly, for the ways of obtaining an item and
 * for its description. The others open a tooltip through MainGameController, mostly by
 * showTooltip, and then tap it as a player would. Two of them cut the chat line in the middle, to
 * see that the alert of the lost connection stays on top of whatever is open or opens later.
 */
#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "core/config/item_data.h"
#include "core/constants/url_constant.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "shop/bag/bag_item_manager.h"
#include "tests/support/game.h"
#include "ui/rewards/general_item.h"
#include "ui/tooltips/item_description.h"
#include "ui/tooltips/param_tooltip.h"
#include "ui/tooltips/tooltip_config_way_of_obtaining.h"

namespace vorn {
namespace {

void showTooltip(Game& game, const std::string& type, const JsonMap& value, const ParamTooltip& options) {
  MainGameController::Instance().ShowTooltipItem(type, value, "Owned: 12", MakeShared<ParamTooltip>(options));
  // The tooltip need not be there when the call returns, so its background is awaited before a
  // test taps anything.
  game.WaitFor("btnBackground");
}

TEST(WaysOfObtaining, OnlyStonesDependOnTheirId) {
  using Names = std::vector<std::string>;
  // Three ids of stones give three different lists, while a piece leads to the summon even with
  // the id "legend". A type without ways gives an empty list.
  const auto ways = TooltipConfigWayOfObtaining::GetModuleNameByItemType;
  EXPECT_EQ(ways("stones", "legend"), (Names{"gold_wheel", "fame_wheel"}));
  EXPECT_EQ(ways("stones", "evo"), (Names{"campaign", "cs_market", "land_war"}));
  EXPECT_EQ(ways("stones", "f"), (Names{"campaign", "cs_market"}));
  EXPECT_EQ(ways("piece", "legend"), Names{"summon"});
  EXPECT_EQ(ways("ticket_arena", ""), Names{});
}

TEST(ItemDescriptions, EveryKindHasASentence) {
  Game game;
  for (const Shared<ItemData>& row : GameStatic::ConfigItemData) {
    // Kinds that are described by their id are left out here, since no id is given; some are
    // checked one by one below.
    if (!row->UseId) EXPECT_TRUE(ItemDescription::Of(row->KeyItem, {}).Text.ends_with('.')) << row->KeyItem;
  }
  EXPECT_EQ(ItemDescription::Of("stones", {{"f", 1}}).Text, "Raises the level of fire pets.");
  EXPECT_EQ(ItemDescription::Of("piece", {{"2007", 1}}).Text, "Collect 40 pieces to combine this grade 4 pet.");
  EXPECT_EQ(ItemDescription::Of("piece_general", {{"quantity", 9}, {"type", 4}}).Id, "4");
  EXPECT_EQ(ItemDescription::Of("pet", {{"id", 2007}}).Text, "Kindlefox");

  // The player is given the most pieces allowed, so the count and the limit are the same number,
  // and the pair has to appear in red.
  const int most = GameConfig::MaxPieceChooseSSSR();
  UserInfo::PieceChooseSSSR.Set("1", most);
  const std::string full = ItemDescription::Of("piece_choose_sssr", {{"1", 1}}).Text;
  EXPECT_NE(full.find(fmt::format("<color=red>{0}/{0}</color>", most)), std::string::npos) << full;
}

TEST(ItemTooltip, OffersOnlyWhatTheCurrentOptionsAskFor) {
  Game game;
  JsonMap sold;
  int uses = 0;
  const ParamTooltip fromBag{.IsInBag = true,
                             .CallSellItem = [&](const JsonMap& data) { sold = data; },
                             .IsSell = true,
                             .dataSell = {{"id", 7}},
                             .CallUseItem = [&] { ++uses; }};
  showTooltip(game, "ticket_arena", {}, fromBag);
  // Being in the bag is not enough for this button: an arena ticket has no way of being obtained,
  // so there is nothing more to see.
  EXPECT_FALSE(game.IsShown("btnSeeMore"));
  game.Tap("btnSell");
  EXPECT_EQ(sold.GetInt("id"), 7);
  showTooltip(game, "gold", {}, fromBag);
  game.Tap("btnUse");
  EXPECT_EQ(uses, 1);

  // The same item with empty options: no button of the previous tooltip may remain.
  showTooltip(game, "gold", {}, {});
  for (const char* button : {"btnSeeMore", "btnUse", "btnSell"}) EXPECT_FALSE(game.IsShown(button)) << button;
  game.Back();
  EXPECT_FALSE(game.IsShown("TooltipGeneralItem"));
}

TEST(ItemTooltip, AWayThatIsClosedSaysSo) {
  Game game;
  // At level 1 the tower is still closed, so its way answers with a bubble.
  UserInfo::Level = 1;
  // A closed way must drop this handler without calling it: a call fails the test, and the check
  // below finds it empty.
  BagItemManager::OnClose = [] { FAIL(); };
  showTooltip(game, "gem", {}, {.IsInBag = true});
  game.Tap("btnSeeMore");
  game.Tap("Container/tower");
  EXPECT_TRUE(game.IsShown("BubbleAlert"));
  EXPECT_FALSE(game.IsShown("TooltipGeneralItem"));
  EXPECT_FALSE(BagItemManager::OnClose);
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading());
}

/// A cut line stops the game behind the alert of the lost connection, whose "OK" is then the only way on.
void loseTheChat(Game& game) {
  game.Network().Cut("chat");
  game.Settle();
  // A failed assertion leaves this helper but not the test that called it.
  ASSERT_EQ(game.AlertText(), Localised("connection_lost"));
}

// Finds the shown row whose card has the given key. Inactive rows and rows without a card are
// passed over, and the result is null when none matches.
Ref<Node> bagRowOf(Game& game, const std::string& key) {
  for (const Ref<Node>& row : game.Get("BagItemLayout/transContainer")->Children()) {
    const Ref<GeneralItem> card = row->Get<GeneralItem>();
    if (row->ActiveSelf() && card && card->itemKey == key) return row;
  }
  return nullptr;
}

TEST(ItemTooltip, AnAlertThatMustBeAnsweredCoversIt) {
  Game game;
  showTooltip(game, "stones", {{"evo", 12}}, {.IsInBag = true});
  game.Tap("btnSeeMore");
  game.Wait(0.5s);
  // The place is noted while the way is visible, and the tap goes to that place instead of to the
  // node, so whatever lies on top receives it.
  const Vec2 way = game.Get("Container/campaign")->ScreenPosition();
  loseTheChat(game);
  game.TapAt(way);
  EXPECT_EQ(game.AlertText(), Localised("connection_lost"));
  EXPECT_TRUE(game.IsShown("TooltipGeneralItem")) << "the tap went through the alert to a way of obtaining";
}

TEST(ItemTooltip, AWayThatOpensAfterTheLineIsCutLeavesTheAlert) {
  Game game;
  game.Tap("Bag/Button");
  game.WaitFor("BagItemLayout/toggPiece");
  game.Settle();
  game.Tap(bagRowOf(game, "silver_coin"));
  // The wheel's answer is held back so that the line is cut while the request is under way. The
  // wheel then still opens and the bag closes, but the alert checked in loseTheChat must remain.
  game.Network().Delay(UrlConstant::INFO_WISHING_WHEEL_SILVER, 1);
  game.Tap("btnUse");
  loseTheChat(game);
  EXPECT_TRUE(MainGameController::Instance().WishingWheel.IsOpen());
  EXPECT_FALSE(MainGameController::Instance().bagItemManager.IsOpen());
}

TEST(Tour, ItemTooltip) {
  Game game;
  showTooltip(game, "piece", {{"5009", 12}}, {.IsInBag = true, .IsSell = true, .CallUseItem = [] {}});
  EXPECT_TRUE(game.Sees("Light\nOwned: 12"));
  game.Wait(0.2s);
  game.TourPicture("tooltip_piece");

  showTooltip(game, "stones", {{"evo", 12}}, {.IsInBag = true, .IsSell = true});
  // The button works both ways: the list of ways hides the sell button, and a second tap brings it
  // back.
  game.Tap("btnSeeMore");
  game.Wait(0.5s);
  EXPECT_FALSE(game.IsShown("btnSell"));
  game.TourPicture("tooltip_ways");
  game.Tap("btnSeeMore");
  EXPECT_TRUE(game.IsShown("btnSell"));
}

TEST(Tour, TextTooltip) {
  Game game;
  MainGameController& router = MainGameController::Instance();
  // The empty text serves to set a place. The next call gives none, and the panel has to stay at
  // 200, 100.
  router.ShowTooltipText("", {200, 100}, /*showPanel=*/false);
  game.WaitFor("goBackground");
  router.ShowTooltipText("Every tenth summon brings a bonus gift on top of its pets.", {}, /*showPanel=*/true);
  EXPECT_EQ(game.Get("goBackground")->LocalPosition(), (Vec2{200, 100}));
  game.TourPicture("tooltip_text");
  game.TapAt({40, 200});
  EXPECT_FALSE(game.IsShown("TooltipText"));
}

}  // namespace
}  // namespace vorn
