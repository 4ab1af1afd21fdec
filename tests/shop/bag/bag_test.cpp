/*
 * Plays the bag from its shelf: selling, opening boxes, following coins to their wheels, merging
 * and exchanging pieces. A test usually checks an action three ways: on the screen, in the request
 * sent, and against the server's stock. Many accounts are stocked by grantBag, handed to Game's
 * constructor so that the items are there before the bag opens. rows reads the live shelf, cardOf
 * unwraps a row and rowOf searches by key, so a row is looked up afresh for each action. Settle
 * has to come between a tap that sends a request and a look at its outcome.
 */
#include <gtest/gtest.h>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "core/config/item_data.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/player/user_stocks.h"
#include "core/utilities/records.h"
#include "engine/scene/camera.h"
#include "engine/scene/draw_list.h"
#include "shop/bag/bag_item_manager.h"
#include "shop/bag/bag_item_popup_exchange_piece.h"
#include "shop/bag/bag_item_special_box.h"
#include "shop/bag/bag_select_gift_item.h"
#include "tests/support/game.h"
#include "tests/support/tables.h"
#include "ui/rewards/equip_item_controller.h"
#include "ui/rewards/general_item.h"

namespace vorn {
namespace {

MainGameController& router() { return MainGameController::Instance(); }

// Starts from the home screen, whose button it taps, so a test that opens the bag twice must first
// find its way back there.
void openBag(Game& game) {
  game.Tap("Bag/Button");
  game.WaitFor("BagItemLayout/toggPiece");
  game.Settle();
}

/// The shelf starts level with the tabs and reaches the bottom, whatever the screen's height.
void expectShelfLevelWithTheTabs(Game& game) {
  // Tolerances are multiplied by the canvas scale, so they mean the same on a large and a small
  // screen. The y axis points up: Max().y is the shelf's top and a Min().y near 0 is the bottom of
  // the screen.
  const Rect shelf = game.Get("Shelf")->ScreenRect();
  EXPECT_NEAR(shelf.Max().y, game.Get("toggMaterial")->ScreenRect().Max().y, 10 * Screen::CanvasScale());
  EXPECT_LT(shelf.Min().y, 20 * Screen::CanvasScale());
}

/// The bag's rows, in the order shown.
std::vector<Ref<Node>> rows(Game& game) {
  std::vector<Ref<Node>> shown;
  // The container can hold hidden children too, so a child counts as a row just when it is active.
  for (const Ref<Node>& row : game.Get("BagItemLayout/transContainer")->Children()) {
    if (row->ActiveSelf()) shown.push_back(row);
  }
  return shown;
}

/// The item card of a row, a plain one or one inside an actionable row.
Ref<GeneralItem> cardOf(const Ref<Node>& row) {
  // An actionable row keeps its card inside the box, so the box is tried first. A row may have
  // neither component, as on the equipment tab, and the callers that search therefore test for a
  // null card.
  if (const Ref<BagItemSpecialBox> box = row->Get<BagItemSpecialBox>()) return box->Item();
  return row->Get<GeneralItem>();
}

// The first match wins, and null means that no row fits. dataKey narrows the search among rows
// that share a key; left empty, it accepts whatever data the card has.
Ref<Node> rowOf(Game& game, const std::string& key, const std::string& dataKey = "") {
  for (const Ref<Node>& row : rows(game)) {
    const Ref<GeneralItem> card = cardOf(row);
    if (card && card->itemKey == key && (dataKey.empty() || card->dataItem.ContainsKey(dataKey))) return row;
  }
  return nullptr;
}

// The row must carry a BagItemSpecialBox, as the actionable rows do; a plain card has no such
// component to ask.
bool hasDot(const Ref<Node>& row) { return row->Get<BagItemSpecialBox>()->HasNotify(); }

std::vector<std::string> keysShown(Game& game) {
  std::vector<std::string> keys;
  for (const Ref<Node>& row : rows(game)) {
    if (const Ref<GeneralItem> card = cardOf(row)) keys.push_back(card->itemKey);
  }
  return keys;
}

// The amounts sit around what the actions cost. 75 general pieces at 30 a merge make 2 and leave
// 15; 120 super pieces at 50 make 2 and leave 20; 25 choose pieces at 10 allow 2 exchanges, while
// 9 fall one short of a single one. Changing an amount here changes the dots, limits and
// remainders expected in the tests below.
void grantBag(Game& game) {
  game.Sandbox().Grant({{"explore_6h", 2},
                        {"equip_box_2", 1},
                        {"candy_halloween", 40},
                        {"season_item_3", 7},
                        {"piece_general", JsonList{JsonMap{{"type", 3}, {"branch", "f"}, {"quantity", 75}}}},
                        {"piece_super", JsonMap{{"w", 120}}},
                        {"piece_choose_ssr", JsonMap{{"w", 25}}},
                        {"piece_choose_sssr", JsonMap{{"l", 9}}}});
}

TEST(Tour, Bag) {
  Game game(Account::Veteran, grantBag);
  openBag(game);
  const std::vector<std::string> keys = keysShown(game);
  ASSERT_GE(keys.size(), 4u);
  // A key that is not shown gives keys.size(), which is smaller than no position, so a comparison
  // with a missing key on its left side fails.
  const auto at = [&](const std::string& key) { return std::find(keys.begin(), keys.end(), key) - keys.begin(); };
  EXPECT_EQ(keys.front(), "explore_6h") << "the bag's own items come first, and only those that it can show";
  EXPECT_LT(at("explore_6h"), at("equip_box_2"));
  EXPECT_LT(at("equip_box_2"), at("club_coin")) << "the bag's own items come before the counters";
  EXPECT_NE(std::find(keys.begin(), keys.end(), "season_item_3"), keys.end());
  EXPECT_LT(at("club_coin"), at("stones")) << "counters come before the stones";
  EXPECT_TRUE(hasDot(rowOf(game, "explore_6h")));
  EXPECT_TRUE(game.IsShown("transNotifyMaterial"));
  EXPECT_TRUE(game.IsShown("transNotifyPiece"));
  expectShelfLevelWithTheTabs(game);
  game.TourPicture("bag");

  const int64_t gold = UserInfo::Gold.Value();
  // One of the two granted items is used: gold rises by 60000 and the card drops to 1. The row is
  // searched for again afterwards because the shelf may have been rebuilt.
  game.Tap(rowOf(game, "explore_6h"));
  game.Tap("PopupAlertBuy/btnConfirm");
  game.Settle();
  EXPECT_EQ(UserInfo::Gold, gold + 60000);
  EXPECT_EQ(cardOf(rowOf(game, "explore_6h"))->Quantity, 1);
  game.ExpectStockMatchesServer();

  game.Tap(rowOf(game, "candy_halloween"));
  game.Tap("btnSell");
  // The popup starts at 1, so a single plus asks for 2, and 40 candies become 38.
  game.Tap("PopupSell/holdButtonPlus");
  game.Tap("PopupSell/btnConfirm");
  game.Settle();
  EXPECT_EQ(game.Requests().Last(UrlConstant::SELL_ITEM_IN_BAG).GetInt("quantity"), 2);
  EXPECT_EQ(UserInfo::CandyHalloween, 38);
  game.ExpectStockMatchesServer({"candy_halloween"});

  game.Back();
  EXPECT_FALSE(router().bagItemManager.IsOpen());
  EXPECT_TRUE(game.CanTap("Bag/Button"));
}

// The kinds come from the item table itself, so a new sellable kind is covered without a change
// here. Each is granted once, and its row must lead through the tooltip to the sell popup.
TEST(Bag, EveryKindThatOffersToBeSoldCanBeSold) {
  Game game;
  JsonMap oneOfEach = JsonMap::New();
  for (const Shared<ItemData>& item : GameStatic::ConfigItemData) {
    if (item->CanSell) oneOfEach.Set(item->KeyItem, 1);
  }
  // Guards against a table that failed to load: with no kinds the loop would have nothing to check
  // and the final count would be 0 on both sides.
  ASSERT_GT(oneOfEach.Count(), 30);
  game.Sandbox().Grant(oneOfEach);
  openBag(game);
  int offered = 0;
  // rows is called once, so the loop walks a fixed list while popups open and close. Back has to
  // clear what a tap opened before the next row can be tapped.
  for (const Ref<Node>& row : rows(game)) {
    const Ref<GeneralItem> card = cardOf(row);
    if (!card || !oneOfEach.ContainsKey(card->itemKey)) continue;
    SCOPED_TRACE(card->itemKey);
    game.Tap(row);
    if (!game.IsShown("btnSell")) {
      ADD_FAILURE() << "no sell button";
    } else {
      ++offered;
      game.Tap("btnSell");
      EXPECT_TRUE(game.IsShown("PopupSell/btnConfirm")) << "sell only closed the tooltip";
    }
    game.Back();
    game.Frames(3);
  }
  // The loop passes over rows and cannot notice a kind that has none; comparing the totals does.
  EXPECT_EQ(offered, oneOfEach.Count()) << "every kind has its row";
}

TEST(Bag, RefusedOpeningSaysWhyAndAsksForNothingMore) {
  Game game(Account::Veteran, grantBag);
  openBag(game);
  // The count is noted after opening, since that has already fetched the bag. If it stays the
  // same, the refused box caused no second fetch.
  const int bagRequests = game.Requests().Count(UrlConstant::GET_DATA_BAG_ITEM);
  game.Network().Refuse(UrlConstant::OPEN_SPECIAL_ITEM, 0, "box_is_locked");
  game.Tap(rowOf(game, "equip_box_2"));
  game.Tap("PopupAlertBuy/btnConfirm");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), "box_is_locked");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_DATA_BAG_ITEM), bagRequests);
  game.ExpectStockMatchesServer();

  // The box rule is dropped before the next one is set. InitData then fetches again with the bag
  // open, so rows that were on the shelf a moment ago must disappear.
  game.Network().ClearRules();
  game.Network().Refuse(UrlConstant::GET_DATA_BAG_ITEM);
  router().bagItemManager->InitData();
  game.Settle();
  EXPECT_TRUE(rows(game).empty()) << "a refused bag shows nothing";
}

