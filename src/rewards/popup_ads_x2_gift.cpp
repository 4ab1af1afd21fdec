/*
 * Shows a gift and offers to double it for a video; the callbacks in the options carry out the
 * claim for either choice.
 */
#include "rewards/popup_ads_x2_gift.h"

#include "app/screen_opener.h"
#include "core/utilities/scene.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(PopupAdsX2Gift)

void PopupAdsX2Gift::ShowPopup(const ParamAlert& options) {
  showOffer(options.SortingOrder, options.CbNoAds, options.CbAdsComplete);
  // Clears the icons of an earlier showing, which would otherwise stand beside the new gift.
  GameUtilities::ClearTransform(transGiftContainer);
  // Without gift data the container stays empty, but the offer still works.
  if (options.DataGift) GiftManager::Instance().ShowItemHaveFrame(options.DataGift, transGiftContainer);
}

void PopupController::ShowPopupAdsX2Gift(const ParamAdsX2Gift& options) {
  ScreenRegistry::Register(popupAdsX2Gift, {.counted = false});
  OpenScreen(popupAdsX2Gift, {{"popup_ads_x2_gift"}, "PopupAdsX2Gift", Enums::TypeLoading::Waiting, GetNode()},
             [options](PopupAdsX2Gift& popup, bool) { popup.ShowPopup(options); });
}

SCREEN_WITHOUT_ROUTE(PopupAdsX2Gift, "the daily quests, to double a gift by a video")

}  // namespace vorn
