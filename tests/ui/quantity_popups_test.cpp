/*
 * Opens the popups that ask for a quantity, to buy or to sell, and checks the number they offer,
 * the cost line and what reaches the callback. A test passes options in, works the popup by taps
 * and typing, and reads the result from its texts, its callbacks or the server's answer. The
 * ticket question takes a longer way, through MainGameController, and starts from the player's
 * tickets and gems in UserInfo. The popups, the module queue and UserInfo are shared state, so a
 * test that opens popups in a row has to hide the old one or rely on new options replacing the
 * old.
 */
#include <limits>

#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/camera.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/game.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert_buy.h"
#include "ui/popups/popup_sell.h"

namespace vorn {
namespace {

void showBuy(const ParamAlertBuy& options) { PopupController::Instance().ShowPopupAlertBuy(options); }

std::string quantityIn(const Game& game) { return game.TextOf("inputQuantity"); }

TEST(BuyPopup, StockAndLimitCapTheQuantity) {
  struct Case {
    ParamAlertBuy options;
    const char* quantity;
    // Quantity times price, then the price of one; in open mode, the quantity and its maximum.
    const char* costLine;
  };
  // The quantity is the smallest of what is wished, what can be paid and what the limit leaves:
  // 250 at 100 each pays for 2 of 9, and 7 of 10 leaves 3 of 5. A count of 12 over a limit of 10
  // gives 0, not -2. The last two rows pass the range of an int: 1 << 40 cut to 32 bits would be
  // 0, and 100000 times 50000 is 5000 million.
  const Case cases[] = {
      {{.QuantityAvailable = ClampedLong(250), .Cost = ClampedInt(100), .InitValue = 9}, "2", "200/100"},
      {{.QuantityAvailable = ClampedLong(99), .Cost = ClampedInt(100)}, "0", "0/100"},
      {{.Cost = ClampedInt(1500), .MaxValue = ClampedInt(10), .CurrentValue = ClampedInt(7), .InitValue = 5},
       "3",
       "4500/1500"},
      {{.Cost = ClampedInt(1), .MaxValue = ClampedInt(10), .CurrentValue = ClampedInt(12)}, "0", "0/1"},
      {{.OpenMode = true, .MaxValue = ClampedInt(6), .InitValue = 2}, "2", "2/6"},
      {{.QuantityAvailable = ClampedLong(1LL << 40), .Cost = ClampedInt(1), .InitValue = 7}, "7", "7/1"},
      {{.Cost = ClampedInt(50'000), .InitValue = 100'000}, "100000", "5000M/50000"},
  };
  Game game;
  for (const Case& expected : cases) {
    // The popup is not closed between cases, so an option left unset must not keep its last value:
    // the row that expects 7 follows one with a maximum of 6.
    showBuy(expected.options);
    EXPECT_EQ(quantityIn(game), expected.quantity);
    EXPECT_EQ(game.TextOf("txtCost"), expected.costLine);
  }
}

TEST(BuyPopup, SteppingAndTypingChooseWhatIsConfirmed) {
  Game game;
  std::vector<int> bought;
  int closes = 0;
  PopupAlertBuy::OnActionClose = [&] { ++closes; };
  showBuy({.Callback = [&](int quantity) { bought.push_back(quantity); }, .MaxValue = ClampedInt(40)});

  game.Tap("holdButtonMinus");
  game.Tap("holdButtonPlus");
  EXPECT_EQ(quantityIn(game), "2");
  // Holding the button goes on stepping, and two seconds are enough to reach the maximum of 40,
  // where it stops.
  const Vec2 plus = game.Get("holdButtonPlus")->ScreenPosition();
  game.Press(plus);
  game.Wait(2s);
  game.Release(plus);
  EXPECT_EQ(quantityIn(game), "40");

  // The digit joins the 40 already in the field, and the resulting 400 is cut back to the limit.
  game.Type("inputQuantity", "0");
  EXPECT_EQ(quantityIn(game), "40");
  // Two backspaces empty the field. Confirming then buys nothing and leaves the popup open, as the
  // next step types into it.
  game.PressKey(Key::Backspace);
  game.PressKey(Key::Backspace);
  game.Tap("btnConfirm");
  EXPECT_TRUE(bought.empty());

  game.Type("inputQuantity", "25");
  game.Tap("btnConfirm");
  EXPECT_EQ(bought, std::vector{25});
  EXPECT_TRUE(MainGameController::QueueModule.empty());
  // Confirming and hiding everything afterwards must together report one close, not two.
  PopupController::Instance().HideAllPopup();
  EXPECT_EQ(closes, 1);
}

TEST(BuyPopup, AWatchedVideoPaysOutAndGivesTheMusicBack) {
  Game game;
  // Muting during ads is switched on so that the last check means something: the music has to be
  // given back after the video.
  GameStatic::MUTE_SOUND_IN_ADS = true;
  int paid = 0;
  showBuy({.VisibleBtnWatchAds = true, .CbAdsComplete = [&] { ++paid; }});

  // Without a video the tap brings a bubble and no payment, and the popup stays, since the same
  // button is tapped again below.
  game.Services().Ads().SetAvailable(false);
  game.Tap("btnWatchAdS");
  EXPECT_EQ(game.LastBubble(), Localised("no_video_ads"));

  game.Services().Ads().SetAvailable(true);
  game.Tap("btnWatchAdS");
  game.Wait(2s);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(game.IsShown("PopupAlertBuy"));
  EXPECT_FALSE(game.Get("soundMusic")->Get<AudioSource>()->Mute());
}

TEST(Tour, BattleTickets) {
  Game game(Account::Veteran, [](Game& game) {
    // Two tickets in the account make the question suggest 5 - 2 = 3, which the answer at the end
    // confirms.
    game.Sandbox().PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("battle_ticket", 2); });
  });
  const int64_t gems = UserInfo::Gem.Value();
  JsonMap answer;
  // The callback gets the reply as raw text, so the envelope is opened here to reach its data.
  const auto keepAnswer = [&](const std::string& text) { answer = OpenEnvelope(text).GetDictionary("data"); };
  MainGameController::Instance().ShowBuyBattleTicket(keepAnswer, {}, {}, /*showInfoUser=*/true, {});
  game.Wait(0.5s);
  // Screen y grows upwards: the item's lower edge less the field's upper edge is the space between
  // them. The bound is scaled because both are measured on the screen, not in canvas units.
  const float gap = game.Get("PopupAlertBuy/Item")->ScreenRect().Min().y -
                    game.Get("PopupAlertBuy/inputQuantity")->ScreenRect().Max().y;
  EXPECT_LT(gap, 20 * Screen::CanvasScale()) << "the empty message leaves no gap";
  game.TourPicture("buy_tickets");