TEST(Bag, AWheelCoinLeadsToItsWheelAndTheBagClosesOnceItIsShown) {
  Game game;
  // Both coins share one game, so each pass must end at home for openBag to work again; that is
  // what the last wait is for. The two wheel checks use silver and its opposite, so a pass also
  // shows that the other wheel stayed closed.
  for (const bool silver : {true, false}) {
    const char* coin = silver ? "silver_coin" : "fame_coin";
    SCOPED_TRACE(coin);
    openBag(game);
    game.Tap(rowOf(game, coin));
    game.Tap("btnUse");
    game.Settle();
    game.Wait(1s);
    EXPECT_EQ(router().WishingWheel.IsOpen(), silver);
    EXPECT_EQ(router().dev2Module->FameWheel.IsOpen(), !silver);
    EXPECT_FALSE(router().bagItemManager.IsOpen());
    EXPECT_FALSE(BagItemManager::OnClose) << "the home's top bar is not to come back";
    game.Back();
    game.WaitFor("Bag/Button", 8s);
  }
}

TEST(Bag, EquipmentListsWhatIsNotWornRarestFirst) {
  // Adds two of equip 105 to the veteran's own stock, so the expected first cell is known.
  Game game(Account::Veteran, [](Game& before) { before.Sandbox().Grant({{"equip", JsonMap{{"105", 2}}}}); });
  openBag(game);
  // The worn counts are set before the equipment tab is tapped, so that its list takes them into
  // account. A cell shows the stack less what is worn: 101 still has 4 with two in use, and 104
  // has nothing left and no cell.
  GameUtilities::getUserEquipById(101)->Used = 2;
  GameUtilities::getUserEquipById(104)->Used = 2;
  game.Tap("toggEquip");
  std::vector<std::pair<int, int>> cells;
  for (const Ref<Node>& row : rows(game)) {
    const Ref<EquipItemController> cell = row->Get<EquipItemController>();
    cells.emplace_back(cell->idItem, cell->quantity);
  }
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells.front(), std::make_pair(105, 2));
  EXPECT_NE(std::find(cells.begin(), cells.end(), std::make_pair(101, 4)), cells.end());
  EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](const auto& cell) { return cell.first == 104; }), 0)
      << "a stack that is all worn";
  game.TourPicture("bag_equipment");
  game.Tap(rows(game).front());
  EXPECT_TRUE(game.IsShown("TooltipEquip"));
}

