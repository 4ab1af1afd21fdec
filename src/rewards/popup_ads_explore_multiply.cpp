/*
 * Shows an offer to multiply an explore gift in return for a video. PopupController opens the
 * screen, and ShowPopup hands both callbacks to the shared offer code and fills in the texts.
 */
#include "rewards/popup_ads_explore_multiply.h"

#include "app/screen_opener.h"
#include "boot/localised.h"
#include "engine/ui/text.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(PopupAdsExploreMultiply)

void PopupAdsExploreMultiply::ShowPopup(const ParamAlert& options, int order) {
  showOffer(order, options.CbNoAds, options.CbAdsComplete);
  txtTitle->SetText(Localised("title_popup_ads_explore", options.FactorMutiply));
  txtBtnAds->SetText(Localised("btn_ads"));
}

void PopupController::ShowPopupAdsExplore(const ParamAdsExplore& options) {
  constexpr int kOrder = 500;
  ScreenRegistry::Register(popupAdsExplore, {.counted = false});
  // The lambda copies the options, so the caller's reference need not last until the popup is
  // ready.
  OpenScreen(popupAdsExplore,
             {{"popup_ads_explore"}, "PopupAdsExploreMultiply", Enums::TypeLoading::Waiting, GetNode()},
             [options](PopupAdsExploreMultiply& popup, bool) { popup.ShowPopup(options, kOrder); });
}

SCREEN_WITHOUT_ROUTE(PopupAdsExploreMultiply, "the campaign's explore box, to multiply its gift by a video",
                     {"", {"Campaign/Button", "btnCampaignGift"}})

}  // namespace vorn
