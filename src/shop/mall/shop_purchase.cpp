/*
 * Holds the purchase steps shared by the mall's shops: the balance check, the confirmation, the
 * shortage bubbles and the top bar with its ways out of the mall. The functions keep no state of
 * their own; they read the player's stocks and act through the popup controller and the router.
 */
#include "shop/mall/shop_purchase.h"

#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/player/user_stocks.h"
#include "home/info_user.h"
#include "shop/mall/mall_shop_manager.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr int kGemTab = 2;
constexpr int kTopBarOrder = 100;

MainGameController& router() { return MainGameController::Instance(); }

void openCashShop() { router().ShowCashShop(kGemTab, {}, {}, false); }

}  // namespace

void ShopPurchase::ShowGemShortage() {
  PopupController::Instance().ShowAlertBubble(Localised("not_enough_gem"), openCashShop, Localised("buy"));
}

void ShopPurchase::Confirm(int64_t price, const std::string& priceType, Action<> onConfirm) {
  PopupController::Instance().ShowPopupAlert(
      Localised("confirm_buy_item", fmt::format("{} {}", price, Localised(priceType)), ""),
      {.Callback = std::move(onConfirm), .TitleConfirm = "OK"}, PopupController::kSystemOrder);
}

// Shows at most one bubble. A balance equal to the price passes: 100 gems cover a price of 100.
bool ShopPurchase::CheckMarketBalance(const std::string& priceType, int64_t price) {
  const auto shortOf = [](const std::string& text) {
    PopupController::Instance().ShowAlertBubble(text);
    return false;
  };
  if (priceType == "gold" && UserInfo::Gold < price) return shortOf(Localised("not_enough_gold"));
  // The price type, the stone's type and the text key are three different strings for the same
  // stone.
  if (priceType == "legend_stone" && GameUtilities::GetUserStoneByType("legend") < price) {
    return shortOf(Localised("not_enough_item", Localised("stone_legend")));
  }
  if (priceType == "arena_coin" && UserInfo::ArenaCoin < price) return shortOf(Localised("not_enough_arena_coin"));
  if (priceType == "gem" && UserInfo::Gem < price) {
    ShowGemShortage();
    return false;
  }
  return true;
}

void ShopPurchase::RefreshTopBar(Enums::InfoUserView kind) {
  if (router().infoUser) router().infoUser->Refresh(kind);
}

void ShopPurchase::LeaveMall() {
  // Cleared first, so that hiding the mall can't run the close action.
  MallShopManager::OnClose.Clear();
  router().HideMallShop();
}

void ShopPurchase::ShowMarketTopBar() {
  // Removes actions left by the previous screen before the two new ones are added and the bar is
  // shown.
  InfoUser::ClearAction();
  InfoUser::AddAction(Enums::InfoUserView::Gold, [] { router().AddActionButtonGoldInModule(LeaveMall); });
  InfoUser::AddAction(Enums::InfoUserView::Gem, [] {
    router().ShowCashShop(kGemTab, Bind(&router(), &MainGameController::ShowHome), LeaveMall, false);
  });
  router().ShowInfoUserVer2(kTopBarOrder, /*inHome=*/false);
}

}  // namespace vorn
