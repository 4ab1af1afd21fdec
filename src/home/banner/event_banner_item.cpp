/*
 * Runs one event banner on the home screen, from its record to its claimed gift. InitData reads
 * the record, and getEventForButtonOpen turns the way of buying into the action kept in
 * OnClickClaim: open a screen, watch a video, pay in the store, or claim at once. Video and store
 * lead to the same claim request as gems, gold and free gifts. After a claim, or when the timer
 * runs out, OnCallApiInfo asks the owner for fresh data. The picture loads on its own and can
 * start again when the banner is shown.
 */
#include "home/banner/event_banner_item.h"

#include <algorithm>

#include "app/home_notices.h"
#include "app/sound_controller.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/config/pet_model.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/home_support.h"
#include "net/http/service_helper.h"
#include "rewards/all_event_key.h"
#include "shop/store_purchase.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/rarity_image.h"

namespace vorn {

using namespace HomeSupport;

REGISTER_COMPONENT(EventBannerItem)

namespace {

using Main = MainGameController;

constexpr const char* kSource = "event_banner";
constexpr int kVipCardTab = 1;
constexpr int kGrowthFundTab = 6;

// Finds the screen that an "open" banner leads to. An event that isn't listed gets an empty
// action.
Action<> routeOf(const std::string& event) {
  if (event == AllEventKey::SPECIAL_OFFER_NEWBIE) return Routed(&Main::ShowSpecialOfferNewbie);
  if (event == AllEventKey::NEWBIE_SUPER_WHEEL) return Routed(&Main::ShowNewbieSuperWheel);
  if (event == AllEventKey::PACKAGE_P10) return Routed(&Main::ShowEventRecharge, kGrowthFundTab, Action<>());
  if (event == AllEventKey::SUPER_HEROES) return Routed(&Main::ShowSuperHeroes);
  if (event == AllEventKey::CUSTOMIZABLE_BUNDLE) return Routed(&Main::ShowCustomizableBundle);
  if (event == "cash_shop_global")
    return Routed(&Main::ShowCashShop, kVipCardTab, Routed(&Main::ShowHome), Action<>(), false);
  return {};
}

void showBubble(const char* key) { PopupController::Instance().ShowAlertBubble(Localised(key)); }

// Sound comes back one frame after the video's close is handled, not within the same call.
Routine delayUnMuteSound() {
  co_await NextFrame();
  SoundController::Instance().ForceMuteForRV(false);
}

}  // namespace

// The order matters: TypeEvent, TypeBuy, status and idPurchase have to be set before
// getEventForButtonOpen, which chooses the action and looks up the store price from them.
void EventBannerItem::InitData(const JsonMap& record) {
  TypeEvent = record.GetString("type_event");
  TypeBuy = record.GetString("type_buy");
  Price = record.GetInt("price_sale");
  IsBought = record.GetBool("bought");
  status = StatusOf(record);
  idPurchase = record.GetString("id_purchase");
  if (record.ContainsKey("next_time")) initTimer(record.GetInt("next_time").Value());

  const JsonMap gift = record.GetDictionary("gift");
  if (gift) GiftManager::Instance().ShowItemHaveFrame(gift, giftContainer);
  // The pet's id is the first key of the gift's "piece" map: {"piece": {"12": 30}} gives pet 12.
  checkTypeBanner(GameUtilities::ParseStringToInt(gift.GetDictionary("piece").FirstKey()).Value());
  OnClickClaim = getEventForButtonOpen();
  pictureName = record.GetString("item_banner");
  loadPicture();
}

// Hiding the banner ends its load, so each showing makes up for that.
void EventBannerItem::OnEnable() {
  // The name is empty until InitData has run, so a banner enabled before that loads nothing.
  if (!pictureName.empty()) loadPicture();
}

// Without this, a video closed after the banner is gone would call into a destroyed object.
void EventBannerItem::OnDestroy() { OnCloseVideoComplete -= Bind(this, &EventBannerItem::onShowGift); }

void EventBannerItem::loadPicture() {
  // A hidden banner doesn't start a load; OnEnable calls here again once it shows.
  if (pictureLoadEnded || !ActiveInTree()) return;
  StartRoutine(AssetURLHelper::LoadTextureEvent(pictureName, Bind(this, [this](const Sprite& picture) {
                                                  // Set even when no picture came, so a failed load
                                                  // isn't repeated at each showing. A load cut short
                                                  // by hiding doesn't get here and is made up for.
                                                  pictureLoadEnded = true;
                                                  if (picture) {
                                                    imgBg->SetSprite(picture);
                                                    imgBg->SetActive(true);
                                                    imgBg->SetNativeSize();
                                                  }
                                                  // Reported with or without a picture, so whoever
                                                  // waits for the banner isn't held up by a failed
                                                  // load.
                                                  OnLoadImageComplete();
                                                })));
}

void EventBannerItem::initTimer(int seconds) {
  Time = std::max(seconds, 0);
  // A time that is already up starts no timer unless AsksWhenDue is set; otherwise OnCallApiInfo
  // could be asked for again and again by a record that stays due.
  if (Time == 0 && !AsksWhenDue) return;
  StartTimer(timerController, GetNode(), seconds, Bind(this, [this] { OnCallApiInfo(); }),
             Bind(this, [this](int remaining) { Time = remaining; }));
}

void EventBannerItem::checkTypeBanner(int idPet) {
  goIconSpecial->SetActive(TypeEvent == "special_offer_v3" || TypeEvent == "first_payment_v3");
  // Only a "sale_boss" banner looks up its pet. For other events, or an id without a model, the
  // pet's name box is hidden and the rest is skipped.
  const Shared<PetModel> pet = TypeEvent == "sale_boss" ? GameUtilities::GetPetModelById(idPet) : nullptr;
  txtNamePet->GetNode()->Parent()->SetActive(static_cast<bool>(pet));
  if (!pet) return;
  rarity->ShowRarity(pet->TypeRarity);
  txtNamePet->SetText(pet->Name);
  imgBranch->SetSprite(GameUtilities::GetSpriteBranch(pet->Branch));
}

// Picks what a tap does. "gem", "gold" and "free" go straight to the claim, while an unknown way
// of buying returns an empty action.
Action<> EventBannerItem::getEventForButtonOpen() {
  txtEventOpen1->GetNode()->Parent()->SetActive(TypeBuy == "open");
  if (TypeBuy == "open") {
    txtEventOpen1->SetText(Localised(TypeEvent + "_1"));
    txtEventOpen2->SetText(Localised(TypeEvent + "_2"));
    return routeOf(TypeEvent);
  }
  if (TypeBuy == "ads") return Bind(this, &EventBannerItem::claimByAds);
  if (TypeBuy == "purchase") {
    // Any status but None means that the package is already paid for, so the tap claims the gift
    // and doesn't open the store again.
    IsBuyPurchaseComplete = status != Enums::StatusReceive::None;
    if (!IsBuyPurchaseComplete) {
      initPackagePayment();
      return Bind(this, &EventBannerItem::claimbyPackage);
    }
  } else if (TypeBuy != "gem" && TypeBuy != "gold" && TypeBuy != "free") {
    return {};
  }
  return Bind(this, &EventBannerItem::callClaimEventBanner);
}

void EventBannerItem::initPackagePayment() {
  const auto product = VornSDKController::Instance().GetProductDataByID(idPurchase);
  // PricePackage is left as it was when the store doesn't know the product or can't sell it now.
  if (product && product->AvailableToPurchase) PricePackage = product->LocalizedPriceString;
}

// The balance is checked for gold and gems only; a video or a store package has been settled
// before this point. A balance equal to the price passes.
void EventBannerItem::callClaimEventBanner() {
  if (TypeBuy == "gold" && UserInfo::Gold.Value() < Price) return showBubble("not_enough_gold");
  if (TypeBuy == "gem" && UserInfo::Gem.Value() < Price) return showBubble("not_enough_gem");
  ServiceHelper::Instance().BuyEventBanner(WaitForData(Bind(this, &EventBannerItem::claimEventBannerComplete)),
                                           TypeEvent);
}

void EventBannerItem::claimEventBannerComplete(const JsonMap& data) {
  if (TypeBuy == "gem") {
    HomeNotices::RefreshCounter(Enums::InfoUserView::Gem);
  } else if (TypeBuy == "gold") {
    HomeNotices::RefreshCounter(Enums::InfoUserView::Gold);
  }
  // A missing gift shows no popup, but the owner is still asked for fresh data.
  if (const JsonMap gift = data.GetDictionary("gift")) GiftManager::Instance().ShowGiftReceive(gift, kSource, "", true);
  OnCallApiInfo();
}

void EventBannerItem::claimByAds() {
  VornSDKController& sdk = VornSDKController::Instance();
  if (!sdk.OnCheckVideoReward()) return showBubble("no_video_ads");
  // The reward and the closing of the video arrive as separate events. This one just sets the
  // flag, and the claim waits for the closing, so the gift doesn't appear over the video.
  const auto onGetReward = [this](const std::string&, const std::string&) {
    haveReward = true;
    OnWatchComplete.Clear();
  };
  OnWatchComplete = Bind(this, onGetReward);
  OnCloseVideoComplete = Bind(this, &EventBannerItem::onShowGift);
  sdk.CallShowVideos(kSource);
}

void EventBannerItem::onShowGift() {
  // Reads and clears the flag in one step: a video closed before its reward claims nothing, and
  // one reward can't be claimed twice.
  if (!std::exchange(haveReward, false)) return;
  callClaimEventBanner();
  if (GameStatic::MUTE_SOUND_IN_ADS) StartRoutine(delayUnMuteSound());
}

void EventBannerItem::claimbyPackage() {
  PlayButtonSound();
  StorePurchase::Buy(idPurchase, Bind(this, &EventBannerItem::onVornIAPComplete));
}

void EventBannerItem::onVornIAPComplete(const std::string& result) {
  const JsonMap outcome = GameUtilities::ParseStringToDictionary(result);
  // An unreadable result, or an "e" other than 0, ends here and leaves the button on the store
  // purchase.
  if (!outcome || outcome.GetInt("e") != 0) return;
  Router().GetInfoFirstPayment();
  Router().ResetAllEventAfterPayment();
  if (GameUtilities::IsServerProduct()) reportPurchase();
  IsBuyPurchaseComplete = true;
  // Payment and claim are two steps: from now on the tap sends the claim and doesn't buy the
  // package again.
  OnClickClaim = Bind(this, &EventBannerItem::callClaimEventBanner);
  BuyPurchaseComplete();
}

void EventBannerItem::reportPurchase() const {
  VornSDKController& sdk = VornSDKController::Instance();
  const auto product = sdk.GetProductDataByID(idPurchase);
  // If the store no longer knows the product, the purchase is still reported, with a price of 0
  // and an empty currency.
  const double price = product ? product->LocalizedPrice : 0;
  sdk.LogEvent("iap_bought", {{"type", "super_heroes"},
                              {"package_id", idPurchase},
                              {"package_name", Localised("super_heroes_name_event_home")},
                              {"price", price},
                              {"value", price},
                              {"currency", product ? product->IsoCurrencyCode : std::string()},
                              {"user_level", UserInfo::Level}});
}

}  // namespace vorn