  game.Tap("btnConfirm");
  game.Settle();
  EXPECT_EQ(answer.GetDictionary("gift").GetInt("battle_ticket"), 3);
  EXPECT_EQ(answer.GetLong("gem"), gems - 3 * GameStatic::BATTLE_TICKET_PRICE);
}

/// The ticket question suggests the tickets that the player lacks of five, as many as the gems and the limit allow, and
/// one at least, whatever count of tickets the server gave.
TEST(BuyPopup, TheTicketQuestionSuggestsWhatTheTicketsLackOfFive) {
  struct Case {
    int tickets;
    int ticketsTheGemsBuy;
    int quantity;
  };
  Game game(Account::Veteran);
  // Two tickets lack 3 of five; none lack 5, but the gems pay for 2. One below the maximum leaves
  // room for 1. In the last row, five less the smallest int is 2147483653, more than an int holds,
  // so the sum must not wrap, and the gems' 10 decides.
  const Case cases[] = {
      {2, 100, 3},
      {0, 2, 2},
      {GameStatic::BATTLE_TICKET_MAX - 1, 100, 1},
      {std::numeric_limits<int>::min(), 10, 10},
  };
  for (const Case& expected : cases) {
    UserInfo::BattleTicket = expected.tickets;
    // Gems are set to an exact number of ticket prices, so the affordable count is the one written
    // in the table.
    UserInfo::Gem = expected.ticketsTheGemsBuy * GameStatic::BATTLE_TICKET_PRICE;
    MainGameController::Instance().ShowBuyBattleTicket({}, {}, {}, /*showInfoUser=*/false, {});
    game.Wait(0.5s);
    EXPECT_EQ(quantityIn(game), std::to_string(expected.quantity)) << expected.tickets << " tickets";
    PopupController::Instance().HideAllPopup();
    game.Wait(0.5s);
  }
}

/// Both popups are screens of the registry, which the back key, the quit question, the reload and the sweeps read.
TEST(QuantityPopups, AreKnownToTheScreenRegistryOnceOpen) {
  Game game;
  AssetBundleHelper::Instance().LoadAssetBundle({"bag_item"}, Enums::TypeLoading::None, false, {});
  game.Wait(0.5s);
  PopupController& popups = PopupController::Instance();
  // A slot is matched by its address, so a popup counts when the registry holds this very slot,
  // marks it as counted and the slot is open.
  const auto counted = [](const ScreenSlot& slot) {
    return std::ranges::any_of(ScreenRegistry::All(), [&](const ScreenRegistry::Entry& entry) {
      return entry.slot == &slot && entry.role.counted && slot.IsOpen();
    });
  };
  showBuy({.QuantityAvailable = ClampedLong(5), .Cost = ClampedInt(1)});
  popups.ShowPopupSell("", {.Title = Localised("sell"), .ItemType = "carrot", .PriceType = "gold", .MaxValue = 3});
  game.Wait(0.5s);
  EXPECT_TRUE(counted(popups.popupAlertBuy));
  EXPECT_TRUE(counted(popups.popupSell));
  ScreenRegistry::CloseAll();
  EXPECT_FALSE(popups.popupAlertBuy.IsOpen() || popups.popupSell.IsOpen()) << "a reload closes them";
}

TEST(Tour, SellPopup) {
  Game game;
  AssetBundleHelper::Instance().LoadAssetBundle({"bag_item"}, Enums::TypeLoading::None, false, {});
  game.Wait(0.5s);
  int sold = 0;
  PopupController::Instance().ShowPopupSell("", {.Title = Localised("sell"),
                                                 .Callback = [&](int quantity) { sold = quantity; },
                                                 .ItemType = "carrot",
                                                 .PriceType = "gold",
                                                 .Price = 20,
                                                 .MaxValue = 7});
  // The 5 is added to the number in the field instead of replacing it, and the result is cut to
  // the 7 that are owned: 7 at 20 each makes 140. Had it replaced the number, 5 would be sold for
  // 100.
  game.Type("inputQuantity", "5");
  EXPECT_EQ(game.TextOf("txtQuantityItem"), "7");
  EXPECT_EQ(game.TextOf("txtCost"), "140");
  game.TourPicture("sell");
  game.Tap("btnConfirm");
  EXPECT_EQ(sold, 7);
}

}  // namespace
}  // namespace vorn
