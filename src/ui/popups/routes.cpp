// The router's openers of the level-up popup, the help and the battle-ticket purchase.

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/gift_key.h"
#include "core/constants/name_prefab_constant.h"
#include "core/constants/sound_constant.h"
#include "core/game_static.h"
#include "core/player/home_state.h"
#include "core/player/user_info.h"
#include "core/whole_numbers.h"
#include "engine/scene/canvas.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/popups/help_controller.h"
#include "ui/popups/level_up.h"
#include "ui/popups/popup_alert_buy.h"
#include "ui/rewards/name_item_config.h"

namespace vorn {
namespace {

constexpr int kFirstReportedLevel = 13;
/// The ticket popup suggests filling the stock up to this.
constexpr int kSuggestedTickets = 5;

// Logs one event for each level gained, so a jump from 13 to 15 logs 14 and 15. Equal levels log
// nothing.
void reportLevels(int preLevel, int level) {
  if (level < kFirstReportedLevel) return;
  for (int passed = preLevel + 1; passed <= level; ++passed) {
    VornSDKController::Instance().LogEvent(fmt::format("User_level_{}", passed));
  }
}

// Builds the question for the ticket popup. With a price of 20, 70 gems, 2 tickets and a maximum
// of 10, it suggests 5 - 2 = 3. The gems pay for 3 and the room is 8, so 3 can be chosen. A player
// with 5 tickets or more gets a suggestion of 1.
ParamAlertBuy ticketOffer(const Action<const std::string&>& onAnswer) {
  const int price = GameStatic::BATTLE_TICKET_PRICE;
  const ClampedInt tickets = UserInfo::BattleTicket.Read();
  const auto buy = [price, onAnswer](int quantity) {
    // The balance is read again on confirming, as it may have changed while the popup was open.
    // Too few gems send no request. The price is the one captured with the offer, and the product
    // is widened so that a large quantity cannot overflow.
    if (UserInfo::Gem < int64_t{quantity} * price) return;
    ServiceHelper::Instance().Waited().BuyBattleTicket(onAnswer, quantity);
  };
  return {.Title = Localised(NameItemConfig::GetKeyNameByType(GiftKey::BATTLE_TICKET)),
          .Callback = buy,
          .TitleConfirm = Localised("buy"),
          .ItemType = GiftKey::BATTLE_TICKET,
          .CostType = GiftKey::GEM,
          .QuantityAvailable = ClampedLong(UserInfo::Gem.Read()),
          .Cost = ClampedInt(price),
          .MaxValue = ClampedInt(GameStatic::BATTLE_TICKET_MAX),
          .CurrentValue = tickets,
          .InitValue = std::max(IntDifference(kSuggestedTickets, tickets), 1)};
}

}  // namespace

void MainGameController::ShowLevelUp(int preLevel, int level) {
  reportLevels(preLevel, level);
  HomeState::OnShowHomeComplete.Clear();
  // Set before the popup is opened, so the step to the unlocked modules is in place by the time it
  // can be closed. It replaces the hook of an earlier level-up.
  LevelUp::OnClose = Bind(this, &MainGameController::showModuleUnlock, preLevel, level);
  checkShowEventLevelUp(preLevel, level);
  SoundController::Instance().PlaySoundEffect(SoundConstant::LEVEL_UP);

  const ScreenSource source{.bundles = {"user_levelup"},
                            .templateName = NamePrefabConstant::LevelUpLayout,
                            .loading = Enums::TypeLoading::None,
                            .parent = PopupController::Instance().canvas->GetNode()};
  ScreenRegistry::Register(oLevelUp, {.counted = false});
  // The level is captured by value, because the callback may run after this method has returned.
  OpenScreen(oLevelUp, source, [level](LevelUp& popup, bool) {
    popup.SetActive(true);
    popup.ShowLevelUp(level);
  });

  // Adds the number of levels gained, 2 for a rise from 13 to 15, and skips a call that brings no
  // gain.
  if (level > preLevel) AddLevelsToAchievement(level - preLevel);
  CheckNotifyPetHouse();
}

void MainGameController::ShowHelp(const std::string& module) {
  ScreenRegistry::Register(helpController, {.counted = false});
  OpenScreen(helpController, {{"help"}, NamePrefabConstant::HelpController},
             [module](HelpController& help, bool) { help.InitData(module); });
}

// Adds the caller's actions to the popup's static hooks, then asks the question. The buy callback
// is not a hook: it travels with the offer and gets the answer to the purchase request.
void MainGameController::ShowBuyBattleTicket(Action<const std::string&> cbBuyTicketComplete, Action<> hideModule,
                                             Action<> cbClosePopup, bool showInfoUser, Action<> onBuyComplete) {
  PopupAlertBuy::OnActionClose += cbClosePopup;
  PopupAlertBuy::OnActionBuyComplete += onBuyComplete;
  if (showInfoUser) {
    // Placed one sorting order above the quantity popup, so the counters are not covered by it.
    ShowTicketCounters(PopupController::kQuantityOrder + 1, [=] {
      // The caller's actions come off the hooks before the popup is hidden, so hiding it from here
      // cannot run them. This path ends with hideModule instead.
      PopupAlertBuy::OnActionClose -= cbClosePopup;
      PopupAlertBuy::OnActionBuyComplete -= onBuyComplete;
      PopupController::Instance().HidePopupBuy();
      hideModule();
    });
  }
  PopupController::Instance().ShowPopupAlertBuy(ticketOffer(cbBuyTicketComplete));
}

SCREEN_WITHOUT_ROUTE(PopupAlertBuy, "the question before a purchase, which a screen or the top bar's plus buttons ask",
                     {"WishingWheelGold", {"InfoUser/transParent/GoldWheel/Plus"}})
SCREEN_WITHOUT_ROUTE(HelpController, "a screen's help button", {"BagItem", {"BagItemLayout/Row/btnHelp"}})

}  // namespace vorn
