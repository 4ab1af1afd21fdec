/*
 * Adds a coin counter and a purchase to a wheel's card, driven by a table that ties a module to
 * its coin, its stock and its two server calls. InitData fills the card and asks for the price.
 * The plus button then opens the purchase popup, whose callback sends the order, and the answer
 * shows the gift and refreshes the counters. The steps look the wheel up by Module, and InitData
 * hooks up the button only after that lookup has succeeded.
 */
#include "home/home_gate_wheel_item.h"

#include "boot/localised.h"
#include "core/player/user_info.h"
#include "engine/ui/text.h"
#include "home/home_support.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert_buy.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/item_view.h"
#include "ui/rewards/name_item_config.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

using namespace HomeSupport;

REGISTER_COMPONENT(HomeGateWheelItem)

namespace {

constexpr int kMostCoins = 9999;

struct Wheel {
  std::string_view module;
  const char* coin;
  // This refers to the live counter, so a read through the table gives the present stock and not
  // the one from when the table was built.
  const HeldInt& stock;
  const char* priceKey;
  void (ServiceHelper::*askPrice)(const Action<const std::string&>&);
  void (ServiceHelper::*buy)(const Action<const std::string&>&, int);
};

const Wheel kWheels[] = {
    {"gold_wheel", "gold_coin", UserInfo::GoldWheel, "price_coin", &ServiceHelper::OnGetDataWishingWheelGold,
     &ServiceHelper::BuyWishingWheelGold},
    {"silver_wheel", "silver_coin", UserInfo::SilverWheel, "price_coin", &ServiceHelper::OnGetDataWishingWheelSilver,
     &ServiceHelper::BuyWishingWheelSilver},
    {"fame_wheel", "fame_coin", UserInfo::FameCoin, "fame_coin_price", &ServiceHelper::OnGetDataFameWheel,
     &ServiceHelper::BuyFameCoin},
};

const Wheel* findWheel(std::string_view module) {
  for (const Wheel& wheel : kWheels) {
    if (wheel.module == module) return &wheel;
  }
  return nullptr;
}

}  // namespace

void HomeGateWheelItem::InitData(const DataGate& gate) {
  HomeGateItem::InitData(gate);
  const Wheel* wheel = findWheel(Module);
  txtQuantity->GetNode()->Parent()->SetActive(wheel);
  if (!wheel) return;
  // A negative price means that no answer has come yet. Once the price is in, filling the card
  // again does not ask for it anew.
  if (priceWheel < 0) {
    const auto keepPrice = [this, wheel](const JsonMap& data) { priceWheel = data.GetInt(wheel->priceKey); };
    (ServiceHelper::Instance().*wheel->askPrice)(WithData(Bind(this, keepPrice)));
  }
  itemView->InitItem(wheel->coin, {}, 1, false);
  btnClickPlus->HandleClick = Bind(this, &HomeGateWheelItem::onClickPlus);
  btnClickPlus->SetActive(true);
  UpdateUIInfoUser();
}

void HomeGateWheelItem::onClickPlus() {
  // Without a price the popup would offer coins at -1 gems, so the tap is dropped until the answer
  // is in.
  if (priceWheel < 0) return;
  PopupAlertBuy::OnActionClose += Bind(this, &HomeGateWheelItem::UpdateUIInfoUser);
  ParamAlertBuy options;
  options.ItemType = findWheel(Module)->coin;
  options.Title = GameUtilities::UppercaseFirst(Localised(NameItemConfig::GetKeyNameByType(options.ItemType)));
  options.TitleConfirm = GameUtilities::UppercaseFirst(Localised("buy"));
  options.CostType = "gem";
  options.Cost = priceWheel;
  options.QuantityAvailable = ClampedLong(UserInfo::Gem.Read());
  options.MaxValue = ClampedInt(kMostCoins);
  options.Callback = Bind(this, &HomeGateWheelItem::buy);
  PopupController::Instance().ShowPopupAlertBuy(options);
}

void HomeGateWheelItem::buy(int quantity) {
  // The price is widened before the multiplication: 20 gems for 9999 coins make 199980.
  const ClampedLong price = ClampedLong(priceWheel) * quantity;
  // The popup got its gem balance when it opened, so the balance is compared again at the moment
  // of buying. With too few gems no order is sent.
  if (UserInfo::Gem.Value() < price) return;
  const auto answer = WaitForData(Bind(this, &HomeGateWheelItem::onBought));
  (ServiceHelper::Instance().*findWheel(Module)->buy)(answer, quantity);
}

void HomeGateWheelItem::onBought(const JsonMap& data) {
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), Module, "", true);
  UpdateUIInfoUser();
}

void HomeGateWheelItem::UpdateUIInfoUser() {
  const Wheel* wheel = findWheel(Module);
  txtQuantity->SetText(GameUtilities::ShortCutNumber(wheel ? wheel->stock.Value() : 0));
  if (Router().infoUser) Router().infoUser->ShowGem(UserInfo::Gem.Value());
}

}  // namespace vorn