/// The graphics that a frame draws with the piece tab at its top and a notch and two notches down, which even a
/// short list can travel.
std::vector<size_t> drawnDownThePieces(Game& game) {
  // Going by way of another tab makes the piece list show the stock as it is now and puts it back
  // at its top, even when the bag was already open.
  game.Tap("toggMaterial");
  game.Tap("toggPiece");
  game.Settle();
  std::vector<size_t> drawn;
  for (int notch = 0; notch < 3; ++notch) {
    // The count is taken before the scroll, so the three entries stand for the top, one notch and
    // two notches down. The third scroll adds no entry and merely has to move the list.
    drawn.push_back(DrawList().Items().size());
    const float before = game.Get("BagItemLayout/transContainer")->LocalPosition().y;
    game.Scroll("BagItemLayout/Shelf", -1);
    game.Frames(5);
    EXPECT_GT(game.Get("BagItemLayout/transContainer")->LocalPosition().y, before) << "the list moves";
  }
  return drawn;
}

TEST(Bag, AFrameOfFiveHundredCardsDrawsWhatOneOfFiftyDraws) {
  Game game;
  HoldPiecesOf(50);
  openBag(game);
  const std::vector<size_t> few = drawnDownThePieces(game);
  // The stock grows while the bag is open; the tab change inside drawnDownThePieces brings the new
  // cards in.
  HoldPiecesOf(500);
  const std::vector<size_t> many = drawnDownThePieces(game);
  // Without this the comparison could pass because the cards were missing. They must all exist as
  // nodes, so that an even number of graphics means that those out of sight are not drawn.
  ASSERT_GE(game.Get("BagItemLayout/transContainer")->Children().size(), 500u);
  // The allowance is a tenth, in whole numbers: 300 graphics with fifty cards permit up to 330
  // with five hundred.
  for (size_t notch = 0; notch < few.size(); ++notch) {
    // The cards in sight differ a little: a badge here, a longer count there.
    EXPECT_LE(many[notch], few[notch] + few[notch] / 10) << "at notch " << notch;
  }
}

TEST(Bag, TheShelfFillsASquarerScreen) {
  // Game takes the screen size as it is built; clearing the variable right after keeps it from
  // reaching the next test.
  setenv("VORN_SCREEN", "1300x975", 1);
  Game game(Account::Veteran);
  unsetenv("VORN_SCREEN");
  openBag(game);
  expectShelfLevelWithTheTabs(game);
}

TEST(Tour, BagPieces) {
  Game game(Account::Veteran, grantBag);
  openBag(game);
  game.Tap("toggPiece");
  EXPECT_EQ(keysShown(game).front(), "piece_choose_ssr");
  EXPECT_TRUE(hasDot(rowOf(game, "piece_choose_ssr")));
  EXPECT_FALSE(hasDot(rowOf(game, "piece_choose_sssr"))) << "nine choose pieces are not enough";
  EXPECT_TRUE(hasDot(rowOf(game, "piece_general")));
  game.TourPicture("bag_pieces");

  game.Tap(rowOf(game, "piece_general"));
  // The popup starts at 1, so two plus taps would reach 3, but 75 pieces at 30 a merge stop it at
  // 2. That spends 60, and the 15 left are too few for another merge, so the dot goes.
  game.Tap("PopupAlertBuy/holdButtonPlus");
  game.Tap("PopupAlertBuy/holdButtonPlus");
  game.Tap("PopupAlertBuy/btnConfirm");
  game.Settle();
  EXPECT_EQ(game.Requests().Last(UrlConstant::MERGE_PIECE).GetInt("quantity"), 2) << "no more than the pieces make";
  EXPECT_EQ(UserInfo::UserPieceGenerals.front()->Quantity, 15);
  EXPECT_FALSE(hasDot(rowOf(game, "piece_general")));
  game.ExpectStockMatchesServer();

  game.Tap(rowOf(game, "piece_super"));
  // One plus makes 2 merges at 50 pieces each: 100 of the 120 water pieces go and 20 stay.
  game.Tap("PopupAlertBuy/holdButtonPlus");
  game.Tap("PopupAlertBuy/btnConfirm");
  game.Settle();
  EXPECT_EQ(game.Requests().Last(UrlConstant::MERGE_PIECE_SUPER).GetInt("quantity"), 2);
  EXPECT_EQ(UserInfo::PieceSuper.GetInt("w"), 20);
  game.ExpectStockMatchesServer();
  game.Wait(4s);

  game.Tap(rowOf(game, "piece_choose_ssr"));
  game.WaitFor("choosePetPanel/btnClose");
  std::vector<int> offered;
  for (const Ref<Node>& card : game.FindAll("choosePetPanel/BagSelectGiftItem")) {
    offered.push_back(card->Get<BagSelectGiftItem>()->ID);
  }
  EXPECT_EQ(offered, (std::vector<int>{5001, 3054})) << "water SSR and SSR+ pets, highest id first";
  game.TourPicture("bag_choose_pet");

  // The front card is pet 5001. With 25 choose pieces at 10 an exchange the popup allows 2, and
  // the 5 over cannot be used.
  game.Tap(game.FindAll("choosePetPanel/BagSelectGiftItem").front());
  const Ref<BagItemPopupExchangePiece> popup = game.Get<BagItemPopupExchangePiece>();
  EXPECT_EQ(popup->MaxValue(), 2);
  // A tap on the gift in the popup opens the chooser again, and the last card there replaces 5001
  // with 3054. The request must name the later choice.
  game.Tap("bagExchangePiece/transGiftContainer");
  game.WaitFor("choosePetPanel/btnClose");
  game.Tap(game.FindAll("choosePetPanel/BagSelectGiftItem").back());
  // This popup counts in pieces, not exchanges: a plus goes from 10 to 20, shown as 20/25, and the
  // request carries 20. The remaining 5 are below one exchange, so the dot goes out.
  game.Tap("bagExchangePiece/holdButtonPlus");
  EXPECT_EQ(game.TextOf("bagExchangePiece/txtQuantity"), "20/25");
  game.TourPicture("bag_exchange_piece");
  game.Tap("bagExchangePiece/btnConfirm");
  game.Settle();
  const JsonMap sent = game.Requests().Last(UrlConstant::OPEN_PIECE_CHOOSE);
  EXPECT_EQ(sent.GetInt("pet_id"), 3054);
  EXPECT_EQ(sent.GetInt("quantity"), 20);
  EXPECT_EQ(UserInfo::PieceChooseSSR.GetInt("w"), 5);
  EXPECT_FALSE(hasDot(rowOf(game, "piece_choose_ssr")));
  game.ExpectStockMatchesServer();
}

TEST(Bag, ARefusedMergeShowsTheMessageAndKeepsThePieces) {
  Game game(Account::Veteran, grantBag);
  openBag(game);
  game.Tap("toggPiece");
  // The rule is in place before the confirm that sends the merge. The stock must still be 75
  // afterwards, so nothing may be deducted ahead of the server's answer and left that way.
  game.Network().Refuse(UrlConstant::MERGE_PIECE, 0, "merge_closed");
  game.Tap(rowOf(game, "piece_general"));
  game.Tap("PopupAlertBuy/btnConfirm");
  game.Settle();
  EXPECT_EQ(game.LastBubble(), "merge_closed");
  EXPECT_EQ(UserInfo::UserPieceGenerals.front()->Quantity, 75);
  game.ExpectStockMatchesServer();
}

}  // namespace
}  // namespace vorn
